/*
 * The employer step of the wizard. It shows the chosen payer and, for a form about one employee,
 * the chosen employee, both read from the global data node, and lets the user pick them from lists
 * through the host window. LoadFromData reads the employer's form kind from "pit_pracodawcy" and
 * adds that form to the set. After that, each successful choice saves, resets and recalculates the
 * reports through ReloadForms. The purpose radio buttons store "prac_cel_zlozenia" and show or
 * hide the ORD-ZU panel, and SynchroniseOrdZu keeps the ORD-ZU annex of the person-1 employer form
 * in line with that panel's checkbox.
 */
#include "fmKreatorKrok_WyborPracodawcyPracownika_U.h"

#include "DeklaracjeLista_U.h"
#include "KreatorDane_U.h"
#include "ProgramServices_U.h"
#include "StepBuild_U.h"
#include "TorvanButton.h"
#include "WizardOwner_U.h"
#include "frmKreator_U.h"

#include <QCheckBox>
#include <QLabel>
#include <QRadioButton>
#include <QTabWidget>
#include <QVBoxLayout>

using namespace steps;

namespace {

// This prefix goes on the object names of the three question panels and the purpose and ORD-ZU
// controls; the employer and employee rows and their labels and buttons keep bare names.
const QString Prefix = QStringLiteral("fmKreatorKrok_WyborPracodawcyPracownika_");

} // namespace

TfmKreatorKrok_WyborPracodawcyPracownika::TfmKreatorKrok_WyborPracodawcyPracownika()
{
    pan_dane_pracodawcy = QuestionPanel(*this, Prefix + QStringLiteral("pan_dane_pracodawcy"), QStringLiteral("Dane PRACODAWCY"));
    Label(pan_dane_pracodawcy, QStringLiteral("Wybierz pracodawcę, dla którego utworzona zostanie deklaracja"));
    QWidget* employer = Row(pan_dane_pracodawcy);
    lblWybranyPracodawca = Label(employer, QStringLiteral("Wybrany pracodawca:"), QStringLiteral("lblWybranyPracodawca"));
    lblNazwaPracodawcy = Label(employer, QString(), QStringLiteral("lblNazwaPracodawcy"));
    btnListaPodatnik = Add<TTorvanButton>(employer, QStringLiteral("btnListaPodatnik"), QStringLiteral("LISTA PRACODAWCÓW"));
    // Both list buttons get the same fixed 160 by 26 size, so the two rows line up.
    btnListaPodatnik->setFixedSize(160, 26);

    pan_dane_pracownika = QuestionPanel(*this, Prefix + QStringLiteral("pan_dane_pracownika"), QStringLiteral("Dane PRACOWNIKA"));
    // The employee row sits in its own frame inside the employee panel. PrepareControls hides the
    // whole panel, not this frame, when the form is about no single employee.
    pnlDaneMalzonka = new QFrame(pan_dane_pracownika);
    pnlDaneMalzonka->setObjectName(QStringLiteral("pnlDaneMalzonka"));
    pnlDaneMalzonka->setLayout(new QVBoxLayout);
    pnlDaneMalzonka->layout()->setContentsMargins(0, 0, 0, 0);
    pan_dane_pracownika->layout()->addWidget(pnlDaneMalzonka);
    Label(pnlDaneMalzonka, QStringLiteral("Wybierz pracownika, dla którego utworzona zostanie deklaracja"));
    QWidget* employee = Row(pnlDaneMalzonka);
    lblWybranyPracownik = Label(employee, QStringLiteral("Wybrany pracownik:"), QStringLiteral("lblWybranyPracownik"));
    lblNazwaPracownika = Label(employee, QString(), QStringLiteral("lblNazwaPracownika"));
    btnListaMalzonek = Add<TTorvanButton>(employee, QStringLiteral("btnListaMalzonek"), QStringLiteral("LISTA PRACOWNIKÓW"));
    btnListaMalzonek->setFixedSize(160, 26);

    pan_cel_zlozenia = QuestionPanel(*this, Prefix + QStringLiteral("pan_cel_zlozenia"), QStringLiteral("Cel złożenia zeznania"));
    kom_pit11_zlozenie = Add<QRadioButton>(pan_cel_zlozenia, Prefix + QStringLiteral("kom_pit11_zlozenie"),
                                           QStringLiteral("złożenie zeznania"));
    kom_pit11_korekta = Add<QRadioButton>(pan_cel_zlozenia, Prefix + QStringLiteral("kom_pit11_korekta"),
                                          QStringLiteral("korekta zeznania"));

    // This panel has no caption and is visible only while "korekta zeznania" is checked.
    pan_czy_ORD_ZU = QuestionPanel(*this, Prefix + QStringLiteral("pan_czy_ORD_ZU"));
    ster_czy_ORD_ZU = Add<QCheckBox>(pan_czy_ORD_ZU, Prefix + QStringLiteral("ster_czy_ORD_ZU"),
                                     QStringLiteral("czy chcesz dołączyć wyjaśnienie korekty na załączniku ORD-ZU"));

    connect(btnListaPodatnik, &QPushButton::clicked, this, &TfmKreatorKrok_WyborPracodawcyPracownika::btnListaPodatnikClick);
    connect(btnListaMalzonek, &QPushButton::clicked, this, &TfmKreatorKrok_WyborPracodawcyPracownika::btnListaMalzonekClick);
    // Both radio buttons share one handler, which reads which button is checked rather than which
    // one was clicked.
    for (QRadioButton* r : {kom_pit11_zlozenie, kom_pit11_korekta})
        connect(r, &QRadioButton::clicked, this, &TfmKreatorKrok_WyborPracodawcyPracownika::celZlozeniaClick);
    connect(ster_czy_ORD_ZU, &QCheckBox::clicked, this, &TfmKreatorKrok_WyborPracodawcyPracownika::czyOrdZuClick);
}

bool TfmKreatorKrok_WyborPracodawcyPracownika::WithEmployee() const
{
    // True only for PIT11, PIT40, IFT1 and IFT1R. Any other kind, None included, hides the
    // employee panel, and IsComplete then asks for the employer alone.
    return EmployerFormKind == FormKind::PIT11 || EmployerFormKind == FormKind::PIT40 || EmployerFormKind == FormKind::IFT1
           || EmployerFormKind == FormKind::IFT1R;
}

void TfmKreatorKrok_WyborPracodawcyPracownika::LoadFromData()
{
    // The base load runs first, and the form kind is read after it. WithEmployee, SynchroniseOrdZu
    // and the foreign flag of the person list all depend on this kind.
    TwzfmKreatorKrok::LoadFromData();
    TKreatorDaneNode* g = Data->GetGlobalNode();
    EmployerFormKind = FormNameToKind(g->GetString(QStringLiteral("pit_pracodawcy")));
    if (Host)
        Host->pcZawartosc->setTabVisible(Host->pcZawartosc->indexOf(Host->tsAktywne), true);
    // A saved set holds its form already: nothing is added twice.
    if (EmployerFormKind != FormKind::None)
        Data->Forms().AddForm(EmployerFormKind, 1, Host);
    if (Host) {
        // The reports are reset and then recalculated, in that order, so the form just added shows
        // the current data.
        Host->ResetAllReports();
        Host->RecalculateAll();
    }
    // Passing false writes the purpose and syncs the ORD-ZU annex without marking the set
    // modified, because loading is not a user change.
    ApplyPurpose(false);
}

void TfmKreatorKrok_WyborPracodawcyPracownika::SetDefaults()
{
    // By default the return is a filing, not a correction. ApplyPurpose then hides the ORD-ZU
    // panel, which makes SynchroniseOrdZu delete any ORD-ZU annex.
    kom_pit11_zlozenie->setChecked(true);
    ApplyPurpose(false);
}

void TfmKreatorKrok_WyborPracodawcyPracownika::PrepareControls()
{
    // The step has no amount combos: nothing of the base's to refresh.
    pan_dane_pracownika->setVisible(WithEmployee());
    pan_czy_ORD_ZU->setVisible(kom_pit11_korekta->isChecked());
    RefreshNames();
}

void TfmKreatorKrok_WyborPracodawcyPracownika::RefreshNames()
{
    TKreatorDaneNode* g = Data->GetGlobalNode();
    auto key = [g](const char* name) { return g->GetString(QString::fromLatin1(name)); };
    QString employer;
    // A natural-person employer is shown as first name, a space and surname, and the result is
    // empty whenever the surname is empty: "A" and "B" give "A B", while "A" with no surname gives
    // "". Any other employer is shown by the name in "prac_nazwa".
    if (g->GetBool(QStringLiteral("prac_os_fiz")))
        employer = key("prac_nazwisko").isEmpty() ? QString() : key("prac_imie") + u' ' + key("prac_nazwisko");
    else
        employer = key("prac_nazwa");
    lblNazwaPracodawcy->setText(employer);
    // The "Wybrany ..." caption is hidden while no name is known; the employee row below follows
    // the same rule.
    lblWybranyPracodawca->setVisible(!employer.isEmpty());
    const QString employee = key("pod_Nazwisko").isEmpty() ? QString() : key("pod_Imie1") + u' ' + key("pod_Nazwisko");
    lblNazwaPracownika->setText(employee);
    lblWybranyPracownik->setVisible(!employee.isEmpty());
}

bool TfmKreatorKrok_WyborPracodawcyPracownika::IsComplete()
{
    TKreatorDaneNode* g = Data->GetGlobalNode();
    // The employer counts as chosen when either the firm name or the surname is set, whatever
    // "prac_os_fiz" says.
    if (g->GetString(QStringLiteral("prac_nazwa")).isEmpty() && g->GetString(QStringLiteral("prac_nazwisko")).isEmpty())
        return false;
    // isHidden reads only this panel's own flag, which PrepareControls sets, so the answer holds
    // even while the step itself is not on screen.
    if (pan_dane_pracownika->isHidden())
        return true;
    return !g->GetString(QStringLiteral("pod_Nazwisko")).isEmpty();
}

void TfmKreatorKrok_WyborPracodawcyPracownika::btnListaPodatnikClick()
{
    // The list returns true only when a payer was picked. Only then are the names refreshed, the
    // forms reloaded and the set marked modified, but UpdateActions runs even after a cancel.
    if (Host && Host->ChooseEmployer()) {
        RefreshNames();
        ReloadForms();
        Host->Owner().SetDeclarationSetModified();
    }
    if (Host)
        Host->UpdateActions();
}

void TfmKreatorKrok_WyborPracodawcyPracownika::btnListaMalzonekClick()
{
    // The employee list needs the employer first. An identifier made only of spaces counts as
    // empty, and in that case the step shows the message and opens no list.
    if (Data->GetGlobalNode()->GetString(QStringLiteral("prac_PESEL_NIP")).trimmed().isEmpty()) {
        Data->Services().Messages.ShowInformation(QStringLiteral("Najpierw wybierz pracodawcę, klikając powyżej\r\nw danych "
                                                                 "pracodawcy przycisk LISTA PRACODAWCÓW"),
                                                  1);
        return;
    }
    // Only IFT-1 and IFT-1R pass true as the third argument of the person list.
    const bool foreign = EmployerFormKind == FormKind::IFT1 || EmployerFormKind == FormKind::IFT1R;
    if (Host && Host->ChoosePerson(false, true, foreign)) {
        RefreshNames();
        ReloadForms();
        Host->Owner().SetDeclarationSetModified();
    }
    if (Host)
        Host->UpdateActions();
}

void TfmKreatorKrok_WyborPracodawcyPracownika::ReloadForms()
{
    // What was typed into the forms is kept; the payer and employee blocks
    // are filled again from the new choice.
    Host->SaveAllReports();
    Host->ResetAllReports();
    Host->RecalculateAll();
}

void TfmKreatorKrok_WyborPracodawcyPracownika::celZlozeniaClick() { ApplyPurpose(true); }

void TfmKreatorKrok_WyborPracodawcyPracownika::czyOrdZuClick() { SynchroniseOrdZu(true); }

void TfmKreatorKrok_WyborPracodawcyPracownika::ApplyPurpose(bool byUser)
{
    const bool correction = kom_pit11_korekta->isChecked();
    pan_czy_ORD_ZU->setVisible(correction);
    ArrangePanels();
    // The purpose is stored as "korekta" or "zlozenie" before the ORD-ZU annex is synced.
    Data->GetGlobalNode()->SetString(QStringLiteral("prac_cel_zlozenia"),
                                     correction ? QStringLiteral("korekta") : QStringLiteral("zlozenie"));
    SynchroniseOrdZu(byUser);
}

void TfmKreatorKrok_WyborPracodawcyPracownika::SynchroniseOrdZu(bool byUser)
{
    TDeklaracjeLista& forms = Data->Forms();
    // The annex belongs to the employer form of person 1. When the set has no such form (index
    // below 0, for example with kind None), nothing is added or removed, but a user change still
    // marks the set modified.
    const int form = forms.IndexOfForm(EmployerFormKind, 1);
    if (form >= 0) {
        // Both conditions are needed: after switching back to a filing, the checkbox may stay
        // ticked on a hidden panel, and the annex must still be deleted.
        if (!pan_czy_ORD_ZU->isHidden() && ster_czy_ORD_ZU->isChecked())
            forms.AddAnnex(form, FormKind::ORDZU, 1, Host, 0);
        else
            forms.DeleteAnnexesOfKind(form, FormKind::ORDZU);
        // The purpose shows on the forms at once.
        if (byUser && Host)
            Host->RecalculateAll();
    }
    if (byUser && Host)
        Host->Owner().SetDeclarationSetModified();
}

ZEN_REGISTER_STEP_CLASS(TfmKreatorKrok_WyborPracodawcyPracownika);
