/*
 * Lets the user choose how the taxpayer is taxed and mirrors that choice into the set's global
 * keys and into the PIT-36 and PIT-37 of person 1. LoadFromData and SaveToData use the global
 * node, not only the step's own node. RadioClick keeps the spouse's art. 29 panel in step with the
 * chosen method and is called after every load, default and preparation. The PFR note is shown by
 * ApplyPrefilledData and hidden again by SetDefaults. PrepareControls also hides it when neither
 * PFR flag is set.
 */
#include "fmKreatorKrok_SposobOpodatkowania_U.h"

#include "FormKinds_U.h"
#include "KreatorDane_U.h"
#include "QvrReport.h"
#include "StepBuild_U.h"

#include <QCheckBox>
#include <QRadioButton>

using namespace steps;

namespace {

// The global keys of radio buttons 1 to 4.
const char* const MethodKeys[5] = {nullptr, "sposob_indywidualnie", "sposob_z_malzonkiem",
                                   "sposob_ze_zmarlym_malzonkiem", "sposob_samotnie_wych_dzieci"};

} // namespace

TfmKreatorKrok_SposobOpodatkowania::TfmKreatorKrok_SposobOpodatkowania()
{
    QFrame* methods = QuestionPanel(*this, QStringLiteral("kre_SposobOpodatkowania_pan_pit36_37_sposob"),
                            QStringLiteral("Zmień sposób opodatkowania:"));
    // All four methods live in one group widget, so they exclude one another.
    QWidget* group = new QWidget(methods);
    group->setLayout(new QVBoxLayout);
    group->layout()->setContentsMargins(0, 0, 0, 0);
    methods->layout()->addWidget(group);
    // Shown in the order 1, 2, 4, 3.
    const std::pair<int, const char*> radios[] = {
        {1, "indywidualnie"},
        {2, "wspólnie z małżonkiem (art. 6 ust.2)"},
        {4, "w sposób przewidziany dla osób samotnie wychowujących dzieci"},
        {3, "wspólnie ze zmarłym małżonkiem (art. 6a ust.1)"},
    };
    // The array is indexed by the method number n, not by screen position, so sposob[4] sits third
    // on screen.
    for (const auto& [n, caption] : radios) {
        sposob[n] = Add<QRadioButton>(group, QStringLiteral("kre_SposobOpodatkowania_kom_pit36_37_sposob_%1").arg(n),
                                      QString::fromUtf8(caption));
        connect(sposob[n], &QRadioButton::clicked, this, [this] { RadioClick(); });
    }
    QFrame* art29 = QuestionPanel(*this, QStringLiteral("kre_SposobOpodatkowania_pan_pit36_37_sposob_art29"));
    kre_SposobOpodatkowania_kom_pit36_37_sposob_art29
        = Add<QCheckBox>(art29, QStringLiteral("kre_SposobOpodatkowania_kom_pit36_37_sposob_art29"),
                         QStringLiteral("w sposób przewidziany w art.29 ust.4 ustawy - podatnik"));
    kre_SposobOpodatkowania_pan_pit36_37_sposob_art29_malz
        = QuestionPanel(*this, QStringLiteral("kre_SposobOpodatkowania_pan_pit36_37_sposob_art29_malz"));
    kre_SposobOpodatkowania_kom_pit36_37_sposob_art29_malz
        = Add<QCheckBox>(kre_SposobOpodatkowania_pan_pit36_37_sposob_art29_malz,
                         QStringLiteral("kre_SposobOpodatkowania_kom_pit36_37_sposob_art29_malz"),
                         QStringLiteral("w sposób przewidziany w art.29 ust.4 ustawy - małżonek"));
    kre_SposobOpodatkowania_pan_pfr_info = QuestionPanel(*this, QStringLiteral("kre_SposobOpodatkowania_pan_pfr_info"));
    Label(kre_SposobOpodatkowania_pan_pfr_info,
          QStringLiteral("Zostały już pobrane dane PFR. Przejdź dalej lub zmień sposób opodatkowania."));
    kre_SposobOpodatkowania_pan_pfr_info->hide();
}

void TfmKreatorKrok_SposobOpodatkowania::RadioClick()
{
    // The spouse's art. 29 box matters only for the joint methods 2 and 3. ArrangePanels runs
    // afterwards so the layout follows the new visibility.
    kre_SposobOpodatkowania_pan_pit36_37_sposob_art29_malz->setVisible(sposob[2]->isChecked() || sposob[3]->isChecked());
    ArrangePanels();
}

void TfmKreatorKrok_SposobOpodatkowania::ApplyPrefilledData()
{
    TwzfmKreatorKrok::ApplyPrefilledData();
    kre_SposobOpodatkowania_pan_pfr_info->show();
    // Prefilled data with a chosen spouse switches to method 2, jointly with the spouse.
    if (Data->GetGlobalNode()->GetBool(QStringLiteral("malzonek_wybr")))
        sposob[2]->setChecked(true);
    RadioClick();
}

bool TfmKreatorKrok_SposobOpodatkowania::IsComplete()
{
    for (int n = 1; n <= 4; ++n)
        if (sposob[n]->isChecked())
            return true;
    return false;
}

void TfmKreatorKrok_SposobOpodatkowania::PrepareControls()
{
    TwzfmKreatorKrok::PrepareControls();
    TKreatorDaneNode* g = Data->GetGlobalNode();
    // The note stays as it was when either PFR flag is set; otherwise it is hidden.
    if (!g->GetBool(QStringLiteral("pfr_CzyPodatnik")) && !g->GetBool(QStringLiteral("pfr_CzyMalzonek")))
        kre_SposobOpodatkowania_pan_pfr_info->hide();
    RadioClick();
}

void TfmKreatorKrok_SposobOpodatkowania::SetDefaults()
{
    TwzfmKreatorKrok::SetDefaults();
    kre_SposobOpodatkowania_pan_pfr_info->hide();
    // Method 1, individually, is the default only when no method is chosen yet.
    if (!IsComplete())
        sposob[1]->setChecked(true);
    RadioClick();
}

void TfmKreatorKrok_SposobOpodatkowania::LoadFromData()
{
    TwzfmKreatorKrok::LoadFromData();
    // The global keys win over the step's node: the keys are what the rest
    // of the set was built on.
    TKreatorDaneNode* g = Data->GetGlobalNode();
    bool any = false;
    for (int n = 1; n <= 4; ++n)
        any = any || g->GetBool(QString::fromLatin1(MethodKeys[n]));
    // When no global key is set, the buttons keep what the base LoadFromData restored. When
    // several are set, each setChecked clears the one before, so the highest n wins.
    if (any)
        for (int n = 1; n <= 4; ++n)
            if (g->GetBool(QString::fromLatin1(MethodKeys[n])))
                sposob[n]->setChecked(true);
    kre_SposobOpodatkowania_kom_pit36_37_sposob_art29->setChecked(g->GetBool(QStringLiteral("sposob_art29")));
    kre_SposobOpodatkowania_kom_pit36_37_sposob_art29_malz->setChecked(g->GetBool(QStringLiteral("sposob_art29_malz")));
    RadioClick();
}

void TfmKreatorKrok_SposobOpodatkowania::SaveToData()
{
    TwzfmKreatorKrok::SaveToData();
    TKreatorDaneNode* g = Data->GetGlobalNode();
    for (int n = 1; n <= 4; ++n)
        g->SetBool(QString::fromLatin1(MethodKeys[n]), sposob[n]->isChecked());
    g->SetBool(QStringLiteral("sposob_art29"), kre_SposobOpodatkowania_kom_pit36_37_sposob_art29->isChecked());
    g->SetBool(QStringLiteral("sposob_art29_malz"), kre_SposobOpodatkowania_kom_pit36_37_sposob_art29_malz->isChecked());
    // Methods 1 and 4 are the taxpayer alone, and methods 2 and 3 involve a spouse. These two keys
    // are derived from the four method keys on every save.
    g->SetBool(QStringLiteral("podatnik_wybr"), sposob[1]->isChecked() || sposob[4]->isChecked());
    g->SetBool(QStringLiteral("malzonek_wybr"), sposob[2]->isChecked() || sposob[3]->isChecked());
}

void TfmKreatorKrok_SposobOpodatkowania::TransferToForms()
{
    TwzfmKreatorKrok::TransferToForms();
    WriteMethodCells();
}

void TfmKreatorKrok_SposobOpodatkowania::WriteMethodCells()
{
    const bool spouse = steps::SpouseChosen(*this);
    // Only person 1's PIT-36 and PIT-37 get method cells; a form the set lacks is skipped.
    for (const auto& [kind, prefix] : {std::pair{FormKind::PIT36, "kom_pit36_"}, std::pair{FormKind::PIT37, "kom_pit37_"}}) {
        TQvrReport* form = steps::FormOf(*this, kind, 1);
        if (!form)
            continue;
        const QString p = QString::fromLatin1(prefix);
        for (int n = 1; n <= 4; ++n)
            WriteFlag(form, p + QStringLiteral("sposob_%1").arg(n), sposob[n]->isChecked());
        WriteFlag(form, p + QStringLiteral("sposob_art29"), kre_SposobOpodatkowania_kom_pit36_37_sposob_art29->isChecked());
        // Without a chosen spouse the spouse's art. 29 cell is left untouched rather than cleared.
        if (spouse)
            WriteFlag(form, p + QStringLiteral("sposob_art29_malz"),
                      kre_SposobOpodatkowania_kom_pit36_37_sposob_art29_malz->isChecked());
    }
}

ZEN_REGISTER_STEP_CLASS(TfmKreatorKrok_SposobOpodatkowania);
