/*
 * The PIT-36 flat-rate income tax step: the shared base step given the "pit36" ending, the PIT-36
 * form kind and its own name.
 */
#include "fmKreatorKrok_ZryczaltowanyPodatekDochodowyPit36_U.h"

#include "FormKinds_U.h"

TfmKreatorKrok_ZryczaltowanyPodatekDochodowyPit36::TfmKreatorKrok_ZryczaltowanyPodatekDochodowyPit36()
    : TZryczaltowanyPodatekDochodowy(QStringLiteral("pit36"), FormKind::PIT36, QStringLiteral("ZryczaltowanyPodatekDochodowyPit36"))
{
}

ZEN_REGISTER_STEP_CLASS(TfmKreatorKrok_ZryczaltowanyPodatekDochodowyPit36);
