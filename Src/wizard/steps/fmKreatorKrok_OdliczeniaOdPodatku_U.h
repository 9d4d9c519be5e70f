#pragma once
// The deductions from tax chosen in the relief choice: training of
// apprentices, household help, the relief of art. 27g and other deductions,
// written into the PIT/O of the return that carries it. A deduction not
// chosen is not written at all.
#include "wzfmKreatorKrok_U.h"

#include <QList>

class QFrame;
class QLineEdit;
class TTorvanComboFloat;

class TfmKreatorKrok_OdliczeniaOdPodatku : public TwzfmKreatorKrok {
    Q_OBJECT
public:
    TfmKreatorKrok_OdliczeniaOdPodatku();
    QString GetStepCaption() const override;
    void PrepareControls() override;
    void ValueChanged(QObject* sender) override;
    void TransferToForms() override;

    struct Deduction {
        const char* choiceBox;
        QString stem;
        QFrame* taxpayerPanel = nullptr;
        QFrame* spousePanel = nullptr;
        TTorvanComboFloat* taxpayer = nullptr;
        TTorvanComboFloat* spouse = nullptr;
    };
    QList<Deduction> deductions;
    QLineEdit* kre_OdliczeniaOdPodatku_kom_pitO_inne_pod_rodzaj;

private:
    bool Chosen(const Deduction& d) const;
};
