#pragma once
// One donee: name and address of the recipient, the kind of donation and
// the amounts the taxpayer and the spouse gave. Card c fills donee row
// c mod 5 + 1 of the PIT/O numbered c div 5 of its return; the cards
// together fill the four donation totals of the first PIT/O.
#include "wzfmKreatorKrok_U.h"

class QFrame;
class QLineEdit;
class QRadioButton;
class TQvrReport;
class TTorvanButton;
class TTorvanComboFloat;
class TTorvanComboString;

class TfmKreatorKrok_DaneObdarowanych : public TwzfmKreatorKrok {
    Q_OBJECT
public:
    TfmKreatorKrok_DaneObdarowanych();
    QString GetStepCaption() const override;
    bool IsComplete() override;
    void SetDefaults() override;
    void PrepareControls() override;
    void WireControls() override;
    void FocusFirstField() override;
    void ClearCardFromForms() override;
    void TransferToForms() override;

    QLineEdit* kre_DaneObdarowanych_kom_pitO_nazwa_darowizna;
    TTorvanComboString* kre_DaneObdarowanych_kom_pitO_kraj_darowizna;
    QLineEdit* kre_DaneObdarowanych_kom_pitO_miejscowosc_darowizna;
    QLineEdit* kre_DaneObdarowanych_kom_pitO_ulica_darowizna;
    QLineEdit* kre_DaneObdarowanych_kom_pitO_nr_domu_darowizna;
    QLineEdit* kre_DaneObdarowanych_kom_pitO_nr_lokalu_darowizna;
    QLineEdit* kre_DaneObdarowanych_kom_pitO_kod_poczt_darowizna;
    QLineEdit* kre_DaneObdarowanych_kom_pitO_poczta_darowizna;
    // The postal-code list's button beside the postal code; its value is
    // the picked row's key.
    TTorvanComboString* edtKodPocztowyBehind;
    // Public benefit (lit. a), worship (lit. b), blood (lit. c), other laws.
    QRadioButton* kinds[4] = {};
    QFrame* kre_DaneObdarowanych_pan_pitO_kwota_malzonek_darowizna;
    TTorvanComboFloat* kre_DaneObdarowanych_kom_pitO_kwota_podatnik_darowizna;
    TTorvanComboFloat* kre_DaneObdarowanych_kom_pitO_kwota_malzonek_darowizna;
    TTorvanButton* kre_DaneDotyczaceDzialalnGosp_ster_usun_karte;

    // The kind of a card's donation: the first of lit. a, b, c ticked, else
    // other laws (3).
    int Kind() const;

private:
    TQvrReport* CardForm() const;
    TQvrReport* CardAnnex() const;
    void RemoveCard();
    // A postal code picked from the list fills the address.
    void PostalCodePicked();
};
