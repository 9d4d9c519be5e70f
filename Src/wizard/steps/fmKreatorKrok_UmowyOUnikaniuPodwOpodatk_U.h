#pragma once
// Income earned abroad: in how many countries each person earned it, per main
// return. Each country gets its own PIT/ZG annex on that return and its own
// foreign-income card behind this step.
#include "wzfmKreatorKrok_U.h"

#include <cstdint>

class QFrame;
class QSpinBox;

class TfmKreatorKrok_UmowyOUnikaniuPodwOpodatk : public TwzfmKreatorKrok {
    Q_OBJECT
public:
    TfmKreatorKrok_UmowyOUnikaniuPodwOpodatk();
    QString GetStepCaption() const override { return QStringLiteral("Przychody z zagranicy"); }
    void PrepareControls() override;
    // One country for every return.
    void SetDefaults() override;
    void RemoveFollowUpSteps() override;
    int InsertFollowUpSteps(bool passThrough) override;
    void CommitChoices() override;
    void TransferToForms() override;

    // The returns that take foreign income, in the order of the counts.
    static constexpr std::uint8_t Returns[4] = {1, 2, 4, 5};
    // The counter of a person (1, 2) for a return's slot (0 to 3).
    QSpinBox* Counter(int person, int slot) const { return m_count[person][slot]; }
    // The counter of a card's return and person, or nullptr.
    QSpinBox* CounterOf(std::uint8_t formKind, int person) const;

    QFrame* kre_UmowyOUnikaniuPodwOpodatk_pan_ile;
    QFrame* kre_UmowyOUnikaniuPodwOpodatk_pan_ile_malz;

private:
    // Whether a person's count panel of that slot is shown.
    bool Shown(int person, int slot) const;
    // The return a person's countries of that slot go to, or nullptr.
    TQvrReport* ReturnOf(int person, int slot) const;

    QFrame* m_panel[3][4] = {};
    QSpinBox* m_count[3][4] = {};
};
