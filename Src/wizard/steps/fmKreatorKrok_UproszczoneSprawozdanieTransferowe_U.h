#pragma once
// The simplified transfer-pricing report (PIT/TP) of one person for one
// business return: parts B to F of the form, one control per answer box,
// each named after the annex cell it fills ("kre_UproszczoneSprawozdanie-
// Transferowe_" + the cell). The yes/no boxes of a question and the three
// value ranges of a transaction exclude each other; the function profiles
// of part D do not. Country and activity codes enter only through their
// lists. The step writes every control into the person's PIT/TP annex of
// the return; the business-activity step inserts it and gives the return
// that annex.
#include "wzfmKreatorKrok_U.h"

#include <QList>

class QCheckBox;
class TTorvanComboFloat;
class TTorvanComboString;
class TwzForma;

class TfmKreatorKrok_UproszczoneSprawozdanieTransferowe : public TwzfmKreatorKrok {
    Q_OBJECT
public:
    TfmKreatorKrok_UproszczoneSprawozdanieTransferowe();
    QString GetStepCaption() const override;
    void TransferToForms() override;

    // Every control of the report in the order of the form's positions
    // (the activity codes last), each named after its cell.
    const QList<QWidget*>& ReportControls() const { return m_controls; }

private:
    // A box was clicked: a ticked box clears its partners.
    void BoxClicked(QCheckBox* box);
    void OpenCodeList(TTorvanComboString* field, bool activity);

    QList<QWidget*> m_controls;
    // The two lists that drop down from the code fields, made when first
    // opened and handed to each field that opens them.
    TwzForma* m_countries = nullptr;
    TwzForma* m_activities = nullptr;
};
