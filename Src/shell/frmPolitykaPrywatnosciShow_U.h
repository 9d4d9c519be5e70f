#pragma once
// The privacy policy of the error report to the maker: what is sent, why,
// how long it is kept and whom to ask.
#include "wzShow_U.h"

class QLabel;

class TfrmPolitykaPrywatnosciShow : public TwzShow {
    Q_OBJECT
public:
    explicit TfrmPolitykaPrywatnosciShow(TModalWindows* modal, QWidget* parent = nullptr);

    QLabel* lNazwaProgramu;
    QLabel* lTresc;
};

// The one policy window while it is shown.
extern QPointer<TfrmPolitykaPrywatnosciShow> frmPolitykaPrywatnosciShow;
