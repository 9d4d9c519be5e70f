#pragma once
// Whether one person claims the relief for research and development costs on
// one business return (PIT-36 or PIT-36L, the step's form kind), and of which
// kind the activity is. A claim gives the return its PIT/BR annexes (one per
// three scientific units, at least one) and brings the cost step and, for
// basic research, one card per scientific unit behind this step.
//
// The spouse's instance on the joint PIT-36 works on the PIT-36 of the
// taxpayer, whose calculation counts the PIT/BR annexes of person 2 as the
// spouse's; on PIT-36L each person has a return of their own.
#include "wzfmKreatorKrok_U.h"

class QFrame;
class QLabel;
class QRadioButton;
class QSpinBox;
class TQvrReport;

class TfmKreatorKrok_OdliczenieKosztowBadawczych : public TwzfmKreatorKrok {
    Q_OBJECT
public:
    TfmKreatorKrok_OdliczenieKosztowBadawczych();
    QString GetStepCaption() const override;
    void PrepareControls() override;
    void SetDefaults() override;
    void RemoveFollowUpSteps() override;
    int InsertFollowUpSteps(bool passThrough) override;
    void CommitChoices() override;
    void TransferToForms() override;

    // Shows the panels that the answers open.
    void UpdateReliefPanels();

    // The relief is claimed.
    bool Claimed() const;
    // Scientific-unit cards wanted: basic research claimed, else 0.
    int Units() const;

    // The business return a step of the research relief or of the transfer-
    // pricing report works on: for form kind 1 the PIT-36 of the taxpayer
    // (the joint return), for form kind 2 the PIT-36L of the step's person;
    // nullptr for another kind or a return the set does not hold.
    static TQvrReport* BusinessReturn(const TwzfmKreatorKrok& step);
    // The annex of that kind and number of the step's person on that return.
    static TQvrReport* BusinessAnnex(const TwzfmKreatorKrok& step, std::uint8_t kind, int number);
    // The question step of a cost step or unit card (same person and form
    // kind), or nullptr.
    static TfmKreatorKrok_OdliczenieKosztowBadawczych* Of(const TwzfmKreatorKrok& step);

    QLabel* kre_OdliczenieKosztowBadawczych_lab_pit36_czy_koszty_pod;
    QRadioButton* kre_OdliczenieKosztowBadawczych_ster_pit36_czy_koszty_tak_pod;
    QRadioButton* kre_OdliczenieKosztowBadawczych_ster_pit36_czy_koszty_nie_pod;
    QFrame* kre_OdliczenieKosztowBadawczych_pan_pit36_czy_koszty_pod;
    QFrame* kre_OdliczenieKosztowBadawczych_pan_pit36_koszty_info_pod;
    QRadioButton* kre_OdliczenieKosztowBadawczych_kom_pit36_czy_badania_naukowe_tak_pod;
    QRadioButton* kre_OdliczenieKosztowBadawczych_kom_pit36_czy_badania_naukowe_nie_pod;
    QRadioButton* kre_OdliczenieKosztowBadawczych_kom_pit36_czy_prace_rozwojowe_tak_pod;
    QRadioButton* kre_OdliczenieKosztowBadawczych_kom_pit36_czy_prace_rozwojowe_nie_pod;
    QFrame* kre_OdliczenieKosztowBadawczych_pan_pit36_czy_badania_naukowe_pod;
    QRadioButton* kre_OdliczenieKosztowBadawczych_kom_pit36_rodzaj_badan_podstawowe_pod;
    QRadioButton* kre_OdliczenieKosztowBadawczych_kom_pit36_rodzaj_badan_stosowane_pod;
    QRadioButton* kre_OdliczenieKosztowBadawczych_kom_pit36_rodzaj_badan_przemyslowe_pod;
    QFrame* kre_OdliczenieKosztowBadawczych_pan_pit36_liczba_jednostek_pod;
    QSpinBox* kre_OdliczenieKosztowBadawczych_ster_pit36_liczba_jednostek_pod;
};
