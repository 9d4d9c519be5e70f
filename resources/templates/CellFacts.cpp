/*
 * Looks up the compile-time cell facts of the forms the build registered. CellFacts scans kForms
 * for the template code. FindCellFact then scans that form's facts in form order and returns the
 * first cell whose name matches.
 */
#include "CellFacts.h"

// The generated header of every registered form.
#include "CellFactsHeaders.inc"

namespace cells {

namespace {

struct TFormFacts {
    QStringView code;
    std::span<const TCellFact> facts;
};

// One row per registered form, generated from the build's registration list.
constexpr TFormFacts kForms[] = {
#include "CellFactsForms.inc"
};

// Folds only A to Z to lower case; every other character must match exactly. For example, "Kom_A"
// equals "kom_a", but "Ą" and "ą" differ.
bool sameAsciiName(QStringView a, QStringView b)
{
    if (a.size() != b.size())
        return false;
    for (qsizetype i = 0; i < a.size(); ++i) {
        char16_t x = a[i].unicode();
        char16_t y = b[i].unicode();
        if (x >= u'A' && x <= u'Z')
            x += u'a' - u'A';
        if (y >= u'A' && y <= u'Z')
            y += u'a' - u'A';
        if (x != y)
            return false;
    }
    return true;
}

} // namespace

std::span<const TCellFact> CellFacts(const QString& templateCode)
{
    // Unlike cell names, template codes must match case included.
    for (const TFormFacts& form : kForms)
        if (form.code == templateCode)
            return form.facts;
    return {};
}

const TCellFact* FindCellFact(const QString& templateCode, const QString& cellName)
{
    // When two cells differ only in ASCII case, the earlier one in form order wins.
    for (const TCellFact& fact : CellFacts(templateCode))
        if (sameAsciiName(fact.name.view(), cellName))
            return &fact;
    return nullptr;
}

} // namespace cells
