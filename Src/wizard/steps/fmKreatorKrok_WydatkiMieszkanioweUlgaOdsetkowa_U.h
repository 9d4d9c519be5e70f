#pragma once
// The years and amounts of the interest relief's loan and investment,
// written in whole złoty into the PIT-2K of the return that carries it.
#include "wzfmKreatorKrok_U.h"

class QComboBox;
class TTorvanComboFloat;

class TfmKreatorKrok_WydatkiMieszkanioweUlgaOdsetkowa : public TwzfmKreatorKrok {
    Q_OBJECT
public:
    TfmKreatorKrok_WydatkiMieszkanioweUlgaOdsetkowa();
    QString GetStepCaption() const override;
    void SetDefaults() override;
    void TransferToForms() override;

    // A year text as a number: 0 for an empty text.
    static int YearOf(const QString& text);

    QComboBox* kre_WydatkiMieszkanioweUlgaOdsetkowa_kom_pit2K_rok3;
    QComboBox* kre_WydatkiMieszkanioweUlgaOdsetkowa_kom_pit2K_rok1;
    QComboBox* kre_WydatkiMieszkanioweUlgaOdsetkowa_kom_pit2K_rok2;
    TTorvanComboFloat* kre_WydatkiMieszkanioweUlgaOdsetkowa_kom_pit2K_kwota3;
    TTorvanComboFloat* kre_WydatkiMieszkanioweUlgaOdsetkowa_kom_pit2K_kwota1;
    TTorvanComboFloat* kre_WydatkiMieszkanioweUlgaOdsetkowa_kom_pit2K_kwota2;
};
