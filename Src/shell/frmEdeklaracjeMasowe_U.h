#pragma once
// The batch filing window: every stored e-declaration in one list, rows
// marked by the user and sent one after another (with authorisation data or
// a qualified signature), their receipts fetched in one go, the two CSV
// reports, printing and PDF files of the rows' forms, and the deletion of
// marked rows. Every step goes into the console and the sending log.
#include "wzForma_U.h"

#include <QHash>
#include <QString>
#include <functional>
#include <memory>

class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QMenu;
class QProgressBar;
class QRadioButton;
class QSqlRecord;
class QTextEdit;
class TContainerIniSaver;
class TEDeklaracjeGrid;
class TProgramServices;
class TQvrReport;

namespace zen::xmlsign {
class CertificateProvider;
}

// The kinds of console lines.
enum class ConsoleLineKind { Success = 0, StepBegins = 1, Error = 2, Note = 3 };

class TfrmEdeklaracjeMasowe : public TwzForma {
    Q_OBJECT
public:
    TfrmEdeklaracjeMasowe(TProgramServices& services, QWidget* parent = nullptr);
    ~TfrmEdeklaracjeMasowe() override;

    // Who answers the certificate questions (the file and its password);
    // the program's own windows unless set.
    void SetCertificateProvider(zen::xmlsign::CertificateProvider* provider) { m_certificates = provider; }

    bool TestMode = false;
    bool ConsoleExpanded = false;
    QString LastReferenceNumber;

    void LogConsoleLine(const QString& text, ConsoleLineKind kind);
    void LogAction(const QString& text, ConsoleLineKind kind, const QString& tag);
    void WriteSendLog(const QString& tag, const QString& text);
    static QString NewActionTag();
    int CountMarked() const;
    void UpdateMarkedCaption();
    void ApplyFilter(const QString& text);
    void SetTestMode(bool on);
    void SetConsoleExpanded(bool on);
    void PlaceConsoleButton();
    void UpdateCertificateControls();
    void UpdateRowDetails();
    void SelectCertificate();
    bool ParseCertificateDescription(const QString& text);
    // Reads the rows again under the filter and the sort, keeping the
    // current row where it still is.
    void ReloadRows();
    qint64 CurrentRowId() const;

    // The commands.
    void bWyslijWybraneClick();
    void bPobierzUPOClick();
    void bPobierzUpoWybraneClick();
    void bZapiszWskazaneDoPdfClick();
    void btnZapiszPdfOpenFolderClick();
    void bUsunEdeklaracjeClick();
    void bWydrukujEdeklaracjeClick();
    void bPokazXMLClick();
    void ReportSendingState();  // "raport_stan_wysylki.csv"
    void ReportAmounts();       // "raport_dozaplaty_nadplata.csv"
    // Marks every row under the filter: 0 unmark all, 1 mark all, 2 the
    // unsent ones, 3 those without a receipt.
    void MarkRows(int how);
    void gridTitleClick(int column);
    void gridCellClick(int row, int column);

    // The receipt of the current row: the answer when a receipt came, else
    // "INFO:"/"BLAD:" and the answer, or empty.
    QString FetchUpoForRow();
    // Prints the current row's form with its annexes, or writes them into
    // one PDF file in `folder`. False when nothing was printed or written.
    bool PrintRow(bool toPdf, const QString& folder);
    void SetPrintCaption(TQvrReport& form);
    void StartProgress(int count);
    void StepProgress();
    void HideProgress();
    // The folder "PDF" beside the program, with its trailing separator.
    static QString PdfFolder();

    // The file names of the reports; the save dialog asks unless set.
    std::function<QString(const QString& proposed)> AskReportFile;

    QLabel* labTestuj;
    QLabel* labTestyWysylka;
    QLabel* labTestowa;
    QGroupBox* gbDokumentyZaznaczone;
    QGroupBox* gbWysylanie;
    TTorvanButton* SCButton4;
    TTorvanButton* SCButton2;
    TTorvanButton* SCButton3;
    TTorvanButton* SCButton6;
    TTorvanButton* bUsunEdeklaracje;
    TTorvanButton* bWyslijWybrane;
    TTorvanButton* bPobierzUpoWybrane;
    TTorvanButton* bZapiszWskazaneDoPdf;
    TTorvanButton* btnZapiszPdfOpenFolder;
    QCheckBox* cbZapiszDoPdfDodajUpo;
    QLineEdit* dbedRef;
    TTorvanButton* bPobierzUPO;
    TTorvanButton* bWydrukujEdeklaracje;
    TTorvanButton* bPokazXML;
    QListWidget* lbZalaczniki;
    QWidget* pnlFiltr;
    QCheckBox* cbFiltr;
    QLineEdit* edtFiltr;
    TEDeklaracjeGrid* gridEDeklaracje;
    QWidget* panKonsola;
    QTextEdit* richKonsola;
    TTorvanButton* bKonsolaRozwin;
    QGroupBox* gbCertyfikat;
    QCheckBox* cbUzywajAutomatycznegoCert;
    QLineEdit* edCertNazwa;
    QLineEdit* edCertSerial;
    // The certificate's file: where the chosen certificate lies.
    QLineEdit* edCertPlik;
    TTorvanButton* bZmienCert;
    QRadioButton* rbPodpisKwota;
    QRadioButton* rbPodpisUrzadzeniem;
    TTorvanButton* SCButton7;
    QMenu* pmRaporty;
    QWidget* panPrgKonsola;
    QProgressBar* prgKonsola;
    QLabel* labPrgKonsola;
    TTorvanButton* btnPorady;
    TTorvanButton* btnZamknij;

protected:
    void FormShow() override;
    void CloseRequested() override;
    void resizeEvent(QResizeEvent* e) override;

private:
    QString column(const char* name) const;
    QSqlRecord currentRecord() const;
    // The marked rows in the list's order.
    QList<qint64> markedRows() const;
    bool selectRow(qint64 id);
    // One row: write edek.xml, sign or authorise, send, store. False when
    // the run must end.
    bool SignAndSendRow(const QSqlRecord& row);
    bool saveRowXmlFile(const QSqlRecord& row);
    QByteArray signWithCertificate();
    QByteArray authorise(const QSqlRecord& row);
    // Keeps the receipt's number in the current row and, unless storeOnly,
    // shows it; false when the receipt cannot be kept.
    bool storeAndShowUpo(const QString& receipt, const QString& person, bool storeOnly, const QString& sendDate);
    void writeReport(bool amounts);
    void closeWindow();

    TProgramServices& m_services;
    std::unique_ptr<TContainerIniSaver> m_stateSaver;
    zen::xmlsign::CertificateProvider* m_certificates = nullptr;
    std::unique_ptr<zen::xmlsign::CertificateProvider> m_ownCertificates;
    QString m_filter;
    QString m_sort = QStringLiteral("ID");
    QString m_lastReceipt;
    QHash<qint64, int> m_rowOfId;
};
