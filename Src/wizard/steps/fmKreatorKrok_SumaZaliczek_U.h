#pragma once
// The advances paid on each PIT-36 and PIT-36L of the set: the sum of the
// advances due that the return's calculation worked out, taken as paid, or
// the amount the user says was actually paid.
#include "wzfmKreatorKrok_U.h"

class QDoubleSpinBox;
class QFrame;
class QRadioButton;
class TTorvanComboFloat;

class TfmKreatorKrok_SumaZaliczek : public TwzfmKreatorKrok {
    Q_OBJECT
public:
    TfmKreatorKrok_SumaZaliczek();
    QString GetStepCaption() const override { return QStringLiteral("Wpłacone zaliczki"); }
    void PrepareControls() override;
    void SetDefaults() override;
    void TransferToForms() override;

    // One pair of options for each return: the taxpayer's PIT-36, the
    // taxpayer's PIT-36L, the spouse's PIT-36L.
    struct Pair {
        QFrame* panel = nullptr;
        QRadioButton* dueOption = nullptr;
        QDoubleSpinBox* due = nullptr;
        QRadioButton* paidOption = nullptr;
        TTorvanComboFloat* paid = nullptr;
    };
    Pair pairs[3];

private:
    // The return of a pair, or nullptr when the set holds none.
    TQvrReport* ReturnOf(int pair) const;
    // The paid amount of a pair is shown only while its option is chosen.
    void RefreshPaidFields();
};
