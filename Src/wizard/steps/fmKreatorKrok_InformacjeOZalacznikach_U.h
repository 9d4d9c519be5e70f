#pragma once
// The annexes that go with the main returns: how many certificates of
// residence and transfer-pricing reports are attached, and where the spouse
// filed the housing-relief annex PIT/D, with the deductions the taxpayer
// still claims himself.
#include "wzfmKreatorKrok_U.h"

#include <array>

class QCheckBox;
class QFrame;
class QLabel;
class QLineEdit;
class QRadioButton;
class QSpinBox;
class TTorvanButton;
class TTorvanComboFloat;

class TfmKreatorKrok_InformacjeOZalacznikach : public TwzfmKreatorKrok {
    Q_OBJECT
public:
    TfmKreatorKrok_InformacjeOZalacznikach();
    QString GetStepCaption() const override { return QStringLiteral("Załączniki"); }
    void PrepareControls() override;
    void TransferToForms() override;

    // A count of reports: PIT-36, PIT-36L of the taxpayer and of the spouse,
    // PIT-28 of the taxpayer and of the spouse, in this order.
    struct ReportCount {
        QFrame* panel = nullptr;
        QLabel* label = nullptr;
        QSpinBox* counter = nullptr;
    };
    enum { Pit36Reports, Pit36LReports, Pit36LSpouseReports, Pit28Reports, Pit28SpouseReports };

    // Where a PIT/D annex was filed: by whom, to which return, and the
    // spouse's identification when the spouse filed it.
    struct PitD {
        QFrame* panel = nullptr;
        QLabel* heading = nullptr;
        QRadioButton* podatnik = nullptr;
        QRadioButton* malzonek = nullptr;
        QRadioButton* doPit28 = nullptr;
        QRadioButton* doPit36 = nullptr;
        QRadioButton* doPit37 = nullptr;
        QLineEdit* identification = nullptr;
        TTorvanButton* clear = nullptr;
        std::array<QRadioButton*, 5> radios() const { return {podatnik, malzonek, doPit28, doPit36, doPit37}; }
    };
    enum { Pit36_37PitD, Pit28PitD, Pit28SpousePitD };

    QFrame* pan_sprawozdanie_naglowek;
    std::array<ReportCount, 5> reports;
    QFrame* pan_certyfikat;
    QSpinBox* kom_certyfikat;
    std::array<PitD, 3> pitD;
    TTorvanButton* kalmora_1;
    QFrame* pan_PITD_uwaga;
    QFrame* pan_pomimo;
    QCheckBox* ster_pomimo;
    TTorvanComboFloat* kom_odliczenia_od_dochodu;
    TTorvanComboFloat* kom_odliczenia_od_podatku;

    // An identification edit is open only while the spouse filed the annex.
    void ApplyPitDFieldRule();
    // The deduction amounts are open only while the "pomimo" box is ticked.
    void ApplyDeductionFieldRule();
    void ClearPitD(PitD& panel);

private:
    bool RegistrationBoxTicked(bool certificate) const;
};
