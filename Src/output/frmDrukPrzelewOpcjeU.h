#pragma once
// The options of the payment slip, opened from the slip print window: paper,
// print and payment kind, the names of the slip's parts with their stamp and
// marks flags, the copies, margins, currencies and date pattern. The values
// come from the print window's slip and go back to it on confirmation only.
#include "wzShow_U.h"

#include <array>

class QButtonGroup;
class QCheckBox;
class QComboBox;
class QGroupBox;
class QLineEdit;
class QRadioButton;
class QSpinBox;
class TPrzelew;
class TTorvanButton;
class TfrmDrukPrzelew;

class TfrmDrukPrzelewOpcje : public TwzShow {
    Q_OBJECT
public:
    // The owner must be the slip print window; its paper, print and payment
    // kind are copied. Throws std::invalid_argument for another owner.
    TfrmDrukPrzelewOpcje(TModalWindows* modal, QWidget* owner);

    // Sets every other control from the slip.
    void SetFromSlip(const TPrzelew& slip);
    // Writes the controls' values into the slip.
    void WriteToSlip(TPrzelew& slip) const;

    // Copies paper, print and payment kind back to the print window and
    // closes with the confirm result.
    void actZatwierdzExecute();

    QGroupBox* rgRodzajPapieru;
    QButtonGroup* PaperKindItems;
    QGroupBox* gbRodzajPrzelewu;
    QComboBox* edtRodzajDruku;
    QRadioButton* rbTypWplata;
    QRadioButton* rbTypPrzelew;
    QGroupBox* gbSzarosci;
    std::array<QComboBox*, 4> edtBlankietDla;
    std::array<QCheckBox*, 4> cbPodpisIPieczec;
    std::array<QCheckBox*, 4> cbPasery;
    QSpinBox* edtIloscEgzemplarzy;
    QCheckBox* cbKosteczki;
    QCheckBox* cbABCD;
    QSpinBox* edtMarginLewo;
    QSpinBox* edtMarginGora;
    QSpinBox* edtMarginOdstep;
    QCheckBox* cbZadrukWP;
    QCheckBox* cdGwiazdkiPrzyKwocie;
    QLineEdit* edtWaluta1;
    QLineEdit* edtWaluta2;
    QComboBox* edtFormatDaty;
    TTorvanButton* btnZatwierdz;

private:
    void PrintKindChanged();
    void CopiesChanged();

    TfrmDrukPrzelew* m_owner;
};
