#include "SprawdzaczReguly_U.h"

#include "KreatorDane_U.h"
#include "ProgramServices_U.h"
#include "QvrCalcDataBaza_U.h"
#include "QvrCustomCell.h"
#include "QvrReport.h"

#include <algorithm>

// ---- TCheck -------------------------------------------------------------------

TCheck::TCheck(TQvrReport& report, TCheckMode mode) : m_report(report), m_mode(mode) {}

bool TCheck::GlobalBool(const QString& key) const
{
    TKreatorDane* set = CalcStore(m_report);
    return set && set->GetGlobalNode()->GetBool(key);
}

bool TCheck::SpouseChosen() const { return GlobalBool(QStringLiteral("malzonek_wybr")); }

TdmBazaDanych* TCheck::Database() const
{
    const TKreatorDane* set = CalcStore(m_report);
    return set ? set->Services().Database : nullptr;
}

TQvrCustomCell& TCheck::Cell(const QString& name) const { return *m_report.FindCell(name); }

QString TCheck::Text(const QString& name) const { return Cell(name).GetValueAsString(); }

double TCheck::Date(const QString& name) const { return Cell(name).GetValueAsDate(); }

int TCheck::Integer(const QString& name) const { return Cell(name).GetValueAsInteger(); }

double TCheck::Amount(const QString& name) const { return Cell(name).GetValueAsFloat(); }

double TCheck::Entered(const QString& name) const { return Cell(name).GetRealAsFloat(); }

bool TCheck::Ticked(const QString& name) const { return Cell(name).GetValueAsBoolean(); }

bool TCheck::Empty(const QString& name) const
{
    const TQvrCustomCell& cell = Cell(name);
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
    return Cell(name).StateIndex == MessageKindCellState(MKERROR);
}

// ---- TFormCheck and TAnnexCheck ----------------------------------------------

namespace {

// Only the kinds that have a builder become documents.
bool written(TFormKind kind) { return !FormKindInfo(kind).Builder.isEmpty(); }

} // namespace

TFormCheck::TFormCheck(TQvrReport& report, ICheckerFormView& view, double totalIncome, TCheckMode mode)
    : TCheck(report, mode), m_view(view), m_totalIncome(totalIncome)
{
}

bool TFormCheck::ForEDeclaration() const
{
    return Mode() == TCheckMode::EDeclaration && written(TFormKind(Report().Tag));
}

void TFormCheck::Add(int kind, QStringView position, const QString& text, const QString& cell)
{
    AddFormMessage(*this, position, text, kind, &Cell(cell));
}

TAnnexCheck::TAnnexCheck(TFormCheck& form, TQvrReport& annex, bool single, double totalIncome)
    : TCheck(annex, form.Mode()), m_form(form), m_single(single), m_totalIncome(totalIncome)
{
}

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
    if (c.Empty(cell))
        c.Error(position, text.toString(), cell);
}

void RequireFilled(TCheck& c, std::span<const TPositionedCell> cells, QStringView text)
{
    for (const TPositionedCell& p : cells)
        RequireFilled(c, p.position, p.cell, text);
}

void RequireDifferentIdentifiers(TCheck& c, QStringView position, const cells::TCellName& spouseId,
                                 const cells::TCellName& taxpayerId)
{
    const QString spouse = c.Text(spouseId);
    if (!spouse.isEmpty() && spouse == c.Text(taxpayerId))
        c.Error(position, SameIdentifierText.toString(), spouseId);
}

void RequireNoSpouseValues(TCheck& c, std::span<const TPositionedCell> cells)
{
    if (c.SpouseChosen())
        return;
    for (const TPositionedCell& p : cells) {
        const TQvrCustomCell& cell = c.Cell(p.cell);
        const bool given = cell.ValueKind == TQvrValueKind::CheckBox ? cell.GetValueAsBoolean()
                                                                                 : cell.GetRealAsFloat() != 0;
        if (given)
            c.Error(p.position, SpouseWithoutJointFilingText.toString(), p.cell);
    }
}

void RequireOneTicked(TCheck& c, QStringView position, std::span<const cells::TCellName> boxes, QStringView text)
{
    if (boxes.empty())
        return;
    if (std::none_of(boxes.begin(), boxes.end(), [&](const cells::TCellName& box) { return c.Ticked(box); }))
        c.Error(position, text.toString(), boxes.front());
}

void RequireAllOrNone(TCheck& c, QStringView position, std::span<const cells::TCellName> texts,
                      std::span<const cells::TCellName> amounts, std::span<const cells::TCellName> choice,
                      QStringView text)
{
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
    bool chosen = choice.empty();
    for (const cells::TCellName& cell : choice) {
        const double v = c.Entered(cell);
        empty = empty && v == 0;
        chosen = chosen || v > 0;
        filled = filled && v >= 0;
    }
    filled = filled && chosen;
    if (!empty && !filled) {
        const cells::TCellName& anchor = !texts.empty()     ? texts.front()
                                         : !amounts.empty() ? amounts.front()
                                                            : choice.front();
        c.Error(position, text.toString(), anchor);
    }
}

void RequireYearNotBefore(TCheck& c, QStringView position, const cells::TCellName& cell, int field, int year)
{
    if (c.Integer(cell) < year)
        c.Error(position,
                QStringLiteral("Rok w polu %1 nie może być wczesniejszy niż %2.").arg(field).arg(year), cell);
}

// ---- Registration ----------------------------------------------------------------

namespace {

std::vector<TCheckerRulesInfo>& registrations()
{
    static std::vector<TCheckerRulesInfo> list;
    return list;
}

} // namespace

void RegisterCheckerRules(const TCheckerRulesInfo& rules) { registrations().push_back(rules); }

const std::vector<TCheckerRulesInfo>& CheckerRules() { return registrations(); }

TFormRules FindFormRules(TFormKind kind)
{
    for (const TCheckerRulesInfo& r : registrations())
        if (r.Kind == kind && r.FormRules)
            return r.FormRules;
    return nullptr;
}

TAnnexRules FindAnnexRules(TFormKind kind)
{
    for (const TCheckerRulesInfo& r : registrations())
        if (r.Kind == kind && r.AnnexRules)
            return r.AnnexRules;
    return nullptr;
}
