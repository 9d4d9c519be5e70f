#pragma once
// The advances due in each month on income from abroad or received without
// a payer, for the PIT-36 (taxpayer and spouse).
#include "wzfmKreatorKrok_U.h"

#include <array>

class QFrame;
class TTorvanComboFloat;

class TfmKreatorKrok_NalezneZaliczkiZagr : public TwzfmKreatorKrok {
    Q_OBJECT
public:
    TfmKreatorKrok_NalezneZaliczkiZagr();
    QString GetStepCaption() const override { return QStringLiteral("Zaliczki zagraniczne"); }
    void PrepareControls() override;
    void TransferToForms() override;

    QFrame* kre_NalezneZaliczkiZagr_pan_pit36_podatek_art44_ust1_1a_7;
    // 0 the taxpayer, 1 the spouse.
    QFrame* block[2] = {};
    std::array<TTorvanComboFloat*, 12> months[2] = {};

    bool BlockShown(int person) const;
};
