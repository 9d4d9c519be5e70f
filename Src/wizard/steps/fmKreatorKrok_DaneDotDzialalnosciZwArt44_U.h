#pragma once
// The second PIT/Z step: per return and person, revenue and costs of the
// activity not covered by the exemption for those starting a business (row
// b2) and of the activity covered by it (row b3). A person's panels show
// whenever the person's return is in the set; the amounts reach only a PIT/Z
// the set holds.
#include "fmKreatorKrok_ZwolnienieZPodatkuDoch_U.h"

class TfmKreatorKrok_DaneDotDzialalnosciZwArt44 : public TwzfmKreatorKrok {
    Q_OBJECT
public:
    TfmKreatorKrok_DaneDotDzialalnosciZwArt44();
    QString GetStepCaption() const override { return QStringLiteral("Działalność zwolniona art.44 ust.7A"); }
    void PrepareControls() override;
    void TransferToForms() override;

    // A panel by the rest of its name after "kre_DaneDotDzialalnosciZwArt44_pan_pitZ_" ("b2_pit36"),
    // an amount by the rest after "kre_DaneDotDzialalnosciZwArt44_kom_pitZ_" ("przych_b2_pit36").
    QFrame* Panel(const QString& rest) const { return m_panels.value(rest); }
    TTorvanComboFloat* Field(const QString& rest) const { return m_fields.value(rest); }

private:
    QMap<QString, QFrame*> m_panels;
    QMap<QString, TTorvanComboFloat*> m_fields;
};
