/*
 * Collects the authorisation data for signing an e-declaration. The identity is read from the
 * declaration and only shown, while the previous year's income amount is typed in or found in an
 * older data file. PrefillFromDocument fills m_identity and the labels before the window is shown.
 * Each showing then looks once for last year's data file and offers the amount it finds, and
 * btnWyszukaj lets the user pick a file by hand. bDalejClick checks the amount and sets
 * InsertRequested to 1 only on acceptance; Data then joins m_identity with the amount for the
 * caller.
 */
#include "OknoEPodpis_dane_aut_U.h"

#include "AmountSpinBox_U.h"
#include "FilingWindowParts_U.h"
#include "FormKinds_U.h"
#include "ProgramEnvironment_U.h"
#include "ProgramServices_U.h"

#include "dmBazaDanych_U.h"
#include "frmSzukajUserowShow_U.h"

#include <QComboBox>
#include <QDir>
#include <QDoubleSpinBox>
#include <QFileInfo>
#include <QFrame>
#include <QGridLayout>
#include <QLocale>
#include <QTimer>

#include <memory>

// Brings the separator in amount in line with the spin box's text: with no '.' in display, dots
// become commas, otherwise commas become dots; the result is parsed with the Polish locale with
// group separators rejected. For example, display "0,00" and amount " 45000.50 " give "45000,50"
// and 45000.5. value is written only on success and may be null.
bool ParseAmountLikeDisplay(const QString& display, const QString& amount, double* value)
{
    QString text = amount.trimmed();
    if (!display.contains(QLatin1Char('.')))
        text.replace(QLatin1Char('.'), QLatin1Char(','));
    else
        text.replace(QLatin1Char(','), QLatin1Char('.'));
    QLocale polish(QLocale::Polish, QLocale::Poland);
    polish.setNumberOptions(QLocale::RejectGroupSeparator);
    bool ok = false;
    const double v = polish.toDouble(text, &ok);
    if (ok && value)
        *value = v;
    return ok;
}

// Lays out the identity as read-only labels in a grid, puts the amount spin box in row 4, and adds
// the help and bar buttons below.
TFOknoEPodpis_dane_aut::TFOknoEPodpis_dane_aut(TProgramServices& services, QWidget* parent)
    : TwzForma(services.Modal, parent), m_services(services), m_messages(services.Messages)
{
    setObjectName(QStringLiteral("FOknoEPodpis_dane_aut"));
    setWindowTitle(QStringLiteral("E-Deklaracje - Dane autoryzujące"));
    BuildFrame(QStringLiteral("Dane Autoryzujące"));
    resize(640, 520);
    const filing::TWindowParts p = filing::MakeParts(*this);
    filing::AddLabel(p.body, p.bodyLayout, "lDaneIdentyfikacyjne", QStringLiteral("<b>Dane identyfikacyjne:</b>"));
    auto* grid = new QGridLayout;
    p.bodyLayout->addLayout(grid);
    auto row = [&](int r, const QString& caption, const char* name) {
        grid->addWidget(new QLabel(caption, p.body), r, 0);
        auto* value = new QLabel(p.body);
        value->setObjectName(QString::fromLatin1(name));
        value->setTextInteractionFlags(Qt::TextSelectableByMouse);
        grid->addWidget(value, r, 1);
        return value;
    };
    lImie = row(0, QStringLiteral("Imię (pierwsze):"), "lImie");
    lNazwisko = row(1, QStringLiteral("Nazwisko:"), "lNazwisko");
    lDataUr = row(2, QStringLiteral("Data urodzenia:"), "lDataUr");
    // Reads "PESEL" until PrefillFromDocument sets it from the identifier's kind.
    lOpisNipPesel = new QLabel(QStringLiteral("PESEL"), p.body);
    lOpisNipPesel->setObjectName(QStringLiteral("lOpisNipPesel"));
    grid->addWidget(lOpisNipPesel, 3, 0);
    edNIP_PESEL = new QLabel(p.body);
    edNIP_PESEL->setObjectName(QStringLiteral("edNIP_PESEL"));
    grid->addWidget(edNIP_PESEL, 3, 1);
    // The amount is for the year before ProgramTaxYear; FormShow sets this text again.
    lblRokUbiegly = new QLabel(QStringLiteral("Kwota przychodu za rok ") + QString::number(ProgramTaxYear - 1)
                                   + QStringLiteral(":"),
                               p.body);
    lblRokUbiegly->setObjectName(QStringLiteral("lblRokUbiegly"));
    grid->addWidget(lblRokUbiegly, 4, 0);
    seKwota = new TAmountSpinBox(p.body);
    seKwota->setObjectName(QStringLiteral("seKwota"));
    seKwota->setDecimals(2);
    // The range admits negative amounts, which bDalejClick rejects.
    seKwota->setRange(-99999999999.99, 99999999999.99);
    seKwota->setAlignment(Qt::AlignRight);
    seKwota->setButtonSymbols(QAbstractSpinBox::NoButtons);
    grid->addWidget(seKwota, 4, 1);
    filing::AddLabel(p.body, p.bodyLayout, "lOpis",
                     QStringLiteral("E-Deklaracja zostanie opisany danymi autoryzującymi.\r\n(dane identyfikujące i kwota "
                                    "przychodu z poprzedniego zeznania rocznego)"));
    auto* warning = new QHBoxLayout;
    p.bodyLayout->addLayout(warning);
    filing::AddLabel(p.body, warning, "lOstrzezenie",
                     QStringLiteral("Gdy dane identyfikujące lub kwota przychodu nie będą się zgadzać z posiadanymi przez "
                                    "urząd skarbowy, poskutkuje to odrzuceniem e-Deklaracji i otrzymaniem komunikatu o "
                                    "treści:\r\n414 – Weryfikacja negatywna – błąd danych identyfikujących.\r\n"));
    SCButton1 = filing::AddButton(p.body, warning, "SCButton1", QStringLiteral("?"), 23);
    SCButton1->setToolTip(QStringLiteral("Pomoc"));
    warning->setAlignment(SCButton1, Qt::AlignTop);
    connect(SCButton1, &QPushButton::clicked, this,
            [this] { m_services.ShowHelp(QStringLiteral("edek_blad_414")); });
    filing::AddLabel(p.body, p.bodyLayout, "lPozycje",
                     QStringLiteral("PIT-37:    poz. 64 lub poz. 95 (jeżeli podatnik występował jako małżonek)\r\nPIT-36:"
                                    "    poz. 90 lub poz. 141 (jeżeli podatnik występował jako małżonek)\r\nPIT-28:    poz. "
                                    "45\r\nPIT-36L:  poz. 13 lub poz. 18\r\nPIT-38:    poz. 24\r\nPIT-39:    poz. 20\r\n"
                                    "PIT-40:    poz. 57\r\nPIT-40A:  poz. 38"));
    btnWyszukaj = filing::AddButton(p.body, p.bodyLayout, "btnWyszukaj", QStringLiteral("Pobierz z dysku"), 150);
    // Stays hidden until FormShow finds both a form name and an identifier to search for.
    btnWyszukaj->hide();
    connect(btnWyszukaj, &QPushButton::clicked, this, [this] { FindLastYearAmount(false); });
    filing::AddLabel(p.body, p.bodyLayout, "lZero",
                     QStringLiteral("W przypadku, gdy poprzednio nie było składane zeznanie podatkowe należy wpisać "
                                    "wartość „0” (zero)."));
    p.bodyLayout->addStretch(1);
    auto* help = new QLabel(QStringLiteral("Jeśli dane autoryzujące zgadzają się, kliknij [Wstaw dane autoryzujące]"), p.bar);
    p.barLayout->insertWidget(0, help);
    bAnuluj = filing::AddButton(p.bar, p.barLayout, "bAnuluj", QStringLiteral("Anuluj"), 100);
    bDalej = filing::AddButton(p.bar, p.barLayout, "bDalej", QStringLiteral("Wstaw dane autoryzujące"), 180);
    bDalej->setDefault(true);
    connect(bDalej, &QPushButton::clicked, this, &TFOknoEPodpis_dane_aut::bDalejClick);
    // Cancelling clears InsertRequested, so the caller does not use Data.
    connect(bAnuluj, &QPushButton::clicked, this, [this] {
        InsertRequested = 0;
        SetModalResult(mrCancel);
    });
}

// The identity fields come only from the declaration and cannot be edited here; m_identity is what
// Data returns.
void TFOknoEPodpis_dane_aut::PrefillFromDocument(const QByteArray& declaration)
{
    m_identity = ReadAuthorisationIdentity(declaration);
    lImie->setText(m_identity.FirstName);
    lNazwisko->setText(m_identity.Surname);
    lDataUr->setText(m_identity.BirthDate);
    lOpisNipPesel->setText(m_identity.IsPesel ? QStringLiteral("PESEL") : QStringLiteral("NIP"));
    edNIP_PESEL->setText(m_identity.Identifier);
}

// Returns the identity as read plus the spin box's current value, whether or not that value was
// accepted.
TDaneAutoryzujace TFOknoEPodpis_dane_aut::Data() const
{
    TDaneAutoryzujace d = m_identity;
    d.Amount = seKwota->value();
    return d;
}

void TFOknoEPodpis_dane_aut::bDalejClick()
{
    // Cleared first, so any return before the end leaves the data not inserted.
    InsertRequested = 0;
    if (seKwota->value() < 0) {
        m_messages.ShowInformation(QStringLiteral("Kwota przychodu nie może być mniejsza od zera."), 1);
        seKwota->setFocus();
        return;
    }
    // Zero needs a second answer: when AskTwoChoices returns true, the focus goes back to the
    // amount instead of inserting.
    if (seKwota->value() == 0
        && m_messages.AskTwoChoices(QStringLiteral("Wprowadzono kwotę 0,00 zł. Czy jesteś pewien że chcesz autoryzować "
                                                   "e-Deklarację kwotą zerową?"),
                                    QStringLiteral("Poprawię"), QStringLiteral("Autoryzuję kwotą 0.0 zł"), 1)) {
        seKwota->setFocus();
        return;
    }
    InsertRequested = 1;
    SetModalResult(mrOk);
}

// Shows btnWyszukaj when a search is possible, and clears m_lookedUp so that the next showEvent
// runs the automatic lookup again.
void TFOknoEPodpis_dane_aut::FormShow()
{
    btnWyszukaj->setVisible(!m_formName.isEmpty() && !m_identity.Identifier.isEmpty());
    lblRokUbiegly->setText(QStringLiteral("Kwota przychodu za rok ") + QString::number(ProgramTaxYear - 1)
                           + QStringLiteral(":"));
    m_lookedUp = false;
}

void TFOknoEPodpis_dane_aut::showEvent(QShowEvent* e)
{
    TwzForma::showEvent(e);
    // Once per showing, after the window has become visible: the question
    // it may ask must not come again each time the window is activated.
    if (m_lookedUp)
        return;
    m_lookedUp = true;
    // The zero-delay timer runs after the show has been processed; if the window has closed by
    // then, no lookup happens.
    QTimer::singleShot(0, this, [this] {
        if (isVisible())
            FindLastYearAmount(true);
    });
}

// Finds last year's data file, automatically or by the user's choice, asks the database for the
// previous year's income for m_formName and m_identity.Identifier, and offers to put it in the
// spin box.
void TFOknoEPodpis_dane_aut::FindLastYearAmount(bool automatic)
{
    TdmBazaDanych* db = m_services.Database;
    QString file;
    if (automatic) {
        const int year = ProgramTaxYear;
        // The program's own data file is this season's, never the previous.
        const QString own = db ? QFileInfo(db->DatabasePath()).absoluteFilePath() : QString();
        // The candidates are tried in order: first the program folder with each occurrence of the
        // year's digits changed to the previous year (a folder ending in "2024" with tax year 2024
        // gives one ending in "2023"), then a fixed path named by the previous year; the first
        // existing file that is not the open database wins.
        const QStringList candidates = {
            QDir(QString(ProgramFolder()).replace(QString::number(year), QString::number(year - 1), Qt::CaseInsensitive))
                .filePath(QStringLiteral("Dane.mdb")),
            QStringLiteral("c:/Zenobar %1/Dane.mdb").arg(year - 1),
        };
        for (const QString& c : candidates) {
            const QFileInfo info(c);
            if (info.isFile() && info.absoluteFilePath() != own) {
                file = info.absoluteFilePath();
                break;
            }
        }
    } else {
        // An existing shared search window is reused; otherwise one is made here and destroyed
        // when this call ends.
        std::unique_ptr<TfrmSzukajUserowShow> own;
        TfrmSzukajUserowShow* search = frmSzukajUserowShow.data();
        if (!search) {
            own = std::make_unique<TfrmSzukajUserowShow>(m_services.Modal, m_messages, this);
            search = own.get();
        }
        // Only the program's data files hold e-declarations.
        search->pnlRodzajDanych->setVisible(false);
        search->cbWersjaProgramu->setCurrentIndex(0);
        search->ShowModal();
        file = search->ChosenPath;
    }
    // With no file or no database the lookup ends without a message.
    if (file.isEmpty() || !db)
        return;
    QString foundForm;
    QString amountText;
    const int result = db->FindPreviousYearIncome(file, m_formName, foundForm, amountText, m_identity.Identifier);
    switch (result) {
    // Result 1 means an amount was found; it is put in only after the user agrees and only if
    // ParseAmountLikeDisplay can read it, otherwise the spin box keeps its value.
    case 1:
        if (m_messages.AskTwoChoices(QStringLiteral("W pliku danych: ") + QDir::toNativeSeparators(file)
                                         + QStringLiteral("\r\n\r\n") + QStringLiteral("w e-Deklaracji ") + foundForm
                                         + QStringLiteral(" z poprzedniego roku dla nr ") + lOpisNipPesel->text()
                                         + QStringLiteral(": ") + m_identity.Identifier + QStringLiteral("\r\n\r\n")
                                         + QStringLiteral("znaleziono kwotę przychodu: ") + amountText
                                         + QStringLiteral("\r\n\r\n") + QStringLiteral("Czy chcesz ją wstawić?"),
                                     QStringLiteral("Tak"), QStringLiteral("Nie"), 1)) {
            double value = 0;
            if (ParseAmountLikeDisplay(seKwota->text(), amountText, &value))
                seKwota->setValue(value);
        }
        break;
    // Failures are reported only for a search the user started; the automatic lookup stays silent.
    case -2:
        if (!automatic)
            m_messages.ShowInformation(QStringLiteral("Wystąpił błąd przy wczytywaniu danych z poprzedniego roku."), 1);
        break;
    case -3:
        if (!automatic)
            m_messages.ShowInformation(
                QStringLiteral("W znalezionych danych brak wysłanej e-Deklaracji z podatnikiem o podanym NIP/PESEL."), 1);
        break;
    default:
        if (!automatic)
            m_messages.ShowInformation(QStringLiteral("Wystąpił nieokreślony błąd."), 1);
        break;
    }
}
