#pragma once
// The saved declaration sets ("Otwórz wybraną deklarację"): the list of the
// DEKLARACJA rows with the note of the current one, deleting a set, and the
// pick of the set to open.
#include "wzForma_U.h"

class QPlainTextEdit;
class QTableWidget;
class TMessageBox;
class TdmBazaDanych;

class TfrmZestawyBrow : public TwzForma {
    Q_OBJECT
public:
    TfrmZestawyBrow(TModalWindows* modal, TMessageBox& messages, TdmBazaDanych& database, QWidget* parent = nullptr);

    QTableWidget* grdDane;
    QFrame* pnlSzczegoly;
    QFrame* pnlSzczegolyNaglowek;
    QPlainTextEdit* DBMemo1;
    QFrame* pnlAkcje;
    TTorvanButton* btnUsun;
    QFrame* pnlPrzyciskiWybor;
    TTorvanButton* btnZatwierdz;
    TTorvanButton* btnAnuluj;

    // After the window closed: whether a set was picked, its name and row.
    bool Picked = false;
    QString PickedName;
    qint64 PickedId = -1;

    void RefreshData();
    void DeleteRecord();
    void actWyborZatwierdzExecute();
    void actWyborAnulujExecute();
    // The note panel shows only for a note that is not blank.
    void ShowNoteOfCurrent();

protected:
    void CloseRequested() override { actWyborAnulujExecute(); }

private:
    void UpdateButtons();
    TMessageBox& m_messages;
    TdmBazaDanych& m_database;
};
