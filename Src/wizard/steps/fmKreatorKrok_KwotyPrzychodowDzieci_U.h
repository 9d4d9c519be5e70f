#pragma once
// The amounts of the minor children's income per kind, per parent, for the
// income one parent declares and the income both declare; they go into each
// parent's PIT/M annex of the joint PIT-36.
#include "wzfmKreatorKrok_U.h"

#include <QMap>

class QFrame;
class TTorvanComboFloat;

class TfmKreatorKrok_KwotyPrzychodowDzieci : public TwzfmKreatorKrok {
    Q_OBJECT
public:
    TfmKreatorKrok_KwotyPrzychodowDzieci();
    // The step covers both parents: its caption names neither.
    QString GetStepCaption() const override { return QStringLiteral("Przychody dzieci"); }
    void PrepareControls() override;
    void TransferToForms() override;

    // A field or a panel by the rest of its name after
    // "kre_KwotyPrzychodowDzieci_kom_" or "kre_KwotyPrzychodowDzieci_pan_".
    TTorvanComboFloat* Field(const QString& rest) const { return m_fields.value(rest); }
    QFrame* Panel(const QString& rest) const { return m_panels.value(rest); }

private:
    QMap<QString, TTorvanComboFloat*> m_fields;
    QMap<QString, QFrame*> m_panels;
};
