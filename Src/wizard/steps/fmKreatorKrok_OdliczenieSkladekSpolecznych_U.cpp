/*
 * Sets up the shared contribution step for social insurance by passing its names, captions, an
 * empty note, an article key and a help path.
 */
#include "fmKreatorKrok_OdliczenieSkladekSpolecznych_U.h"

TfmKreatorKrok_OdliczenieSkladekSpolecznych::TfmKreatorKrok_OdliczenieSkladekSpolecznych()
    : TContributionStep(QStringLiteral("kre_OdliczenieSkladekSpolecznych_"), QStringLiteral("ub_spol"), QStringLiteral("społeczne"),
                        QStringLiteral("W tym zagraniczne (art.26 ust.1 pkt 2a):"), QString(),
                        QStringLiteral("Art_26_ust_1_pkt_2a"), QStringLiteral("/przepisy/skladki-spoleczne"))
{
}

ZEN_REGISTER_STEP_CLASS(TfmKreatorKrok_OdliczenieSkladekSpolecznych);
