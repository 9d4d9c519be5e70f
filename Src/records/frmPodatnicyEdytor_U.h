#pragma once
// The editor of one person of the database (a taxpayer, a spouse or an
// employee) with one address. It shows the sections that suit the person's
// role, helps with the tax-office, country and postal-code dictionaries and
// checks what was typed; it stores nothing itself: its caller fills it,
// shows it modally and stores its fields when it reports Confirmed.
#include "wzEdytor_U.h"

#include <functional>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QRadioButton;
class QToolButton;
class TKreatorDane;
class TProgramServices;
class TTorvanComboString;
class TfrmKodyPocztBrow;
class TfrmKrajeBrow;
class TfrmUrzedySkarboweBrow;

class TfrmPodatnicyEdytor : public TwzEdytor {
    Q_OBJECT
public:
    TfrmPodatnicyEdytor(TProgramServices& services, QWidget* parent = nullptr);
    ~TfrmPodatnicyEdytor() override;

    // Inputs, set by the caller before showing.
    bool ForSpouse = false;
    bool IdentifierLocked = false;
    bool EmployeeMode = false;
    bool NonResidentDefault = false;
    // The open set, whose taxpayer's address the spouse can take over; may
    // be missing.
    TKreatorDane* OpenSet = nullptr;
    // Opens the address of a link button.
    std::function<void(const QString&)> OpenInfoLink;

    // Sections, top to bottom.
    QFrame* panDaneRezydentCzy;
    QFrame* panDaneRezydent;
    QFrame* panDaneNipPesel;
    QFrame* panDanePodatnik;
    QFrame* panDanePodatnik2;
    QFrame* panDanePodatnikUS;
    QFrame* panDanePodatnik4;
    QFrame* panDanePodatnikPoczta;
    QFrame* panDanePodatnik6;
    QFrame* panDanePodatnikWojPowGmina;
    QFrame* panDaneCzyKonto;
    QFrame* panDaneKonto;
    QFrame* panDaneCzyTelefonEmail;
    QFrame* panDaneTelefonEmail;
    QFrame* panKomunikat;
    QLabel* labKomunikatTresc;

    QRadioButton* rbRezydentTak;
    QRadioButton* rbRezydentNie;
    QLineEdit* edtRezydentIdent;
    QComboBox* edtRezydentRodzajIdent;
    TTorvanComboString* edtRezydentKrajIdent;
    QLineEdit* edtPeselNip;
    QToolButton* btnLinkPesel;
    QLabel* labNipNieRezydent;
    QLineEdit* edtNIP;
    QLineEdit* edtPesel;
    QLineEdit* edtImie;
    QLineEdit* edtNazwisko;
    QLineEdit* edtImieOjca;
    QLineEdit* edtImieMatki;
    QLineEdit* edtMiejsceUrodzenia;
    TTorvanComboString* edtUrzadSkarbowy;
    QToolButton* btnLinkUS;
    TTorvanComboString* edtKraj;
    QLineEdit* edtKodPocztowy;
    TTorvanComboString* edtKodPocztowyBehind;
    QComboBox* edDataUr_d;
    QComboBox* edDataUr_m;
    QComboBox* edDataUr_r;
    QLineEdit* edtPoczta;
    QLineEdit* edtUlica;
    QLineEdit* edtNrDomu;
    QLineEdit* edtNrLokalu;
    QLineEdit* edtMiejscowosc;
    QComboBox* edtWojewodztwo;
    QLineEdit* edtPowiat;
    QLineEdit* edtGmina;
    QCheckBox* cbDaneCzyKonto;
    QLineEdit* edtNrKontaBank;
    QCheckBox* cbDaneCzyTelefonEmail;
    QLineEdit* edtTelefon;
    QLineEdit* edtEmail;
    TTorvanButton* btnWstawDanePodatnika;

    // The drop-down lists of the combos.
    TfrmUrzedySkarboweBrow* UrzedyBrow;
    TfrmKrajeBrow* KrajeBrow;
    TfrmKrajeBrow* KrajeIdentBrow;
    TfrmKodyPocztBrow* KodyBrow;

    bool CanConfirm() const override { return true; }
    bool Validate() override;

    void ArrangeSections();
    void edtKrajExitControl();
    void rbRezydentTakClick();
    void edtPeselNipExit();
    void edtKodPocztowyExit();
    void edtKodPocztowyBehindExitControl();
    void edtWojewodztwoChange();
    void edtMiejscowoscEnter();
    void edtMiejscowoscExit();
    void btnWstawDanePodatnikaClick();

protected:
    void FormShow() override;
    bool eventFilter(QObject* watched, QEvent* e) override;

private:
    bool Refuse(QWidget* field, const QString& message);
    bool Question(QWidget* field, const QString& question);
    QList<QFrame*> Sections() const;

    TProgramServices& m_services;
};
