/*
 * Declares the whole-number drop-down's three parts: a row frame with a spin box and a
 * description, a list holding the rows in order, and the window that owns the list and shows its
 * sum.
 */
#pragma once
// The itemised-amount drop-down of whole numbers: the twin of the money
// window with integer rows, and a read-only field for the amount that the
// declaration will take when it is capped.
#include "frmDropDownBase_U.h"

#include <QFrame>

#include <functional>
#include <memory>
#include <vector>

class QLineEdit;
class QSpinBox;
class TfrmDropDownIntegerItems;

class TfrmDropDownIntegerItem : public QFrame {
    Q_OBJECT
public:
    TfrmDropDownIntegerItem(TfrmDropDownIntegerItems& list, QWidget* parent);

    int GetValue() const;
    QString GetDescription() const;
    void SetDescription(const QString& text);
    void SetValue(int v);

    QSpinBox* Amount;
    QLineEdit* Description;
    // Set only by user edits; SetValue, SetDescription and AddItem leave it false.
    bool Changed = false;

protected:
    void resizeEvent(QResizeEvent* e) override;
    bool eventFilter(QObject* watched, QEvent* e) override;

private:
    TfrmDropDownIntegerItems& m_list;
    // Raised while SetValue or SetDescription write a field, so the change signals ignore that
    // write.
    bool m_filling = false;
};

class TfrmDropDownIntegerItems {
public:
    explicit TfrmDropDownIntegerItems(QWidget* area) : m_area(area) {}
    TfrmDropDownIntegerItems(const TfrmDropDownIntegerItems&) = delete;
    TfrmDropDownIntegerItems& operator=(const TfrmDropDownIntegerItems&) = delete;

    int Add(TfrmDropDownIntegerItem* row);
    int AddItem(int value, const QString& description);
    void Delete(int index);
    void Clear();
    // at() throws for an index out of range.
    TfrmDropDownIntegerItem* GetItem(int index) const { return m_rows.at(std::size_t(index)); }
    int Count() const { return int(m_rows.size()); }
    int IndexOf(const TfrmDropDownIntegerItem* row) const;
    int Sum() const;
    bool IsChanged() const;
    void HighlightCurrent();
    void FocusRow(int index);
    void RowChanged();

    // -1 when no row is current; set when a row's field takes focus.
    int CurrentIndex = -1;
    // Called after each user edit and once after Clear; the window sets it to Recalculate.
    std::function<void()> OnChange;

private:
    void Pack();
    QWidget* m_area;
    // Row pointers in screen order; the rows themselves are children of m_area.
    std::vector<TfrmDropDownIntegerItem*> m_rows;
};

class TfrmDropDownInteger : public TfrmDropDownBase {
    Q_OBJECT
public:
    TfrmDropDownInteger(TModalWindows* modal, TMessageBox& messages, QWidget* parent = nullptr);
    ~TfrmDropDownInteger() override;

    TfrmDropDownIntegerItems& Items() { return *m_items; }
    QSpinBox* edtSuma;
    QSpinBox* edtOgraniczenie;

    void Recalculate();

protected:
    void DropDownOpening() override;
    void DropDownClosing(bool accepted) override;
    bool ItemsChanged() const override;
    void AddEmptyRow() override;
    void DeleteCurrentRow() override;

private:
    std::unique_ptr<TfrmDropDownIntegerItems> m_items;
};
