#pragma once
// The itemised-amount drop-down of money amounts: the user enters an amount
// as a list of rows, each an amount with a description, and the window gives
// back their sum. One window is shared by the wizard steps and the form
// editor; its user loads the rows before it opens and reads them after.
#include "frmDropDownBase_U.h"

#include <QFrame>

#include <functional>
#include <memory>
#include <vector>

class QLineEdit;
class TfrmDropDownFloatItems;
class TTorvanComboFloat;

// One row: an amount and a description.
class TfrmDropDownFloatItem : public QFrame {
    Q_OBJECT
public:
    TfrmDropDownFloatItem(TfrmDropDownFloatItems& list, QWidget* parent);

    double GetAmount() const;
    QString GetDescription() const;
    void SetDescription(const QString& text);
    // Both amounts := x; the row counts as unchanged.
    void SetAmount(double x);

    TTorvanComboFloat* Amount;
    QLineEdit* Description;
    bool Changed = false;

protected:
    void resizeEvent(QResizeEvent* e) override;
    bool eventFilter(QObject* watched, QEvent* e) override;

private:
    TfrmDropDownFloatItems& m_list;
};

// The rows of the window, in order; they lie in the window's list area.
class TfrmDropDownFloatItems {
public:
    explicit TfrmDropDownFloatItems(QWidget* area) : m_area(area) {}
    TfrmDropDownFloatItems(const TfrmDropDownFloatItems&) = delete;
    TfrmDropDownFloatItems& operator=(const TfrmDropDownFloatItems&) = delete;

    int Add(TfrmDropDownFloatItem* row);
    int AddItem(double amount, const QString& description);
    void Delete(int index);
    void Clear();
    TfrmDropDownFloatItem* GetItem(int index) const { return m_rows.at(std::size_t(index)); }
    int Count() const { return int(m_rows.size()); }
    int IndexOf(const TfrmDropDownFloatItem* row) const;
    double Sum() const;
    bool IsChanged() const;
    void SetDecimalPlaces(int n);
    int DecimalPlaces() const { return m_decimals; }
    void HighlightCurrent();
    void FocusRow(int index);
    // A row was changed by the user.
    void RowChanged();

    QWidget* Area() const { return m_area; }
    int CurrentIndex = -1;
    std::function<void()> OnChange;
    bool ListChanged = false;

private:
    void Pack();
    QWidget* m_area;
    std::vector<TfrmDropDownFloatItem*> m_rows;
    int m_decimals = 2;
};

class TfrmDropDownFloat : public TfrmDropDownBase {
    Q_OBJECT
public:
    TfrmDropDownFloat(TModalWindows* modal, TMessageBox& messages, QWidget* parent = nullptr);
    ~TfrmDropDownFloat() override;

    TfrmDropDownFloatItems& Items() { return *m_items; }
    TTorvanComboFloat* edtSuma;

    void SetDecimalPlaces(int n);
    void Recalculate();

protected:
    void DropDownOpening() override;
    void DropDownClosing(bool accepted) override;
    bool ItemsChanged() const override;
    void AddEmptyRow() override;
    void DeleteCurrentRow() override;
    void showEvent(QShowEvent* e) override;

private:
    TTorvanComboFloat* ServedCombo() const;
    std::unique_ptr<TfrmDropDownFloatItems> m_items;
};
