#pragma once
// The business-activity steering step: for each return that carries business
// income (PIT-36, PIT-36L, PIT-28) and each person, the number of activities
// (or rental contracts) and of partnerships, and whether the simplified
// transfer-pricing report is attached. It inserts the activity and
// partnership cards, one statement step per return and person and the
// report steps, and gives the returns the annexes those steps fill.
#include "wzfmKreatorKrok_U.h"

class QCheckBox;
class QFrame;
class QLabel;
class QSpinBox;

class TfmKreatorKrok_DzialalnoscGospodarcza : public TwzfmKreatorKrok {
    Q_OBJECT
public:
    // The returns served, in the order of the page and of the card groups.
    enum TReturn { rPit36 = 0, rPit36L = 1, rPit28 = 2 };
    static constexpr int ReturnCount = 3;
    // One counter of one return and person: its panel, label and spin box.
    struct TCounter {
        QFrame* panel = nullptr;
        QLabel* label = nullptr;
        QSpinBox* spin = nullptr;
    };

    TfmKreatorKrok_DzialalnoscGospodarcza();
    QString GetStepCaption() const override { return QStringLiteral("Działalność gospodarcza"); }
    void PrepareControls() override;
    void RemoveFollowUpSteps() override;
    int InsertFollowUpSteps(bool passThrough) override;
    void CommitChoices() override;
    void TransferToForms() override;

    // The step of a set, found as the cards find their owner; nullptr
    // without one.
    static TfmKreatorKrok_DzialalnoscGospodarcza* Of(const TwzfmKreatorKrok& step);
    // The form kind of a return, and the return of a form kind (-1 for
    // another kind).
    static std::uint8_t KindOf(int r);
    static int ReturnOf(std::uint8_t kind);
    // The activity and partnership counters of a return and person (1 or 2).
    QSpinBox* ActivityCounter(std::uint8_t kind, std::uint8_t person) const;
    QSpinBox* PartnershipCounter(std::uint8_t kind, std::uint8_t person) const;

    // Index [return][person - 1].
    TCounter activities[ReturnCount][2];
    TCounter partnerships[ReturnCount][2];
    // The report boxes of PIT-36 and PIT-36L, [return][person - 1].
    QFrame* reportPanels[2][2] = {};
    QCheckBox* reportBoxes[2][2] = {};
    QLabel* pit28Notes[2] = {};

private:
    // Whether the report of that return and person counts: its panel shown
    // and its box ticked.
    bool ReportChosen(int r, int p) const;
    // Empties the rows of an annex that no card fills with the counts given,
    // so that a lowered count takes the amounts of the cards gone out of
    // the return.
    static void ClearRowsWithoutCards(TQvrReport* form, int annexKind, std::uint8_t person, int number, int activities,
                                      int partnerships);
};
