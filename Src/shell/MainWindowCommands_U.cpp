// The main window's command table: every command of its menus, buttons and
// tiles with its caption, hint and handler, and the menus made of them.
#include "frmGlowna_U.h"

#include "FormKinds_U.h"
#include "PfrRelay_U.h"
#include "ProgramServices_U.h"
#include "TorvanButton.h"
#include "dmBazaDanych_U.h"
#include "frmKreator_U.h"
#include "frmKursyWalut_U.h"
#include "QvrPreview.h"

#include <QAction>
#include <QMenu>
#include <QPoint>

namespace {

// Gives the program's tax year as decimal text; the manual-update command sends it as the
// "rok_podatkowy" query value of the maker's update page.
QString yearText() { return QString::number(ProgramTaxYear); }

// The instructions of the forms (help pages of the items' names) and the
// partner portal's pages about the same forms.
struct Instruction {
    // Serves both as the command's object name and as the help topic, so the two must stay equal.
    const char* local;
    // The portal page's path comes from the second '_'-separated field of this name. For example,
    // "przepisy_PIT38_kalmora" gives "PIT38" and so the path "/przepisy/PIT38". A name without
    // that field would give the bare "/przepisy/".
    const char* portal;
    // The caption and hint are read as UTF-8, because they hold Polish letters. The names are read
    // as Latin-1.
    const char* caption;
    const char* hint;
};

// The order of these entries is the order of their items in the regulations menu. Their local
// items come first, then their portal items.
const Instruction DeclarationInstructions[] = {
    {"przepisy_PIT36", "przepisy_PIT36_kalmora", "Instrukcja do deklaracji PIT-36", "Osoby prowadzące działalność gospodarczą"},
    {"przepisy_PIT36L", "przepisy_PIT36L_kalmora", "Instrukcja do deklaracji PIT-36L", "Rozliczenie podatkiem liniowym 19%"},
    {"przepisy_PIT37", "przepisy_PIT37_kalmora", "Instrukcja do deklaracji PIT-37", "Osoby nieprowadzące działalności gospodarczej"},
    {"przepisy_PIT38", "przepisy_PIT38_kalmora", "Instrukcja do deklaracji PIT-38", "Zbycie papierów wartościowych"},
    {"przepisy_PIT39", "przepisy_PIT39_kalmora", "Instrukcja do deklaracji PIT-39", "Zbycie nieruchomości i praw majątkowych"},
};
// The annex instructions follow the declaration ones in the regulations menu, after a separator,
// with the same local-then-portal grouping.
const Instruction AnnexInstructions[] = {
    {"przepisy_PITD", "przepisy_PITD_kalmora", "Instrukcja do załącznika PIT/D", "Informacja o odliczeniu wydatków mieszkaniowych"},
    {"przepisy_PITO", "przepisy_PITO_kalmora", "Instrukcja do załącznika PIT/O", "Informacja o odliczeniach od dochodu i podatku"},
};

// Makes an empty drop-down menu with the common look. The owner is the Qt parent, so the menu is
// deleted with the window. The object name lets findChild reach it by name.
QMenu* makeMenu(QWidget* owner, const char* name)
{
    auto* m = new QMenu(owner);
    m->setObjectName(QString::fromLatin1(name));
    // Without this, QMenu does not show the actions' tooltips, so the hints given in the command
    // rows would never appear on hover.
    m->setToolTipsVisible(true);
    m->setStyleSheet(QStringLiteral(
        "QMenu{background:#E9F2F9;color:#132852;border:1px solid #3782BF;padding:2px;}"
        "QMenu::item{padding:5px 24px 5px 14px;}"
        "QMenu::item:selected{background:#3782BF;color:white;}"
        "QMenu::item:disabled{color:#9AA3AD;}"
        "QMenu::separator{height:1px;background:#BCCCE3;margin:3px 6px;}"));
    return m;
}

} // namespace

// Collects the object names of the commands and controls that must not be offered yet, because the
// filling method they start has no registered steps. Methods 1, 2 and 3 are the wizard, the active
// declarations and the employer forms. These are the same mode numbers that start, tile and
// prefilled pass in commandRows.
QStringList TfrmGlowna::CommandsNotYetAvailable()
{
    QStringList names;
    // A set of a filling method needs the first steps of that method.
    const bool wizard = MethodStepsRegistered(1);
    const bool active = MethodStepsRegistered(2);
    const bool employer = MethodStepsRegistered(3);
    // Without the wizard, its new-set item, its tile and both pre-filled-return items that target
    // the wizard (PIT-37 and PIT-38) are dropped.
    if (!wizard)
        names << QStringLiteral("MenuItem7") << QStringLiteral("pnlNowyZestaw") << QStringLiteral("MenuItem3")
              << QStringLiteral("MenuItem5");
    // Without the active declarations, their own entries are dropped: the PIT-OP statement item
    // and tile, and the two pre-filled items that target them.
    if (!active)
        names << QStringLiteral("MenuItem10") << QStringLiteral("pnlAktywne") << QStringLiteral("O1")
              << QStringLiteral("pnlOP") << QStringLiteral("MenuItem4") << QStringLiteral("MenuItem9");
    // Without the employer method, the five employer-form items are dropped. PIT-40 is not among
    // them, since it only shows a message.
    if (!employer)
        names << QStringLiteral("MenuItem8") << QStringLiteral("PIT4R1") << QStringLiteral("PIT8AR1")
              << QStringLiteral("IFT11") << QStringLiteral("IFT1R1");
    // Opening, saving and the footer step buttons go only when no method at all is registered. For
    // example, with only method 1 registered, the lists of methods 2 and 3 are returned, but
    // btnOtworz stays available.
    if (!wizard && !active && !employer)
        names << QStringLiteral("btnOtworz") << QStringLiteral("btnZapisz") << QStringLiteral("pnlOtworz")
              << QStringLiteral("btnWstecz") << QStringLiteral("btnDalej") << QStringLiteral("btnWroc");
    return names;
}

// Builds the whole command table as rows of object name, caption, hint and handler. The local
// lambdas below are factories: each call returns a new handler closure with its argument captured
// by value. Rows for chrome controls carry an empty caption and hint. The instruction rows are
// appended at the end, after the fixed rows.
std::vector<TCommandRow> TfrmGlowna::commandRows()
{
    // A page of the maker's site; without the service address the command
    // says so instead of doing nothing.
    const auto showPage = [this](const QString& path, const TFormFields& query) { m_services.OpenMakerPage(path, query); };
    // A handler for a maker page with no query. The path is copied into the closure, so the
    // temporary string passed in may go away.
    const auto page = [showPage](const QString& path) { return [showPage, path] { showPage(path, {}); }; };
    // A handler that reloads one dictionary, named by its DictionaryKind value.
    const auto reload = [this](int kind) { return [this, kind] { reloadDictionary(kind); }; };
    // The PIT-WZ entries only tell the user the request is past its deadline and point them to
    // PIT-37 in either method. The day comes from PitWzDeadlineDay. Both the menu item and the
    // start tile use this same handler.
    const auto pitWz = [this] {
        m_services.Messages.ShowInformation(QStringLiteral("Termin składania deklaracji PIT-WZ upłynął ")
                                                + QString::number(PitWzDeadlineDay) + QStringLiteral(" kwietnia. ")
                                                + QStringLiteral("\r\n\r\n")
                                                + QStringLiteral("Wypełnij deklarację PIT-37 w Kreatorze lub Aktywnej "
                                                                 "deklaracji."),
                                            1);
    };

    // Used by menu items: they go through startAfterClosing, whereas the start tiles call
    // StartNewSet directly with no form kind.
    const auto start = [this](int mode, TFormKind kind) { return [this, mode, kind] { startAfterClosing(mode, kind); }; };
    // The start tiles begin a set of the given method with FormKind::None.
    const auto tile = [this](int mode) { return [this, mode] { StartNewSet(mode, FormKind::None); }; };
    const auto help = [this](const QString& topic) { return [this, topic] { m_services.ShowHelp(topic); }; };
    // The kind is a string literal, so the captured pointer stays valid for the handler's whole
    // life. The order matters: the address check comes first, so a missing address never closes
    // the open set.
    const auto prefilled = [this](int mode, const char* kind) {
        return [this, mode, kind] {
            // Without the relay's address nothing is closed or started.
            if (m_services.MakerRelayAddress().trimmed().isEmpty()) {
                // The relay's address is read through m_services.MakerRelayAddress(); when it is
                // blank after trimming, only the message is shown and the handler returns.
                m_services.Messages.ShowInformation(PfrRelay::AddressMissingMessage, 1);
                return;
            }
            // An open set must close first. If CloseCurrentSet returns false, the request is
            // dropped and the current set stays as it was.
            if (frmKreator && !CloseCurrentSet())
                return;
            OpenPrefilledData(mode, QString::fromLatin1(kind));
        };
    };

    // The object names here are the keys by which buildMenus, CommandsNotYetAvailable and the
    // controls find their commands. A row with an empty handler, such as btnDravina, has no click
    // action of its own; its menu comes from setDropDownMenu.
    std::vector<TCommandRow> rows = {
        // Help menu.
        {QStringLiteral("MenuItem1"), QStringLiteral("Poradnik"), QStringLiteral("Uruchamia pomoc do programu"), help(QStringLiteral("wstep"))},
        {QStringLiteral("Filminstruktaowy1"), QStringLiteral("Film instruktażowy"), QStringLiteral("Co i jak możesz wykonać w programie"), [this] { ShowFilm(); }},
        {QStringLiteral("Wiadomoci1"), QStringLiteral("Wiadomości"), QStringLiteral("Dostęp do archiwum wiadomości"), [this] { CheckNews(false); }},
        {QStringLiteral("Ostatniezmiany1"), QStringLiteral("Ostatnie zmiany"), QStringLiteral("Wyświetla listę zmian dla każdej wersji programu"), help(QStringLiteral("ostatnie_zmiany"))},
        {QStringLiteral("FAQ1"), QStringLiteral("FAQ"), QStringLiteral("Najczęściej zadawane pytania"), help(QStringLiteral("FAQ"))},
        {QStringLiteral("Kursywalut1"), QStringLiteral("Kursy walut"), QStringLiteral("Sprawdź aktualny kurs wybranej waluty"),
         [this] { ShowExchangeRates(); }},
        {QStringLiteral("Export1"), QStringLiteral("Eksport"), QStringLiteral("Przenoszenie danych z programu do wersji on-line"),
         [this] { Export1Click(); }},
        {QStringLiteral("SwobodnywybrOPP1"), QStringLiteral("Swobodny wybór OPP"), {}, help(QStringLiteral("inne_operacje"))},
        {QStringLiteral("Sprawdaktualizacjautomatyczn1"), QStringLiteral("Sprawdź aktualizację automatyczną"),
         QStringLiteral("Wygodny i szybki sposób aktualizacji internetowej"), [this] { CheckForProgramUpdate(true, false); }},
        {QStringLiteral("menuPomocWymusAktu"), QStringLiteral("Wymuś aktualizację automatyczną"),
         QStringLiteral("Mimo braku wykrycia nowej wersji, zaktualizuj program"), [this] { CheckForProgramUpdate(false, true); }},
        {QStringLiteral("Aktualizujprogramrcznie1"), QStringLiteral("Aktualizuj program ręcznie"),
         QStringLiteral("W przypadku problemów z aktualizacją automatyczną"),
         [showPage] { showPage(QStringLiteral("/aktualizacja"), {{QStringLiteral("rok_podatkowy"), yearText()}}); }},
        {QStringLiteral("AktualizujlistUrzdwSkarbowych1"), QStringLiteral("Aktualizuj US"), QStringLiteral("Aktualizuje listę Urzędów Skarbowych"), reload(DictionaryKind::TaxOffices)},
        {QStringLiteral("AktualizujlisteOrganizacjiPoytkuPublicznego1"), QStringLiteral("Aktualizuj OPP"), QStringLiteral("Aktualizuje listę Organizacji Pożytku Publicznego"), reload(DictionaryKind::Opp)},
        {QStringLiteral("AktualizujlistKrajw1"), QStringLiteral("Aktualizuj kraje"), QStringLiteral("Aktualizuje listę krajów"), reload(DictionaryKind::Countries)},
        {QStringLiteral("AktualizujNaczelnikwUS1"), QStringLiteral("Aktualizuj Naczelników US"), QStringLiteral("Aktualizuje listę Naczelników Urzędów Skarbowych"), reload(DictionaryKind::TaxOfficeHeads)},
        {QStringLiteral("Aktualizujdzia1"), QStringLiteral("Aktualizuj działy specjalne produkcji rolnej"), QStringLiteral("Aktualizuje listę działów specjalnych produkcji rolnej"), reload(DictionaryKind::AgriBranches)},
        {QStringLiteral("Aktualizujkodypocztowe1"), QStringLiteral("Aktualizuj kody pocztowe"), QStringLiteral("Aktualizuje listę kodów pocztowych"), reload(DictionaryKind::PostalCodes)},
        {QStringLiteral("AktualizujkodyEKD1"), QStringLiteral("Aktualizuj listę kodów PKD"), QStringLiteral("Aktualizuje listę kodów klasyfikacji działalności gosp."), reload(DictionaryKind::Pkd)},
        {QStringLiteral("OprogramieMorvellTorvan20111"), QStringLiteral("O programie"), {}, [this] { ShowSplash(false); }},
        // New-set menu.
        {QStringLiteral("MenuItem7"), QStringLiteral("Kreator rozliczenia"), QStringLiteral("Wypełnienie deklaracji wspierane pytaniami z kreatora"), start(1, FormKind::None)},
        {QStringLiteral("MenuItem10"), QStringLiteral("Aktywne deklaracje"), QStringLiteral("Samodzielne wypełnianie pustych deklaracji bezpośrednio na formularzach"), start(2, FormKind::None)},
        {QStringLiteral("WniosekPITWZ1"), QStringLiteral("Wniosek PIT-WZ"), QStringLiteral("Wniosek o sporządzenie zeznania podatkowego przez Urząd Skarbowy"), pitWz},
        {QStringLiteral("O1"), QStringLiteral("Oświadczenie PIT-OP"), QStringLiteral("Oświadczenie o przekazniu 1% podatku organizacji pożytku publicznego"), start(2, FormKind::PITOP)},
        // Regulations menu (the instructions are added below).
        {QStringLiteral("przepisy_poradnik_kalmora"), QStringLiteral("Poradnik podatnika"), QStringLiteral("Poradnik portalu partnera"),
         page(QStringLiteral("/przepisy/poradnik"))},
        {QStringLiteral("przepisy_PD"), QStringLiteral("Ustawa o podatku dochodowym od osób fizycznych"), QStringLiteral("Informacje o sposobach rozliczeń"),
         help(QStringLiteral("przepisy_PD"))},
        // Advice menu: pages of the advice service, kept with the maker's pages.
        {QStringLiteral("ePunktKonsultacyjny1"), QStringLiteral("e-Punkt Konsultacyjny"), {}, page(QStringLiteral("/porady/e-punkt-konsultacyjny"))},
        {QStringLiteral("MenuItem2"), QStringLiteral("Wzory umów i regulaminów "), {}, page(QStringLiteral("/porady/wzory-umow"))},
        {QStringLiteral("Przykadyzycia1"), QStringLiteral("Przykłady z życia - kazusy"), {}, page(QStringLiteral("/porady/kazusy"))},
        // Employer menu.
        {QStringLiteral("MenuItem8"), QStringLiteral("PIT-11"), QStringLiteral("Informacja o dochodach oraz o pobranych zaliczkach na podatek dochodowy"), start(3, FormKind::PIT11)},
        {QStringLiteral("PIT4R1"), QStringLiteral("PIT-4R"), QStringLiteral("Deklaracja roczna o pobranych zaliczkach na podatek dochodowy"), start(3, FormKind::PIT4R)},
        {QStringLiteral("PIT8AR1"), QStringLiteral("PIT-8AR"), QStringLiteral("Deklaracja roczna o zryczałtowanym podatku dochodowym"), start(3, FormKind::PIT8AR)},
        {QStringLiteral("IFT11"), QStringLiteral("IFT-1"), QStringLiteral("Informacja o wysokości przychodu (dochodu) uzyskanego przez nierezydentów"), start(3, FormKind::IFT1)},
        {QStringLiteral("IFT1R1"), QStringLiteral("IFT-1R"), QStringLiteral("Informacja o wysokości przychodu (dochodu) uzyskanego przez nierezydentów - ROCZNIE"), start(3, FormKind::IFT1R)},
        {QStringLiteral("PIT401"), QStringLiteral("PIT-40"), QStringLiteral("Roczne obliczenie podatku od dochodu uzyskanego przez podatnika"),
         [this] {
             // The PIT-40 item stays in the employer menu but only explains that the form was
             // abolished from 2018. It starts nothing.
             m_services.Messages.ShowInformation(
                 QStringLiteral("Od roku 2018 - likwidacja PIT-40!\r\n\r\nNowelizacja ustawy o podatku doch. od osób "
                                "fizycznych\u00A0z 9 marca 2017 r. (Dz. U. z 2017 r. poz. 528) \r\nuchyliła obowiązek "
                                "sporządzania przez pracodawców zeznań rocznych PIT-40. \r\nOd roku 2018 rozliczenie PIT "
                                "przez pracodawcę zostało zastąpione rozliczeniem PIT przez urząd skarbowy."),
                 1);
         }},
        // Pre-filled returns menu.
        {QStringLiteral("MenuItem3"), QStringLiteral("Wstępnie wypełniona deklaracja PIT-37 - Kreator"), QStringLiteral("Pobierz PIT-37 z Portalu Podatnika do Kreatora"), prefilled(1, "PIT-37")},
        {QStringLiteral("MenuItem4"), QStringLiteral("Wstępnie wypełniona deklaracja PIT-37 - Aktywne deklaracje"), QStringLiteral("Pobierz PIT-37 z Portalu Podatnika do Aktywnych Deklaracji"), prefilled(2, "PIT-37")},
        {QStringLiteral("MenuItem5"), QStringLiteral("Wstępnie wypełniona deklaracja PIT-38 - Kreator"), QStringLiteral("Pobierz PIT-38 z Portalu Podatnika do Kreatora"), prefilled(1, "PIT-38")},
        {QStringLiteral("MenuItem9"), QStringLiteral("Wstępnie wypełniona deklaracja PIT-38 - Aktywne deklaracje"), QStringLiteral("Pobierz PIT-38 z Portalu Podatnika do Aktywnych Deklaracji"), prefilled(2, "PIT-38")},
        {QStringLiteral("MenuItem27"), QStringLiteral("Przeczytaj o usłudze PFR"), QStringLiteral("Dowiedz się więcej o usłudze Wstępnie wypełnionej deklaracji z Portalu Podatnika"),
         help(QStringLiteral("wstep_wstepnie_wypelniony_pit_pfr"))},
        // E-declarations menu.
        {QStringLiteral("menuEdeklaracjePojedyncze"), QStringLiteral("Wysyłka pojedyncza"), {}, [this] { OpenEDeclarations(false); }},
        {QStringLiteral("MenuItem12"), QStringLiteral("Wysyłka masowa"), {}, [this] { OpenBatchFiling(this); }},

        // Title strip.
        {QStringLiteral("btnClose"), {}, {}, [this] { close(); }},
        {QStringLiteral("btnFullScreen"), {}, {}, [this] { ToggleFullScreen(); }},
        {QStringLiteral("TorvanSCPanel1"), {}, {}, [this] { showMinimized(); }},
        // Top buttons with a window of their own; "Porady" opens its drop-down menu.
        {QStringLiteral("btnOtworz"), {}, {}, [this] { OpenSavedSet(); }},
        {QStringLiteral("btnZapisz"), {}, {}, [this] { SaveCurrentSet(); }},
        {QStringLiteral("btnEDeklaracje"), {}, {}, [this] { OpenEDeclarations(false); }},
        {QStringLiteral("btnProgramy"), {}, {}, [this] { ShowOtherPrograms(); }},
        {QStringLiteral("btnDlaBiznesu"), {}, {}, [this] { ShowOtherPrograms(); }},
        {QStringLiteral("btn1procent"), {}, {}, [this] { btn1procentClick(); }},
        {QStringLiteral("btnNowyRok"), {}, {}, [this] { ShowNewSeasonPage(); }},
        {QStringLiteral("btnDravina"), {}, {}, {}},
        // Start tiles and the buttons on them.
        {QStringLiteral("pnlNowyZestaw"), {}, {}, tile(1)},
        {QStringLiteral("pnlAktywne"), {}, {}, tile(2)},
        {QStringLiteral("pnlOtworz"), {}, {}, [this] { OpenSavedSet(); }},
        {QStringLiteral("pnlWZ"), {}, {}, pitWz},
        {QStringLiteral("pnlOP"), {}, {}, start(2, FormKind::PITOP)},
        {QStringLiteral("pnlImportMasowy"), {}, {}, [this] { ImportEDeclarationsInBulk(); }},
        {QStringLiteral("pnlWysylkaMasowa"), {}, {}, [this] { OpenBatchFiling(nullptr); }},
        {QStringLiteral("TorvanButton1"), {}, {}, help(QStringLiteral("opis_PIT_WZ"))},
        {QStringLiteral("TorvanButton2"), {}, {}, help(QStringLiteral("opis_PIT_OP"))},
        {QStringLiteral("btnLinkWZ"), {}, {}, [this] { OpenInfoLink(findChild<QWidget*>(QStringLiteral("btnLinkWZ"))->toolTip()); }},
        {QStringLiteral("btnLinkOP"), {}, {}, [this] { OpenInfoLink(findChild<QWidget*>(QStringLiteral("btnLinkOP"))->toolTip()); }},
        // Footer buttons of an open set.
        {QStringLiteral("btnWstecz"), {}, {}, [this] { if (frmKreator) frmKreator->actWstecz->trigger(); }},
        {QStringLiteral("btnDalej"), {}, {}, [this] { if (frmKreator) frmKreator->actDalej->trigger(); }},
        {QStringLiteral("btnWroc"), {}, {}, [this] {
             // The footer buttons act on the wizard form, so each handler does nothing while no
             // set is open.
             if (!frmKreator)
                 return;
             // If the wizard tab is active, pcZawartoscChange runs on it. Otherwise the wizard tab
             // is shown.
             if (frmKreator->WizardTabActive())
                 frmKreator->pcZawartoscChange();
             else
                 frmKreator->ShowWizardTab();
         }},
        {QStringLiteral("btnSprawdz"), {}, {}, [this] { CheckDeclarations(false); }},
        // The host's print menu, below the button.
        {QStringLiteral("btnWydruk"), {}, {}, [this] {
             // The print menu belongs to the open set's form. It pops up at the button's
             // bottom-left corner in global coordinates, so it opens just below the button.
             if (frmKreator)
                 frmKreator->mnuWydruk->popup(btnWydruk->mapToGlobal(QPoint(0, btnWydruk->height())));
         }},
        {QStringLiteral("btnEdeklaracjeBottom"), {}, {}, [this] { OpenEDeclarations(true); }},
    };
    // The lambda captures by reference because it appends to rows. It adds two rows per entry, the
    // local help row first and then the portal page row.
    const auto addInstructions = [&](const Instruction* begin, const Instruction* end) {
        for (const Instruction* i = begin; i != end; ++i) {
            // The program's own help page about the form, of the item's name.
            const QString local = QString::fromLatin1(i->local);
            // The local name is used twice, as the row's key and as the help topic.
            rows.push_back({local, QString::fromUtf8(i->caption), QString::fromUtf8(i->hint), help(local)});
            // Pages of the partner portal, kept with the maker's pages under the service address.
            const QString portal = QString::fromLatin1(i->portal);
            // The portal row shares the caption and hint with the local one, so the two menu items
            // look alike and differ only in where they lead.
            rows.push_back({portal, QString::fromUtf8(i->caption), QString::fromUtf8(i->hint),
                            page(QStringLiteral("/przepisy/") + portal.section(u'_', 1, 1))});
        }
    };
    // The declaration rows are appended before the annex rows. Row order does not fix menu order,
    // because buildMenus places items by name.
    addInstructions(std::begin(DeclarationInstructions), std::end(DeclarationInstructions));
    addInstructions(std::begin(AnnexInstructions), std::end(AnnexInstructions));
    return rows;
}

// Builds each top-button menu from the command table by object name, with MenuSeparator marking
// separators. It dereferences m_commands, and it hands the menus to the top buttons, which stay
// null until BuildChrome has made them. So both must exist before this runs.
void TfrmGlowna::buildMenus()
{
    const TCommands& c = *m_commands;
    const QString sep = MenuSeparator;
    acPomoc = makeMenu(this, "acPomoc");
    c.AddToMenu(acPomoc, {"MenuItem1", "Filminstruktaowy1", sep, "Wiadomoci1", "Ostatniezmiany1", "FAQ1", sep,
                          "Kursywalut1", "Export1", "SwobodnywybrOPP1", sep});
    // These two items are added to the help menu but hidden from the start. The aboutToShow hook
    // below hides the OPP item again each time the menu opens.
    c.Action(QStringLiteral("Export1"))->setVisible(false);
    c.Action(QStringLiteral("SwobodnywybrOPP1"))->setVisible(false);
    // The update submenu is added after the help menu's last separator. The "O programie" item is
    // added after it, so that item ends up last.
    acAktualizacja = makeMenu(this, "Aktualizacja");
    acAktualizacja->setTitle(QStringLiteral("Aktualizacja"));
    // addMenu returns the QAction that stands for the submenu in acPomoc. The object name and
    // tooltip are set on that action, and the tooltip shows because makeMenu turned tooltips on.
    QAction* sub = acPomoc->addMenu(acAktualizacja);
    sub->setObjectName(QStringLiteral("Aktualizacja1"));
    sub->setToolTip(QStringLiteral("Korzystaj zawsze z najnowszej wersji programu!"));
    c.AddToMenu(acAktualizacja, {"Sprawdaktualizacjautomatyczn1", "menuPomocWymusAktu", "Aktualizujprogramrcznie1", sep,
                                 "AktualizujlistUrzdwSkarbowych1", "AktualizujlisteOrganizacjiPoytkuPublicznego1",
                                 "AktualizujlistKrajw1", "AktualizujNaczelnikwUS1", "Aktualizujdzia1",
                                 "Aktualizujkodypocztowe1", "AktualizujkodyEKD1"});
    c.AddToMenu(acPomoc, {"OprogramieMorvellTorvan20111"});

    acNowy = makeMenu(this, "acNowy");
    c.AddToMenu(acNowy, {"MenuItem7", "MenuItem10", "WniosekPITWZ1", "O1"});

    acPrzepisy = makeMenu(this, "acPrzepisy");
    // Resulting order: the five local declaration instructions, the taxpayer's guide, the five
    // portal declaration pages, a separator, the two local annex instructions, the two portal
    // annex pages, a separator and the act on income tax.
    QStringList regulations;
    for (const Instruction& i : DeclarationInstructions)
        regulations << QString::fromLatin1(i.local);
    regulations << QStringLiteral("przepisy_poradnik_kalmora");
    for (const Instruction& i : DeclarationInstructions)
        regulations << QString::fromLatin1(i.portal);
    regulations << sep;
    for (const Instruction& i : AnnexInstructions)
        regulations << QString::fromLatin1(i.local);
    for (const Instruction& i : AnnexInstructions)
        regulations << QString::fromLatin1(i.portal);
    regulations << sep << QStringLiteral("przepisy_PD");
    c.AddToMenu(acPrzepisy, regulations);

    acDravina = makeMenu(this, "acDravina");
    c.AddToMenu(acDravina, {"ePunktKonsultacyjny1", "MenuItem2", "Przykadyzycia1"});

    acDlaPracodawcy = makeMenu(this, "acDlaPracodawcy");
    c.AddToMenu(acDlaPracodawcy, {"MenuItem8", "PIT4R1", "PIT8AR1", "IFT11", "IFT1R1", sep, "PIT401"});

    acPFR = makeMenu(this, "acPFR");
    c.AddToMenu(acPFR, {"MenuItem3", "MenuItem4", "MenuItem5", "MenuItem9", sep, "MenuItem27"});

    acEdeklaracje = makeMenu(this, "acEdeklaracje");
    c.AddToMenu(acEdeklaracje, {"menuEdeklaracjePojedyncze", "MenuItem12"});

    // "Swobodny wybór OPP" is never offered.
    for (QMenu* m : {acPomoc, acPFR})
        connect(m, &QMenu::aboutToShow, this, [this] { m_commands->Action(QStringLiteral("SwobodnywybrOPP1"))->setVisible(false); });

    // Each top button gets its drop-down menu; clicking one of these buttons opens the menu rather
    // than running a command.
    btnPomoc->setDropDownMenu(acPomoc);
    btnNowy->setDropDownMenu(acNowy);
    btnPrzepisy->setDropDownMenu(acPrzepisy);
    btnDravina->setDropDownMenu(acDravina);
    btnDlaPracodawcy->setDropDownMenu(acDlaPracodawcy);
    btnPFR->setDropDownMenu(acPFR);
}

// Shows the exchange-rate window. When a set is open on its forms tab, the window is tied to the
// selected cell of the form editor, so a chosen rate can land in that cell.
void TfrmGlowna::ShowExchangeRates()
{
    TfrmKursyWalut window(m_services, this);
    // The editor is taken only while the set's forms tab is active; on any other tab, or with no
    // set, no cell is targeted.
    TQvrPreview* editor = frmKreator && frmKreator->FormsTabActive() ? frmKreator->qvrEdytor : nullptr;
    TQvrCustomCell* cell = editor ? editor->GetSelectedCell() : nullptr;
    // With no target cell the window gets nullptr and is only for looking up rates.
    window.SetTargetCell(cell);
    // An open in-place editor over the cell would write its own text back
    // over the rate's result.
    if (cell)
        editor->CloseEditor(cell, false);
    // Nothing is stored when the window is not accepted, when there was no target cell, or when
    // the set was closed while the window was open. frmKreator is checked again here because the
    // modal loop may have run such a close.
    if (window.ShowModal() != mrOk || !cell || !frmKreator)
        return;
    // Stores the cell's new value into the form through the editor, after the in-place editor was
    // closed above.
    editor->StoreCellValue(cell);
}
