#pragma once
// The amounts added to the tax (PIT-36, PIT-37, PIT-36L) or to the lump sum
// (PIT-28), and for the PIT-28 the tax paid abroad, for each return of the
// set that takes them. The joint return's amount is written together with
// the health contributions that the pension authority refunded (the pension
// cards), by the step base.
#include "wzfmKreatorKrok_U.h"

class QFrame;
class QLabel;
class TTorvanComboFloat;

class TfmKreatorKrok_DoliczeniaDoPodatkuRyczaltu : public TwzfmKreatorKrok {
    Q_OBJECT
public:
    TfmKreatorKrok_DoliczeniaDoPodatkuRyczaltu();
    QString GetStepCaption() const override { return QStringLiteral("Doliczenia"); }
    void PrepareControls() override;
    void TransferToForms() override;

    QLabel* fmKreatorKrok_DoliczeniaDoPodatkuRyczaltu_lab_podaj_kwote_doliczen;
    QFrame* pan_pit36_37;
    QLabel* lab_pit36_37;
    TTorvanComboFloat* kom_pit36_37;
    QFrame* pan_pit36L[3] = {};
    QLabel* lab_pit36L[3] = {};
    TTorvanComboFloat* kom_pit36L[3] = {};
    QFrame* pan_pit28[3] = {};
    QLabel* lab_pit28[3] = {};
    TTorvanComboFloat* kom_pit28[3] = {};
    QFrame* pan_pit28_podatek_za_granica;
    QWidget* pan_pit28_podatek_za_granica_osoba[3] = {};
    TTorvanComboFloat* kom_pit28_podatek_za_granica[3] = {};
};
