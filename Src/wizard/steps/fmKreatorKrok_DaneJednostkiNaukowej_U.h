#pragma once
// One scientific unit of basic research under the research relief: its name
// and address. Card c fills unit row c mod 3 + 1 of the PIT/BR numbered
// c div 3 of its person on its business return. The card belongs to the
// relief question of the same person and return, whose counter of units it
// lowers when it is removed.
#include "wzfmKreatorKrok_U.h"

class QComboBox;
class QLineEdit;
class TQvrReport;
class TTorvanButton;
class TTorvanComboString;

class TfmKreatorKrok_DaneJednostkiNaukowej : public TwzfmKreatorKrok {
    Q_OBJECT
public:
    TfmKreatorKrok_DaneJednostkiNaukowej();
    QString GetStepCaption() const override;
    void SetDefaults() override;
    void WireControls() override;
    void FocusFirstField() override;
    void TransferToForms() override;

    // A PIT/BR holds three units.
    static constexpr int RowsPerAnnex = 3;
    // Empties unit row 1 to 3 of a PIT/BR.
    static void ClearRow(TQvrReport* annex, int row);

    QLineEdit* kre_DaneJednostkiNaukowej_kom_pitBR_jednostka_nazwa;
    TTorvanComboString* kre_DaneJednostkiNaukowej_kom_pitBR_jednostka_kraj;
    QComboBox* kre_DaneJednostkiNaukowej_kom_pitBR_jednostka_wojewodztwo;
    QLineEdit* kre_DaneJednostkiNaukowej_kom_pitBR_jednostka_miejscowosc;
    QLineEdit* kre_DaneJednostkiNaukowej_kom_pitBR_jednostka_powiat;
    QLineEdit* kre_DaneJednostkiNaukowej_kom_pitBR_jednostka_gmina;
    QLineEdit* kre_DaneJednostkiNaukowej_kom_pitBR_jednostka_ulica;
    QLineEdit* kre_DaneJednostkiNaukowej_kom_pitBR_jednostka_nr_domu;
    QLineEdit* kre_DaneJednostkiNaukowej_kom_pitBR_jednostka_nr_lokalu;
    QLineEdit* kre_DaneJednostkiNaukowej_kom_pitBR_jednostka_kod_poczt;
    QLineEdit* kre_DaneJednostkiNaukowej_kom_pitBR_jednostka_poczta;
    TTorvanButton* kre_DaneDotyczaceDzialalnGosp_ster_usun_karte;

private:
    // The texts of the card by the stem of their row cells ("nazwa_jn_").
    QList<std::pair<QString, QString>> Texts() const;
    void RemoveCard();
};
