#pragma once
// The kinds of the minor children's income whose usufruct the parents have,
// for income that one parent declares and for income both declare. The
// amounts step behind it takes the amounts and fills the PIT/M annexes of the
// joint PIT-36.
#include "wzfmKreatorKrok_U.h"

class QCheckBox;

class TfmKreatorKrok_ZrodlaPrzychodowDzieci : public TwzfmKreatorKrok {
    Q_OBJECT
public:
    TfmKreatorKrok_ZrodlaPrzychodowDzieci();
    QString GetStepCaption() const override { return QStringLiteral("Źródła przychodow dzieci"); }
    bool IsComplete() override;
    void RemoveFollowUpSteps() override;
    int InsertFollowUpSteps(bool passThrough) override;

    // The four kinds of income, by the part of their names.
    static const char* const Kinds[4];
    // A kind's box for one parent or for both.
    QCheckBox* Box(int kind, bool both) const { return m_box[kind][both ? 1 : 0]; }

private:
    QCheckBox* m_box[4][2] = {};
};
