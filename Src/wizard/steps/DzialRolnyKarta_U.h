#pragma once
// What the two cards of a special branch of agricultural production share:
// one branch of one person for one return, as a row of the PIT/DS annex.
// Card n writes row n mod 3 + 1 of the person's PIT/DS numbered n div 3 on
// the joint PIT-36 (form kind 1) or on the person's own PIT-36L (kind 2).
// The branch is named from the dictionary of branches, which gives its
// official number and unit of size; while the dictionary holds no branch
// the card takes the branch's number as typed and says so.
#include "wzfmKreatorKrok_U.h"

class QFrame;
class QLabel;
class QLineEdit;
class TQvrReport;
class TTorvanButton;
class TTorvanComboFloat;
class TTorvanComboString;

class TDzialRolnyKarta : public TwzfmKreatorKrok {
    Q_OBJECT
public:
    void PrepareControls() override;
    void WireControls() override;
    void TransferToForms() override;
    void ClearCardFromForms() override;

    // Shows the looked-up number and unit of the branch named in the combo,
    // or empties both labels when the dictionary does not hold that name.
    void LookUpBranch();

    QFrame* pan_pitDS_dzial_dane;
    QLineEdit* kom_pitDS_dzial_miejsce;
    QLineEdit* kom_pitDS_dzial_rodzaj;
    TTorvanComboString* ster_pitDS_dzial_numer;
    QLabel* kom_pitDS_dzial_numer;
    // Shown while the dictionary of branches holds no row.
    QLabel* lab_pitDS_dzial_numer_brak_slownika;
    TTorvanComboFloat* kom_pitDS_dzial_rozmiar;
    QLabel* ster_pitDS_dzial_rozmiar_jednostka;
    // The partnership card only.
    TTorvanComboFloat* kom_pitDS_dzial_udzial = nullptr;
    QFrame* pan_pitDS_dzial_przych_koszt;
    TTorvanComboFloat* kom_pitDS_dzial_przychod;
    TTorvanComboFloat* kom_pitDS_dzial_koszt;
    TTorvanButton* ster_usun_karte;

protected:
    // prefix: "kre_DaneDotyczaceDzialowIndywidualnych_" or the partnership
    // card's; partnership: whether the card is the partnership card.
    TDzialRolnyKarta(const QString& prefix, bool partnership);
    // "1 dział ind. (PIT-36)": the card number + 1, the word, the person
    // prefix and the return.
    QString CardCaption(const QString& word) const;

private:
    // The return and the PIT/DS the card writes into, or nullptr.
    TQvrReport* CardAnnex() const;
    void RemoveCard();

    bool m_partnership;
    // Whether the dictionary of branches holds any row.
    bool m_dictionary = false;
};
