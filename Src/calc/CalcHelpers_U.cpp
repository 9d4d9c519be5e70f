/*
 * Shared calculation helpers. The central routine caps a group of deduction cells against a common
 * limit: the target is served first, then the other members in group order, each kept to what is
 * left, with the internet and donation rules on top. The rest are smaller pieces the engines use.
 * One picks the 1 % goal text from the installation's options, one recalculates annexes in a fixed
 * order, and one formats identifier captions. TCalcForm gives name-based access to a report's
 * cells, while the header fillers and TFormOwner copy identity data from the set's global node
 * into form cells.
 */
#include "CalcHelpers_U.h"

#include "Cells_PITO.h"
#include "KreatorDane_U.h"
#include "OpcjeProgramu_U.h"
#include "QvrCalcDataBaza_U.h"
#include "QvrCustomCell.h"
#include "QvrReport.h"
#include "TaxScale_U.h"

#include <algorithm>
#include <cmath>

namespace {

// What a group member is, worked out once per call: the groups are capped on
// every recalculation, so names are not compared again and again.
struct Member {
    TQvrCustomCell* cell;
    bool isTarget;
    bool internet;
    int donor; // 1 taxpayer's donation, 2 spouse's, 0 no donation
    // The first member of the same name: members of one name are one claim.
    size_t identity;
};

bool sameName(const TQvrCustomCell& a, const TQvrCustomCell& b)
{
    // The pointer test lets a cell match itself without comparing names; otherwise names match
    // case-insensitively.
    return &a == &b || a.Name().compare(b.Name(), Qt::CaseInsensitive) == 0;
}

bool isInternetName(const QString& name)
{
    using namespace cells::PITO;
    return name.compare(kom_pitO_internet_podatnik.view(), Qt::CaseInsensitive) == 0
        || name.compare(kom_pitO_internet_malzonek.view(), Qt::CaseInsensitive) == 0;
}

int donorOf(const QString& name)
{
    using namespace cells::PITO;
    // Row 0 holds the taxpayer's three donation cells and row 1 the spouse's, so the row index
    // plus 1 is the donor code.
    static constexpr cells::TCellName names[2][3] = {
        { kom_pitO_darowizny_art26_podatnik, kom_pitO_darowizny_kultu_podatnik, kom_pitO_darowizny_krwiodawstwa_podatnik },
        { kom_pitO_darowizny_art26_malzonek, kom_pitO_darowizny_kultu_malzonek, kom_pitO_darowizny_krwiodawstwa_malzonek },
    };
    for (int person = 0; person < 2; ++person) {
        for (const cells::TCellName& candidate : names[person]) {
            if (name.compare(candidate.view(), Qt::CaseInsensitive) == 0)
                return person + 1;
        }
    }
    return 0;
}

// The claim stays as entered, never below 0; the allowed amount is `allowed`.
void restrictTo(TQvrCustomCell& cell, double allowed)
{
    // Max0 keeps a negative entry from being stored; the restricted amount set next is what may be
    // deducted.
    cell.SetValueAsFloat(Max0(cell.GetRealAsFloat()));
    cell.SetRestrictedAsFloat(allowed);
}

void applyInternetRule(const Member& m)
{
    // Compared against the allowed amount, so a claim already capped lower by the group limit is
    // not raised back to the cap.
    if (m.internet && m.cell->GetValueAsFloat() > TaxConstants::InternetDeductionCap)
        restrictTo(*m.cell, TaxConstants::InternetDeductionCap);
}

// A person's donations together at most the donation limit, measured against
// what the other donations of that person are allowed at this moment.
void applyDonationRule(const Member& m, const std::vector<Member>& members, double donationLimit)
{
    if (m.donor == 0)
        return;
    double others = 0;
    for (const Member& other : members) {
        // Members sharing this member's identity are the same claim and are skipped; the others
        // contribute their current restricted amounts. With a limit of 1000, others at 700 and a
        // claim of 500, the total of 1200 exceeds the limit and the claim is restricted to 300.
        if (other.donor == m.donor && other.identity != m.identity)
            others += other.cell->GetRestrictedAsFloat();
    }
    if (m.cell->GetValueAsFloat() + others > donationLimit)
        restrictTo(*m.cell, Max0(donationLimit - others));
}

} // namespace

void CapDeductionGroup(TQvrCustomCell& target, const std::vector<TQvrCustomCell*>& group, double value,
                       double groupLimit, double donationLimit, bool capTargetByDonationLimit)
{
    double claimed = 0;
    for (const TQvrCustomCell* cell : group)
        claimed += cell->GetRealAsFloat();
    // When the entered amounts add up to 0, no cell is touched and each keeps whatever value and
    // restricted amount it had before.
    if (claimed == 0)
        return;

    std::vector<Member> members;
    members.reserve(group.size());
    const Member* own = nullptr;
    for (TQvrCustomCell* cell : group) {
        const QString name = cell->Name();
        size_t identity = members.size();
        for (size_t i = 0; i < members.size(); ++i) {
            // Only first members of a name are compared, so a later duplicate always points at the
            // first occurrence and never at another duplicate.
            if (members[i].identity == i && sameName(*members[i].cell, *cell)) {
                identity = i;
                break;
            }
        }
        members.push_back({ cell, sameName(*cell, target), isInternetName(name), donorOf(name), identity });
    }
    for (const Member& m : members) {
        // Only the first member that matches the target is used; later ones with the same name are
        // skipped in the loop below.
        if (m.isTarget) {
            own = &m;
            break;
        }
    }

    // The target first: its claim up to the whole limit.
    if (own) {
        // The target's restricted amount starts at its entered amount and is only ever lowered
        // from there.
        target.SetValueAsFloat(value);
        target.SetRestrictedAsFloat(target.GetRealAsFloat());
        // A limit below 0 allows nothing: it must not turn the deduction into
        // an addition to the income or the tax.
        if (target.GetRestrictedAsFloat() > groupLimit)
            target.SetRestrictedAsFloat(Max0(groupLimit));
        applyInternetRule(*own);
        applyDonationRule(*own, members, donationLimit);
    }
    // This applies even when the target is not in the group.
    if (capTargetByDonationLimit && target.GetValueAsFloat() > donationLimit)
        target.SetRestrictedAsFloat(donationLimit);

    // The others share what the target leaves, in group order: each gets
    // what the target and the members before it were allowed in this call.
    // What a later member was allowed by an earlier call does not count, so
    // the shares do not depend on the calls made before.
    for (size_t i = 0; i < members.size(); ++i) {
        const Member& m = members[i];
        if (m.isTarget)
            continue;
        // Example: with a limit of 1000 and the target allowed 600, member B claiming 300 sees 600
        // used and keeps 300; member C claiming 400 then sees 900 used and is restricted to 100.
        double used = target.GetValueAsFloat();
        for (size_t j = 0; j < i; ++j) {
            const Member& other = members[j];
            if (!other.isTarget && other.identity != m.identity)
                used += other.cell->GetValueAsFloat();
        }
        const double claim = m.cell->GetRealAsFloat();
        // Value and restricted amount are reset to the claim first, so a cap set by an earlier
        // call does not linger when more room is now left.
        m.cell->SetValueAsFloat(claim);
        m.cell->SetRestrictedAsFloat(claim);
        if (claim > groupLimit - used)
            restrictTo(*m.cell, std::min(Max0(claim), Max0(groupLimit - used)));
        applyInternetRule(m);
        applyDonationRule(m, members, donationLimit);
    }
}

void FillKrsGoalCell(TQvrCustomCell& cell, const QString& krs, const TOpcjeProgramu& options)
{
    // Without the organisation-list option the cell keeps whatever was entered.
    if (!options.oppCzyListaKRS)
        return;
    const QString goal = options.GetKrsGoal(krs);
    if (options.oppListKRSCzyElastyczneCele) {
        // For a goal kind other than "lista" the fixed goal is written each time; with "lista" a
        // goal already in the cell is kept, and an empty cell gets a random goal from the list.
        if (options.GetKrsFlexibleGoalKind(krs) != QLatin1String("lista"))
            cell.SetValueAsString(goal);
        else if (cell.GetValueAsString().isEmpty())
            cell.SetValueAsString(options.GetRandomKrsGoal(krs));
        return;
    }
    // The phrase oppCelFraza and a space are put in front of the goal only when goals are not kept
    // as phrases and the phrase is not empty.
    if (!options.oppListKRSCzyCeleJakoFrazy && !options.oppCelFraza.isEmpty())
        cell.SetValueAsString(options.oppCelFraza + QLatin1Char(' ') + goal);
    else
        cell.SetValueAsString(goal);
}

bool AnnexComesBefore(const TQvrReport& a, const TQvrReport& b)
{
    // Person first, then annex number; ties leave the pair unordered, so stable_sort below keeps
    // their list order.
    return a.Person != b.Person ? a.Person < b.Person : a.AnnexNumber < b.AnnexNumber;
}

void RecalculateAnnexesInOrder(TQvrReport& mainForm, TFormKind kind)
{
    std::vector<TQvrReport*> annexes;
    TQvrAnnexList& list = *mainForm.Annexes();
    for (int i = 0; i < list.Count(); ++i) {
        if (list[i]->Tag == kind)
            annexes.push_back(list[i]);
    }
    std::stable_sort(annexes.begin(), annexes.end(),
                     [](const TQvrReport* a, const TQvrReport* b) { return AnnexComesBefore(*a, *b); });
    for (TQvrReport* annex : annexes) {
        // Annexes without a calculation handler are skipped; each handler is called with no edited
        // cell.
        if (annex->OnCalcData)
            annex->OnCalcData(annex, nullptr);
    }
}

void CapAlone(const TCalcForm& form, const QString& name, TQvrCustomCell* edited, double limit)
{
    TQvrCustomCell& target = form.Target(name, edited);
    // A group of the single named cell, with the target's own entered amount as the value and the
    // donation cap switched off.
    CapDeductionGroup(target, { &form.Cell(name) }, target.GetRealAsFloat(), limit, 0, false);
}

// Rounded to whole zloty, one tenth taken and truncated, then divided by ten: 1234.4 becomes 1234,
// then 123.4, then 123, giving 12.30.
double OnePercentOfTaxDue(double taxDue) { return std::trunc(RoundTo(0, taxDue) / 10) / 10; }

QString IdentifierCaption(const QString& identifier, bool spouse)
{
    const QString whose = spouse ? QStringLiteral("małżonka") : QStringLiteral("podatnika");
    // The length is taken without surrounding spaces, and an empty identifier takes the caption
    // that strikes out the PESEL words.
    if (identifier.trimmed().size() == 11)
        return QStringLiteral("</sS>Identyfikator podatkowy NIP</s> / numer PESEL </s>(niepot. skreślić) ") + whose;
    return QStringLiteral("Identyfikator podatkowy NIP / </sS>numer PESEL</s> (niepot. skreślić) ") + whose;
}

// ---- TCalcForm ----------------------------------------------------------

TQvrCustomCell& TCalcForm::Cell(const QString& name) const { return *m_report.FindCell(name); }

double TCalcForm::Val(const QString& name) const { return Cell(name).GetValueAsFloat(); }

double TCalcForm::Real(const QString& name) const { return Cell(name).GetRealAsFloat(); }

void TCalcForm::Set(const QString& name, double value) const { Cell(name).SetValueAsFloat(value); }

bool TCalcForm::Checked(const QString& name) const { return Cell(name).GetValueAsBoolean(); }

void TCalcForm::SetChecked(const QString& name, bool value) const { Cell(name).SetValueAsBoolean(value); }

QString TCalcForm::Text(const QString& name) const { return Cell(name).GetValueAsString(); }

void TCalcForm::SetText(const QString& name, const QString& value) const { Cell(name).SetValueAsString(value); }

int TCalcForm::Int(const QString& name) const { return Cell(name).GetValueAsInteger(); }

void TCalcForm::SetInt(const QString& name, int value) const { Cell(name).SetValueAsInteger(value); }

void TCalcForm::SetDate(const QString& name, double serial) const { Cell(name).SetValueAsDate(serial); }

TQvrCustomCell& TCalcForm::Target(const QString& name, TQvrCustomCell* edited) const
{
    // Case-insensitive, so an edited cell named in another case still counts as the target.
    if (edited && edited->Name().compare(name, Qt::CaseInsensitive) == 0)
        return *edited;
    return Cell(name);
}

std::vector<TQvrCustomCell*> TCalcForm::Cells(const QStringList& names) const
{
    std::vector<TQvrCustomCell*> cells;
    cells.reserve(names.size());
    for (const QString& name : names)
        cells.push_back(&Cell(name));
    return cells;
}

// The annex list counts and sums annexes by their display name.
double TCalcForm::SumAnnexes(TFormKind kind, const QString& cellName, int person) const
{
    return m_report.Annexes()->SumFloat(FormDisplayNames[kind], cellName, person, nullptr);
}

int TCalcForm::CountAnnexes(TFormKind kind, int person) const
{
    // Counted by the kind's display name, like SumAnnexes.
    return m_report.Annexes()->CountByName(FormDisplayNames[kind], person);
}

void SetKrsCellHighlight(TQvrCustomCell& cell, bool highlighted)
{
    constexpr TColor kBlue = 0xFF0000; // BGR
    const TColor colour = highlighted ? kBlue : clBlack;
    cell.Frame.Color = colour;
    // Only value cells have a value font; other cells change only their frame colour.
    if (auto* valueCell = dynamic_cast<TQvrCell*>(&cell))
        valueCell->ValueFont.Color = colour;
}

void FillAnnexHeader(TQvrReport& report, const cells::TCellName& yearCell, const TPersonsHeaderCells& persons)
{
    TKreatorDane* store = CalcStore(report);
    // FillPersonsHeader checks for a set as well; this check also keeps the year cell untouched
    // outside a set.
    if (!store)
        return;
    const TCalcForm f(report);
    f.SetInt(yearCell, store->GetGlobalNode()->GetInt(QStringLiteral("rok_deklaracyjny")));
    FillPersonsHeader(report, persons);
}

void FillPersonsHeader(TQvrReport& report, const TPersonsHeaderCells& h)
{
    TKreatorDane* store = CalcStore(report);
    if (!store)
        return;
    const TCalcForm f(report);
    TKreatorDaneNode& global = *store->GetGlobalNode();
    const QString taxpayerId = global.GetString(QStringLiteral("pod_PESEL_NIP"));
    f.SetText(h.TaxpayerId, taxpayerId);
    f.SetText(h.TaxpayerSurname, global.GetString(QStringLiteral("pod_Nazwisko")));
    f.SetText(h.TaxpayerFirstName, global.GetString(QStringLiteral("pod_Imie1")));
    f.SetDate(h.TaxpayerBirthDate, DateTimeToSerial(global.GetDate(QStringLiteral("pod_dataur"))));
    f.Cell(h.TaxpayerId).CellText = IdentifierCaption(taxpayerId, false);

    if (global.GetBool(QStringLiteral("malzonek_wybr"))) {
        const QString spouseId = global.GetString(QStringLiteral("mal_PESEL_NIP"));
        f.SetText(h.SpouseId, spouseId);
        f.SetText(h.SpouseSurname, global.GetString(QStringLiteral("mal_Nazwisko")));
        f.SetText(h.SpouseFirstName, global.GetString(QStringLiteral("mal_Imie1")));
        f.SetDate(h.SpouseBirthDate, DateTimeToSerial(global.GetDate(QStringLiteral("mal_dataur"))));
        f.Cell(h.SpouseId).CellText = IdentifierCaption(spouseId, true);
    } else if (global.GetBool(QStringLiteral("czy_pozostaje_w_zwiazku"))) {
        f.SetText(h.SpouseId, global.GetString(QStringLiteral("mal_zwiazek_NIPPESEL")));
        f.SetText(h.SpouseSurname, global.GetString(QStringLiteral("mal_zwiazek_nazwisko")));
        f.SetText(h.SpouseFirstName, global.GetString(QStringLiteral("mal_zwiazek_imie")));
        f.SetDate(h.SpouseBirthDate, DateTimeToSerial(global.GetDate(QStringLiteral("mal_zwiazek_dataur"))));
    } else {
        f.SetText(h.SpouseId, QString());
        f.SetText(h.SpouseSurname, QString());
        f.SetText(h.SpouseFirstName, QString());
        // Date serial 0 clears the birth date along with the emptied texts.
        f.SetDate(h.SpouseBirthDate, 0);
    }
}

TFormOwner::TFormOwner(const TQvrReport& report)
    : m_prefix(report.Person == 1 ? QStringLiteral("pod_") : QStringLiteral("mal_"))
{
    if (TKreatorDane* store = CalcStore(report))
        m_global = store->GetGlobalNode();
}

QString TFormOwner::Text(QStringView field) const { return m_global->GetString(m_prefix + field.toString()); }

double TFormOwner::BirthDate() const { return DateTimeToSerial(m_global->GetDate(m_prefix + QStringLiteral("dataur"))); }

void FillOwnerIdentifierOfLength(TQvrReport& report, const TFormOwner& owner, const cells::TCellName& cell, int length)
{
    const QString identifier = owner.Identifier();
    if (identifier.trimmed().size() == length)
        TCalcForm(report).SetText(cell, identifier);
}

void FillOwnerHeader(TQvrReport& report, const TOwnerHeaderCells& header)
{
    const TFormOwner owner(report);
    if (!owner.InSet())
        return;
    const TCalcForm f(report);
    // A NIP only: an identifier of any other length leaves the cell as it was.
    FillOwnerIdentifierOfLength(report, owner, header.Nip, 10);
    f.SetText(header.Surname, owner.Text(u"Nazwisko"));
    f.SetText(header.FirstName, owner.Text(u"Imie1"));
    f.SetDate(header.BirthDate, owner.BirthDate());
}
