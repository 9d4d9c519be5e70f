#pragma once
// The saved declaration sets ("Otwórz wybraną deklarację"): the list of the
// DEKLARACJA rows with the note of the current one, deleting a set (its
// people stay), and the pick of the set to open.
#include "wzBrowser_U.h"

class QPlainTextEdit;
class TdmBazaDanych;

class TfrmZestawyBrow : public TwzBrowser {
    Q_OBJECT
public:
    TfrmZestawyBrow(TModalWindows* modal, TMessageBox& messages, TdmBazaDanych& database, QWidget* parent = nullptr);

    QFrame* pnlSzczegolyNaglowek = nullptr;
    QPlainTextEdit* DBMemo1 = nullptr;

    // After the window closed: the picked set's name and row.
    QString PickedName;
    qint64 PickedId = -1;

    void actWyborZatwierdzExecute() override;
    // The note panel shows only for a note that is not blank.
    void ShowNoteOfCurrent();

protected:
    void SetupDataSource() override;

private:
    TdmBazaDanych& m_database;
};
