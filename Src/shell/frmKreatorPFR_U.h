#pragma once
// The pre-filled-return window: three pages (an introduction, the login
// page where each person's identity and revenue are typed and the relay is
// asked, and a summary of the person and address data received, where
// missing data are painted red and completed in the person editor). It
// writes what it receives into the global node of the open set; confirming
// the summary writes the persons into the database and closes the window
// with Completed set. Only the main window opens it, over a new set.
#include "wzShow_U.h"

#include <QFrame>
#include <QString>

class QLabel;
class QListWidget;
class QScrollArea;
class TKreatorDaneNode;
class TProgramServices;
class TTorvanButton;
class TfrmKreator;
class TfrmKreatorPFR;
class TfrmKreatorPFR_logowanie;

// Page 1.
class TfrmKreatorPFR_wstep : public QFrame {
    Q_OBJECT
public:
    explicit TfrmKreatorPFR_wstep(QWidget* parent = nullptr);
};

// The data received for one person, with the button that opens the person
// editor.
class TfrmKreatorPFRWczytaneDane : public QFrame {
    Q_OBJECT
public:
    TfrmKreatorPFRWczytaneDane(const QString& title, QWidget* parent = nullptr);

    QLabel* labWczytaneDane;
    TTorvanButton* btnUzupelnijDane;
    QLabel *labNipPesel_opis, *labNipPesel;
    QLabel *labImie_opis, *labImie;
    QLabel *labNazwisko_opis, *labNazwisko;
    QLabel *labDataUr_opis, *labDataUr;
    QLabel *LabUS_opis, *LabUS;
    QLabel *labKraj_opis, *labKraj;
    QLabel *labWojewodztwo_opis, *labWojewodztwo;
    QLabel *labPowiat_opis, *labPowiat;
    QLabel *labGmina_opis, *labGmina;
    QLabel *labUlica_opis, *labUlica;
    QLabel *labNrDomu_opis, *labNrDomu;
    QLabel *LabNrLokalu_opis, *LabNrLokalu;
    QLabel *labMiejscowosc_opis, *labMiejscowosc;
    QLabel *labKodPocztowy_opis, *labKodPocztowy;
    QLabel *LabPoczta_opis, *LabPoczta;
};

// Page 3.
class TfrmKreatorPFR_podsumowanie : public QFrame {
    Q_OBJECT
public:
    explicit TfrmKreatorPFR_podsumowanie(TfrmKreatorPFR& dialog, QWidget* parent = nullptr);

    QScrollArea* panListaPitow;
    QFrame* panPierwszaFirmaPod;
    QFrame* malPierwszaFirmaPod;
    QListWidget* listFirmyPod;
    QListWidget* listFirmyMal;
    QFrame* panDanePodatnika;
    QFrame* panDaneMalzonka;
    TfrmKreatorPFRWczytaneDane* TaxpayerData = nullptr;
    TfrmKreatorPFRWczytaneDane* SpouseData = nullptr;

    void FillSummary();
    bool ValidateSummary();
    void FillEmployerList(bool spouse);
    void FillPersonLabels(bool spouse);
    void MarkMissingData(bool spouse);
    void EditPersonData(bool spouse);
    void FreeDataFrames();
    // The province as the person editor's list writes it: small letters,
    // Polish ones too ("ŁÓDZKIE" gives "łódzkie").
    static QString LowerCaseRegion(const QString& text);
    // An address is Polish when its country, trimmed and upper-cased, is
    // "POLSKA" or empty.
    static bool IsPolishAddress(const QString& country);

private:
    TfrmKreatorPFRWczytaneDane* DataOf(bool spouse) const { return spouse ? SpouseData : TaxpayerData; }
    bool PersonComplete(bool spouse) const;

    TfrmKreatorPFR& m_dialog;
};

class TfrmKreatorPFR : public TwzShow {
    Q_OBJECT
public:
    // The wizard host of the new set, whose global node the window fills.
    TfrmKreatorPFR(TProgramServices& services, TfrmKreator& host, QWidget* parent = nullptr);
    ~TfrmKreatorPFR() override;

    TProgramServices& Services() const { return m_services; }
    TfrmKreator& Host() const { return m_host; }
    TKreatorDaneNode& Global() const;
    // "PIT-37" or "PIT-38": the global key "rodzaj_pfr".
    QString Kind() const;

    bool Completed = false;
    bool TaxpayerFromList = false;
    bool SpouseFromList = false;
    bool IsTaxpayerPfrChosen() const;
    // The one spouse box: the spouse's return is fetched and the set is
    // filed with the spouse.
    bool IsSpousePfrChosen() const;
    bool IsSpouseChosen() const { return IsSpousePfrChosen(); }

    QFrame* pnlNaglowek;
    QFrame* panTytulKroku;
    QLabel* lTytulKroku;
    TTorvanButton* btnParPfr;
    TTorvanButton* btnAnuluj;
    TTorvanButton* btnDalej;
    QWidget* CurrentFrame = nullptr;
    TfrmKreatorPFR_wstep* Wstep;
    TfrmKreatorPFR_logowanie* Logowanie;
    TfrmKreatorPFR_podsumowanie* Podsumowanie;

    void ShowFrame(QWidget* frame);
    void btnDalejClick();

protected:
    void FormShow() override;
    // "Anuluj", Escape and the window's close box: before the summary was
    // confirmed the user is asked first.
    void CloseRequested() override;

private:
    TProgramServices& m_services;
    TfrmKreator& m_host;
    QWidget* m_pages;
};
