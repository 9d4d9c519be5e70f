/*
 * The checker's shared machinery. TCheck reads a report's cells by name in typed forms, together
 * with the set's global flags and database. TFormCheck and TAnnexCheck send messages to the form
 * or to the annex and decide whether the run writes an e-declaration for their report. The rule
 * shapes build common checks from these readers and report through Error or Info on an anchor
 * cell. Registration keeps one static list of rule sets, searched in order, so for each kind the
 * first registration holding the wanted rules wins.
 */
#include "SprawdzaczReguly_U.h"

#include "KreatorDane_U.h"
#include "ProgramServices_U.h"
#include "QvrCalcDataBaza_U.h"
#include "FormKinds_U.h"
#include "QvrCommon.h"
#include "QvrCustomCell.h"
#include "QvrReport.h"
#include "TaxScale_U.h"
#include "Validators_U.h"

#include <algorithm>

// ---- TCheck -------------------------------------------------------------------

TCheck::TCheck(TQvrReport& report, TCheckMode mode) : m_report(report), m_mode(mode) {}

// Outside a set any global flag reads false.
bool TCheck::GlobalBool(const QString& key) const
{
    TKreatorDane* set = CalcStore(m_report);
    return set && set->GetGlobalNode()->GetBool(key);
}

// The family checks below, CheckTaxationMethod and RequireNoSpouseValues, depend on this flag.
bool TCheck::SpouseChosen() const { return GlobalBool(QStringLiteral("malzonek_wybr")); }

// Null outside a set, which the dictionary lookups of the e-declaration checks receive as they
// are.
TdmBazaDanych* TCheck::Database() const
{
    const TKreatorDane* set = CalcStore(m_report);
    return set ? set->Services().Database : nullptr;
}

// The result of FindCell is dereferenced without a test, so every reader below requires the name
// to exist in the report.
TQvrCustomCell& TCheck::Cell(const QString& name) const { return *m_report.FindCell(name); }

QString TCheck::Text(const QString& name) const { return Cell(name).GetValueAsString(); }

double TCheck::Date(const QString& name) const { return Cell(name).GetValueAsDate(); }

int TCheck::Integer(const QString& name) const { return Cell(name).GetValueAsInteger(); }

double TCheck::Amount(const QString& name) const { return Cell(name).GetValueAsFloat(); }

// Reads GetRealAsFloat where Amount reads GetValueAsFloat; RequireAllOrNone and
// RequireNoSpouseValues use this reader.
double TCheck::Entered(const QString& name) const { return Cell(name).GetRealAsFloat(); }

bool TCheck::Ticked(const QString& name) const { return Cell(name).GetValueAsBoolean(); }

bool TCheck::Empty(const QString& name) const
{
    const TQvrCustomCell& cell = Cell(name);
    // Each value kind has its own idea of empty: an unticked box, or a date, integer or amount
    // equal to 0. A string, and any kind not listed, falls through to the empty-text test after
    // the switch.
    switch (cells::TValueKind(cell.ValueKind)) {
    case cells::TValueKind::CheckBox:
        return !cell.GetValueAsBoolean();
    case cells::TValueKind::Date:
        return cell.GetValueAsDate() == 0;
    case cells::TValueKind::Integer:
        return cell.GetValueAsInteger() == 0;
    case cells::TValueKind::Float:
    case cells::TValueKind::Money:
        return cell.GetValueAsFloat() == 0;
    case cells::TValueKind::String:
        break;
    }
    return cell.GetValueAsString().isEmpty();
}

bool TCheck::MarkedAsError(const QString& name) const
{
    // A cell counts as marked when its state is the error state; the e-declaration checks rely on
    // this to skip cells already failed in the run.
    return Cell(name).StateIndex == MessageKindCellState(MKERROR);
}

// ---- TFormCheck and TAnnexCheck ----------------------------------------------

namespace {

// Only the kinds that have a builder become documents.
bool written(TFormKind kind) { return !FormKindInfo(kind).Builder.isEmpty(); }

} // namespace

// The view and the total income are kept for the form's rules; the mode decides ForEDeclaration.
TFormCheck::TFormCheck(TQvrReport& report, ICheckerFormView& view, double totalIncome, TCheckMode mode)
    : TCheck(report, mode), m_view(view), m_totalIncome(totalIncome)
{
}

bool TFormCheck::ForEDeclaration() const
{
    // True only when the run is for an e-declaration and a builder exists for the form's kind.
    return Mode() == TCheckMode::EDeclaration && written(TFormKind(Report().Tag));
}

void TFormCheck::Add(int kind, QStringView position, const QString& text, const QString& cell)
{
    // The message goes to the named cell, which must exist in the report.
    AddFormMessage(*this, position, text, kind, &Cell(cell));
}

// An annex check takes its form's mode, so the two always agree on the kind of run.
TAnnexCheck::TAnnexCheck(TFormCheck& form, TQvrReport& annex, bool single, double totalIncome)
    : TCheck(annex, form.Mode()), m_form(form), m_single(single), m_totalIncome(totalIncome)
{
}

// Example: a person's second PIT/O annex has AnnexNumber 1, so it returns false and its identity
// is not checked for the e-declaration, while the first annex returns true.
bool TAnnexCheck::ForEDeclaration() const
{
    // The main return's document carries the annex kinds of its row, and
    // of those only the ones a builder writes.
    if (!m_form.ForEDeclaration() || !FindAnnexKind(MainForm().Tag, Report().Tag) || !written(TFormKind(Report().Tag)))
        return false;
    // One PIT/O document stands for all PIT/O annexes of a person: it is made
    // from the person's first annex (numbered 0), whose identity it writes;
    // the identity cells of the others go nowhere.
    return TFormKind(Report().Tag) != FormKind::PITO || Report().AnnexNumber == 0;
}

void TAnnexCheck::Add(int kind, QStringView position, const QString& text, const QString& cell)
{
    AddAnnexMessage(*this, position, text, kind, &Cell(cell));
}

// ---- Rule shapes ---------------------------------------------------------------

void RequireFilled(TCheck& c, QStringView position, const cells::TCellName& cell, QStringView text)
{
    // Emptiness follows TCheck::Empty, so an amount of 0 or an unticked box counts as not filled.
    if (c.Empty(cell))
        c.Error(position, text.toString(), cell);
}

void RequireFilled(TCheck& c, std::span<const TPositionedCell> cells, QStringView text)
{
    // Each cell is checked on its own, so several empty cells give several errors, each at its own
    // position.
    for (const TPositionedCell& p : cells)
        RequireFilled(c, p.position, p.cell, text);
}

void RequireDifferentIdentifiers(TCheck& c, QStringView position, const cells::TCellName& spouseId,
                                 const cells::TCellName& taxpayerId)
{
    // An empty spouse identifier never matches, so two blank identifiers raise nothing. The texts
    // are compared exactly, without trimming.
    const QString spouse = c.Text(spouseId);
    if (!spouse.isEmpty() && spouse == c.Text(taxpayerId))
        c.Error(position, SameIdentifierText.toString(), spouseId);
}

void RequireNoSpouseValues(TCheck& c, std::span<const TPositionedCell> cells)
{
    // With a spouse chosen any spouse value is allowed; otherwise each given value is an error at
    // its own position.
    if (c.SpouseChosen())
        return;
    for (const TPositionedCell& p : cells) {
        const TQvrCustomCell& cell = c.Cell(p.cell);
        // A box counts as given when ticked, any other cell when its entered value is not 0, so a
        // negative amount counts as given too.
        const bool given = cell.ValueKind == TQvrValueKind::CheckBox ? cell.GetValueAsBoolean()
                                                                                 : cell.GetRealAsFloat() != 0;
        if (given)
            c.Error(p.position, SpouseWithoutJointFilingText.toString(), p.cell);
    }
}

void RequireOneTicked(TCheck& c, QStringView position, std::span<const cells::TCellName> boxes, QStringView text)
{
    // An empty list has nothing to require and reports nothing; otherwise the error sits on the
    // first box.
    if (boxes.empty())
        return;
    if (std::none_of(boxes.begin(), boxes.end(), [&](const cells::TCellName& box) { return c.Ticked(box); }))
        c.Error(position, text.toString(), boxes.front());
}

void RequireAllOrNone(TCheck& c, QStringView position, std::span<const cells::TCellName> texts,
                      std::span<const cells::TCellName> amounts, std::span<const cells::TCellName> choice,
                      QStringView text)
{
    // The set stays empty only if every text is blank and every amount and choice is 0. It counts
    // as filled when every text is given, every amount is above 0, no choice is negative and, if
    // there are choices, at least one is above 0. Example: one text given with an amount of 0 is
    // neither empty nor filled, so it is an error, and so is an amount of -5.
    bool empty = true;
    bool filled = true;
    for (const cells::TCellName& cell : texts) {
        const bool blank = c.Text(cell).isEmpty();
        empty = empty && blank;
        filled = filled && !blank;
    }
    for (const cells::TCellName& cell : amounts) {
        const double v = c.Entered(cell);
        empty = empty && v == 0;
        filled = filled && v > 0;
    }
    // No choice cells means the choice needs nothing.
    bool chosen = choice.empty();
    for (const cells::TCellName& cell : choice) {
        const double v = c.Entered(cell);
        empty = empty && v == 0;
        chosen = chosen || v > 0;
        filled = filled && v >= 0;
    }
    filled = filled && chosen;
    if (!empty && !filled) {
        // The error sits on the first text, else the first amount, else the first choice. Whenever
        // the set is not empty, at least one of the lists has a cell.
        const cells::TCellName& anchor = !texts.empty()     ? texts.front()
                                         : !amounts.empty() ? amounts.front()
                                                            : choice.front();
        c.Error(position, text.toString(), anchor);
    }
}

void RequireYearNotBefore(TCheck& c, QStringView position, const cells::TCellName& cell, int field, int year)
{
    // Example: with year 2017 an entry of 2016 is refused and 2017 passes; a cell holding 0 fails
    // any positive year.
    if (c.Integer(cell) < year)
        c.Error(position,
                QStringLiteral("Rok w polu %1 nie może być wczesniejszy niż %2.").arg(field).arg(year), cell);
}

void RequireYesOrNo(TCheck& c, QStringView position, const cells::TCellName& yes, const cells::TCellName& no,
                    QStringView text)
{
    // Only neither being ticked fails; both ticked passes this check.
    if (!c.Ticked(yes) && !c.Ticked(no))
        c.Error(position, text.toString(), yes);
}

void RequireValidRegon(TCheck& c, QStringView position, const cells::TCellName& cell)
{
    const QString regon = c.Trimmed(cell);
    // An empty REGON passes. A text shorter than 9 characters fails before its check digit is
    // tried, and a negative result from CheckRegon fails.
    if (regon.isEmpty())
        return;
    if (regon.size() < 9)
        c.Error(position, QStringLiteral("Pole REGON musi mieć conajmniej 9 znaków lub być pozostawione puste"), cell);
    else if (CheckRegon(regon) < 0)
        c.Error(position, QStringLiteral("Numer REGON jest niepoprawny"), cell);
}

bool EmailLooksValid(const QString& email)
{
    const QString e = email.trimmed();
    // A rough test: the trimmed text needs an @ and a dot anywhere in it, in either order.
    return e.contains(QLatin1Char('@')) && e.contains(QLatin1Char('.'));
}

// ---- Families of the main returns ------------------------------------------------

bool CheckTaxationMethod(TCheck& c, QStringView position, const cells::TCellName (&boxes)[4])
{
    // The boxes are read as individual, two joint options, then single parent, in that order.
    const bool individual = c.Ticked(boxes[0]);
    const bool joint = c.Ticked(boxes[1]) || c.Ticked(boxes[2]);
    const bool singleParent = c.Ticked(boxes[3]);
    if (!individual && !joint && !singleParent) {
        c.Error(position, QStringLiteral("Nie wybrano sposobu opodatkowania"), boxes[0]);
        // Returns false only when nothing is ticked. The spouse mismatches below are reported but
        // still return true, so the caller can go on with its checks.
        return false;
    }
    if (joint && !c.SpouseChosen())
        c.Error(position,
                QStringLiteral("Nie zdefiniowano danych małżonka. Wróć na krok \"Wybór podatnika\" lub wybierz inny "
                               "sposób opodatkowania"),
                boxes[0]);
    // Example: a spouse chosen with individual ticked gives this error; joint ticked without a
    // spouse gives the one above. Both sit on the first box, and a spouse chosen with joint and
    // individual both ticked gives only this one.
    if (c.SpouseChosen() && (individual || singleParent))
        c.Error(position,
                QStringLiteral("Do rozliczenia dodałeś małżonka, nie możesz wybrać rozliczenia indywidualnego ani dla "
                               "osób samotnie wychowujących dzieci"),
                boxes[0]);
    return true;
}

void RequirePurpose(TCheck& c, QStringView position, const cells::TCellName& filing,
                    const cells::TCellName& correction)
{
    const bool corrected = c.Ticked(correction);
    // Neither box ticked is the first error. Otherwise an ORD-ZU among the report's annexes
    // requires the correction box and reports on it.
    if (!c.Ticked(filing) && !corrected)
        c.Error(position, QStringLiteral("Nie wybrano celu złożenia formularza"), filing);
    else if (c.Report().Annexes()->CountByName(FormDisplayNames[FormKind::ORDZU], 0) >= 1 && !corrected)
        c.Error(position,
                QStringLiteral("Do deklaracji dołączony jest załącznik ORD-ZU. Jako cel złożenia należy wybrać "
                               "korektę."),
                correction);
}

void RequireAddress(TCheck& c, const TAddressCells& a)
{
    // An empty country gets only the fill error, and the rest of the address is then not checked.
    if (c.Empty(a.country.cell)) {
        RequireFilled(c, a.country.position, a.country.cell);
        return;
    }
    // An address in Poland requires province, county, commune, town, postal code and post office;
    // any other country requires only the town.
    if (c.Text(a.country.cell).toUpper() == QLatin1String("POLSKA")) {
        const TPositionedCell parts[] = { a.province, a.county, a.commune, a.town, a.postalCode, a.postOffice };
        RequireFilled(c, parts);
    } else {
        RequireFilled(c, a.town.position, a.town.cell);
    }
}

void RequireNoOnePercentWithoutKrs(TCheck& c, const cells::TCellName& krs, const TPositionedCell& purpose,
                                   const TPositionedCell& consent, int krsField)
{
    // With a KRS number given, nothing is checked. Without one, the purpose text and the consent
    // box must both be left blank, each with its own error naming the KRS field number.
    if (!c.Trimmed(krs).isEmpty())
        return;
    if (!c.Trimmed(purpose.cell).isEmpty())
        c.Error(purpose.position,
                QStringLiteral("W przypadku nie wypełnienia pola %1 (Numer KRS) pole należy pozostawić puste.")
                    .arg(krsField),
                purpose.cell);
    if (c.Ticked(consent.cell))
        c.Error(consent.position,
                QStringLiteral("W przypadku nie wypełnienia pola %1 (Numer KRS) pole należy pozostawić nie "
                               "zaznaczone.")
                    .arg(krsField),
                consent.cell);
}

void CheckPitDData(TCheck& c, const TPitDDataCells& d)
{
    const bool taxpayer = c.Ticked(d.taxpayer);
    const bool spouse = c.Ticked(d.spouse);
    const bool form = c.Ticked(d.forms[0]) || c.Ticked(d.forms[1]) || c.Ticked(d.forms[2]);
    const bool identifier = !c.Trimmed(d.identifier).isEmpty();
    // A complete entry needs a person ticked, one of the three forms ticked and, when the taxpayer
    // is not ticked, an identifier. Example: spouse and a form ticked with no identifier is
    // neither complete nor empty, so an error is reported at the spouse position.
    const bool complete = (taxpayer || spouse) && form && (taxpayer || identifier);
    const bool empty = !taxpayer && !spouse && !form && !identifier;
    if (!complete && !empty)
        c.Error(spouse ? d.positionWithSpouse : d.position, AllOrNoneTextMusza.toString(), d.taxpayer);
    // A positive annex count together with a ticked person raises the count message, whatever the
    // first check found.
    if (c.Integer(d.annexCount) > 0 && (taxpayer || spouse))
        c.Error(d.countPosition, d.countText.toString(), d.taxpayer);
}

void RequireAuthorsRightsWithinLimit(TCheck& c, QStringView position, const cells::TCellName& employment,
                                     const cells::TCellName& rights)
{
    // The limit applies to the two amounts together; a sum equal to the limit passes.
    if (c.Amount(employment) + c.Amount(rights) > AuthorsRightsCostLimit)
        c.Error(position,
                QStringLiteral("Kwota kosztów dotyczących praw autorskich jest limitowana i nie powinna przekroczyć "
                               "kwoty %1 zł")
                    .arg(QString::number(AuthorsRightsCostLimit, 'f', 0)),
                employment);
}

// The amounts are written out in the text and match EmployeeCostLimits; only the year comes from
// TaxYear.
QString EmployeeCostText()
{
    return QStringLiteral("Do obliczenia dochodu uzyskanego w %1 r. z tytułu stosunku służbowego, stosunku pracy, "
                          "spółdzielczego stosunku pracy oraz pracy nakładczej, roczne koszty uzyskania przychodów "
                          "wynoszą nie więcej niż:")
               .arg(TaxYear)
        + QStringLiteral("\r\n\r\n")
        + QStringLiteral("- 1.335 zł (miesięcznie 111 zł 25 gr), w przypadku gdy podatnik uzyskiwał przychody z "
                         "tytułu jednego stosunku pracy (stosunków pokrewnych),")
        + QStringLiteral("\r\n")
        + QStringLiteral("- 2.002 zł 05 gr, w przypadku gdy podatnik uzyskiwał przychody równocześnie z więcej niż "
                         "jednego stosunku pracy (stosunków pokrewnych),")
        + QStringLiteral("\r\n")
        + QStringLiteral("- 1.668 zł 72 gr (miesięcznie 139 zł 06 gr), w przypadku gdy miejsce stałego lub "
                         "czasowego zamieszkania podatnika w roku podatkowym było położone ")
        + QStringLiteral("poza miejscowością, w której znajduje się zakład pracy, a podatnik nie uzyskiwał dodatku "
                         "za rozłąkę lub nie otrzymywał zwrotu kosztów dojazdu ")
        + QStringLiteral("(z wyjątkiem, gdy zwrócone koszty zostały zaliczone do przychodów podlegających "
                         "opodatkowaniu),")
        + QStringLiteral("\r\n")
        + QStringLiteral("- 2.502 zł 56 gr, w przypadku gdy podatnik uzyskiwał przychody równocześnie z więcej niż "
                         "jednego stosunku pracy (stosunków pokrewnych), a miejsce ")
        + QStringLiteral("stałego lub czasowego zamieszkania podatnika było położone poza miejscowością, w której "
                         "znajduje się zakład pracy, a podatnik nie uzyskiwał dodatku ")
        + QStringLiteral("za rozłąkę lub nie otrzymywał zwrotu kosztów dojazdu (z wyjątkiem, gdy zwrócone koszty "
                         "zostały zaliczone do przychodów podlegających opodatkowaniu).");
}

QString ContractCostText()
{
    // Fills in the year and the several-jobs basic limit, index 2 of EmployeeCostLimits, formatted
    // with the ",0.00" pattern.
    return QStringLiteral("Koszty uzyskania przychodów przysługują w wysokości 20% przychodu, pomniejszonego o "
                          "potrącone przez płatnika, ze środków podatnika, w danym miesiącu składki na "
                          "ubezpieczenia społeczne wymienione w art. 26 ust. 1 pkt 2 lit.b ustawy, których podstawę "
                          "wymiaru stanowi ten przychód.")
        + QStringLiteral("\r\n\r\n")
        + QStringLiteral("Jeżeli podatnik udowodni, że koszty uzyskania przychodów były wyższe niż wynikające z "
                         "zastosowania wyżej podanej normy procentowej (20%), koszty uzyskania przyjmuje się w "
                         "wysokości kosztów faktycznie poniesionych.")
        + QStringLiteral("\r\n\r\n")
        + QStringLiteral("Jeżeli podatnik tego samego rodzaju przychody uzyskiwał od więcej niż jednego podmiotu "
                         "albo od tego samego podmiotu ale z tytułu kilku stosunków prawnych, roczne koszty "
                         "uzyskania przychodu nie mogą w %1 r. przekroczyć %2 zł.")
              .arg(TaxYear)
              .arg(FormatFloatPattern(QStringLiteral(",0.00"), TaxConstants::EmployeeCostLimits[2]));
}

// Stops at the first amount above 0; zero and negative amounts count as not given.
bool AnyAbove0(const TCheck& c, std::initializer_list<cells::TCellName> cells)
{
    for (const cells::TCellName& cell : cells)
        if (c.Amount(cell) > 0)
            return true;
    return false;
}

void InformIncompleteRow(TCheck& c, const TIncomeRowCells& r)
{
    // A row with nothing above 0 is passed over. Otherwise no revenue of either kind, no costs of
    // either kind, or no advance gives an info, not an error, placed on the revenue cell.
    if (!AnyAbove0(c, { r.revenue, r.revenueArt22, r.costs, r.costsArt22, r.advance }))
        return;
    const bool noRevenue = c.Amount(r.revenue) == 0 && c.Amount(r.revenueArt22) == 0;
    const bool noCosts = c.Amount(r.costs) == 0 && c.Amount(r.costsArt22) == 0;
    if (noRevenue || noCosts || c.Amount(r.advance) == 0)
        c.Info(r.position, IncompleteRowText.toString(), r.revenue);
}

void InformIncompleteRow(TCheck& c, QStringView position, const cells::TCellName& revenue,
                         const cells::TCellName& costs, const cells::TCellName& advance)
{
    // The same rule for a row with a single revenue cell and a single costs cell.
    if (AnyAbove0(c, { revenue, costs, advance })
        && (c.Amount(revenue) == 0 || c.Amount(costs) == 0 || c.Amount(advance) == 0))
        c.Info(position, IncompleteRowText.toString(), revenue);
}

// ---- Registration ----------------------------------------------------------------

namespace {

std::vector<TCheckerRulesInfo>& registrations()
{
    // Built on first use, so a call to RegisterCheckerRules from any static initialiser finds the
    // list ready, whatever the order in which files are initialised.
    static std::vector<TCheckerRulesInfo> list;
    return list;
}

} // namespace

// Duplicates are kept; the lookups below return the first registration holding the wanted rules.
void RegisterCheckerRules(const TCheckerRulesInfo& rules) { registrations().push_back(rules); }

const std::vector<TCheckerRulesInfo>& CheckerRules() { return registrations(); }

TFormRules FindFormRules(TFormKind kind)
{
    // A registration with only annex rules is passed over here, so a kind can register its form
    // and annex rules separately.
    for (const TCheckerRulesInfo& r : registrations())
        if (r.Kind == kind && r.FormRules)
            return r.FormRules;
    // Null when no registration has form rules for the kind, and likewise below for annex rules.
    return nullptr;
}

TAnnexRules FindAnnexRules(TFormKind kind)
{
    for (const TCheckerRulesInfo& r : registrations())
        if (r.Kind == kind && r.AnnexRules)
            return r.AnnexRules;
    return nullptr;
}
