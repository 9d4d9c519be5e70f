#pragma once
// One special branch of agricultural production run individually by one
// person for one return: a row of part B of the PIT/DS.
#include "DzialRolnyKarta_U.h"

class TfmKreatorKrok_DaneDotyczaceDzialowIndywidualnych : public TDzialRolnyKarta {
    Q_OBJECT
public:
    TfmKreatorKrok_DaneDotyczaceDzialowIndywidualnych();
    QString GetStepCaption() const override { return CardCaption(QStringLiteral(" dział ind. ")); }
};
