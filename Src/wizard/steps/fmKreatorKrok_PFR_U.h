#pragma once
// The pre-filled return of one person: the amounts the pre-filled-return
// window took into the set's global node ("pfr_pod_p_<n>", "pfr_mal_p_<n>"),
// shown by position of the form and handed to the joint return (PIT-37) or
// to the PIT-38 through the step base's summing operations. The user cannot
// change them here; the card's removal drops the person's pre-filled data.
#include "wzfmKreatorKrok_U.h"

#include <map>

class QDoubleSpinBox;
class QFrame;
class TTorvanButton;

class TfmKreatorKrok_PFR : public TwzfmKreatorKrok {
    Q_OBJECT
public:
    TfmKreatorKrok_PFR();
    QString GetStepCaption() const override;
    void PrepareControls() override;
    void TransferToForms() override;

    // The calculator of a position: "kre_PFR_kom_p_<n>", or of the PIT-38
    // "kre_PFR_kom_pit38_p_<n>_pod".
    QDoubleSpinBox* Position(int n) const;
    QDoubleSpinBox* Pit38Position(int n) const;

    QFrame* kre_PFR_kom_pan_przychody_pod;
    QFrame* kre_PFR_kom_pan_przychody_mal;
    QFrame* kre_PFR_kom_pan_spoleczne;
    QFrame* kre_PFR_kom_pan_zdrowotne;
    QFrame* kre_PFR_kom_pan_gielda_pod;
    QFrame* kre_PFR_pan_pfr_info;
    TTorvanButton* kre_DaneDotyczaceDzialalnGosp_ster_usun_karte;

private:
    void RemovePfr();
    void Show(QDoubleSpinBox* field, double value);

    std::map<int, QDoubleSpinBox*> m_positions;
    std::map<int, QDoubleSpinBox*> m_pit38;
};
