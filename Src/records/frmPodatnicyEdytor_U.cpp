/*
 * Builds the modal editor for one person as a vertical stack of section frames: residency,
 * identifiers, names, tax office, address, bank account and contact. The browser sets the mode
 * fields before showing. FormShow uses them to choose which sections are visible, and
 * ArrangeSections lays out the visible ones. The country field drives the Polish-only address
 * fields and the postal-code format. Leaving the postal code or picking from the postal-code
 * dictionary fills the commune, county and province from the SLOW_KODYPOCZT table. Validate checks
 * the fields in a fixed order and stops at the first refusal, but lets the user save an invalid
 * PESEL/NIP or a minor's birth year anyway.
 */
#include "frmPodatnicyEdytor_U.h"

#include "HouseLook_U.h"
#include "KreatorDane_U.h"
#include "ProgramServices_U.h"
#include "RecordFields_U.h"
#include "TorvanButton.h"
#include "TorvanCombo.h"
#include "Validators_U.h"
#include "dmBazaDanych_U.h"
#include "frmKodyPocztBrow_U.h"
#include "frmKrajeBrow_U.h"
#include "frmUrzedySkarboweBrow_U.h"

#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QRadioButton>
#include <QSqlQuery>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// The birth-year lists are filled up to this year, and Validate asks about any birth year after
// this year minus 18 (e.g. 2000 > 1999).
constexpr int TaxYear = 2017;
const QString PeselLink = QStringLiteral("https://www.podatki.gov.pl/nip/");
const QString OfficeLink = QStringLiteral("https://www.podatki.gov.pl/urzedy-skarbowe/");

// A small globe: the picture of the link buttons.
QPixmap GlobePicture()
{
    // The picture is drawn on a 16x16 transparent pixmap: a filled circle, a narrow inner ellipse
    // and two crossing lines.
    QPixmap pm(16, 16);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(QColor(0x37, 0x82, 0xBF), 1.2));
    p.setBrush(QColor(0xD5, 0xE1, 0xED));
    p.drawEllipse(QRectF(1.5, 1.5, 13, 13));
    p.setBrush(Qt::NoBrush);
    p.drawEllipse(QRectF(5, 1.5, 6, 13));
    p.drawLine(QPointF(1.5, 8), QPointF(14.5, 8));
    p.drawLine(QPointF(8, 1.5), QPointF(8, 14.5));
    return pm;
}

// The address is kept only as the tooltip, and the click handler in the constructor passes that
// tooltip to OpenInfoLink.
QToolButton* LinkButton(QWidget* parent, const char* name, const QString& address)
{
    auto* b = new QToolButton(parent);
    b->setObjectName(QString::fromLatin1(name));
    b->setIcon(QIcon(GlobePicture()));
    b->setToolTip(address);
    b->setAutoRaise(true);
    b->setCursor(Qt::PointingHandCursor);
    return b;
}

// Lookup combos are read-only for typing, so their value comes only from the attached dropdown
// list or from SetValue.
TTorvanComboString* LookupCombo(QWidget* parent, const char* name)
{
    auto* c = new TTorvanComboString(parent);
    c->setObjectName(QString::fromLatin1(name));
    c->SetEditReadOnly(true);
    c->setFixedHeight(22);
    c->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    return c;
}

QString Trimmed(const QLineEdit* e) { return e->text().trimmed(); }

} // namespace

TfrmPodatnicyEdytor::TfrmPodatnicyEdytor(TProgramServices& services, QWidget* parent)
    : TwzEdytor(services.Modal, services.Messages, QStringLiteral("Dane podatnika"), parent), m_services(services)
{
    setObjectName(QStringLiteral("frmPodatnicyEdytor"));
    resize(575, height());
    setStyleSheet(QString::fromLatin1(DisabledFieldStyle));
    btnZatwierdz->setColours(QColor(0x2E, 0x9A, 0x3C), Qt::white);
    // "Nie" to the save question leaves this editor open.
    ConfirmButtonResult = mrNone;

    auto* stack = new QVBoxLayout(pnlZawartosc);
    stack->setContentsMargins(0, 4, 0, 4);
    stack->setSpacing(0);
    // Each Section call below sets g to the new section's grid, so every addWidget that follows
    // lands in the section created last.
    QGridLayout* g = nullptr;

    panDaneRezydentCzy = Section(pnlZawartosc, "panDaneRezydentCzy", 28, &g);
    g->addWidget(Caption(panDaneRezydentCzy, QStringLiteral("Rezydent podatkowy:")), 0, 0);
    rbRezydentTak = new QRadioButton(QStringLiteral("tak"), panDaneRezydentCzy);
    rbRezydentTak->setObjectName(QStringLiteral("rbRezydentTak"));
    // "tak" is checked by default; RunEditor sets both buttons from the person in employee mode.
    rbRezydentTak->setChecked(true);
    rbRezydentNie = new QRadioButton(QStringLiteral("nie"), panDaneRezydentCzy);
    rbRezydentNie->setObjectName(QStringLiteral("rbRezydentNie"));
    g->addWidget(rbRezydentTak, 0, 1);
    g->addWidget(rbRezydentNie, 0, 2);
    g->setColumnStretch(3, 1);

    panDaneRezydent = Section(pnlZawartosc, "panDaneRezydent", 84, &g);
    g->addWidget(Caption(panDaneRezydent, QStringLiteral("Zagraniczny nr ident.:")), 0, 0);
    g->addWidget(edtRezydentIdent = RecordEdit(panDaneRezydent, "edtRezydentIdent", 50, &Keys::Identifier), 0, 1);
    g->addWidget(Caption(panDaneRezydent, QStringLiteral("Rodzaj nr ident.:")), 1, 0);
    edtRezydentRodzajIdent = RecordList(panDaneRezydent, "edtRezydentRodzajIdent",
                                        {QStringLiteral("numer identyfikacyjny TIN"), QStringLiteral("numer ubezpieczeniowy"),
                                         QStringLiteral("paszport"),
                                         QStringLiteral("urzędowy dokument stwierdzający tożsamość"),
                                         QStringLiteral("inny rodzaj identyfikacji podatkowej"),
                                         QStringLiteral("inny dokument potwierdzający tożsamość")});
    g->addWidget(edtRezydentRodzajIdent, 1, 1);
    g->addWidget(Caption(panDaneRezydent, QStringLiteral("Kraj wydania nr ident.:")), 2, 0);
    g->addWidget(edtRezydentKrajIdent = LookupCombo(panDaneRezydent, "edtRezydentKrajIdent"), 2, 1);

    panDaneNipPesel = Section(pnlZawartosc, "panDaneNipPesel", 46, &g);
    g->addWidget(Caption(panDaneNipPesel, QStringLiteral("PESEL / NIP")), 0, 0);
    g->addWidget(edtPeselNip = RecordEdit(panDaneNipPesel, "edtPeselNip", 11, &Keys::Identifier), 0, 1);
    g->addWidget(btnLinkPesel = LinkButton(panDaneNipPesel, "btnLinkPesel", PeselLink), 0, 2);
    // The hint is shown only for a non-resident (rbRezydentTakClick), and is hidden again in
    // FormShow.
    labNipNieRezydent =
        new QLabel(QStringLiteral("(dla nierezydenta w przypadku braku NIP wpisz 9999999999)"), panDaneNipPesel);
    labNipNieRezydent->setObjectName(QStringLiteral("labNipNieRezydent"));
    g->addWidget(labNipNieRezydent, 1, 1, 1, 2);
    // The separate NIP and PESEL fields are never shown. They only carry the stored values through
    // PersonToEditor and EditorToPerson.
    edtNIP = RecordEdit(panDaneNipPesel, "edtNIP", 13, &Keys::Nip);
    edtNIP->hide();
    edtPesel = RecordEdit(panDaneNipPesel, "edtPesel", 11, &Keys::Digits);
    edtPesel->hide();

    panDanePodatnik = Section(pnlZawartosc, "panDanePodatnik", 56, &g);
    g->addWidget(Caption(panDanePodatnik, QStringLiteral("Pierwsze imię:")), 0, 0);
    g->addWidget(edtImie = RecordEdit(panDanePodatnik, "edtImie", 20, &Keys::Name), 0, 1);
    g->addWidget(Caption(panDanePodatnik, QStringLiteral("Nazwisko:")), 1, 0);
    g->addWidget(edtNazwisko = RecordEdit(panDanePodatnik, "edtNazwisko", 30, &Keys::Name), 1, 1);

    panDanePodatnik2 = Section(pnlZawartosc, "panDanePodatnik2", 84, &g);
    g->addWidget(Caption(panDanePodatnik2, QStringLiteral("Imię ojca:")), 0, 0);
    g->addWidget(edtImieOjca = RecordEdit(panDanePodatnik2, "edtImieOjca", 20, &Keys::Name), 0, 1);
    g->addWidget(Caption(panDanePodatnik2, QStringLiteral("Imię matki:")), 1, 0);
    g->addWidget(edtImieMatki = RecordEdit(panDanePodatnik2, "edtImieMatki", 20, &Keys::Name), 1, 1);
    g->addWidget(Caption(panDanePodatnik2, QStringLiteral("Miejsce urodzenia:")), 2, 0);
    g->addWidget(edtMiejsceUrodzenia = RecordEdit(panDanePodatnik2, "edtMiejsceUrodzenia", 30, &Keys::Place), 2, 1);

    panDanePodatnikUS = Section(pnlZawartosc, "panDanePodatnikUS", 28, &g);
    g->addWidget(Caption(panDanePodatnikUS, QStringLiteral("Urząd skarbowy:")), 0, 0);
    g->addWidget(edtUrzadSkarbowy = LookupCombo(panDanePodatnikUS, "edtUrzadSkarbowy"), 0, 1);
    g->addWidget(btnLinkUS = LinkButton(panDanePodatnikUS, "btnLinkUS", OfficeLink), 0, 2);

    panDanePodatnik4 = Section(pnlZawartosc, "panDanePodatnik4", 84, &g);
    g->addWidget(Caption(panDanePodatnik4, QStringLiteral("Kraj:")), 0, 0);
    g->addWidget(edtKraj = LookupCombo(panDanePodatnik4, "edtKraj"), 0, 1, 1, 3);
    g->addWidget(Caption(panDanePodatnik4, QStringLiteral("Kod pocztowy:")), 1, 0);
    g->addWidget(edtKodPocztowy = RecordEdit(panDanePodatnik4, "edtKodPocztowy", 6, &Keys::PostalPoland), 1, 1);
    // The narrow combo beside the postal code opens the postal-code dictionary. Its value is a
    // dictionary row ID, read by edtKodPocztowyBehindExitControl. Click-only focus keeps it out of
    // the tab order.
    edtKodPocztowyBehind = new TTorvanComboString(panDanePodatnik4);
    edtKodPocztowyBehind->setObjectName(QStringLiteral("edtKodPocztowyBehind"));
    edtKodPocztowyBehind->SetEditReadOnly(true);
    edtKodPocztowyBehind->setFixedSize(24, 22);
    edtKodPocztowyBehind->setFocusPolicy(Qt::ClickFocus);
    g->addWidget(edtKodPocztowyBehind, 1, 2);
    g->addWidget(Caption(panDanePodatnik4, QStringLiteral("Data urodzenia:")), 2, 0);
    auto* date = new QHBoxLayout;
    edDataUr_d = RecordList(panDanePodatnik4, "edDataUr_d", {});
    edDataUr_m = RecordList(panDanePodatnik4, "edDataUr_m", {});
    edDataUr_r = RecordList(panDanePodatnik4, "edDataUr_r", {});
    // The day, month and year lists are filled for the tax year, so a birth year is chosen from
    // them rather than typed.
    FillBirthDateLists(edDataUr_d, edDataUr_m, edDataUr_r, TaxYear);
    date->addWidget(edDataUr_d);
    date->addWidget(new QLabel(QStringLiteral("-"), panDanePodatnik4));
    date->addWidget(edDataUr_m);
    date->addWidget(new QLabel(QStringLiteral("-"), panDanePodatnik4));
    date->addWidget(edDataUr_r);
    date->addWidget(new QLabel(QStringLiteral("(dd-mm-rrrr)"), panDanePodatnik4));
    date->addStretch(1);
    g->addLayout(date, 2, 1, 1, 3);

    panDanePodatnikPoczta = Section(pnlZawartosc, "panDanePodatnikPoczta", 28, &g);
    g->addWidget(Caption(panDanePodatnikPoczta, QStringLiteral("Poczta:")), 0, 0);
    g->addWidget(edtPoczta = RecordEdit(panDanePodatnikPoczta, "edtPoczta", 30, &Keys::Place), 0, 1);

    panDanePodatnik6 = Section(pnlZawartosc, "panDanePodatnik6", 84, &g);
    g->addWidget(Caption(panDanePodatnik6, QStringLiteral("Ulica:")), 0, 0);
    g->addWidget(edtUlica = RecordEdit(panDanePodatnik6, "edtUlica", 35, &Keys::Street), 0, 1, 1, 3);
    g->addWidget(Caption(panDanePodatnik6, QStringLiteral("Nr domu/lokalu:")), 1, 0);
    g->addWidget(edtNrDomu = RecordEdit(panDanePodatnik6, "edtNrDomu", 10, &Keys::HouseNumber), 1, 1);
    g->addWidget(new QLabel(QStringLiteral("/"), panDanePodatnik6), 1, 2);
    g->addWidget(edtNrLokalu = RecordEdit(panDanePodatnik6, "edtNrLokalu", 7, &Keys::FlatNumber), 1, 3);
    g->addWidget(Caption(panDanePodatnik6, QStringLiteral("Miejscowość:")), 2, 0);
    g->addWidget(edtMiejscowosc = RecordEdit(panDanePodatnik6, "edtMiejscowosc", 30, &Keys::Place), 2, 1, 1, 3);

    panDanePodatnikWojPowGmina = Section(pnlZawartosc, "panDanePodatnikWojPowGmina", 84, &g);
    g->addWidget(Caption(panDanePodatnikWojPowGmina, QStringLiteral("Województwo:")), 0, 0);
    g->addWidget(edtWojewodztwo = RecordList(panDanePodatnikWojPowGmina, "edtWojewodztwo", Provinces()), 0, 1);
    g->addWidget(Caption(panDanePodatnikWojPowGmina, QStringLiteral("Powiat:")), 1, 0);
    g->addWidget(edtPowiat = RecordEdit(panDanePodatnikWojPowGmina, "edtPowiat", 30, &Keys::Place), 1, 1);
    g->addWidget(Caption(panDanePodatnikWojPowGmina, QStringLiteral("Gmina:")), 2, 0);
    g->addWidget(edtGmina = RecordEdit(panDanePodatnikWojPowGmina, "edtGmina", 30, &Keys::Place), 2, 1);

    panDaneCzyKonto = Section(pnlZawartosc, "panDaneCzyKonto", 28, &g);
    cbDaneCzyKonto =
        new QCheckBox(QStringLiteral("Chcę podać nr rachunku do przelewu do Urzędu Skarbowego"), panDaneCzyKonto);
    cbDaneCzyKonto->setObjectName(QStringLiteral("cbDaneCzyKonto"));
    g->addWidget(cbDaneCzyKonto, 0, 0, 1, 2);

    panDaneKonto = Section(pnlZawartosc, "panDaneKonto", 66, &g);
    g->addWidget(Caption(panDaneKonto, QStringLiteral("Twój nr konta bank.:")), 0, 0);
    g->addWidget(edtNrKontaBank = RecordEdit(panDaneKonto, "edtNrKontaBank", 32, &Keys::BankAccount), 0, 1);
    g->addWidget(new QLabel(QStringLiteral("wypełnij, tylko gdy będziesz drukować przelew do US\r\nw celu uregulowania "
                                           "należności podatkowej"),
                            panDaneKonto),
                 1, 1);

    panDaneCzyTelefonEmail = Section(pnlZawartosc, "panDaneCzyTelefonEmail", 28, &g);
    cbDaneCzyTelefonEmail = new QCheckBox(
        QStringLiteral("Chcę podać dodatkowe dane ułatwiające kontakt US z podatnikiem"), panDaneCzyTelefonEmail);
    cbDaneCzyTelefonEmail->setObjectName(QStringLiteral("cbDaneCzyTelefonEmail"));
    g->addWidget(cbDaneCzyTelefonEmail, 0, 0, 1, 2);

    panDaneTelefonEmail = Section(pnlZawartosc, "panDaneTelefonEmail", 94, &g);
    g->addWidget(Caption(panDaneTelefonEmail, QStringLiteral("Telefon:")), 0, 0);
    g->addWidget(edtTelefon = RecordEdit(panDaneTelefonEmail, "edtTelefon", 20, &Keys::Any), 0, 1);
    g->addWidget(Caption(panDaneTelefonEmail, QStringLiteral("Email:")), 1, 0);
    g->addWidget(edtEmail = RecordEdit(panDaneTelefonEmail, "edtEmail", 50, &Keys::Any), 1, 1);
    g->addWidget(new QLabel(QStringLiteral("wypełnij, jeśli chcesz podać dodatkowe informacje,\r\nnp. ułatwiające "
                                           "kontakt z podatnikiem (telefon, e-mail)"),
                            panDaneTelefonEmail),
                 2, 1);

    // The order of Sections() is the top-to-bottom order of the stack.
    for (QFrame* s : Sections())
        stack->addWidget(s);
    stack->addStretch(1);

    // The town hint floats above the town field.
    panKomunikat = HouseLook::Panel(pnlZawartosc, "panKomunikat", QColor(0xFF, 0xFF, 0xE1));
    panKomunikat->setFrameShape(QFrame::Box);
    auto* hint = new QVBoxLayout(panKomunikat);
    hint->setContentsMargins(6, 4, 6, 4);
    labKomunikatTresc = new QLabel(panKomunikat);
    labKomunikatTresc->setObjectName(QStringLiteral("labKomunikatTresc"));
    labKomunikatTresc->setWordWrap(true);
    hint->addWidget(labKomunikatTresc);
    panKomunikat->hide();

    btnWstawDanePodatnika = new TTorvanButton(QStringLiteral("WSTAW DANE PODATNIKA"), pnlPrzyciski);
    btnWstawDanePodatnika->setObjectName(QStringLiteral("btnWstawDanePodatnika"));
    btnWstawDanePodatnika->setFixedSize(204, 23);
    // Inserted at index 0, the button comes first in the button row, before the base editor's
    // buttons.
    static_cast<QHBoxLayout*>(pnlPrzyciski->layout())->insertWidget(0, btnWstawDanePodatnika);

    // This runs after all fields exist, so every line edit and combo in the content panel gets the
    // size-11 font in its own family.
    for (QWidget* w : pnlZawartosc->findChildren<QWidget*>())
        if (qobject_cast<QLineEdit*>(w) || qobject_cast<QComboBox*>(w) || qobject_cast<TTorvanCombo*>(w))
            w->setFont(QFont(w->font().family(), 11));

    // The lists of the combos live as long as the editor.
    TdmBazaDanych& db = *services.Database;
    // The tax-office list is given the options' suggested filter and the office codes to hide.
    UrzedyBrow = TwzForma::CreateDropDown<TfrmUrzedySkarboweBrow>(
        this, QString(), edtUrzadSkarbowy, services.Modal, services.Messages, db, services.Options.proponowanyUSFiltr,
        services.Options.kodyUSUkryte);
    edtUrzadSkarbowy->SetDropDownForm(UrzedyBrow);
    KrajeBrow = TwzForma::CreateDropDown<TfrmKrajeBrow>(this, QString(), edtKraj, services.Modal, services.Messages, db);
    edtKraj->SetDropDownForm(KrajeBrow);
    KrajeIdentBrow = TwzForma::CreateDropDown<TfrmKrajeBrow>(this, QString(), edtRezydentKrajIdent, services.Modal,
                                                              services.Messages, db);
    edtRezydentKrajIdent->SetDropDownForm(KrajeIdentBrow);
    KodyBrow = TwzForma::CreateDropDown<TfrmKodyPocztBrow>(this, QString(), edtKodPocztowyBehind, services.Modal,
                                                           services.Messages, db);
    edtKodPocztowyBehind->SetDropDownForm(KodyBrow);

    // "clicked" fires only on user action, so the checkbox states set by PersonToEditor do not
    // rearrange anything; FormShow calls ArrangeSections itself.
    connect(cbDaneCzyKonto, &QCheckBox::clicked, this, &TfrmPodatnicyEdytor::ArrangeSections);
    connect(cbDaneCzyTelefonEmail, &QCheckBox::clicked, this, &TfrmPodatnicyEdytor::ArrangeSections);
    // Both buttons run the same handler, which reads the state of "tak" only.
    connect(rbRezydentTak, &QRadioButton::clicked, this, &TfrmPodatnicyEdytor::rbRezydentTakClick);
    connect(rbRezydentNie, &QRadioButton::clicked, this, &TfrmPodatnicyEdytor::rbRezydentTakClick);
    // Leaving the country combo reapplies the country rules, and leaving the dictionary combo
    // loads the chosen postal-code row.
    edtKraj->OnExitControl = [this](TTorvanCombo*) { edtKrajExitControl(); };
    edtKodPocztowyBehind->OnExitControl = [this](TTorvanCombo*) { edtKodPocztowyBehindExitControl(); };
    connect(edtWojewodztwo, &QComboBox::editTextChanged, this, &TfrmPodatnicyEdytor::edtWojewodztwoChange);
    connect(btnWstawDanePodatnika, &QPushButton::clicked, this, &TfrmPodatnicyEdytor::btnWstawDanePodatnikaClick);
    // Each link button gives its tooltip address to OpenInfoLink, and does nothing when no opener
    // was set.
    for (QToolButton* link : {btnLinkPesel, btnLinkUS})
        connect(link, &QToolButton::clicked, this, [this, link] {
            if (OpenInfoLink)
                OpenInfoLink(link->toolTip());
        });
    // The postal code follows the country at every key.
    connect(edtKodPocztowy, &QLineEdit::textEdited, this, [this] {
        // textEdited fires only for user typing. When the country is not Poland, or the length
        // limit is not yet the Polish one, the country rules are applied again, which also
        // truncates the code.
        const bool poland = IsPoland(edtKraj->Value());
        if (!poland || edtKodPocztowy->maxLength() != 6)
            edtKrajExitControl();
    });
    // FocusIn and FocusOut on these three fields reach eventFilter, which runs their enter and
    // exit handlers.
    for (QWidget* w : {static_cast<QWidget*>(edtPeselNip), static_cast<QWidget*>(edtKodPocztowy),
                       static_cast<QWidget*>(edtMiejscowosc)})
        w->installEventFilter(this);
}

TfrmPodatnicyEdytor::~TfrmPodatnicyEdytor() = default;

QList<QFrame*> TfrmPodatnicyEdytor::Sections() const
{
    return {panDaneRezydentCzy,    panDaneRezydent,        panDaneNipPesel,        panDanePodatnik,
            panDanePodatnik2,      panDanePodatnikUS,      panDanePodatnik4,       panDanePodatnikPoczta,
            panDanePodatnik6,      panDanePodatnikWojPowGmina, panDaneCzyKonto,    panDaneKonto,
            panDaneCzyTelefonEmail, panDaneTelefonEmail};
}

bool TfrmPodatnicyEdytor::eventFilter(QObject* watched, QEvent* e)
{
    // Events are never consumed here; the base filter always gets them after the handlers run.
    if (e->type() == QEvent::FocusOut) {
        if (watched == edtPeselNip)
            edtPeselNipExit();
        else if (watched == edtKodPocztowy)
            edtKodPocztowyExit();
        else if (watched == edtMiejscowosc)
            edtMiejscowoscExit();
    } else if (e->type() == QEvent::FocusIn && watched == edtMiejscowosc) {
        edtMiejscowoscEnter();
    }
    return TwzEdytor::eventFilter(watched, e);
}

void TfrmPodatnicyEdytor::FormShow()
{
    TwzEdytor::FormShow();
    const TOpcjeProgramu& options = m_services.Options;
    // Five sections start hidden. Below, each mode shows what it needs; panDanePodatnik2 (parents
    // and birthplace) is shown only for an employee who is non-resident by default.
    for (QFrame* s : {panDaneNipPesel, panDanePodatnikUS, panDanePodatnikPoczta, panDanePodatnikWojPowGmina,
                      panDanePodatnik2})
        s->hide();
    // Polish sections are hidden only for an employee who is non-resident by default. That hides
    // identifier, tax office, post office and province/county/commune, and also the residency
    // question.
    const bool polishSections = !EmployeeMode || !NonResidentDefault;
    if (EmployeeMode) {
        panDaneRezydent->show();
        panDaneRezydentCzy->setVisible(!NonResidentDefault);
        panDanePodatnik2->setVisible(NonResidentDefault);
        panDaneCzyKonto->hide();
        panDaneCzyTelefonEmail->hide();
        labTytulOkna->setText(QStringLiteral("Dane pracownika"));
    } else {
        panDaneRezydentCzy->hide();
        panDaneRezydent->hide();
        panDaneCzyKonto->show();
        panDaneCzyTelefonEmail->show();
        labTytulOkna->setText(QStringLiteral("Dane podatnika"));
    }
    labTytulOkna->adjustSize();
    for (QFrame* s : {panDaneNipPesel, panDanePodatnikUS, panDanePodatnikPoczta, panDanePodatnikWojPowGmina})
        s->setVisible(polishSections);
    // The layout is redone after the visibility changes, and the country rules are then applied to
    // the loaded country, e.g. disabling the county for a foreign address.
    ArrangeSections();
    edtKrajExitControl();

    labNipNieRezydent->hide();
    btnWstawDanePodatnika->hide();
    if (EmployeeMode) {
        // In employee mode the residency handler runs for the state RunEditor set, so a resident's
        // foreign-identifier fields are cleared even if the record had them.
        rbRezydentTakClick();
    } else {
        // The insert-taxpayer-data button is offered only for a new spouse record, and the PESEL /
        // NIP field is made read-only when the browser locked the identifier.
        btnWstawDanePodatnika->setVisible(IsNewRecord && ForSpouse);
        edtPeselNip->setReadOnly(IdentifierLocked);
    }
    // A fixed tax office from the options replaces any loaded value and cannot be changed.
    if (!options.jedynySlusznyUS.isEmpty()) {
        edtUrzadSkarbowy->SetValue(options.jedynySlusznyUS);
        edtUrzadSkarbowy->setEnabled(false);
        edtUrzadSkarbowy->SetButtonVisible(false);
    }
    panKomunikat->hide();
    // With no hint text in the options the label stays empty, and the town enter and exit handlers
    // do nothing.
    if (!options.podpowiedzWypelniWMiejscowosci.isEmpty())
        labKomunikatTresc->setText(options.podpowiedzWypelniWMiejscowosci);
}

void TfrmPodatnicyEdytor::ArrangeSections()
{
    // isHidden is used rather than isVisible because the editor may not be shown yet. A detail
    // section appears only when its box is ticked and its checkbox section was not hidden by
    // FormShow.
    panDaneKonto->setVisible(cbDaneCzyKonto->isChecked() && !panDaneCzyKonto->isHidden());
    panDaneTelefonEmail->setVisible(cbDaneCzyTelefonEmail->isChecked() && !panDaneCzyTelefonEmail->isHidden());
    ::ArrangeSections(this, Sections());
}

void TfrmPodatnicyEdytor::edtKrajExitControl()
{
    // For Poland the post office, county, commune and province are enabled. For any other country
    // they are cleared and disabled, and the postal code may hold up to 10 characters instead of
    // 6.
    const bool poland = IsPoland(edtKraj->Value());
    for (QLineEdit* e : {edtPoczta, edtPowiat, edtGmina}) {
        if (!poland)
            e->clear();
        e->setEnabled(poland);
    }
    if (!poland)
        edtWojewodztwo->setEditText(QString());
    edtWojewodztwo->setEnabled(poland);
    edtKodPocztowy->setMaxLength(poland ? 6 : 10);
    const QString code = edtKodPocztowy->text();
    // The key filter is replaced to match the country, and the text is cut to the new limit; e.g.
    // "12-3456789" typed for abroad becomes "12-345" after switching to Poland.
    edtKodPocztowy->setValidator(new TKeyFilter(poland ? &Keys::PostalPoland : &Keys::PostalForeign, edtKodPocztowy));
    edtKodPocztowy->setText(code.left(edtKodPocztowy->maxLength()));
}

void TfrmPodatnicyEdytor::rbRezydentTakClick()
{
    // Choosing "tak" empties the three foreign-identifier fields, and every state enables them
    // exactly when not resident.
    const bool resident = rbRezydentTak->isChecked();
    if (resident) {
        edtRezydentIdent->clear();
        edtRezydentRodzajIdent->setEditText(QString());
        edtRezydentKrajIdent->SetValue(QString());
    }
    edtRezydentIdent->setEnabled(!resident);
    edtRezydentRodzajIdent->setEnabled(!resident);
    edtRezydentKrajIdent->setEnabled(!resident);
    labNipNieRezydent->setVisible(!resident);
}

void TfrmPodatnicyEdytor::edtPeselNipExit()
{
    const QString t = Trimmed(edtPeselNip);
    // The birth date is taken only from a valid 11-digit PESEL, and only when PeselToBirthDate
    // yields a year. An invalid one leaves the date lists unchanged.
    if (CheckPesel(t) != IdCheck::Valid)
        return;
    QString day, month, year;
    PeselToBirthDate(t, day, month, year);
    if (year.isEmpty())
        return;
    SetListNumber(edDataUr_d, day.toInt());
    SetListNumber(edDataUr_m, month.toInt());
    SetListNumber(edDataUr_r, year.toInt());
}

void TfrmPodatnicyEdytor::edtKodPocztowyExit()
{
    // Dashes and spaces are dropped before the check, so "00 950" and "00-950" both give "00950",
    // looked up as "00-950"; any length other than 5 stops here.
    QString digits = Trimmed(edtKodPocztowy);
    digits.remove(u'-').remove(u' ');
    if (digits.size() != 5)
        return;
    const QString code = digits.left(2) + u'-' + digits.right(3);
    QSqlQuery q(m_services.Database->Database());
    // Only the first matching dictionary row by ID is used; no row or a failed query leaves the
    // fields alone.
    q.prepare(QStringLiteral("SELECT GMINA, POWIAT, WOJEWODZTWO FROM SLOW_KODYPOCZT WHERE PNA = ? ORDER BY ID LIMIT 1"));
    q.addBindValue(code);
    if (!q.exec() || !q.next())
        return;
    const QString gmina = q.value(0).toString();
    const QString powiat = q.value(1).toString();
    const QString woj = q.value(2).toString();
    const QString poczta = Trimmed(edtPoczta);
    const QString gm = Trimmed(edtGmina);
    const QString pow = Trimmed(edtPowiat);
    const QString wj = edtWojewodztwo->currentText().trimmed();
    auto fill = [&] {
        edtPoczta->setText(gmina);
        edtGmina->setText(gmina);
        edtPowiat->setText(powiat);
        edtWojewodztwo->setEditText(woj);
    };
    // Four empty fields are filled silently from the dictionary, and four fields that already
    // match leave nothing to ask.
    if (poczta.isEmpty() && gm.isEmpty() && pow.isEmpty() && wj.isEmpty()) {
        fill();
        return;
    }
    if (poczta == gmina && gm == gmina && pow == powiat && wj == woj)
        return;
    struct Line {
        QString label, typed, dictionary;
    };
    QList<Line> lines;
    const std::array<Line, 4> all{Line{QStringLiteral("POCZTA:        "), poczta, gmina},
                                  Line{QStringLiteral("GMINA:         "), gm, gmina},
                                  Line{QStringLiteral("POWIAT:        "), pow, powiat},
                                  Line{QStringLiteral("WOJEWÓDZTWO:   "), wj, woj}};
    // width is the longest typed text among the differing lines, so the dictionary values line up
    // in the question.
    int width = 0;
    // l is a copy, so putting "[PUSTE]" in place of an empty typed value changes only the
    // displayed line.
    for (Line l : all) {
        if (l.typed == l.dictionary)
            continue;
        if (l.typed.isEmpty())
            l.typed = QStringLiteral("[PUSTE]");
        width = qMax(width, int(l.typed.size()));
        lines << l;
    }
    QString question = QStringLiteral("Dla kodu pocztowego ") + code + QStringLiteral(" znaleziono następujące różnice:")
                       + QStringLiteral("\r\n\r\n");
    for (const Line& l : std::as_const(lines))
        question += l.label + l.typed.leftJustified(width, u' ') + QStringLiteral("   >>>   ") + l.dictionary
                    + QStringLiteral("\r\n");
    question += QStringLiteral("\r\n") + QStringLiteral("Czy chcesz wprowadzić zmiany?");
    // On "Tak", the post office, town, street and house and flat numbers are cleared before the
    // dictionary values go in, so an address for another code is not kept.
    if (!m_messages.AskTwoChoices(question, QStringLiteral("Tak"), QStringLiteral("Nie"), 1, true))
        return;
    for (QLineEdit* e : {edtPoczta, edtMiejscowosc, edtUlica, edtNrDomu, edtNrLokalu})
        e->clear();
    fill();
}

void TfrmPodatnicyEdytor::edtKodPocztowyBehindExitControl()
{
    // The dictionary combo's value is a row ID. The row's town, commune, county, province and code
    // replace the fields, and the street and numbers are cleared; an unknown ID changes nothing.
    QSqlQuery q(m_services.Database->Database());
    q.prepare(QStringLiteral(
        "SELECT PNA, MIEJSCOWOSC, GMINA, POWIAT, WOJEWODZTWO FROM SLOW_KODYPOCZT WHERE ID = ?"));
    q.addBindValue(edtKodPocztowyBehind->Value().toLongLong());
    if (!q.exec() || !q.next())
        return;
    for (QLineEdit* e : {edtPoczta, edtUlica, edtNrDomu, edtNrLokalu, edtMiejscowosc})
        e->clear();
    edtPoczta->setText(q.value(2).toString());
    edtMiejscowosc->setText(q.value(1).toString());
    edtGmina->setText(q.value(2).toString());
    edtPowiat->setText(q.value(3).toString());
    edtWojewodztwo->setEditText(q.value(4).toString());
    edtKodPocztowy->setText(q.value(0).toString());
}

void TfrmPodatnicyEdytor::edtWojewodztwoChange()
{
    const QString fixed = m_services.Options.jedyneSluszneWojewodztwo;
    // With a fixed province in the options, choosing any other province (compared
    // case-insensitively) clears the county and commune, which AddRecord prefills for that
    // province.
    if (!fixed.isEmpty() && edtWojewodztwo->currentText().toLower() != fixed.toLower()) {
        edtPowiat->clear();
        edtGmina->clear();
    }
}

void TfrmPodatnicyEdytor::edtMiejscowoscEnter()
{
    if (m_services.Options.podpowiedzWypelniWMiejscowosci.isEmpty())
        return;
    // The hint takes the town field's width and sits 4 pixels above it, raised over the
    // neighbouring sections.
    panKomunikat->setFixedWidth(edtMiejscowosc->width());
    panKomunikat->adjustSize();
    const QPoint at = edtMiejscowosc->mapTo(pnlZawartosc, QPoint(0, 0));
    panKomunikat->move(at.x(), at.y() - panKomunikat->height() - 4);
    panKomunikat->raise();
    panKomunikat->show();
}

void TfrmPodatnicyEdytor::edtMiejscowoscExit()
{
    if (!m_services.Options.podpowiedzWypelniWMiejscowosci.isEmpty())
        panKomunikat->hide();
}

void TfrmPodatnicyEdytor::btnWstawDanePodatnikaClick()
{
    // Without an open set there is nothing to copy. Otherwise the taxpayer's office, contact and
    // address are copied from the set's global node into this editor; names and identifier are
    // not.
    if (!OpenSet)
        return;
    TKreatorDaneNode* g = OpenSet->GetGlobalNode();
    edtUrzadSkarbowy->SetValue(g->GetString(QStringLiteral("urzad_skarbowy")));
    edtTelefon->setText(g->GetString(QStringLiteral("pod_telefon")));
    edtEmail->setText(g->GetString(QStringLiteral("pod_email")));
    edtKraj->SetValue(g->GetString(QStringLiteral("pod_kraj")));
    edtWojewodztwo->setEditText(g->GetString(QStringLiteral("pod_wojewodztwo")));
    edtPowiat->setText(g->GetString(QStringLiteral("pod_powiat")));
    edtGmina->setText(g->GetString(QStringLiteral("pod_gmina")));
    edtUlica->setText(g->GetString(QStringLiteral("pod_ulica")));
    edtNrDomu->setText(g->GetString(QStringLiteral("pod_nrdomu")));
    edtNrLokalu->setText(g->GetString(QStringLiteral("pod_nrlokalu")));
    edtMiejscowosc->setText(g->GetString(QStringLiteral("pod_miejscowosc")));
    edtKodPocztowy->setText(g->GetString(QStringLiteral("pod_kodpocztowy")));
    edtPoczta->setText(g->GetString(QStringLiteral("pod_poczta")));
}

bool TfrmPodatnicyEdytor::Refuse(QWidget* field, const QString& message)
{
    // Refuse always returns false, so a check can return it directly, and it moves focus to the
    // field at fault.
    m_messages.ShowInformation(message, 1);
    field->setFocus();
    return false;
}

bool TfrmPodatnicyEdytor::Question(QWidget* field, const QString& question)
{
    // "Poprawię" keeps the editor open; "Zapisz jak jest" goes on.
    if (!m_messages.AskTwoChoices(question, QStringLiteral("Poprawię"), QStringLiteral("Zapisz jak jest"), 1))
        return true;
    field->setFocus();
    return false;
}

bool TfrmPodatnicyEdytor::Validate()
{
    // Each check below stops at the first refusal, so fields are reported one at a time in screen
    // order.
    const bool nonResidentEmployee = EmployeeMode && rbRezydentNie->isChecked();
    auto empty = [](const QString& field) { return QStringLiteral("Pole \"%1\" nie może być puste.").arg(field); };
    auto tooShort = [](const QString& field) {
        return QStringLiteral("Pole \"%1\" musi mieć conajmniej 2 znaki.").arg(field);
    };
    auto name = [&](QLineEdit* e, const QString& field) {
        const QString t = Trimmed(e);
        if (t.isEmpty())
            return Refuse(e, empty(field));
        if (t.size() < 2)
            return Refuse(e, tooShort(field));
        return true;
    };

    // A non-resident employee needs a foreign identifier, its kind and a country that is not
    // POLSKA; for them the PESEL / NIP checks are skipped.
    if (nonResidentEmployee) {
        if (Trimmed(edtRezydentIdent).isEmpty())
            return Refuse(edtRezydentIdent, empty(QStringLiteral("Zagraniczny nr ident.")));
        if (edtRezydentRodzajIdent->currentText().trimmed().isEmpty())
            return Refuse(edtRezydentRodzajIdent, empty(QStringLiteral("Rodzaj nr ident.")));
        const QString country = edtRezydentKrajIdent->Value().trimmed();
        if (country.isEmpty())
            return Refuse(edtRezydentKrajIdent, empty(QStringLiteral("Kraj wydania nr ident")));
        if (country == QStringLiteral("POLSKA"))
            return Refuse(edtRezydentKrajIdent,
                          QStringLiteral("W polu \"Kraj wydania nr ident\" należy wybrać inny kraj niż POLSKA."));
    }
    if (!panDaneNipPesel->isHidden() && !nonResidentEmployee) {
        const QString t = Trimmed(edtPeselNip);
        if (t.isEmpty())
            return Refuse(edtPeselNip, empty(QStringLiteral("PESEL / NIP")));
        // Only lengths 10 and 11 pass. The checksum is then tested as a NIP for 10 characters and
        // as a PESEL for 11, and only an Invalid result asks the question.
        if (t.size() != 10 && t.size() != 11)
            return Refuse(edtPeselNip, QStringLiteral("Pole \"PESEL / NIP\" zawiera za mało znaków."));
        if (t.size() == 11 && CheckPesel(t) == IdCheck::Invalid
            && !Question(edtPeselNip, QStringLiteral("Numer PESEL jest niepoprawny.")))
            return false;
        if (t.size() == 10 && CheckNip(t) == IdCheck::Invalid
            && !Question(edtPeselNip, QStringLiteral("Numer NIP jest niepoprawny.")))
            return false;
    }
    // Names are trimmed first and need at least 2 characters, so "A" or " A " is refused.
    if (!name(edtImie, QStringLiteral("Pierwsze imię")) || !name(edtNazwisko, QStringLiteral("Nazwisko")))
        return false;
    // Parents' names and birthplace are required only when their section is shown.
    if (!panDanePodatnik2->isHidden()) {
        if (!name(edtImieOjca, QStringLiteral("Imię ojca")) || !name(edtImieMatki, QStringLiteral("Imię matki")))
            return false;
        if (Trimmed(edtMiejsceUrodzenia).isEmpty())
            return Refuse(edtMiejsceUrodzenia, empty(QStringLiteral("Miejsce urodzenia")));
    }
    // The tax office is required only when its section is shown and non-resident is not the
    // default.
    if (!panDanePodatnikUS->isHidden() && !NonResidentDefault && edtUrzadSkarbowy->Value().trimmed().isEmpty())
        return Refuse(edtUrzadSkarbowy, QStringLiteral("Pole wyboru \"Urząd skarbowy\" nie może być puste."));
    // A year that is no number is left to the caller: it stores no date.
    bool yearIsNumber = false;
    const int year = edDataUr_r->currentText().trimmed().toInt(&yearIsNumber);
    if (yearIsNumber && year > TaxYear - 18
        && !Question(edDataUr_r, QStringLiteral("Podany rok urodzenia spowoduje rozliczenie osoby niepełnoletniej.")))
        return false;
    // The country, postal code, town and house number are always required. The post office,
    // province, county and commune are required only when shown and enabled, which for a foreign
    // country they are not.
    if (edtKraj->Value().trimmed().isEmpty())
        return Refuse(edtKraj, empty(QStringLiteral("Kraj")));
    if (Trimmed(edtKodPocztowy).isEmpty())
        return Refuse(edtKodPocztowy, empty(QStringLiteral("Kod pocztowy")));
    if (!panDanePodatnikPoczta->isHidden() && edtPoczta->isEnabled() && Trimmed(edtPoczta).isEmpty())
        return Refuse(edtPoczta, empty(QStringLiteral("Poczta")));
    if (Trimmed(edtMiejscowosc).isEmpty())
        return Refuse(edtMiejscowosc, empty(QStringLiteral("Miejscowość")));
    if (Trimmed(edtNrDomu).isEmpty())
        return Refuse(edtNrDomu, empty(QStringLiteral("Nr domu")));
    if (!panDanePodatnikWojPowGmina->isHidden()) {
        if (edtWojewodztwo->isEnabled() && edtWojewodztwo->currentText().trimmed().isEmpty())
            return Refuse(edtWojewodztwo, empty(QStringLiteral("Województwo")));
        if (edtPowiat->isEnabled() && Trimmed(edtPowiat).isEmpty())
            return Refuse(edtPowiat, empty(QStringLiteral("Powiat")));
        if (edtGmina->isEnabled() && Trimmed(edtGmina).isEmpty())
            return Refuse(edtGmina, empty(QStringLiteral("Gmina")));
    }
    // Phone and e-mail are checked only when the options ask for it, and an empty value is
    // allowed.
    if (m_services.Options.czyTelefonEmail) {
        QString phone = Trimmed(edtTelefon);
        phone.remove(u'-').remove(u' ');
        if (!phone.isEmpty()) {
            // Dashes and spaces are removed, then a leading 0 is dropped from 10 digits; e.g. "0
            // 600-100-200" gives "600100200", which passes with 9 digits.
            if (phone.size() == 10 && phone.startsWith(u'0'))
                phone.remove(0, 1);
            if (phone.size() != 9)
                return Refuse(edtTelefon, QStringLiteral("Niepoprawny numer telefonu"));
        }
        const QString email = Trimmed(edtEmail);
        // An e-mail passes with any '@' and any '.' anywhere in it.
        if (!email.isEmpty() && !(email.contains(u'@') && email.contains(u'.')))
            return Refuse(edtEmail, QStringLiteral("Niepoprawny adres e-mail"));
    }
    return true;
}
