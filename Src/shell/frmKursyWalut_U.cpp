/*
 * Shows a currency window in which the user picks a currency and a day; the central bank's average
 * rate is fetched over HTTP, and an amount is converted to złoty and optionally written into a
 * target grid cell. The rate lookup reads yearly directory lists to find the table in force on the
 * day, then reads the rate and its unit multiplier from that table's XML. Multiplier and
 * ConvertedAmount are shared between the fetch, the conversion and the insert, and choosing
 * another currency resets them. The entry with an empty code turns off fetching and lets the rate
 * be typed by hand.
 */
#include "frmKursyWalut_U.h"

#include "FilingWindowParts_U.h"
#include "KursyNbp_U.h"
#include "OpcjeProgramu_U.h"
#include "ProgramEnvironment_U.h"
#include "ProgramServices_U.h"
#include "QvrCell.h"
#include "QvrCustomCell.h"

#include <QApplication>
#include <QComboBox>
#include <QDateEdit>
#include <QDoubleSpinBox>
#include <QEventLoop>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QGroupBox>
#include <QLocale>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>

#include <algorithm>
#include <cmath>
#include <memory>

namespace {

// How long one download may take, and how much of it is read: a directory
// list of a year is some tens of kilobytes, a table a few.
constexpr int DownloadTimeoutMs = 15000;
// Reading stops, and the download fails, once more than this has arrived.
constexpr qint64 DownloadMaxBytes = 4 * 1024 * 1024;

const QString ConnectionMessage = QStringLiteral("Nie można pobrać kursu waluty.\r\nSprawdź połączenie internetowe.");
const QString DateMessage =
    QStringLiteral("Wystąpił nieoczekiwany błąd podczas parsowania daty NBP.\r\nNie można pobrać kursu walut z wybranego dnia.");
const QString XmlMessage =
    QStringLiteral("Wystąpił nieoczekiwany błąd w trakcie parsowania pliku XML.\r\nNie można pobrać kursu walut z wybranego dnia.");

// One list entry: the text shown and the code passed to the rate lookup; an empty code marks the
// manual-rate entry.
struct Currency {
    const char* item;
    const char* code;
};
const Currency Currencies[] = {
    {"Inna", ""},
    {"THB - bat (Tajlandia)", "THB"},
    {"USD - dolar amerykański", "USD"},
    {"AUD - dolar australijski", "AUD"},
    {"HKD - dolar Hongkongu", "HKD"},
    {"CAD - dolar kanadyjski", "CAD"},
    {"NZD - dolar nowozelandzki", "NZD"},
    {"SGD - dolar singapurski", "SGD"},
    {"EUR - euro", "EUR"},
    {"HUF - forint (Węgry)", "HUF"},
    {"CHF - frank szwajcarski", "CHF"},
    {"GBP - funt szterling", "GBP"},
    {"UAH - hrywna (Ukraina)", "UAH"},
    {"JPY - jen (Japonia)", "JPY"},
    {"CZK - korona czeska", "CZK"},
    {"DKK - korona duńska", "DKK"},
    {"EEK - korona estońska", "EEK"},
    {"ISK - korona islandzka", "ISK"},
    {"NOK - korona norweska", "NOK"},
    {"SEK - korona szwedzka", "SEK"},
    {"HRK - kuna chorwacka", "HRK"},
    {"RON - lej rumuński", "RON"},
    {"BGN - lew bułgarski", "BGN"},
    {"TRY - lira turecka", "TRY"},
    {"LTL - lit litewski", "LTL"},
    {"LVL - łat łotewski", "LVL"},
    {"PHP - peso filipińskie", "PHP"},
    {"MXN - peso meksykańskie", "MXN"},
    {"ZAR - rand (RPA)", "ZAR"},
    {"BRL - real brazylijski", "BRL"},
    {"MYR - ringgit malezyjski", "MYR"},
    {"RUB - rubel rosyjski", "RUB"},
    {"IDR - rupia (Indonezja)", "IDR"},
    {"KRW - won (Korea Płd.)", "KRW"},
    {"CNY - yuan renminbi (Chiny)", "CNY"},
    {"XDR - SDR (MFW)", "XDR"},
};

// A plain non-negative number field with the given decimals and upper bound, and no spin buttons.
QDoubleSpinBox* numberField(QWidget* parent, const char* name, int decimals, double maximum)
{
    auto* f = new QDoubleSpinBox(parent);
    f->setObjectName(QString::fromLatin1(name));
    f->setDecimals(decimals);
    f->setRange(0, maximum);
    f->setButtonSymbols(QAbstractSpinBox::NoButtons);
    f->setAlignment(Qt::AlignRight);
    f->setMinimumWidth(140);
    return f;
}

TTorvanButton* gridButton(QWidget* parent, const char* name, const QString& caption)
{
    auto* b = new TTorvanButton(caption, parent);
    b->setObjectName(QString::fromLatin1(name));
    b->setMinimumWidth(100);
    b->setFixedHeight(23);
    return b;
}

// The amount with 2 decimals and every group of thousands separated, also
// in a four-digit amount (which the Polish number format leaves whole).
QString withThousands(double amount)
{
    const QLocale locale;
    // Formatted in the C locale, so the digits carry no separators and a dot sits three characters
    // from the end; the sign is added back separately.
    const QString plain = QLocale::c().toString(std::abs(amount), 'f', 2);
    QString whole = plain.left(plain.size() - 3);
    // Separators go in from the right every three digits, e.g. -1234567.891 gives plain 1234567.89
    // and whole 1 234 567 with the locale's separator, then the negative sign, the locale's
    // decimal point and 89 complete it.
    for (qsizetype i = whole.size() - 3; i > 0; i -= 3)
        whole.insert(i, locale.groupSeparator());
    return (amount < 0 ? locale.negativeSign() : QString()) + whole + locale.decimalPoint() + plain.right(2);
}

} // namespace

TfrmKursyWalut::TfrmKursyWalut(TProgramServices& services, QWidget* parent)
    : TwzForma(services.Modal, parent), m_services(services)
{
    setObjectName(QStringLiteral("frmKursyWalut"));
    BuildFrame(QStringLiteral("Kursy walut"));
    resize(460, 430);
    const filing::TWindowParts p = filing::MakeParts(*this);
    filing::AddLabel(p.body, p.bodyLayout, "lblOpis",
                     QStringLiteral("Kwoty przychodów uzyskanych w walutach obcych należy przeliczyć na złote stosując "
                                    "kurs średni ogłoszony przez Narodowy Bank Polski z ostatniego dnia roboczego "
                                    "poprzedzającego dzień uzyskania przychodu."));

    auto* grid = new QGridLayout;
    grid->setHorizontalSpacing(8);
    grid->setVerticalSpacing(6);
    p.bodyLayout->addLayout(grid);
    edtWaluta = new QComboBox(p.body);
    edtWaluta->setObjectName(QStringLiteral("edtWaluta"));
    for (const Currency& c : Currencies)
        edtWaluta->addItem(QString::fromUtf8(c.item), QString::fromLatin1(c.code));
    grid->addWidget(new QLabel(QStringLiteral("Waluta:"), p.body), 0, 0);
    grid->addWidget(edtWaluta, 0, 1, 1, 2);
    edtData = new QDateEdit(p.body);
    edtData->setObjectName(QStringLiteral("edtData"));
    edtData->setDisplayFormat(QStringLiteral("dd-MM-yyyy"));
    edtData->setCalendarPopup(true);
    grid->addWidget(new QLabel(QStringLiteral("Z dnia:"), p.body), 1, 0);
    grid->addWidget(edtData, 1, 1);
    btnPobierz = gridButton(p.body, "btnPobierz", QStringLiteral("Pobierz"));
    grid->addWidget(btnPobierz, 1, 2);
    edtKurs = numberField(p.body, "edtKurs", 4, 1e6);
    grid->addWidget(new QLabel(QStringLiteral("Średni kurs:"), p.body), 2, 0);
    grid->addWidget(edtKurs, 2, 1);
    lblPrzelicznik = new QLabel(p.body);
    lblPrzelicznik->setObjectName(QStringLiteral("lblPrzelicznik"));
    grid->addWidget(lblPrzelicznik, 2, 2);
    grid->setColumnStretch(1, 1);

    auto* group = new QGroupBox(QStringLiteral("Przeliczanie kwoty"), p.body);
    group->setObjectName(QStringLiteral("gbPrzeliczanie"));
    auto* g = new QGridLayout(group);
    g->addWidget(new QLabel(QStringLiteral("Wpisz kwotę w walucie:"), group), 0, 0);
    edtKwota = numberField(group, "edtKwota", 2, 1e12);
    g->addWidget(edtKwota, 0, 1);
    btnPrzelicz = gridButton(group, "btnPrzelicz", QStringLiteral("Przelicz"));
    g->addWidget(btnPrzelicz, 0, 2);
    lblWynik = new QLabel(QStringLiteral("="), group);
    lblWynik->setObjectName(QStringLiteral("lblWynik"));
    QFont bold = lblWynik->font();
    bold.setBold(true);
    lblWynik->setFont(bold);
    g->addWidget(lblWynik, 1, 0, 1, 3);
    p.bodyLayout->addWidget(group);
    p.bodyLayout->addStretch(1);

    // The finance portal's page of the central bank's rates, for
    // installations with the partner's information.
    pnlPortal = new QFrame(p.body);
    pnlPortal->setObjectName(QStringLiteral("pnlPortal"));
    auto* portal = new QHBoxLayout(pnlPortal);
    portal->setContentsMargins(0, 0, 0, 0);
    lblPortal = new QLabel(QStringLiteral("<a href=\"#\">Kursy walut NBP w portalu finansowym</a>"), pnlPortal);
    lblPortal->setObjectName(QStringLiteral("lblPortal"));
    lblPortal->setCursor(Qt::PointingHandCursor);
    portal->addWidget(lblPortal);
    portal->addStretch(1);
    p.bodyLayout->addWidget(pnlPortal);
    connect(lblPortal, &QLabel::linkActivated, this, &TfrmKursyWalut::lblPortalClick);
    // The portal link is shown only when this option is set, and the window is made 20 px taller
    // to fit it.
    const bool partner = m_services.Options.czyInformacjeKalmora;
    pnlPortal->setVisible(partner);
    resize(460, partner ? 450 : 430);

    btnWpisz = filing::AddButton(p.bar, p.barLayout, "btnWpisz", QStringLiteral("Wstaw"), 100);
    btnZamknij = filing::AddButton(p.bar, p.barLayout, "btnZamknij", QStringLiteral("Zamknij"), 100);

    // Index 8 is the euro entry. edtWalutaChange is called directly because the signal is
    // connected only below; the window is not yet visible, so no hint is shown.
    edtWaluta->setCurrentIndex(8);
    edtWalutaChange();
    edtData->setDate(QDate::currentDate());
    // Inserting stays off until SetTargetCell is given an editable float cell.
    btnWpisz->setEnabled(false);
    connect(edtWaluta, &QComboBox::currentIndexChanged, this, &TfrmKursyWalut::edtWalutaChange);
    connect(btnPobierz, &QPushButton::clicked, this, &TfrmKursyWalut::btnPobierzClick);
    connect(btnPrzelicz, &QPushButton::clicked, this, &TfrmKursyWalut::btnPrzeliczClick);
    connect(btnWpisz, &QPushButton::clicked, this, &TfrmKursyWalut::btnWpiszClick);
    connect(btnZamknij, &QPushButton::clicked, this, [this] { SetModalResult(mrCancel); });
}

void TfrmKursyWalut::lblPortalClick()
{
    m_services.OpenMakerPage(QStringLiteral("/kursy-walut-nbp"));
}

// The code of the chosen entry, empty for the manual-rate entry.
QString TfrmKursyWalut::ChosenCode() const { return edtWaluta->currentData().toString(); }

// Remembers the cell the converted amount goes into; Wstaw is enabled only for a non-null cell
// that is a float cell of editable type.
void TfrmKursyWalut::SetTargetCell(TQvrCustomCell* cell)
{
    m_targetCell = cell;
    btnWpisz->setEnabled(cell && dynamic_cast<TQvrCellFloat*>(cell) && cell->GetCellType() == etEditable);
}

// Any currency change clears the rate, multiplier, amount and result, so a rate fetched for one
// currency never converts another. A listed currency gets a read-only rate and the fetch controls;
// the manual entry gets an editable rate and, once the window is visible, a hint to type it.
void TfrmKursyWalut::edtWalutaChange()
{
    Multiplier = 1;
    lblPrzelicznik->clear();
    edtKwota->setValue(0);
    lblWynik->setText(QStringLiteral("="));
    const bool listed = !ChosenCode().isEmpty();
    btnPobierz->setEnabled(listed);
    edtData->setEnabled(listed);
    edtKurs->setReadOnly(listed);
    edtKurs->setValue(0);
    if (!listed && isVisible())
        m_services.Messages.ShowInformation(QStringLiteral("Przy wybranej walucie INNE wpisz średni kurs walut ręcznie"), 1);
}

// Fetches one file relative to the address kept in the database, or the default, and blocks in a
// local event loop that ignores user input. It returns false for an address that is not http or
// https, a network error, a timeout or a body over the size cap; body is written only on success.
bool TfrmKursyWalut::Download(const QString& path, QByteArray* body)
{
    const QUrl url(ReadAddressSetting(m_services.Database, nbp::AddressKey, nbp::DefaultAddress) + path);
    if (!url.isValid() || (url.scheme() != QLatin1String("https") && url.scheme() != QLatin1String("http")))
        return false;
    QNetworkAccessManager net;
    QNetworkRequest request(url);
    request.setTransferTimeout(DownloadTimeoutMs);
    request.setHeader(QNetworkRequest::UserAgentHeader, QStringLiteral("Zenobar/%1").arg(ProgramVersion()));
    std::unique_ptr<QNetworkReply> reply(net.get(request));
    QByteArray data;
    bool tooLarge = false;
    // Data is gathered as it arrives, so an oversized reply is aborted early instead of being read
    // whole.
    connect(reply.get(), &QNetworkReply::readyRead, reply.get(), [&] {
        data += reply->readAll();
        if (data.size() > DownloadMaxBytes) {
            tooLarge = true;
            reply->abort();
        }
    });
    if (!reply->isFinished()) {
        QEventLoop loop;
        connect(reply.get(), &QNetworkReply::finished, &loop, &QEventLoop::quit);
        loop.exec(QEventLoop::ExcludeUserInputEvents);
    }
    if (tooLarge || reply->error() != QNetworkReply::NoError)
        return false;
    // Picks up whatever was still buffered when finished fired.
    data += reply->readAll();
    *body = data;
    return true;
}

// On success sets rate, Multiplier and tableDate. Every failure shows its own message, and the
// local Restore object resets the wait cursor on each return.
bool TfrmKursyWalut::GetNbpAverageRate(const QString& code, double* rate, QDate* tableDate, const QDate& date)
{
    QApplication::setOverrideCursor(Qt::WaitCursor);
    struct Restore {
        ~Restore() { QApplication::restoreOverrideCursor(); }
    } restore;
    const QDate day = date.isValid() ? date : QDate::currentDate();
    // The table in force on the day is in the list of its year or, early in
    // January, of the year before; the current year's list has no year in
    // its name.
    const int currentYear = QDate::currentDate().year();
    QStringList lines;
    // Lists of past years are named by year. For a day in year Y while the current year is later,
    // the lists of Y-1 and Y are read, only Y when Y is 2002. For a day in the current year C,
    // only the list of C-1 is read here, and the current list is added below.
    for (int year = std::max(2002, day.year() - 1); year <= std::min(day.year(), currentYear - 1); ++year) {
        QByteArray list;
        if (!Download(QStringLiteral("kursy/xml/dir%1.txt").arg(year), &list)) {
            m_services.Messages.ShowInformation(ConnectionMessage, 1);
            return false;
        }
        lines << QString::fromLatin1(list).split(u'\n');
    }
    if (day.year() >= currentYear) {
        QByteArray list;
        if (!Download(QStringLiteral("kursy/xml/dir.txt"), &list)) {
            m_services.Messages.ShowInformation(ConnectionMessage, 1);
            return false;
        }
        lines << QString::fromLatin1(list).split(u'\n');
    }
    QString name;
    QDate found;
    // Any result other than Found ends with the date message.
    if (nbp::FindTable(lines, day, &name, &found) != nbp::TFindResult::Found) {
        m_services.Messages.ShowInformation(DateMessage, 1);
        return false;
    }
    *tableDate = found;
    // The user is told only when a day was asked for and the table found is from a different day.
    if (date.isValid() && found != date)
        m_services.Messages.ShowInformation(
            QStringLiteral("Najbliższa znaleziona data kursu NBP pochodzi z dnia: ")
                + QLocale().toString(found, QLocale::ShortFormat),
            1);
    QByteArray table;
    if (!Download(QStringLiteral("kursy/xml/") + name + QStringLiteral(".xml"), &table)) {
        m_services.Messages.ShowInformation(ConnectionMessage, 1);
        return false;
    }
    nbp::TRate r;
    // NoCurrency, a table without the code, falls out of the switch and is reported with the
    // connection message.
    switch (nbp::ReadRate(table, code, &r)) {
    case nbp::TRateResult::Ok:
        *rate = r.rate;
        Multiplier = r.multiplier;
        return true;
    case nbp::TRateResult::NotXml:
        m_services.Messages.ShowMessageBox(0, QStringLiteral("Błąd"), XmlMessage, QStringLiteral("OK"), {}, {}, {}, 1,
                                           1, false, {});
        return false;
    case nbp::TRateResult::BadNumber:
        m_services.Messages.ShowInformation(DateMessage, 1);
        return false;
    case nbp::TRateResult::NoCurrency:
        break;
    }
    m_services.Messages.ShowInformation(ConnectionMessage, 1);
    return false;
}

// Fetches the rate for the chosen day, an invalid date falling back to today, then shows the day
// of the table actually used. On any failure the rate stays 0 and the date is unchanged, so the
// rate field is cleared.
void TfrmKursyWalut::btnPobierzClick()
{
    const QString code = ChosenCode();
    if (code.isEmpty())
        return;
    if (!edtData->date().isValid())
        edtData->setDate(QDate::currentDate());
    double rate = 0;
    Multiplier = 1;
    lblPrzelicznik->clear();
    QDate tableDate = edtData->date();
    GetNbpAverageRate(code, &rate, &tableDate, edtData->date());
    edtKurs->setValue(rate);
    edtData->setDate(tableDate);
    // A rate quoted per several units shows that count and the code, e.g. a multiplier of 100
    // shows "(100" followed by the code, and btnPrzeliczClick divides by it.
    if (Multiplier > 1)
        lblPrzelicznik->setText(QStringLiteral("(%1 %2)").arg(Multiplier).arg(code));
}

// The złoty amount is amount × rate / Multiplier, e.g. 200 units at a rate of 5.0 quoted per 100
// units give 200 × 5 / 100 = 10. A zero rate or amount leaves the result line unchanged.
void TfrmKursyWalut::btnPrzeliczClick()
{
    const double rate = edtKurs->value();
    const double amount = edtKwota->value();
    if (rate == 0 || amount == 0)
        return;
    ConvertedAmount = amount * rate / Multiplier;
    lblWynik->setText(QStringLiteral(" = ") + withThousands(ConvertedAmount) + QStringLiteral(" zł."));
}

// Runs the conversion first, then writes ConvertedAmount only into a target cell that
// SetTargetCell accepted, and closes the window as accepted.
void TfrmKursyWalut::btnWpiszClick()
{
    btnPrzeliczClick();
    if (!m_targetCell || !btnWpisz->isEnabled())
        return;
    m_targetCell->SetValueAsFloat(ConvertedAmount);
    SetModalResult(mrOk);
}
