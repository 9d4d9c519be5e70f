/*
 * The program's main window: it builds its frame and menus, gives the program's shared services
 * the window's own handlers for help, error reports, set names and usage notices, and takes them
 * back when it is destroyed. The start of a run goes in this order: the constructor, then
 * FormCreate with its first-run marker, then one FormShow at the first show, which shows the
 * update notice and checks for news. The end of a run goes through FormCloseQuery. Usage notices
 * and thank-you pages share the thanks addresses and flags that the update check fills in. The
 * footer buttons follow the open set's filling method and tab.
 */
#include "frmGlowna_U.h"

#include "FormKinds_U.h"
#include "HouseLook_U.h"
#include "KreatorDane_U.h"
#include "KreatorGrafika_U.h"
#include "MachineIdentifier_U.h"
#include "ProgramServices_U.h"
#include "QvrCommon.h"
#include "QvrCustomCell.h"
#include "QvrReport.h"
#include "StartTile_U.h"
#include "TorvanButton.h"
#include "U_SzyfrowanyIni.h"
#include "UslugiProducenta_U.h"
#include "dmBazaDanych_U.h"
#include "frmDropDownFloat_U.h"
#include "frmDropDownInteger_U.h"
#include "Aktualizacja_U.h"
#include "frmKomunikatPoAktuInfor_U.h"
#include "frmKreator_U.h"
#include "frmSzukajUserowShow_U.h"
#include "frmWyslijDaneDoProducenta_U.h"
#include "frmZestawyEdytor_U.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QDir>
#include <QFileInfo>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QMenu>
#include <QMouseEvent>
#include <QProgressBar>
#include <QScreen>
#include <QToolTip>
#include <QUrl>
#include <QVBoxLayout>

#include <stdexcept>
#include <utility>

// The main window of the run; the first TfrmGlowna that is constructed stores itself here, and its
// destructor clears it only if it is still the one stored.
QPointer<TfrmGlowna> frmGlowna;

namespace {

// The tax year as text; the notices, markers, titles and queries below all use it as "rok" or in
// file names.
QString yearText() { return QString::number(ProgramTaxYear); }

} // namespace

// The service hooks set here capture this window, so the destructor must reset each of them before
// the window goes away.
TfrmGlowna::TfrmGlowna(TProgramServices& services, QWidget* parent) : QWidget(parent), m_services(services)
{
    setObjectName(QStringLiteral("frmGlowna"));
    // The window draws its own title strip, buttons and edges; the system's
    // frame would show a second title bar above them.
    setWindowFlags(Qt::Window | Qt::FramelessWindowHint);
    // The window is not deleted when it closes; the closeEvent below ends the whole application
    // instead.
    setAttribute(Qt::WA_DeleteOnClose, false);
    setMinimumSize(760, 520);
    resize(1180, 780);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, HouseLook::Body);
    setPalette(pal);
    setAutoFillBackground(true);

    BuildChrome(this);
    ShowThanksWindow = [this](const QString& address, bool closeButtonVisible) {
        ShowThanksInWindow(address, closeButtonVisible);
    };
    // Every window and step opens the help through the services: here, the
    // one help window of the run.
    m_services.Support.ShowHelp = [this](const QString& topic) { ShowHelpTopic(topic); };
    // The receipt window's error report, about the open set's method.
    m_services.Support.SendErrorReport = [this](const TErrorReportRequest& request) {
        // The filling method is read when the report is sent, not when the hook is set;
        // TFillMethod::None is used while no set is open.
        ShowErrorReport(m_services, request, frmKreator ? frmKreator->GetMode() : TFillMethod::None);
    };
    // The two itemised-amount windows every amount field of the sets shares.
    frmDropDownFloat = TwzForma::CreateDropDown<TfrmDropDownFloat>(this, QString(), nullptr, m_services.Modal,
                                                                  m_services.Messages);
    // Both drop-downs are created once with this window as owner; SharedFloatDropDown and
    // SharedIntegerDropDown dereference these pointers for every amount field.
    frmDropDownInteger = TwzForma::CreateDropDown<TfrmDropDownInteger>(this, QString(), nullptr, m_services.Modal,
                                                                      m_services.Messages);
    // A saved set's name and note are asked in the set window.
    m_services.DataUiHooks.EditSetNameAndNote = [this](QString& name, QString& note) {
        TfrmZestawyEdytor editor(m_services.Modal, this);
        editor.edtNazwa->setText(name);
        editor.edtOpis->setPlainText(note);
        // The edited name and note are written back only after a confirmed dialog; on cancel the
        // caller's strings keep their old values and the hook returns false.
        editor.ShowModal();
        if (!editor.Confirmed)
            return false;
        name = editor.edtNazwa->text();
        note = editor.edtOpis->toPlainText();
        return true;
    };
    m_services.Usage.NotifyFirstStrongRun = [this] { NotifyFirstStrongRun(); };
    m_services.Usage.TrackAction = [this](const QString& action) { TrackAction(action); };
    m_services.Usage.NotifyDeclarationUsage = [this](const QString& formName, const QString& krs, int where,
                                                     const QString& machine, const QString& person, int correction,
                                                     double amount) {
        NotifyDeclarationUsage(formName, krs, where, machine, person, correction, amount);
    };
    m_services.Usage.SendWzOpMail = [this](const QString& formName, const QString& email, const QString& machine) {
        SendWzOpMail(formName, email, machine);
    };
    // The one find-data window of the run (earlier seasons' data files).
    if (!frmSzukajUserowShow)
        frmSzukajUserowShow = new TfrmSzukajUserowShow(m_services.Modal, m_services.Messages, this);
    // The command table must exist before buildMenus and BindControls, and FormCreate then looks
    // up actions in it by name.
    m_commands = std::make_unique<TCommands>(this, commandRows(), CommandsNotYetAvailable());
    buildMenus();
    m_commands->BindControls(this);
    if (!frmGlowna)
        frmGlowna = this;
    // FormCreate runs last, because it writes to labels and actions that BuildChrome and
    // buildMenus created.
    FormCreate();
}

// The open wizard host is deleted first, while the hooks it may still call are in place; only then
// are the hooks reset so that the services no longer call into this window.
TfrmGlowna::~TfrmGlowna()
{
    // The program's end frees an open set without a question of its own,
    // before the windows it uses.
    delete frmKreator.data();
    m_services.DataUiHooks.EditSetNameAndNote = nullptr;
    m_services.Support.ShowHelp = nullptr;
    m_services.Support.SendErrorReport = nullptr;
    m_services.Usage = TUsageNotices();
    FormDestroy();
    if (frmGlowna == this)
        frmGlowna = nullptr;
}

bool TfrmGlowna::FormCloseQuery()
{
    // The save question comes before the exit confirmation; cancelling it, or a save that failed,
    // stops the close before the second question is asked.
    bool canClose = AskSaveCurrentSet()
                    && m_services.Messages.AskYesNo(QStringLiteral("Na pewno zakończyć działanie programu?"), 8);
    if (!canClose)
        return false;
    // StayOpen is reset so that a value left over from an earlier thank-you page cannot block this
    // close; only the page shown below can set it again.
    StayOpen = false;
    // The closing thank-you page; its choice to go back to the program
    // sets StayOpen.
    if (!thanksAtTheEnd.isEmpty() && UsageNoticeSent)
        ShowThanksPage(false, QString());
    if (StayOpen)
        canClose = false;
    return canClose;
}

void TfrmGlowna::closeEvent(QCloseEvent* e)
{
    if (!FormCloseQuery()) {
        e->ignore();
        return;
    }
    e->accept();
    // The close ends the event loop with code 0, because the window itself is not deleted when it
    // closes.
    QCoreApplication::exit(0);
}

void TfrmGlowna::resizeEvent(QResizeEvent* e)
{
    QWidget::resizeEvent(e);
    // FormResize: never taller than the work area.
    if (const QScreen* s = screen()) {
        // Example: with a work area 1040 pixels high, a 1100-pixel window that is not maximized is
        // shrunk to 1040, and its width is kept.
        const int workHeight = s->availableGeometry().height();
        if (height() > workHeight && !isMaximized())
            resize(width(), workHeight);
    }
    LayOutTitleStrip();
    UpdateBottomButtons();
}

void TfrmGlowna::UpdateBottomButtons()
{
    // Every footer button is hidden first, so each call shows only the buttons that fit the
    // current state.
    for (TTorvanSCPanel* b : {btnWstecz, btnDalej, btnWroc, btnWydruk, btnEdeklaracjeBottom, btnSprawdz})
        b->hide();
    const int mode = frmKreator ? int(frmKreator->GetMode()) : 0;
    // Modes 1 to 3 are the filling methods; with no set open, mode 0 leaves the footer empty.
    // Example: mode 2 on the forms tab shows Back, Print, e-Declarations and Check, while mode 1
    // on the same tab leaves out Check.
    if (mode >= 1 && mode <= 3) {
        if (frmKreator->WizardTabActive()) {
            btnWstecz->show();
            btnDalej->show();
        } else {
            btnWroc->show();
            btnWydruk->show();
            btnEdeklaracjeBottom->show();
            if (mode != 1)
                btnSprawdz->show();
        }
    }
    LayOutFooter();
}

void TfrmGlowna::ShowNextAsFinish(bool finish)
{
    // The finish picture: the button the end step tells the user to press.
    btnDalej->setCaption(finish ? QStringLiteral("Złóż deklarację") : QStringLiteral("Dalej"));
    LendPanelLook(*btnDalej, finish ? QStringLiteral("btnWzorZloz") : QStringLiteral("btnWzorDalej"));
    // The wider width gives room for the longer finish caption; LayOutFooter then places the
    // buttons again with the new width.
    btnDalej->resize(finish ? 190 : 120, btnDalej->height());
    LayOutFooter();
}

void TfrmGlowna::LoadBanners() { LoadBannerControls(m_services.Options.Banners, ProgramFolder()); }

void TfrmGlowna::OpenInfoLink(const QString& address)
{
    // An empty or blank address opens nothing. A message appears only when the maker's service
    // address is also missing; otherwise the call ends silently.
    if (address.trimmed().isEmpty()) {
        // The maker's pages have no address without the service's.
        if (!m_services.Maker.HasAddress())
            m_services.Messages.ShowInformation(MakerAddressMissingMessage, 1);
        return;
    }
    // The tax year and the source tag are added as a query after the given address.
    OpenUrl(address + QStringLiteral("?rok=") + yearText() + QStringLiteral("&from=infoLink"));
}

void TfrmGlowna::reloadDictionary(int kind)
{
    TdmBazaDanych* database = m_services.Database;
    if (!database)
        return;
    // Only a postal-code reload asks for confirmation first, because it can take a long time;
    // answering no leaves the dictionary as it was.
    if (kind == DictionaryKind::PostalCodes
        && !m_services.Messages.AskTwoChoices(QStringLiteral("Aktualizacja kodów pocztowych może potrwać do kilkunastu "
                                                             "minut. Czy chcesz kontynuować?"),
                                              QStringLiteral("Tak"), QStringLiteral("Nie"), 1))
        return;
    // A failed reload keeps the old rows; the user must still learn it failed.
    if (!database->ReloadDictionaries(kind))
        m_services.Messages.ShowInformation(QStringLiteral("Nie udało się zaktualizować słownika.\r\n\r\n")
                                                + database->LastError(),
                                            0);
}

void TfrmGlowna::sendNotice(const QString& path)
{
    // Each notice posts only the tax year to the given path of the maker's service.
    m_services.Maker.PostForm(path, {{QStringLiteral("rok"), yearText()}});
}

namespace {

// The cells of the usage notice by form kind: the 1% organisation, its
// amount and the correction mark (none: 0), and whether the person's
// identifier follows the form's person (otherwise the taxpayer's).
struct UsageCells {
    TFormKind kind;
    const char* krs;
    const char* amount;
    const char* correction;
    bool byPerson;
};
// One row per form kind that carries a 1% organisation. PIT-WZ and PIT-OP rows have no amount or
// correction cell, so the notice sends 0 for both. The kind of a form is matched against its Tag.
const UsageCells UsageNoticeCells[] = {
    {FormKind::PIT36, "kom_pit36_krs", "kom_pit36_jeden_procent", "kom_pit36_cel_2", false},
    {FormKind::PIT36L, "kom_pit36L_krs", "kom_pit36L_jeden_procent", "kom_pit36L_cel_2", true},
    {FormKind::PIT37, "kom_pit37_krs", "kom_pit37_kwta_1_procent", "kom_pit37_cel_2", false},
    {FormKind::PIT38, "kom_pit38_krs", "kom_pit38_jeden_procent", "kom_pit38_cel2", true},
    {FormKind::PIT39, "kom_pit39_krs", "kom_pit39_jeden_procent", "kom_pit39_cel_2", true},
    {FormKind::PIT28, "kom_pit28_krs", "kom_pit28_kwota_1procent", "kom_pit28_cel_2", true},
    {FormKind::PITWZ, "kom_pitWZ_krs", nullptr, nullptr, false},
    {FormKind::PITOP, "kom_pitOP_krs", nullptr, nullptr, false},
};

// A cell the notice reads; a form without it ends the notices.
TQvrCustomCell& usageCell(const TQvrReport& form, const char* name)
{
    // A missing cell throws the cell's name. The handler in NotifyDeclarationsPrinted catches it,
    // so one incomplete form stops every notice after it, for the remaining forms as well.
    TQvrCustomCell* cell = form.FindCell(QString::fromLatin1(name));
    if (!cell)
        throw std::runtime_error(name);
    return *cell;
}

} // namespace

void TfrmGlowna::NotifyDeclarationsPrinted(int where, bool wholeSet)
{
    // Without an open set there are no forms, so nothing is sent.
    if (!frmKreator)
        return;
    const QString machine = GetMachineIdentifier();
    TKreatorDane& set = frmKreator->Data();
    const TDeklaracjeLista& forms = set.Forms();
    const TQvrReport* shown = frmKreator->QvrReport();
    try {
        for (int i = 0; i < forms.Count(); ++i) {
            const TQvrReport& form = *forms.GetForm(i);
            // Forms are compared by address, so when only the shown form is wanted, just the
            // report the wizard host displays is notified.
            if (!wholeSet && &form != shown)
                continue;
            for (const UsageCells& u : UsageNoticeCells) {
                if (form.Tag != u.kind)
                    continue;
                const QString krs = usageCell(form, u.krs).GetValueAsString();
                const double amount = u.amount ? usageCell(form, u.amount).GetValueAsFloat() : 0;
                const int correction = u.correction ? usageCell(form, u.correction).GetValueAsInteger() : 0;
                // The person's database id comes from "mal_DBID" only when the row follows the
                // person and the form's Person is 2. Example: a PIT-38 with Person 2 uses
                // "mal_DBID", while a PIT-37 always uses "pod_DBID".
                const QString personKey =
                    u.byPerson && form.Person == 2 ? QStringLiteral("mal_DBID") : QStringLiteral("pod_DBID");
                NotifyDeclarationUsage(FormDisplayNames[u.kind], krs, where, machine,
                                       set.GetGlobalNode()->GetString(personKey), correction, amount);
            }
        }
    } catch (const std::exception&) {
        // A notice never reaches the user.
    }
}

void TfrmGlowna::NotifyDeclarationUsage(const QString& formName, const QString& krs, int where,
                                        const QString& machine, const QString& person, int correction,
                                        double amount)
{
    // UsageNoticeSources is indexed modulo its size, so any value of where, even a negative one
    // after the cast, picks an entry inside the table.
    m_services.Maker.PostForm(QStringLiteral("/upo/"),
                              {{QStringLiteral("deklaracja"), formName},
                               {QStringLiteral("krs"), krs},
                               {QStringLiteral("kwota"), FloatToDisplayText(amount)},
                               {QStringLiteral("czy_korekta"), QString::number(correction)},
                               {QStringLiteral("wersja_exe"), m_services.ProgramVersionText},
                               {QStringLiteral("id_baza"), person},
                               {QStringLiteral("id_kompa"), machine},
                               {QStringLiteral("skad"), UsageNoticeSources[std::size_t(where) % UsageNoticeSources.size()]},
                               {QStringLiteral("rok"), yearText()}});
    // The thank-you page after output, once per organisation in a run.
    if (where != 0 && !thanksAfterSytuation.isEmpty() && !ThanksShownKrs.contains(krs)) {
        // ThanksShownKrs shows the page at most once per organisation in a run. A where of 0 never
        // shows it and never marks a notice as sent.
        ShowThanksPage(true, krs);
        ThanksShownKrs << krs;
    }
    if (where != 0)
        UsageNoticeSent = true;
}

void TfrmGlowna::SendWzOpMail(const QString& formName, const QString& email, const QString& machine)
{
    m_services.Maker.PostForm(QStringLiteral("/mail-wz-op"), {{QStringLiteral("email"), email},
                                                             {QStringLiteral("declaration"), formName},
                                                             {QStringLiteral("year"), yearText()},
                                                             {QStringLiteral("id_pc"), machine}});
}

void TfrmGlowna::ShowThanksPage(bool afterOutput, const QString& krs)
{
    const QString base = afterOutput ? thanksAfterSytuation : thanksAtTheEnd;
    // Without an address from the version service, or with no window handler set, no page is
    // shown.
    if (base.isEmpty() || !ShowThanksWindow)
        return;
    QUrl address(base);
    // Each value percent-encoded: what the user typed or a form holds never
    // adds a field of its own.
    QStringList fields;
    for (const auto& [name, value] : {std::pair{QStringLiteral("prog_email"), emailFormularzaPodziekowan},
                                      std::pair{QStringLiteral("rok"), yearText()},
                                      std::pair{QStringLiteral("poSytuacji"), afterOutput ? QStringLiteral("1") : QStringLiteral("0")},
                                      std::pair{QStringLiteral("nrKRS"), krs}})
        fields << name + u'=' + QString::fromLatin1(QUrl::toPercentEncoding(value));
    address.setQuery(fields.join(u'&'), QUrl::StrictMode);
    // When the service sets closeWithEmail, the page's own close button is hidden.
    ShowThanksWindow(address.toString(QUrl::FullyEncoded), !closeWithEmail);
}

void TfrmGlowna::NotifyFirstStrongRun()
{
    // The marker's name contains the tax year, so the notice goes out once per season and program
    // folder.
    const QString marker = QDir(ProgramFolder()).filePath(QStringLiteral("zenobar_%1_strong.cfg").arg(yearText()));
    if (QFile::exists(marker))
        return;
    // The notice is sent before the marker is written; if the file cannot be created, the notice
    // goes out again at the next start.
    sendNotice(QStringLiteral("/uruchom_strong/"));
    QFile f(marker);
    if (f.open(QIODevice::WriteOnly))
        f.close();
}

void TfrmGlowna::TrackAction(const QString& action)
{
    // Blank actions are dropped, and the others are stored trimmed in the order they happen.
    if (!action.trimmed().isEmpty())
        UsageTrail << action.trimmed();
}

void TfrmGlowna::ShowAfterUpdateNotice()
{
    try {
        TZaszyfrowaneIni aktu(QDir(ProgramFolder()).filePath(QStringLiteral("aktu.ini")));
        aktu.Load();
        const QString seen = aktu.ReadString(QStringLiteral("opcje"), QStringLiteral("numerWersjiPoAktu"), QString());
        // The version recorded in the encrypted file is compared with the running version; a
        // different version means an update happened since the last run.
        if (seen != m_services.ProgramVersionText) {
            // In a season's first run the notice is not shown, but the version is still recorded,
            // so the notice does not appear in a later run either.
            if (!FirstRunThisSeason) {
                TfrmKomunikatPoAktuInfor notice(this);
                notice.exec();
                sendNotice(QStringLiteral("/aktu_download/"));
            }
            aktu.WriteString(QStringLiteral("opcje"), QStringLiteral("numerWersjiPoAktu"), m_services.ProgramVersionText);
        }
        // The file is saved even when nothing changed; a save error is caught by the handler below
        // like a read error.
        aktu.Save();
    } catch (const EIniFileError&) {
        // A read-only program folder: the notice comes again next time.
    }
}

void TfrmGlowna::CheckForProgramUpdate(bool showNoUpdateMessage, bool force, bool atStart)
{
    // A command of the user's is told why nothing can be checked; the check
    // at start stays silent.
    if (!m_services.Maker.HasAddress()) {
        if (!atStart)
            m_services.Messages.ShowInformation(MakerServiceMissingMessage, 1);
        return;
    }
    // The request tells the service the running version, the tax year and whether to force the
    // offer; body receives the reply text.
    QByteArray body;
    const TFormFields query = {{QStringLiteral("wer"), m_services.ProgramVersionText},
                               {QStringLiteral("rodz"), QStringLiteral("morvell") + yearText()},
                               {QStringLiteral("rok_podatkowy"), yearText()},
                               {QStringLiteral("wymus"), force ? QStringLiteral("1") : QStringLiteral("0")}};
    // A failed request ends the check silently, even when the caller asked to hear that there was
    // no update.
    if (!m_services.Maker.Get(QStringLiteral("usage/komunikacja/morvell/"), query, &body))
        return;
    const TUpdateReply reply = ParseUpdateReply(QString::fromUtf8(body));
    if (reply.pfrGiven) {
        // The PFR values are changed only when the reply carries them, so czyPfr keeps -1
        // otherwise and FormShow then hides btnPFR.
        czyPfr = reply.czyPfr;
        czyPfrInfo = reply.czyPfrInfo;
    }
    // Option names that are not known are ignored; a flag counts as set only when its value is
    // exactly "1".
    for (const auto& [name, v] : reply.options) {
        if (name == QLatin1String("newYearButton"))
            newYearButton = v == QLatin1String("1");
        else if (name == QLatin1String("showReadButton"))
            showReadButton = v == QLatin1String("1");
        else if (name == QLatin1String("thanksAfterSytuation"))
            thanksAfterSytuation = v.trimmed();
        else if (name == QLatin1String("thanksAtTheEnd"))
            thanksAtTheEnd = v.trimmed();
        else if (name == QLatin1String("closeWithEmail"))
            closeWithEmail = v == QLatin1String("1");
    }
    const QString offered = reply.version;
    const bool newer = IsNewerVersion(offered, m_services.ProgramVersionText);
    // A forced check offers the download even when the version is not newer. A newer version
    // without a download address counts as no update.
    if ((newer && !reply.downloadUrl.trimmed().isEmpty()) || force)
        OfferUpdateDownload(reply);
    else if (showNoUpdateMessage)
        m_services.Messages.ShowInformation(QStringLiteral("Nie wykryto nowszej wersji programu."), 1);
}

bool TfrmGlowna::OfferUpdateDownload(const TUpdateReply& reply)
{
    if (!m_services.Messages.AskTwoChoices(QStringLiteral("Pojawiła się nowa wersja programu  (") + reply.version
                                               + QStringLiteral(").") + QStringLiteral("\r\n")
                                               + QStringLiteral("Czy chcesz ją teraz pobrać?"),
                                           QStringLiteral("Tak"), QStringLiteral("Nie"), 2)) {
        // Refusing marks the version as out of date; FormShow reads this flag to add the warning
        // to the header.
        VersionCurrent = false;
        return false;
    }
    TfrmAktualizacja window(m_services.Messages, this);
    window.DownloadUrl = reply.downloadUrl;
    window.ExpectedSha256 = reply.sha256;
    bool ok = false;
    const int blocks = reply.size.trimmed().toInt(&ok);
    // The expected size is the trimmed reply value. Example: " 512 " gives 512, while "abc" or an
    // empty value falls back to 10000.
    window.ExpectedSize = ok ? blocks : 10000;
    // The update target is a file with the running executable's name, placed in the program
    // folder.
    window.ProgramFile = QDir(ProgramFolder()).filePath(QFileInfo(QCoreApplication::applicationFilePath()).fileName());
    window.lblAkcja->setText(QStringLiteral("sprawdzam wersję..."));
    // The program's modal service runs the window when it is present; otherwise the dialog runs
    // its own exec.
    const int result = m_services.Modal ? m_services.Modal->ShowModal(window) : window.exec();
    return result == QDialog::Accepted;
}

void TfrmGlowna::CheckNews(bool automatic)
{
    // An automatic check without the service address says nothing; the menu command tells the user
    // that news is unavailable.
    if (!m_services.Maker.HasAddress()) {
        if (!automatic)
            TellNewsUnavailable();
        return;
    }
    QWidget progress(this, Qt::Tool | Qt::FramelessWindowHint);
    progress.setObjectName(QStringLiteral("frmProgress"));
    progress.setWindowTitle(QStringLiteral("Sprawdzanie wiadomości"));
    auto* l = new QVBoxLayout(&progress);
    l->addWidget(new QLabel(QStringLiteral("Sprawdzanie wiadomości"), &progress));
    auto* bar = new QProgressBar(&progress);
    // A range of 0 to 0 gives a busy indicator with no progress value.
    bar->setRange(0, 0); // marquee
    l->addWidget(bar);
    progress.show();
    // Pending paint events are processed so the progress window appears before the request. User
    // input is held back so that no command runs during the check.
    QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);

    QByteArray body;
    const bool ok = m_services.Maker.Get(QStringLiteral("/centrum_serwisowe/komunikaty/morvell/nr.php"),
                                         {{QStringLiteral("wersja"), QString()},
                                          {QStringLiteral("typ"), QStringLiteral("opp")},
                                          {QStringLiteral("rok"), yearText()}},
                                         &body);
    progress.hide();
    if (!ok)
        return;
    // A negative number means the reply holds no news number, so no news is shown.
    const int number = ParseNewsNumber(QString::fromUtf8(body));
    if (number >= 0)
        ShowNews(number, automatic);
}

bool TfrmGlowna::eventFilter(QObject* watched, QEvent* e)
{
    // The frame's own events (dragging, edges, title buttons) are handled first and are then
    // consumed.
    if (ChromeEvent(watched, e))
        return true;
    const bool release = e->type() == QEvent::MouseButtonRelease
                         && static_cast<QMouseEvent*>(e)->button() == Qt::LeftButton;
    const TOpcjeProgramu& options = m_services.Options;
    if (watched == Image2) {
        if (e->type() == QEvent::MouseButtonDblClick) {
            // A double click on Image2 reveals the otherwise hidden Export1 command.
            m_commands->Action(QStringLiteral("Export1"))->setVisible(true);
            return true;
        }
        if (e->type() == QEvent::MouseButtonPress && static_cast<QMouseEvent*>(e)->button() == Qt::RightButton) {
            acDravina->popup(static_cast<QMouseEvent*>(e)->globalPosition().toPoint());
            return true;
        }
    }
    if (watched == lblNaglowek && release) {
        // A click on the header runs an update check that is neither forced nor reports "no
        // update".
        CheckForProgramUpdate(false, false);
        return true;
    }
    if (release) {
        if (watched == imagePelvoBelka) {
            OpenUrl(options.linkLogoPartnerBelka.trimmed());
            return true;
        }
        if (watched == imgOpcje_logo3) {
            OpenUrl(options.linkLogoProgram.trimmed());
            return true;
        }
        if (watched == imgOpcje_logo4) {
            OpenUrl(options.linkLogoProgram2.trimmed());
            return true;
        }
        if (watched == imgOpcje_logoTorvan) {
            // The logo consumes the click even when the options turn off its link, so the click
            // has no other effect.
            if (!options.czyBezLinkaLogoTorvan)
                m_services.OpenMakerPage(QStringLiteral("/"));
            return true;
        }
        // A banner control is recognised by its "bannerIndex" property, which selects its entry in
        // the options' Banners.
        const QVariant banner = watched->property("bannerIndex");
        if (banner.isValid()) {
            OpenUrl(options.Banners[banner.toInt()].link.trimmed());
            return true;
        }
    }
    // The footer buttons are laid out again whenever the centre footer or the sponsor banner
    // changes size.
    if (e->type() == QEvent::Resize && (watched == pnlStopkaCenter || watched == pnlBannerSpons))
        UpdateBottomButtons();
    if (e->type() == QEvent::Resize && watched == pnlZawartosc && frmKreator)
        frmKreator->setGeometry(pnlZawartosc->rect());
    return QWidget::eventFilter(watched, e);
}

void TfrmGlowna::FormCreate()
{
    // Run-time state starts as declared; the set-name label is empty.
    lblZestaw->clear();
    // The program's hints: Arial, size 10.
    QToolTip::setFont(QFont(QStringLiteral("Arial"), 10));

    const QString title = m_services.Messages.ApplicationTitle();
    setWindowTitle(title.isEmpty() ? QStringLiteral("Zenobar %1").arg(yearText()) : title);
    lblNaglowek->setText(QStringLiteral("Zenobar ") + yearText() + QStringLiteral(" (wer. ")
                         + m_services.ProgramVersionText + u')');
    lblNaglowek->adjustSize();
    acAktualizacja->menuAction()->setVisible(true);
    m_commands->Action(QStringLiteral("OprogramieMorvellTorvan20111"))->setText(QStringLiteral("O programie Zenobar ") + yearText());
    // A new run starts with an unchanged set and no initialised steps or forms; FormDestroy clears
    // the same lists again.
    DeclarationSetModified = false;
    InitialisedSteps.clear();
    m_services.OpenSet.InitialisedForms.clear();

    applyOptionsToControls();

    // First start of the season: tell the maker once and leave the marker.
    const QString marker = QDir(ProgramFolder()).filePath(QStringLiteral("zenobar_%1.cfg").arg(yearText()));
    // The marker's name holds the tax year. The first start of each season sends the start notice
    // and sets FirstRunThisSeason, which ShowAfterUpdateNotice then reads.
    if (!QFile::exists(marker)) {
        sendNotice(QStringLiteral("/uruchom/"));
        QFile f(marker);
        if (f.open(QIODevice::WriteOnly))
            f.close();
        FirstRunThisSeason = true;
    }
}

void TfrmGlowna::applyOptionsToControls()
{
    const TOpcjeProgramu& o = m_services.Options;
    if (o.stosujWysylkaMasowaEdeklaracje)
        btnEDeklaracje->setDropDownMenu(acEdeklaracje);

    // The list-update command is shown only for the "wiele" organisation kind, and not when a
    // fixed KRS list allows no free entry. Example: kind "wiele" with a list and a free entry
    // shows it; kind "wiele" with a list and no free entry hides it.
    m_commands->Action(QStringLiteral("AktualizujlisteOrganizacjiPoytkuPublicznego1"))
        ->setVisible(o.oppRodzajKRS == QLatin1String("wiele") && !(o.oppCzyListaKRS && !o.oppMorowyKRSCzyDodatkowaPozycjaSwobodna));

    imgOpcje_logoTorvan->setCursor(o.czyBezLinkaLogoTorvan ? Qt::ArrowCursor : Qt::PointingHandCursor);

    ShowPictures(o, ProgramFolder());

    btn1procent->setVisible(o.oppCzyKRSEdytowalnyWracajacyResztaUkryta);
    btnDravina->setVisible(o.czyDravina);

    btnProgramy->hide();
    btnDlaBiznesu->hide();
    // At most one of the two program buttons is shown: the business one for wersjaInfo "biznes",
    // the other one for any other value, and neither when the options hide them.
    if (!o.czyUkrycPozyteczneProgramy) {
        if (o.wersjaInfo == QLatin1String("biznes"))
            btnDlaBiznesu->show();
        else
            btnProgramy->show();
    }

    static const char* const localItems[] = {"przepisy_PIT36", "przepisy_PIT36L", "przepisy_PIT37", "przepisy_PIT38",
                                             "przepisy_PIT39", "przepisy_PITD", "przepisy_PITO"};
    // Each rules item has a suffixed twin, and the option makes exactly one of each pair visible.
    for (const char* name : localItems) {
        m_commands->Action(QString::fromLatin1(name))->setVisible(!o.czyInformacjeKalmora);
        m_commands->Action(QString::fromLatin1(name) + QStringLiteral("_kalmora"))->setVisible(o.czyInformacjeKalmora);
    }
    m_commands->Action(QStringLiteral("przepisy_poradnik_kalmora"))->setVisible(o.czyInformacjeKalmora);

    pnlWZ->hide();
    pnlOP->hide();
    pnlImportMasowy->hide();
    pnlWysylkaMasowa->hide();
    // Either the bulk import and bulk mailing tiles or the PIT-WZ and PIT-OP tiles are shown,
    // never both pairs.
    if (o.czyBrenvikImportWysylkaMasowaPit37PitO) {
        pnlImportMasowy->show();
        pnlWysylkaMasowa->show();
    } else {
        pnlWZ->show();
        pnlOP->show();
    }
    // The link buttons keep the address of the maker's page about the form.
    const auto infoPage = [this](const QString& path) {
        const QUrl u = m_services.Maker.Address(path);
        // An invalid address, for example while the service address is missing, leaves an empty
        // tooltip.
        return u.isValid() ? u.toString() : QString();
    };
    findChild<QWidget*>(QStringLiteral("btnLinkWZ"))->setToolTip(infoPage(QStringLiteral("/pit-wz")));
    findChild<QWidget*>(QStringLiteral("btnLinkOP"))->setToolTip(infoPage(QStringLiteral("/pit-op")));
    pnlStart->adjustSize();
}

void TfrmGlowna::FormShow()
{
    // FormShow runs once, from the first showEvent, so ToggleFullScreen and the startup checks do
    // not run again when the window is shown later.
    ToggleFullScreen();
    UpdateBottomButtons();
    if (!VersionCurrent) {
        lblNaglowek->setText(lblNaglowek->text() + QStringLiteral(" - nieaktualna wersja, POBIERZ AKTUALIZACJĘ!"));
        lblNaglowek->setStyleSheet(QStringLiteral("color:#E76E34"));
        lblNaglowek->adjustSize();
    }
    if (m_services.Options.czyUkrycFilmInstruktazowy)
        m_commands->Action(QStringLiteral("Filminstruktaowy1"))->setVisible(false);
    btnNowyRok->hide();
    if (newYearButton)
        btnNowyRok->show();
    // The red look applies only when the new-season button is itself shown.
    if (newYearButton && showReadButton)
        LendButtonLook(*btnNowyRok, QStringLiteral("btnNowyRokCzerwony"));
    btnPFR->setVisible(czyPfr != -1);
    HidePfrInfo();
    LayoutTopButtons();
    LayOutTitleStrip();
    CentreStartPage();
    // The update notice comes before the automatic news check, and the news check can be turned
    // off in the options.
    ShowAfterUpdateNotice();
    if (!m_services.Options.czyWylaczycWiadomosciAutomatyczne)
        CheckNews(true);
}

void TfrmGlowna::FormDestroy()
{
    m_services.OpenSet.InitialisedForms.clear();
    InitialisedSteps.clear();
}

void TfrmGlowna::showEvent(QShowEvent* e)
{
    QWidget::showEvent(e);
    // m_firstShowDone makes FormShow run on the first show only; later show events just call the
    // base class.
    if (!m_firstShowDone) {
        m_firstShowDone = true;
        FormShow();
    }
}
