#pragma once
// The base of the program's list windows over a data set: a grid, an
// optional filter field, add, edit and delete buttons, and the pick buttons.
// A browser is shown modally (the caller tests Picked and reads the picked
// row) or serves one of the program's combos as its drop-down window
// (opening copies the combo's text into the filter, a pick writes the row's
// value into the combo). Derived windows say which data set, which filter
// and which value is picked.
#include "wzForma_U.h"

class QLabel;
class QLineEdit;
class QSqlRecord;
class TMessageBox;
class TTorvanDBGrid;
class TTorvanDataSet;

class TwzBrowser : public TwzForma {
    Q_OBJECT
public:
    TwzBrowser(TModalWindows* modal, TMessageBox& messages, const QString& title, QWidget* parent = nullptr);

    QFrame* pnlGrid = nullptr;
    QFrame* pnlFiltr = nullptr;
    QLabel* lblFiltr = nullptr;
    QLineEdit* edtFiltr = nullptr;
    TTorvanDBGrid* grdDane = nullptr;
    QFrame* pnlSzczegoly = nullptr;
    QFrame* pnlAkcje = nullptr;
    TTorvanButton* btnDodaj = nullptr;
    TTorvanButton* btnEdytuj = nullptr;
    TTorvanButton* btnUsun = nullptr;
    QFrame* pnlPrzyciskiWybor = nullptr;
    TTorvanButton* btnZatwierdz = nullptr;
    TTorvanButton* btnAnuluj = nullptr;

    // True after the pick button, false after the cancel pick button.
    bool Picked = false;
    // The last mask given to SetButtons: bit 0 add, 1 edit, 2 delete, 3 filter.
    quint8 ButtonMask = 0;
    // The record editor of the rows; add and edit are enabled only with one.
    const QMetaObject* EditorClass = nullptr;

    void SetButtons(int mask);
    bool HasDataSet() const;
    bool IsDataOpen() const;
    TTorvanDataSet* DataSet() const { return m_dataSet; }

    // The current row of the data set: -1 for none.
    int CurrentRow() const;
    QSqlRecord CurrentRecord() const;
    QVariant CurrentValue(const QString& field) const;

    virtual bool CanDelete() { return true; }
    virtual void AddRecord() {}
    virtual void EditRecord() {}
    // Asks, then deletes the current row and refreshes.
    virtual void DeleteRecord();
    virtual void RefreshData();
    // Filters by the trimmed filter text.
    virtual void ApplyFilter(const QString& text) { Q_UNUSED(text); }
    // The value written into a text, an integer or a float combo.
    virtual QString GetPickedText() { return {}; }
    virtual int GetPickedInteger() { return 0; }
    virtual double GetPickedFloat() { return 0; }
    // Opens the data set when bound and closed, and applies the filter text.
    virtual void OpenData();
    virtual void CloseData();

    void actDodajExecute();
    void actEdytujExecute();
    void actUsunExecute();
    virtual void actWyborZatwierdzExecute();
    void actWyborAnulujExecute();
    // Enables the buttons by the state of the data set.
    void UpdateActions();

    void edtFiltrChange();
    void grdDaneDblClick(int row);

protected:
    // Binds the data set and the editor class and calls SetButtons; every
    // derived window calls its own at the end of its constructor.
    virtual void SetupDataSource() = 0;
    // Binds the grid to the data set (from SetupDataSource).
    void SetDataSet(TTorvanDataSet* dataSet);

    void FormShow() override;
    void DropDownOpening() override;
    void DropDownClosing(bool accepted) override;
    void CloseRequested() override { actWyborAnulujExecute(); }
    bool eventFilter(QObject* watched, QEvent* e) override;

    TMessageBox& m_messages;

private:
    void EndPick(TModalResult result);
    TTorvanDataSet* m_dataSet = nullptr;
};
