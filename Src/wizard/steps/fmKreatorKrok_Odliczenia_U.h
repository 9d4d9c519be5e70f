#pragma once
// The deductions of the business and capital returns, per return and person:
// losses of past years with their source (PIT-36, PIT-36L, PIT-28, PIT-38),
// the IKZE payments of the PIT-36L within their yearly limit, the exempt
// incomes and the additional reduction of the PIT-36, and the art. 27g
// relief of the PIT-36L. Each field shows beside the amount entered the
// amount its return allows.
#include "wzfmKreatorKrok_U.h"

#include <QList>

class QFrame;
class QLabel;
class QLineEdit;
class TTorvanComboFloat;

class TfmKreatorKrok_Odliczenia : public TwzfmKreatorKrok {
    Q_OBJECT
public:
    TfmKreatorKrok_Odliczenia();
    QString GetStepCaption() const override { return QStringLiteral("Odliczenia"); }
    void PrepareControls() override;
    void ValueChanged(QObject* sender) override;
    void TransferToForms() override;

    // The limit text of the IKZE payments.
    static QString IkzeLimitText();

    // A field of the step by the rest of its name ("kom_pit36_straty_lata_ub").
    TTorvanComboFloat* Amount(const QString& rest) const;
    QLineEdit* Text(const QString& rest) const;
    QFrame* Panel(const QString& rest) const;

    QLabel* kre_Odliczenia_labwykrzyknik_3;

private:
    // The panels below the losses heading, each with the return and person
    // whose form shows it.
    struct TPanel {
        QFrame* panel;
        std::uint8_t kind;
        std::uint8_t person;
        bool spouseOnJoint; // shown on the joint PIT-36 only with a spouse
    };
    QList<TPanel> m_panels;
    QFrame* m_art27g = nullptr;
};
