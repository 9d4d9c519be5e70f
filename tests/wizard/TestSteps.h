#pragma once
// Small steps of the tests' own for the tests of the wizard host's own
// mechanics (the step list, the step base, the transfer, the host's tabs),
// which link the host without the program's steps. They are registered under
// the names of the first steps of the three filling methods and do what the
// framework asks of a step and no more. No test of a user's path uses them:
// the main window's tests walk the program's own steps.
//
// - the start step (method 1) has no inputs and inserts the income-sources
//   step, which takes a taxpayer's database id and surname into the set's
//   global node, adds or removes the taxpayer's PIT-37 by a check box, and
//   inserts as many PIT-11 cards as its counter says, then the end step;
// - a PIT-11 card carries three amounts that go into the joint return
//   through the framework's transfer operations;
// - the active-declarations steps take the taxpayer and add the PIT-37 as
//   soon as it is ticked;
// - the employer step is a bare first step of method 3, for the host's start
//   of that method (the program has no step of that method yet).
//
// Call RegisterTestSteps() before a wizard host is made.
#include "TorvanButton.h"
#include "TorvanCombo.h"
#include "wzfmKreatorKrok_U.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QSpinBox>

namespace teststeps {

void RegisterTestSteps();

class TfmKreatorKrok_Kreator : public TwzfmKreatorKrok {
    Q_OBJECT
public:
    TfmKreatorKrok_Kreator();
    QString GetStepCaption() const override { return QStringLiteral("Start"); }
    int InsertFollowUpSteps(bool passThrough) override;
    void RemoveFollowUpSteps() override;
};

class TfmKreatorKrok_ZrodlaPrzychodow : public TwzfmKreatorKrok {
    Q_OBJECT
public:
    TfmKreatorKrok_ZrodlaPrzychodow();
    QString GetStepCaption() const override { return QStringLiteral("Źródła przychodów"); }
    void CommitChoices() override;
    int InsertFollowUpSteps(bool passThrough) override;
    void RemoveFollowUpSteps() override;

    QFrame* panel;
    QSpinBox* taxpayer;   // kre_ZrodlaPrzychodow_ster_podatnik
    QLineEdit* surname;   // kre_ZrodlaPrzychodow_kom_nazwisko
    QCheckBox* pit37;     // kre_ZrodlaPrzychodow_ster_pit37
    QSpinBox* pit11Count; // kre_ZrodlaPrzychodow_ster_liczba_pit11
};

class TfmKreatorKrok_Pit11 : public TwzfmKreatorKrok {
    Q_OBJECT
public:
    TfmKreatorKrok_Pit11();
    QString GetStepCaption() const override;
    void TransferToForms() override;

    QLineEdit* employer;          // kre_Pit11_ster_pracodawca
    TTorvanComboFloat* revenue;   // kre_Pit11_kom_pit36_37_praca_przychod
    TTorvanComboFloat* advance;   // kre_Pit11_kom_pit36_37_praca_zaliczka
    TTorvanComboFloat* social;    // kre_Pit11_kom_pit36_37_skladki_spoleczne
    TTorvanButton* link;          // kre_Pit11_link_numer_1
    TTorvanButton* partner;       // kre_Pit11_kalmora_1
};

class TfmKreatorKrok_Koniec : public TwzfmKreatorKrok {
    Q_OBJECT
public:
    TfmKreatorKrok_Koniec();
    QString GetStepCaption() const override { return QStringLiteral("Koniec"); }
};

class TfmKreatorKrok_WyborPodatnika : public TwzfmKreatorKrok {
    Q_OBJECT
public:
    TfmKreatorKrok_WyborPodatnika();
    QString GetStepCaption() const override { return QStringLiteral("Wybór podatnika"); }
    void CommitChoices() override;
    QSpinBox* taxpayer; // kre_WyborPodatnika_ster_podatnik
};

class TfmKreatorKrok_WyborDeklaracji : public TwzfmKreatorKrok {
    Q_OBJECT
public:
    TfmKreatorKrok_WyborDeklaracji();
    QString GetStepCaption() const override { return QStringLiteral("Wybór deklaracji"); }
    void CommitChoices() override;
    QCheckBox* pit37; // kre_WyborDeklaracji_ster_pit37
};

class TfmKreatorKrok_WyborPracodawcyPracownika : public TwzfmKreatorKrok {
    Q_OBJECT
public:
    TfmKreatorKrok_WyborPracodawcyPracownika();
    QString GetStepCaption() const override { return QStringLiteral("Wybór pracodawcy i pracownika"); }
};

} // namespace teststeps
