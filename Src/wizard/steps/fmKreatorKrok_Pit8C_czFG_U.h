#pragma once
// Parts F and G of one PIT-8C of one person: revenue and costs of five kinds
// of capital revenue, with their totals, income and loss, and the revenue
// and costs of the sale of securities for consideration. The card serves the
// person's own PIT-38 (form kind 4) and writes no cell itself: the step
// base adds up every F/G card of the person into that return.
#include "wzfmKreatorKrok_U.h"

#include <QMap>

class QDoubleSpinBox;
class TTorvanButton;
class TTorvanComboFloat;

class TfmKreatorKrok_Pit8C_czFG : public TwzfmKreatorKrok {
    Q_OBJECT
public:
    TfmKreatorKrok_Pit8C_czFG();
    QString GetStepCaption() const override;
    void PrepareControls() override;
    void TransferToForms() override;

    // An amount field by the rest of its name after "kre_Pit8C_czFG_kom_pit38_".
    TTorvanComboFloat* Field(const QString& field) const { return m_fields.value(field); }
    QDoubleSpinBox* Total(const QString& total) const { return m_totals.value(total); }
    // The revenue and cost totals, then the income or loss.
    void UpdateTotals();

    TTorvanButton* kre_DaneDotyczaceDzialalnGosp_ster_usun_karte;

private:
    QMap<QString, TTorvanComboFloat*> m_fields;
    QMap<QString, QDoubleSpinBox*> m_totals;
};
