#pragma once
// The last steps of filing the current e-declaration: what will be sent, the
// signature with a certificate or the authorisation data, the confirmation,
// the sending, and the reference number of the answer.
#include "EPodpis_U.h"
#include "wzForma_U.h"

#include <memory>

class QLabel;
class QPlainTextEdit;
class QStackedWidget;
class TProgramServices;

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

    void bDalejClick();
    void bWyslijBezPodpisuClick();
    void SendDocument();
    void noteMainPageChanged();

protected:
    void CloseRequested() override;

private:
    TProgramServices& m_services;
    std::unique_ptr<TEPodpisWysylka> m_filing;
};
