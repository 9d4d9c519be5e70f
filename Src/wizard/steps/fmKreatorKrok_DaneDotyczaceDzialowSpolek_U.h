#pragma once
// One special branch of agricultural production run in a partnership, with
// the person's share: a row of part C of the PIT/DS.
#include "DzialRolnyKarta_U.h"

class TfmKreatorKrok_DaneDotyczaceDzialowSpolek : public TDzialRolnyKarta {
    Q_OBJECT
public:
    TfmKreatorKrok_DaneDotyczaceDzialowSpolek();
    QString GetStepCaption() const override { return CardCaption(QStringLiteral(" dział spółki ")); }
};
