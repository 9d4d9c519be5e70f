/*
 * Shows the E_DEKLARACJA rows as a list that can be filtered, sorted and marked, and acts on the
 * marked rows: it signs or authorises and sends them, fetches their UPO receipts, writes CSV
 * reports, prints them or saves them as PDF files, and deletes them. ReloadRows fills the grid
 * with the light columns of each row and keeps a map from row id to grid row. Every batch action
 * loops over markedRows(), moves the current row with selectRow so that column() and
 * currentRecord() read that row, and puts the user's row back at the end. Marks live in the
 * CZY_ZAZNACZONO column, so every change of a mark is written to the database first and then
 * copied into the grid. Console lines go through LogConsoleLine, and LogAction also writes them to
 * the send log file.
 */
#include "frmEdeklaracjeMasowe_U.h"

#include "Cells_PIT28.h"
#include "Cells_PIT36.h"
#include "Cells_PIT36L.h"
#include "Cells_PIT37.h"
#include "Cells_PIT38.h"
#include "Cells_PIT39.h"
#include "Cells_PITO.h"
#include "ContainerIniSaver.h"
#include "DrukZadanie_U.h"
#include "EDeklaracjeGrid_U.h"
#include "EPodpis_U.h"
#include "FormKinds_U.h"
#include "GateService.h"
#include "GatewayCalls_U.h"
#include "HouseLook_U.h"
#include "IniFile_U.h"
#include "PorownanieTekstu_U.h"
#include "ProgramEnvironment_U.h"
#include "ProgramServices_U.h"
#include "QvrCell.h"
#include "QvrCommon.h"
#include "QvrReport.h"
#include "TorvanButton.h"
#include "TorvanDataSet.h"
#include "TorvanSignXML.h"
#include "U_EDeklaracje.h"
#include "UPO_U.h"
#include "WysylkaMasowa_U.h"
#include "dmBazaDanych_U.h"
#include "frmCertyfikat_U.h"
#include "frmDrukDeklaracja_U.h"
#include "frmMasoweUPOShow_U.h"
#include "frxClass.h"
#include "wzShow_U.h"

#include <QApplication>
#include <algorithm>
#include <QCheckBox>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QLocale>
#include <QMenu>
#include <QProgressBar>
#include <QRadioButton>
#include <QRandomGenerator>
#include <QResizeEvent>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QStringConverter>
#include <QTextBrowser>
#include <QTextEdit>
#include <QVBoxLayout>

namespace {

// One grid column: the field it shows, its header title, its width in pixels, and the ORDER BY
// texts used for ascending and descending sorting.
struct TColumn {
    const char* field;
    const char* title;
    int width;
    const char* ascending;  // nullptr: the column does not sort
    const char* descending;
};
// The grid's columns in display order, which rowTexts must follow. Index 0 is the check column
// bound to CZY_ZAZNACZONO. Index 1 is the person's column, which the code addresses by number when
// it selects a cell, stretches the header and reads IMIE_NAZW_PESEL_NIP. gridTitleClick puts the
// sort texts straight into the SQL, so they must stay fixed literals.
const TColumn Columns[] = {
    { "CZY_ZAZNACZONO", "Zazn.", 38, nullptr, nullptr },
    { "IMIE_NAZW_PESEL_NIP", "Nazwisko, Imię, PESEL / NIP", 312, "NAZWISKO ASC, IMIE1 ASC", "NAZWISKO DESC, IMIE1 DESC" },
    { "DEKL_GL", "Deklaracja", 96, "DEKL_GL ASC", "DEKL_GL DESC" },
    { "KWOTA_AUT", "Kwota aut.", 76, "KWOTA_AUT ASC", "KWOTA_AUT DESC" },
    { "DATA", "Data utworzenia", 123, "DATA ASC", "DATA DESC" },
    { "DATA_WYS", "Data wysyłki", 123, "DATA_WYS ASC", "DATA_WYS DESC" },
    { "UPO_JEST", "UPO", 45, nullptr, nullptr },
};

// The section of esfsf.ini where the state saver keeps the window's controls. FormShow loads state
// only when this section already exists.
const QString IniSection = QStringLiteral("frmEdeklaracjeMasowe");
const QString NothingMarked = QStringLiteral("Nie zaznaczono żadnego dokumentu.");

// The columns the list reads of every row: never the documents.
QString listColumns() { return TdmBazaDanych::EDekListColumns() + QStringLiteral(", CZY_ZAZNACZONO, KWOTA_AUT"); }

// Turns one fetched record into the seven cell texts, in the order of Columns. Cell 0 stays empty
// because the grid draws the mark itself. The amount uses the Polish locale with two decimals, so
// 12.5 shows as "12,50".
QStringList rowTexts(const QSqlRecord& r)
{
    // The person's text and the UPO mark come from the database module's calculated fields, not
    // from single columns.
    const TEDekRowTexts texts = TdmBazaDanych::tblEDekCalcFields(r);
    static const QLocale polish(QLocale::Polish, QLocale::Poland);
    // The sending time has its "T" replaced by a space and is cut to 16 characters. A value shaped
    // yyyy-MM-ddThh:mm:ss therefore shows as yyyy-MM-dd hh:mm, without the seconds.
    return { QString(), texts.ImieNazwPeselNip, r.value(QStringLiteral("DEKL_GL")).toString(),
             polish.toString(r.value(QStringLiteral("KWOTA_AUT")).toDouble(), 'f', 2),
             r.value(QStringLiteral("DATA")).toString(),
             // The sending time to the minute.
             r.value(QStringLiteral("DATA_WYS")).toString().replace(QLatin1Char('T'), QLatin1Char(' ')).left(16),
             texts.UpoJest };
}

// The path of a named file in the program folder. The working files edek.xml and edek.xades.xml,
// the state ini and the send log all live there, so every send and preview overwrites the same
// files.
QString file(const char* name) { return ProgramFolder() + QLatin1Char('/') + QLatin1String(name); }

// The answer of a certificate question kept for the rows of one run: the
// file of the chosen certificate is asked once; its password for every
// signature.
class TBatchCertificates : public zen::xmlsign::CertificateProvider {
public:
    // An empty file means the first certificate question goes to the user. A non-empty file is
    // given back without asking.
    TBatchCertificates(zen::xmlsign::CertificateProvider& questions, QString file)
        : m_questions(questions), m_file(std::move(file))
    {
    }
    // Only the first call with no file asks the wrapped provider. Its answer is kept for every
    // later signature of the run. If the user gives back no file, the next call asks again.
    QString chooseCertificateFile(const QString& serialNumber) override
    {
        if (m_file.isEmpty())
            m_file = m_questions.chooseCertificateFile(serialNumber);
        return m_file;
    }
    // The password is not cached: the wrapped provider is asked for every signature.
    bool askPassword(const QString& certificateFile, QByteArray& password) override
    {
        return m_questions.askPassword(certificateFile, password);
    }
    // The file in use after a selection or signing. SelectCertificate copies it into edCertPlik.
    const QString& File() const { return m_file; }

private:
    zen::xmlsign::CertificateProvider& m_questions;
    QString m_file;
};

// A line of a CSV report as the reports write it: what the ANSI code page of
// the reports (Windows-1250) cannot hold is replaced, the rest is UTF-8.
QByteArray reportLine(const QString& line)
{
    // Each character is encoded on its own, so a character the code page lacks turns into a single
    // "?" and does not spoil its neighbours. For example, "中" becomes "?" while Polish letters
    // stay as they are.
    QStringEncoder encode("windows-1250");
    QStringDecoder decode("windows-1250");
    QString text = line;
    // When either codec is unavailable, the line is written unchanged as UTF-8.
    if (encode.isValid() && decode.isValid()) {
        QByteArray bytes;
        for (const QChar c : line) {
            const QByteArray one = encode.encode(QString(c));
            bytes += encode.hasError() || one.isEmpty() ? QByteArray("?") : one;
            // resetState clears the error flag and the encoder state, so one failed character does
            // not mark the next ones as failed.
            encode.resetState();
        }
        // Decoding the filtered bytes gives back a QString that holds only characters Windows-1250
        // can represent, and that string is then written as UTF-8.
        text = decode.decode(bytes);
    }
    // Every report line ends with CRLF, the header included.
    return text.toUtf8() + "\r\n";
}

// A cell the form lacks gives "0", so numeric report columns never stay empty.
QString cellAmount(TQvrReport& form, const QString& cell)
{
    TQvrCustomCell* c = form.FindCell(cell);
    return c ? BatchAmountText(c->GetValueAsFloat()) : QStringLiteral("0");
}
// Adds two cells and counts a missing one as 0. For example, 100 and a missing cell give
// BatchAmountText(100).
QString cellSum(TQvrReport& form, const QString& a, const QString& b)
{
    TQvrCustomCell* x = form.FindCell(a);
    TQvrCustomCell* y = form.FindCell(b);
    return BatchAmountText((x ? x->GetValueAsFloat() : 0) + (y ? y->GetValueAsFloat() : 0));
}
// A missing cell gives an empty text.
QString cellText(TQvrReport& form, const QString& cell)
{
    TQvrCustomCell* c = form.FindCell(cell);
    return c ? c->GetValueAsString() : QString();
}
// Gives "tak" only when the cell holds a number above zero. A zero or missing cell leaves the
// PIT-O column empty.
QString pitOCount(TQvrReport& form, const QString& cell)
{
    TQvrCustomCell* c = form.FindCell(cell);
    return c && c->GetValueAsFloat() > 0 ? QStringLiteral("tak") : QString();
}

// The nine values of the amounts report from a rebuilt form; none for a
// form the report does not take.
QStringList amountFields(const QString& formName, TQvrReport& f)
{
    // Every branch returns exactly nine values, so that with the five person fields each line has
    // the header's fourteen columns. A value a form does not have is "0" for amounts and empty for
    // the PIT-O column.
    const QString zero = QStringLiteral("0");
    if (formName == QLatin1String("PIT-37")) {
        using namespace cells::PIT37;
        return { cellSum(f, kom_pit37_razem_przy_podatnik, kom_pit37_razem_przy_malzonek), cellAmount(f, kom_pit37_do_zaplaty),
                 cellAmount(f, kom_pit37_nadplata), cellAmount(f, kom_pit37_przyslugujaca_kwota_roznicy),
                 cellAmount(f, kom_pit37_laczna_kwota_zwrotu), pitOCount(f, kom_pit37_zal_pitO),
                 cellAmount(f, kom_pit37_kwta_1_procent), cellText(f, kom_pit37_krs), cellText(f, kom_pit37_cel) };
    }
    if (formName == QLatin1String("PIT-36")) {
        using namespace cells::PIT36;
        return { cellSum(f, kom_pit36_doch_1_suma_przychod, kom_pit36_doch_2_suma_przychod),
                 cellAmount(f, kom_pit36_kwota_do_zaplaty), cellAmount(f, kom_pit36_nadplata),
                 cellAmount(f, kom_pit36_przyslugujaca_kwota_roznicy), cellAmount(f, kom_pit36_nadplata_zwrot),
                 pitOCount(f, kom_pit36_zal_pitO), cellAmount(f, kom_pit36_jeden_procent), cellText(f, kom_pit36_krs),
                 cellText(f, kom_pit36_cel) };
    }
    if (formName == QLatin1String("PIT-36L")) {
        using namespace cells::PIT36L;
        return { cellSum(f, kom_pit36L_dzialanosc_przy, kom_pit36L_doch_przych_rolna),
                 cellAmount(f, kom_pit36L_kwota_do_zaplaty), cellAmount(f, kom_pit36L_nadplata), zero, zero, QString(),
                 cellAmount(f, kom_pit36L_jeden_procent), cellText(f, kom_pit36L_krs), cellText(f, kom_pit36L_cel) };
    }
    if (formName == QLatin1String("PIT-38")) {
        using namespace cells::PIT38;
        return { cellAmount(f, kom_pit38_przy_razem), cellAmount(f, kom_pit38_do_zaplaty), zero, zero, zero, QString(),
                 cellAmount(f, kom_pit38_jeden_procent), cellText(f, kom_pit38_krs), cellText(f, kom_pit38_cel) };
    }
    if (formName == QLatin1String("PIT-39")) {
        using namespace cells::PIT39;
        return { cellAmount(f, kom_pit39_przychod), cellAmount(f, kom_pit39_kwota_do_zaplaty), zero, zero, zero, QString(),
                 cellAmount(f, kom_pit39_jeden_procent), cellText(f, kom_pit39_krs), cellText(f, kom_pit39_cel_szczegolowy) };
    }
    if (formName == QLatin1String("PIT-28")) {
        using namespace cells::PIT28;
        return { cellSum(f, kom_pit28_przychod_razem_razem, kom_pit28_przychod_razem_razem_art17),
                 cellAmount(f, kom_pit28_kwota_do_zaplaty), cellAmount(f, kom_pit28_kwota_nadplaty), zero, zero,
                 pitOCount(f, kom_pit28_zal_pitO), cellAmount(f, kom_pit28_kwota_1procent), cellText(f, kom_pit28_krs),
                 cellText(f, kom_pit28_cel_szczegolowy) };
    }
    // An empty list makes writeReport stop with a message naming the row.
    return {};
}

} // namespace

// Builds the whole window in code, wires its signals, creates the state saver, and loads the rows
// once, with no filter.
TfrmEdeklaracjeMasowe::TfrmEdeklaracjeMasowe(TProgramServices& services, QWidget* parent)
    : TwzForma(services.Modal, parent), m_services(services)
{
    setObjectName(QStringLiteral("frmEdeklaracjeMasowe"));
    setWindowTitle(QStringLiteral("Lista utworzonych e-Deklaracji"));
    BuildFrame(QStringLiteral("Lista utworzonych e-Deklaracji"));
    resize(1240, 780);
    // The window owns its certificate question object. m_certificates is the pointer that the
    // signing code reads.
    m_ownCertificates = std::make_unique<TCertificateQuestions>(services.Modal, this);
    m_certificates = m_ownCertificates.get();

    auto* content = new QVBoxLayout(panCenter);
    content->setContentsMargins(0, 0, 0, 0);
    content->setSpacing(0);
    QFrame* body = HouseLook::Panel(panCenter, "pnlZawartosc", HouseLook::Body);
    content->addWidget(body, 1);
    auto* bodyLayout = new QHBoxLayout(body);
    bodyLayout->setContentsMargins(10, 8, 10, 6);

    // Every button of the window gets a fixed height of 23. When a width is given, it also gets
    // that minimum width.
    auto button = [](QWidget* parent, QLayout* layout, const char* name, const QString& caption, int width = 0) {
        auto* b = new TTorvanButton(caption, parent);
        b->setObjectName(QString::fromLatin1(name));
        if (width > 0)
            b->setMinimumWidth(width);
        b->setFixedHeight(23);
        layout->addWidget(b);
        return b;
    };

    // The left column: the list, its filter and the console.
    auto* left = new QVBoxLayout;
    bodyLayout->addLayout(left, 1);
    auto* title = new QLabel(QStringLiteral("<b>Formularze główne</b>"), body);
    left->addWidget(title);
    pnlFiltr = new QWidget(body);
    pnlFiltr->setObjectName(QStringLiteral("pnlFiltr"));
    auto* filterLine = new QHBoxLayout(pnlFiltr);
    filterLine->setContentsMargins(0, 0, 0, 0);
    cbFiltr = new QCheckBox(QStringLiteral("Filtr:"), pnlFiltr);
    cbFiltr->setObjectName(QStringLiteral("cbFiltr"));
    cbFiltr->setChecked(true);
    filterLine->addWidget(cbFiltr);
    edtFiltr = new QLineEdit(pnlFiltr);
    edtFiltr->setObjectName(QStringLiteral("edtFiltr"));
    filterLine->addWidget(edtFiltr, 1);
    filterLine->addWidget(new QLabel(QStringLiteral("(imię, nazwisko, data utworzenia)"), pnlFiltr));
    left->addWidget(pnlFiltr);

    // The header titles come from the same table that rowTexts follows, so titles and cells stay
    // aligned.
    QStringList titles;
    for (const TColumn& c : Columns)
        titles << QString::fromUtf8(c.title);
    // The grid calls rowTexts to render each row it holds.
    gridEDeklaracje = new TEDeklaracjeGrid(titles, &rowTexts, body);
    gridEDeklaracje->setObjectName(QStringLiteral("gridEDeklaracje"));
    // Column 0 shows the CZY_ZAZNACZONO value of each row as a check mark.
    gridEDeklaracje->SetCheckColumn(0, QStringLiteral("CZY_ZAZNACZONO"));
    gridEDeklaracje->setSelectionBehavior(QAbstractItemView::SelectRows);
    // Only one row can be current. column(), currentRecord() and the detail panel all read that
    // row.
    gridEDeklaracje->setSelectionMode(QAbstractItemView::SingleSelection);
    // The grid cannot be edited. A mark changes only through gridCellClick or MarkRows, which
    // write the database first.
    gridEDeklaracje->setEditTriggers(QAbstractItemView::NoEditTriggers);
    gridEDeklaracje->verticalHeader()->hide();
    gridEDeklaracje->verticalHeader()->setDefaultSectionSize(20);
    for (int c = 0; c < int(std::size(Columns)); ++c)
        gridEDeklaracje->setColumnWidth(c, Columns[c].width);
    // The person's column takes what the others leave.
    gridEDeklaracje->horizontalHeader()->setSectionResizeMode(1, QHeaderView::Stretch);
    left->addWidget(gridEDeklaracje, 1);

    // The toggle button stays hidden from FormShow until the first console line appears.
    bKonsolaRozwin = button(body, left, "bKonsolaRozwin", QStringLiteral("ROZWIŃ"), 90);
    left->setAlignment(bKonsolaRozwin, Qt::AlignHCenter);
    panKonsola = new QWidget(body);
    panKonsola->setObjectName(QStringLiteral("panKonsola"));
    auto* consoleLayout = new QVBoxLayout(panKonsola);
    consoleLayout->setContentsMargins(0, 0, 0, 0);
    // A read-only plain-text console. LogConsoleLine appends lines with their own colours and
    // sizes.
    richKonsola = new QTextEdit(panKonsola);
    richKonsola->setObjectName(QStringLiteral("richKonsola"));
    richKonsola->setReadOnly(true);
    richKonsola->setAcceptRichText(false);
    richKonsola->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    consoleLayout->addWidget(richKonsola);
    left->addWidget(panKonsola);

    // The right column: the groups of commands.
    auto* rightPanel = new QWidget(body);
    rightPanel->setFixedWidth(400);
    auto* right = new QVBoxLayout(rightPanel);
    right->setContentsMargins(0, 0, 0, 0);
    bodyLayout->addWidget(rightPanel);

    gbDokumentyZaznaczone = new QGroupBox(QStringLiteral("Zaznaczanie i usuwanie"), rightPanel);
    gbDokumentyZaznaczone->setObjectName(QStringLiteral("gbDokumentyZaznaczone"));
    auto* marks = new QGridLayout(gbDokumentyZaznaczone);
    auto gridButton = [&](int r, int c, const char* name, const QString& caption) {
        auto* b = new TTorvanButton(caption, gbDokumentyZaznaczone);
        b->setObjectName(QString::fromLatin1(name));
        b->setFixedHeight(23);
        marks->addWidget(b, r, c);
        return b;
    };
    SCButton4 = gridButton(0, 0, "SCButton4", QStringLiteral("ZAZN. NIEWYSŁANE"));
    SCButton6 = gridButton(0, 1, "SCButton6", QStringLiteral("ZAZN. BEZ UPO"));
    SCButton2 = gridButton(1, 0, "SCButton2", QStringLiteral("ZAZN. WSZYSTKIE"));
    SCButton3 = gridButton(1, 1, "SCButton3", QStringLiteral("ODZN. WSZYSTKIE"));
    bUsunEdeklaracje = gridButton(2, 0, "bUsunEdeklaracje", QStringLiteral("USUŃ WYBRANE"));
    right->addWidget(gbDokumentyZaznaczone);

    auto* authGroup = new QGroupBox(QStringLiteral("Rodzaj autoryzacji e-Deklaracji"), rightPanel);
    auto* authLayout = new QVBoxLayout(authGroup);
    rbPodpisKwota = new QRadioButton(QStringLiteral("podpisz wybrane e-Deklaracje kwotą przychodu"), authGroup);
    rbPodpisKwota->setObjectName(QStringLiteral("rbPodpisKwota"));
    rbPodpisUrzadzeniem = new QRadioButton(QStringLiteral("podpisz wybrane e-Deklaracje kwalifikowanym\n"
                                                          "podpisem elektronicznym"),
                                           authGroup);
    rbPodpisUrzadzeniem->setObjectName(QStringLiteral("rbPodpisUrzadzeniem"));
    authLayout->addWidget(rbPodpisKwota);
    authLayout->addWidget(rbPodpisUrzadzeniem);
    right->addWidget(authGroup);

    gbCertyfikat = new QGroupBox(QStringLiteral("Certyfikat podpisu elektronicznego"), rightPanel);
    gbCertyfikat->setObjectName(QStringLiteral("gbCertyfikat"));
    auto* certLayout = new QVBoxLayout(gbCertyfikat);
    cbUzywajAutomatycznegoCert = new QCheckBox(QStringLiteral("używaj automatycznie certyfikatu:"), gbCertyfikat);
    cbUzywajAutomatycznegoCert->setObjectName(QStringLiteral("cbUzywajAutomatycznegoCert"));
    certLayout->addWidget(cbUzywajAutomatycznegoCert);
    auto* certLine = new QHBoxLayout;
    edCertNazwa = new QLineEdit(gbCertyfikat);
    edCertNazwa->setObjectName(QStringLiteral("edCertNazwa"));
    edCertNazwa->setReadOnly(true);
    certLine->addWidget(edCertNazwa, 1);
    bZmienCert = button(gbCertyfikat, certLine, "bZmienCert", QStringLiteral("ZMIEŃ"), 70);
    certLayout->addLayout(certLine);
    edCertSerial = new QLineEdit(gbCertyfikat);
    edCertSerial->setObjectName(QStringLiteral("edCertSerial"));
    edCertSerial->setReadOnly(true);
    // The serial number and the certificate file are kept out of sight. SelectCertificate fills
    // them, and signWithCertificate reads them when the automatic certificate is switched on.
    edCertSerial->hide();
    edCertPlik = new QLineEdit(gbCertyfikat);
    edCertPlik->setObjectName(QStringLiteral("edCertPlik"));
    edCertPlik->setReadOnly(true);
    edCertPlik->hide();
    right->addWidget(gbCertyfikat);

    gbWysylanie = new QGroupBox(QStringLiteral("Wysyłanie i pobieranie UPO"), rightPanel);
    gbWysylanie->setObjectName(QStringLiteral("gbWysylanie"));
    auto* sendLayout = new QVBoxLayout(gbWysylanie);
    bWyslijWybrane = button(gbWysylanie, sendLayout, "bWyslijWybrane",
                            QStringLiteral("WYŚLIJ WSKAZANE E-DEKLARACJE\nDO URZĘDU SKARBOWEGO"));
    bWyslijWybrane->setFixedHeight(36);
    bPobierzUpoWybrane = button(gbWysylanie, sendLayout, "bPobierzUpoWybrane",
                                QStringLiteral("POBIERZ UPO DLA WSKAZANYCH E-DEKLARACJI"));
    auto* testLine = new QHBoxLayout;
    // The label is clickable only after SetTestMode has given it a link text, which makes
    // linkActivated fire. FormShow does this on every showing.
    labTestuj = new QLabel(QStringLiteral("TESTUJ"), gbWysylanie);
    labTestuj->setObjectName(QStringLiteral("labTestuj"));
    labTestuj->setCursor(Qt::PointingHandCursor);
    testLine->addWidget(labTestuj);
    labTestyWysylka = new QLabel(QStringLiteral("wysyłka testowa"), gbWysylanie);
    labTestyWysylka->setObjectName(QStringLiteral("labTestyWysylka"));
    labTestyWysylka->setStyleSheet(QStringLiteral("color:#C00000;font-weight:bold;"));
    testLine->addWidget(labTestyWysylka);
    testLine->addStretch(1);
    sendLayout->addLayout(testLine);
    auto* pdfLine = new QHBoxLayout;
    bZapiszWskazaneDoPdf = button(gbWysylanie, pdfLine, "bZapiszWskazaneDoPdf",
                                  QStringLiteral("ZAPISZ WSKAZANE E-DEKLARACJE DO PDF"));
    btnZapiszPdfOpenFolder = button(gbWysylanie, pdfLine, "btnZapiszPdfOpenFolder", QStringLiteral("FOLDER"), 60);
    btnZapiszPdfOpenFolder->setToolTip(QStringLiteral("Otwórz folder z plikami PDF"));
    sendLayout->addLayout(pdfLine);
    cbZapiszDoPdfDodajUpo = new QCheckBox(QStringLiteral("dodaj UPO"), gbWysylanie);
    cbZapiszDoPdfDodajUpo->setObjectName(QStringLiteral("cbZapiszDoPdfDodajUpo"));
    cbZapiszDoPdfDodajUpo->hide();
    right->addWidget(gbWysylanie);

    auto* details = new QGroupBox(QStringLiteral("Szczegóły wybranego formularza"), rightPanel);
    details->setObjectName(QStringLiteral("SCGroupBox2"));
    auto* detailsLayout = new QVBoxLayout(details);
    auto* refLine = new QHBoxLayout;
    refLine->addWidget(new QLabel(QStringLiteral("Numer Referencyjny wybranej e-Deklaracji:"), details));
    labTestowa = new QLabel(QStringLiteral("testowa"), details);
    labTestowa->setObjectName(QStringLiteral("labTestowa"));
    labTestowa->setStyleSheet(QStringLiteral("color:#C00000;font-weight:bold;"));
    refLine->addWidget(labTestowa);
    refLine->addStretch(1);
    detailsLayout->addLayout(refLine);
    dbedRef = new QLineEdit(details);
    dbedRef->setObjectName(QStringLiteral("dbedRef"));
    dbedRef->setReadOnly(true);
    detailsLayout->addWidget(dbedRef);
    bPobierzUPO = button(details, detailsLayout, "bPobierzUPO", QStringLiteral("POBIERZ I POKAŻ URZĘDOWE POTWIERDZENIE\n"
                                                                               "ODBIORU DLA WYBRANEJ E-DEKLARACJI"));
    bPobierzUPO->setFixedHeight(36);
    auto* printLine = new QHBoxLayout;
    bWydrukujEdeklaracje = button(details, printLine, "bWydrukujEdeklaracje", QStringLiteral("WYDRUKUJ E-DEKLARACJĘ"));
    bPokazXML = button(details, printLine, "bPokazXML", QStringLiteral("POKAŻ XML"), 90);
    detailsLayout->addLayout(printLine);
    right->addWidget(details);

    auto* annexes = new QGroupBox(QStringLiteral("Załączniki"), rightPanel);
    annexes->setObjectName(QStringLiteral("GroupBox2"));
    auto* annexLayout = new QVBoxLayout(annexes);
    lbZalaczniki = new QListWidget(annexes);
    lbZalaczniki->setObjectName(QStringLiteral("lbZalaczniki"));
    annexLayout->addWidget(lbZalaczniki);
    right->addWidget(annexes, 1);

    // The bottom bar: reports, progress, help and closing.
    QFrame* bar = HouseLook::Panel(panCenter, "pnlPrzyciski", HouseLook::ButtonBar);
    bar->setFixedHeight(40);
    auto* barLayout = new QHBoxLayout(bar);
    barLayout->setContentsMargins(8, 8, 8, 8);
    SCButton7 = button(bar, barLayout, "SCButton7", QStringLiteral("RAPORTY"), 100);
    // Both entries of the RAPORTY drop-down lead to writeReport, one for the sending state and one
    // for the amounts.
    pmRaporty = new QMenu(this);
    pmRaporty->setObjectName(QStringLiteral("pmRaporty"));
    QAction* status = pmRaporty->addAction(QStringLiteral("Stan wysyłki e-Deklaracji i pobrania UPO"));
    status->setObjectName(QStringLiteral("Stanwysy1"));
    QAction* amounts = pmRaporty->addAction(QStringLiteral("Kwoty DO ZAPŁATY/NADPŁATA/KRS/CEL dla podatników"));
    amounts->setObjectName(QStringLiteral("KwoatyDOZAPATYNADPATApracownikw1"));
    SCButton7->setDropDownMenu(pmRaporty);
    panPrgKonsola = new QWidget(bar);
    panPrgKonsola->setObjectName(QStringLiteral("panPrgKonsola"));
    auto* progress = new QHBoxLayout(panPrgKonsola);
    progress->setContentsMargins(10, 0, 0, 0);
    prgKonsola = new QProgressBar(panPrgKonsola);
    prgKonsola->setObjectName(QStringLiteral("prgKonsola"));
    prgKonsola->setFixedWidth(220);
    prgKonsola->setTextVisible(false);
    progress->addWidget(prgKonsola);
    labPrgKonsola = new QLabel(panPrgKonsola);
    labPrgKonsola->setObjectName(QStringLiteral("labPrgKonsola"));
    progress->addWidget(labPrgKonsola);
    barLayout->addWidget(panPrgKonsola);
    barLayout->addStretch(1);
    btnPorady = button(bar, barLayout, "btnPorady", QStringLiteral("Porady"), 100);
    btnZamknij = button(bar, barLayout, "btnZamknij", QStringLiteral("Zamknij"), 100);
    content->addWidget(bar);

    connect(btnPorady, &QPushButton::clicked, this, [this] { m_services.ShowHelp(QStringLiteral("e_deklaracje")); });
    connect(btnZamknij, &QPushButton::clicked, this, &TfrmEdeklaracjeMasowe::closeWindow);
    // The codes of MarkRows: 1 marks all rows, 0 clears all marks, 2 marks only unsent rows, and 3
    // marks only rows without a UPO.
    connect(SCButton2, &QPushButton::clicked, this, [this] { MarkRows(1); });
    connect(SCButton3, &QPushButton::clicked, this, [this] { MarkRows(0); });
    connect(SCButton4, &QPushButton::clicked, this, [this] { MarkRows(2); });
    connect(SCButton6, &QPushButton::clicked, this, [this] { MarkRows(3); });
    // A change of the filter text reloads the rows and then recounts the caption, because the
    // count covers only the rows loaded.
    connect(edtFiltr, &QLineEdit::textChanged, this, [this] {
        ApplyFilter(edtFiltr->text().trimmed());
        UpdateMarkedCaption();
    });
    connect(cbFiltr, &QCheckBox::clicked, this, [this] {
        ApplyFilter(edtFiltr->text().trimmed());
        UpdateMarkedCaption();
    });
    // Each click flips the test sending mode and swaps the link text.
    connect(labTestuj, &QLabel::linkActivated, this, [this] { SetTestMode(!TestMode); });
    connect(bKonsolaRozwin, &QPushButton::clicked, this, [this] { SetConsoleExpanded(!ConsoleExpanded); });
    connect(rbPodpisKwota, &QRadioButton::clicked, this, &TfrmEdeklaracjeMasowe::UpdateCertificateControls);
    connect(rbPodpisUrzadzeniem, &QRadioButton::clicked, this, &TfrmEdeklaracjeMasowe::UpdateCertificateControls);
    connect(bZmienCert, &QPushButton::clicked, this, &TfrmEdeklaracjeMasowe::SelectCertificate);
    connect(bWyslijWybrane, &QPushButton::clicked, this, &TfrmEdeklaracjeMasowe::bWyslijWybraneClick);
    connect(bPobierzUPO, &QPushButton::clicked, this, &TfrmEdeklaracjeMasowe::bPobierzUPOClick);
    connect(bPobierzUpoWybrane, &QPushButton::clicked, this, &TfrmEdeklaracjeMasowe::bPobierzUpoWybraneClick);
    connect(bZapiszWskazaneDoPdf, &QPushButton::clicked, this, &TfrmEdeklaracjeMasowe::bZapiszWskazaneDoPdfClick);
    connect(btnZapiszPdfOpenFolder, &QPushButton::clicked, this, &TfrmEdeklaracjeMasowe::btnZapiszPdfOpenFolderClick);
    connect(bUsunEdeklaracje, &QPushButton::clicked, this, &TfrmEdeklaracjeMasowe::bUsunEdeklaracjeClick);
    connect(bWydrukujEdeklaracje, &QPushButton::clicked, this, &TfrmEdeklaracjeMasowe::bWydrukujEdeklaracjeClick);
    connect(bPokazXML, &QPushButton::clicked, this, &TfrmEdeklaracjeMasowe::bPokazXMLClick);
    connect(status, &QAction::triggered, this, &TfrmEdeklaracjeMasowe::ReportSendingState);
    connect(amounts, &QAction::triggered, this, &TfrmEdeklaracjeMasowe::ReportAmounts);
    connect(gridEDeklaracje->horizontalHeader(), &QHeaderView::sectionClicked, this, &TfrmEdeklaracjeMasowe::gridTitleClick);
    // A click on any cell arrives here, but gridCellClick acts only on the check column.
    connect(gridEDeklaracje, &QAbstractItemView::clicked, this,
            [this](const QModelIndex& index) { gridCellClick(index.row(), index.column()); });
    connect(gridEDeklaracje, &TEDeklaracjeGrid::CurrentRowChanged, this, &TfrmEdeklaracjeMasowe::UpdateRowDetails);

    // The window's controls are saved to esfsf.ini, under IniSection.
    m_stateSaver = std::make_unique<TContainerIniSaver>(file("esfsf.ini"), this);
    m_stateSaver->SectionName = IniSection;
    // The row's details are the row's, not the window's state.
    m_stateSaver->Exclude(QStringLiteral("lbZalaczniki"));
    m_stateSaver->Exclude(QStringLiteral("dbedRef"));
    ReloadRows();
}

TfrmEdeklaracjeMasowe::~TfrmEdeklaracjeMasowe() = default;

// Resets the console, the test mode and the progress bar on every showing, restores the saved
// controls, and applies the filter once.
void TfrmEdeklaracjeMasowe::FormShow()
{
    bKonsolaRozwin->hide();
    SetConsoleExpanded(false);
    SetTestMode(false);
    panPrgKonsola->hide();
    cbZapiszDoPdfDodajUpo->hide();
    bZapiszWskazaneDoPdf->show();
    pnlFiltr->show();
    btnZapiszPdfOpenFolder->show();
    labTestuj->show();
    UpdateRowDetails();
    {
        // The restored texts apply the filter once, at the end.
        // Before the first closing the controls keep their defaults (the
        // filter on).
        const QSignalBlocker block(edtFiltr);
        // The signal block keeps a restored filter text from reloading the rows while the other
        // controls are still being restored.
        if (m_stateSaver->SectionExists(IniSection))
            m_stateSaver->LoadState();
    }
    ApplyFilter(edtFiltr->text().trimmed());
    // When neither kind of authorisation was restored, signing with the amount becomes the
    // default.
    if (!rbPodpisKwota->isChecked() && !rbPodpisUrzadzeniem->isChecked())
        rbPodpisKwota->setChecked(true);
    UpdateMarkedCaption();
    UpdateCertificateControls();
}

// The Zamknij button and CloseRequested both end here, so those closings save the controls before
// the result is set.
void TfrmEdeklaracjeMasowe::closeWindow()
{
    m_stateSaver->SaveState();
    SetModalResult(mrOk);
}

void TfrmEdeklaracjeMasowe::CloseRequested() { closeWindow(); }

void TfrmEdeklaracjeMasowe::resizeEvent(QResizeEvent* e)
{
    TwzForma::resizeEvent(e);
}

// ---- The list ---------------------------------------------------------------

void TfrmEdeklaracjeMasowe::ReloadRows()
{
    // The id of the current row is remembered so that the same document stays selected after a
    // reload, a sort or a filter change.
    const qint64 selected = CurrentRowId();
    QSqlRecord shape;
    std::vector<QVariantList> rows;
    if (m_services.Database) {
        QSqlQuery q(m_services.Database->Database());
        q.setForwardOnly(true);
        // The order is one of the fixed texts of the column table; the
        // filter's text is bound.
        QString sql = QStringLiteral("SELECT %1 FROM E_DEKLARACJA").arg(listColumns());
        // The filter text matches the surname, the first name or the creation date. The condition
        // comes from FoldedLikeCondition, and the text itself is bound, never pasted into the SQL.
        if (!m_filter.isEmpty())
            sql += QStringLiteral(" WHERE ") + QStringLiteral("(%1 OR %2 OR %3)")
                                                   .arg(FoldedLikeCondition(QStringLiteral("NAZWISKO")),
                                                        FoldedLikeCondition(QStringLiteral("IMIE1")),
                                                        FoldedLikeCondition(QStringLiteral("DATA")));
        // ID is added as the last sort key unless the sort is already by ID. For example,
        // "NAZWISKO ASC, IMIE1 ASC" becomes "NAZWISKO ASC, IMIE1 ASC, ID", so rows with equal
        // names keep a fixed order.
        sql += QStringLiteral(" ORDER BY ") + m_sort + (m_sort == QLatin1String("ID") ? QString() : QStringLiteral(", ID"));
        q.prepare(sql);
        // One bound pattern is added for each of the three placeholders of the filter condition.
        if (!m_filter.isEmpty())
            for (int i = 0; i < 3; ++i)
                q.addBindValue(TTorvanDataSet::ContainsPattern(m_filter));
        // A failed query leaves the record shape empty and no rows, so the grid is cleared rather
        // than left stale.
        if (q.exec()) {
            shape = q.record();
            const int columns = shape.count();
            while (q.next()) {
                QVariantList values;
                values.reserve(columns);
                for (int c = 0; c < columns; ++c)
                    values << q.value(c);
                rows.push_back(std::move(values));
            }
        }
    }
    gridEDeklaracje->SetRows(shape, std::move(rows));
    // The id-to-row map is rebuilt after every reload, because a grid row index means nothing
    // across reloads.
    m_rowOfId.clear();
    m_rowOfId.reserve(gridEDeklaracje->rowCount());
    for (int row = 0; row < gridEDeklaracje->rowCount(); ++row)
        m_rowOfId.insert(gridEDeklaracje->rowId(row), row);
    // When the remembered row was deleted or filtered out, the first row becomes current, or no
    // row when the list is empty.
    if (!selectRow(selected))
        gridEDeklaracje->setCurrentCell(gridEDeklaracje->rowCount() > 0 ? 0 : -1, 1);
    UpdateRowDetails();
}

// Makes the row with this id current, in the person's column. It returns false for a negative id
// or an id not loaded, and then leaves the current row as it was.
bool TfrmEdeklaracjeMasowe::selectRow(qint64 id)
{
    const auto it = m_rowOfId.constFind(id);
    if (id < 0 || it == m_rowOfId.constEnd())
        return false;
    gridEDeklaracje->setCurrentCell(*it, 1);
    return true;
}

// Callers treat a negative id as meaning that no row is current.
qint64 TfrmEdeklaracjeMasowe::CurrentRowId() const { return gridEDeklaracje->rowId(gridEDeklaracje->currentRow()); }

// Reads the grid's loaded value for the current row, not the database, so it shows the row as it
// was at the last reload. The person's text exists only as the rendered text of column 1, so it is
// read from there.
QString TfrmEdeklaracjeMasowe::column(const char* name) const
{
    const int row = gridEDeklaracje->currentRow();
    if (qstrcmp(name, "IMIE_NAZW_PESEL_NIP") == 0)
        return gridEDeklaracje->text(row, 1);
    return gridEDeklaracje->value(row, QLatin1String(name));
}

// Reads the whole current row fresh from the database, documents included. It gives an empty
// record when no row is current, there is no database, or the row is gone.
QSqlRecord TfrmEdeklaracjeMasowe::currentRecord() const
{
    const qint64 id = CurrentRowId();
    if (id < 0 || !m_services.Database)
        return {};
    QSqlQuery q(m_services.Database->Database());
    q.prepare(QStringLiteral("SELECT * FROM E_DEKLARACJA WHERE ID = ?"));
    q.addBindValue(id);
    return q.exec() && q.next() ? q.record() : QSqlRecord();
}

// Collects the ids of marked rows among those loaded. Rows hidden by the filter are never part of
// a batch action, even when they are marked.
QList<qint64> TfrmEdeklaracjeMasowe::markedRows() const
{
    QList<qint64> out;
    for (int row = 0; row < gridEDeklaracje->rowCount(); ++row)
        if (gridEDeklaracje->value(row, QStringLiteral("CZY_ZAZNACZONO")) == QLatin1String("1"))
            out << gridEDeklaracje->rowId(row);
    return out;
}

int TfrmEdeklaracjeMasowe::CountMarked() const { return int(markedRows().size()); }

// Both numbers count only the rows the filter lets through.
void TfrmEdeklaracjeMasowe::UpdateMarkedCaption()
{
    gbDokumentyZaznaczone->setTitle(QStringLiteral("Zaznaczanie (zaznaczonych %1 z %2)")
                                        .arg(CountMarked())
                                        .arg(gridEDeklaracje->rowCount()));
}

// An unchecked filter counts as an empty filter. An unchanged filter skips the reload.
void TfrmEdeklaracjeMasowe::ApplyFilter(const QString& text)
{
    const QString filter = cbFiltr->isChecked() ? text : QString();
    if (filter == m_filter)
        return;
    m_filter = filter;
    ReloadRows();
}

// Sets the mark of every loaded row inside one transaction. A row that already has the wanted
// value is skipped, and the grid copies a new mark only when its UPDATE succeeded. The transaction
// is committed even if some updates failed, and the first row becomes current afterwards.
void TfrmEdeklaracjeMasowe::MarkRows(int how)
{
    if (!m_services.Database)
        return;
    QSqlDatabase db = m_services.Database->Database();
    db.transaction();
    QSqlQuery q(db);
    q.prepare(QStringLiteral("UPDATE E_DEKLARACJA SET CZY_ZAZNACZONO = ? WHERE ID = ?"));
    for (int row = 0; row < gridEDeklaracje->rowCount(); ++row) {
        int mark = 0;
        switch (how) {
        case 1: mark = 1; break;
        // An empty sending date marks the row. A row that has been sent has its mark cleared.
        case 2: mark = gridEDeklaracje->value(row, QStringLiteral("DATA_WYS")).isEmpty() ? 1 : 0; break;
        // An empty UPO reference marks the row. A row that already has its receipt has its mark
        // cleared.
        case 3: mark = gridEDeklaracje->value(row, QStringLiteral("NR_REF_UPO")).isEmpty() ? 1 : 0; break;
        default: break;
        }
        if (gridEDeklaracje->value(row, QStringLiteral("CZY_ZAZNACZONO")).toInt() == mark)
            continue;
        q.addBindValue(mark);
        q.addBindValue(gridEDeklaracje->rowId(row));
        if (q.exec())
            gridEDeklaracje->SetValue(row, QStringLiteral("CZY_ZAZNACZONO"), mark);
    }
    db.commit();
    gridEDeklaracje->setCurrentCell(gridEDeklaracje->rowCount() > 0 ? 0 : -1, 1);
    UpdateMarkedCaption();
}

// Flips the mark of one row, and only for a click in the check column. The grid shows the new mark
// only after the database accepted it.
void TfrmEdeklaracjeMasowe::gridCellClick(int row, int column)
{
    if (column != 0 || row < 0 || !m_services.Database)
        return;
    const int mark = gridEDeklaracje->value(row, QStringLiteral("CZY_ZAZNACZONO")) == QLatin1String("1") ? 0 : 1;
    QSqlQuery q(m_services.Database->Database());
    q.prepare(QStringLiteral("UPDATE E_DEKLARACJA SET CZY_ZAZNACZONO = ? WHERE ID = ?"));
    q.addBindValue(mark);
    q.addBindValue(gridEDeklaracje->rowId(row));
    if (q.exec())
        gridEDeklaracje->SetValue(row, QStringLiteral("CZY_ZAZNACZONO"), mark);
    UpdateMarkedCaption();
}

// Every header title is first reset, so at most one column shows an arrow.
void TfrmEdeklaracjeMasowe::gridTitleClick(int index)
{
    for (int c = 0; c < int(std::size(Columns)); ++c)
        gridEDeklaracje->SetHeaderText(c, QString::fromUtf8(Columns[c].title));
    // A column without sort texts ends the click here, and the current sort stays as it was.
    if (index < 0 || index >= int(std::size(Columns)) || !Columns[index].ascending)
        return;
    const QString ascending = QLatin1String(Columns[index].ascending);
    // A sortable column sorts ascending on a first click, and also when it was sorted descending
    // before. A second click on the same column switches to descending. So clicks on one column go
    // ascending, descending, ascending, each shown by ↓ or ↑.
    const bool down = m_sort != ascending;
    m_sort = down ? ascending : QLatin1String(Columns[index].descending);
    gridEDeklaracje->SetHeaderText(index, QString::fromUtf8(Columns[index].title)
                                              + (down ? QStringLiteral(" ↓") : QStringLiteral(" ↑")));
    ReloadRows();
}

// Fills the detail panel from the current row: the test label, the reference number and the list
// of attachments. The list is cleared first, so it is empty when there is no row.
void TfrmEdeklaracjeMasowe::UpdateRowDetails()
{
    lbZalaczniki->clear();
    const bool any = gridEDeklaracje->rowCount() > 0 && CurrentRowId() >= 0;
    labTestowa->setVisible(any && column("CZY_TESTOWY") == QLatin1String("1"));
    dbedRef->setText(any ? column("NR_REF") : QString());
    if (!any || !m_services.Database)
        return;
    // The document is read only for the row the user is on.
    QSqlQuery q(m_services.Database->Database());
    q.setForwardOnly(true);
    q.prepare(QStringLiteral("SELECT TRESC_PODPISANA FROM E_DEKLARACJA WHERE ID = ?"));
    q.addBindValue(CurrentRowId());
    if (!q.exec() || !q.next())
        return;
    const QString text = q.value(0).toString();
    // Only the part from the first "<Deklaracja" to the end of the first "</Deklaracja>" is passed
    // on. The 13 added to the length is the length of the closing tag, so from 10 and to 500 give
    // mid(10, 503). When either tag is missing, the list stays empty.
    const qsizetype from = text.indexOf(QLatin1String("<Deklaracja"));
    const qsizetype to = text.indexOf(QLatin1String("</Deklaracja>"));
    if (from < 0 || to < from)
        return;
    for (const QString& name : AttachmentNames(text.mid(from, to - from + 13)))
        lbZalaczniki->addItem(name);
}

// ---- Console, log, switches ---------------------------------------------------

void TfrmEdeklaracjeMasowe::LogConsoleLine(const QString& text, ConsoleLineKind kind)
{
    SetConsoleExpanded(true);
    bKonsolaRozwin->show();
    QTextCharFormat format;
    switch (kind) {
    case ConsoleLineKind::Success: format.setForeground(QColor(0x00, 0x80, 0x00)); break;
    case ConsoleLineKind::StepBegins: format.setForeground(QColor(0x00, 0x00, 0xFF)); break;
    case ConsoleLineKind::Error: format.setForeground(QColor(0xFF, 0x00, 0x00)); break;
    case ConsoleLineKind::Note: format.setForeground(richKonsola->palette().text()); break;
    }
    QFont f = richKonsola->font();
    f.setPixelSize(kind == ConsoleLineKind::StepBegins ? 12 : 10);
    format.setFont(f);
    QTextCursor cursor(richKonsola->document());
    cursor.movePosition(QTextCursor::End);
    // Each line after the first starts a new paragraph, so the console never begins with a blank
    // line.
    if (!richKonsola->document()->isEmpty())
        cursor.insertBlock();
    cursor.insertText(text, format);
    richKonsola->setTextCursor(cursor);
    richKonsola->ensureCursorVisible();
    // Processing events lets the line appear while a batch loop is still running, and also lets
    // the window react to input between rows.
    QApplication::processEvents();
}

// Writes the line to the console and, under the given tag, to the send log.
void TfrmEdeklaracjeMasowe::LogAction(const QString& text, ConsoleLineKind kind, const QString& tag)
{
    LogConsoleLine(text, kind);
    WriteSendLog(tag, text);
}

// Each call opens edekSendLogFile.ini again and writes one key into the "net" section. The key is
// the current minute followed by "#" and the tag.
void TfrmEdeklaracjeMasowe::WriteSendLog(const QString& tag, const QString& text)
{
    TIniFile log(file("edekSendLogFile.ini"));
    const QString section = QStringLiteral("net");
    const QString minute = QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd hh:mm")) + QLatin1Char('#');
    // A line never takes the place of an earlier one of the same minute: a
    // tag drawn twice is drawn again.
    QString key = minute + tag;
    // The action is the tag up to and including its last "_". For example,
    // "bWyslijWybraneClick_42" keeps "bWyslijWybraneClick_", and a redrawn key becomes that prefix
    // with a new number. A tag without "_" keeps no prefix.
    const QString action = tag.left(tag.lastIndexOf(QLatin1Char('_')) + 1);
    // At most 100 new draws are tried. If all of them collide, the last key is written anyway and
    // replaces that older line.
    for (int tries = 0; log.ValueExists(section, key) && tries < 100; ++tries)
        key = minute + action + NewActionTag();
    log.WriteString(section, key, text);
}

// A random number from 0 to 9999, used as the varying part of a log key.
QString TfrmEdeklaracjeMasowe::NewActionTag() { return QString::number(QRandomGenerator::global()->bounded(10000)); }

// The link colour and the red "wysyłka testowa" label make the test mode visible. SignAndSendRow
// reads TestMode to choose the test gateway calls.
void TfrmEdeklaracjeMasowe::SetTestMode(bool on)
{
    TestMode = on;
    labTestyWysylka->setVisible(on);
    labTestuj->setText(QStringLiteral("<a href='#' style='color:#3782BF'>%1</a>")
                           .arg(on ? QStringLiteral("NIE TESTUJ") : QStringLiteral("TESTUJ")));
}

void TfrmEdeklaracjeMasowe::SetConsoleExpanded(bool on)
{
    ConsoleExpanded = on;
    // A collapsed console has a height of zero rather than being hidden, so the layout keeps its
    // place.
    panKonsola->setFixedHeight(on ? 80 : 0);
    bKonsolaRozwin->setText(on ? QStringLiteral("ZWIŃ") : QStringLiteral("ROZWIŃ"));
    PlaceConsoleButton();
}

void TfrmEdeklaracjeMasowe::PlaceConsoleButton()
{
    // The button sits centred under the list, on the console's upper edge;
    // the layout places it.
    QApplication::processEvents();
}

// The certificate controls are usable only when signing with a qualified signature is chosen.
void TfrmEdeklaracjeMasowe::UpdateCertificateControls()
{
    const bool device = rbPodpisUrzadzeniem->isChecked();
    cbUzywajAutomatycznegoCert->setEnabled(device);
    edCertNazwa->setEnabled(device);
    bZmienCert->setEnabled(device);
}

// ---- Certificates -------------------------------------------------------------

void TfrmEdeklaracjeMasowe::SelectCertificate()
{
    // An empty file makes the user choose a certificate, even if one was chosen before.
    TBatchCertificates certificates(*m_certificates, QString());
    QString error;
    // On success the description holds three parts separated by "#". ParseCertificateDescription
    // splits them.
    const QString description = zen::xmlsign::SelectX509Certificate(certificates, &error);
    if (description.isEmpty()) {
        LogAction(QStringLiteral("Błąd akcji: nie pobrano certyfikatu (wysylkaPobierzCertyfikat)"), ConsoleLineKind::Error,
                  QStringLiteral("wysylkaPobierzCertyfikat_") + NewActionTag());
        if (!error.isEmpty())
            LogConsoleLine(error, ConsoleLineKind::Error);
        return;
    }
    // A description that does not have three parts leaves the fields unchanged, without any
    // message.
    if (ParseCertificateDescription(description))
        edCertPlik->setText(certificates.File());
}

// For example, "S#N#I" sets the serial to "S" and the name to "N - I".
bool TfrmEdeklaracjeMasowe::ParseCertificateDescription(const QString& text)
{
    const QStringList parts = text.split(QLatin1Char('#'));
    if (parts.size() != 3)
        return false;
    edCertSerial->setText(parts.at(0));
    edCertNazwa->setText(parts.at(1) + QStringLiteral(" - ") + parts.at(2));
    return true;
}

// ---- Sending ------------------------------------------------------------------

void TfrmEdeklaracjeMasowe::bWyslijWybraneClick()
{
    const QString caption = QStringLiteral("Wysyłanie i pobieranie UPO");
    gbWysylanie->setTitle(caption);
    // The run is refused only when the automatic certificate is switched on and neither a name nor
    // a serial has been chosen.
    if (rbPodpisUrzadzeniem->isChecked() && cbUzywajAutomatycznegoCert->isChecked()
        && edCertNazwa->text().isEmpty() && edCertSerial->text().isEmpty()) {
        m_services.Messages.ShowInformation(QStringLiteral("Brak wybranego certyfikatu do automatycznego podpisu."), 1);
        return;
    }
    const QList<qint64> marked = markedRows();
    int sent = 0;
    if (marked.isEmpty()) {
        m_services.Messages.ShowInformation(NothingMarked, 1);
    } else if (m_services.Database) {
        // The row the user was on is restored after the loop, which moves the current row from one
        // marked row to the next.
        const qint64 current = CurrentRowId();
        for (const qint64 id : marked) {
            // The row as it stands now: another run may have sent it.
            selectRow(id);
            const QSqlRecord row = currentRecord();
            if (row.isEmpty())
                continue;
            const QString tag = QStringLiteral("bWyslijWybraneClick_");
            LogAction(QStringLiteral("Wysyałnie e-Deklaracji: %1 dla %2").arg(row.value(QStringLiteral("DEKL_GL")).toString(),
                                                                             column("IMIE_NAZW_PESEL_NIP")),
                      ConsoleLineKind::StepBegins, tag + NewActionTag());
            // A row that already has a reference number was sent before and is skipped. The loop
            // goes on with the next row.
            if (!row.value(QStringLiteral("NR_REF")).toString().isEmpty()) {
                LogAction(QStringLiteral("E-deklaracja już była wysłana"), ConsoleLineKind::Error, tag + NewActionTag());
                continue;
            }
            // A row left in the sending state by an interrupted run is never sent again from this
            // list.
            if (row.value(QStringLiteral("KOD_BLEDU")).toString() == BatchSendingStatus) {
                LogAction(QStringLiteral("Wysyłka tej e-Deklaracji została przerwana przed zapisaniem odpowiedzi systemu "
                                         "e-Deklaracje. Dokument mógł zostać złożony, dlatego nie zostanie wysłany "
                                         "ponownie. Aby go wysłać, utwórz e-Deklarację ponownie."),
                          ConsoleLineKind::Error, tag + NewActionTag());
                continue;
            }
            bool ok = false;
            try {
                ok = SignAndSendRow(row);
            } catch (const zen::gateway::GatewayError& e) {
                ReloadRows();
                m_services.Messages.ShowInformation(e.message(), 3);
                gbWysylanie->setTitle(caption + QStringLiteral(" (wysłano e-Deklaracji %1 z %2)").arg(sent).arg(marked.size()));
                return;
            }
            // The first failure of signing, saving or answering stops the run, unlike the skipped
            // rows, which let it continue.
            if (!ok)
                break;
            ++sent;
        }
        ReloadRows();
        selectRow(current);
    }
    gbWysylanie->setTitle(caption + QStringLiteral(" (wysłano e-Deklaracji %1 z %2)").arg(sent).arg(marked.size()));
}

// Replaces edek.xml with the row's signed content, encoded as UTF-8. signWithCertificate and
// bPokazXMLClick read that file. Amount authorisation works from the row's content instead.
bool TfrmEdeklaracjeMasowe::saveRowXmlFile(const QSqlRecord& row)
{
    QFile out(file("edek.xml"));
    out.remove();
    if (!out.open(QIODevice::WriteOnly))
        return false;
    out.write(row.value(QStringLiteral("TRESC_PODPISANA")).toString().toUtf8());
    return out.error() == QFile::NoError;
}

QByteArray TfrmEdeklaracjeMasowe::signWithCertificate()
{
    const QString output = file("edek.xades.xml");
    QFile::remove(output);
    // Without the automatic certificate, both the serial and the file are empty, so the signing
    // code asks the user for them.
    const QString serial = cbUzywajAutomatycznegoCert->isChecked() ? edCertSerial->text() : QString();
    TBatchCertificates certificates(*m_certificates, cbUzywajAutomatycznegoCert->isChecked() ? edCertPlik->text() : QString());
    QString error;
    const int result = zen::xmlsign::DoSignXMLFile_WithSerial(file("edek.xml"), output, serial, certificates, &error);
    if (result == zen::xmlsign::SignOk) {
        QFile signedFile(output);
        if (signedFile.open(QIODevice::ReadOnly)) {
            // Only the first line of the signed file is used, with any trailing CR or LF removed.
            // A missing or empty file counts as a failure.
            QByteArray line = signedFile.readLine();
            while (line.endsWith('\n') || line.endsWith('\r'))
                line.chop(1);
            if (!line.isEmpty())
                return line;
        }
        LogAction(QStringLiteral("Błąd akcji: brak pliku (wysylkaPodpisz)"), ConsoleLineKind::Error,
                  QStringLiteral("wysylkaPodpisz_") + NewActionTag());
        return {};
    }
    // A missing certificate is logged as an action error. Any other error text goes to the console
    // only.
    if (result == zen::xmlsign::SignNoCertificate)
        LogAction(QStringLiteral("Błąd akcji: nie wybrano certyfikatu (wysylkaPodpisz)"), ConsoleLineKind::Error,
                  QStringLiteral("wysylkaPodpisz_") + NewActionTag());
    else if (!error.isEmpty())
        LogConsoleLine(error, ConsoleLineKind::Error);
    return {};
}

QByteArray TfrmEdeklaracjeMasowe::authorise(const QSqlRecord& row)
{
    // The identity sent with the authorisation comes from the row's own columns, including
    // KWOTA_AUT.
    TBatchIdentity identity;
    identity.FormName = row.value(QStringLiteral("DEKL_GL")).toString();
    identity.PeselNip = row.value(QStringLiteral("PESEL_NIP")).toString();
    identity.FirstName = row.value(QStringLiteral("IMIE1")).toString();
    identity.Surname = row.value(QStringLiteral("NAZWISKO")).toString();
    identity.BirthDate = row.value(QStringLiteral("DATA_UR")).toString();
    identity.Amount = row.value(QStringLiteral("KWOTA_AUT")).toDouble();
    // The document with the authorisation data lives only in memory: the
    // amount is the key of the filer's identity and is kept in no file.
    const QByteArray document = BatchAuthorisationDocument(row.value(QStringLiteral("TRESC_PODPISANA")).toString(), identity,
                                                           m_services.EDeclarationPortalAddress());
    // An empty document is logged here. SignAndSendRow then stops with false.
    if (document.isEmpty())
        LogAction(QStringLiteral("Błąd akcji: nie wczytano deklaracji (wysylkaPodpiszKwota)"), ConsoleLineKind::Error,
                  QStringLiteral("wysylkaPodpiszKwota_") + NewActionTag());
    return document;
}

bool TfrmEdeklaracjeMasowe::SignAndSendRow(const QSqlRecord& row)
{
    const qint64 id = row.value(QStringLiteral("ID")).toLongLong();
    if (!saveRowXmlFile(row)) {
        LogAction(QStringLiteral("Błąd akcji: nie zapisano deklaracji (wysylkaPodpiszKwota)"), ConsoleLineKind::Error,
                  QStringLiteral("wysylkaPodpiszKwota_") + NewActionTag());
        return false;
    }
    // The radio buttons are read for every row, so they decide how that row is authorised.
    const bool authorisation = rbPodpisKwota->isChecked();
    const QByteArray document = authorisation ? authorise(row) : signWithCertificate();
    if (document.isEmpty())
        return false;

    // The row says it is being sent before the gateway hears of it, and gets
    // the reference number the moment the answer comes: a run stopped in
    // between leaves the row marked and never sends it again.
    TBatchRowState state(m_services.Database->Database());
    // If the sending state cannot be stored, the row is not sent at all.
    if (!state.BeginSending(id)) {
        LogAction(QStringLiteral("Błąd akcji: nie zapisano stanu wysyłki (wysylkaWyslij)"), ConsoleLineKind::Error,
                  QStringLiteral("wysylkaWyslij_") + NewActionTag());
        return false;
    }
    QString answer;
    try {
        const TGatewaySettings& gateway = m_services.Gateway;
        // There are four gateway calls: unsigned or signed, each against the test or the
        // production gateway, as TestMode chooses.
        if (authorisation)
            TestMode ? GatewaySendUnsignDocumentTest(gateway, answer, document)
                     : GatewaySendUnsignDocument(gateway, answer, document);
        else
            TestMode ? GatewaySendDocumentTest(gateway, answer, document) : GatewaySendDocument(gateway, answer, document);
    } catch (const zen::gateway::GatewayError& e) {
        // Without an answer in time the gateway may have the document: the
        // row keeps its mark. Any other failure left it unsent.
        if (e.kind() != zen::gateway::GatewayError::Kind::Timeout)
            state.EndWithoutSending(id);
        throw;
    }
    // The answer is split at "*", and the first piece is the reference number. For example, "A*B"
    // gives "A". An answer with no "*", or with an empty first piece, counts as not sent.
    const QStringList pieces = answer.split(QLatin1Char('*'));
    if (pieces.size() < 2) {
        state.EndWithoutSending(id);
        LogAction(QStringLiteral("Błąd akcji: błąd wysyłki (wysylkaWyslij)"), ConsoleLineKind::Error,
                  QStringLiteral("wysylkaWyslij_") + NewActionTag());
        return false;
    }
    if (pieces.at(0).trimmed().isEmpty()) {
        state.EndWithoutSending(id);
        LogAction(QStringLiteral("Błąd akcji: brak numeru referencyjnego (wysylkaWyslij)"), ConsoleLineKind::Error,
                  QStringLiteral("wysylkaWyslij_") + NewActionTag());
        return false;
    }
    // The reference number is kept in LastReferenceNumber, where code outside the loop can read
    // it.
    LastReferenceNumber = pieces.at(0);
    // When the reference number cannot be stored, EndWithoutSending is not called, so the row
    // keeps its sending state and is not sent again from this list.
    if (!state.StoreSent(id, LastReferenceNumber, TestMode)) {
        LogAction(QStringLiteral("Błąd akcji: nie zapisano numeru referencyjnego %1 (wysylkaWyslij)").arg(LastReferenceNumber),
                  ConsoleLineKind::Error, QStringLiteral("wysylkaWyslij_") + NewActionTag());
        return false;
    }
    LogConsoleLine(QStringLiteral("Udana wysyłka dokumentu: nr referencyjny (%1)").arg(LastReferenceNumber),
                   ConsoleLineKind::Success);
    return true;
}

// Shows the current row's signed content as plain text in a modal window. The content is written
// to edek.xml first and read back from there.
void TfrmEdeklaracjeMasowe::bPokazXMLClick()
{
    const QSqlRecord row = currentRecord();
    if (row.isEmpty() || !saveRowXmlFile(row))
        return;
    TwzShow window(m_services.Modal, QStringLiteral("XML e-Deklaracji"), this);
    window.setObjectName(QStringLiteral("frmMasoweXMLShow"));
    window.setWindowTitle(QStringLiteral("XML e-Deklaracji"));
    window.resize(820, 620);
    auto* layout = new QVBoxLayout(window.pnlZawartosc);
    auto* browser = new QTextBrowser(window.pnlZawartosc);
    browser->setObjectName(QStringLiteral("WebBrowser1"));
    QFile xml(file("edek.xml"));
    if (xml.open(QIODevice::ReadOnly))
        browser->setPlainText(QString::fromUtf8(xml.readAll()));
    layout->addWidget(browser);
    window.ShowModal();
}

// ---- Receipts -------------------------------------------------------------------

QString TfrmEdeklaracjeMasowe::FetchUpoForRow()
{
    m_lastReceipt.clear();
    const QString tag = QStringLiteral("pobierzUpo_");
    const QString reference = column("NR_REF");
    const qint64 id = CurrentRowId();
    if (reference.isEmpty() || id < 0) {
        LogAction(QStringLiteral("Brak numeru referencyjnego. Należy najpierw wysłać dokument."), ConsoleLineKind::Note,
                  tag + NewActionTag());
        return {};
    }
    TUpoAnswer answer;
    try {
        // The gateway the row was sent to, whatever the test switch shows.
        answer = GatewayRequestUpoAnswer(m_services.Gateway, reference, column("CZY_TESTOWY") == QLatin1String("1"));
    } catch (const zen::gateway::GatewayError& e) {
        LogAction(QStringLiteral("Błąd akcji: sending (pobierzUpo)"), ConsoleLineKind::Error, tag + NewActionTag());
        LogConsoleLine(e.message(), ConsoleLineKind::Error);
        return QStringLiteral("BLAD:Błąd akcji: sending (pobierzUpo)");
    }
    // An HTML page in place of an answer is treated as the server being unavailable, and the row's
    // status is not changed.
    if (answer.Text.contains(QLatin1String("<!DOCTYPE html>"))) {
        LogAction(QStringLiteral("Błąd akcji: serwer niedostępny (pobierzUpo)"), ConsoleLineKind::Error, tag + NewActionTag());
        return {};
    }
    const QString status = ExtractUpoStatus(answer.Text);
    const TBatchUpoKind kind = ClassifyUpoStatus(status);
    // An unknown status changes nothing in the row.
    if (kind == TBatchUpoKind::Unknown)
        return {};
    // Every known status is stored in KOD_BLEDU, with an empty status stored as NULL, and copied
    // into the grid. The result of the UPDATE is not checked.
    QSqlQuery q(m_services.Database->Database());
    q.prepare(QStringLiteral("UPDATE E_DEKLARACJA SET KOD_BLEDU = ? WHERE ID = ?"));
    q.addBindValue(status.isEmpty() ? QVariant() : QVariant(status));
    q.addBindValue(id);
    q.exec();
    gridEDeklaracje->SetValue(gridEDeklaracje->currentRow(), QStringLiteral("KOD_BLEDU"), status);
    switch (kind) {
    case TBatchUpoKind::Receipt:
        LogConsoleLine(QStringLiteral("Udane pobranie UPO"), ConsoleLineKind::Success);
        m_lastReceipt = answer.Receipt;
        return answer.Text;
    case TBatchUpoKind::Processing:
        LogConsoleLine(answer.Text, ConsoleLineKind::Note);
        return QStringLiteral("INFO:") + answer.Text;
    default:
        LogConsoleLine(answer.Text, ConsoleLineKind::Error);
        return QStringLiteral("BLAD:") + answer.Text;
    }
}

// Checks a fetched receipt and stores its reference number in the current row's NR_REF_UPO. In the
// batch it only stores; for a single row it then shows the receipt window.
bool TfrmEdeklaracjeMasowe::storeAndShowUpo(const QString& receipt, const QString& person, bool storeOnly,
                                            const QString& sendDate)
{
    const TUpoDane upo = ParseReceipt(receipt, m_services);
    // A receipt that does not read by its schema, or whose signature fails,
    // is never kept as the row's receipt.
    if (!upo.Acceptable()) {
        LogConsoleLine(upo.ReadError.isEmpty() ? upo.SignatureNote : upo.ReadError, ConsoleLineKind::Error);
        return false;
    }
    // The grid copies the reference number only after the UPDATE succeeded.
    QSqlQuery q(m_services.Database->Database());
    q.prepare(QStringLiteral("UPDATE E_DEKLARACJA SET NR_REF_UPO = ? WHERE ID = ?"));
    q.addBindValue(upo.ReferenceNumber);
    q.addBindValue(CurrentRowId());
    if (!q.exec())
        return false;
    gridEDeklaracje->SetValue(gridEDeklaracje->currentRow(), QStringLiteral("NR_REF_UPO"), upo.ReferenceNumber);
    if (storeOnly)
        return true;
    TfrmMasoweUPOShow window(m_services, this);
    window.ShowReceipt(upo, person, column("DEKL_GL"), sendDate);
    window.ShowModal();
    return true;
}

void TfrmEdeklaracjeMasowe::bPobierzUPOClick()
{
    if (CurrentRowId() < 0)
        return;
    // The step is logged before the check for a reference number, so the console records every
    // attempt.
    LogAction(QStringLiteral("Pobieranie UPO: %1 dla %2").arg(column("DEKL_GL"), column("IMIE_NAZW_PESEL_NIP")),
              ConsoleLineKind::StepBegins, QStringLiteral("bPobierzUPOClick_") + NewActionTag());
    if (column("NR_REF").isEmpty()) {
        m_services.Messages.ShowInformation(QStringLiteral("Brak numeru referencyjnego. Należy najpierw wysłać dokument."), 1);
        return;
    }
    const QString result = FetchUpoForRow();
    const QString sendDate = column("DATA_WYS").replace(QLatin1Char('T'), QLatin1Char(' '));
    // Only a receipt that is found, accepted and stored ends here. Every other outcome falls
    // through to the message window.
    if (!result.isEmpty() && !result.contains(QLatin1String("BLAD:")) && !result.contains(QLatin1String("INFO:"))
        && storeAndShowUpo(m_lastReceipt, column("IMIE_NAZW_PESEL_NIP"), false, sendDate))
        return;
    TfrmMasoweUPOShow window(m_services, this);
    window.SourcePerson = column("IMIE_NAZW_PESEL_NIP");
    // mid(5) removes the five-character prefix "BLAD:" or "INFO:". An empty result stays empty.
    window.ShowMessage(result.mid(5), column("NR_REF"));
    window.ShowModal();
}

// Fetches and stores receipts for all marked rows without showing them. The title reports how many
// of the marked rows got one.
void TfrmEdeklaracjeMasowe::bPobierzUpoWybraneClick()
{
    const QString caption = QStringLiteral("Wysyłanie i pobieranie UPO");
    gbWysylanie->setTitle(caption);
    const QList<qint64> marked = markedRows();
    int fetched = 0;
    if (marked.isEmpty()) {
        m_services.Messages.ShowInformation(NothingMarked, 1);
    } else {
        const qint64 current = CurrentRowId();
        const QString tag = QStringLiteral("bPobierzUpoWybrane_");
        for (const qint64 id : marked) {
            selectRow(id);
            LogAction(QStringLiteral("Pobieranie UPO e-Deklaracji: %1 dla %2").arg(column("DEKL_GL"), column("IMIE_NAZW_PESEL_NIP")),
                      ConsoleLineKind::StepBegins, tag + NewActionTag());
            // A row that already has a UPO, or that was never sent, is logged and skipped without
            // asking the gateway.
            if (!column("NR_REF_UPO").isEmpty()) {
                LogAction(QStringLiteral("Dla e-Deklaracji pobrano już UPO"), ConsoleLineKind::Note, tag + NewActionTag());
                continue;
            }
            if (column("NR_REF").isEmpty()) {
                LogAction(QStringLiteral("E-deklaracja nie była wysłana"), ConsoleLineKind::Error, tag + NewActionTag());
                continue;
            }
            const QString result = FetchUpoForRow();
            // Any outcome other than a stored receipt, including a document still being processed,
            // is logged as an error for that row.
            if (!result.isEmpty() && !result.contains(QLatin1String("BLAD:")) && !result.contains(QLatin1String("INFO:"))
                && storeAndShowUpo(m_lastReceipt, column("IMIE_NAZW_PESEL_NIP"), true, column("DATA_WYS")))
                ++fetched;
            else
                LogAction(QStringLiteral("W e-deklaracji wykryto błędy"), ConsoleLineKind::Error, tag + NewActionTag());
        }
        ReloadRows();
        selectRow(current);
    }
    gbWysylanie->setTitle(caption + QStringLiteral(" (pobrano UPO e-Deklaracji %1 z %2)").arg(fetched).arg(marked.size()));
}

// ---- Reports --------------------------------------------------------------------

void TfrmEdeklaracjeMasowe::StartProgress(int count)
{
    // The label starts at "Dokument 1 z N" while the bar is still empty. With N = 3, the steps
    // then show 1, 2 and 3.
    prgKonsola->setMaximum(count);
    prgKonsola->setValue(0);
    labPrgKonsola->setText(QStringLiteral("Dokument 1 z %1").arg(count));
    panPrgKonsola->show();
    PlaceConsoleButton();
}

void TfrmEdeklaracjeMasowe::StepProgress()
{
    // The value is capped at the maximum, so an extra step cannot overrun the bar.
    prgKonsola->setValue(std::min(prgKonsola->value() + 1, prgKonsola->maximum()));
    labPrgKonsola->setText(QStringLiteral("Dokument %1 z %2").arg(prgKonsola->value()).arg(prgKonsola->maximum()));
    QApplication::processEvents();
}

void TfrmEdeklaracjeMasowe::HideProgress()
{
    panPrgKonsola->hide();
    PlaceConsoleButton();
}

void TfrmEdeklaracjeMasowe::ReportSendingState() { writeReport(false); }
void TfrmEdeklaracjeMasowe::ReportAmounts() { writeReport(true); }

// Writes a CSV report of the marked rows. Each row is read fresh from the database after it is
// made current, and a progress step follows each line written.
void TfrmEdeklaracjeMasowe::writeReport(bool amounts)
{
    const QList<qint64> marked = markedRows();
    if (marked.isEmpty()) {
        m_services.Messages.ShowInformation(NothingMarked, 1);
        return;
    }
    const QString proposed = amounts ? QStringLiteral("raport_dozaplaty_nadplata.csv") : QStringLiteral("raport_stan_wysylki.csv");
    // When AskReportFile is set, it names the file instead of the save dialog. An empty name
    // cancels the report.
    const QString name = AskReportFile ? AskReportFile(proposed)
                                       : QFileDialog::getSaveFileName(this, QStringLiteral("Zapisz raport"), proposed,
                                                                      QStringLiteral("CSV (*.csv)"));
    if (name.isEmpty())
        return;
    QFile out(name);
    // An existing file of that name is deleted first, so the report always starts empty.
    out.remove();
    if (!out.open(QIODevice::WriteOnly)) {
        m_services.Messages.ShowInformation(QStringLiteral("Nie można utworzyć pliku %1: %2").arg(name, out.errorString()), 3);
        return;
    }
    out.write(reportLine(amounts ? QStringLiteral("DEKLARACJA;NAZWISKO;IMIĘ;DATA URODZENIA;PESEL/NIP;PRZYCHÓD RAZEM;DO ZAPŁATY;"
                                                  "NADPŁATA;KWOTA RÓŻNICY;KWOTA ZWROTU;CZY PIT-O;1%;KRS;CEL SZCZEGÓŁOWY")
                                 : QStringLiteral("DEKLARACJA;NAZWISKO;IMIĘ;DATA URODZENIA;PESEL/NIP;DATA WYSYŁKI;UPO")));
    StartProgress(int(marked.size()));
    const qint64 current = CurrentRowId();
    QString failure;
    for (const qint64 id : marked) {
        selectRow(id);
        const QSqlRecord row = currentRecord();
        auto v = [&](const char* name) { return row.value(QLatin1String(name)).toString(); };
        const QStringList person = { v("DEKL_GL"), v("NAZWISKO"), v("IMIE1"), v("DATA_UR"), v("PESEL_NIP") };
        if (!amounts) {
            QString state;
            const QString status = v("KOD_BLEDU");
            // The state is JEST when the row has a UPO reference, and empty when no status is
            // stored. The four listed codes give CZEKA, and any other code gives BŁĄD with the
            // code in brackets.
            if (!v("NR_REF_UPO").isEmpty())
                state = QStringLiteral("JEST");
            else if (status.isEmpty())
                state.clear();
            else if (QStringList{ QStringLiteral("200"), QStringLiteral("301"), QStringLiteral("302"), QStringLiteral("303") }
                         .contains(status))
                state = QStringLiteral("CZEKA");
            else
                state = QStringLiteral("BŁĄD (") + status + QLatin1Char(')');
            // Sending-state lines end with an extra ";", after the UPO column.
            out.write(reportLine((person + QStringList{ v("DATA_WYS").replace(QLatin1Char('T'), QLatin1Char(' ')), state })
                                     .join(QLatin1Char(';'))
                                 + QLatin1Char(';')));
            StepProgress();
            continue;
        }
        static const QStringList Forms = { QStringLiteral("PIT-37"), QStringLiteral("PIT-36"), QStringLiteral("PIT-36L"),
                                           QStringLiteral("PIT-38"), QStringLiteral("PIT-39"), QStringLiteral("PIT-28") };
        // Rows of other forms are left out of the amounts report, without a progress step.
        if (!Forms.contains(v("DEKL_GL")))
            continue;
        TQvrReport form;
        QStringList fields;
        try {
            // The form is rebuilt from the stored e-declaration. An exception while loading is
            // treated like a failed load.
            if (LoadStoredEDeklaracja(&form, row))
                fields = amountFields(v("DEKL_GL"), form);
        } catch (const std::exception&) {
            fields.clear();
        }
        // The first row that cannot be read stops the report. The lines written before it stay in
        // the file, and the message names that row.
        if (fields.isEmpty()) {
            failure = QStringLiteral("Nie można odczytać formularzy e-Deklaracji %1 dla %2.").arg(v("DEKL_GL"), column("IMIE_NAZW_PESEL_NIP"));
            break;
        }
        out.write(reportLine((person + fields).join(QLatin1Char(';'))));
        StepProgress();
    }
    selectRow(current);
    out.close();
    HideProgress();
    if (!failure.isEmpty())
        m_services.Messages.ShowInformation(failure, 3);
    else
        m_services.Messages.ShowInformation(QStringLiteral("Utworzono raport: ") + name, 1);
}

// ---- Printing and PDF files ----------------------------------------------------

QString TfrmEdeklaracjeMasowe::PdfFolder() { return ProgramFolder() + QStringLiteral("/PDF/"); }

// Puts the row's sending or creation data into the form's lblNazwaDeklaracji text. A form without
// that text is left as it is.
void TfrmEdeklaracjeMasowe::SetPrintCaption(TQvrReport& form)
{
    TfrxMemoView* memo = form.FindMemo(QStringLiteral("lblNazwaDeklaracji"));
    if (!memo)
        return;
    memo->Font.SetSize(10);
    const QString sent = column("DATA_WYS").replace(QLatin1Char('T'), QLatin1Char(' '));
    // The "sent" wording needs both a sending date and a reference number. Once a UPO reference
    // exists, it replaces the reference number in the text.
    if (!sent.isEmpty() && !column("NR_REF").isEmpty())
        memo->Text = column("NR_REF_UPO").isEmpty()
            ? QStringLiteral("E-Deklaracja - wysłano ") + sent + QStringLiteral(" / Nr ref.: ") + column("NR_REF")
            : QStringLiteral("E-Deklaracja - wysłano ") + sent + QStringLiteral(" / Nr UPO: ") + column("NR_REF_UPO");
    else
        memo->Text = QStringLiteral("E-Deklaracja - utworzono ") + column("DATA");
    ShowDeclarationName(form);
}

// Loads the current row's stored form with its annexes and either previews it in a modal print
// window or exports it as a PDF into the folder. It returns false when there is no row or the form
// cannot be loaded.
bool TfrmEdeklaracjeMasowe::PrintRow(bool toPdf, const QString& folder)
{
    const QSqlRecord row = currentRecord();
    if (row.isEmpty())
        return false;
    TQvrReport form;
    if (!LoadStoredEDeklaracja(&form, row))
        return false;
    const QString formName = row.value(QStringLiteral("DEKL_GL")).toString();
    const TFormKind kind = FormNameToKind(formName);
    const bool hideNines = m_services.Options.edeklaracjeNipPeselDziewiatkiNieDrukuje;
    const QString nines = QStringLiteral("9999999999");
    // With the option set, a PESEL/NIP cell holding exactly ten nines is blanked on the PIT-37 and
    // on each PIT/O annex, before the form goes to print.
    if (hideNines && kind == FormKind::PIT37)
        if (TQvrCustomCell* c = form.FindCell(cells::PIT37::kom_pit37_NIP_PESEL_podatnik); c && c->GetValueAsString() == nines)
            c->SetValueAsString(QString());
    SetPrintCaption(form);
    for (int i = 0; i < form.Annexes()->Count(); ++i) {
        TQvrReport* annex = form.Annexes()->GetItem(i);
        // The annex kind is read from the low eight bits of its Tag.
        if (hideNines && TFormKind(annex->Tag & 0xFF) == FormKind::PITO)
            if (TQvrCustomCell* c = annex->FindCell(cells::PITO::kom_pitO_NIP_PESEL_podatnik); c && c->GetValueAsString() == nines)
                c->SetValueAsString(QString());
        SetPrintCaption(*annex);
    }
    TfrmDrukDeklaracja window(m_services, this);
    // Every group of frames of the print window is hidden, from MarginesOprawa to OpcjeDodatkowe.
    for (int group = DrukGrupa::MarginesOprawa; group <= DrukGrupa::OpcjeDodatkowe; ++group)
        window.SetVisibleRamka(group, false);
    window.Job().AddFormWithAnnexes(form);
    if (form.Annexes()->Count() > 0)
        window.SetGlobalMargins(true);
    QString title;
    if (kind == FormKind::PIT37) {
        using namespace cells::PIT37;
        // A PIT-37 is named from its own cells: surname, first name and the birth date converted
        // from its serial value. When the date cell is missing, the name ends with " - ".
        const TQvrCustomCell* born = form.FindCell(kom_pit37_data_ur_podatnik);
        title = QStringLiteral("PIT-37 - ") + cellText(form, kom_pit37_nazwisko_podatnik) + QLatin1Char(' ')
            + cellText(form, kom_pit37_imie_podatnik) + QStringLiteral(" - ")
            + (born ? QvrSerialToDate(born->GetValueAsDate()).toString(QStringLiteral("yyyy-MM-dd")) : QString());
    } else {
        // Other forms are named by the row, so that the files of two rows
        // never replace each other.
        title = formName + QStringLiteral(" - ") + row.value(QStringLiteral("NAZWISKO")).toString() + QLatin1Char(' ')
            + row.value(QStringLiteral("IMIE1")).toString() + QStringLiteral(" - ") + row.value(QStringLiteral("DATA_UR")).toString();
    }
    window.OutputName = title;
    bool done = true;
    // A "/" in the title would act as a folder separator in the PDF path, so it is replaced by
    // "-".
    if (toPdf)
        done = window.ExportPdf(folder + QString(title).replace(QLatin1Char('/'), QLatin1Char('-')) + QStringLiteral(".pdf"),
                                false, false);
    else
        window.ShowModal();
    // The list window is brought back to the front after the print window or the export.
    raise();
    activateWindow();
    return done;
}

void TfrmEdeklaracjeMasowe::bWydrukujEdeklaracjeClick()
{
    // The message appears only when a row is current, so clicking with an empty list does nothing.
    if (!PrintRow(false, QString()) && CurrentRowId() >= 0)
        m_services.Messages.ShowInformation(QStringLiteral("Nie można odczytać formularzy wybranej e-Deklaracji."), 3);
}

void TfrmEdeklaracjeMasowe::bZapiszWskazaneDoPdfClick()
{
    gbWysylanie->setTitle(QStringLiteral("Zapisywanie do PDF"));
    const QList<qint64> marked = markedRows();
    int saved = 0;
    if (marked.isEmpty()) {
        m_services.Messages.ShowInformation(NothingMarked, 1);
    } else {
        const QString folder = PdfFolder();
        // The folder is created when it is missing, before any file is exported.
        QDir().mkpath(folder);
        const qint64 current = CurrentRowId();
        const QString tag = QStringLiteral("bZapiszWskazaneDoPdfClick_");
        for (const qint64 id : marked) {
            selectRow(id);
            LogAction(QStringLiteral("Zapisywanie e-Deklaracji do PDF: %1 dla %2").arg(column("DEKL_GL"), column("IMIE_NAZW_PESEL_NIP")),
                      ConsoleLineKind::StepBegins, tag + NewActionTag());
            bool ok = false;
            try {
                ok = PrintRow(true, folder);
            } catch (const std::exception&) {
                ok = false;
            }
            // The first failed export stops the run. Rows saved before it keep their files.
            if (!ok) {
                LogAction(QStringLiteral("Błąd zapisu e-Deklaracji do pliku PDF"), ConsoleLineKind::Error, tag + NewActionTag());
                break;
            }
            LogAction(QStringLiteral("Zapisano e-Deklarację do pliku PDF"), ConsoleLineKind::Success, tag + NewActionTag());
            ++saved;
        }
        selectRow(current);
        // The folder is opened only when at least one file was saved.
        if (saved > 0 && QDir(folder).exists())
            OpenUrl(folder);
    }
    gbWysylanie->setTitle(QStringLiteral("Zapisywanie do PDF (zapisano e-Deklaracji %1 z %2)").arg(saved).arg(marked.size()));
}

void TfrmEdeklaracjeMasowe::btnZapiszPdfOpenFolderClick()
{
    const QString folder = PdfFolder();
    if (QDir(folder).exists())
        OpenUrl(folder);
    else
        m_services.Messages.ShowInformation(QStringLiteral("Brak folderu: ") + folder, 1);
}

// ---- Deleting -------------------------------------------------------------------

void TfrmEdeklaracjeMasowe::bUsunEdeklaracjeClick()
{
    const QList<qint64> marked = markedRows();
    if (marked.isEmpty()) {
        m_services.Messages.ShowInformation(NothingMarked, 1);
        UpdateMarkedCaption();
        return;
    }
    LogConsoleLine(QStringLiteral("USUWANIE:"), ConsoleLineKind::StepBegins);
    if (!m_services.Messages.AskYesNo(QStringLiteral("Czy na pewno chcesz usunąć zaznaczone e-Deklaracje z listy?"), 2)) {
        LogConsoleLine(QStringLiteral("Przerwano usuwanie dokumentów "), ConsoleLineKind::StepBegins);
        UpdateMarkedCaption();
        return;
    }
    const int answer = m_services.Messages.ConfirmByTypedWord(QStringLiteral("Aby usunąć wskazane e-Deklaracje wpisz: USUŃ"),
                                                              QStringLiteral("USUŃ"), 1);
    if (answer == 1) {
        QSqlQuery q(m_services.Database->Database());
        q.prepare(QStringLiteral("DELETE FROM E_DEKLARACJA WHERE ID = ?"));
        for (const qint64 id : marked) {
            // Each row is made current before it is deleted, so its person and creation date can
            // be read for the console line.
            selectRow(id);
            const QString person = column("IMIE_NAZW_PESEL_NIP");
            const QString created = column("DATA");
            q.addBindValue(id);
            // Only a DELETE that succeeded is logged. The list is reloaded after the loop, so the
            // grid and the id map stop holding the deleted rows.
            if (q.exec())
                LogConsoleLine(QStringLiteral("Usunięto dokument  %1  utworzony  %2").arg(person, created), ConsoleLineKind::Success);
        }
        ReloadRows();
    } else if (answer == 4) {
        m_services.Messages.ShowInformation(QStringLiteral("Błędna fraza, nie usunięto e-Deklaracji"), 1);
    } else {
        LogConsoleLine(QStringLiteral("Przerwano usuwanie dokumentów "), ConsoleLineKind::StepBegins);
    }
    UpdateMarkedCaption();
}
