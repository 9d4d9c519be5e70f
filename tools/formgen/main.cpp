// Build-time generator of report templates: reads a form description and
// writes the template XML that the program carries as a resource, and the
// header of the form's cell constants and facts.
//   zen_formgen <description.form> <output.xml> <output.h>
#include "CellHeaderWriter.h"
#include "FormDescription.h"
#include "TemplateWriter.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <cstdio>

namespace {

bool writeFile(const QString& path, const QByteArray& data)
{
    QSaveFile out(path);
    if (!out.open(QIODevice::WriteOnly) || out.write(data) != data.size() || !out.commit()) {
        std::fprintf(stderr, "%s: cannot write: %s\n", qPrintable(path), qPrintable(out.errorString()));
        return false;
    }
    return true;
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() != 4) {
        std::fprintf(stderr, "usage: zen_formgen <description.form> <output.xml> <output.h>\n");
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
        const QByteArray header = zen::formgen::writeCellHeader(form, QFileInfo(args[1]).fileName());
        if (!writeFile(args[2], xml) || !writeFile(args[3], header))
            return 1;
    } catch (const zen::formgen::DescriptionError& e) {
        // The compiler's message shape, so that editors jump to the line.
        std::fprintf(stderr, "%s:%d: error: %s\n", qPrintable(args[1]), e.line(), qPrintable(e.message()));
        return 1;
    }
    return 0;
}
