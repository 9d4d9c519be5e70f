// The pre-filled return taken into a new set: the main window starts the
// set, shows the pre-filled-return window over it and plays the wizard on
// through the steps that take the data.
#include "frmGlowna_U.h"

#include "KreatorDane_U.h"
#include "ProgramServices_U.h"
#include "frmKreatorPFR_U.h"
#include "frmKreator_U.h"
#include "wzfmKreatorKrok_U.h"

void TfrmGlowna::OpenPrefilledData(int mode, const QString& formName)
{
    TrackAction(QStringLiteral("akcja_wybrano_pfr_") + formName);
    StartNewSet(mode, FormKind::None);
    if (!frmKreator)
        return;
    TKreatorDaneNode* g = frmKreator->Data().GetGlobalNode();
    g->SetString(QStringLiteral("rodzaj_pfr"), formName);
    bool completed = false;
    bool spouse = false, taxpayerPfr = false, spousePfr = false;
    {
        TfrmKreatorPFR window(m_services, *frmKreator, this);
        window.ShowModal();
        completed = window.Completed;
        spouse = window.IsSpouseChosen();
        taxpayerPfr = window.IsTaxpayerPfrChosen();
        spousePfr = window.IsSpousePfrChosen();
    }
    if (!completed) {
        // Nothing was taken: back to the start page, not an empty set.
        DeclarationSetModified = false;
        CloseCurrentSet();
        return;
    }
    g->SetBool(QStringLiteral("malzonek_wybr"), spouse);
    g->SetBool(QStringLiteral("pfr_CzyPodatnik"), taxpayerPfr);
    g->SetBool(QStringLiteral("pfr_CzyMalzonek"), spousePfr);
    TfrmKreator& host = *frmKreator;
    TKreatorLista& steps = host.Steps();
    const auto next = [&host] { host.actDalejExecute(); };
    const auto apply = [&steps] { steps.ApplyPrefilledDataToCurrent(); };
    if (mode == 1) {
        // Start, the taxpayer, the taxation method, the income sources (and
        // the spouse's): each takes what the pre-filled return gives.
        next();
        apply();
        next();
        apply();
        next();
        if (taxpayerPfr)
            apply();
        next();
        if (spouse) {
            if (spousePfr)
                apply();
            for (int i = 0; i < 4; ++i)
                next();
        } else {
            next();
        }
        steps.GoToStep(1);
    } else {
        apply();
        next();
        apply();
        steps.GoToStep(0);
    }
    DeclarationSetModified = true;
    UpdateBottomButtons();
    host.UpdateActions();
}
