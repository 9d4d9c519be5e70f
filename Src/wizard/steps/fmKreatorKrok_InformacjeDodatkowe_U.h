#pragma once
// The yes-or-no facts that PIT-36 and PIT-36L carry as check boxes, asked of
// the taxpayer and of the spouse: foreign pension as the only income (PIT-36),
// separate transfer-pricing documentation, the tax credit of those starting a
// business in the tax year (PIT-36) or in one of the five years before it,
// and the refund of an unused deduction (PIT-36). A tick at the five-year
// question gives that person's return a PIT/Z annex, and the two PIT/Z steps
// follow this one.
#include "wzfmKreatorKrok_U.h"

class QCheckBox;
class QFrame;

class TfmKreatorKrok_InformacjeDodatkowe : public TwzfmKreatorKrok {
    Q_OBJECT
public:
    TfmKreatorKrok_InformacjeDodatkowe();
    QString GetStepCaption() const override { return QStringLiteral("Informacje dodatkowe"); }
    void PrepareControls() override;
    void RemoveFollowUpSteps() override;
    int InsertFollowUpSteps(bool passThrough) override;
    void CommitChoices() override;
    void TransferToForms() override;

    // The questions in the order of the page.
    enum TQuestion { ForeignPension, Documentation, CreditInYear, CreditInFiveYears, Refund, QuestionCount };
    // Index 1 the taxpayer, 2 the spouse.
    QFrame* group[3] = {};
    QFrame* panel[3][QuestionCount] = {};
    QCheckBox* box[3][QuestionCount] = {};
};
