#pragma once
// The base of the program's information windows: the frame of the dialog
// windows, a content panel for what the window shows and one close button.
// Closing never gives the caller a choice: a window that must report one
// has buttons or fields of its own.
#include "wzForma_U.h"

class TwzShow : public TwzForma {
    Q_OBJECT
public:
    TwzShow(TModalWindows* modal, const QString& title, QWidget* parent = nullptr);

    QFrame* pnlZawartosc = nullptr;
    QFrame* pnlPrzyciski = nullptr;
    // The default button (Enter) and the cancel button (Escape) at once.
    TTorvanButton* btnZamknij = nullptr;

    // Closes the window; a caller that showed it modally gets Cancel.
    void actZamknijExecute();

protected:
    void CloseRequested() override { actZamknijExecute(); }
};
