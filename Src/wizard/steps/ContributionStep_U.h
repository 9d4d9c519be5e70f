#pragma once
// What the social and the health contribution steps share: six panels, one
// per return (PIT-36, PIT-36L, PIT-28) and person, each with the amount of
// contributions and its foreign part; the panels shown by the returns and
// the income sources; the transfer into each return; and the capped amounts
// of the returns shown beside the amounts entered.
#include "wzfmKreatorKrok_U.h"

class QFrame;
class QLabel;
class TTorvanComboFloat;

class TContributionStep : public TwzfmKreatorKrok {
    Q_OBJECT
public:
    enum TReturn { rPit36 = 0, rPit36L = 1, rPit28 = 2 };
    static constexpr int ReturnCount = 3;

    void PrepareControls() override;
    void ValueChanged(QObject* sender) override;
    void TransferToForms() override;

    struct TPanel {
        QFrame* panel = nullptr;
        QLabel* label = nullptr;
        QString layoutText;
        TTorvanComboFloat* amount = nullptr;
        TTorvanComboFloat* foreign = nullptr;
    };
    // Index [return][person - 1].
    TPanel panels[ReturnCount][2];

protected:
    // prefix: the step's control prefix ("kre_OdliczenieSkladekSpolecznych_");
    // part: "ub_spol" or "ub_zdr"; what: the words of the labels
    // ("społeczne", "zdrowotne"); foreignLabel: the caption of the foreign
    // part; note: the extra note of every panel, or empty; lawTopic: the help
    // topic of the law-help buttons; makerPath: the maker's page the link
    // buttons open.
    TContributionStep(const QString& prefix, const QString& part, const QString& what, const QString& foreignLabel,
                      const QString& note, const QString& lawTopic, const QString& makerPath);
    // The base's summing operation of the joint return's cells.
    virtual void TransferJointReturn() = 0;

private:
    QString m_part;
};
