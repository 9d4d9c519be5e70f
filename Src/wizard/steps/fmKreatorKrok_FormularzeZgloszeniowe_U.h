#pragma once
// Which registration forms go with the main returns: the certificate of
// residence, the special-economic-zone settlement and the transfer-pricing
// report. The forms themselves are filled outside the wizard; the step ticks
// the attachment cells of the main return and brings in the annex-information
// step.
#include "wzfmKreatorKrok_U.h"

class QCheckBox;
class QFrame;

class TfmKreatorKrok_FormularzeZgloszeniowe : public TwzfmKreatorKrok {
    Q_OBJECT
public:
    TfmKreatorKrok_FormularzeZgloszeniowe();
    QString GetStepCaption() const override { return QStringLiteral("Formularze zgłoszeniowe"); }
    void PrepareControls() override;
    void RemoveFollowUpSteps() override;
    int InsertFollowUpSteps(bool passThrough) override;
    void TransferToForms() override;

    QFrame* pan_uwaga;
    QFrame* pan_sprawozdanie;
    QFrame* pan_SSER;
    QFrame* pan_certyfikat;
    QFrame* pan_naglowek;
    QCheckBox* kom_sprawozdanie;
    QCheckBox* kom_SSER;
    QCheckBox* kom_certyfikat;
};
