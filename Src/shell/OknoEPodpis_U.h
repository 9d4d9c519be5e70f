#pragma once
// The last steps of filing the current e-declaration: what will be sent, the
// signature with a certificate or the authorisation data, the confirmation,
// the sending, and the reference number of the answer.
#include "EPodpis_U.h"
#include "wzForma_U.h"

#include <QDate>
#include <memory>

class QLabel;
class QPlainTextEdit;
class QStackedWidget;
class TProgramServices;
class TQvrReport;

// What the printed summary of a sending holds. The authorisation values are
// those the user confirmed; they stay empty after a qualified signature.
struct TSendingSummary {
    QString FormName;        // DEKL_GL
    QString AttachmentNames; // the annexes' names joined by ",  "
    TDaneAutoryzujace Authorisation;
    QString AmountText;      // the amount as typed
    QString ReferenceNumber;
};

// Loads the summary template into `report` and fills it; the label of the
// identifier reads "PESEL:" or "NIP:" by the identifier's length. False when
// the template cannot be read.
bool FillSummaryReport(const TSendingSummary& summary, const QString& title, TQvrReport& report);

// The summary print's title: "NR REF dla " + the row's taxpayer + " dekl. "
// + the form's name + " za rok " + the tax year + " - " + today's date.
QString SummaryPrintTitle(const QString& taxpayer, const QString& formName, const QDate& today);

class TFOknoEPodpis : public TwzForma {
    Q_OBJECT
public:
    // testGateway: the document goes to the test gateway (not an official
    // filing); the creator decides it from the user's visible choice.
    TFOknoEPodpis(TProgramServices& services, qint64 rowId, bool testGateway, QWidget* parent = nullptr);
    ~TFOknoEPodpis() override;

    // Reads the row and shows page 0; false with a message shown when the
    // row cannot be read.
    bool LoadDeclaration();

    // The document was sent and the row updated.
    bool Sent = false;
    bool TestGateway = false;
    // The summary of the sending was printed (page 2).
    bool SummaryPrinted = false;

    QStackedWidget* noteMain;
    QLabel* lTytulKroku;
    QLabel* lPomoc;
    QLabel* lblNazwaDeklaracji;
    QLabel* lblNazwyZalacznikow;
    QLabel* lblTestowy;
    QLabel* lbl_pg_pobierz_upo;
    QLabel* lbl_pg_pobierz_upo1;
    QLabel* lblNumerReferencyjny;
    QLabel* lblStatusDokumentu;
    QPlainTextEdit* memoDokument;
    TTorvanButton* bWyslijBezPodpisu;
    TTorvanButton* bDalej;
    TTorvanButton* bAnuluj;
    TTorvanButton* btnZobaczXml;
    // "Drukuj podsumowanie wysyłki", on the page after the sending.
    TTorvanButton* btnDrukuj;

    void bDalejClick();
    // Shows the print window holding the summary of the sending.
    void btnDrukujClick();
    void bWyslijBezPodpisuClick();
    void SendDocument();
    void noteMainPageChanged();

protected:
    void CloseRequested() override;

private:
    // Closing after the sending offers the summary's print once more when
    // it was not printed; closing before it asks whether to abort.
    bool CanClose();
    TProgramServices& m_services;
    qint64 m_rowId;
    std::unique_ptr<TEPodpisWysylka> m_filing;
    TSendingSummary m_summary;
};
