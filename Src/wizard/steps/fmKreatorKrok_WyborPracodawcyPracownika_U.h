#pragma once
// The whole path of the employer method: the payer's form chosen in the main
// window is added to the set, the employer is picked from the employers and,
// for a form about one employee, the employee from the people; the purpose
// of filing (and with a correction the ORD-ZU explanation) is chosen here.
#include "FormKinds_U.h"
#include "wzfmKreatorKrok_U.h"

class QCheckBox;
class QLabel;
class QRadioButton;
class TTorvanButton;

class TfmKreatorKrok_WyborPracodawcyPracownika : public TwzfmKreatorKrok {
    Q_OBJECT
public:
    TfmKreatorKrok_WyborPracodawcyPracownika();
    QString GetStepCaption() const override { return QStringLiteral("Wybór pracodawcy i pracownika"); }
    bool IsComplete() override;
    void PrepareControls() override;
    void SetDefaults() override;
    void LoadFromData() override;

    void btnListaPodatnikClick();
    void btnListaMalzonekClick();
    void celZlozeniaClick();
    void czyOrdZuClick();

    // The employer form of the set ("pit_pracodawcy").
    TFormKind EmployerFormKind = FormKind::None;

    QFrame* pan_dane_pracodawcy;
    QLabel* lblWybranyPracodawca;
    QLabel* lblNazwaPracodawcy;
    TTorvanButton* btnListaPodatnik;
    QFrame* pan_dane_pracownika;
    QFrame* pnlDaneMalzonka;
    QLabel* lblWybranyPracownik;
    QLabel* lblNazwaPracownika;
    TTorvanButton* btnListaMalzonek;
    QFrame* pan_cel_zlozenia;
    QRadioButton* kom_pit11_zlozenie;
    QRadioButton* kom_pit11_korekta;
    QFrame* pan_czy_ORD_ZU;
    QCheckBox* ster_czy_ORD_ZU;

private:
    // Whether the form concerns one employee.
    bool WithEmployee() const;
    void RefreshNames();
    // The forms of the set filled again after the employer or the employee
    // changed.
    void ReloadForms();
    // The purpose into the set and the ORD-ZU panel; `byUser` marks the set
    // changed.
    void ApplyPurpose(bool byUser);
    void SynchroniseOrdZu(bool byUser);
};
