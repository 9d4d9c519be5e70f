/*
 * A three-page wizard window plus the panels it builds. The window keeps its pages inside m_pages
 * and shows one at a time through ShowFrame, which also resizes and centres the window around that
 * page. btnDalejClick moves the state along from introduction, to login and download, to summary,
 * and finally writes the persons and closes. The summary reads "pod_"/"mal_" keys from the host
 * set's global node into per-person label panels, paints required empty fields red, and writes the
 * person editor's result back to the same keys. The summary owns those panels and rebuilds them
 * each time it is filled.
 */
#include "frmKreatorPFR_U.h"

#include "HouseLook_U.h"
#include "KreatorDane_U.h"
#include "PersonRecords_U.h"
#include "ProgramServices_U.h"
#include "TaxScale_U.h"
#include "TorvanButton.h"
#include "frmKreatorPFR_logowanie_U.h"
#include "frmKreator_U.h"
#include "frmPodatnicyBrow_U.h"
#include "frmPodatnicyEdytor_U.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QScrollArea>

namespace {

// Text colours for the description labels: MarkMissingData switches each one between Normal and
// Missing.
const QColor Normal(19, 40, 82);
const QColor Missing(Qt::red);

// Key prefix per person: the spouse's country lives under "mal_" + "kraj" = "mal_kraj", the
// taxpayer's under "pod_kraj".
QString prefixOf(bool spouse) { return spouse ? QStringLiteral("mal_") : QStringLiteral("pod_"); }

QLabel* wrapped(QWidget* parent, const QString& text, bool bold = false)
{
    auto* l = new QLabel(text, parent);
    l->setWordWrap(true);
    l->setFont(HouseLook::Font(QStringLiteral("Arial"), 13, bold));
    return l;
}

// Changes only the palette's text role, so font and other roles stay as they were; calling it
// again with Normal undoes an earlier Missing.
void paint(QLabel* label, const QColor& colour)
{
    QPalette p = label->palette();
    p.setColor(QPalette::WindowText, colour);
    label->setPalette(p);
}

} // namespace

// ---------------------------------------------------------------- page 1

TfrmKreatorPFR_wstep::TfrmKreatorPFR_wstep(QWidget* parent) : QFrame(parent)
{
    setObjectName(QStringLiteral("frmKreatorPFR_wstep"));
    // The fixed size matters: ShowFrame builds the window size from the page's width() and
    // height().
    setFixedSize(679, 300);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(30, 30, 30, 20);
    column->addWidget(wrapped(this, QStringLiteral("Wybrałeś wypełnienie deklaracji podatkowych z pomocą danych pobranych z "
                                                   "Ministerstwa Finansów.\r\n\r\nPobierzesz dane z MF z PIT-11, PIT-8C i PIT-R, "
                                                   "dopiszesz ewentualnie odliczenia i wyślesz e-deklarację do urzędu.")));
    column->addSpacing(20);
    column->addWidget(wrapped(this, QStringLiteral("Aby kontynuować naciśniej DALEJ."), true));
    column->addStretch(1);
}

// ---------------------------------------------------------------- data panel

TfrmKreatorPFRWczytaneDane::TfrmKreatorPFRWczytaneDane(const QString& title, QWidget* parent) : QFrame(parent)
{
    setObjectName(QStringLiteral("frmKreatorPFRWczytaneDane"));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(10, 6, 10, 6);
    labWczytaneDane = wrapped(this, title, true);
    labWczytaneDane->setObjectName(QStringLiteral("labWczytaneDane"));
    column->addWidget(labWczytaneDane);
    auto* grid = new QGridLayout;
    grid->setVerticalSpacing(3);
    column->addLayout(grid);
    int row = 0;
    // Adds a description label and a value label on the current grid row, then moves row on, since
    // row is captured by reference. The value is named after name, and the description is that
    // name plus "_opis".
    const auto pair = [&](QLabel*& description, QLabel*& value, const char* name, const QString& caption) {
        const QString n = QString::fromLatin1(name);
        description = new QLabel(caption, this);
        description->setObjectName(n + QStringLiteral("_opis"));
        paint(description, Normal);
        value = new QLabel(this);
        value->setWordWrap(true);
        value->setObjectName(n);
        // Values can be selected with the mouse so the user can copy the received data.
        value->setTextInteractionFlags(Qt::TextSelectableByMouse);
        value->setFont(HouseLook::Font(QStringLiteral("Arial"), 13, true));
        grid->addWidget(description, row, 0);
        grid->addWidget(value, row, 1);
        ++row;
    };
    pair(labNipPesel_opis, labNipPesel, "labNipPesel", QStringLiteral("Identyfikator podatkowy NIP/PESEL:"));
    pair(labImie_opis, labImie, "labImie", QStringLiteral("Pierwsze imię:"));
    pair(labNazwisko_opis, labNazwisko, "labNazwisko", QStringLiteral("Nazwisko:"));
    pair(labDataUr_opis, labDataUr, "labDataUr", QStringLiteral("Data urodzenia (dd-mm-rrrr):"));
    pair(LabUS_opis, LabUS, "LabUS", QStringLiteral("Urząd skarbowy:"));
    pair(labKraj_opis, labKraj, "labKraj", QStringLiteral("Kraj:"));
    pair(labWojewodztwo_opis, labWojewodztwo, "labWojewodztwo", QStringLiteral("Województwo:"));
    pair(labPowiat_opis, labPowiat, "labPowiat", QStringLiteral("Powiat:"));
    pair(labGmina_opis, labGmina, "labGmina", QStringLiteral("Gmina:"));
    pair(labUlica_opis, labUlica, "labUlica", QStringLiteral("Ulica:"));
    pair(labNrDomu_opis, labNrDomu, "labNrDomu", QStringLiteral("Nr domu:"));
    pair(LabNrLokalu_opis, LabNrLokalu, "LabNrLokalu", QStringLiteral("Nr lokalu:"));
    pair(labMiejscowosc_opis, labMiejscowosc, "labMiejscowosc", QStringLiteral("Miejscowość:"));
    pair(labKodPocztowy_opis, labKodPocztowy, "labKodPocztowy", QStringLiteral("Kod pocztowy:"));
    pair(LabPoczta_opis, LabPoczta, "LabPoczta", QStringLiteral("Poczta:"));
    // Only the value column grows, so the descriptions keep their natural width.
    grid->setColumnStretch(1, 1);
    btnUzupelnijDane = new TTorvanButton(QStringLiteral("Zmień lub uzupełnij dane wyświetlone na czerwono"), this);
    btnUzupelnijDane->setObjectName(QStringLiteral("btnUzupelnijDane"));
    btnUzupelnijDane->setFixedSize(330, 25);
    column->addWidget(btnUzupelnijDane, 0, Qt::AlignHCenter);
    column->addStretch(1);
}

// ---------------------------------------------------------------- page 3

TfrmKreatorPFR_podsumowanie::TfrmKreatorPFR_podsumowanie(TfrmKreatorPFR& dialog, QWidget* parent)
    : QFrame(parent), m_dialog(dialog)
{
    setObjectName(QStringLiteral("frmKreatorPFR_podsumowanie"));
    // This width fits both persons side by side; FillSummary cuts it to 450 when only one person's
    // return was fetched.
    setFixedSize(900, 575);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    panListaPitow = new QScrollArea(this);
    panListaPitow->setObjectName(QStringLiteral("panListaPitow"));
    panListaPitow->setFixedHeight(128);
    panListaPitow->setWidgetResizable(true);
    panListaPitow->setFrameShape(QFrame::NoFrame);
    auto* lists = new QWidget;
    auto* halves = new QHBoxLayout(lists);
    halves->setContentsMargins(0, 0, 0, 0);
    halves->setSpacing(0);
    const auto half = [&](QFrame*& panel, QListWidget*& list, const char* name, const char* listName, const QString& caption) {
        panel = new QFrame(lists);
        panel->setObjectName(QString::fromLatin1(name));
        auto* l = new QVBoxLayout(panel);
        l->setContentsMargins(10, 6, 10, 6);
        l->addWidget(wrapped(panel, caption, true));
        list = new QListWidget(panel);
        list->setObjectName(QString::fromLatin1(listName));
        list->setFixedHeight(84);
        l->addWidget(list);
    };
    half(panPierwszaFirmaPod, listFirmyPod, "panPierwszaFirmaPod", "listFirmyPod",
         QStringLiteral("Lista PIT-ów wczytanych od pracodawców Podatnika:"));
    half(malPierwszaFirmaPod, listFirmyMal, "malPierwszaFirmaPod", "listFirmyMal",
         QStringLiteral("Lista PIT-ów wczytanych od pracodawców Małżonka:"));
    // The taxpayer's list half is 444 wide, the same as panDanePodatnika below it, so the two
    // taxpayer columns line up; the spouse halves take what is left.
    panPierwszaFirmaPod->setFixedWidth(444);
    halves->addWidget(panPierwszaFirmaPod);
    halves->addWidget(malPierwszaFirmaPod, 1);
    panListaPitow->setWidget(lists);
    column->addWidget(panListaPitow);
    auto* hosts = new QHBoxLayout;
    hosts->setSpacing(0);
    panDanePodatnika = new QFrame(this);
    panDanePodatnika->setObjectName(QStringLiteral("panDanePodatnika"));
    panDanePodatnika->setFixedWidth(444);
    panDaneMalzonka = new QFrame(this);
    panDaneMalzonka->setObjectName(QStringLiteral("panDaneMalzonka"));
    // Each host gets an empty layout so that FillSummary can add a data panel through
    // host->layout().
    for (QFrame* host : {panDanePodatnika, panDaneMalzonka}) {
        auto* l = new QVBoxLayout(host);
        l->setContentsMargins(0, 0, 0, 0);
    }
    hosts->addWidget(panDanePodatnika);
    hosts->addWidget(panDaneMalzonka, 1);
    column->addLayout(hosts, 1);
}

// Example: " polska " becomes "POLSKA" and is Polish, "Niemcy" is not. Because an empty country
// also counts as Polish, a person without a country still has to supply province, district,
// commune and post office.
bool TfrmKreatorPFR_podsumowanie::IsPolishAddress(const QString& country)
{
    const QString c = country.trimmed().toUpper();
    return c.isEmpty() || c == QLatin1String("POLSKA");
}

// The first pass lowers only ASCII A–Z, and the second maps the nine Polish capitals; any other
// non-ASCII letter is left as it is. Example: "ŚLĄSKIE" becomes "ŚlĄskie" after the first pass and
// "śląskie" after the second.
QString TfrmKreatorPFR_podsumowanie::LowerCaseRegion(const QString& text)
{
    QString out = text;
    for (QChar& c : out)
        if (c >= u'A' && c <= u'Z')
            c = QChar(c.unicode() - 'A' + 'a');
    // The two arrays are parallel: Capitals[i] turns into Smalls[i]. The loop stops at Capitals'
    // terminating zero.
    static const char16_t Capitals[] = u"ĄĘŚĆŃÓŹŻŁ";
    static const char16_t Smalls[] = u"ąęśćńóźżł";
    for (int i = 0; Capitals[i]; ++i)
        out.replace(QChar(Capitals[i]), QChar(Smalls[i]));
    return out;
}

// Nulling the pointers makes DataOf return null, so the fill, mark and completeness methods skip a
// person with no panel. Deleting a widget also takes it out of its host's layout.
void TfrmKreatorPFR_podsumowanie::FreeDataFrames()
{
    delete TaxpayerData;
    TaxpayerData = nullptr;
    delete SpouseData;
    SpouseData = nullptr;
}

void TfrmKreatorPFR_podsumowanie::FillSummary()
{
    // Each call starts over: old panels are deleted and both lists are cleared, so a repeated fill
    // does not add items twice.
    FreeDataFrames();
    listFirmyPod->clear();
    listFirmyMal->clear();
    const bool taxpayer = m_dialog.IsTaxpayerPfrChosen();
    const bool spouse = m_dialog.IsSpousePfrChosen();
    // tag 0 is the taxpayer and 1 the spouse; each panel's button opens the editor for its own
    // person.
    const auto make = [this](QFrame* host, const QString& title, int tag) {
        auto* panel = new TfrmKreatorPFRWczytaneDane(title, host);
        host->layout()->addWidget(panel);
        connect(panel->btnUzupelnijDane, &QPushButton::clicked, this, [this, tag] { EditPersonData(tag == 1); });
        return panel;
    };
    if (taxpayer)
        TaxpayerData = make(panDanePodatnika, QStringLiteral("Wczytane dane Podatnika"), 0);
    if (spouse)
        SpouseData = make(panDaneMalzonka, QStringLiteral("Wczytane dane Małżonka"), 1);
    // The taxpayer is handled first, then the spouse. Labels must be filled before
    // MarkMissingData, which reads their text.
    for (bool s : {false, true}) {
        if (!(s ? spouse : taxpayer))
            continue;
        FillEmployerList(s);
        FillPersonLabels(s);
        MarkMissingData(s);
    }
    // This must be set before ShowFrame runs, because the window size is taken from this page's
    // width.
    setFixedWidth(taxpayer && spouse ? 900 : 450);
    panPierwszaFirmaPod->setVisible(taxpayer);
    panDanePodatnika->setVisible(taxpayer);
    malPierwszaFirmaPod->setVisible(spouse);
    panDaneMalzonka->setVisible(spouse);
}

void TfrmKreatorPFR_podsumowanie::FillEmployerList(bool spouse)
{
    QListWidget* list = spouse ? listFirmyMal : listFirmyPod;
    // The employer names arrive in one string separated by '*': "A*B" gives the items "1. A" and
    // "2. B", and an empty string leaves the list empty.
    const QString names = m_dialog.Global().GetString(prefixOf(spouse) + QStringLiteral("firmy_pfr"));
    if (names.isEmpty())
        return;
    const QStringList items = names.split(u'*');
    for (int k = 0; k < items.size(); ++k)
        list->addItem(QString::number(k + 1) + QStringLiteral(". ") + items[k]);
}

void TfrmKreatorPFR_podsumowanie::FillPersonLabels(bool spouse)
{
    TfrmKreatorPFRWczytaneDane* d = DataOf(spouse);
    if (!d)
        return;
    TKreatorDaneNode& g = m_dialog.Global();
    const QString p = prefixOf(spouse);
    const auto key = [&](const char* name) { return g.GetString(p + QString::fromLatin1(name)); };
    d->labNipPesel->setText(key("PESEL_NIP"));
    d->labImie->setText(key("Imie1"));
    d->labNazwisko->setText(key("Nazwisko"));
    const QDate born = g.GetDate(p + QStringLiteral("dataur")).date();
    // A date that is invalid or from 1899 or earlier is shown as empty, the same rule
    // EditPersonData uses to treat a date as absent.
    d->labDataUr->setText(born.isValid() && born.year() > 1899 ? born.toString(QStringLiteral("dd-MM-yyyy")) : QString());
    d->LabUS->setText(key("urzad_skarbowy"));
    d->labKraj->setText(key("kraj"));
    d->labWojewodztwo->setText(key("wojewodztwo"));
    d->labPowiat->setText(key("powiat"));
    d->labGmina->setText(key("gmina"));
    d->labUlica->setText(key("ulica"));
    d->labNrDomu->setText(key("nrdomu"));
    d->LabNrLokalu->setText(key("nrlokalu"));
    d->labMiejscowosc->setText(key("miejscowosc"));
    d->labKodPocztowy->setText(key("kodpocztowy"));
    d->LabPoczta->setText(key("poczta"));
}

void TfrmKreatorPFR_podsumowanie::MarkMissingData(bool spouse)
{
    TfrmKreatorPFRWczytaneDane* d = DataOf(spouse);
    if (!d)
        return;
    // The Polish-address rule is read from the country label's text, so FillPersonLabels must
    // already have run.
    const bool polish = IsPolishAddress(d->labKraj->text());
    struct Pair {
        QLabel* description;
        QLabel* value;
        bool required;
    };
    // Office, country, house number, town and postcode are always required; province, district,
    // commune and post office only for a Polish address. Name, identifier, birth date, street and
    // flat number are never painted.
    const Pair pairs[] = {
        {d->LabUS_opis, d->LabUS, true},
        {d->labKraj_opis, d->labKraj, true},
        {d->labWojewodztwo_opis, d->labWojewodztwo, polish},
        {d->labPowiat_opis, d->labPowiat, polish},
        {d->labGmina_opis, d->labGmina, polish},
        {d->labNrDomu_opis, d->labNrDomu, true},
        {d->labMiejscowosc_opis, d->labMiejscowosc, true},
        {d->labKodPocztowy_opis, d->labKodPocztowy, true},
        {d->LabPoczta_opis, d->LabPoczta, polish},
    };
    for (const Pair& p : pairs)
        paint(p.description, p.required && p.value->text().trimmed().isEmpty() ? Missing : Normal);
}

// This uses the same required set as MarkMissingData, so the two lists must change together. A
// person with no panel counts as complete and never blocks the summary.
bool TfrmKreatorPFR_podsumowanie::PersonComplete(bool spouse) const
{
    const TfrmKreatorPFRWczytaneDane* d = DataOf(spouse);
    if (!d)
        return true;
    const auto filled = [](const QLabel* l) { return !l->text().trimmed().isEmpty(); };
    for (const QLabel* l : {d->LabUS, d->labKraj, d->labNrDomu, d->labMiejscowosc, d->labKodPocztowy})
        if (!filled(l))
            return false;
    if (IsPolishAddress(d->labKraj->text()))
        for (const QLabel* l : {d->labWojewodztwo, d->labPowiat, d->labGmina, d->LabPoczta})
            if (!filled(l))
                return false;
    return true;
}

bool TfrmKreatorPFR_podsumowanie::ValidateSummary()
{
    // The taxpayer is checked first. The first incomplete person gets red marks and a message and
    // stops the check, so the spouse is not examined while the taxpayer is incomplete.
    for (bool spouse : {false, true}) {
        if (!(spouse ? m_dialog.IsSpousePfrChosen() : m_dialog.IsTaxpayerPfrChosen()) || PersonComplete(spouse))
            continue;
        MarkMissingData(spouse);
        m_dialog.Services().Messages.ShowInformation(spouse ? QStringLiteral("Uzupełnij wymagane informacje o małżonku.")
                                                            : QStringLiteral("Uzupełnij wymagane informacje o podatniku."),
                                                     1);
        return false;
    }
    return true;
}

void TfrmKreatorPFR_podsumowanie::EditPersonData(bool spouse)
{
    // Copies the person's global keys into a record, runs the person editor modally, and on
    // confirmation writes every key back, then refreshes the labels and red marks.
    TKreatorDaneNode& g = m_dialog.Global();
    const QString p = prefixOf(spouse);
    const auto key = [&](const char* name) { return g.GetString(p + QString::fromLatin1(name)).trimmed(); };
    TPersonRecord person;
    person.Nazwisko = key("Nazwisko");
    person.Imie1 = key("Imie1");
    person.PeselNip = key("PESEL_NIP");
    const QDate born = g.GetDate(p + QStringLiteral("dataur")).date();
    if (born.isValid() && born.year() > 1899)
        person.DataUr = born;
    person.UrzadSk = key("urzad_skarbowy");
    person.Rachunek = key("rachunek");
    person.Telefon = key("telefon");
    person.Email = key("email");
    // The flags follow the fields: an empty telephone with email "a@b" still gives CzyTelefonEmail
    // 1.
    person.CzyRachunek = person.Rachunek.isEmpty() ? 0 : 1;
    person.CzyTelefonEmail = person.Telefon.isEmpty() && person.Email.isEmpty() ? 0 : 1;
    TAddressRecord& a = person.Address;
    a.Kraj = key("kraj");
    a.Wojewodztwo = LowerCaseRegion(key("wojewodztwo"));
    a.Powiat = key("powiat");
    a.Gmina = key("gmina");
    a.Ulica = key("ulica");
    a.NrDomu = key("nrdomu");
    a.NrLokalu = key("nrlokalu");
    a.Miejscowosc = key("miejscowosc");
    a.KodPocztowy = key("kodpocztowy");
    a.Poczta = key("poczta");

    TfrmPodatnicyEdytor editor(m_dialog.Services(), &m_dialog);
    editor.ForSpouse = spouse;
    editor.OpenSet = &m_dialog.Host().Data();
    // The identifier the return was fetched with stays as it is.
    editor.IdentifierLocked = spouse ? m_dialog.IsSpousePfrChosen() : m_dialog.IsTaxpayerPfrChosen();
    TfrmPodatnicyBrow::PersonToEditor(person, editor);
    editor.ShowModal();
    if (!editor.Confirmed)
        return;
    TfrmPodatnicyBrow::EditorToPerson(editor, person, true);
    g.SetString(p + QStringLiteral("Nazwisko"), person.Nazwisko);
    g.SetString(p + QStringLiteral("Imie1"), person.Imie1);
    g.SetString(p + QStringLiteral("PESEL_NIP"), person.PeselNip);
    // Without a valid date the key is overwritten with 0 rather than keeping an older date.
    if (person.DataUr.isValid())
        g.SetDate(p + QStringLiteral("dataur"), person.DataUr);
    else
        g.SetFloat(p + QStringLiteral("dataur"), 0);
    g.SetString(p + QStringLiteral("urzad_skarbowy"), person.UrzadSk);
    g.SetString(p + QStringLiteral("rachunek"), person.Rachunek);
    g.SetString(p + QStringLiteral("telefon"), person.Telefon);
    g.SetString(p + QStringLiteral("email"), person.Email);
    g.SetString(p + QStringLiteral("kraj"), a.Kraj);
    g.SetString(p + QStringLiteral("wojewodztwo"), a.Wojewodztwo);
    g.SetString(p + QStringLiteral("powiat"), a.Powiat);
    g.SetString(p + QStringLiteral("gmina"), a.Gmina);
    g.SetString(p + QStringLiteral("ulica"), a.Ulica);
    g.SetString(p + QStringLiteral("nrdomu"), a.NrDomu);
    g.SetString(p + QStringLiteral("nrlokalu"), a.NrLokalu);
    g.SetString(p + QStringLiteral("miejscowosc"), a.Miejscowosc);
    g.SetString(p + QStringLiteral("kodpocztowy"), a.KodPocztowy);
    g.SetString(p + QStringLiteral("poczta"), a.Poczta);
    // For the taxpayer only, the office is also written to the unprefixed "urzad_skarbowy" key.
    if (!spouse)
        g.SetString(QStringLiteral("urzad_skarbowy"), person.UrzadSk);
    FillPersonLabels(spouse);
    MarkMissingData(spouse);
}

// ---------------------------------------------------------------- the window

TfrmKreatorPFR::TfrmKreatorPFR(TProgramServices& services, TfrmKreator& host, QWidget* parent)
    : TwzShow(services.Modal, QStringLiteral("Pobieranie danych PFR"), parent), m_services(services), m_host(host)
{
    setObjectName(QStringLiteral("frmKreatorPFR"));
    setWindowTitle(QStringLiteral("PFR"));
    auto* column = new QVBoxLayout(pnlZawartosc);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    pnlNaglowek = HouseLook::Panel(pnlZawartosc, "pnlNaglowek", HouseLook::PictureArea);
    // ShowFrame adds this header height into the window height.
    pnlNaglowek->setFixedHeight(50);
    auto* header = new QHBoxLayout(pnlNaglowek);
    header->setContentsMargins(10, 6, 10, 6);
    panTytulKroku = new QFrame(pnlNaglowek);
    panTytulKroku->setObjectName(QStringLiteral("panTytulKroku"));
    auto* title = new QHBoxLayout(panTytulKroku);
    title->setContentsMargins(0, 0, 0, 0);
    lTytulKroku = new QLabel(panTytulKroku);
    lTytulKroku->setObjectName(QStringLiteral("lTytulKroku"));
    lTytulKroku->setFont(HouseLook::Font(QStringLiteral("Arial"), 17, true));
    lTytulKroku->setStyleSheet(QStringLiteral("color:#132852"));
    btnParPfr = new TTorvanButton(QStringLiteral("?"), panTytulKroku);
    btnParPfr->setObjectName(QStringLiteral("btnParPfr"));
    btnParPfr->setToolTip(QStringLiteral("Pomoc"));
    btnParPfr->setFixedSize(23, 23);
    title->addWidget(lTytulKroku);
    title->addWidget(btnParPfr);
    header->addStretch(1);
    header->addWidget(panTytulKroku);
    header->addStretch(1);
    column->addWidget(pnlNaglowek);
    m_pages = new QWidget(pnlZawartosc);
    m_pages->setObjectName(QStringLiteral("pnlStrony"));
    auto* pages = new QVBoxLayout(m_pages);
    pages->setContentsMargins(0, 0, 0, 0);
    column->addWidget(m_pages, 1);

    Wstep = new TfrmKreatorPFR_wstep(m_pages);
    Logowanie = new TfrmKreatorPFR_logowanie(*this, m_pages);
    Podsumowanie = new TfrmKreatorPFR_podsumowanie(*this, m_pages);
    // All pages sit in one layout, hidden, and ShowFrame shows one at a time. Top-left alignment
    // keeps each page at its own fixed size.
    for (QWidget* page : {static_cast<QWidget*>(Wstep), static_cast<QWidget*>(Logowanie), static_cast<QWidget*>(Podsumowanie)}) {
        pages->addWidget(page, 0, Qt::AlignLeft | Qt::AlignTop);
        page->hide();
    }

    // The base's close button has no place here: "Anuluj" closes.
    btnZamknij->hide();
    auto* bar = static_cast<QHBoxLayout*>(pnlPrzyciski->layout());
    bar->setSpacing(10);
    btnAnuluj = new TTorvanButton(QStringLiteral("Anuluj"), pnlPrzyciski);
    btnAnuluj->setObjectName(QStringLiteral("btnAnuluj"));
    btnAnuluj->setFixedSize(110, 25);
    btnDalej = new TTorvanButton(QStringLiteral("Dalej"), pnlPrzyciski);
    btnDalej->setObjectName(QStringLiteral("btnDalej"));
    btnDalej->setFixedSize(170, 25);
    // The two buttons go after whatever the base bar holds at index 0: Anuluj first, then Dalej.
    bar->insertWidget(1, btnAnuluj);
    bar->insertWidget(2, btnDalej);
    btnZamknij->setDefault(false);
    // Enter triggers Dalej rather than the hidden close button.
    btnDalej->setDefault(true);

    const QString kind = Kind();
    // Only an exact "PIT-38" gives the PIT-38 title; any other value, empty included, gives
    // PIT-37.
    lTytulKroku->setText(kind == QLatin1String("PIT-38") ? QStringLiteral("WSTĘPNIE WYPEŁNIONY PIT-38 (PFR)")
                                                         : QStringLiteral("WSTĘPNIE WYPEŁNIONY PIT-37 (PFR)"));
    connect(btnDalej, &QPushButton::clicked, this, &TfrmKreatorPFR::btnDalejClick);
    connect(btnAnuluj, &QPushButton::clicked, this, [this] { CloseRequested(); });
    connect(btnParPfr, &QPushButton::clicked, this, [this] { m_services.ShowHelp(QStringLiteral("pfr")); });
}

// Deletes the summary's data panels before the window's own child widgets are destroyed.
TfrmKreatorPFR::~TfrmKreatorPFR() { Podsumowanie->FreeDataFrames(); }

// Assumes the host's open set has a global node, because the pointer is dereferenced directly.
TKreatorDaneNode& TfrmKreatorPFR::Global() const { return *m_host.Data().GetGlobalNode(); }

QString TfrmKreatorPFR::Kind() const { return Global().GetString(QStringLiteral("rodzaj_pfr")); }

// Both answers are read live from the login page's checkboxes, so they always follow the current
// ticks.
bool TfrmKreatorPFR::IsTaxpayerPfrChosen() const { return Logowanie->cbPodatnik->isChecked(); }
bool TfrmKreatorPFR::IsSpousePfrChosen() const { return Logowanie->cbMalzonek->isChecked(); }

// Opening the window always starts on the introduction page.
void TfrmKreatorPFR::FormShow() { ShowFrame(Wstep); }

void TfrmKreatorPFR::ShowFrame(QWidget* frame)
{
    if (CurrentFrame)
        CurrentFrame->hide();
    CurrentFrame = frame;
    if (frame == Wstep)
        btnDalej->setText(QStringLiteral("Dalej"));
    else if (frame == Logowanie)
        btnDalej->setText(QStringLiteral("Pobierz dane PFR"));
    else
        btnDalej->setText(m_host.GetMode() == TFillMethod::Wizard ? QStringLiteral("Wstaw do kreatora")
                                                                  : QStringLiteral("Wstaw do aktywnych"));
    btnAnuluj->setText(QStringLiteral("Anuluj"));
    frame->show();
    // The window takes the page's size below the title bar, the header and
    // above the button bar, and stands in the middle of the main window.
    const int width = frame->width() + panLeft->width() + panRight->width();
    const int height = panTop->height() + pnlNaglowek->height() + pnlPrzyciski->height() + frame->height()
                       + panBottom->height();
    setFixedSize(width, height);
    // Centres the window on the top-level window of its parent; without a parent it keeps its
    // position.
    if (QWidget* owner = parentWidget() ? parentWidget()->window() : nullptr) {
        const QRect r = owner->geometry();
        move(r.left() + (r.width() - width) / 2, r.top() + (r.height() - height) / 2);
    }
}

// Each click acts on the page currently shown: introduction to login, login to download and
// summary, summary to writing the persons and closing.
void TfrmKreatorPFR::btnDalejClick()
{
    if (CurrentFrame == Wstep) {
        Logowanie->ResetLoginFrame();
        ShowFrame(Logowanie);
        return;
    }
    if (CurrentFrame == Logowanie) {
        // The tax year is written on every attempt, even one that then fails validation.
        Global().SetInt(QStringLiteral("rok_deklaracyjny"), TaxConstants::TaxYear);
        if (!Logowanie->ValidateInput())
            return;
        // Only the persons whose return is fetched are taken into the set:
        // an unticked column may be empty.
        if (IsTaxpayerPfrChosen())
            Logowanie->StoreLoginData(false);
        if (IsSpousePfrChosen())
            Logowanie->StoreLoginData(true);
        // Both download calls are made whatever the ticks, but the spouse call only runs when the
        // taxpayer call succeeded. Any failure keeps the login page open.
        if (!Logowanie->DownloadPfr(false) || !Logowanie->DownloadPfr(true))
            return;
        Podsumowanie->FillSummary();
        ShowFrame(Podsumowanie);
        return;
    }
    // A failed summary check keeps the window open on the summary page.
    if (!Podsumowanie->ValidateSummary())
        return;
    // A person whose return was not fetched is not written: the wizard
    // asks for the taxpayer as for any set.
    if (IsTaxpayerPfrChosen())
        TaxpayerFromList ? m_host.UpdatePersonInDatabase(false) : m_host.AddPersonToDatabase(false);
    if (IsSpousePfrChosen())
        SpouseFromList ? m_host.UpdatePersonInDatabase(true) : m_host.AddPersonToDatabase(true);
    // Completed is set first so that a later close request neither asks the user nor cancels.
    Completed = true;
    SetModalResult(mrOk);
}

void TfrmKreatorPFR::CloseRequested()
{
    // Before completion the user must confirm the abort. After completion closing still yields
    // mrOk.
    if (!Completed && !m_services.Messages.AskYesNo(QStringLiteral("Czy na pewno chcesz przerwać pobieranie danych PFR?"), 2))
        return;
    SetModalResult(Completed ? mrOk : mrCancel);
}
