#pragma once
// The main window's 1% window: the organisation (KRS), the specific goal and
// the consent for the whole open set. The main window reads the three fields
// after OK, stores them in the set and hands them to every 1% step.
#include "wzForma_U.h"

class QCheckBox;
class QFrame;
class QLabel;
class QLineEdit;
class TKreatorDaneNode;
class TProgramServices;
class TTorvanComboString;
class TfrmOPPBrow;

class Tfrm1procentShow : public TwzForma {
    Q_OBJECT
public:
    // `set`: the open set's global node, whose stored choice the window
    // starts from; nullptr starts from the installation's options.
    Tfrm1procentShow(TProgramServices& services, TKreatorDaneNode* set, QWidget* parent = nullptr);

    QLabel* labNaglowek;
    TTorvanComboString* frm1procentShow_organizacja = nullptr;
    QLabel* labCelFraza;
    QLineEdit* frm1procentShow_cel;
    QFrame* frm1procentShow_pan_nazwa_organizacji;
    QLabel* lblfrm1procentShow_nazwa_organizacji;
    QCheckBox* frm1procentShow_zgoda;
    TTorvanButton* btnZatwierdz;
    TTorvanButton* btnAnuluj;
    // The organisation list under the KRS field, where the user keeps the
    // list himself (nullptr otherwise).
    TfrmOPPBrow* frmOPPBrow = nullptr;

    // The organisation's name for the KRS shown.
    void RefreshName();
    void ApplyGoalRules();
    void LayoutGoalPhrase();
    void ApplyConsentCaption();
    // Leaving the KRS field (and confirming): an unknown number is refused,
    // leaving the installation's organisation may be confirmed first.
    void KrsExit();
    void actZatwierdzExecute();

protected:
    void FormShow() override;
    bool eventFilter(QObject* watched, QEvent* e) override;

private:
    TProgramServices& m_services;
    QString m_krsAtEntry;
};
