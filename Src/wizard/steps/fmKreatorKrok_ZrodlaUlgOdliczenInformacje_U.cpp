/*
 * Asks, for the PIT/O and PIT/D annex groups, which of two returns carries the annex and whose it
 * is, and shows only the questions that the set's returns make relevant. PrepareControls hides
 * every panel, then reads the relief step's answers through TfmKreatorKrok_ZrodlaUlgOdliczen::Of
 * to decide which groups apply. SetDefaults preselects the main return and the taxpayer in both
 * groups. Each later pass inserts the summary steering step straight after this one as a
 * pass-through step, and removing follow-ups clears that step together with its own follow-ups.
 */
#include "fmKreatorKrok_ZrodlaUlgOdliczenInformacje_U.h"

#include "FormKinds_U.h"
#include "StepBuild_U.h"
#include "fmKreatorKrokSterujacy_ZrodlaUlgOdliczenPodsumowanie_U.h"
#include "fmKreatorKrok_ZrodlaUlgOdliczen_U.h"

#include <QRadioButton>

using namespace steps;

TfmKreatorKrok_ZrodlaUlgOdliczenInformacje::TfmKreatorKrok_ZrodlaUlgOdliczenInformacje()
{
    const QString p = QStringLiteral("kre_ZrodlaUlgOdliczenInformacje_");
    // Each question is a panel with a caption and one row holding two radio buttons, written to
    // the three output references; the stretch keeps the buttons at the left.
    auto question = [&](const QString& panel, const QString& caption, const QString& first, const QString& firstText,
                        const QString& second, const QString& secondText, QFrame*& outPanel, QRadioButton*& a,
                        QRadioButton*& b) {
        outPanel = QuestionPanel(*this, panel);
        Label(outPanel, caption);
        QWidget* row = Row(outPanel);
        a = Add<QRadioButton>(row, first, firstText);
        b = Add<QRadioButton>(row, second, secondText);
        static_cast<QHBoxLayout*>(row->layout())->addStretch();
    };
    // The two PIT/O return buttons are stored under names of their own.
    question(p + QStringLiteral("pan_pitO_do_ktorej"),
             QStringLiteral("Zaznacz w której deklaracji chcesz dołączyć odliczenia z PIT-O"),
             QStringLiteral("ZrodlaUlgOdliczenInformacje_ster_pitO_do_ktorej_pit36_37"), QStringLiteral("PIT-37"),
             QStringLiteral("ZrodlaUlgOdliczenInformacje_ster_pitO_do_ktorej_pit28"), QStringLiteral("PIT-28"),
             pitO.returnPanel, pitO.mainReturn, pitO.pit28);
    question(p + QStringLiteral("pan_pitD_do_zeznania"),
             QStringLiteral("Wybierz do którego zeznania dołączyć zeznanie PIT-D"),
             p + QStringLiteral("ster_pitD_2K_do_ktorej_pit36_37"), QStringLiteral("PIT-37"),
             p + QStringLiteral("ster_pitD_2K_do_ktorej_pit28"), QStringLiteral("PIT-28"), pitD.returnPanel,
             pitD.mainReturn, pitD.pit28);
    question(p + QStringLiteral("pan_pitD_podatnikCzyMalzonek_pitD"),
             QStringLiteral("Wybierz kto dołącza do swojego odliczenia informacje z PIT-D"),
             p + QStringLiteral("ster_pitD_2K_sklada_podatnik"), QStringLiteral("podatnik"),
             p + QStringLiteral("ster_pitD_2K_sklada_malzonek"), QStringLiteral("małżonek"), pitD.personPanel,
             pitD.taxpayer, pitD.spouse);
    kre_ZrodlaUlgOdliczenInformacje_ster_pit36_37_28_info_pit2K
        = QuestionPanel(*this, p + QStringLiteral("ster_pit36_37_28_info_pit2K"));
    Label(kre_ZrodlaUlgOdliczenInformacje_ster_pit36_37_28_info_pit2K,
          QStringLiteral("Oświadczenie PIT-2K składa się tylko RAZ w roku zakończenia inwestycji. Jeżeli podatnik\n"
                         "kontynuuje ulgę i złożył już oświadczenie PIT-2K, nie ma potrzeby czynienia tego powtórnie"),
          p + QStringLiteral("imgwykrzyknik_1"));
    question(p + QStringLiteral("pan_pitO_podatnikCzyMalzonek"),
             QStringLiteral("Wybierz kto dołącza do swojego odliczenia informacje z PIT-O"),
             p + QStringLiteral("ster_pitO_sklada_podatnik"), QStringLiteral("podatnik"),
             p + QStringLiteral("ster_pitO_sklada_malzonek"), QStringLiteral("małżonek"), pitO.personPanel,
             pitO.taxpayer, pitO.spouse);
}

QString TfmKreatorKrok_ZrodlaUlgOdliczenInformacje::GetStepCaption() const
{
    return QStringLiteral("Informacje do ulg i odliczeń");
}

void TfmKreatorKrok_ZrodlaUlgOdliczenInformacje::PrepareControls()
{
    TwzfmKreatorKrok::PrepareControls();
    for (QFrame* panel : {pitO.returnPanel, pitO.personPanel, pitD.returnPanel, pitD.personPanel,
                          kre_ZrodlaUlgOdliczenInformacje_ster_pit36_37_28_info_pit2K})
        panel->hide();
    // The main return is the taxpayer's PIT-36 or PIT-37, and the first button is relabelled here,
    // so its constructor caption only holds until PrepareControls runs.
    const bool a36 = HasForm(*this, FormKind::PIT36, 1);
    const bool m = a36 || HasForm(*this, FormKind::PIT37, 1);
    const bool p28 = HasForm(*this, FormKind::PIT28, 1), s28 = HasForm(*this, FormKind::PIT28, 2);
    const QString r = a36 ? QStringLiteral("PIT-36") : QStringLiteral("PIT-37");
    // Chooses the panels per group: main return plus both PIT-28s shows both questions; main
    // return plus one PIT-28 shows only the return question, naming whose PIT-28; both PIT-28s
    // with no main return shows only the person question. For example, a taxpayer PIT-37 with only
    // a spouse PIT-28 shows "PIT-37" against "PIT-28 malzonka". If no case matches, the group
    // stays hidden.
    auto apply = [&](Questions& q) {
        if (m && p28 && s28) {
            q.returnPanel->show();
            q.personPanel->show();
            q.mainReturn->setText(r);
            q.pit28->setText(QStringLiteral("PIT-28"));
        } else if (m && p28) {
            q.returnPanel->show();
            q.mainReturn->setText(r);
            q.pit28->setText(QStringLiteral("PIT-28 podatnika"));
        } else if (m && s28) {
            q.returnPanel->show();
            q.mainReturn->setText(r);
            q.pit28->setText(QStringLiteral("PIT-28 malzonka"));
        } else if (p28 && s28) {
            q.personPanel->show();
        }
    };
    TfmKreatorKrok_ZrodlaUlgOdliczen* choice = TfmKreatorKrok_ZrodlaUlgOdliczen::Of(*this);
    // Without the relief step every panel stays hidden.
    if (!choice)
        return;
    // IKZE alone does not bring up the PIT/O question here, while the new-technology relief and a
    // non-zero child count do.
    if (choice->WantsPitO(false, true, true))
        apply(pitO);
    // The PIT-2K notice goes with the PIT/D group, since both follow from the housing or interest
    // relief.
    if (choice->Ticked("podatek_oszczednosci") || choice->Ticked("podatek_ulga_odsetkowa")) {
        apply(pitD);
        kre_ZrodlaUlgOdliczenInformacje_ster_pit36_37_28_info_pit2K->show();
    }
}

void TfmKreatorKrok_ZrodlaUlgOdliczenInformacje::SetDefaults()
{
    TwzfmKreatorKrok::SetDefaults();
    // Defaults are set even for questions that stay hidden, so a reader of the answers always
    // finds one button of each pair checked.
    pitO.mainReturn->setChecked(true);
    pitO.taxpayer->setChecked(true);
    pitD.mainReturn->setChecked(true);
    pitD.taxpayer->setChecked(true);
}

int TfmKreatorKrok_ZrodlaUlgOdliczenInformacje::InsertFollowUpSteps(bool passThrough)
{
    TwzfmKreatorKrok::InsertFollowUpSteps(passThrough);
    // The steering step takes the next position; with passThrough set, the count includes the
    // steps it inserts itself.
    const int at = IndexInList() + 1;
    List->InsertStep(at, StepClassOf<TfmKreatorKrokSterujacy_ZrodlaUlgOdliczenPodsumowanie>(), -1, 0, 0, 0);
    List->SetPassThrough(at, true);
    return passThrough ? 1 + List->GetStep(at)->CallInsertFollowUpSteps(true) : 1;
}

void TfmKreatorKrok_ZrodlaUlgOdliczenInformacje::RemoveFollowUpSteps()
{
    TwzfmKreatorKrok::RemoveFollowUpSteps();
    const QString name = QStringLiteral("fmKreatorKrokSterujacy_ZrodlaUlgOdliczenPodsumowanie");
    // Only the first steering step found has its follow-ups removed before every step of that name
    // is dropped.
    const int i = List->FindStep(name, 0, 0, 0);
    if (i >= 0)
        List->GetStep(i)->RemoveFollowUpSteps();
    List->RemoveStepsByName(name);
}

ZEN_REGISTER_STEP_CLASS(TfmKreatorKrok_ZrodlaUlgOdliczenInformacje);
