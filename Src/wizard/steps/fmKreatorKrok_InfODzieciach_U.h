#pragma once
// One child of the relief for children: identified by PESEL or by name and
// birth date, with the months of the year in which the relief applies split
// between the taxpayer and the spouse. Card k fills child row k mod 6 + 1 of
// the PIT/O numbered k div 6 of its return; the PIT/O calculation computes
// the relief from the rows, the amounts shown here are a guide.
#include "wzfmKreatorKrok_U.h"

class QCheckBox;
class QComboBox;
class QFrame;
class QLineEdit;
class TQvrReport;
class TTorvanButton;
class TTorvanComboFloat;

class TfmKreatorKrok_InfODzieciach : public TwzfmKreatorKrok {
    Q_OBJECT
public:
    TfmKreatorKrok_InfODzieciach();
    QString GetStepCaption() const override;
    bool IsComplete() override;
    void PrepareControls() override;
    void SetDefaults() override;
    void WireControls() override;
    void ClearCardFromForms() override;
    void TransferToForms() override;

    // Person 1 tests the taxpayer's month boxes, any other the spouse's.
    bool AllMonthsChecked(int person) const;
    void RecalculateReliefAmounts();
    void ToggleAllMonthsTaxpayer();
    void ToggleAllMonthsSpouse();
    void EnableTaxpayerMonths();
    void EnableSpouseMonths();
    static void ClearPitORow(TQvrReport* annex, int row);

    QCheckBox* kre_InfODzieciach_kom_pitO_czy_posiada_pesel;
    QLineEdit* kre_InfODzieciach_kom_pitO_pesel_dziecko;
    QLineEdit* kre_InfODzieciach_kom_pitO_imie_dziecko;
    QLineEdit* kre_InfODzieciach_kom_pitO_nazwisko_dziecko;
    QComboBox* birth[3] = {};
    QComboBox* kre_InfODzieciach_ster_pitO_miesiac_uprawinienia_od_dziecko;
    QComboBox* kre_InfODzieciach_ster_pitO_miesiac_uprawinienia_do_dziecko;
    // Months 1 to 12 (index 0 unused) of the taxpayer and of the spouse.
    QCheckBox* taxpayerMonths[13] = {};
    QCheckBox* spouseMonths[13] = {};
    QFrame* kre_InfODzieciach_pan_pitO_miesiace_podatnik;
    QFrame* kre_InfODzieciach_pan_pitO_miesiace_malzonek;
    QFrame* taxpayerAmountPanel;
    QFrame* spouseAmountPanel;
    TTorvanComboFloat* kre_InfODzieciach_kom_pitO_kwota_dzieci_podatnik;
    TTorvanComboFloat* kre_InfODzieciach_kom_pitO_kwota_dzieci_malzonek;
    QCheckBox* ownAmountBox[2] = {};
    TTorvanComboFloat* ownAmount[2] = {};
    TTorvanButton* kre_DaneDotyczaceDzialalnGosp_ster_usun_karte;

private:
    void ApplyPeselRule();
    void EnableMonths(QCheckBox* const* boxes);
    void PeselLeft();
    TQvrReport* CardAnnex() const;
    void RemoveCard();
};
