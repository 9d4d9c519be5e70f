#pragma once
// The income shown under art. 45 ust. 3c of the income-tax act, one amount
// for each annual return of the set that has the field: the joint PIT-36 or
// PIT-37 and each person's own PIT-36L, PIT-38 and PIT-39. Each amount goes
// as typed into the information cell of its return.
#include "wzfmKreatorKrok_U.h"

#include <QList>

class QFrame;
class QLabel;
class TTorvanComboFloat;

class TfmKreatorKrok_InformacjaDochodyArt45Ust3c : public TwzfmKreatorKrok {
    Q_OBJECT
public:
    TfmKreatorKrok_InformacjaDochodyArt45Ust3c();
    QString GetStepCaption() const override { return QStringLiteral("Informacje o dochodach"); }
    void PrepareControls() override;
    void TransferToForms() override;

    // One return's row: its panel, label and amount.
    struct Row {
        std::uint8_t kind;
        std::uint8_t person;
        QString cell;
        QString heading; // the label while more or fewer than one row is shown
        QFrame* panel = nullptr;
        QLabel* label = nullptr;
        TTorvanComboFloat* amount = nullptr;
    };
    QList<Row> Rows;
};
