#pragma once
// The reliefs and deductions the taxpayer and the spouse claim. The step
// writes no cell: it steers, and the steps of the reliefs read its boxes and
// its two counters by name (the relief summary places the annexes and
// inserts one data step or run of cards per relief).
#include "wzfmKreatorKrok_U.h"

#include <QList>

#include <cstdint>

class QCheckBox;
class QFrame;
class QSpinBox;
class TAmountSpinBox;
class TQvrReport;
class TTorvanComboFloat;

class TfmKreatorKrok_ZrodlaUlgOdliczen : public TwzfmKreatorKrok {
    Q_OBJECT
public:
    TfmKreatorKrok_ZrodlaUlgOdliczen();
    QString GetStepCaption() const override;
    void PrepareControls() override;
    void SetDefaults() override;
    void RemoveFollowUpSteps() override;
    int InsertFollowUpSteps(bool passThrough) override;

    // The one-child limit notice follows the children box, the counter and
    // the income of the whole set.
    void UpdateChildLimitPanel();

    // The choice step of the set, or nullptr.
    static TfmKreatorKrok_ZrodlaUlgOdliczen* Of(const TwzfmKreatorKrok& step);
    // A box of the step by the rest of its name after
    // "kre_ZrodlaUlgOdliczen_ster_" ("dochod_IKZE").
    bool Ticked(const char* box) const;
    // The donees when "darowizny" is ticked, else 0.
    int Donees() const;
    // The children when the children box is ticked and the limit notice is
    // hidden, else 0.
    int Children() const;
    bool ChildLimitShown() const;
    // Whether the reliefs chosen want an annex PIT/O (the IKZE box counts
    // when `withIkze`).
    bool WantsPitO(bool withIkze, bool mainReturn, bool pit36) const;

    QSpinBox* kre_ZrodlaUlgOdliczen_ster_pitO_liczba_obdarowanych_pit36_37_28;
    QSpinBox* kre_ZrodlaUlgOdliczen_ster_pitO_liczba_dzieci_pit36_37_28;
    QFrame* kre_ZrodlaUlgOdliczen_pan_pitO_liczba_dzieci_pit36_37;
    QFrame* kre_ZrodlaUlgOdliczen_pan_pitO_liczba_dzieci_pit36_37_ograniczenie;
    QFrame* kre_ZrodlaUlgOdliczen_pan_pitO_nowe_technologie_pit36;
    TAmountSpinBox* fmKreatorKrok_ZrodlaUlgOdliczen_ster_suma_dochodu;

private:
    QCheckBox* box(const char* rest) const;
    void ApplyClickRules();
};

// What the relief steps share: the returns that can carry the relief annexes
// and the annex of a kind a return holds for its own person.
namespace relief {

struct Carrier {
    TQvrReport* form = nullptr;
    std::uint8_t kind = 0;
    std::uint8_t person = 0;
    TQvrReport* annex = nullptr;
};

// The taxpayer's PIT-28, the spouse's PIT-28, the taxpayer's PIT-36 and
// PIT-37, each when it holds an annex of `annexKind` number `number` of its
// own person.
QList<Carrier> Carriers(const TwzfmKreatorKrok& step, std::uint8_t annexKind, int number = 0);
// A labelled amount field in its own row whose label keeps to one line.
TTorvanComboFloat* AmountRow(QWidget* parent, const QString& name, const QString& caption);
// The annex of that kind, person and number of a form, or nullptr.
TQvrReport* AnnexOf(TQvrReport* form, std::uint8_t kind, std::uint8_t person, int number);

} // namespace relief
