#pragma once
// The KRS of any organisation of the dictionary, typed for the free tile of
// the window of proposed organisations.
#include "wzForma_U.h"

class QLabel;
class TProgramServices;
class TTorvanComboString;

class TfrmWyborKrsSwobodnyShow : public TwzForma {
    Q_OBJECT
public:
    explicit TfrmWyborKrsSwobodnyShow(TProgramServices& services, QWidget* parent = nullptr);

    TTorvanComboString* frm1procentShow_organizacja = nullptr;
    QLabel* labCelFraza;
    TTorvanButton* btnZatwierdz;
    TTorvanButton* btnAnuluj;

    // Leaving the field (and confirming): a number the dictionary does not
    // hold as typed is refused and the field emptied.
    void KrsExit();
    void actZatwierdzExecute();

protected:
    bool eventFilter(QObject* watched, QEvent* e) override;

private:
    TProgramServices& m_services;
    QString m_remembered;
};
