#pragma once
// The duplex settings behind the print window's "2-stronny" button: printing
// on both sides, whether the printer does it itself, and for printing by
// hand which pages go first and in which order the sheets come out.
#include "DrukOpcje_U.h"
#include "wzForma_U.h"

class QCheckBox;
class QGroupBox;
class QLabel;
class QPushButton;
class QRadioButton;
class TProgramServices;

class TfrmDrukDuplex : public TwzForma {
    Q_OBJECT
public:
    TfrmDrukDuplex(TProgramServices& services, QWidget* parent = nullptr);

    // The print window's state before showing; the stored printer choice
    // overrides the one given when the window shows.
    void SetValues(const TDrukDuplex& values);
    TDrukDuplex Values() const;

    QCheckBox* cbDuplexStosuj;
    QGroupBox* rgDuplexStronaZadruku;
    QRadioButton* rbNieparzyste;
    QRadioButton* rbParzyste;
    QGroupBox* rgDuplexKolejnosc;
    QRadioButton* rbOdPoczatku;
    QRadioButton* rbOdKonca;
    QCheckBox* cbZDrukarki;
    QLabel* SCCheckbox1;
    QPushButton* btnZatwierdz;
    QPushButton* btnAnuluj;

    // The enabling rule, run on showing and on every click of the check boxes.
    void cbDuplexStosujClick();

protected:
    void showEvent(QShowEvent* e) override;
    void done(int result) override;

private:
    TProgramServices& m_services;
};
