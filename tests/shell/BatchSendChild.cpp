// The batch filing window's send run in a process of its own, for the test
// that kills it half-way: the program folder and its database, the test
// authority's certificate for the stand-in gateway; every marked row is sent
// with authorisation data. Prints the sent count of the caption.
#include "ProgramEnvironment_U.h"
#include "TestModalWindows.h"
#include "TestServices.h"
#include "TorvanButton.h"
#include "dmBazaDanych_U.h"
#include "frmEdeklaracjeMasowe_U.h"

#include <QApplication>
#include <QFile>
#include <QGroupBox>
#include <QRadioButton>
#include <QRegularExpression>
#include <cstdio>

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    if (argc < 3)
        return 2;
    const QString folder = QString::fromLocal8Bit(argv[1]);
    SetProgramFolder(folder);
    TdmBazaDanych database(folder);
    if (!database.Open().ok)
        return 3;
    zen::test::TestServices services(&database);
    QFile ca(QString::fromLocal8Bit(argv[2]));
    if (!ca.open(QIODevice::ReadOnly))
        return 4;
    services.services.Gateway.CaCertificates << ca.readAll();
    zen::test::AnsweringModalWindows modal;
    services.services.Modal = &modal;
    QString caption;
    modal.answers.push_back([&](QDialog& w) {
        auto& batch = static_cast<TfrmEdeklaracjeMasowe&>(w);
        batch.rbPodpisKwota->setChecked(true);
        batch.bWyslijWybrane->click();
        caption = batch.gbWysylanie->title();
        batch.btnZamknij->click();
    });
    {
        TfrmEdeklaracjeMasowe window(services.services);
        window.ShowModal();
    }
    const QRegularExpressionMatch m = QRegularExpression(QStringLiteral("\\((.*)\\)")).match(caption);
    std::printf("%s\n", m.captured(1).toUtf8().constData());
    for (const QString& text : services.messages.texts())
        std::fprintf(stderr, "%s\n", text.toUtf8().constData());
    database.Close();
    return 0;
}
