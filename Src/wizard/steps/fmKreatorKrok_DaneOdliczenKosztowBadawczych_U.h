#pragma once
// The qualified costs of research and development and the deductions claimed
// on them, for one person and one business return: written into the first
// PIT/BR annex of that person on that return. The deductions are held to
// their limits as the user leaves them: half of the salary costs; half of
// the patent costs for a micro, small or medium entrepreneur, none for
// another; half (or 30 %) of the other qualified costs.
#include "wzfmKreatorKrok_U.h"

class QLabel;
class QDoubleSpinBox;
class QRadioButton;
class TTorvanComboFloat;

class TfmKreatorKrok_DaneOdliczenKosztowBadawczych : public TwzfmKreatorKrok {
    Q_OBJECT
public:
    TfmKreatorKrok_DaneOdliczenKosztowBadawczych();
    QString GetStepCaption() const override;
    void PrepareControls() override;
    void SetDefaults() override;
    void TransferToForms() override;

    // The limit rules: the total and the limit of the other costs, the
    // salary limit, the patent limit.
    void UpdateTotalAndOtherLimit();
    void UpdateSalaryLimit();
    void UpdatePatentLimit();
    // The upper bound a deduction field has now.
    double Limit(const TTorvanComboFloat* field) const;

    QRadioButton* kre_DaneOdliczenKosztowBadawczych_kom_pitbr_micro_1;
    QRadioButton* kre_DaneOdliczenKosztowBadawczych_kom_pitbr_micro_2;
    TTorvanComboFloat* kre_DaneOdliczenKosztowBadawczych_kom_pitBR_koszty_kwa_26eust2pkt1;
    TTorvanComboFloat* kre_DaneOdliczenKosztowBadawczych_kom_pitBR_koszty_kwa_26eus7pkt1;
    TTorvanComboFloat* kre_DaneOdliczenKosztowBadawczych_kom_pitBR_koszty_kwa_26eust2pkt2;
    TTorvanComboFloat* kre_DaneOdliczenKosztowBadawczych_kom_pitBR_koszty_kwa_26eust2pkt3;
    TTorvanComboFloat* kre_DaneOdliczenKosztowBadawczych_kom_pitBR_koszty_kwa_26eust2pkt4;
    TTorvanComboFloat* kre_DaneOdliczenKosztowBadawczych_kom_pitBR_koszty_kwa_26eust2pkt5;
    TTorvanComboFloat* kre_DaneOdliczenKosztowBadawczych_kom_pitBR_koszty_kwa_26eust7pkt1;
    QLabel* kre_DaneOdliczenKosztowBadawczych_lab_pitBR_koszty_kwa_26eust7pkt1_ogr;
    TTorvanComboFloat* kre_DaneOdliczenKosztowBadawczych_kom_pitBR_koszty_kwa_26eust3;
    QDoubleSpinBox* kre_DaneOdliczenKosztowBadawczych_kom_pitBR_koszty_kwa_razem;
    TTorvanComboFloat* kre_DaneOdliczenKosztowBadawczych_kom_pitBR_koszty_kwa_do_odliczenia;
    QLabel* kre_DaneOdliczenKosztowBadawczych_lab_pitBR_koszty_kwa_do_odliczenia_ogr;
    TTorvanComboFloat* kre_DaneOdliczenKosztowBadawczych_kom_pitBR_koszty_kwa_26eust8;
    TTorvanComboFloat* kre_DaneOdliczenKosztowBadawczych_kom_pitBR_koszty_kwa_dozwrotu;

private:
    // Sets a deduction's bound and holds its amount to it.
    void Bound(TTorvanComboFloat* field, double limit);
};
