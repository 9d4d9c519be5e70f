// The life of the open declaration set in the main window: starting a set in
// a filling method, opening a saved one, saving it, asking to save it, and
// closing it.
#include "frmGlowna_U.h"

#include "DeklaracjeLista_U.h"
#include "KreatorDane_U.h"
#include "ProgramServices_U.h"
#include "QvrPreview.h"
#include "QvrReport.h"
#include "TorvanButton.h"
#include "TorvanCombo.h"
#include "dmBazaDanych_U.h"
#include "OppSlownik_U.h"
#include "ProgramEnvironment_U.h"
#include "RotacjaKrs_U.h"
#include "fmKreatorKrok_1ProcPodatku_U.h"
#include "frm1procentShow_U.h"
#include "frmKreator_U.h"
#include "frmZestawyBrow_U.h"
#include "wzfmKreatorKrok_U.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QApplication>
#include <QLabel>
#include <QRandomGenerator>
#include <QSqlQuery>
#include <QTabWidget>

TfrmKreator* TfrmGlowna::WizardHost() const { return frmKreator; }

// Fits the host to the content panel. It then makes the footer's btnDalej and btnWstecz commands
// follow the enabled state of the host's Next and Back actions: the state is copied once now and
// again on each change of the host action.
void TfrmGlowna::embedHost()
{
    frmKreator->setGeometry(pnlZawartosc->rect());
    // The footer's Next and Back are the host's actions while it exists.
    const auto follow = [this](QAction* hostAction, const char* command) {
        QAction* a = m_commands->Action(QString::fromLatin1(command));
        a->setEnabled(hostAction->isEnabled());
        // The footer action is the connection's context. The link lasts until freeHost disconnects
        // it or either action is destroyed.
        connect(hostAction, &QAction::changed, a, [a, hostAction] { a->setEnabled(hostAction->isEnabled()); });
    };
    follow(frmKreator->actDalej, "btnDalej");
    follow(frmKreator->actWstecz, "btnWstecz");
}

// frmKreator is cleared first, so anything that runs during the teardown sees no host.
// Disconnecting the two footer links stops the departing host's actions from driving the footer
// commands.
void TfrmGlowna::freeHost()
{
    if (!frmKreator)
        return;
    TfrmKreator* host = frmKreator;
    frmKreator = nullptr;
    disconnect(host->actDalej, nullptr, m_commands->Action(QStringLiteral("btnDalej")), nullptr);
    disconnect(host->actWstecz, nullptr, m_commands->Action(QStringLiteral("btnWstecz")), nullptr);
    host->hide();
    // The host may be the caller (Back on its first step): it goes once the
    // command has returned.
    host->deleteLater();
}

// Both flags are reset before the run. With no host they stay false, so callers see neither errors
// nor warnings.
void TfrmGlowna::CheckDeclarations(bool wholeSet, TCheckMode mode)
{
    m_services.OpenSet.CheckFoundErrors = false;
    m_services.OpenSet.CheckFoundWarnings = false;
    if (frmKreator)
        frmKreator->RunChecker(wholeSet, mode);
}

// Each KRS in oppListaKRS is repeated as many times as the weight at the same index of
// oppListaKRSWagi. A missing, non-numeric or non-positive weight counts as zero. Example: A with
// weight 2 and B with weight 1 give [A, A, B], so A is drawn with probability 2/3. Returns empty
// when no weight is positive.
QString TfrmGlowna::PickWeightedKrs() const
{
    const TOpcjeProgramu& o = m_services.Options;
    QStringList weighted;
    for (int i = 0; i < o.oppListaKRS.size(); ++i) {
        const int weight = o.oppListaKRSWagi.value(i).trimmed().toInt();
        for (int w = 0; w < weight; ++w)
            weighted << o.oppListaKRS[i];
    }
    if (weighted.isEmpty())
        return {};
    return weighted[QRandomGenerator::global()->bounded(int(weighted.size()))];
}

// If the user cancels the save question, the open set stays and no new set is started.
void TfrmGlowna::startAfterClosing(int mode, TFormKind kind)
{
    if (frmKreator && !CloseCurrentSet())
        return;
    StartNewSet(mode, kind);
}

void TfrmGlowna::StartNewSet(int mode, TFormKind kind)
{
    ShowSetName(QString());
    // The installation's proposed organisations move one step for every new
    // set of the wizard and of the active declarations.
    const TOpcjeProgramu& options = m_services.Options;
    // The rotation runs only for modes 1 and 2, and only when either of the two list options is
    // on.
    if ((mode == 1 || mode == 2) && (options.oppCzyListaKRSLosowaWstawianaNaStaleWazona || options.oppCzyMorowyWyborKRS))
        TRotacjaKrs(ProgramFolder(), m_services.Options, m_services.OpenSet).RotateKrs();
    frmKreator = new TfrmKreator(m_services, *this, pnlZawartosc);
    TKreatorDane& set = frmKreator->Data();
    // Mode 2 stores the active form's display name, or empty text for FormKind::None. Mode 3
    // stores the employer form's display name and derives EmployerFormKind back from that name.
    if (mode == 2) {
        set.GetGlobalNode()->SetString(QStringLiteral("pit_aktywny"), kind == FormKind::None ? QString() : FormDisplayNames[kind]);
    } else if (mode == 3) {
        set.GetGlobalNode()->SetString(QStringLiteral("pit_pracodawcy"), FormDisplayNames[kind]);
        set.EmployerFormKind = FormNameToKind(FormDisplayNames[kind]);
    }
    frmKreator->StartMode(TFillMethod(mode));
    embedHost();
    frmKreator->show();
    frmKreator->Steps().GoToFirstStep();

    // The per-set state of the run is reset for the new set.
    m_services.OpenSet.InitialisedForms.clear();
    m_services.OpenSet.OnePercentStored = false;
    m_services.OpenSet.FreeKrs.clear();
    InitialisedSteps.clear();
    pnlStart->hide();

    if (mode == 1) {
        frmKreator->pcZawartosc->setTabText(0, QStringLiteral(" Kreator "));
        frmKreator->imgKreatorNawigatorBottom->setVisible(true);
    } else {
        frmKreator->pcZawartosc->setTabText(0, mode == 2 ? QStringLiteral(" Aktywne deklaracje ")
                                                         : QStringLiteral(" Pity pracodawcy "));
        frmKreator->imgKreatorNawigatorBottom->setVisible(false);
        // Only the active-declaration and employer modes fill every step with its defaults at
        // once.
        frmKreator->SetDefaultsAllSteps();
    }

    const TOpcjeProgramu& o = m_services.Options;
    // The initial KRS comes from the weighted list or from a random database pick. It stays empty
    // when the list has no positive weight or there is no database.
    if ((mode == 1 || mode == 2) && o.oppCzyLosowyKRSInicjujacy) {
        QString krs;
        if (o.oppCzyKRSYWazone)
            krs = PickWeightedKrs();
        else if (m_services.Database)
            m_services.Database->PickRandomOppKrs(krs, o.oppCzyListaKRS, o.oppKRSFilter, o.oppKRSFiltrOgolny);
        m_services.OpenSet.NewSetKrs = krs;
    }
    UpdateBottomButtons();
    frmKreator->UpdateActions();
}

// Returns true without asking when there is no host, the host is hidden (as during the bulk
// import), or the set is unchanged. Yes saves and returns the save's result, No returns true, and
// Cancel or any other answer returns false.
bool TfrmGlowna::AskSaveCurrentSet()
{
    if (!frmKreator || !frmKreator->isVisible() || !DeclarationSetModified)
        return true;
    const int answer = m_services.Messages.ShowMessageBox(
        2, m_services.Messages.ApplicationTitle(), QStringLiteral("Zapisać istniejący zestaw danych?"),
        QStringLiteral("Tak"), QStringLiteral("Nie"), QStringLiteral("Anuluj"), QString(), 1, 3, false, QString());
    if (answer == 1)
        return SaveCurrentSet();
    return answer == 2;
}

bool TfrmGlowna::SaveCurrentSet()
{
    if (!frmKreator) {
        m_services.Messages.ShowInformation(QStringLiteral("Do poprawnego zapisu danych konieczne jest wybranie metody "
                                                           "wypełniania deklaracji oraz zdefiniowanie podatnika."),
                                            1);
        return false;
    }
    TKreatorLista& steps = frmKreator->Steps();
    // An empty step list saves nothing and returns false, with no message.
    if (steps.Count() == 0)
        return false;
    // A text the set cannot keep is named and nothing is saved: the set
    // stays open as it is, to be mended.
    if (!steps.TextsCanBeKept())
        return false;
    // The current step's controls are stored first, and in modes 2 and 3 so is the shown report's
    // data. This way the database save includes edits not yet committed to the set.
    if (TwzfmKreatorKrok* step = steps.GetCurrentStep())
        step->SaveToData();
    const int mode = int(frmKreator->GetMode());
    if ((mode == 2 || mode == 3) && frmKreator->qvrEdytor->QvrReport())
        frmKreator->qvrEdytor->QvrReport()->SaveData();
    const bool saved = frmKreator->Data().SaveToDatabase();
    // A cancelled or failed save leaves the set as changed as it was.
    if (saved)
        DeclarationSetModified = false;
    return saved;
}

// If the save question is refused, nothing changes. Otherwise the host is released (its deletion
// deferred), the start page returns, the changed flag is cleared, and the database's current set
// name and note are cleared.
bool TfrmGlowna::CloseCurrentSet()
{
    if (!AskSaveCurrentSet())
        return false;
    freeHost();
    pnlStart->show();
    CentreStartPage();
    UpdateBottomButtons();
    DeclarationSetModified = false;
    if (TdmBazaDanych* db = m_services.Database) {
        db->CurrentSetName.clear();
        db->CurrentSetNote.clear();
    }
    return true;
}

void TfrmGlowna::OpenSavedSet()
{
    if (!AskSaveCurrentSet())
        return;
    TdmBazaDanych* db = m_services.Database;
    // A missing or closed database, or a failed query, counts as zero rows, so the "nothing to
    // open" message is shown.
    int rows = 0;
    if (db && db->IsOpen()) {
        QSqlQuery q(db->Database());
        if (q.exec(QStringLiteral("SELECT COUNT(*) FROM DEKLARACJA")) && q.next())
            rows = q.value(0).toInt();
    }
    if (rows == 0) {
        m_services.Messages.ShowInformation(
            QStringLiteral("Nie masz jeszcze żadnej zapisanej deklaracji.\r\nNie ma czego otworzyć."), 1);
        return;
    }
    // The wait cursor is set once. It is restored once: before the message on a failed load, and
    // below on every other path.
    QApplication::setOverrideCursor(Qt::WaitCursor);
    TfrmZestawyBrow browser(m_services.Modal, m_services.Messages, *db, this);
    browser.ShowModal();
    if (browser.Picked) {
        // The previous host stays in place until a set is actually picked; only then is it
        // released, without a further save question.
        m_services.OpenSet.MarkEveryFormInitialised();
        freeHost();
        frmKreator = new TfrmKreator(m_services, *this, pnlZawartosc);
        frmKreator->Loading = true;
        TKreatorDane& set = frmKreator->Data();
        // Loading stays true while the set is read and the host is rebuilt, and is cleared once
        // the first step is shown.
        if (!set.LoadFromDatabase(browser.PickedId)) {
            // Never an empty set under the saved set's name.
            freeHost();
            pnlStart->show();
            CentreStartPage();
            UpdateBottomButtons();
            QApplication::restoreOverrideCursor();
            m_services.Messages.ShowInformation(
                QStringLiteral("Nie udało się odczytać zapisanego zestawu „%1”.\r\nZapis jest uszkodzony albo baza danych "
                               "jest niedostępna.")
                    .arg(browser.PickedName.trimmed()),
                3);
            return;
        }
        // A set that holds a 1% choice keeps it: the 1% window starts from it.
        TKreatorDaneNode* g = set.GetGlobalNode();
        // OnePercentStored becomes true when either the stored KRS or the stored goal is
        // non-empty.
        m_services.OpenSet.OnePercentStored = !g->GetString(QStringLiteral("procentInforValkorKRS")).isEmpty()
                                              || !g->GetString(QStringLiteral("procentInforValkorCel")).isEmpty();
        m_services.OpenSet.FreeKrs.clear();
        if (m_services.Options.oppCzyMorowyWyborKRS)
            TRotacjaKrs(ProgramFolder(), m_services.Options, m_services.OpenSet).RestoreRotatedKrs();
        set.EmployerFormKind = FormNameToKind(set.GetGlobalNode()->GetString(QStringLiteral("pit_pracodawcy")));
        frmKreator->StartMode(set.GetMethod());
        embedHost();
        frmKreator->Steps().RebuildAndNext();
        frmKreator->show();
        frmKreator->Steps().GoToFirstStep();
        frmKreator->Loading = false;

        pnlStart->hide();
        UpdateBottomButtons();
        QStringList keys;
        const TDeklaracjeLista& forms = set.Forms();
        for (int i = 0; i < forms.Count(); ++i) {
            const TQvrReport* f = forms.GetForm(i);
            // Each key joins the decimal tag, person and annex number. Example: tag 12, person 0,
            // annex 1 gives "1201".
            keys << QString::number(f->Tag) + QString::number(f->Person) + QString::number(f->AnnexNumber);
        }
        m_services.OpenSet.InitialisedForms = keys;
        // The forms are loaded and calculated only after InitialisedForms lists all of them.
        for (int i = 0; i < forms.Count(); ++i) {
            forms.GetForm(i)->LoadData();
            forms.GetForm(i)->Calculate(nullptr);
        }
        ShowSetName(browser.PickedName.trimmed());
        frmKreator->UpdateActions();
    }
    QApplication::restoreOverrideCursor();
    // This also runs when nothing was picked: the existing host's tab is renamed and, for a
    // wizard, its steps are rebuilt from the current one.
    if (frmKreator) {
        if (frmKreator->GetMode() == TFillMethod::Wizard) {
            frmKreator->pcZawartosc->setTabText(0, QStringLiteral(" Kreator "));
            frmKreator->Steps().RebuildFromCurrent();
        } else {
            frmKreator->pcZawartosc->setTabText(0, QStringLiteral(" Aktywne deklaracje "));
        }
    }
    // Re-planning the opened set's steps changes nothing the user did.
    if (browser.Picked)
        DeclarationSetModified = false;
}

// Three guards come before the window opens: a host must exist, it must be in wizard mode, and
// when steps exist a taxpayer must be chosen (pod_DBID of 1 or more).
void TfrmGlowna::btn1procentClick()
{
    TMessageBox& messages = m_services.Messages;
    if (!frmKreator) {
        messages.ShowInformation(
            QStringLiteral("Do poprawnego przekazania 1% podatku konieczne jest wybranie metody wypełnienia deklaracji."), 1);
        return;
    }
    TKreatorDane& set = frmKreator->Data();
    TKreatorDaneNode* g = set.GetGlobalNode();
    if (frmKreator->GetMode() != TFillMethod::Wizard) {
        messages.ShowInformation(QStringLiteral("Zmiany Organizacji Pożytku Publicznego dla metody AKTYWNE DEKLARACJE\r\n"
                                                "dokonujemy bezpośrednio na wybranych formularzach podatkowych."),
                                 1);
        return;
    }
    if (frmKreator->Steps().Count() > 0 && g->GetInt(QStringLiteral("pod_DBID")) < 1) {
        messages.ShowInformation(QStringLiteral("Do poprawnego przekazania 1% podatku konieczne jest wybranie podatnika."), 1);
        return;
    }
    Tfrm1procentShow window(m_services, g, this);
    if (window.ShowModal() != mrOk)
        return;
    const TOpcjeProgramu& o = m_services.Options;
    const QString krs = PadKrs(window.frm1procentShow_organizacja->Value());
    const QString typedGoal = window.frm1procentShow_cel->text();
    // The phrase is prefixed only when it is configured and the chosen organisation is the
    // installation's oppNrKRS. Example: phrase "P" and typed goal "G" are stored as "P G".
    const bool phrase = !o.oppCelFraza.isEmpty() && window.frm1procentShow_organizacja->Value() == o.oppNrKRS;
    g->SetString(QStringLiteral("procentInforValkorKRS"), krs);
    g->SetString(QStringLiteral("procentInforValkorCel"), phrase ? o.oppCelFraza + u' ' + typedGoal : typedGoal);
    g->SetBool(QStringLiteral("procentInforValkorZgoda"), window.frm1procentShow_zgoda->isChecked());
    m_services.OpenSet.OnePercentStored = true;

    // Every 1% step takes the choice and writes it into its return.
    const QString goal = g->GetString(QStringLiteral("procentInforValkorCel"));
    const QString lead = o.oppCelFraza + u' ';
    for (TwzfmKreatorKrok* s : frmKreator->Steps().Steps()) {
        auto* step = qobject_cast<TfmKreatorKrok_1ProcPodatku*>(s);
        if (!step)
            continue;
        step->kom_organizacja->SetValue(krs);
        // The stored goal is split back by its prefix, not by the KRS. "P G" puts "G" in the edit
        // and "P" in the label. A goal without the prefix fills the edit whole and clears the
        // label.
        if (!o.oppCelFraza.isEmpty() && goal.startsWith(lead)) {
            step->kom_cel->setEditText(goal.mid(lead.size()));
            step->lab_cel_fraza->setText(o.oppCelFraza);
        } else {
            step->kom_cel->setEditText(goal);
            step->lab_cel_fraza->clear();
        }
        step->kom_zgoda->setChecked(g->GetBool(QStringLiteral("procentInforValkorZgoda")));
        // Each 1% step stores its controls, commits and recalculates. After the loop the whole set
        // is recalculated once, and the report view is refreshed only when the forms tab is
        // active.
        step->SaveToData();
        step->CommitChoices();
        step->TransferAndRecalculate();
    }
    frmKreator->RecalculateAll();
    if (frmKreator->FormsTabActive())
        frmKreator->qvrEdytor->RefreshReport();
    DeclarationSetModified = true;
}
