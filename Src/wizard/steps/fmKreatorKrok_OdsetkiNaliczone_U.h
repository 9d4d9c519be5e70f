#pragma once
// The interest accrued in each month, for the PIT-36 (taxpayer and spouse)
// and for the PIT-36L of each person who declares business income taxed at
// the flat 19 % rate.
#include "wzfmKreatorKrok_U.h"

#include <array>

class QFrame;
class TTorvanComboFloat;

class TfmKreatorKrok_OdsetkiNaliczone : public TwzfmKreatorKrok {
    Q_OBJECT
public:
    TfmKreatorKrok_OdsetkiNaliczone();
    QString GetStepCaption() const override { return QStringLiteral("Naliczone odsetki"); }
    void PrepareControls() override;
    void TransferToForms() override;

    // Sections: 0 the PIT-36, 1 the PIT-36L; blocks: 0 the taxpayer, 1 the
    // spouse.
    QFrame* section[2] = {};
    QFrame* block[2][2] = {};
    std::array<TTorvanComboFloat*, 12> months[2][2] = {};

    // Whether the block is shown (and written) with the set as it is.
    bool BlockShown(int section, int person) const;
};
