#pragma once
// Which further amounts the user declares: the accrued interest, the advances
// due on income from abroad or received without a payer, and the flat-rate
// income taxes. The step inserts the steps that collect them; the flat-rate
// steps read its boxes again whenever they are shown or transfer.
#include "wzfmKreatorKrok_U.h"

class QCheckBox;
class QFrame;

class TfmKreatorKrok_PozostaleDane : public TwzfmKreatorKrok {
    Q_OBJECT
public:
    TfmKreatorKrok_PozostaleDane();
    QString GetStepCaption() const override { return QStringLiteral("Pozostałe dane"); }
    void PrepareControls() override;
    void RemoveFollowUpSteps() override;
    int InsertFollowUpSteps(bool passThrough) override;

    QFrame* kre_PozostaleDane_pan_pit36_36L_pozostale_dane;
    QFrame* kre_PozostaleDane_pan_pit36_pozostale_dane;
    QFrame* kre_PozostaleDane_pan_pit36_36L_38_39_pozostale_dane;
    QCheckBox* kre_PozostaleDane_ster_pit36_36L_odsetki_naliczone;
    QCheckBox* kre_PozostaleDane_ster_pit36_36L_nalezne_zaliczki_zagranica;
    // The four flat-rate boxes: art. 29, 30 and 30a; art. 30a ust. 1;
    // art. 30a ust. 9; art. 44 ust. 1b.
    QCheckBox* flatRate[4] = {};

    // Whether any of the four flat-rate boxes is ticked.
    bool AnyFlatRate() const;
};
