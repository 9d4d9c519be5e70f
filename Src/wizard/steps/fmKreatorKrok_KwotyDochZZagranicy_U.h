#pragma once
// One country's income of one person for one main return (form kind 1
// PIT-36, 2 PIT-36L, 4 PIT-38, 5 PIT-39): it fills the PIT/ZG annex of the
// same person and number under that return. A PIT-36 card takes the income
// per source and the method that avoids double taxation; with proportional
// deduction its income also counts in the return's revenue of each source
// but business.
#include "wzfmKreatorKrok_U.h"

#include <QMap>

class QFrame;
class QRadioButton;
class TTorvanButton;
class TTorvanComboFloat;
class TTorvanComboString;

class TfmKreatorKrok_KwotyDochZZagranicy : public TwzfmKreatorKrok {
    Q_OBJECT
public:
    TfmKreatorKrok_KwotyDochZZagranicy();
    QString GetStepCaption() const override;
    void PrepareControls() override;
    void SetDefaults() override;
    void WireControls() override;
    void TransferToForms() override;

    // The PIT/ZG annex of the card, or nullptr.
    TQvrReport* CardAnnex() const;
    // An amount field by the rest of its name after "kre_KwotyDochZZagranicy_kom_pitZG_".
    TTorvanComboFloat* Field(const QString& field) const { return m_fields.value(field); }
    // A panel by the rest of its name after "kre_KwotyDochZZagranicy_pan_pitZG_".
    QFrame* Panel(const QString& panel) const { return m_panels.value(panel); }
    bool Proportional() const;

    TTorvanComboString* kre_KwotyDochZZagranicy_kom_pitZG_kraj_pit36_36L_38_39;
    QRadioButton* kre_KwotyDochZZagranicy_ster_pitZG_czy_bez_podwojnego_opodatkowania_tak;
    QRadioButton* kre_KwotyDochZZagranicy_ster_pitZG_czy_bez_podwojnego_opodatkowania_nie;
    TTorvanButton* kre_KwotyDochZZagranicy_ster_usun_karte;

private:
    void RemoveCard();
    void MethodClicked();

    QMap<QString, TTorvanComboFloat*> m_fields;
    QMap<QString, QFrame*> m_panels;
};
