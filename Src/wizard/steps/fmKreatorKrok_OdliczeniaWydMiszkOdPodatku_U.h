#pragma once
// The housing reliefs deducted from tax: savings, the expenses of each
// return kind and the deductions of earlier years, written into the PIT/D
// of the return that carries it.
#include "wzfmKreatorKrok_U.h"

#include <QList>
#include <QMap>

class QFrame;
class TTorvanComboFloat;

class TfmKreatorKrok_OdliczeniaWydMiszkOdPodatku : public TwzfmKreatorKrok {
    Q_OBJECT
public:
    TfmKreatorKrok_OdliczeniaWydMiszkOdPodatku();
    QString GetStepCaption() const override;
    void PrepareControls() override;
    void TransferToForms() override;

    // A field by its PIT/D cell.
    TTorvanComboFloat* Field(const QString& cell) const { return m_fields.value(cell); }

private:
    QMap<QString, TTorvanComboFloat*> m_fields;
    QList<QFrame*> m_mainPanels, m_pit28Panels;
};
