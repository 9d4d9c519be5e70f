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

private:
    TProgramServices& m_services;
    TMessageBox& m_messages;
    TDaneAutoryzujace m_identity;
    QString m_formName;
};
