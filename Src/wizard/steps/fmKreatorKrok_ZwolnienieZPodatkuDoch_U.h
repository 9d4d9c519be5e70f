#pragma once
// The first of the two PIT/Z steps, which the additional-information step
// puts behind itself when a person used the tax credit for those starting a
// business in one of the five years before the tax year: per return and
// person, the year in which the exemption of art. 44 ust. 7a was used and 20 %
// of the income it exempted. The second, the exempt-activity step, asks the
// revenue and costs. Both write the PIT/Z annex (number 0) of the person under
// the taxpayer's PIT-36 or under the person's own PIT-36L; a person without
// one gets nothing.
#include "wzfmKreatorKrok_U.h"

#include <QMap>

class QComboBox;
class QFrame;
class TTorvanComboFloat;

namespace pitz {

// The four places of a PIT/Z: the return and the person, and the ending of
// the controls that feed it ("p36", "p36_malz" ... / "pit36", "pit36_malz" ...).
struct TPlace {
    std::uint8_t kind;
    std::uint8_t person;
    const char* exemptionEnding;
    const char* activityEnding;
};
extern const TPlace Places[4];

// The PIT/Z of a place, when its return and the annex are in the set and, for
// the spouse's part of the joint PIT-36, a spouse is chosen.
TQvrReport* AnnexOf(const TwzfmKreatorKrok& step, const TPlace& place);

} // namespace pitz

class TfmKreatorKrok_ZwolnienieZPodatkuDoch : public TwzfmKreatorKrok {
    Q_OBJECT
public:
    TfmKreatorKrok_ZwolnienieZPodatkuDoch();
    QString GetStepCaption() const override { return QStringLiteral("Zwolnienie z podatku dochodowego"); }
    void PrepareControls() override;
    void SetDefaults() override;
    void WireControls() override;
    void TransferToForms() override;

    // A panel or a control by the rest of its name after
    // "kre_ZwolnienieZPodatkuDoch_pan_" / "kre_ZwolnienieZPodatkuDoch_kom_".
    QFrame* Panel(const QString& rest) const { return m_panels.value(rest); }
    QComboBox* Year(const QString& ending) const { return m_years.value(ending); }
    TTorvanComboFloat* Amount(const QString& ending) const { return m_amounts.value(ending); }

private:
    QMap<QString, QFrame*> m_panels;
    QMap<QString, QComboBox*> m_years;
    QMap<QString, TTorvanComboFloat*> m_amounts;
};
