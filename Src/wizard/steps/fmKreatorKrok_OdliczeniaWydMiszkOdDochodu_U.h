#pragma once
// The old housing reliefs continued under acquired rights, deducted from
// income or revenue: interest, housing expenses and the acquired-rights
// amounts, written into the PIT/D of the return that carries it.
#include "wzfmKreatorKrok_U.h"

#include <QMap>

class QFrame;
class QLineEdit;
class TTorvanComboFloat;

class TfmKreatorKrok_OdliczeniaWydMiszkOdDochodu : public TwzfmKreatorKrok {
    Q_OBJECT
public:
    TfmKreatorKrok_OdliczeniaWydMiszkOdDochodu();
    QString GetStepCaption() const override;
    void PrepareControls() override;
    void ValueChanged(QObject* sender) override;
    void TransferToForms() override;

    // A field by its PIT/D cell ("kom_pitD_kwota_odsetek").
    TTorvanComboFloat* Field(const QString& cell) const { return m_fields.value(cell); }
    QLineEdit* kre_OdliczeniaWydMiszkOdDochodu_kom_pitD_prawa_nabyte_rodzaj;

private:
    QMap<QString, TTorvanComboFloat*> m_fields;
    QList<QFrame*> m_mainPanels, m_pit28Panels;
};

namespace relief {
// The returns that count for a housing step: the taxpayer's PIT-36 and
// PIT-37 and the PIT-28 of either person, each with a PIT/D of its own
// person of the step's card number.
struct HousingReturns {
    QList<TQvrReport*> main, pit28;
};
HousingReturns HousingCarriers(const TwzfmKreatorKrok& step);
} // namespace relief
