#pragma once
// The official receipt of a sent e-declaration, or the gateway's status
// message when there is no receipt yet or the document was rejected. A
// receipt is printed into a PDF file through the program's receipt template.
#include "UPO_U.h"
#include "wzForma_U.h"

class QLabel;
class QTextEdit;
class TProgramServices;

// The row's texts shown beside the receipt.
struct TUpoRowInfo {
    QString Taxpayer;    // IMIE_NAZW_PESEL_NIP
    QString FormName;    // DEKL_GL
    QString SendingDate; // DATA_WYS
};

// Fills the receipt template with the receipt and the row's texts and
// writes it into the PDF file; false with *error when it cannot.
bool ExportReceiptToPdf(const TUpoDane& receipt, const TUpoRowInfo& row, const QString& title, const QString& fileName,
                        QString* error);

class TfrmUPOShow : public TwzForma {
    Q_OBJECT
public:
    TfrmUPOShow(TProgramServices& services, QWidget* parent = nullptr);

    // Receipt mode: the receipt's fields. Information mode: the status lines.
    void ShowReceipt(const TUpoDane& receipt, const TUpoRowInfo& row, bool typedReference);
    void ShowStatus(const QString& reference, const QString& answer, const TUpoRowInfo& row, bool typedReference);

    // Prints the receipt into "UPO dla ... .pdf" in the program folder; the
    // path written, empty when nothing was.
    QString PrintReceipt();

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
    QWidget* panUPO;
    QTextEdit* memoBlad;
    TTorvanButton* bDrukuj;
    TTorvanButton* btnZamknij2;

private:
    void fillRow(const TUpoRowInfo& row, bool typedReference);
    TProgramServices& m_services;
    TUpoDane m_receipt;
    TUpoRowInfo m_row;
};
