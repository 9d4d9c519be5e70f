#pragma once
// The official receipt of a sent e-declaration, or the gateway's status
// message when there is no receipt yet or the document was rejected. Either
// is printed through the program's print window: the receipt from the
// receipt template, the message, with its formatting, from the message
// template.
#include "UPO_U.h"
#include "wzForma_U.h"

class QBoxLayout;
class QGridLayout;
class QLabel;
class QPlainTextEdit;
class TQvrReport;
class TProgramServices;

// The row's texts shown beside the receipt.
struct TUpoRowInfo {
    QString Taxpayer;    // IMIE_NAZW_PESEL_NIP
    QString FormName;    // DEKL_GL
    QString SendingDate; // DATA_WYS
    qint64 RowId = -1;   // E_DEKLARACJA row; -1 for a typed reference
};

// Whether a status answer shows "Więcej na temat w/w kwoty" (the
// identification data or last year's income did not match, 414), and
// whether it offers "Wyślij dane do sprawdzenia" (rejections that the maker's
// support can look into; never for a typed reference).
bool StatusShowsIncomeAdvice(const QString& answer);
bool StatusOffersErrorReport(const QString& answer, bool typedReference);

// Loads the receipt template into `report` and fills it with the receipt and
// the row's texts; false with *error when the template cannot be read.
bool FillReceiptReport(const TUpoDane& receipt, const TUpoRowInfo& row, const QString& title, TQvrReport& report,
                       QString* error);
// Loads the message template into `report` and puts the message's lines,
// with their weight and colour, into its formatted-text area, each line's
// text as plain text; false with *error when the template cannot be read.
bool FillStatusReport(const QList<TStatusLine>& lines, const QString& title, TQvrReport& report, QString* error);
// The lines as the formatted-text area takes them: HTML in which every text
// is escaped.
QString StatusLinesHtml(const QList<TStatusLine>& lines);

// A value label of the receipt windows' information blocks, in the grid's
// second column at row r: the texts come from outside, so they are never
// read as markup, and a long one wraps instead of widening the window.
QLabel* AddReceiptValueLabel(QWidget* parent, QGridLayout* grid, int r, const char* name);

class TfrmUPOShow : public TwzForma {
    Q_OBJECT
public:
    TfrmUPOShow(TProgramServices& services, QWidget* parent = nullptr);

    // Receipt mode: the receipt's fields. Information mode: the status lines.
    void ShowReceipt(const TUpoDane& receipt, const TUpoRowInfo& row, bool typedReference);
    void ShowStatus(const QString& reference, const QString& answer, const TUpoRowInfo& row, bool typedReference);

    // Shows the print window holding the receipt, or the message when the
    // message area is shown, named "UPO dla ..."; from it the user prints,
    // previews or saves a PDF file.
    void PrintReceipt();

    bool ReceiptMode = true;
    QLabel* lblTytul;
    QLabel* lblInfoPodatnik;
    QLabel* lblInfoDeklaracja;
    QLabel* lblInfoData;
    QLabel* lblIdentzfikator;
    QLabel* lblNazwaPodmiotu;
    QLabel* lblSkrot1;
    QLabel* lblSkrot2;
    QLabel* lblNazwa;
    QLabel* lbldnia;
    QLabel* lblStempel;
    QLabel* lblNIP1;
    QLabel* lblNIP2;
    QLabel* lblUrzadSkarbowy;
    // What the check of the receipt found: its schema and its signature.
    QLabel* lblPodpis;
    QWidget* panUPO;
    // The status message: a scrolling plain-text area.
    QPlainTextEdit* memoBlad;
    TTorvanButton* bDrukuj;
    TTorvanButton* btnInfoKwota;
    TTorvanButton* bPorady;
    TTorvanButton* btnWyslijDoProducenta;
    TTorvanButton* btnZamknij2;

    // The help on the income amount of the authorisation data.
    void btnInfoKwotaClick();
    // The help on e-declarations.
    void bPoradyClick();
    // The error report to the maker with the message shown and the row.
    void btnWyslijDoProducentaClick();

private:
    void fillRow(const TUpoRowInfo& row, bool typedReference);
    void addAdviceButtons(QBoxLayout* bar);
    void showAdviceButtons(const QString& answer, bool typedReference);
    TProgramServices& m_services;
    TUpoDane m_receipt;
    TUpoRowInfo m_row;
    QList<TStatusLine> m_lines;
};
