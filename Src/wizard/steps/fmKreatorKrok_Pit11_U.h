#pragma once
// One PIT-11 information return of one person, copied from the employer's
// form: revenue, costs, advances and income per income source, and the
// contributions. A card writes no cell itself: the step base's summing
// operations add the amounts of every card of the person into the person's
// columns of the joint return.
#include "wzfmKreatorKrok_U.h"

#include <QMap>

class QDoubleSpinBox;
class QLabel;
class TTorvanButton;
class TTorvanComboFloat;

class TfmKreatorKrok_Pit11 : public TwzfmKreatorKrok {
    Q_OBJECT
public:
    TfmKreatorKrok_Pit11();
    QString GetStepCaption() const override;
    void PrepareControls() override;
    void TransferToForms() override;

    // An amount field by the rest of its name after "kre_Pit11_kom_pit36_37_".
    TTorvanComboFloat* Field(const QString& field) const { return m_fields.value(field); }
    QDoubleSpinBox* Income(const QString& source) const { return m_income.value(source); }

    QLabel* kre_przepisz_pit11_lab_suma_kosztow;
    TTorvanButton* kre_DaneDotyczaceDzialalnGosp_ster_usun_karte;
    TTorvanButton* kre_InfODzieciach_ster_przewin_do_skladek;

private:
    // Recomputes the income field of a source from its revenue and costs.
    void UpdateIncome(const QString& source);
    void RemoveCard();

    QMap<QString, TTorvanComboFloat*> m_fields;
    QMap<QString, QDoubleSpinBox*> m_income;
};
