/*
 * Builds the minor children's income amounts for both parents. For each of four income kinds it
 * makes two panels, one for income declared by one parent and one for income declared by both, and
 * each panel holds a part for the taxpayer and a part for the spouse. Panels and fields go into
 * two maps keyed by their name after the prefix, so PrepareControls and TransferToForms can
 * rebuild the same keys. The children-income sources step decides which panels show, and the
 * parents' own income-source steps decide which parts show. On transfer, each parent's PIT/M annex
 * of the joint PIT-36 takes all that parent's amounts.
 */
#include "fmKreatorKrok_KwotyPrzychodowDzieci_U.h"

#include "FormKinds_U.h"
#include "IncomeCards_U.h"
#include "QvrReport.h"
#include "StepBuild_U.h"
#include "TorvanCombo.h"
#include "fmKreatorKrok_ZrodlaPrzychodowDzieci_U.h"

#include <QCheckBox>
#include <QVBoxLayout>

using namespace steps;

namespace {

const QString Prefix = QStringLiteral("kre_KwotyPrzychodowDzieci_");

struct KindDesign {
    const char* kind;
    const char* caption;
    bool costs;
};
// The order matters: index k here is the k in the sources step's Box(k, both) in PrepareControls.
const KindDesign Kinds[] = {
    {"renty", "Przychody z rent krajowych i zagranicznych", false},
    {"najem", "Przychody z najmu lub dzierżawy", true},
    {"prawa", "Przychody z praw majątkowych", true},
    {"inne", "Przychody z innych źródeł", true},
};

// The amounts of a kind: revenue, costs (not for rents), advance.
QStringList amountsOf(const KindDesign& k)
{
    // Example: "renty" gives przychod and zaliczka; "najem" gives przychod, koszt and zaliczka.
    QStringList out{QStringLiteral("przychod")};
    if (k.costs)
        out << QStringLiteral("koszt");
    out << QStringLiteral("zaliczka");
    return out;
}

QString caption(const QString& amount)
{
    if (amount == QLatin1String("przychod"))
        return QStringLiteral("Kwota przychodu:");
    if (amount == QLatin1String("koszt"))
        return QStringLiteral("Kwota kosztów uzyskania przychodów:");
    return QStringLiteral("Kwota zaliczki:");
}

// The part of a field's or sub-panel's name after the kind for a parent
// (1, 2) and the income of one parent or of both.
QString personPart(int person, bool both)
{
    // Example: person 2 with both parents gives "_malz_oboje"; person 1 with one parent gives an
    // empty string.
    return (person == 2 ? QStringLiteral("_malz") : QString()) + (both ? QStringLiteral("_oboje") : QString());
}

} // namespace

TfmKreatorKrok_KwotyPrzychodowDzieci::TfmKreatorKrok_KwotyPrzychodowDzieci()
{
    // This makes eight group panels (four kinds, each for one parent and for both), each with two
    // person parts.
    for (int both = 0; both < 2; ++both)
        for (const KindDesign& k : Kinds) {
            const QString kind = QString::fromLatin1(k.kind);
            const QString group = QStringLiteral("pitM_") + kind + (both ? QStringLiteral("_oboje") : QString());
            QFrame* panel = QuestionPanel(*this, Prefix + QStringLiteral("pan_") + group,
                                          QString::fromUtf8(k.caption)
                                              + (both ? QStringLiteral(" deklarowane przez oboje rodziców")
                                                      : QStringLiteral(" deklarowane przez jednego rodzica")));
            m_panels.insert(group, panel);
            for (int p = 1; p <= 2; ++p) {
                // Part keys use "_pod" for the taxpayer, but the taxpayer's field keys carry no
                // person part at all (see personPart).
                const QString sub = QStringLiteral("pitM_") + kind + (p == 1 ? QStringLiteral("_pod") : QStringLiteral("_malz"))
                                    + (both ? QStringLiteral("_oboje") : QString());
                auto* part = new QFrame(panel);
                part->setObjectName(Prefix + QStringLiteral("pan_") + sub);
                part->setLayout(new QVBoxLayout);
                part->layout()->setContentsMargins(12, 2, 0, 2);
                panel->layout()->addWidget(part);
                Label(part, p == 1 ? QStringLiteral("Podatnik") : QStringLiteral("Małżonek"));
                m_panels.insert(sub, part);
                for (const QString& amount : amountsOf(k)) {
                    // For example "pitM_najem_koszt_malz_oboje" for the spouse's share of rental
                    // costs declared by both parents.
                    const QString field = QStringLiteral("pitM_") + kind + u'_' + amount + personPart(p, both);
                    m_fields.insert(field, CardAmount(part, Prefix + QStringLiteral("kom_") + field, caption(amount)));
                }
            }
        }
}

void TfmKreatorKrok_KwotyPrzychodowDzieci::PrepareControls()
{
    TwzfmKreatorKrok::PrepareControls();
    auto* sources = qobject_cast<TfmKreatorKrok_ZrodlaPrzychodowDzieci*>(
        FindStep(*this, QStringLiteral("fmKreatorKrok_ZrodlaPrzychodowDzieci"), 0, 0, 1));
    // The taxpayer's part shows only if the taxpayer ticked minor children's income in the
    // taxpayer's income-sources step.
    const bool taxpayer = ControlChecked(FindStep(*this, QStringLiteral("fmKreatorKrok_ZrodlaPrzychodow"), 1),
                                         QStringLiteral("kre_ZrodlaPrzychodow_ster_pit36_maloletnie_dzieci"));
    // The spouse's part additionally needs a spouse to have been chosen at all.
    const bool spouse = steps::SpouseChosen(*this)
                        && ControlChecked(FindStep(*this, QStringLiteral("fmKreatorKrok_ZrodlaPrzychodowMalzonka"), 2),
                                          QStringLiteral("kre_ZrodlaPrzychodowMalzonka_ster_pit36_maloletnie_dzieci_malz"));
    for (QFrame* p : std::as_const(m_panels))
        p->hide();
    for (int both = 0; both < 2; ++both)
        for (int k = 0; k < 4; ++k) {
            // Without the children-sources step, every panel stays hidden.
            if (!sources || !sources->Box(k, both)->isChecked())
                continue;
            const QString kind = QString::fromLatin1(Kinds[k].kind);
            const QString oboje = both ? QStringLiteral("_oboje") : QString();
            Panel(QStringLiteral("pitM_") + kind + oboje)->show();
            Panel(QStringLiteral("pitM_") + kind + QStringLiteral("_pod") + oboje)->setVisible(taxpayer);
            Panel(QStringLiteral("pitM_") + kind + QStringLiteral("_malz") + oboje)->setVisible(spouse);
        }
}

void TfmKreatorKrok_KwotyPrzychodowDzieci::TransferToForms()
{
    TwzfmKreatorKrok::TransferToForms();
    // PIT/M annexes hang under person 1's PIT-36, the joint return; without it there is nothing to
    // fill.
    TQvrReport* pit36 = FormOf(FormKind::PIT36, 1);
    if (!pit36)
        return;
    // Each parent's own annex takes that parent's amounts, shown or not: the
    // one-parent amounts under the plain cells, the both-parents ones under
    // the cells ending in "_2".
    for (int p = 1; p <= 2; ++p) {
        // A parent without a PIT/M annex is skipped, and the other parent is still filled.
        const int index = pit36->Annexes()->Find(FormKind::PITM, p, 0);
        if (index < 0)
            continue;
        TQvrReport* annex = pit36->Annexes()->GetItem(index);
        for (const KindDesign& k : Kinds)
            for (const QString& amount : amountsOf(k))
                for (int both = 0; both < 2; ++both) {
                    const QString cell = QStringLiteral("kom_pitM_") + QString::fromLatin1(k.kind) + u'_' + amount
                                         + (both ? QStringLiteral("_2") : QString());
                    const QString field
                        = QStringLiteral("pitM_") + QString::fromLatin1(k.kind) + u'_' + amount + personPart(p, both);
                    // The constructor created a field for every kind, amount, person and both
                    // combination, so this lookup finds every name built here. Example: parent 2,
                    // najem, koszt, both parents read "pitM_najem_koszt_malz_oboje" into cell
                    // "kom_pitM_najem_koszt_2".
                    WriteCell(annex, cell, Field(field)->Value());
                }
    }
}

ZEN_REGISTER_STEP_CLASS(TfmKreatorKrok_KwotyPrzychodowDzieci);
