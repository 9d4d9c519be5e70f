/*
 * Builds a PIT/Z page with two blocks, rows b2 and b3, each a bold heading followed by one panel
 * per return and person holding a revenue amount and a cost amount. The constructor files panels
 * in m_panels under keys such as "b2_pit36_malz" and amounts in m_fields under keys such as
 * "koszt_b3_pit36L". PrepareControls and TransferToForms rebuild those keys from pitz::Places
 * endings to reach the controls. Heading panels are not stored, so nothing ever hides them.
 */
#include "fmKreatorKrok_DaneDotDzialalnosciZwArt44_U.h"

#include "Cells_PITZ.h"
#include "FormKinds_U.h"
#include "IncomeCards_U.h"
#include "QvrReport.h"
#include "StepBuild_U.h"
#include "TorvanCombo.h"

using namespace steps;

namespace {

const QString Activity = QStringLiteral("kre_DaneDotDzialalnosciZwArt44_");

// A heading panel, always shown.
void heading(TwzfmKreatorKrok& step, const QString& name, const QString& caption)
{
    QFrame* panel = QuestionPanel(step, name);
    QLabel* label = Label(panel, caption);
    // The bold font is set on a copy and assigned back, as QWidget::font returns by value.
    QFont f = label->font();
    f.setBold(true);
    label->setFont(f);
}

} // namespace

TfmKreatorKrok_DaneDotDzialalnosciZwArt44::TfmKreatorKrok_DaneDotDzialalnosciZwArt44()
{
    // ending is the key tail that must match pitz::Places activityEnding; spouse selects the colon
    // form of the labels.
    struct Ret {
        const char* ending;
        const char* owner;
        bool spouse;
    };
    const Ret returns[] = {{"pit36", "PIT-36 podatnika", false},
                           {"pit36_malz", "PIT-36 małżonka", true},
                           {"pit36L", "PIT-36L podatnika", false},
                           {"pit36L_malz", "PIT-36L małżonka", true}};
    for (const char* row : {"b2", "b3"}) {
        // Decides both the heading text and the colon rule; "b3" takes the other branch of each.
        const bool b2 = QLatin1String(row) == QLatin1String("b2");
        heading(*this, Activity + QStringLiteral("pan_pitZ_naglowek_") + QString::fromLatin1(row),
                      b2 ? QStringLiteral("Podaj kwotę przychodów i kosztów z działalności nie objętej zwolnieniem dla "
                                          "rozpoczynających działalność")
                         : QStringLiteral("Podaj kwotę przychodów i kosztów z działalności objętej zwolnieniem dla "
                                          "rozpoczynających działalność"));
        for (const Ret& r : returns) {
            // For example, row b2 with pit36L_malz gives "b2_pit36L_malz", used for the panel key
            // and both field keys.
            const QString rest = QString::fromLatin1(row) + u'_' + QString::fromLatin1(r.ending);
            QFrame* panel = QuestionPanel(*this, Activity + QStringLiteral("pan_pitZ_") + rest);
            m_panels.insert(rest, panel);
            // The spouse's labels of row b2 end in two colons.
            const QString colon = r.spouse && b2 ? QStringLiteral("::") : QStringLiteral(":");
            const QString owner = QString::fromUtf8(r.owner);
            m_fields.insert(QStringLiteral("przych_") + rest,
                            CardAmount(panel, Activity + QStringLiteral("kom_pitZ_przych_") + rest,
                                       QStringLiteral("Kwota przychodu dla ") + owner + colon));
            m_fields.insert(QStringLiteral("koszt_") + rest,
                            CardAmount(panel, Activity + QStringLiteral("kom_pitZ_koszt_") + rest,
                                       QStringLiteral("Kwota kosztów uzyskania przychodu dla ") + owner + colon));
        }
    }
}

void TfmKreatorKrok_DaneDotDzialalnosciZwArt44::PrepareControls()
{
    TwzfmKreatorKrok::PrepareControls();
    for (QFrame* p : std::as_const(m_panels))
        p->hide();
    const bool spouse = steps::SpouseChosen(*this);
    // The spouse's PIT-36 panel needs the taxpayer's PIT-36 together with a chosen spouse, while
    // PIT-36L is checked directly for each person.
    const bool shown[4] = {HasForm(*this, FormKind::PIT36, 1), HasForm(*this, FormKind::PIT36, 1) && spouse,
                           HasForm(*this, FormKind::PIT36L, 1), HasForm(*this, FormKind::PIT36L, 2)};
    // shown[i] is paired with pitz::Places[i], so the flags assume the order pit36, pit36_malz,
    // pit36L, pit36L_malz in the first four Places.
    for (int i = 0; i < 4; ++i)
        for (const char* row : {"b2_", "b3_"})
            Panel(QString::fromLatin1(row) + QString::fromLatin1(pitz::Places[i].activityEnding))->setVisible(shown[i]);
}

void TfmKreatorKrok_DaneDotDzialalnosciZwArt44::TransferToForms()
{
    TwzfmKreatorKrok::TransferToForms();
    using namespace cells::PITZ;
    for (const pitz::TPlace& place : pitz::Places) {
        TQvrReport* annex = pitz::AnnexOf(*this, place);
        // Places with no PIT/Z annex in the set are skipped, so their amounts reach no form.
        if (!annex)
            continue;
        const QString ending = QString::fromLatin1(place.activityEnding);
        // The ending picks this place's fields, while the four cell ids are the same for every
        // annex.
        WriteCell(annex, kom_pitZ_przych_b2, Field(QStringLiteral("przych_b2_") + ending)->Value());
        WriteCell(annex, kom_pitZ_koszt_b2, Field(QStringLiteral("koszt_b2_") + ending)->Value());
        WriteCell(annex, kom_pitZ_przych_b3, Field(QStringLiteral("przych_b3_") + ending)->Value());
        WriteCell(annex, kom_pitZ_koszt_b3, Field(QStringLiteral("koszt_b3_") + ending)->Value());
    }
}

ZEN_REGISTER_STEP_CLASS(TfmKreatorKrok_DaneDotDzialalnosciZwArt44);
