#pragma once
// The receipt of a row of the batch filing window, or the gateway's message
// for its reference number; printed through the program's print window.
#include "UPO_U.h"
#include "wzShow_U.h"

class QLabel;
class QLineEdit;
class QTextEdit;
class TProgramServices;

class TfrmMasoweUPOShow : public TwzShow {
    Q_OBJECT
public:
    TfrmMasoweUPOShow(TProgramServices& services, QWidget* parent = nullptr);

    // Receipt mode: the receipt's fields and the row's texts.
    void ShowReceipt(const TUpoDane& receipt, const QString& person, const QString& formName, const QString& sendDate);
    // Message mode: the gateway's message for the reference number.
    void ShowMessage(const QString& message, const QString& reference);

    // The print window holding the receipt, or the message.
    void bDrukujClick();

    bool IsReceipt = true;
    // The person of the batch window's current row: the print's title.
    QString SourcePerson;
    bool SkipInfoCells = false;

    QLabel* lblUPO_DUZE;
    QLabel* lblINFORMACJA_DUZE;
    QLineEdit* edRef;
    QLabel* lblInfoPodatnik;
    QLabel* lblInfoDeklaracja;
    QLabel* lblInfoData;
    QLabel* lblNazwaPodmiotu;
    QLabel* lblIdentzfikator;
    QLabel* lblUrzadSkarbowy;
    QLabel* lbldnia;
    QLabel* lblSkrot1;
    QLabel* lblSkrot2;
    QLabel* lblNazwa;
    QLabel* lblStempel;
    QLabel* lblNIP1;
    QLabel* lblNIP2;
    QWidget* panInformacje;
    QWidget* panUPO;
    QTextEdit* memoBlad;
    TTorvanButton* bDrukuj;
    TTorvanButton* bPorady;
    TTorvanButton* btnZamknij2;

protected:
    void FormShow() override;

private:
    TProgramServices& m_services;
    TUpoDane m_receipt;
};
