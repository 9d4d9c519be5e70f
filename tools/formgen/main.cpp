// Build-time generator of report templates: reads a form description and
// writes the template XML that the program carries as a resource.
//   zen_formgen <description.form> <output.xml>
#include "FormDescription.h"
#include "TemplateWriter.h"

#include <QCoreApplication>
#include <QFile>
#include <QSaveFile>
#include <cstdio>

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() != 3) {
        std::fprintf(stderr, "usage: zen_formgen <description.form> <output.xml>\n");
        return 2;
    }
    QFile in(args[1]);
    if (!in.open(QIODevice::ReadOnly)) {
        std::fprintf(stderr, "%s: cannot read: %s\n", qPrintable(args[1]), qPrintable(in.errorString()));
        return 1;
    }
    try {
        const auto form = zen::formgen::parseDescription(QString::fromUtf8(in.readAll()));
        const QByteArray xml = zen::formgen::writeTemplate(form);
        QSaveFile out(args[2]);
        if (!out.open(QIODevice::WriteOnly) || out.write(xml) != xml.size() || !out.commit()) {
            std::fprintf(stderr, "%s: cannot write: %s\n", qPrintable(args[2]), qPrintable(out.errorString()));
            return 1;
        }
    } catch (const zen::formgen::DescriptionError& e) {
        // The compiler's message shape, so that editors jump to the line.
        std::fprintf(stderr, "%s:%d: error: %s\n", qPrintable(args[1]), e.line(), qPrintable(e.message()));
        return 1;
    }
    return 0;
}
