#pragma once
// The tax rate of the capital-gains return (PIT-38) of each person who has
// one; 19 % unless the user types another.
#include "wzfmKreatorKrok_U.h"

class QFrame;
class TTorvanComboFloat;

class TfmKreatorKrok_StawkaPodatkuPit38 : public TwzfmKreatorKrok {
    Q_OBJECT
public:
    TfmKreatorKrok_StawkaPodatkuPit38();
    QString GetStepCaption() const override { return QStringLiteral("Stawka podatku"); }
    void PrepareControls() override;
    void SetDefaults() override;
    void TransferToForms() override;

    QFrame* kre_StawkaPodatkuPit38_pan_pit38_wysokosc_stawki;
    // Index 1 the taxpayer, 2 the spouse.
    QFrame* pan_stawka[3] = {};
    TTorvanComboFloat* kom_stawka[3] = {};
};
