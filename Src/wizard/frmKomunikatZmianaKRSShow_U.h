#pragma once
// The question asked when the user leaves the installation's own
// organisation for another KRS: the installation's page about it, and the
// two answers, keeping the typed KRS or going back to the default one.
// Closing the window goes back to the default.
#include "wzForma_U.h"

class QTextBrowser;

// Shows the page at an address in a text browser: a file of the computer
// (a path or a "file:" address) is shown itself; a web address is given as
// a link that opens in the system's browser, since the program has no web
// view of its own.
void ShowPageIn(QTextBrowser* browser, const QString& address);

class TfrmKomunikatZmianaKRSShow : public TwzForma {
    Q_OBJECT
public:
    TfrmKomunikatZmianaKRSShow(TModalWindows* modal, const QString& pageAddress, QWidget* parent = nullptr);

    QTextBrowser* wbZawartosc;
    TTorvanButton* bTakZmien;
    TTorvanButton* bNieZostanPrzyDomyslnym;
    // The answer: keep the typed KRS; false (revert) until a button says so.
    bool Keep = false;

protected:
    void FormShow() override;

private:
    QString m_address;
};

class QFocusEvent;
// Whether a focus came from the user (a click, Tab or a shortcut) rather
// than from the program giving it back, as after a drop-down list.
bool UserFocus(const QFocusEvent* e);
