#pragma once
// The exchange-rate window: the central bank's average rate of a currency for
// a day, fetched from the bank's published tables, an amount converted with
// it and the result written into the form cell the user selected.
#include "wzForma_U.h"

#include <QDate>

class QComboBox;
class QDateEdit;
class QDoubleSpinBox;
class QFrame;
class QLabel;
class TProgramServices;
class TQvrCustomCell;

class TfrmKursyWalut : public TwzForma {
    Q_OBJECT
public:
    explicit TfrmKursyWalut(TProgramServices& services, QWidget* parent = nullptr);

    // The cell "Wstaw" writes into; "Wstaw" is enabled only for an editable
    // number cell.
    void SetTargetCell(TQvrCustomCell* cell);
    TQvrCustomCell* TargetCell() const { return m_targetCell; }

    // The currency's average rate from the table valid on the day (today
    // when the date is null), and that table's date. Reports its failures
    // itself; false after one, with rate and date as far as they got.
    bool GetNbpAverageRate(const QString& code, double* rate, QDate* tableDate, const QDate& date);

    void edtWalutaChange();
    void btnPobierzClick();
    void btnPrzeliczClick();
    void btnWpiszClick();
    // The finance portal's link: its page in the user's web browser.
    void lblPortalClick();

    // The code of the chosen currency; empty for "Inna".
    QString ChosenCode() const;

    QComboBox* edtWaluta;
    QDateEdit* edtData;
    TTorvanButton* btnPobierz;
    QDoubleSpinBox* edtKurs;
    QLabel* lblPrzelicznik;
    QDoubleSpinBox* edtKwota;
    TTorvanButton* btnPrzelicz;
    QLabel* lblWynik;
    TTorvanButton* btnWpisz;
    TTorvanButton* btnZamknij;
    // The finance portal's panel, shown with the partner's information.
    QFrame* pnlPortal;
    QLabel* lblPortal;

    int Multiplier = 1;
    double ConvertedAmount = 0;

private:
    // The resource at the path under the bank's address; false on any
    // failure of the connection or an answer that is not a success.
    bool Download(const QString& path, QByteArray* body);

    TProgramServices& m_services;
    TQvrCustomCell* m_targetCell = nullptr;
};
