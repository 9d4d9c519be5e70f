#pragma once
// The income-source steps of the wizard: the taxpayer's, and on a joint
// return the spouse's. Each asks about the person's income sources and the
// number of information returns of each kind, decides from the answers which
// main returns the set gets, and makes the set's form list hold exactly those
// when it is committed. The last of them inserts the steering step that
// builds the rest of the path.
#include "wzfmKreatorKrok_U.h"

#include <functional>

class QCheckBox;
class QLabel;
class QSpinBox;

// The answers of one person, as controls of the step's page.
struct TIncomeAnswers {
    QCheckBox* rent = nullptr;              // ster_pit36_28_najem_dzierzawa
    QCheckBox* realEstate = nullptr;        // ster_pit39_zbycie_nieruchomosci
    QCheckBox* foreign = nullptr;           // ster_pit36_36L_38_39_przychody_zagraniczne
    QCheckBox* children = nullptr;          // ster_pit36_maloletnie_dzieci
    QCheckBox* agricultural = nullptr;      // ster_pit36_36L_produkcja_rolna
    QCheckBox* other = nullptr;             // ster_pit36_37_inne
    QCheckBox* movables = nullptr;          // ster_pit36_zbycie_nieruchomosci
    QCheckBox* pfr = nullptr;               // ster_pit36_37_PFR (never visible)
    QFrame* forcePanel = nullptr;           // pan_pit36_36L_38_39_przychody_zagraniczne_wymus
    QCheckBox* force = nullptr;             // ster_pit36_36L_38_39_przychody_zagraniczne_wymus
    QSpinBox* pit11 = nullptr;              // ster_liczba_pit11
    QSpinBox* pit11A = nullptr;             // ster_liczba_pit11A
    QSpinBox* pit8cD = nullptr;             // ster_liczba_pit8C_czD
    QSpinBox* pit8cE = nullptr;             // ster_liczba_pit8C_czE
    QSpinBox* pit8cFG = nullptr;            // ster_liczba_pit8C_czFG
    QCheckBox* businessGeneral = nullptr;   // ster_pit36_pozarolnicza_ogolna
    QCheckBox* businessLinear = nullptr;    // ster_pit36L_pozarolnicza_liniowa
    QCheckBox* lumpSum = nullptr;           // ster_pit28_przych_ewident
    QFrame* pfrPanel = nullptr;             // pan_pfr_info
    QLabel* declarationLabel = nullptr;     // lab_czy_inne_pit

    // Builds the page into the step: controls named prefix + role + suffix
    // (the spouse's step keeps two names of its own).
    void Build(TwzfmKreatorKrok& step, const QString& prefix, const QString& suffix, bool spouse);
    // Connects every box and counter but the pre-filled one to the handler.
    void OnAnswer(QObject* receiver, const std::function<void()>& handler) const;
    bool Ticked(const QCheckBox* box) const;
    int Count(const QSpinBox* counter) const;
    bool AnyAnswer() const;
    bool ForceTicked() const;
};

class TfmKreatorKrok_ZrodlaPrzychodow : public TwzfmKreatorKrok {
    Q_OBJECT
public:
    TfmKreatorKrok_ZrodlaPrzychodow();
    void ApplyPrefilledData() override;
    QString GetStepCaption() const override { return QStringLiteral("Źródła przychodów podatnika"); }
    bool IsComplete() override;
    void PrepareControls() override;
    void SetDefaults() override;
    void RemoveFollowUpSteps() override;
    int InsertFollowUpSteps(bool passThrough) override;
    void CommitChoices() override;

    // Decides the main returns of a taxpayer filing alone.
    void DecideMainReturns();

    TIncomeAnswers Answers;
    // The decided main returns of the taxpayer alone.
    bool Pit36 = false, Pit37 = false, Pit36L = false, Pit28 = false, Pit38 = false, Pit39 = false;
};

class TfmKreatorKrok_ZrodlaPrzychodowMalzonka : public TwzfmKreatorKrok {
    Q_OBJECT
public:
    TfmKreatorKrok_ZrodlaPrzychodowMalzonka();
    void ApplyPrefilledData() override;
    QString GetStepCaption() const override { return QStringLiteral("Źródła przychodów małżonka"); }
    void PrepareControls() override;
    void SetDefaults() override;
    void RemoveFollowUpSteps() override;
    int InsertFollowUpSteps(bool passThrough) override;
    void CommitChoices() override;

    // Decides the main returns of both persons on a joint return.
    void DecideJointReturns();

    TIncomeAnswers Answers;
    // The decided main returns on a joint return: index 1 the taxpayer's,
    // index 2 the spouse's.
    bool Pit36 = false, Pit37Taxpayer = false, Pit37Spouse = false;
    bool Pit36L[3] = {}, Pit28[3] = {}, Pit38[3] = {}, Pit39[3] = {};

private:
    TfmKreatorKrok_ZrodlaPrzychodow* TaxpayerStep() const;
};
