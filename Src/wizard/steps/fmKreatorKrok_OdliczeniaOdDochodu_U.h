#pragma once
// The deductions from income chosen in the relief choice: rehabilitation,
// refunded benefits, internet, new technologies, IKZE and other deductions,
// for the taxpayer and, on a joint return, the spouse, written into the
// PIT/O of the return that carries it.
#include "wzfmKreatorKrok_U.h"

#include <QList>

class QCheckBox;
class QFrame;
class QLabel;
class QLineEdit;
class TTorvanComboFloat;

class TfmKreatorKrok_OdliczeniaOdDochodu : public TwzfmKreatorKrok {
    Q_OBJECT
public:
    TfmKreatorKrok_OdliczeniaOdDochodu();
    QString GetStepCaption() const override;
    void PrepareControls() override;
    void WireControls() override;
    void ValueChanged(QObject* sender) override;
    void TransferToForms() override;

    // The yearly IKZE limit: 1.2 times the forecast average monthly wage.
    static constexpr double IkzeLimit = 5115.60;

    // One deduction: its box in the relief choice, its cells' stem
    // ("rehabilitacja") and the taxpayer's and spouse's panels and fields.
    struct Deduction {
        const char* choiceBox;
        QString stem;
        QFrame* taxpayerPanel = nullptr;
        QFrame* spousePanel = nullptr;
        TTorvanComboFloat* taxpayer = nullptr;
        TTorvanComboFloat* spouse = nullptr;
    };
    QList<Deduction> deductions;
    Deduction* Find(const QString& stem);

    QLabel* kre_OdliczeniaOdDochodu_labwykrzyknik_1;
    QLabel* kre_OdliczeniaOdDochodu_labwykrzyknik_3;
    QCheckBox* internetLastYear[2] = {};
    QCheckBox* internetEarlier[2] = {};
    QLineEdit* kre_OdliczeniaOdDochodu_kom_pitO_inne_rodzaj;

private:
    void ApplyInternetYears();
    bool Chosen(const Deduction& d) const;
};
