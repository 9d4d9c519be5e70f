/*
 * Sets up the shared contribution step for health insurance by passing its names, captions, a
 * note, an article key and a help path.
 */
#include "fmKreatorKrok_OdliczenieSkladekZdrowotnych_U.h"

// Unlike the social step, this one passes a note shown to the user: enter only the deductible part
// of the paid contribution, not the whole amount.
TfmKreatorKrok_OdliczenieSkladekZdrowotnych::TfmKreatorKrok_OdliczenieSkladekZdrowotnych()
    : TContributionStep(QStringLiteral("kre_OdliczenieSkladekZdrowotnych_"), QStringLiteral("ub_zdr"), QStringLiteral("zdrowotne"),
                        QStringLiteral("W tym zagraniczne (art.27b ust.1 pkt 2):"),
                        QStringLiteral("Uwaga: nie należy wpisywać całej kwoty zapłaconej składki na ubezpieczenie "
                                       "zdrowotne, tylko część podlegającą odliczeniu (wpłaconą kwotę podziel przez 9,00 i "
                                       "pomnóż przez 7,75)."),
                        QStringLiteral("Art_27b_ust_1_pkt_2"), QStringLiteral("/przepisy/skladki-zdrowotne"))
{
}

ZEN_REGISTER_STEP_CLASS(TfmKreatorKrok_OdliczenieSkladekZdrowotnych);
