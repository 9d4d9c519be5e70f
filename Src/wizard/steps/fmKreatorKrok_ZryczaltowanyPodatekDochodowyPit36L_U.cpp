/*
 * The PIT-36L flat-rate income tax step: the shared base step given the "pit36L" ending, the
 * PIT-36L form kind and its own name.
 */
#include "fmKreatorKrok_ZryczaltowanyPodatekDochodowyPit36L_U.h"

#include "FormKinds_U.h"

TfmKreatorKrok_ZryczaltowanyPodatekDochodowyPit36L::TfmKreatorKrok_ZryczaltowanyPodatekDochodowyPit36L()
    : TZryczaltowanyPodatekDochodowy(QStringLiteral("pit36L"), FormKind::PIT36L, QStringLiteral("ZryczaltowanyPodatekDochodowyPit36L"))
{
}

ZEN_REGISTER_STEP_CLASS(TfmKreatorKrok_ZryczaltowanyPodatekDochodowyPit36L);
