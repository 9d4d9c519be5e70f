#pragma once
// The bulk creation of PIT-37 e-declarations: an employer's two files of
// PIT-11 positions (XML1, XML2), the list of the employees to process with the
// amount that authorises their sending, and the list of their children. The
// analysis reads and checks everything and lists the employees found; the
// creation runs the same pass and, per employee, fills a PIT-37 with its PIT/O
// annexes in the main window's hidden wizard host and stores its e-declaration
// as a new E_DEKLARACJA row, which the batch filing then signs and sends.
#include "wzForma_U.h"
#include "XmlDom.h"

#include <QElapsedTimer>
#include <QHash>
#include <QSet>
#include <QSqlDatabase>
#include <QStringList>

#include <memory>
#include <vector>

class QCheckBox;
class QGroupBox;
class QLineEdit;
class QListWidget;
class QFile;
class QPlainTextEdit;
class TContainerIniSaver;
class TKeptForm;
class TProgramServices;
class TQvrReport;
class TdmBazaDanych;
class TfrmKreator;

namespace bulkimport {

// A text file of the system's ANSI code page (Windows-1250) as lines: "\r\n",
// "\n" and "\r" end a line; the end of the last line needs none.
QStringList AnsiLines(const QByteArray& bytes);
// A line split at every ";" (a blank does not separate).
QStringList SplitFields(const QString& line);
// A number written with "." or "," as the decimal separator, in the
// program's number format (no thousands separator); false when it is none.
bool ParseAmount(const QString& text, double* value);
// The number as the program writes it: shortest form, "," as the separator.
QString AmountText(double value);

} // namespace bulkimport

class TfrmEdeklaracjeMasoweImport : public TwzForma {
    Q_OBJECT
public:
    // The host is the main window's hidden wizard host of the import, in the
    // active-declarations method with its mass-import flag set.
    TfrmEdeklaracjeMasoweImport(TProgramServices& services, TfrmKreator* host, QWidget* parent = nullptr);
    ~TfrmEdeklaracjeMasoweImport() override;
    void SetHost(TfrmKreator* host) { m_host = host; }

    // Console line kinds: success, step begins, error, note.
    enum TLineKind { LineSuccess = 0, LineStep = 1, LineError = 2, LineNote = 3 };

    void LogConsoleLine(const QString& text, int kind);
    // How often (ms) a run shows its console lines and commits its rows.
    int RefreshInterval = 250;
    void LogAction(const QString& text, int kind, const QString& tag);
    void WriteImportLog(const QString& tag, const QString& text);
    // A random number 0..9999 that keys no line of the log in this minute.
    QString NewActionTag();

    // The analysis (false) or the creation (true).
    void RunImport(bool create);
    // True when every line was good.
    bool ReadSelectedEmployees();

    // The state of the last run.
    QStringList SelectedKeys;
    QStringList SelectedAmounts;
    bool CanCreate = false;
    int ProcessedCount = 0;
    int ChildrenCount = 0;
    int CreatedCount = 0;
    int CreatedPitOCount = 0;

    QLineEdit* edPlikPracownicy;
    QLineEdit* edPlikPracownicy2;
    QLineEdit* edPlikWybraniPracownicy;
    QLineEdit* edPlikDzieci;
    TTorvanButton* bWskazPracownikow;
    TTorvanButton* bWskazPracownikow2Click;
    TTorvanButton* SCButton2;
    TTorvanButton* bWskazDzieci;
    QGroupBox* gbAnaliza;
    TTorvanButton* bImportuj;
    QGroupBox* gbTworzenie;
    TTorvanButton* bTworzEdeklaracje;
    QCheckBox* cbCzyKorekta;
    QListWidget* clbDane;
    QFrame* panKonsola;
    QPlainTextEdit* richKonsola;
    TTorvanButton* btnZamknij;

protected:
    void FormShow() override;
    void done(int result) override;
    void hideEvent(QHideEvent* e) override;

private:
    struct TPassState;
    // One pass over a PIT-11 file (b: 1 for XML1, 2 for XML2).
    void ProcessEmployeeFile(const QString& fileName, bool& employeeError, bool& childrenError, int b);
    // The employee of a position at index `position` of the pass; false when
    // the pass ends.
    bool ProcessEmployee(TPassState& pass, zen::xml::XmlElement position, int n, const QString& surname,
                         const QString& firstName, const QString& birthDate, int keyIndex);
    // The employee's position in XML2: its index, -1 none, -2 an error.
    int FindDuplicatePosition(const QString& surname, const QString& firstName, const QString& birthDate, int formIndex);
    int ReadChildren(TPassState& pass, const QString& surname, const QString& firstName, int formIndex,
                     const QString& birthDate);
    void ClearChildSlots(int formIndex, int annexIndex);
    void ClearIncomeCells(int formIndex);
    // Reads the 18 amounts of the positions (an error when one is no
    // number) and, with a form, adds them into its cells.
    void AddPit11Amounts(int formIndex, zen::xml::XmlElement positions);
    static QString GetChildText(zen::xml::XmlElement element, const QString& name);
    static double GetChildAmount(zen::xml::XmlElement element, const QString& name);
    // Removes the employee's PIT-37 and its annexes from the host's forms,
    // and lets the kept forms go.
    void RemoveEmployeeForm();
    // The end of an employee: the PIT/O annexes are taken off the PIT-37 and
    // kept, and the PIT-37 is kept, for the next employee of the pass (or
    // removed when it cannot be kept).
    void ReleaseEmployeeForm();
    // The PIT-37 of the next employee: the kept one put back as a new form
    // has it, or a new one; its index, -1 when none could be made.
    int EmployeeForm();
    // A PIT/O annex of that number added to the employee's PIT-37: a kept
    // one put back as a new annex has it, or a new one; its index in the
    // form's annex list, -1 when none could be added.
    int ChildrenAnnex(int formIndex, int number);
    int SelectedIndexOf(const QString& key) const;
    void ChooseFile(QLineEdit* edit, const QString& filter);
    void UpdateCreateButton();

    TProgramServices& m_services;
    TfrmKreator* m_host;
    std::unique_ptr<TContainerIniSaver> StateSaver;
    bool m_create = false;
    bool m_running = false;
    // XML2 read once per run for the look-up of duplicates.
    bool m_duplicatesRead = false;
    QString m_duplicatesError;
    zen::xml::XmlDocument m_duplicatesDocument;
    struct TDuplicate {
        QString key; // upper case
        zen::xml::XmlElement positions;
    };
    std::vector<TDuplicate> m_duplicates;
    // The import log's keys already in the file (lower case), and whether
    // its section is the file's last, so that a new key can be appended.
    QSet<QString> m_logKeys;
    bool m_logRead = false;
    bool m_logAppendable = false;
    // The log file while a run appends to it, and the lines that wait for
    // the rows they report to be committed.
    std::unique_ptr<QFile> m_logFile;
    QList<QPair<QString, QString>> m_logPending;
    // Lines of keys the file has already, with their new texts.
    QList<QPair<QString, QString>> m_logOverwrites;
    void WriteLogOverwrites(const QString& path);
    // The transaction of a creation's rows, while one is open.
    QSqlDatabase m_rowsDb;
    bool m_rowsOpen = false;
    // Commits the rows made so far (and opens the next transaction when
    // `more`), then writes the log lines that wait.
    void CommitRows(bool more);
    // When the window last let its events through.
    QElapsedTimer m_pumped;
    // The minute of the log's keys, and the span of time it holds for.
    QString MinuteText();
    QString m_minuteText;
    qint64 m_minuteFrom = 0;
    qint64 m_minuteTo = 0;
    // Names found in the dictionaries by code during one run.
    QHash<QString, QString> m_taxOffices;
    QHash<QString, QString> m_countries;
    QString RunLookUp(QHash<QString, QString>& known, const QString& code,
                      QString (*lookUp)(const QString&, TdmBazaDanych*));
    // The console lines a run has not shown yet (text and kind); they are
    // put in the console together whenever the window shows its lines.
    QList<QPair<QString, int>> m_pendingLines;
    void ShowPendingLines();
    // The PIT-37 kept from one employee to the next, with each of its
    // objects as a new form has it.
    std::unique_ptr<TKeptForm> m_kept;
    // The same for the PIT/O annexes of the pass: one record for each annex
    // made, and those of them taken off the PIT-37 at an employee's end,
    // which wait outside any list for the next employee with children.
    std::vector<std::unique_ptr<TKeptForm>> m_keptAnnexes;
    std::vector<std::unique_ptr<TQvrReport>> m_spareAnnexes;
};
