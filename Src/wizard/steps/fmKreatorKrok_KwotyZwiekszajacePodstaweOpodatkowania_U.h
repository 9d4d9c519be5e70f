#pragma once
// The amounts that raise the tax base or lower the losses of business and
// special agricultural production, and those losses after the reductions,
// for each person's PIT-36 or PIT-36L part.
#include "wzfmKreatorKrok_U.h"

class QFrame;
class QLabel;
class TTorvanComboFloat;

class TfmKreatorKrok_KwotyZwiekszajacePodstaweOpodatkowania : public TwzfmKreatorKrok {
    Q_OBJECT
public:
    TfmKreatorKrok_KwotyZwiekszajacePodstaweOpodatkowania();
    QString GetStepCaption() const override { return QStringLiteral("Zwiększenie podstawy opodatkowania"); }
    void PrepareControls() override;
    void TransferToForms() override;

    // The person parts under each of the six headings: 0 the PIT-36 of the
    // taxpayer, 1 of the spouse, 2 the PIT-36L of the taxpayer, 3 of the
    // spouse.
    static constexpr int Fields = 6;
    QFrame* heading[Fields] = {};
    QFrame* part[Fields][4] = {};
    QLabel* label[Fields][4] = {};
    TTorvanComboFloat* amount[Fields][4] = {};
};
