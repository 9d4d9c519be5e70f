#pragma once
// More about the installation's own organisation: its page, as the 1%
// step's more-information button names it.
#include "wzShow_U.h"

class QTextBrowser;

class TfrmKomunikat1ProcWiecejShow : public TwzShow {
    Q_OBJECT
public:
    TfrmKomunikat1ProcWiecejShow(TModalWindows* modal, const QString& pageAddress, QWidget* parent = nullptr);

    QTextBrowser* wbZawartosc;

protected:
    void FormShow() override;

private:
    QString m_address;
};
