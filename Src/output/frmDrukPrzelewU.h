#pragma once
// The print window of the payment slip for the tax due on one main return
// of the open set: the return, the slip layout (one slip per page or two per
// sheet) and the payment kind beside paper kind, print quality and print
// date. The slip is filled from the set before every print, preview and PDF
// file.
#include "DrukPrzelew_U.h"
#include "wzDruk_U.h"

#include <QList>

class QAction;
class QComboBox;
class QGroupBox;
class QLabel;
class QPushButton;
class QRadioButton;
class TKreatorDane;

class TfrmDrukPrzelew : public TwzDruk {
    Q_OBJECT
public:
    // The main returns of the set to choose from, with their captions, in
    // the order of the forms tree.
    TfrmDrukPrzelew(TProgramServices& services, TKreatorDane& set, const QList<QPair<QString, TQvrReport*>>& returns,
                    QWidget* parent = nullptr);

    TPrzelew& Slip() { return m_slip; }
    TDrukPrzelewWybor Choice() const;

    QGroupBox* gbDeklaracja;
    QComboBox* cbDeklaracja;
    QLabel* Label1;
    QComboBox* edtRodzajDruku;
    QRadioButton* rbTypWplata;
    QRadioButton* rbTypPrzelew;
    QPushButton* btnOpcje;
    QAction* actOpcje;

    // The options window over the slip; its values reach the slip only when
    // it is confirmed.
    void actOpcjeExecute();

protected:
    bool PrepareReports() override;
    void LoadOptions() override;
    void SaveOptions() override;

private:
    TKreatorDane& m_set;
    TPrzelew m_slip;
};
