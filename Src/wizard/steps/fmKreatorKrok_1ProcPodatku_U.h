#pragma once
// The 1% of the tax due on one main return for a public-benefit organisation
// chosen by its KRS number, with a specific goal and the consent to pass the
// filer's name and address on. The step shows the amount the return allows
// and writes KRS, goal, amount and consent into the return's 1% cells.
#include "wzfmKreatorKrok_U.h"

class QCheckBox;
class QComboBox;
class QLabel;
class TTorvanComboString;

class TfmKreatorKrok_1ProcPodatku : public TwzfmKreatorKrok {
    Q_OBJECT
public:
    TfmKreatorKrok_1ProcPodatku();
    QString GetStepCaption() const override;
    void PrepareControls() override;
    void SetDefaults() override;
    void TransferToForms() override;
    void ApplyOrganisationKrs(const QString& krs) override;

    // The amount of the return and the organisation's name.
    void RefreshAmountAndName();
    // The return of the step: kinds 1 and 3 of person 1, the others of the
    // step's person.
    TQvrReport* TargetForm() const;
    // One hundredth of the tax due, cut down to whole tens of grosze;
    // computed on whole grosze so that exact amounts stay exact.
    static double OnePercentOfTax(double taxDue);
    // The KRS as written to the form: trimmed and padded to ten digits, or
    // empty.
    QString FormKrs() const;

    QFrame* pan_organizacja;
    QLabel* fmKreatorKrok_lab_naglowek;
    TTorvanComboString* kom_organizacja;
    QComboBox* kom_cel;
    QLabel* lab_cel_fraza;
    QLabel* lab_cel_alfanumeryczny;
    QFrame* pan_nazwa_organizacji;
    QLabel* ster_nazwa_organizacji;
    QFrame* pan_kwota_zgoda;
    QLabel* kom_jeden_procent;
    QCheckBox* kom_zgoda;
    QFrame* pan_nie_ma_kwoty;
    QFrame* pan_wspolfinansowano;

private:
    // The KRS field left: a number the dictionary does not know is refused
    // in the modes that check it.
    void KrsExit();
    QString m_krsAtEntry;
};
