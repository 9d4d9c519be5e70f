// The main window's help, web page and start windows: the one help window of
// the run, the news, the instruction film, the offer of other programs, the
// new-season page and the start window.
#include "frmGlowna_U.h"

#include "IniFile_U.h"
#include "KreatorDane_U.h"
#include "OpcjeProgramu_U.h"
#include "ProgramServices_U.h"
#include "TorvanButton.h"
#include "UslugiProducenta_U.h"
#include "frmFilmShow_U.h"
#include "frmHelpShow_U.h"
#include "frmInneProgramyShowNowe_U.h"
#include "frmKreator_U.h"
#include "frmPodziekowanieNaKoniecShow_U.h"
#include "frmSplashShow_U.h"
#include "frmWiadomosciShow_U.h"
#include "u_newmess.h"

#include <QCheckBox>
#include <QDir>
#include <QFrame>
#include <QLabel>
#include <QWebEngineView>

namespace {

// The tax year as decimal text, sent as the "rok" parameter to the maker's pages.
QString yearText() { return QString::number(ProgramTaxYear); }

// What a command of the maker's pages says while the installation names no
// address of the maker's services.
const QString NoServiceAddress = QStringLiteral("Adres serwisu producenta programu nie jest ustawiony, dlatego ");

} // namespace

// Creates the help window on the first call only and keeps it in frmHelpShow, owned by the main
// window; every later call reuses that same window. The two callbacks let the help window ask
// about the 1% context and pass a KRS number back to the host.
TfrmHelpShow* TfrmGlowna::HelpWindow()
{
    if (!frmHelpShow) {
        frmHelpShow = new TfrmHelpShow(m_services, ProgramFolder(), ProgramTaxYear, this);
        frmHelpShow->IsOnePercentContext = [this] { return IsOnePercentContext(); };
        frmHelpShow->SetOrganisationKrs = [this](const QString& krs) { SetOrganisationKrs(krs); };
    }
    return frmHelpShow;
}

void TfrmGlowna::ShowHelpTopic(const QString& topic) { HelpWindow()->ShowTopic(topic); }

// Returns true only in two cases: in ActiveDeclarations mode when the forms tab is active and the
// main return is shown, or in Wizard mode when the 1% step is shown. With no host, or in any other
// mode, it returns false.
bool TfrmGlowna::IsOnePercentContext() const
{
    if (!frmKreator)
        return false;
    switch (frmKreator->GetMode()) {
    case TFillMethod::ActiveDeclarations:
        return frmKreator->FormsTabActive() && frmKreator->IsMainReturnShown();
    case TFillMethod::Wizard:
        return frmKreator->IsOnePercentStepShown();
    default:
        return false;
    }
}

void TfrmGlowna::SetOrganisationKrs(const QString& krs)
{
    if (frmKreator)
        frmKreator->SetOrganisationKrs(krs);
}

void TfrmGlowna::TellNewsUnavailable()
{
    m_services.Messages.ShowInformation(NoServiceAddress + QStringLiteral("wiadomości nie są dostępne."), 1);
}

// An automatic showing is skipped when Komunikaty/Kom<number> in kom_pok.pok is nonzero; a manual
// showing always goes ahead. The reader lives in an inner scope, so it is destroyed before the
// window, which is given the same file, opens.
void TfrmGlowna::ShowNews(int number, bool automatic)
{
    const QString marks = QDir(ProgramFolder()).filePath(QStringLiteral("kom_pok.pok"));
    {
        TIniFile shown(marks);
        if (shown.ReadInteger(QStringLiteral("Komunikaty"), QStringLiteral("Kom%1").arg(number), 0) != 0 && automatic)
            return;
    }
    TfrmWiadomosciShow window(m_services.Modal, marks, this);
    // The page address carries the news number as nr and the tax year as rok.
    window.WebBrowser->load(m_services.Maker.Address(QStringLiteral("/centrum_serwisowe/komunikaty/morvell/index.php"),
                                                     {{QStringLiteral("nr"), QString::number(number)},
                                                      {QStringLiteral("rok"), yearText()}}));
    window.NewsNumber = number;
    window.resize(781, 561 + window.panTop->height());
    // The check box appears only for an automatic showing.
    window.cbKomunikat->setVisible(automatic);
    window.ShowModal();
}

void TfrmGlowna::ShowFilm()
{
    if (!m_services.Maker.HasAddress()) {
        m_services.Messages.ShowInformation(NoServiceAddress + QStringLiteral("film instruktażowy nie jest dostępny."), 1);
        return;
    }
    // A visible help window is hidden while the film plays. The film window's scope ends first, so
    // it is destroyed before the help window is shown again. A help window that was hidden before
    // stays hidden.
    const bool helpShown = frmHelpShow && frmHelpShow->isVisible();
    if (helpShown)
        frmHelpShow->hide();
    {
        TfrmFilmShow window(m_services.Modal,
                            m_services.Maker.Address(QStringLiteral("/video.php"), {{QStringLiteral("rok"), yearText()}}),
                            this);
        window.ShowModal();
    }
    if (helpShown)
        frmHelpShow->show();
}

void TfrmGlowna::ShowOtherPrograms()
{
    TfrmInneProgramyShowNowe window(m_services.Modal, ProgramFolder(), m_services.Options.wersjaInfo, this);
    window.ShowModal();
}

void TfrmGlowna::ShowNewSeasonPage()
{
    if (!m_services.Maker.HasAddress()) {
        m_services.Messages.ShowInformation(NoServiceAddress + QStringLiteral("strona z ważną informacją nie jest dostępna."), 1);
        return;
    }
    TfrmPodziekowanieNaKoniecShow window(m_services.Modal, this);
    window.lblWrocKoniec->hide();
    window.imgPodziekowanie->hide();
    window.btnZamknij->show();
    window.labTytulOkna->setText(QStringLiteral("Ważna informacja"));
    window.labTytulOkna->adjustSize();
    // Here the e-mail goes to the options only. ShowThanksInWindow also keeps it in
    // emailFormularzaPodziekowan.
    window.StoreThanksEmail = [this](const QString& email) { m_services.Options.StoreThanksEmail(email); };
    window.wbPodziekowanie->load(m_services.Maker.Address(QStringLiteral("/pit2017/"), {{QStringLiteral("rok"), yearText()}}));
    window.ShowModal();
}

void TfrmGlowna::ShowThanksInWindow(const QString& address, bool closeButtonVisible)
{
    TfrmPodziekowanieNaKoniecShow window(m_services.Modal, this);
    window.btnZamknij->setVisible(closeButtonVisible);
    window.StoreThanksEmail = [this](const QString& email) {
        emailFormularzaPodziekowan = email;
        m_services.Options.StoreThanksEmail(email);
    };
    // The page can ask the main window to stay open, which sets the main window's StayOpen flag.
    window.StayOpen = [this] { StayOpen = true; };
    window.wbPodziekowanie->load(QUrl(address));
    window.ShowModal();
}

void TfrmGlowna::ShowSplash(bool atStartUp)
{
    TfrmSplashShow window(m_services.Modal, m_services.Options, ProgramFolder(), ProgramVersion(), this);
    (atStartUp ? window.bUruchom : window.btnZamknij)->show();
    if (!atStartUp)
        window.setWindowFlag(Qt::WindowStaysOnTopHint, false);
    window.ShowModal();
}
