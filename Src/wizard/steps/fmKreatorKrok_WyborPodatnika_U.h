#pragma once
// The taxpayer of the set, and on a joint return the spouse, picked from the
// taxpayer records; for a taxpayer who is married but files alone, the
// spouse's name, birth date and identifier as typed. In the wizard the
// joint return follows from the taxation method; in the active
// declarations the user ticks it here.
#include "wzfmKreatorKrok_U.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class TTorvanButton;

class TfmKreatorKrok_WyborPodatnika : public TwzfmKreatorKrok {
    Q_OBJECT
public:
    TfmKreatorKrok_WyborPodatnika();
    void ApplyPrefilledData() override;
    QString GetStepCaption() const override { return QStringLiteral("Wybór podatnika"); }
    bool IsComplete() override;
    void PrepareControls() override;
    void SetDefaults() override;
    bool CanGoNext() override { return true; }
    void CommitChoices() override;

    void btnListaPodatnikClick();
    void btnListaMalzonekClick();
    void cbMalzonekClick();
    void czyPozostajeWZwiazkuClick();
    // The spouse's identifier left: checked against its length, the birth
    // date and its check digit.
    void nipopeselMalzonekExit();

    QFrame* kre_WyborPodatnika_pan_pfr_info;
    QFrame* pan_dane_podatnika;
    QLabel* lblWybranyPodatnik;
    QLabel* lblNazwaPodatnika;
    TTorvanButton* btnListaPodatnik;
    QCheckBox* ster_czy_pozostaje_w_zwiazku;
    QFrame* pan_dane_malzonka_przy_pojedynczym;
    QLineEdit* kom_PITUZ_imie_malzonek;
    QLineEdit* kom_PITUZ_nazwisko_malzonek;
    QComboBox* data_ur_dzien_malz;
    QComboBox* data_ur_miesiac_malz;
    QComboBox* data_ur_rok_malz;
    QLineEdit* kom_PITUZ_nipopesel_malzonek;
    QFrame* pan_dane_malzonka;
    QFrame* pnlDaneMalzonka;
    QLabel* lblWybranyMalzonek;
    QLabel* lblNazwaMalzonka;
    TTorvanButton* btnListaMalzonek;
    QCheckBox* cbMalzonek;

protected:
    bool eventFilter(QObject* watched, QEvent* e) override;

private:
    void RefreshNames();
    void UpdateButtonPictures();
    void UpdateSpousePanel();
    QDate SpouseBirthDate() const;
    bool WizardMethod() const;
};
