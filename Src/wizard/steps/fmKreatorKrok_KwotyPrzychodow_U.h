#pragma once
// The amounts of the income sources ticked on the income-source steps that
// have no information return of their own, for both persons on one page:
// special agricultural production (its advance, and its revenue when it is
// estimated by norms), rental, the sale of movables, other sources, the sale
// of real estate of the PIT-39, and the monthly advances the taxpayer paid
// himself. Which parts are shown follows the returns of the set and the
// boxes ticked; each amount goes into its return, the other sources, the
// rental revenue and the monthly advances through the step base's sums.
#include "wzfmKreatorKrok_U.h"

#include <QList>

class QFrame;
class QLabel;
class TTorvanButton;
class TTorvanComboFloat;

class TfmKreatorKrok_KwotyPrzychodow : public TwzfmKreatorKrok {
    Q_OBJECT
public:
    TfmKreatorKrok_KwotyPrzychodow();
    QString GetStepCaption() const override { return QStringLiteral("Przychody, koszty i należne zaliczki"); }
    void PrepareControls() override;
    void WireControls() override;
    void TransferToForms() override;

    // A group of amounts with its taxpayer's and spouse's parts (index 1
    // and 2), each shown by its own rule.
    struct Group {
        QString key;
        QFrame* panel = nullptr;
        QLabel* label = nullptr;
        QFrame* part[3] = {};
        bool shown[3] = {};
    };
    Group* GroupOf(const QString& key);
    // The amount field of that name less "kre_KwotyPrzychodow_kom_" and the
    // person's suffix ("_malz" for the spouse).
    TTorvanComboFloat* Field(const QString& field, int person) const;

private:
    // Which person parts the returns and the income-source answers call for.
    void DecidePanels();
    double Value(const QString& field, int person) const;
    // Puts the exempt income's law-help button beside that person's exempt
    // amount of the PIT-39 group.
    void PlaceExemptHelp(int person);

    QList<Group> m_groups;
    TTorvanButton* m_exemptHelp = nullptr;
};
