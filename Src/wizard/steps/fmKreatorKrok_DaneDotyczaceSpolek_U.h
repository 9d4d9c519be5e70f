#pragma once
// A partnership card: one partnership (a company that is not a legal person)
// of one person for one return. On PIT-36 and PIT-36L it fills a partnership
// row of the person's PIT/B annex; on PIT-28 a row of the person's PIT-28B.
#include "wzfmKreatorKrok_U.h"

class QCheckBox;
class QFrame;
class QLineEdit;
class TTorvanButton;
class TTorvanComboFloat;

class TfmKreatorKrok_DaneDotyczaceSpolek : public TwzfmKreatorKrok {
    Q_OBJECT
public:
    TfmKreatorKrok_DaneDotyczaceSpolek();
    QString GetStepCaption() const override;
    void PrepareControls() override;
    void ClearCardFromForms() override;
    void TransferToForms() override;

    // The partner's own amounts can be typed only with their box ticked.
    void UpdatePartnerFields();
    // Asks about a NIP that fails its check when the edit is left.
    void NipLeft();
    // Empties partnership row `row` of a PIT/B annex (of a PIT-28B one with
    // pit28B) and keeps the annex's cells in the set's data.
    static void ClearRow(TQvrReport* annex, bool pit28B, int row);

    QFrame* kre_DaneDotyczaceSpolek_pan_pitB_28B_spolka_dane;
    QFrame* kre_DaneDotyczaceSpolek_pan_pitB_spolka_dane_dzialalnosc;
    QFrame* kre_DaneDotyczaceSpolek_pan_pitB_spolka_przychody_koszty_dochody;
    QFrame* kre_DaneDotyczaceSpolek_pan_pitB_wspolnik_przychody_koszty_dochody;
    QFrame* kre_DaneDotyczaceSpolek_pan_pit28B_spolka_przychod;
    QFrame* kre_DaneDotyczaceSpolek_pan_pit28B_spolka_przychod_art17;

    QLineEdit* kre_DaneDotyczaceSpolek_kom_pitB_28B_spolka_nazwa;
    TTorvanComboFloat* kre_DaneDotyczaceSpolek_kom_pitB_28B_spolka_dzial;
    QLineEdit* kre_DaneDotyczaceSpolek_kom_pitB_28B_spolka_nip;
    QLineEdit* kre_DaneDotyczaceSpolek_kom_pitB_28B_spolka_miejsce;
    QLineEdit* kre_DaneDotyczaceSpolek_kom_pitB_spolka_regon;
    TTorvanComboFloat* kre_DaneDotyczaceSpolek_kom_pitB_spolka_przychod;
    TTorvanComboFloat* kre_DaneDotyczaceSpolek_kom_pitB_spolka_koszt;
    QCheckBox* kre_DaneDotyczaceSpolek_ster_pitB_alternatywnie_podaj_wspolnika;
    TTorvanComboFloat* kre_DaneDotyczaceSpolek_ster_pitB_wspolnik_przychod;
    TTorvanComboFloat* kre_DaneDotyczaceSpolek_ster_pitB_wspolnik_koszt;
    TTorvanButton* kre_DaneDotyczaceDzialalnGosp_ster_usun_karte;

private:
    // The PIT/B (PIT-36, PIT-36L) or PIT-28B (PIT-28) annex of the card, or
    // nullptr; and the card's row in it.
    TQvrReport* CardAnnex() const;
    int CardRow() const;
    void RemoveCard();
};
