#pragma once
// Page 2 of the pre-filled-return window: whose return is fetched, each
// person's identity and revenue of the tax year, and the exchange with the
// maker's relay for each requested person.
#include "PfrRelay_U.h"

#include <QFrame>

class QCheckBox;
class QComboBox;
class QDoubleSpinBox;
class QLabel;
class QLineEdit;
class TTorvanButton;
class TTorvanComboFloat;
class TfrmKreatorPFR;

class TfrmKreatorPFR_logowanie : public QFrame {
    Q_OBJECT
public:
    explicit TfrmKreatorPFR_logowanie(TfrmKreatorPFR& dialog, QWidget* parent = nullptr);

    // One person's column ("Pod" the taxpayer, "Mal" the spouse).
    struct TColumn {
        QCheckBox* box;
        QFrame* panDane;
        QLineEdit* edNipPesel;
        QLineEdit* edImie;
        QLineEdit* edNazwisko;
        QComboBox* edDataUrDzien;
        QComboBox* edDataUrMiesiac;
        QComboBox* edDataUrRok;
        TTorvanButton* btnWybierz;
        QFrame* panKwota;
        TTorvanComboFloat* edKwotaPit11;
        TTorvanComboFloat* edKwotaPit8c;
        QDoubleSpinBox* edKwotaAll;
    };
    TColumn Pod;
    TColumn Mal;
    QCheckBox* cbPodatnik;
    QCheckBox* cbMalzonek;

    void ResetLoginFrame();
    bool ValidateInput();
    void StoreLoginData(bool spouse);
    // The relay exchange of one person: true when the person is not
    // requested or the relay answered with success.
    bool DownloadPfr(bool spouse);
    void UpdatePersonPanels();
    void FillBirthDateFromPesel(bool spouse);
    void ChooseFromList(bool spouse);
    void UpdateTotal(bool spouse);
    // The login data of a person as the relay is sent them.
    PfrRelay::TLogin Login(bool spouse) const;

    const TColumn& Column(bool spouse) const { return spouse ? Mal : Pod; }

private:
    TColumn BuildColumn(bool spouse, QWidget* identity, QWidget* amounts);
    bool ValidatePerson(bool spouse);
    bool Refuse(const QString& text, QWidget* focus);
    // The itemised-amount window of an amount field, its parts kept under
    // the field's name in the global node.
    void AmountDropDown(TTorvanComboFloat* field);
    void AmountCloseUp(TTorvanComboFloat* field);

    TfrmKreatorPFR& m_dialog;
    double AmountBeforeDropDown = 0;
};
