/*
 * The PIT-38 flat-rate income tax step: the shared base step with the "pit38" ending and the
 * PIT-38 form kind, which calls ShowCappedArt30aUst9 after the base handling of each change.
 */
#include "fmKreatorKrok_ZryczaltowanyPodatekDochodowyPit38_U.h"

#include "FormKinds_U.h"

TfmKreatorKrok_ZryczaltowanyPodatekDochodowyPit38::TfmKreatorKrok_ZryczaltowanyPodatekDochodowyPit38()
    : TZryczaltowanyPodatekDochodowy(QStringLiteral("pit38"), FormKind::PIT38, QStringLiteral("ZryczaltowanyPodatekDochodowyPit38"))
{
}

void TfmKreatorKrok_ZryczaltowanyPodatekDochodowyPit38::ValueChanged(QObject* sender)
{
    TZryczaltowanyPodatekDochodowy::ValueChanged(sender);
    ShowCappedArt30aUst9();
}

ZEN_REGISTER_STEP_CLASS(TfmKreatorKrok_ZryczaltowanyPodatekDochodowyPit38);
