#pragma once
// The editor of one employer (payer) of the employer path: a natural person
// or a payer that is not one, with its tax office and address as the
// employer form needs them. Like every record editor it stores nothing: its
// caller fills it, shows it modally and stores the fields when it reports
// Confirmed.
#include "wzEdytor_U.h"

class QComboBox;
class QLineEdit;
class QRadioButton;
class TProgramServices;
class TTorvanComboString;
class TfrmKrajeBrow;
class TfrmUrzedySkarboweBrow;

class TfrmPracodawcyEdytor : public TwzEdytor {
    Q_OBJECT
public:
    TfrmPracodawcyEdytor(TProgramServices& services, QWidget* parent = nullptr);

    // Inputs, set by the caller before showing.
    bool ShowOffice = false;
    bool ShowAddress = false;

    QFrame* panDaneOsobowe;
    QFrame* panDaneUrzad;
    QFrame* panDaneAdres;
    QRadioButton* rbOsobaFiz;
    QRadioButton* rbOsobaNieFiz;
    QLineEdit* edtPeselNip;
    QLineEdit* edtImie;
    QLineEdit* edtNazwisko;
    QComboBox* edDataUr_d;
    QComboBox* edDataUr_m;
    QComboBox* edDataUr_r;
    QLineEdit* edtNazwa;
    QLineEdit* edtREGON;
    TTorvanComboString* edtUrzadSkarbowy;
    TTorvanComboString* edtKraj;
    QLineEdit* edtKodPocztowy;
    QLineEdit* edtPoczta;
    QLineEdit* edtUlica;
    QLineEdit* edtNrDomu;
    QLineEdit* edtNrLokalu;
    QLineEdit* edtMiejscowosc;
    QComboBox* edtWojewodztwo;
    QLineEdit* edtPowiat;
    QLineEdit* edtGmina;

    TfrmUrzedySkarboweBrow* UrzedyBrow;
    TfrmKrajeBrow* KrajeBrow;

    bool CanConfirm() const override { return true; }
    bool Validate() override;

    // Natural person: name and birth date; otherwise firm name and REGON.
    void rbOsobaFizClick();
    void edtKrajExitControl();

protected:
    void FormShow() override;

private:
    bool Refuse(QWidget* field, const QString& message);
    bool Question(QWidget* field, const QString& question);
};
