/*
 * Turns the selected employees of two PIT-11 XML files into PIT-37 forms with PIT/O annexes in the
 * host wizard and, when creating, into e-declarations. RunImport checks the files, reads the
 * selection CSV into SelectedKeys and SelectedAmounts, and runs ProcessEmployeeFile on XML1, then
 * XML2. ProcessEmployee handles each selected person found: in pass 1 it adds that person's XML2
 * amounts, fills children from the children CSV and removes the key, so keys left at the end were
 * found nowhere. The form and its annexes are kept between employees and dropped at a pass's end.
 * CommitRows flushes database rows and log lines together.
 */
#include "frmEdeklaracjeMasoweImport_U.h"

#include "Cells_PIT37.h"
#include "ContainerIniSaver.h"
#include "DeklaracjeLista_U.h"
#include "EDeklaracjeFabryka_U.h"
#include "FilingWindowParts_U.h"
#include "FormKinds_U.h"
#include "KeptForm_U.h"
#include "KreatorDane_U.h"
#include "PitOSeries_U.h"
#include "ProgramEnvironment_U.h"
#include "ProgramServices_U.h"
#include "QvrCustomCell.h"
#include "QvrReport.h"
#include "Validators_U.h"
#include "XmlText.h"
#include "dmBazaDanych_U.h"
#include "frmKreator_U.h"
#include "frxClass.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QHash>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QLocale>
#include <QRandomGenerator>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QTextCursor>
#include <QTextDocument>

#include <algorithm>
#include <array>
#include <stdexcept>

using zen::xml::XmlDocument;
using zen::xml::XmlElement;

namespace {

// Windows-1250 from 0x80 to 0xFF; the five undefined bytes keep their value,
// as the system's conversion does.
constexpr char16_t Windows1250High[128] = {
    0x20AC, 0x0081, 0x201A, 0x0083, 0x201E, 0x2026, 0x2020, 0x2021,
    0x0088, 0x2030, 0x0160, 0x2039, 0x015A, 0x0164, 0x017D, 0x0179,
    0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
    0x0098, 0x2122, 0x0161, 0x203A, 0x015B, 0x0165, 0x017E, 0x017A,
    0x00A0, 0x02C7, 0x02D8, 0x0141, 0x00A4, 0x0104, 0x00A6, 0x00A7,
    0x00A8, 0x00A9, 0x015E, 0x00AB, 0x00AC, 0x00AD, 0x00AE, 0x017B,
    0x00B0, 0x00B1, 0x02DB, 0x0142, 0x00B4, 0x00B5, 0x00B6, 0x00B7,
    0x00B8, 0x0105, 0x015F, 0x00BB, 0x013D, 0x02DD, 0x013E, 0x017C,
    0x0154, 0x00C1, 0x00C2, 0x0102, 0x00C4, 0x0139, 0x0106, 0x00C7,
    0x010C, 0x00C9, 0x0118, 0x00CB, 0x011A, 0x00CD, 0x00CE, 0x010E,
    0x0110, 0x0143, 0x0147, 0x00D3, 0x00D4, 0x0150, 0x00D6, 0x00D7,
    0x0158, 0x016E, 0x00DA, 0x0170, 0x00DC, 0x00DD, 0x0162, 0x00DF,
    0x0155, 0x00E1, 0x00E2, 0x0103, 0x00E4, 0x013A, 0x0107, 0x00E7,
    0x010D, 0x00E9, 0x0119, 0x00EB, 0x011B, 0x00ED, 0x00EE, 0x010F,
    0x0111, 0x0144, 0x0148, 0x00F3, 0x00F4, 0x0151, 0x00F6, 0x00F7,
    0x0159, 0x016F, 0x00FA, 0x0171, 0x00FC, 0x00FD, 0x0163, 0x02D9,
};

// An error that ends a pass over a file; its text follows the pass's message.
class EImportDataError : public std::runtime_error {
public:
    // Text keeps the message as a QString; what() gets it converted with toStdString, and the
    // catch blocks show Text.
    explicit EImportDataError(const QString& text) : std::runtime_error(text.toStdString()), Text(text) {}
    QString Text;
};

// Element names are compared whole, prefix included, with XmlElement names.
const QString Position = QStringLiteral("tns:Pozycja");
const QString Subject = QStringLiteral("tns:Podmiot2");
const QString Person = QStringLiteral("tns:OsobaFizyczna");
const QString Address = QStringLiteral("tns:AdresZamieszkania");
const QString Positions = QStringLiteral("tns:PozycjeSzczegolowe");

// The PIT-37 cells the PIT-11 positions add to, with their elements.
struct TIncomeCell {
    cells::TCellName Cell;
    const char* Element;
};
// ClearIncomeCells zeroes every cell of this table, and AddPit11Amounts adds each element's amount
// to its cell, so a cell holds the sum over every details element added for the employee.
const TIncomeCell IncomeCells[] = {
    { cells::PIT37::kom_pit37_doch_przych_praca, "tns:P_29" },
    { cells::PIT37::kom_pit37_doch_koszt_praca, "tns:P_30" },
    { cells::PIT37::kom_pit37_doch_zaliczka_praca, "tns:P_33" },
    { cells::PIT37::kom_pit37_doch_przych_praca_art22_ust9, "tns:P_34" },
    { cells::PIT37::kom_pit37_doch_koszt_praca_art22_ust9, "tns:P_35" },
    { cells::PIT37::kom_pit37_doch_przych_dzielo, "tns:P_49" },
    { cells::PIT37::kom_pit37_doch_koszt_dzielo, "tns:P_50" },
    { cells::PIT37::kom_pit37_doch_zaliczka_dzielo, "tns:P_52" },
    { cells::PIT37::kom_pit37_doch_przych_prawa, "tns:P_57" },
    { cells::PIT37::kom_pit37_doch_zaliczka_prawa, "tns:P_59" },
    { cells::PIT37::kom_pit37_doch_przych_prawa_art22_ust9, "tns:P_60" },
    { cells::PIT37::kom_pit37_doch_koszt_prawa_art22_ust9, "tns:P_61" },
    { cells::PIT37::kom_pit37_doch_przych_inne, "tns:P_66" },
    { cells::PIT37::kom_pit37_doch_zaliczka_inne, "tns:P_69" },
    { cells::PIT37::kom_pit37_ub_spol, "tns:P_70" },
    { cells::PIT37::kom_pit37_ub_spol_wtym, "tns:P_71" },
    { cells::PIT37::kom_pit37_ub_zdr, "tns:P_72" },
    { cells::PIT37::kom_pit37_ub_zdr_wtym, "tns:P_73" },
};

// A date written "yyyy-mm-dd": year from characters 1-4, month from 6-7, day
// from 9-10; invalid when they make no date.
QDate dateOfText(const QString& text)
{
    // Only the digit groups are read and the separators are not looked at, so "2001x02x03" reads
    // as 2001-02-03. "2001-02-30" gives an invalid date because QDate refuses 30 February.
    bool okYear = false, okMonth = false, okDay = false;
    const int year = text.mid(0, 4).toInt(&okYear);
    const int month = text.mid(5, 2).toInt(&okMonth);
    const int day = text.mid(8, 2).toInt(&okDay);
    if (!okYear || !okMonth || !okDay)
        return {};
    return QDate(year, month, day);
}

QString personText(const QString& surname, const QString& firstName, const QString& birthDate)
{
    // Gives "surname first-name, ur. date", used in messages and list rows.
    return surname + QLatin1Char(' ') + firstName + QStringLiteral(", ur. ") + birthDate;
}

QString fileError(const QFile& file)
{
    // Some failures leave errorString empty; the message then gets a fixed text.
    return file.errorString().isEmpty() ? QStringLiteral("nie można odczytać pliku") : file.errorString();
}

} // namespace

// ---------------------------------------------------------------- files

namespace bulkimport {

// Each byte becomes one character: below 0x80 its own value, from 0x80 up through Windows1250High.
// CR LF and a lone CR both end a line. A break after the last line adds no empty line, so
// "a\r\nb\r\n" gives two lines and an empty file none. An empty line inside stays: "a\n\nb" gives
// three lines.
QStringList AnsiLines(const QByteArray& bytes)
{
    QString text;
    text.reserve(bytes.size());
    for (const char c : bytes) {
        const auto b = static_cast<unsigned char>(c);
        text += b < 0x80 ? QChar(b) : QChar(Windows1250High[b - 0x80]);
    }
    text.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    text.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    QStringList lines = text.split(QLatin1Char('\n'));
    // The end of the last line needs no line break.
    if (!lines.isEmpty() && lines.back().isEmpty())
        lines.removeLast();
    return lines;
}

// There is no quoting: every semicolon splits, so a field cannot hold one.
QStringList SplitFields(const QString& line) { return line.split(QLatin1Char(';')); }

bool ParseAmount(const QString& text, double* value)
{
    // Dots become commas before parsing under the Polish locale, so "12.5" and "12,5" both give
    // 12.5. A grouped "1.234,5" becomes "1,234,5" and fails, since group separators are refused.
    // On failure *value is not touched; a null value only tests the text.
    QLocale polish(QLocale::Polish, QLocale::Poland);
    polish.setNumberOptions(QLocale::RejectGroupSeparator);
    bool ok = false;
    const double v = polish.toDouble(QString(text).replace(QLatin1Char('.'), QLatin1Char(',')).trimmed(), &ok);
    if (ok && value)
        *value = v;
    return ok;
}

QString AmountText(double value)
{
    // Gives the shortest text that reads back to the same double, with a decimal comma: 12.5 gives
    // "12,5" and 100 gives "100". ParseAmount reads it back.
    return QString::number(value, 'f', QLocale::FloatingPointShortest).replace(QLatin1Char('.'), QLatin1Char(','));
}

} // namespace bulkimport

// ---------------------------------------------------------------- the window

// What one pass over a PIT-11 file works with.
struct TfrmEdeklaracjeMasoweImport::TPassState {
    // b is the file number, 1 or 2, and prefix the "XMLb - " put before error lines. The two flags
    // refer to RunImport's, so errors of both passes reach its final message.
    int b = 1;
    QString prefix;
    bool& employeeError;
    bool& childrenError;
    // The children file, read once per pass: each line's fields.
    bool childrenUnreadable = false;
    std::vector<QStringList> children;
    // Each line's parent in upper case (surname, first name, birth date),
    // made at the first look-up: every employee is looked for in every line.
    std::vector<std::array<QString, 3>> parents;
};

TfrmEdeklaracjeMasoweImport::TfrmEdeklaracjeMasoweImport(TProgramServices& services, TfrmKreator* host, QWidget* parent)
    : TwzForma(services.Modal, parent), m_services(services), m_host(host)
{
    setObjectName(QStringLiteral("frmEdeklaracjeMasoweImport"));
    setWindowTitle(QStringLiteral("Import danych e-Deklaracji"));
    BuildFrame(QStringLiteral("Import danych e-Deklaracji"));
    resize(860, 680);
    const filing::TWindowParts p = filing::MakeParts(*this);

    auto* files = new QGridLayout;
    p.bodyLayout->addLayout(files);
    int row = 0;
    // edit and button are references to the members being set; the click handler captures a copy
    // of the new line edit's pointer, not the reference. The edits are read-only, so a path comes
    // only through ChooseFile or the saved state.
    auto fileRow = [&](const QString& caption, const char* editName, const char* buttonName, const QString& filter,
                       QLineEdit*& edit, TTorvanButton*& button) {
        auto* label = new QLabel(caption, p.body);
        files->addWidget(label, row, 0);
        edit = new QLineEdit(p.body);
        edit->setObjectName(QString::fromLatin1(editName));
        edit->setReadOnly(true);
        files->addWidget(edit, row, 1);
        auto* buttonBox = new QHBoxLayout;
        button = filing::AddButton(p.body, buttonBox, buttonName, QStringLiteral("WYBIERZ"), 90);
        files->addLayout(buttonBox, row, 2);
        QLineEdit* target = edit;
        connect(button, &QPushButton::clicked, this, [this, target, filter] { ChooseFile(target, filter); });
        ++row;
    };
    fileRow(QStringLiteral("Pierwszy plik pracowników (XML1):"), "edPlikPracownicy", "bWskazPracownikow",
            QStringLiteral("XML (*.xml)"), edPlikPracownicy, bWskazPracownikow);
    fileRow(QStringLiteral("Drugi plik pracowników (XML2):"), "edPlikPracownicy2", "bWskazPracownikow2Click",
            QStringLiteral("XML (*.xml)"), edPlikPracownicy2, bWskazPracownikow2Click);
    fileRow(QStringLiteral("Plik wybranych pracowników (CSV):"), "edPlikWybraniPracownicy", "SCButton2",
            QStringLiteral("CSV (*.csv)"), edPlikWybraniPracownicy, SCButton2);
    fileRow(QStringLiteral("Plik dzieci (CSV):"), "edPlikDzieci", "bWskazDzieci", QStringLiteral("CSV (*.csv)"),
            edPlikDzieci, bWskazDzieci);
    files->setColumnStretch(1, 1);

    auto* commands = new QHBoxLayout;
    p.bodyLayout->addLayout(commands);
    gbAnaliza = new QGroupBox(QStringLiteral("Analiza danych"), p.body);
    gbAnaliza->setObjectName(QStringLiteral("gbAnaliza"));
    auto* analysis = new QVBoxLayout(gbAnaliza);
    bImportuj = filing::AddButton(gbAnaliza, analysis, "bImportuj", QStringLiteral("ANALIZUJ DANE PRACOWNIKÓW I DZIECI"), 300);
    analysis->addStretch(1);
    commands->addWidget(gbAnaliza, 1);
    gbTworzenie = new QGroupBox(QStringLiteral("Tworzenie e-Deklaracji"), p.body);
    gbTworzenie->setObjectName(QStringLiteral("gbTworzenie"));
    auto* creation = new QVBoxLayout(gbTworzenie);
    bTworzEdeklaracje = filing::AddButton(gbTworzenie, creation, "bTworzEdeklaracje",
                                          QStringLiteral("TWÓRZ E-DEKLARACJE PIT-37 Z ZAŁĄCZNIKAMI"), 340);
    cbCzyKorekta = new QCheckBox(QStringLiteral("twórz e-Deklaracje jako korekty"), gbTworzenie);
    cbCzyKorekta->setObjectName(QStringLiteral("cbCzyKorekta"));
    creation->addWidget(cbCzyKorekta);
    commands->addWidget(gbTworzenie, 1);

    clbDane = new QListWidget(p.body);
    clbDane->setObjectName(QStringLiteral("clbDane"));
    // One line of text each: the list does not measure every line anew
    // each time lines are added (a run adds a thousand).
    clbDane->setUniformItemSizes(true);
    p.bodyLayout->addWidget(clbDane, 1);

    panKonsola = new QFrame(p.body);
    panKonsola->setObjectName(QStringLiteral("panKonsola"));
    auto* console = new QVBoxLayout(panKonsola);
    console->setContentsMargins(0, 0, 0, 0);
    richKonsola = new QPlainTextEdit(panKonsola);
    richKonsola->setObjectName(QStringLiteral("richKonsola"));
    richKonsola->setReadOnly(true);
    richKonsola->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    console->addWidget(richKonsola);
    panKonsola->setFixedHeight(170);
    p.bodyLayout->addWidget(panKonsola);

    btnZamknij = filing::AddButton(p.bar, p.barLayout, "btnZamknij", QStringLiteral("Zamknij"), 100);
    connect(btnZamknij, &QPushButton::clicked, this, [this] { SetModalResult(mrCancel); });
    connect(bImportuj, &QPushButton::clicked, this, [this] { RunImport(false); });
    connect(bTworzEdeklaracje, &QPushButton::clicked, this, [this] { RunImport(true); });

    // OnCreate: the state of the controls kept between openings.
    CanCreate = false;
    // The controls' state is kept in eifsf.ini in the program folder, under the window's section;
    // the list is neither saved nor restored.
    StateSaver = std::make_unique<TContainerIniSaver>(QDir(ProgramFolder()).filePath(QStringLiteral("eifsf.ini")), this);
    StateSaver->SectionName = QStringLiteral("frmEdeklaracjeMasoweImport");
    StateSaver->Exclude(QStringLiteral("clbDane"));
}

TfrmEdeklaracjeMasoweImport::~TfrmEdeklaracjeMasoweImport() = default;

void TfrmEdeklaracjeMasoweImport::FormShow()
{
    // The creation button starts off at each showing; UpdateCreateButton turns it on after a run.
    StateSaver->LoadState();
    bTworzEdeklaracje->setEnabled(false);
}

void TfrmEdeklaracjeMasoweImport::done(int result)
{
    // A run lets the window's events through; it is not closed under it.
    if (m_running)
        return;
    TwzForma::done(result);
}

void TfrmEdeklaracjeMasoweImport::hideEvent(QHideEvent* e)
{
    // However the window is closed, its files and the correction box are
    // kept for the next opening.
    StateSaver->SaveState();
    TwzForma::hideEvent(e);
}

void TfrmEdeklaracjeMasoweImport::ChooseFile(QLineEdit* edit, const QString& filter)
{
    // The dialog starts in the folder of the path already chosen.
    QFileDialog dialog(this, QStringLiteral("Wybierz plik"), QFileInfo(edit->text()).absolutePath(), filter);
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setFileMode(QFileDialog::ExistingFile);
    // The edit follows the selection, also when the dialog is then cancelled.
    connect(&dialog, &QFileDialog::currentChanged, edit, [edit](const QString& path) {
        // Only files are taken over, not folders being browsed.
        if (QFileInfo(path).isFile())
            edit->setText(QDir::toNativeSeparators(path));
    });
    if (dialog.exec() == QDialog::Accepted && !dialog.selectedFiles().isEmpty())
        edit->setText(QDir::toNativeSeparators(dialog.selectedFiles().constFirst()));
}

void TfrmEdeklaracjeMasoweImport::UpdateCreateButton()
{
    // Both conditions must hold: an analysis that lists rows but leaves some key unfound keeps
    // creation off, and so does a list emptied by a new run.
    bTworzEdeklaracje->setEnabled(clbDane->count() > 0 && CanCreate);
}

// ---------------------------------------------------------------- console and log

namespace {

// A console line's look by its kind.
QTextCharFormat lineFormat(int kind)
{
    QTextCharFormat format;
    // Step lines are 12 px and the others 10 px; success is green, step blue, error red, and any
    // other kind keeps the default colour.
    format.setProperty(QTextFormat::FontPixelSize, kind == TfrmEdeklaracjeMasoweImport::LineStep ? 12 : 10);
    switch (kind) {
    case TfrmEdeklaracjeMasoweImport::LineSuccess:
        format.setForeground(QColor(QStringLiteral("green")));
        break;
    case TfrmEdeklaracjeMasoweImport::LineStep:
        format.setForeground(QColor(QStringLiteral("blue")));
        break;
    case TfrmEdeklaracjeMasoweImport::LineError:
        format.setForeground(QColor(QStringLiteral("red")));
        break;
    default:
        break;
    }
    return format;
}

// A line's text as the console shows it: a run of white space is one space,
// and none begins a line (a no-break space stays as it is).
QString consoleText(const QString& text)
{
    // Traced: "  a \t b  " gives "a b ". The leading run is dropped, the run between a and b
    // becomes one space, and a trailing run leaves one space. Line breaks count as white space
    // too.
    QString out;
    out.reserve(text.size());
    bool afterSpace = true;
    for (const QChar c : text) {
        if (c.isSpace() && c != QChar::Nbsp) {
            if (!afterSpace)
                out += u' ';
            afterSpace = true;
        } else {
            out += c;
            afterSpace = false;
        }
    }
    return out;
}

} // namespace

// Outside a run each line is shown at once. In a run, lines wait in m_pendingLines and go out at
// the first call, then at most once every RefreshInterval milliseconds.
void TfrmEdeklaracjeMasoweImport::LogConsoleLine(const QString& text, int kind)
{
    m_pendingLines.append({ text, kind });
    if (!m_running)
        ShowPendingLines();
    // The window shows the lines as they come (a few times a second is
    // enough for the eye); what the user does waits for the run's end. The
    // rows the lines report are committed before the lines are shown or
    // reach the log.
    if (!m_pumped.isValid() || m_pumped.elapsed() >= RefreshInterval) {
        CommitRows(true);
        ShowPendingLines();
        richKonsola->verticalScrollBar()->setValue(richKonsola->verticalScrollBar()->maximum());
        // Repainting and other events are handled, but clicks and keys wait, so the user cannot
        // start anything during the run.
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
        m_pumped.start();
    }
}

void TfrmEdeklaracjeMasoweImport::ShowPendingLines()
{
    if (m_pendingLines.isEmpty())
        return;
    // One edit for all the lines: each line is a paragraph of its own.
    QTextDocument* document = richKonsola->document();
    QTextCursor cursor(document);
    // One edit block for the batch makes the document lay out once rather than once per line.
    cursor.beginEditBlock();
    cursor.movePosition(QTextCursor::End);
    for (const auto& [text, kind] : std::as_const(m_pendingLines)) {
        // No empty paragraph comes before the first line. Each later line gets a new paragraph
        // with plain formats, so the previous line's look does not carry over.
        if (!document->isEmpty())
            cursor.insertBlock(QTextBlockFormat(), QTextCharFormat());
        cursor.insertText(consoleText(text), lineFormat(kind));
    }
    cursor.endEditBlock();
    m_pendingLines.clear();
    richKonsola->setFocus();
}

// The same text goes to the console and, under the tag, to the log file.
void TfrmEdeklaracjeMasoweImport::LogAction(const QString& text, int kind, const QString& tag)
{
    LogConsoleLine(text, kind);
    WriteImportLog(tag, text);
}

QString TfrmEdeklaracjeMasoweImport::MinuteText()
{
    // A run logs thousands of lines a minute: the text is made again only
    // when the clock has left the minute it was made for.
    const qint64 now = QDateTime::currentMSecsSinceEpoch();
    // The cached text is made again when the clock leaves its minute in either direction: at
    // 10:41:37 it covers 10:41:00 up to 10:42:00, and a clock set back also remakes it.
    if (now < m_minuteFrom || now >= m_minuteTo) {
        const QDateTime time = QDateTime::fromMSecsSinceEpoch(now);
        m_minuteText = time.toString(QStringLiteral("yyyy-MM-dd hh:mm"));
        m_minuteFrom = QDateTime(time.date(), QTime(time.time().hour(), time.time().minute())).toMSecsSinceEpoch();
        m_minuteTo = m_minuteFrom + 60 * 1000;
    }
    return m_minuteText;
}

QString TfrmEdeklaracjeMasoweImport::NewActionTag()
{
    // A log line's key is its minute and its tag: a tag the log already has
    // in this minute would write over that line, so another is drawn.
    const QString minute = MinuteText() + QLatin1Char('#');
    QString tag;
    // Up to 32 draws from 0 to 9999. If every draw is taken, the last one is returned and
    // WriteImportLog treats its key as one the log already has.
    for (int attempt = 0; attempt < 32; ++attempt) {
        tag = QString::number(QRandomGenerator::global()->bounded(10000));
        // m_logKeys holds the log's keys in lower case, as read in WriteImportLog.
        if (!m_logKeys.contains((minute + tag).toLower()))
            break;
    }
    return tag;
}

void TfrmEdeklaracjeMasoweImport::WriteImportLog(const QString& tag, const QString& text)
{
    const QString path = QDir(ProgramFolder()).filePath(QStringLiteral("edekImportLogFile.ini"));
    const QString section = QStringLiteral("import");
    const QString key = MinuteText() + QLatin1Char('#') + tag;
    TIniFile ini(path);
    // readState loads the import section's keys and decides whether lines may be appended at the
    // file's end.
    auto readState = [&] {
        m_logKeys.clear();
        for (const QString& k : ini.ReadSection(section))
            m_logKeys.insert(k.toLower());
        const QStringList sections = ini.ReadSections();
        QFile file(path);
        bool endsWithBreak = false;
        if (file.open(QIODevice::ReadOnly) && file.size() > 0) {
            file.seek(file.size() - 1);
            endsWithBreak = file.read(1) == "\n";
        }
        // Appending is allowed only when the file ends with a line break and its last section is
        // import, case ignored, so an appended "key=text" line falls into that section. A missing
        // or empty file, or one whose last section is another, is written through TIniFile
        // instead.
        m_logAppendable = endsWithBreak && !sections.isEmpty()
            && sections.constLast().compare(section, Qt::CaseInsensitive) == 0;
        m_logRead = true;
    };
    if (!m_logRead)
        readState();
    // A new key in the file's last section is appended: a run writes
    // thousands of lines, and the file is not written anew for each. The
    // lines reach the file with the rows they report (CommitRows).
    if (m_logAppendable) {
        // A new key is queued and recorded at once, so another line with the same key in this
        // minute counts as an overwrite.
        if (!m_logKeys.contains(key.toLower())) {
            m_logPending.append({ key, text });
            m_logKeys.insert(key.toLower());
        } else {
            // A key the log has (more lines in a minute than tags) gives
            // its line the new text; a run has its lines of that kind
            // written in with the file's next writing, not the whole file
            // read and written for each.
            auto waiting = std::find_if(m_logPending.begin(), m_logPending.end(), [&](const auto& line) {
                return line.first.compare(key, Qt::CaseInsensitive) == 0;
            });
            // A line still waiting only takes the new text; otherwise the overwrite is kept for
            // the next rewrite of the file.
            if (waiting != m_logPending.end())
                waiting->second = text;
            else
                m_logOverwrites.append({ key, text });
        }
        // Outside a run the line reaches the file at once.
        if (!m_running)
            CommitRows(false);
        return;
    }
    // Before the file is rewritten, rows are committed, keeping a transaction open if one was. The
    // append handle is closed, and afterwards keys and append mode are read again, since the
    // rewrite may change the file's last section.
    CommitRows(m_rowsOpen);
    m_logFile.reset();
    ini.WriteString(section, key, text);
    readState();
}

void TfrmEdeklaracjeMasoweImport::CommitRows(bool more)
{
    // m_rowsOpen is true only while a transaction begun here is open.
    if (m_rowsOpen) {
        // A commit that fails leaves nothing half-stored: each row is one
        // statement.
        if (!m_rowsDb.commit())
            m_rowsDb.rollback();
        // A new transaction is begun only when more rows will follow and the begin succeeds;
        // otherwise no transaction begun here stays open.
        m_rowsOpen = more && m_rowsDb.transaction();
    }
    if (m_logPending.isEmpty() && m_logOverwrites.isEmpty())
        return;
    const QString path = QDir(ProgramFolder()).filePath(QStringLiteral("edekImportLogFile.ini"));
    // With only overwrites waiting, the file is rewritten without appending.
    if (m_logPending.isEmpty()) {
        WriteLogOverwrites(path);
        return;
    }
    // The append handle stays open from one call to the next, so a run opens the file once.
    if (!m_logFile) {
        m_logFile = std::make_unique<QFile>(path);
        if (!m_logFile->open(QIODevice::WriteOnly | QIODevice::Append))
            m_logFile.reset();
    }
    QByteArray bytes;
    for (const auto& [key, text] : m_logPending)
        bytes += (key + QLatin1Char('=') + text + QLatin1Char('\n')).toUtf8();
    // If the file cannot be opened, written in full or flushed, the lines go in through TIniFile.
    // The read state is dropped, so the next WriteImportLog reads keys and append mode anew.
    if (!m_logFile || m_logFile->write(bytes) != bytes.size() || !m_logFile->flush()) {
        // The lines go in through the INI file instead (written anew).
        m_logFile.reset();
        TIniFile(path).WriteStrings(QStringLiteral("import"), m_logPending);
        m_logRead = false;
    }
    m_logPending.clear();
    // Overwrites come after the appended lines, so keys that were just appended can be overwritten
    // too.
    WriteLogOverwrites(path);
}

void TfrmEdeklaracjeMasoweImport::WriteLogOverwrites(const QString& path)
{
    if (m_logOverwrites.isEmpty())
        return;
    // The file is written anew: the appending handle would keep the old one.
    m_logFile.reset();
    TIniFile(path).WriteStrings(QStringLiteral("import"), m_logOverwrites);
    m_logOverwrites.clear();
}

// ---------------------------------------------------------------- the run

bool TfrmEdeklaracjeMasoweImport::ReadSelectedEmployees()
{
    // Cleared first, so a failed read leaves no selection.
    SelectedKeys.clear();
    SelectedAmounts.clear();
    QFile file(edPlikWybraniPracownicy->text());
    QByteArray bytes;
    // The file is read only when it opens; an open or read error ends the reading with a message.
    if (!file.open(QIODevice::ReadOnly) || (bytes = file.readAll(), file.error() != QFileDevice::NoError)) {
        m_services.Messages.ShowInformation(
            QStringLiteral("Błędne lub uszkodzone dane wybranych pracowników (CSV): ") + fileError(file), 1);
        return false;
    }
    bool good = true;
    const QStringList lines = bulkimport::AnsiLines(bytes);
    for (int i = 0; i < lines.size(); ++i) {
        const QString n = QString::number(i + 1);
        const QStringList fields = bulkimport::SplitFields(lines[i]);
        // Each line needs exactly four fields: surname, first name, birth date and the
        // authorisation amount. A bad line is logged and skipped, but every line is still checked;
        // any bad line makes the result false, which ends the run. A blank line has one field and
        // counts as bad.
        if (fields.size() != 4) {
            LogAction(QStringLiteral("Błąd danych wybranego pracownika (CSV): nieprawidłowa liczba danych (pracownik nr ")
                          + n + QLatin1Char(')'),
                      LineError, NewActionTag());
            good = false;
            continue;
        }
        double amount = 0;
        if (!bulkimport::ParseAmount(fields[3], &amount)) {
            LogAction(QStringLiteral("Błąd danych wybranego pracownika (CSV): błędna kwota autoryzująca (pracownik nr ") + n
                          + QLatin1Char(')'),
                      LineError, NewActionTag());
            good = false;
            continue;
        }
        // Example: "Abc;Def;1980-05-01;1234.5" gives the key "Abc;Def;1980-05-01", as written and
        // untrimmed, and the amount "1234,5". A key listed twice stays twice, and the first copy
        // is taken by the first matching position.
        SelectedKeys << fields.mid(0, 3).join(QLatin1Char(';'));
        SelectedAmounts << bulkimport::AmountText(amount);
    }
    return good;
}

int TfrmEdeklaracjeMasoweImport::SelectedIndexOf(const QString& key) const
{
    // Linear search ignoring case: the first equal key wins.
    for (int i = 0; i < SelectedKeys.size(); ++i)
        if (SelectedKeys[i].compare(key, Qt::CaseInsensitive) == 0)
            return i;
    return -1;
}

void TfrmEdeklaracjeMasoweImport::RunImport(bool create)
{
    // A second request while a run is going is ignored.
    if (m_running)
        return;
    m_running = true;
    m_create = create;
    bImportuj->setEnabled(false);
    bTworzEdeklaracje->setEnabled(false);
    // Every way out of the run goes through finish. Rows are committed with no new transaction,
    // the lines are shown, the append handle is closed and the log's read state is dropped, so the
    // next run reads the log file again.
    const auto finish = [this] {
        CommitRows(false);
        ShowPendingLines();
        m_logFile.reset();
        m_logRead = false;
        richKonsola->verticalScrollBar()->setValue(richKonsola->verticalScrollBar()->maximum());
        m_running = false;
        bImportuj->setEnabled(true);
        UpdateCreateButton();
    };
    const QString xml1 = edPlikPracownicy->text();
    const QString xml2 = edPlikPracownicy2->text();
    const QString selected = edPlikWybraniPracownicy->text();
    const QString childrenFile = edPlikDzieci->text();

    SelectedKeys.clear();
    SelectedAmounts.clear();
    QString refusal;
    // The first failing check is reported. The two XML files are compared by canonical path, so
    // the same file named twice through another spelling or a link is refused too.
    if (!QFileInfo(xml1).isFile())
        refusal = QStringLiteral("Pierwszy plik danych pracowników (XML) nie istnieje.");
    else if (!QFileInfo(xml2).isFile())
        refusal = QStringLiteral("Drugi plik danych pracowników (XML) nie istnieje.");
    else if (QFileInfo(xml1).canonicalFilePath() == QFileInfo(xml2).canonicalFilePath())
        refusal = QStringLiteral("Wskazano dwa te same pliki pracowników.");
    else if (!QFileInfo(selected).isFile())
        refusal = QStringLiteral("Plik danych wybranych pracowników (CSV) nie istnieje.");
    else if (!QFileInfo(childrenFile).isFile())
        refusal = QStringLiteral("Plik danych dzieci (CSV) nie istnieje.");
    if (!refusal.isEmpty()) {
        m_services.Messages.ShowInformation(refusal, 1);
        finish();
        return;
    }
    // ReadSelectedEmployees logs its own line errors; only ending the run is left here.
    if (!ReadSelectedEmployees()) {
        finish();
        return;
    }
    if (SelectedKeys.isEmpty()) {
        m_services.Messages.ShowInformation(QStringLiteral("Nie wykryto wybranych pracowników (CSV)."), 1);
        finish();
        return;
    }

    gbTworzenie->setTitle(QStringLiteral("Tworzenie e-Deklaracji"));
    // A creation run keeps the analysis title with its counts.
    if (!create)
        gbAnaliza->setTitle(QStringLiteral("Analiza danych"));
    CanCreate = false;
    // Each run starts with an empty list, console and counters.
    clbDane->clear();
    m_pendingLines.clear();
    richKonsola->clear();
    ProcessedCount = ChildrenCount = CreatedCount = CreatedPitOCount = 0;
    bool employeeError = false;
    bool childrenError = false;
    // The duplicate source XML2 and the look-up caches are read afresh in each run.
    m_duplicatesRead = false;
    m_duplicates.clear();
    m_duplicatesDocument = XmlDocument();
    m_taxOffices.clear();
    m_countries.clear();

    // The rows of a creation go to the database in transactions committed
    // whenever the window shows its lines, and when the run ends, also when
    // it ends early: a commit per row costs a sync of the database file
    // each, and a run stopped half-way keeps every row its log reports.
    // Inside a transaction already open nothing is committed here.
    if (create && m_services.Database) {
        m_rowsDb = m_services.Database->Database();
        m_rowsOpen = m_rowsDb.isOpen() && m_rowsDb.transaction();
    }
    // Both passes run whatever the first finds, and the error flags are shared. The second pass
    // only meets keys the first left.
    ProcessEmployeeFile(xml1, employeeError, childrenError, 1);
    ProcessEmployeeFile(xml2, employeeError, childrenError, 2);
    // The rows and lines of both passes are flushed before the messages, and the duplicate
    // positions are dropped before the document they belong to.
    CommitRows(false);
    ShowPendingLines();
    m_duplicates.clear();
    m_duplicatesDocument = XmlDocument();

    // The outcome is decided in order: employee errors, then children errors, then success only
    // when every selected key was found. Any key left is logged as missing data. CanCreate is set
    // only in the success case, in either mode.
    if (employeeError) {
        m_services.Messages.ShowInformation(QStringLiteral("W danych pracowników wykryto błędy. Sprawdź dane: ") + xml1, 1);
    } else if (childrenError) {
        m_services.Messages.ShowInformation(QStringLiteral("W danych dzieci wykryto błędy. Sprawdź dane: ") + childrenFile, 1);
    } else if (SelectedKeys.isEmpty()) {
        CanCreate = true;
    } else {
        for (const QString& key : SelectedKeys)
            LogAction(QStringLiteral("Brak danych: ") + key, LineError, NewActionTag());
        m_services.Messages.ShowInformation(QStringLiteral("Brak danych niektórych pracowników."), 1);
    }
    // The creation title counts e-declarations made and their PIT/O annexes; the analysis title
    // counts employees and children.
    if (create)
        gbTworzenie->setTitle(QStringLiteral("Tworzenie e-Deklaracji (PIT-37 utworzono: %1, PIT-O utworzono: %2)")
                                  .arg(CreatedCount)
                                  .arg(CreatedPitOCount));
    else
        gbAnaliza->setTitle(QStringLiteral("Analiza danych (pracowników: %1, dzieci: %2)").arg(ProcessedCount).arg(ChildrenCount));
    finish();
}

void TfrmEdeklaracjeMasoweImport::ProcessEmployeeFile(const QString& fileName, bool& employeeError, bool& childrenError,
                                                      int b)
{
    // The children file is read once for the whole pass. An unreadable file is not reported here;
    // every selected employee of the pass logs it instead.
    TPassState pass{ b, QStringLiteral("XML%1 - ").arg(b), employeeError, childrenError, false, {} };
    {
        QFile children(edPlikDzieci->text());
        QByteArray bytes;
        if (children.open(QIODevice::ReadOnly) && (bytes = children.readAll(), children.error() == QFileDevice::NoError)) {
            for (const QString& line : bulkimport::AnsiLines(bytes))
                pass.children.push_back(bulkimport::SplitFields(line));
        } else {
            pass.childrenUnreadable = true;
        }
    }
    // A structural error logs a line and marks the employee error; since each caller returns right
    // after, it also ends the pass.
    auto fail = [&](const QString& text) {
        LogAction(pass.prefix + text, LineError, NewActionTag());
        employeeError = true;
    };
    try {
        QFile file(fileName);
        if (!file.open(QIODevice::ReadOnly))
            throw EImportDataError(fileError(file));
        const QByteArray bytes = file.readAll();
        if (file.error() != QFileDevice::NoError)
            throw EImportDataError(fileError(file));
        QString error;
        const XmlDocument document = XmlDocument::parse(bytes, &error);
        if (document.isNull())
            throw EImportDataError(error);
        // n counts Pozycja elements only, from 1, and numbers the positions in messages and list
        // rows.
        int n = 0;
        for (XmlElement position = document.root().firstChild(); position; position = position.nextSibling()) {
            if (position.name() != Position)
                continue;
            ++n;
            const QString number = QString::number(n);
            // The office code, subject and personal data are required of every position, selected
            // or not; the checks further down apply only to selected ones.
            if (GetChildText(position, QStringLiteral("tns:KodUrzeduP")).isEmpty()) {
                fail(QStringLiteral("Błąd danych pracownika: brak kodu urzędu (pracownik nr ") + number + QLatin1Char(')'));
                return;
            }
            const XmlElement subject = position.firstChild(Subject);
            if (!subject) {
                fail(QStringLiteral("Błąd danych pracownika: brak danych podmiotu (") + number + QLatin1Char(')'));
                return;
            }
            const XmlElement person = subject.firstChild(Person);
            if (!person) {
                fail(QStringLiteral("Błąd danych pracownika: brak danych osobowych (pracownik nr ") + number + QLatin1Char(')'));
                return;
            }
            const QString surname = GetChildText(person, QStringLiteral("tns:Nazwisko"));
            const QString firstName = GetChildText(person, QStringLiteral("tns:ImiePierwsze"));
            const QString birthDate = GetChildText(person, QStringLiteral("tns:DataUrodzenia"));
            const int keyIndex = SelectedIndexOf(surname + QLatin1Char(';') + firstName + QLatin1Char(';') + birthDate);
            // A position of a person not selected, or of one already handled, is passed over.
            if (keyIndex < 0)
                continue;
            const QString who = QLatin1Char('(') + personText(surname, firstName, birthDate) + QLatin1Char(')');
            // Either NIP or PESEL is enough.
            if (GetChildText(person, QStringLiteral("tns:NIP")).isEmpty()
                && GetChildText(person, QStringLiteral("tns:PESEL")).isEmpty()) {
                fail(QStringLiteral("Błąd danych pracownika: brak numeru NIP lub PESEL ") + who);
                return;
            }
            if (!subject.firstChild(Address)) {
                fail(QStringLiteral("Błąd danych pracownika: brak adresu zamieszkania ") + who);
                return;
            }
            if (!position.firstChild(Positions)) {
                fail(QStringLiteral("Błąd danych pracownika: brak pozycji szczegółowych ") + who);
                return;
            }
            // A selected key can match blank name parts only if the CSV had them blank too, as in
            // ";;;5". Such a position, if it passes the checks above, is passed over here, and the
            // key is later reported as missing.
            if (surname.isEmpty() || firstName.isEmpty() || birthDate.isEmpty())
                continue;
            // ProcessEmployee returns false on a bad birth date, or when XML2 cannot be read for
            // duplicates; the pass stops there.
            if (!ProcessEmployee(pass, position, n, surname, firstName, birthDate, keyIndex))
                break;
        }
    } catch (const zen::xml::XmlTextError& e) {
        RemoveEmployeeForm();
        m_services.Messages.ShowInformation(QStringLiteral("Błędne lub uszkodzone dane pracowników (XML %1): ").arg(b)
                                                + e.message(),
                                            1);
    } catch (const EImportDataError& e) {
        RemoveEmployeeForm();
        m_services.Messages.ShowInformation(QStringLiteral("Błędne lub uszkodzone dane pracowników (XML %1): ").arg(b)
                                                + e.Text,
                                            1);
    } catch (const std::exception& e) {
        RemoveEmployeeForm();
        m_services.Messages.ShowInformation(QStringLiteral("Błędne lub uszkodzone dane pracowników (XML %1): ").arg(b)
                                                + QString::fromLocal8Bit(e.what()),
                                            1);
    }
    // After the loop ends or stops, or after a caught exception, the kept form and annexes are
    // dropped.
    RemoveEmployeeForm();
}

bool TfrmEdeklaracjeMasoweImport::ProcessEmployee(TPassState& pass, XmlElement position, int n, const QString& surname,
                                                  const QString& firstName, const QString& birthDate, int keyIndex)
{
    using namespace cells::PIT37;
    const QString who = personText(surname, firstName, birthDate);
    const XmlElement subject = position.firstChild(Subject);
    const XmlElement person = subject.firstChild(Person);
    const XmlElement address = subject.firstChild(Address);
    const XmlElement positions = position.firstChild(Positions);
    // The amount shares the key's index in the parallel list.
    const QString amountText = SelectedAmounts.value(keyIndex);

    // The birth date goes into the e-declaration and its authorisation data:
    // one that is not a date of "yyyy-mm-dd" stops the pass in both modes.
    const QDate born = birthDate.size() == 10 ? dateOfText(birthDate) : QDate();
    if (!born.isValid()) {
        LogAction(pass.prefix + QStringLiteral("Błąd danych pracownika: błędna data urodzenia (") + who + QLatin1Char(')'),
                  LineError, NewActionTag());
        pass.employeeError = true;
        return false;
    }

    TKreatorDane& data = m_host->Data();
    TDeklaracjeLista& forms = data.Forms();
    int k = -1;
    if (m_create) {
        LogAction(pass.prefix + QString::number(n) + QStringLiteral(". Tworzenie e-Deklaracji dla ") + who, LineStep,
                  NewActionTag());
        // Gives the set's reused or new PIT-37.
        k = EmployeeForm();
        if (k < 0)
            throw EImportDataError(QStringLiteral("nie można utworzyć formularza PIT-37"));
        m_services.OpenSet.InitialisedForms.clear();

        TKreatorDaneNode& global = *data.GetGlobalNode();
        // The correction box sets cel_2 and clears cel_1, or the reverse, so exactly one of the
        // two is set.
        const bool correction = cbCzyKorekta->isChecked();
        global.SetInt(QStringLiteral("rok_deklaracyjny"), ProgramTaxYear);
        global.SetBool(QStringLiteral("kom_pit37_sposob_1"), true);
        // Office and country names come through RunLookUp, so each code is looked up once per run.
        global.SetString(QStringLiteral("urzad_skarbowy"),
                         RunLookUp(m_taxOffices, GetChildText(position, QStringLiteral("tns:KodUrzeduP")), TaxOfficeNameByCode));
        global.SetBool(QStringLiteral("kom_pit37_cel_1"), !correction);
        global.SetBool(QStringLiteral("kom_pit37_cel_2"), correction);
        const QString nip = GetChildText(person, QStringLiteral("tns:NIP"));
        // NIP is preferred; PESEL goes into the same field when NIP is empty.
        global.SetString(QStringLiteral("pod_PESEL_NIP"), nip.isEmpty() ? GetChildText(person, QStringLiteral("tns:PESEL")) : nip);
        global.SetString(QStringLiteral("pod_Nazwisko"), surname);
        global.SetString(QStringLiteral("pod_Imie1"), firstName);
        global.SetDate(QStringLiteral("pod_dataur"), born);
        global.SetString(QStringLiteral("pod_kraj"),
                         RunLookUp(m_countries, GetChildText(address, QStringLiteral("tns:KodKraju")), CountryCodeToName));
        const struct {
            const char* key;
            const char* element;
        } texts[] = { { "pod_wojewodztwo", "tns:Wojewodztwo" }, { "pod_powiat", "tns:Powiat" },
                      { "pod_gmina", "tns:Gmina" },             { "pod_ulica", "tns:Ulica" },
                      { "pod_nrdomu", "tns:NrDomu" },           { "pod_nrlokalu", "tns:NrLokalu" },
                      { "pod_miejscowosc", "tns:Miejscowosc" }, { "pod_kodpocztowy", "tns:KodPocztowy" },
                      { "pod_poczta", "tns:Poczta" } };
        // An absent address element gives an empty string.
        for (const auto& t : texts)
            global.SetString(QString::fromLatin1(t.key), GetChildText(address, QString::fromLatin1(t.element)));
        // The form is reused from the previous employee, so its income cells are zeroed before
        // this employee's amounts are added.
        ClearIncomeCells(k);
    }
    // The amounts are read in both modes: the analysis finds what would stop
    // the creation.
    AddPit11Amounts(k, positions);

    QString duplicateLabel;
    if (pass.b == 1) {
        // Pass 1 adds the same person's XML2 amounts; -2 means XML2 could not be read and ends the
        // pass. The label counts XML2 positions from 1: the third Pozycja gives "[dublet nr 3]".
        const int duplicate = FindDuplicatePosition(surname, firstName, birthDate, k);
        if (duplicate == -2)
            return false;
        if (duplicate >= 0)
            duplicateLabel = QStringLiteral("[dublet nr %1]  ").arg(duplicate + 1);
    }

    TQvrReport* report = k >= 0 ? forms.GetForm(k) : nullptr;
    if (report) {
        TKreatorDaneNode& global = *data.GetGlobalNode();
        // The boxes set in the global node are also put in the form's cells before the form saves.
        for (const QString& box : { QString(kom_pit37_sposob_1), QString(kom_pit37_cel_1), QString(kom_pit37_cel_2) })
            report->FindCell(box)->SetValueAsBoolean(global.GetBool(box));
        // The total of contributions is the social plus the health sum after all additions, e.g.
        // 1000 + 300 = 1300.
        report->FindCell(kom_pit37_skladki_na_ub_sp_i_zdr)
            ->SetValueAsFloat(report->FindCell(kom_pit37_ub_spol)->GetValueAsFloat()
                              + report->FindCell(kom_pit37_ub_zdr)->GetValueAsFloat());
        double amount = 0;
        // The text was made by AmountText and reads back; if it did not, the amount would be 0.
        bulkimport::ParseAmount(amountText, &amount);
        report->FindCell(kom_pit37_KWOTA_AUT)->SetValueAsFloat(amount);
        report->SaveData();
    }

    // The pass flag is cleared to see this employee's result alone, then set again if it was set
    // before. With an earlier error and none now, childrenFailed is false and the flag stays true.
    const bool childrenErrorBefore = pass.childrenError;
    pass.childrenError = false;
    const int c = ReadChildren(pass, surname, firstName, k, birthDate);
    const bool childrenFailed = pass.childrenError;
    pass.childrenError = pass.childrenError || childrenErrorBefore;
    ChildrenCount += c;
    // c = 1 gives "(1 dziecko)  ", c = 3 gives "(3 dzieci)  ", and c = 0 gives no label.
    const QString childrenLabel = c == 1 ? QStringLiteral("(1 dziecko)  ")
        : c > 1                          ? QStringLiteral("(%1 dzieci)  ").arg(c)
                                         : QString();

    // A row is listed in both modes; UpdateCreateButton needs rows.
    clbDane->addItem(pass.prefix + QString::number(n) + QStringLiteral(". ") + who + QStringLiteral("  ") + duplicateLabel
                     + childrenLabel + QStringLiteral("<kwota: ") + amountText + QLatin1Char('>'));
    LogAction(pass.prefix + QStringLiteral("Dodano pracownika: ") + who, LineStep, NewActionTag());

    if (report) {
        // An employee whose children could not all be read gets no
        // e-declaration: it would leave children out.
        if (!childrenFailed) {
            // All reports are reset and recalculated, so the e-declaration is made from values
            // computed from the amounts just written.
            m_host->ResetAllReports();
            m_host->RecalculateAll();
            QStringList results;
            CreateEDeklaracja(report, &data, &results);
            const QString word = results.value(0);
            // The first result word decides. ADD counts the e-declaration and the PIT/O annexes
            // the form carries; EXIST and any other word are logged as errors and not counted.
            if (word == QLatin1String("ADD")) {
                LogAction(QStringLiteral("e-Deklaracja została utworzona"), LineSuccess, NewActionTag());
                ++CreatedCount;
                CreatedPitOCount += report->Annexes()->CountByName(FormDisplayNames[FormKind::PITO], 1);
            } else if (word == QLatin1String("EXIST")) {
                LogAction(QStringLiteral("e-Deklaracja już istnieje"), LineError, NewActionTag());
            } else {
                LogAction(QStringLiteral("e-Deklaracja nie została utworzona"), LineError, NewActionTag());
            }
        } else {
            LogAction(QStringLiteral("e-Deklaracja nie została utworzona"), LineError, NewActionTag());
        }
        // The form and its annexes wait for the next employee instead of being freed.
        ReleaseEmployeeForm();
    }

    // Removing the key means each selected person is handled once: a later position of the same
    // person, in this file or in XML2, no longer matches and is passed over.
    SelectedKeys.removeAt(keyIndex);
    SelectedAmounts.removeAt(keyIndex);
    ++ProcessedCount;
    return true;
}

QString TfrmEdeklaracjeMasoweImport::RunLookUp(QHash<QString, QString>& known, const QString& code,
                                               QString (*lookUp)(const QString&, TdmBazaDanych*))
{
    // A cached name is returned even when it is empty, so a code is looked up at most once per
    // run.
    const auto found = known.constFind(code);
    if (found != known.constEnd())
        return *found;
    const QString name = lookUp(code, m_services.Database);
    known.insert(code, name);
    return name;
}

int TfrmEdeklaracjeMasoweImport::EmployeeForm()
{
    TDeklaracjeLista& forms = m_host->Data().Forms();
    int k = forms.IndexOfForm(FormKind::PIT37, 1);
    // The set's first PIT-37 is reused only when it is the one kept and PutBack succeeds.
    // Otherwise the kept record is dropped and that form is freed before a new one is made.
    if (k >= 0 && m_kept && forms.GetForm(k) == m_kept->Report()) {
        if (m_kept->PutBack())
            return k;
        m_kept.reset();
        forms.FreeForm(k);
    }
    const bool made = forms.AddForm(FormKind::PIT37, 1, m_host) >= 0;
    k = forms.IndexOfForm(FormKind::PIT37, 1);
    // Only a form made here is kept. If AddForm fails, k may still find a form, which is returned
    // without being kept; -1 means none.
    if (made && k >= 0)
        m_kept = TKeptForm::Keep(*forms.GetForm(k));
    return k;
}

int TfrmEdeklaracjeMasoweImport::ChildrenAnnex(int formIndex, int number)
{
    TDeklaracjeLista& forms = m_host->Data().Forms();
    if (!m_spareAnnexes.empty()) {
        // The one that waits longest, whatever number it had.
        std::unique_ptr<TQvrReport> annex = std::move(m_spareAnnexes.front());
        m_spareAnnexes.erase(m_spareAnnexes.begin());
        const auto kept = std::find_if(m_keptAnnexes.begin(), m_keptAnnexes.end(),
                                       [&](const auto& k) { return k->Report() == annex.get(); });
        // A spare annex is reused only if it is one of ours, PutBack succeeds and AttachAnnex
        // gives an index. Otherwise its record is dropped and a new annex is made.
        if (kept != m_keptAnnexes.end() && (*kept)->PutBack()) {
            const int index = forms.AttachAnnex(formIndex, annex, number, m_host);
            if (index >= 0)
                return index;
        }
        // One that cannot be put back goes; a new one takes its place.
        if (kept != m_keptAnnexes.end())
            m_keptAnnexes.erase(kept);
    }
    // A new PIT/O annex is recorded as ours only once attached; the result is -1 when it cannot be
    // made or attached.
    std::unique_ptr<TQvrReport> annex = forms.NewAnnex(FormKind::PITO, 1);
    if (!annex)
        return -1;
    std::unique_ptr<TKeptForm> kept = TKeptForm::Keep(*annex);
    const int index = forms.AttachAnnex(formIndex, annex, number, m_host);
    if (index >= 0)
        m_keptAnnexes.push_back(std::move(kept));
    return index;
}

void TfrmEdeklaracjeMasoweImport::ReleaseEmployeeForm()
{
    TDeklaracjeLista& forms = m_host->Data().Forms();
    const int k = forms.IndexOfForm(FormKind::PIT37, 1);
    // When the set's PIT-37 is not the kept one, everything is removed instead.
    if (k < 0 || !m_kept || forms.GetForm(k) != m_kept->Report()) {
        RemoveEmployeeForm();
        return;
    }
    // The annexes the pass made wait for the next employee; any other goes.
    for (std::unique_ptr<TQvrReport>& annex : forms.TakeAnnexesOfKind(k, FormKind::PITO)) {
        // Annexes taken off that are not ours are destroyed with the returned list when the loop
        // ends.
        const bool ours = std::any_of(m_keptAnnexes.begin(), m_keptAnnexes.end(),
                                      [&](const auto& kept) { return kept->Report() == annex.get(); });
        if (ours)
            m_spareAnnexes.push_back(std::move(annex));
    }
}

void TfrmEdeklaracjeMasoweImport::RemoveEmployeeForm()
{
    // The kept records are dropped before the form and its annexes are freed; without a host, only
    // the records go.
    m_kept.reset();
    m_keptAnnexes.clear();
    m_spareAnnexes.clear();
    if (!m_host)
        return;
    TDeklaracjeLista& forms = m_host->Data().Forms();
    const int k = forms.IndexOfForm(FormKind::PIT37, 1);
    // With no PIT-37 in the set, there is nothing more to free.
    if (k < 0)
        return;
    forms.DeleteAnnexesOfKind(k, FormKind::PITO);
    forms.FreeForm(k);
}

int TfrmEdeklaracjeMasoweImport::FindDuplicatePosition(const QString& surname, const QString& firstName,
                                                       const QString& birthDate, int formIndex)
{
    try {
        // XML2 is read at most once per run; RunImport resets m_duplicatesRead.
        if (!m_duplicatesRead) {
            m_duplicatesRead = true;
            m_duplicatesError.clear();
            QFile file(edPlikPracownicy2->text());
            QByteArray bytes;
            if (!file.open(QIODevice::ReadOnly) || (bytes = file.readAll(), file.error() != QFileDevice::NoError)) {
                m_duplicatesError = fileError(file);
            } else {
                // The document stays a member because m_duplicates holds elements of it; RunImport
                // clears the list before the document.
                m_duplicatesDocument = XmlDocument::parse(bytes, &m_duplicatesError);
                if (!m_duplicatesDocument.isNull()) {
                    for (XmlElement p = m_duplicatesDocument.root().firstChild(); p; p = p.nextSibling()) {
                        if (p.name() != Position)
                            continue;
                        // A position without subject or personal data gets the key ";;", made of
                        // empty fields.
                        const XmlElement person = p.firstChild(Subject).isNull() ? XmlElement()
                                                                                 : p.firstChild(Subject).firstChild(Person);
                        auto field = [&](const char* name) {
                            return person ? GetChildText(person, QString::fromLatin1(name)).toUpper() : QString();
                        };
                        m_duplicates.push_back({ field("tns:Nazwisko") + QLatin1Char(';') + field("tns:ImiePierwsze")
                                                     + QLatin1Char(';') + field("tns:DataUrodzenia"),
                                                 p.firstChild(Positions) });
                    }
                }
            }
        }
        // A read or parse error is thrown again on each call, after which the message is shown and
        // -2 is returned.
        if (!m_duplicatesError.isEmpty())
            throw EImportDataError(m_duplicatesError);
        // Keys are compared in upper case: "Abc;Def;1980-05-01" matches "ABC;DEF;1980-05-01".
        const QString key = surname.toUpper() + QLatin1Char(';') + firstName.toUpper() + QLatin1Char(';') + birthDate.toUpper();
        for (int i = 0; i < int(m_duplicates.size()); ++i) {
            // The first XML2 position with the same key and a details element wins. Its amounts
            // are added to the form, or only parsed during analysis.
            if (m_duplicates[size_t(i)].key != key || !m_duplicates[size_t(i)].positions)
                continue;
            AddPit11Amounts(formIndex, m_duplicates[size_t(i)].positions);
            return i;
        }
        return -1;
    } catch (const EImportDataError& e) {
        m_services.Messages.ShowInformation(QStringLiteral("Błędne lub uszkodzone dane pracowników do dubletów (XML2): ")
                                                + e.Text,
                                            1);
    } catch (const zen::xml::XmlTextError& e) {
        m_services.Messages.ShowInformation(QStringLiteral("Błędne lub uszkodzone dane pracowników do dubletów (XML2): ")
                                                + e.message(),
                                            1);
    }
    // On -2 the message has already been shown, and the caller ends the pass.
    return -2;
}

int TfrmEdeklaracjeMasoweImport::ReadChildren(TPassState& pass, const QString& surname, const QString& firstName,
                                              int formIndex, const QString& birthDate)
{
    int c = 0;
    // An unreadable children file logs one error per employee and counts no children.
    if (pass.childrenUnreadable) {
        LogAction(QStringLiteral("Błędne lub uszkodzone dane dzieci."), LineError, NewActionTag());
        return c;
    }
    const QString upperSurname = surname.toUpper();
    const QString upperFirstName = firstName.toUpper();
    const QString upperBirthDate = birthDate.toUpper();
    // The upper-cased parents are made on the first call of a pass, while the two lists' sizes
    // still differ; a line of the wrong length gets an empty entry.
    if (pass.parents.size() != pass.children.size()) {
        pass.parents.clear();
        pass.parents.reserve(pass.children.size());
        for (const QStringList& f : pass.children) {
            if (f.size() == 20)
                pass.parents.push_back({ f[0].toUpper(), f[1].toUpper(), f[2].toUpper() });
            else
                pass.parents.emplace_back();
        }
    }
    // Each line holds the parent's surname, first name and birth date; the child's surname, first
    // name, birth date and PESEL; a whole-year mark; and twelve month marks. A mark counts when it
    // is "X" or "x".
    for (size_t i = 0; i < pass.children.size(); ++i) {
        const QStringList& f = pass.children[i];
        // The line's number, for its errors.
        const auto line = [i] { return QString::number(i + 1); };
        // A line of the wrong length stops the reading for this employee, leaving the lines after
        // it unread. Since every employee scans from the top, each one reaching that line logs it
        // again.
        if (f.size() != 20) {
            LogAction(QStringLiteral("Błąd danych dziecka: nieprawidłowa liczba danych (dziecko nr ") + line() + QLatin1Char(')'),
                      LineError, NewActionTag());
            pass.childrenError = true;
            break;
        }
        const std::array<QString, 3>& parent = pass.parents[i];
        if (parent[0] != upperSurname || parent[1] != upperFirstName || parent[2] != upperBirthDate)
            continue;
        LogAction(QStringLiteral("Znaleziono dziecko: ") + f[3] + QLatin1Char(' ') + f[4] + QStringLiteral(", ur. ") + f[5],
                  LineStep, NewActionTag());
        // A birth date that is no date stops the children's reading in both
        // modes, so that the analysis finds it.
        QDate born;
        // Only a ten-character date is checked and written; a date of any other length, blank
        // included, leaves the child without one.
        if (f[5].size() == 10) {
            born = dateOfText(f[5]);
            if (!born.isValid()) {
                LogAction(QStringLiteral("Błąd danych dziecka: błędna data urodzenia (dziecko nr ") + line() + QLatin1Char(')'),
                          LineError, NewActionTag());
                pass.childrenError = true;
                break;
            }
        }
        if (formIndex >= 0) {
            TDeklaracjeLista& forms = m_host->Data().Forms();
            TQvrReport* form = forms.GetForm(formIndex);
            // Six children go in each annex: child c goes to annex c / 6, slot c % 6. The seventh
            // child, c = 6, starts annex 1 at slot 0.
            const int slot = c % 6;
            const int number = c / 6;
            if (slot == 0) {
                // The first child of each annex attaches a new or spare annex under that number.
                const int added = ChildrenAnnex(formIndex, number);
                if (added < 0)
                    throw EImportDataError(QStringLiteral("nie można utworzyć załącznika PIT/O"));
                // A new annex loads what the set still holds of an earlier
                // employee's children.
                ClearChildSlots(formIndex, added);
            }
            // The annex is looked up by its number, for the first and later children alike.
            const int index = form->Annexes()->Find(FormKind::PITO, 1, number);
            TQvrReport* annex = form->Annexes()->GetItem(index);
            const cells::PITO::TChildCells& child = cells::PITO::Children[size_t(slot)];
            const cells::PITO::TChildParentCells& taxpayer = child.Parents[0];
            annex->FindCell(child.Pesel)->SetValueAsString(f[6]);
            annex->FindCell(child.FirstName)->SetValueAsString(f[4]);
            annex->FindCell(child.Surname)->SetValueAsString(f[3]);
            if (born.isValid())
                annex->FindCell(child.BirthDate)->SetValueAsDate(DateToSerial(born));
            annex->FindCell(taxpayer.WholeYear)->SetValueAsBoolean(f[7].toUpper() == QLatin1String("X"));
            for (size_t m = 0; m < 12; ++m)
                annex->FindCell(taxpayer.Months[m])->SetValueAsBoolean(f[int(8 + m)].toUpper() == QLatin1String("X"));
            annex->SaveData();
        }
        // Children are counted in both modes.
        ++c;
    }
    return c;
}

void TfrmEdeklaracjeMasoweImport::ClearChildSlots(int formIndex, int annexIndex)
{
    // Clears the child fields of all six slots and the first parent's marks.
    TQvrReport* annex = m_host->Data().Forms().GetForm(formIndex)->Annexes()->GetItem(annexIndex);
    for (const cells::PITO::TChildCells& child : cells::PITO::Children) {
        for (const cells::TCellName& text : { child.Pesel, child.FirstName, child.Surname })
            annex->FindCell(text)->SetValueAsString(QString());
        annex->FindCell(child.BirthDate)->SetValueAsDate(0);
        const cells::PITO::TChildParentCells& taxpayer = child.Parents[0];
        annex->FindCell(taxpayer.WholeYear)->SetValueAsBoolean(false);
        for (const cells::TCellName& month : taxpayer.Months)
            annex->FindCell(month)->SetValueAsBoolean(false);
    }
}

void TfrmEdeklaracjeMasoweImport::ClearIncomeCells(int formIndex)
{
    TQvrReport* form = m_host->Data().Forms().GetForm(formIndex);
    for (const TIncomeCell& c : IncomeCells)
        form->FindCell(c.Cell)->SetValueAsFloat(0);
}

void TfrmEdeklaracjeMasoweImport::AddPit11Amounts(int formIndex, XmlElement positions)
{
    // Every amount is parsed before any cell changes, so a bad amount throws with the form
    // untouched; during analysis only the parsing happens.
    double amounts[std::size(IncomeCells)];
    for (size_t i = 0; i < std::size(IncomeCells); ++i)
        amounts[i] = GetChildAmount(positions, QString::fromLatin1(IncomeCells[i].Element));
    if (formIndex < 0)
        return;
    TQvrReport* form = m_host->Data().Forms().GetForm(formIndex);
    for (size_t i = 0; i < std::size(IncomeCells); ++i) {
        TQvrCustomCell* cell = form->FindCell(IncomeCells[i].Cell);
        cell->SetValueAsFloat(cell->GetValueAsFloat() + amounts[i]);
    }
}

QString TfrmEdeklaracjeMasoweImport::GetChildText(XmlElement element, const QString& name)
{
    // A null element or a missing child gives an empty string; only the first child of that name
    // is read.
    const XmlElement child = element ? element.firstChild(name) : XmlElement();
    return child ? child.text() : QString();
}

double TfrmEdeklaracjeMasoweImport::GetChildAmount(XmlElement element, const QString& name)
{
    const QString text = GetChildText(element, name).trimmed();
    // A missing or blank amount counts as 0.
    if (text.isEmpty())
        return 0;
    double value = 0;
    // Text that is not an amount throws, with the text and the element name; the pass ends in
    // ProcessEmployeeFile's catch.
    if (!bulkimport::ParseAmount(text, &value))
        throw EImportDataError(QStringLiteral("„") + text + QStringLiteral("” nie jest poprawną kwotą (") + name
                               + QLatin1Char(')'));
    return value;
}
