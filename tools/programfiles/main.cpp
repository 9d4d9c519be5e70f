// Writes the files a standard installation carries beside the program: the
// scrambled options file made from its plain source, and the banner picture.
//   zen_programfiles <plain options> <opcje.ini out> <banner .bmp out>
#include "U_SzyfrowanyIni.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>

#include <cstdio>

namespace {

bool writeOptions(const QString& source, const QString& target)
{
    QFile in(source);
    if (!in.open(QIODevice::ReadOnly))
        return false;
    QString plain = QString::fromUtf8(in.readAll());
    // Line endings are normalised to "\n", so the same source gives the same options file whether
    // it was checked out with CRLF or LF endings.
    plain.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    // The output directory may not exist yet, so it is created before the options object is built
    // on the target path.
    QDir().mkpath(QFileInfo(target).absolutePath());
    TZaszyfrowaneIni ini(target);
    {
        // The plain text goes into the object's working copy. The inner scope closes this file, so
        // the write is complete before Save is called.
        QFile copy(ini.WorkingCopyPath());
        if (!copy.open(QIODevice::WriteOnly | QIODevice::Truncate))
            return false;
        copy.write(plain.toUtf8());
    }
    ini.Save();
    return true;
}

bool writeBanner(const QString& target)
{
    QImage img(900, 60, QImage::Format_RGB32);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    QLinearGradient g(0, 0, 900, 0);
    g.setColorAt(0, QColor(0x37, 0x82, 0xBF));
    g.setColorAt(1, QColor(0x13, 0x28, 0x52));
    p.fillRect(img.rect(), g);
    p.setBrush(QColor(0xE7, 0x6E, 0x34));
    p.setPen(QPen(Qt::white, 2));
    // The 44×44 circle and the "Z" below share the rectangle at (12, 8), so the letter is centred
    // inside the circle.
    p.drawEllipse(QRectF(12, 8, 44, 44));
    QFont big(QStringLiteral("DejaVu Sans"));
    big.setPixelSize(30);
    big.setBold(true);
    p.setFont(big);
    p.setPen(Qt::white);
    p.drawText(QRect(12, 8, 44, 44), Qt::AlignCenter, QStringLiteral("Z"));
    QFont title(QStringLiteral("DejaVu Sans"));
    title.setPixelSize(22);
    title.setBold(true);
    p.setFont(title);
    p.drawText(QRect(70, 4, 820, 30), Qt::AlignVCenter | Qt::AlignLeft, QStringLiteral("Zenobar 2017"));
    QFont line(QStringLiteral("DejaVu Sans"));
    line.setPixelSize(15);
    p.setFont(line);
    p.setPen(QColor(0xE9, 0xF2, 0xF9));
    p.drawText(QRect(70, 32, 820, 24), Qt::AlignVCenter | Qt::AlignLeft,
               QStringLiteral("Rozlicz PIT za rok 2017 krok po kroku, wydrukuj go albo wyślij e-Deklarację."));
    p.end();
    QDir().mkpath(QFileInfo(target).absolutePath());
    // The format is given explicitly, so the file is BMP whatever the target's extension.
    return img.save(target, "BMP");
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 4) {
        std::fprintf(stderr, "usage: zen_programfiles <plain options> <opcje.ini> <banner.bmp>\n");
        return 2;
    }
    // This must be set before QGuiApplication is created, so the tool runs without a display. A
    // QGuiApplication is still needed for fonts when the banner text is drawn.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    const QStringList args = app.arguments();
    try {
        if (!writeOptions(args[1], args[2])) {
            std::fprintf(stderr, "cannot read %s\n", qPrintable(args[1]));
            return 1;
        }
    } catch (const EIniFileError& e) {
        std::fprintf(stderr, "%s\n", e.what());
        return 1;
    }
    if (!writeBanner(args[3])) {
        std::fprintf(stderr, "cannot write %s\n", qPrintable(args[3]));
        return 1;
    }
    return 0;
}
