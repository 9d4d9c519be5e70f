#pragma once
// A business-activity card: one non-agricultural activity or rental contract
// of one person for one return. On PIT-36 and PIT-36L it fills a row of the
// person's PIT/B annex and the person's monthly advances; on PIT-28 it fills
// the person's PIT-28A annex.
#include "wzfmKreatorKrok_U.h"

class QFrame;
class QLineEdit;
class QRadioButton;
class TTorvanButton;
class TTorvanComboFloat;

class TfmKreatorKrok_DaneDotyczaceDzialalnGosp : public TwzfmKreatorKrok {
    Q_OBJECT
public:
    TfmKreatorKrok_DaneDotyczaceDzialalnGosp();
    QString GetStepCaption() const override;
    void PrepareControls() override;
    void SetDefaults() override;
    void ClearCardFromForms() override;
    void TransferToForms() override;

    // Shows the fixed monthly advance or the twelve monthly ones.
    void UpdateAdvanceFields();
    // Asks about a REGON that fails its check when the edit is left.
    void RegonLeft();
    // Empties activity row 1 or 2 of a PIT/B annex and keeps the annex's
    // cells in the set's data.
    static void ClearPitBRow(TQvrReport* annex, int row);

    QFrame* kre_DaneDotyczaceDzialalnGosp_pan_pitB_28A_dzial_gosp_dane;
    QFrame* kre_DaneDotyczaceDzialalnGosp_pan_pitB_dzial_gosp_dane;
    QFrame* kre_DaneDotyczaceDzialalnGosp_pan_pitB_dochod_kpir;
    QFrame* kre_DaneDotyczaceDzialalnGosp_pan_pit36_36L_podatek_art44_ust1_1a_7;
    QFrame* kre_DaneDotyczaceDzialalnGosp_pan_pit36_36L_podatek_art44_ust1_1a_7_pod;
    QFrame* kre_DaneDotyczaceDzialalnGosp_pan_pit28A_wlasne;
    QFrame* kre_DaneDotyczaceDzialalnGosp_pan_pit28A_najem;
    QFrame* kre_DaneDotyczaceDzialalnGosp_pan_pit28A_produkty;
    QFrame* kre_DaneDotyczaceDzialalnGosp_pan_pit28A_organ;

    QLineEdit* kre_DaneDotyczaceDzialalnGosp_kom_pitB_28A_dzial_rodzaj;
    QLineEdit* kre_DaneDotyczaceDzialalnGosp_kom_pitB_28A_dzial_miejsce;
    QLineEdit* kre_DaneDotyczaceDzialalnGosp_kom_pitB_dzial_regon;
    TTorvanComboFloat* kre_DaneDotyczaceDzialalnGosp_kom_pitB_dzial_przychod;
    TTorvanComboFloat* kre_DaneDotyczaceDzialalnGosp_kom_pitB_dzial_koszt;
    QRadioButton* kre_DaneDotyczaceDzialalnGosp_ster_pit36_36L_podatek_art44_ust1_1a_7_czy_uproszczona_tak;
    QRadioButton* kre_DaneDotyczaceDzialalnGosp_ster_pit36_36L_podatek_art44_ust1_1a_7_czy_uproszczona_nie;
    QWidget* fixedAdvanceRow;
    TTorvanComboFloat* kre_DaneDotyczaceDzialalnGosp_kom_pit36_36L_doch_dzialanosc_zaliczka;
    // Index 1 (January) to 12.
    TTorvanComboFloat* monthlyAdvances[13] = {};
    TTorvanButton* kre_DaneDotyczaceDzialalnGosp_ster_usun_karte;

private:
    // The PIT/B annex (PIT-36, PIT-36L) or PIT-28A annex (PIT-28) the card
    // fills, or nullptr.
    TQvrReport* CardAnnex() const;
    void RemoveCard();
};
