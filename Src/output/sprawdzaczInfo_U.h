#pragma once
// The information window after a check ("Informacja po sprawdzeniu
// deklaracji"): the checker's rows listed before printing, PDF export or an
// e-declaration, so that the user may go back and look at them or go on.
#include "wzShow_U.h"

class QLabel;
class QPushButton;
class TProgramServices;
class TTorvanMessagesList;

class TfrmSprawdzaczInfo : public TwzShow {
    Q_OBJECT
public:
    explicit TfrmSprawdzaczInfo(TModalWindows* modal, QWidget* parent = nullptr);

    QLabel* Label6;
    QLabel* Label1;
    QLabel* Label2;
    TTorvanMessagesList* mlInformacje;
    QPushButton* bZamknijUruchom;
    QPushButton* bWyslijBezPodpisu;

protected:
    // Escape and the title bar's close go back, like "Wróć, aby skontrolować".
    void CloseRequested() override { SetModalResult(mrCancel); }
};

// Copies the rows of the form editor's message list (kind, caption and full
// text) into the window and shows it; true when the user chose "Kontynuuj".
bool ShowCheckerInfo(TProgramServices& services, const TTorvanMessagesList& editorMessages, QWidget* parent);
