/*
 * The PIT-39 flat-rate income tax step: the shared base step with the "pit39" ending and the
 * PIT-39 form kind; each change runs the base handling first, then ShowCappedArt30aUst9.
 */
#include "fmKreatorKrok_ZryczaltowanyPodatekDochodowyPit39_U.h"

#include "FormKinds_U.h"

TfmKreatorKrok_ZryczaltowanyPodatekDochodowyPit39::TfmKreatorKrok_ZryczaltowanyPodatekDochodowyPit39()
    : TZryczaltowanyPodatekDochodowy(QStringLiteral("pit39"), FormKind::PIT39, QStringLiteral("ZryczaltowanyPodatekDochodowyPit39"))
{
}

void TfmKreatorKrok_ZryczaltowanyPodatekDochodowyPit39::ValueChanged(QObject* sender)
{
    TZryczaltowanyPodatekDochodowy::ValueChanged(sender);
    ShowCappedArt30aUst9();
}

ZEN_REGISTER_STEP_CLASS(TfmKreatorKrok_ZryczaltowanyPodatekDochodowyPit39);
