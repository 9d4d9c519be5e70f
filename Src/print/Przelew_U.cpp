/*
 * Keeps the payment slip's state in fixed arrays and writes it into a form report loaded from a
 * slip template. SetPrintKind builds the report for kind 0 or 1 and fills it, and SetBlankSheet
 * refills it. FillSlip can also be called directly. FillSlip finds template objects by a base name
 * plus the part number 1 to 4, while the part arrays use 0 to 3. HideUnusedObjects works on a
 * separate print copy and only ever hides objects there.
 */
#include "Przelew_U.h"

#include "QvrZUSCell.h"
#include "TemplateResources.h"

#include <algorithm>

namespace {

// Maps any part index into 0..3 so the part arrays are never indexed out of range: -1 gives 0, 7
// gives 3.
int clampPart(int i)
{
    return std::clamp(i, 0, 3);
}

// Builds one part's object name, e.g. ("lblDataStr", 2) gives "lblDataStr2".
QString partName(const char* object, int part)
{
    return QLatin1String(object) + QString::number(part);
}

} // namespace

TPrzelew::TPrzelew()
    : m_report(std::make_unique<TQvrReport>())
    , m_partNames{ QStringLiteral("banku zobowiązanego"), QStringLiteral("banku odbiorcy"),
                   QStringLiteral("zobowiązanego"), QStringLiteral("odbiorcy") }
{
    // Only the currency field starts filled; WalutaCzysta, which a blank sheet uses, starts empty.
    m_fields[PrzelewPole::Waluta] = QStringLiteral("PLN");
}

TPrzelew::~TPrzelew() = default;

QString TPrzelew::GetPartName(int i) const { return m_partNames[size_t(clampPart(i))]; }
void TPrzelew::SetPartName(int i, const QString& name) { m_partNames[size_t(clampPart(i))] = name; }
bool TPrzelew::GetStampFlag(int i) const { return m_stamps[size_t(clampPart(i))]; }
void TPrzelew::SetStampFlag(int i, bool on) { m_stamps[size_t(clampPart(i))] = on; }
bool TPrzelew::GetMarksFlag(int i) const { return m_marks[size_t(clampPart(i))]; }
void TPrzelew::SetMarksFlag(int i, bool on) { m_marks[size_t(clampPart(i))] = on; }

bool TPrzelew::GetOption(int i) const
{
    // Out-of-range indexes read false here and are ignored by SetOption; the number and text
    // accessors below follow the same rule.
    return i >= 0 && i < int(m_options.size()) && m_options[size_t(i)];
}

void TPrzelew::SetOption(int i, bool on)
{
    if (i >= 0 && i < int(m_options.size()))
        m_options[size_t(i)] = on;
}

int TPrzelew::GetNumber(int i) const
{
    return i >= 0 && i < int(m_numbers.size()) ? m_numbers[size_t(i)] : 0;
}

void TPrzelew::SetNumber(int i, int value)
{
    if (i >= 0 && i < int(m_numbers.size()))
        m_numbers[size_t(i)] = value;
}

QString TPrzelew::GetField(int i) const
{
    return i >= 0 && i < int(m_fields.size()) ? m_fields[size_t(i)] : QString();
}

void TPrzelew::SetField(int i, const QString& text)
{
    if (i >= 0 && i < int(m_fields.size()))
        m_fields[size_t(i)] = text;
}

void TPrzelew::SetAmount(int k, double value)
{
    // Any k other than 0 or 1 is ignored.
    if (k == 0)
        m_amount = value;
    else if (k == 1)
        m_fee = value;
}

void TPrzelew::SetPrintKind(int kind)
{
    const QString error = QStringLiteral("Błąd podczas odczytu druku przelewów.");
    if (kind < 0 || kind > 1)
        throw EPrzelewError(error);
    const QByteArray xml = zen::templates::templateXml(SlipTemplateCodes[kind]);
    // An empty template text gives the same error as a bad kind.
    if (xml.isEmpty())
        throw EPrzelewError(error);
    // The new report is built and scripted before m_report and m_printKind change, so a throw at
    // any step leaves the previous slip and kind in place.
    auto report = std::make_unique<TQvrReport>();
    try {
        report->SetScript(xml);
    } catch (const EfrxError&) {
        throw EPrzelewError(error);
    }
    m_report = std::move(report);
    m_printKind = kind;
    // Filling at once writes the current state into the fresh template.
    FillSlip();
}

void TPrzelew::SetBlankSheet(bool blank)
{
    m_blankSheet = blank;
    // Refilling makes the currency cells switch between the Waluta and WalutaCzysta fields.
    FillSlip();
}

void TPrzelew::FillSlip()
{
    TfrxReport* engine = m_report->EngineReport();
    // Nothing is filled when the loaded report has no pages.
    if (engine->ReportPages().isEmpty())
        return;
    auto object = [&](const QString& name) { return engine->FindObject(name); };
    auto cell = [&](const char* name, int part) { return m_report->FindCell(partName(name, part)); };
    auto boxes = [&](const char* name, int part) { return dynamic_cast<TQvrZUSCustomCell*>(cell(name, part)); };
    // setText and show skip objects that are missing or of another type.
    auto setText = [&](const char* name, int part, const QString& text) {
        if (auto* memo = dynamic_cast<TfrxCustomMemoView*>(object(partName(name, part))))
            memo->Text = text;
    };
    auto show = [&](const QString& name, bool on) {
        if (auto* view = dynamic_cast<TfrxView*>(object(name))) {
            view->Visible = on;
            view->Printable = on;
        }
    };

    // The gap between the parts on a sheet of two: the spacer and its band.
    for (const char* spacer : { "lblOdstepStr1Str2", "lblOdstepStr3Str4" })
        if (TfrxComponent* gap = object(QLatin1String(spacer))) {
            // The gap is the Odstep number (5 by default) times fr1mm, and the parent band takes
            // the same height so the gap really changes.
            gap->Height = GetNumber(PrzelewLiczba::Odstep) * fr1mm;
            if (auto* band = dynamic_cast<TfrxBand*>(gap->Parent()))
                band->Height = gap->Height;
        }

    // Capitals apply to the texts written below.
    for (TQvrCustomCell* c : m_report->CellList())
        if (auto* text = dynamic_cast<TQvrZUSCellString*>(c))
            text->ValueUpperCase = GetOption(PrzelewOpcja::DuzeLitery);
    // The small markers between the boxes.
    for (TQvrCustomCell* c : m_report->CellList())
        if (auto* box = dynamic_cast<TQvrZUSCustomCell*>(c))
            box->MarkerColor = GetOption(PrzelewOpcja::Kosteczki) ? clGray : clNone;

    // cash decides what field 06 holds and which of the W and P marks gets the X.
    const bool cash = GetOption(PrzelewOpcja::Wplata);
    QString datePattern = GetField(PrzelewPole::FormatDaty);
    // The stored pattern marks year digits with 'r'; they become 'y' before formatting, so
    // "dd-mm-rrrr" becomes "dd-mm-yyyy".
    datePattern.replace(QLatin1Char('r'), QLatin1Char('y'));
    // The amount is formatted once and written to all four parts, with "**" in front when stars
    // are on.
    QString amountText = FormatFloatPattern(QStringLiteral("0.00"), m_amount);
    const bool stars = GetOption(PrzelewOpcja::Gwiazdki);
    if (stars)
        amountText.prepend(QStringLiteral("**"));
    const QString words = AmountInWords(m_amount);

    // Template parts are numbered 1 to 4, the flag arrays n - 1.
    for (int n = 1; n <= 4; ++n) {
        setText("lblDlaKogoStr", n, QStringLiteral("Odcinek dla ") + GetPartName(n - 1));
        // A Date of 0 or below leaves the date text empty.
        setText("lblDataStr", n, Date > 0 ? FormatDateSerial(datePattern, Date) : QString());
        cell("lblWalutaStr", n)->SetValueAsString(GetField(m_blankSheet ? PrzelewPole::WalutaCzysta : PrzelewPole::Waluta));

        // A stamped part shows the stamp label and hides the frame and both no-stamp shapes; an
        // unstamped part shows the reverse.
        const bool stamp = GetStampFlag(n - 1);
        show(partName("lblPieczatkaStr", n), stamp);
        for (const char* shape : { "shpPieczatkaRamkaStr", "shpBezPieczatki1Str", "shpBezPieczatki2Str" })
            show(partName(shape, n), !stamp);
        for (const char* mark : { "lblPaser1Str", "lblPaser2Str", "lblPaser3Str" })
            show(partName(mark, n), GetMarksFlag(n - 1));

        const bool mark = GetOption(PrzelewOpcja::ZadrukWP);
        // Only with ZadrukWP set: W gets an X for a cash payment, P for a transfer; otherwise both
        // are cleared.
        cell("lblZnacznikWStr", n)->SetValueAsString(mark && cash ? QStringLiteral("X") : QString());
        cell("lblZnacznikPStr", n)->SetValueAsString(mark && !cash ? QStringLiteral("X") : QString());

        cell("lblNazwaOrganuStr", n)->SetValueAsString(GetField(PrzelewPole::Odbiorca));
        cell("lblNazwaOrganuCDStr", n)->SetValueAsString(GetField(PrzelewPole::OdbiorcaCd));
        cell("lblRachunekStr", n)->SetValueAsString(GetField(PrzelewPole::RachunekOdbiorcy));
        cell("lblNazwaZobowiazanegoStr", n)->SetValueAsString(GetField(PrzelewPole::Zobowiazany));
        cell("lblNazwaZobowiazanegoCDStr", n)->SetValueAsString(GetField(PrzelewPole::ZobowiazanyCd));

        // Field 06: the amount in words over the row for a cash payment, the
        // payer's account in the boxes for a transfer.
        TQvrZUSCustomCell* field06 = boxes("lblSlownieStr", n);
        // The box mask applies to the payer's account of a transfer, not to the words of a cash
        // payment.
        field06->ValueMaskApply = !cash;
        field06->SetValueAsString(cash ? words : GetField(PrzelewPole::RachunekZobowiazanego));

        cell("lblNIPStr", n)->SetValueAsString(GetField(PrzelewPole::Identyfikator));
        cell("lblTypIdentyfStr", n)->SetValueAsString(GetField(PrzelewPole::TypIdentyfikatora));
        cell("lblSymbolStr", n)->SetValueAsString(GetField(PrzelewPole::Symbol));
        cell("lblIdentyfZobowiazaniaStr", n)->SetValueAsString(GetField(PrzelewPole::IdentyfikacjaZobowiazania));
        cell("lblOkresStr", n)->SetValueAsString(GetField(PrzelewPole::Okres));

        TQvrZUSCustomCell* amount = boxes("lblKwotaStr", n);
        // With stars the mask is off, since the text then starts with "**".
        amount->ValueMaskApply = !stars;
        amount->SetValueAsString(amountText);
        cell("lblOplataStr", n)->SetValueAsFloat(m_fee);
    }
}

void TPrzelew::HideUnusedObjects(TQvrReport& copy) const
{
    auto hideUnless = [&](const QString& name, bool wanted) {
        if (auto* view = dynamic_cast<TfrxView*>(copy.EngineReport()->FindObject(name))) {
            // ANDing with the current state only hides: an object already hidden never becomes
            // visible again here.
            view->Visible = view->Visible && wanted;
            view->Printable = view->Printable && wanted;
        }
    };
    for (int n = 1; n <= 4; ++n) {
        // The same stamp and marks rules as in FillSlip, applied to the copy.
        const bool stamp = GetStampFlag(n - 1);
        hideUnless(partName("lblPieczatkaStr", n), stamp);
        for (const char* shape : { "shpPieczatkaRamkaStr", "shpBezPieczatki1Str", "shpBezPieczatki2Str" })
            hideUnless(partName(shape, n), !stamp);
        for (const char* mark : { "lblPaser1Str", "lblPaser2Str", "lblPaser3Str" })
            hideUnless(partName(mark, n), GetMarksFlag(n - 1));
    }
}

QString AmountInWords(double amount)
{
    // Indexed by QChar::digitValue, so entry d is the abbreviation of digit d.
    static const char* const digits[] = { "zer", "jed", "dwa", "trz", "czt", "pię", "sze", "sie", "osi", "dzi" };
    const QString text = FormatFloatPattern(QStringLiteral("0.00"), amount);
    QString words;
    // The loop stops before the last three characters, the separator and the two grosze digits.
    // Every earlier character adds a "*", and each digit adds its abbreviation before it. For
    // example, 7.05 gives "sie*zł*05/100".
    for (qsizetype i = 0; i + 3 < text.size(); ++i) {
        const QChar c = text[i];
        if (c.isDigit())
            words += QString::fromUtf8(digits[c.digitValue()]);
        words += QLatin1Char('*');
    }
    return words + QStringLiteral("zł*") + text.right(2) + QStringLiteral("/100");
}
