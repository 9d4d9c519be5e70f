#pragma once
// Special branches of agricultural production taxed on PIT-36 or PIT-36L:
// whether each person keeps a revenue and expense book for them and, if so,
// how many branches the person runs alone and how many in partnerships, per
// return. A book-keeping person gets one card per branch, one statement step
// per return and the PIT/DS annexes the cards fill; a person who states the
// income by the official estimate norms gets no cards and gives the amounts
// on the revenue-amounts step.
#include "wzfmKreatorKrok_U.h"

class QFrame;
class QLabel;
class QRadioButton;
class QSpinBox;

class TfmKreatorKrok_DzialySpecjalneProdukcjiRolnej : public TwzfmKreatorKrok {
    Q_OBJECT
public:
    // The four groups of counters: PIT-36 or PIT-36L, taxpayer or spouse.
    enum TGroup { Pit36Taxpayer, Pit36Spouse, Pit36LTaxpayer, Pit36LSpouse, GroupCount };

    TfmKreatorKrok_DzialySpecjalneProdukcjiRolnej();
    QString GetStepCaption() const override { return QStringLiteral("Działy specjalne produkcji rolnej"); }
    void PrepareControls() override;
    void SetDefaults() override;
    void RemoveFollowUpSteps() override;
    int InsertFollowUpSteps(bool passThrough) override;
    void CommitChoices() override;

    // The form kind (1 PIT-36, 2 PIT-36L) and person of a group.
    static std::uint8_t GroupKind(int group) { return group < Pit36LTaxpayer ? 1 : 2; }
    static std::uint8_t GroupPerson(int group) { return group % 2 == 0 ? 1 : 2; }
    // The counter of a card family (individual or partnership) for a return
    // and person, or nullptr for another kind.
    QSpinBox* Counter(bool partnership, std::uint8_t kind, std::uint8_t person) const;

    // Index 1 the taxpayer, 2 the spouse.
    QFrame* pan_kpir[3] = {};
    QRadioButton* ster_kpir_tak[3] = {};
    QRadioButton* ster_kpir_nie[3] = {};
    QFrame* kre_DzialySpecjalneProdukcjiRolnej_pan_liczba_dzialalnosci;
    QFrame* kre_DzialySpecjalneProdukcjiRolnej_pan_liczba_spolek;
    // By group; [0] the individually run branches, [1] the partnerships.
    QFrame* pan_liczba[2][GroupCount] = {};
    QLabel* lab_liczba[2][GroupCount] = {};
    QSpinBox* ster_liczba[2][GroupCount] = {};

private:
    // Whether a group's individual counter is shown and its person keeps a
    // book (spouse groups only with a spouse on the return).
    bool GroupCounts(int group) const;
    void ShowCounters();
};
