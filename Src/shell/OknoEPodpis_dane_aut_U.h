#pragma once
// The authorisation data of a return filed without a qualified signature:
// the filer's identity read from the document and last year's income typed by
// the user.
#include "DaneAutoryzujace_U.h"
#include "wzForma_U.h"

class QDoubleSpinBox;
class QLabel;
class TMessageBox;
class TProgramServices;

// The amount text of last year's e-declaration as a number, read with the
// decimal separator the amount field shows: with no "." in the display every
// "." of the amount becomes ",", otherwise every "," becomes "."; then the
// program's number format. False when it is no number.
bool ParseAmountLikeDisplay(const QString& display, const QString& amount, double* value);

class TFOknoEPodpis_dane_aut : public TwzForma {
    Q_OBJECT
public:
    TFOknoEPodpis_dane_aut(TProgramServices& services, QWidget* parent = nullptr);

    // The identity of the document and the form's name, before showing.
    void PrefillFromDocument(const QByteArray& declaration);
    void SetFormName(const QString& formName) { m_formName = formName; }

    // The data to insert: the identity and the amount typed.
    TDaneAutoryzujace Data() const;
    // 1 when the data are to be inserted, 0 otherwise.
    int InsertRequested = 0;

    QLabel* lImie;
    QLabel* lNazwisko;
    QLabel* lDataUr;
    QLabel* lOpisNipPesel;
    QLabel* edNIP_PESEL;
    QLabel* lblRokUbiegly;
    QDoubleSpinBox* seKwota;
    TTorvanButton* bDalej;
    TTorvanButton* bAnuluj;
    // The help on the rejection for identification data (414).
    TTorvanButton* SCButton1;

    void bDalejClick();
    // Last year's income from the e-declarations of the previous season's
    // data file: automatic (the previous season's folder, silent when
    // nothing is found) or manual (a data file chosen in the find-data
    // window, every failure said).
    void FindLastYearAmount(bool automatic);
    // "Pobierz z dysku", shown when the form's name and the identifier are
    // known.
    TTorvanButton* btnWyszukaj;

protected:
    void FormShow() override;
    void showEvent(QShowEvent* e) override;

private:
    TProgramServices& m_services;
    TMessageBox& m_messages;
    TDaneAutoryzujace m_identity;
    QString m_formName;
    // The automatic look-up runs once per showing.
    bool m_lookedUp = false;
};
