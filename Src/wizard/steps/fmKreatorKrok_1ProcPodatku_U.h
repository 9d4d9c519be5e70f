#pragma once
// The 1% of the tax due on one main return for a public-benefit organisation
// chosen by its KRS number, with a specific goal and the consent to pass the
// filer's name and address on. The step shows the amount the return allows
// and writes KRS, goal, amount and consent into the return's 1% cells. The
// KRS field drops the organisation list down (TfrmOPPBrow); the goal field
// follows the installation's goal rules for the chosen KRS.
#include "wzfmKreatorKrok_U.h"

class QCheckBox;
class QComboBox;
class QLabel;
class TTorvanButton;
class TTorvanComboString;
class TfrmOPPBrow;

class TfmKreatorKrok_1ProcPodatku : public TwzfmKreatorKrok {
    Q_OBJECT
public:
    TfmKreatorKrok_1ProcPodatku();
    QString GetStepCaption() const override;
    void PrepareControls() override;
    void SetDefaults() override;
    void WireControls() override;
    void TransferToForms() override;
    void ApplyOrganisationKrs(const QString& krs) override;

    // The amount of the return and the organisation's name.
    void RefreshAmountAndName();
    // The goal field for the KRS shown: its text, whether it is enabled and
    // whether it takes typing; `clearGoal`: a goal that no longer fits may
    // be emptied.
    void ApplyGoalRules(bool clearGoal);
    // The goal phrase before the goal field, where it applies.
    void LayoutGoalPhrase();
    // The more-information button of the installation's own organisation.
    void ApplyMoreButton();
    // The consent box's caption for the KRS shown.
    void ApplyConsentCaption();
    // The proposal tile for the KRS shown: the proposed organisation's
    // picture and description, or the link to another organisation.
    void ShowProposalTile();
    // The window of proposed organisations; a KRS chosen there replaces the
    // one shown.
    void OpenProposals();
    // Leaving the KRS field: a number the dictionary does not know is
    // refused in the modes that check it; leaving the installation's own
    // organisation may be confirmed first; then the goal, name and consent
    // follow the KRS.
    void KrsExit();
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
    TTorvanComboString* kom_organizacja = nullptr;
    QComboBox* kom_cel = nullptr;
    QLabel* lab_cel_fraza;
    QLabel* lab_cel_alfanumeryczny;
    QFrame* pan_nazwa_organizacji;
    QLabel* ster_nazwa_organizacji;
    QFrame* pan_morowy;
    QLabel* ster_morowy_obrazek;
    QLabel* ster_morowy_opis;
    QLabel* ster_morowy_link_wiecej;
    QLabel* ster_morowy_link_inna;
    QFrame* pan_morowy_swobodny;
    TTorvanButton* ster_morowa_strzalka;
    QWidget* ster_morowy_dwuklik = nullptr;
    QFrame* pan_wiecej;
    TTorvanButton* btn_wiecej;
    QFrame* pan_kwota_zgoda;
    QLabel* kom_jeden_procent;
    QCheckBox* kom_zgoda;
    QFrame* pan_nie_ma_kwoty;
    QFrame* pan_wspolfinansowano;
    // The organisation list under the KRS field (while the set has a
    // database).
    TfrmOPPBrow* frmOPPBrow = nullptr;

protected:
    bool eventFilter(QObject* watched, QEvent* e) override;

private:
    // The goal set whether or not the field takes typing.
    void SetGoal(const QString& goal);
    void btnWiecejClick();
    QString m_krsAtEntry;
};
