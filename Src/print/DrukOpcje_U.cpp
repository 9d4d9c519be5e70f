/*
 * Implements the print choices: the paper size table, the quality and paper-kind rules, and the
 * storing of choices, the printer's duplex and per-page margins in the settings table. Every
 * reader falls back to a default when the database is missing or a stored value does not parse,
 * and every writer does nothing without a database. Margins are kept as rows built by Rebuild from
 * the reports in print order; Save and Find work on those same rows, so Rebuild must run again
 * whenever the reports or the Global flag change.
 */
#include "DrukOpcje_U.h"

#include "QvrReport.h"
#include "dmBazaDanych_U.h"

#include <QRegularExpression>

#include <algorithm>

const std::array<TStronaParams, 2>& PaperSizes()
{
    // Built once on first use; index 1 (A4) matches the default PaperSize of the choices.
    static const std::array<TStronaParams, 2> sizes{ {
        { QStringLiteral("A3  297 x 420 mm"), 297, 420, 8 },
        { QStringLiteral("A4  210 x 297 mm"), 210, 297, 9 },
    } };
    return sizes;
}

TDrukGrupy AllPrintGroups()
{
    TDrukGrupy groups;
    // All ten bits are set, then the derived window's own group is cleared, leaving groups 0 to 8
    // shown.
    groups.set();
    groups.reset(DrukGrupa::OpcjeDodatkowe);
    return groups;
}

TfrxPrintMode TDrukOpcje::PrintMode() const
{
    // Quality 0 and any out-of-range value both print in full.
    switch (Quality) {
    case 1: return TfrxPrintMode::Economical;
    case 2: return TfrxPrintMode::ValuesOnly;
    default: return TfrxPrintMode::Full;
    }
}

TfrxDrawPurpose TDrukOpcje::PrinterPurpose() const
{
    // Only kind 0 draws onto the pre-printed form; any other value counts as blank paper.
    return PaperKind == 0 ? TfrxDrawPurpose::PrintPreprinted : TfrxDrawPurpose::PrintBlank;
}

void TDrukOpcje::ChoosePaperKind(int kind)
{
    PaperKind = kind;
    // Picking blank paper keeps the current quality; only the pre-printed form forces item 2.
    if (kind == 0)
        Quality = 2;
}

bool TDrukOpcje::QualityOffered(int item) const
{
    // With PaperKind 0 only item 2 is offered; with kind 1 all three are.
    return item == 2 || PaperKind == 1;
}

QString PrintSettingKey(const QString& windowName, const QString& control)
{
    return windowName + QLatin1Char('_') + control;
}

// ---------------------------------------------------------------- settings

namespace {

QString readSetting(TdmBazaDanych* database, const QString& key, const QString& fallback)
{
    // Without a database every setting reads as its fallback.
    return database ? database->ReadSetting(key, fallback) : fallback;
}

int readInt(TdmBazaDanych* database, const QString& key, int fallback)
{
    bool ok = false;
    // The stored text is trimmed before parsing, so " 12 " reads 12; an empty or non-numeric value
    // gives the fallback.
    const int value = readSetting(database, key, QString::number(fallback)).trimmed().toInt(&ok);
    return ok ? value : fallback;
}

bool readFlag(TdmBazaDanych* database, const QString& key, bool fallback)
{
    // Only the exact text "1" is true; "true", " 1" or any other text reads false.
    return readSetting(database, key, fallback ? QStringLiteral("1") : QStringLiteral("0")) == QLatin1String("1");
}

QString flagText(bool value)
{
    return value ? QStringLiteral("1") : QStringLiteral("0");
}

// Days since 30 December 1899, the way dates are stored.
const QDate kDayZero(1899, 12, 30);

bool lessIgnoringCase(const QString& a, const QString& b)
{
    // Used to sort the stored comments so case does not split them apart.
    return QString::compare(a, b, Qt::CaseInsensitive) < 0;
}

} // namespace

void LoadPrintOptions(TdmBazaDanych* database, const QString& windowName, TDrukOpcje& options)
{
    auto key = [&](const char* control) { return PrintSettingKey(windowName, QLatin1String(control)); };
    // Out-of-range stored values are pulled into range, e.g. a stored 5 for the paper kind becomes
    // 1 and -3 for the quality becomes 0.
    options.PaperKind = std::clamp(readInt(database, key("rgRodzajPapieru"), 1), 0, 1);
    options.Quality = std::clamp(readInt(database, key("rgJakoscDruku"), 0), 0, 2);
    options.PaperSize = std::clamp(readInt(database, key("edtRozmiarPapieru"), 1), 0, int(PaperSizes().size()) - 1);
    // Two flags decide the orientation; when both read false Portrait keeps the value it had on
    // entry, and when both read true landscape wins because it is read second.
    if (readFlag(database, key("rbOrientacjaPion"), true))
        options.Portrait = true;
    if (readFlag(database, key("rbOrientacjaPoziom"), false))
        options.Portrait = false;
    // Binding margins are taken as stored, without any range check.
    options.BindingLeft = readInt(database, key("edtMarginOprawaLewo"), 0);
    options.BindingTop = readInt(database, key("edtMarginOprawaGora"), 0);
    options.Duplex = readFlag(database, key("btnDuplex"), false);
    options.PrinterDuplex = readFlag(database, PrinterDuplexSettingKey, false);

    const QString day = readSetting(database, key("edtDataDruku"), QString()).trimmed();
    bool ok = false;
    const int days = day.toInt(&ok);
    // An empty or unparsable stored day turns the print date off, and PrintDate is then day zero
    // itself.
    options.PrintDateOn = !day.isEmpty() && ok;
    options.PrintDate = kDayZero.addDays(options.PrintDateOn ? days : 0);

    options.Greys = readFlag(database, key("cbSzarosci"), false);

    const QString comments = database ? database->ReadSettingMemo(key("cbKomentarz"), QString()) : QString();
    // Lines may end in CRLF or LF; empty lines are dropped, so the stored index counts only
    // non-empty comments.
    options.Comments = comments.split(QRegularExpression(QStringLiteral("\r?\n")), Qt::SkipEmptyParts);
    options.Comment.clear();
    if (!options.Comments.isEmpty()) {
        const int index = readInt(database, key("cbKomentarz") + QStringLiteral("_Index"), 0);
        // An index outside the list leaves the comment empty rather than failing.
        if (index >= 0 && index < options.Comments.size())
            options.Comment = options.Comments[index];
    }
}

void SavePrintOptions(TdmBazaDanych* database, const QString& windowName, const TDrukOpcje& options)
{
    // Without a database nothing is stored; the printer's duplex, the odd-first and from-start
    // choices and the margins are never written here.
    if (!database)
        return;
    auto write = [&](const char* control, const QString& value) {
        database->WriteSetting(PrintSettingKey(windowName, QLatin1String(control)), value);
    };
    write("rgRodzajPapieru", QString::number(options.PaperKind));
    write("rgJakoscDruku", QString::number(options.Quality));
    write("edtRozmiarPapieru", QString::number(options.PaperSize));
    write("rbOrientacjaPion", flagText(options.Portrait));
    // Both orientation flags are written, one the opposite of the other, which the two reads in
    // LoadPrintOptions expect.
    write("rbOrientacjaPoziom", flagText(!options.Portrait));
    write("edtMarginOprawaLewo", QString::number(options.BindingLeft));
    write("edtMarginOprawaGora", QString::number(options.BindingTop));
    write("btnDuplex", flagText(options.Duplex));
    // The date is stored as a day count from day zero; an off date is stored as empty text, which
    // LoadPrintOptions reads back as off.
    write("edtDataDruku", options.PrintDateOn ? QString::number(kDayZero.daysTo(options.PrintDate)) : QString());
    write("cbSzarosci", flagText(options.Greys));

    // The comments offered next time: those offered now and the one typed,
    // sorted; the typed one is chosen again.
    QStringList comments = options.Comments;
    const QString typed = options.Comment.trimmed();
    // The typed comment is added only when not already offered; the check is case-sensitive, so
    // "Abc" and "abc" can both stay.
    if (!typed.isEmpty() && !comments.contains(typed))
        comments << typed;
    std::sort(comments.begin(), comments.end(), lessIgnoringCase);
    const QString key = PrintSettingKey(windowName, QStringLiteral("cbKomentarz"));
    database->WriteSettingMemo(key, comments.join(QStringLiteral("\r\n")));
    // The stored index is the typed comment's position after sorting, so the same comment is
    // chosen on the next load.
    database->WriteSetting(key + QStringLiteral("_Index"),
                           typed.isEmpty() ? QString() : QString::number(comments.indexOf(typed)));
}

void TDrukDuplex::Normalise()
{
    // Duplex off always clears the printer's own duplex; with duplex on the printer choice is left
    // as it is.
    if (!Duplex)
        Printer = false;
}

void LoadPrinterDuplex(TdmBazaDanych* database, TDrukDuplex& duplex)
{
    duplex.Printer = readFlag(database, PrinterDuplexSettingKey, false);
    // A stored printer duplex is dropped again when Duplex is off in the structure given.
    duplex.Normalise();
}

void SavePrinterDuplex(TdmBazaDanych* database, const TDrukDuplex& duplex)
{
    if (database)
        database->WriteSetting(PrinterDuplexSettingKey, flagText(duplex.Printer));
}

// ---------------------------------------------------------------- margins

int FormPageCount(const TQvrReport& report)
{
    // Counts the engine report's report pages only.
    return int(report.EngineReport()->ReportPages().size());
}

QString TDrukMarginesy::FormName(const TQvrReport& report)
{
    const QStringList& description = report.EngineReport()->ReportOptions.Description;
    // An empty description gives an empty name, so such forms share the keys built from an empty
    // form name.
    return description.isEmpty() ? QString() : description.first();
}

namespace {

// Only the first blank of the form's name is replaced in the keys.
QString keyName(const QString& formName)
{
    // e.g. "Form A B" gives "Form_A B", so its left key for page 2 is "marginLeft_Form_A B_2".
    QString name = formName;
    const qsizetype blank = name.indexOf(QLatin1Char(' '));
    if (blank >= 0)
        name[blank] = QLatin1Char('_');
    return name;
}

} // namespace

QString TDrukMarginesy::LeftKey(const QString& formName, int pageNumber)
{
    return QStringLiteral("marginLeft_%1_%2").arg(keyName(formName)).arg(pageNumber);
}

QString TDrukMarginesy::TopKey(const QString& formName, int pageNumber)
{
    return QStringLiteral("marginTop_%1_%2").arg(keyName(formName)).arg(pageNumber);
}

void TDrukMarginesy::Rebuild(TdmBazaDanych* database, const std::vector<const TQvrReport*>& reports)
{
    Rows.clear();
    // The global mode yields exactly one row, page 0, with a default of 10 mm for both margins.
    if (Global) {
        TDrukMarginesWiersz row;
        row.PageNumber = 0;
        row.Left = readInt(database, QStringLiteral("marginLeft_global"), 10);
        row.Top = readInt(database, QStringLiteral("marginTop_global"), 10);
        Rows.push_back(row);
        return;
    }
    for (int r = 0; r < int(reports.size()); ++r) {
        const QString name = FormName(*reports[size_t(r)]);
        // Headers only appear with two or more reports, e.g. forms of 2 and 1 pages give header,
        // 1, 2, header, 1: five rows.
        if (reports.size() > 1) {
            TDrukMarginesWiersz header;
            header.PageNumber = -1;
            header.Caption = name;
            header.ReportIndex = r;
            Rows.push_back(header);
        }
        for (int n = 1; n <= FormPageCount(*reports[size_t(r)]); ++n) {
            TDrukMarginesWiersz row;
            row.PageNumber = n;
            row.ReportIndex = r;
            // Two forms with the same name read the same keys, and on saving the later row's
            // values overwrite the earlier one's.
            row.Left = readInt(database, LeftKey(name, n), 10);
            row.Top = readInt(database, TopKey(name, n), 10);
            Rows.push_back(row);
        }
    }
}

void TDrukMarginesy::Save(TdmBazaDanych* database, const std::vector<const TQvrReport*>& reports) const
{
    if (!database)
        return;
    for (const TDrukMarginesWiersz& row : Rows) {
        // Headers (page -1) are skipped; the global row writes the global keys.
        if (row.PageNumber == 0) {
            database->WriteSetting(QStringLiteral("marginLeft_global"), QString::number(row.Left));
            database->WriteSetting(QStringLiteral("marginTop_global"), QString::number(row.Top));
        } else if (row.PageNumber > 0 && row.ReportIndex >= 0 && row.ReportIndex < int(reports.size())) {
            const QString name = FormName(*reports[size_t(row.ReportIndex)]);
            database->WriteSetting(LeftKey(name, row.PageNumber), QString::number(row.Left));
            database->WriteSetting(TopKey(name, row.PageNumber), QString::number(row.Top));
        }
    }
}

const TDrukMarginesWiersz* TDrukMarginesy::Find(int reportIndex, int pageNumber) const
{
    for (const TDrukMarginesWiersz& row : Rows) {
        // With Global the arguments are ignored and the first page-0 row is returned; otherwise
        // report index and page must both match.
        if (Global ? row.PageNumber == 0 : (row.PageNumber == pageNumber && row.ReportIndex == reportIndex))
            return &row;
    }
    return nullptr;
}
