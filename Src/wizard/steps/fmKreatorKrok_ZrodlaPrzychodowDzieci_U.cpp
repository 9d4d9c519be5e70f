/*
 * Eight checkboxes in a two-column grid, one row per kind of a minor child's income. Column 0 is
 * for income whose usufruct goes to one parent, column 1 for income where it goes to both. The
 * step counts as complete once any box is ticked, and only then does it insert the amounts step
 * right behind itself. Box gives the amounts step access to a box by kind index and column.
 */
#include "fmKreatorKrok_ZrodlaPrzychodowDzieci_U.h"

#include "StepBuild_U.h"
#include "fmKreatorKrok_KwotyPrzychodowDzieci_U.h"

#include <QCheckBox>
#include <QGridLayout>

using namespace steps;

// The order of Kinds matches Captions and the rows of m_box, so index k names, captions and stores
// the same kind.
const char* const TfmKreatorKrok_ZrodlaPrzychodowDzieci::Kinds[4] = {"renty", "najem", "prawa", "inne"};

namespace {

const QString Prefix = QStringLiteral("kre_ZrodlaPrzychodowDzieci_ster_pitM_");
const char* const Captions[4] = {"renty krajowe i zagraniczne", "najem i dzierżawa", "prawa majątkowe",
                                 "inne źródła, nie wymienione wyżej"};

} // namespace

TfmKreatorKrok_ZrodlaPrzychodowDzieci::TfmKreatorKrok_ZrodlaPrzychodowDzieci()
{
    QFrame* panel = QuestionPanel(*this, QStringLiteral("kre_ZrodlaPrzychodowDzieci_pan_pitM_zrodla"),
                                  QStringLiteral("Wybierz źródła dochodów lub strat małoletnich dzieci"));
    auto* columns = new QWidget(panel);
    auto* grid = new QGridLayout(columns);
    grid->setContentsMargins(0, 4, 0, 0);
    grid->setHorizontalSpacing(24);
    panel->layout()->addWidget(columns);
    const char* const heads[2] = {
        "Prawo pobierania pożytków z dochodu dziecka (dzieci) przysługuje tylko jednemu z rodziców.",
        "Prawo pobierania pożytków z dochodu dziecka (dzieci) przysługuje obojgu rodzicom."};
    // The loop index is the grid column and the second index of m_box: 0 for one parent, 1 for
    // both parents.
    for (int both = 0; both < 2; ++both) {
        auto* head = new QLabel(QString::fromUtf8(heads[both]), columns);
        head->setWordWrap(true);
        QFont f = head->font();
        f.setBold(true);
        head->setFont(f);
        grid->addWidget(head, 0, both);
        for (int k = 0; k < 4; ++k) {
            auto* box = new QCheckBox(QString::fromUtf8(Captions[k]), columns);
            // Object names are Prefix plus the kind, with "_oboje" added in the both-parents
            // column: "najem" at both = 1 gives
            // "kre_ZrodlaPrzychodowDzieci_ster_pitM_najem_oboje".
            box->setObjectName(Prefix + QString::fromLatin1(Kinds[k]) + (both ? QStringLiteral("_oboje") : QString()));
            grid->addWidget(box, k + 1, both);
            m_box[k][both] = box;
        }
    }
    // Equal stretch keeps the two columns the same width, so the wrapped headings line up.
    grid->setColumnStretch(0, 1);
    grid->setColumnStretch(1, 1);
}

bool TfmKreatorKrok_ZrodlaPrzychodowDzieci::IsComplete()
{
    for (const auto& kind : m_box)
        for (const QCheckBox* box : kind)
            if (box->isChecked())
                return true;
    return false;
}

void TfmKreatorKrok_ZrodlaPrzychodowDzieci::RemoveFollowUpSteps()
{
    TwzfmKreatorKrok::RemoveFollowUpSteps();
    List->RemoveStepsByName(QStringLiteral("fmKreatorKrok_KwotyPrzychodowDzieci"));
}

int TfmKreatorKrok_ZrodlaPrzychodowDzieci::InsertFollowUpSteps(bool passThrough)
{
    TwzfmKreatorKrok::InsertFollowUpSteps(passThrough);
    // With nothing ticked, no amounts step is added and 0 steps are reported as inserted.
    if (!IsComplete())
        return 0;
    // The amounts step goes at the next index and receives this step's index as its second
    // argument.
    List->InsertStep(IndexInList() + 1, StepClassOf<TfmKreatorKrok_KwotyPrzychodowDzieci>(), IndexInList(), 0, 0, 0);
    return 1;
}

ZEN_REGISTER_STEP_CLASS(TfmKreatorKrok_ZrodlaPrzychodowDzieci);
