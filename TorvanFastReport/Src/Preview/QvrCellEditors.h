#pragma once
// The in-place editors that a host of the form editor places over the cells:
// one control per value kind, filled from the cell when its edit starts and
// written back with the cell's typed setters when the edit is committed.
// Text cells that are chosen from a dictionary or amounts made of itemised parts
// get these plain editors too.
#include <QDate>
#include <QObject>
#include <QString>
#include <QWidget>

class QCheckBox;
class QDateEdit;
class QLineEdit;
class QSpinBox;
class QValidator;
class TQvrCustomCell;
class TQvrPreview;

// A date picker with a tick box: unticked means no date.
class TQvrDateEditor : public QWidget {
    Q_OBJECT
public:
    explicit TQvrDateEditor(QWidget* parent = nullptr);
    QCheckBox* TickBox() const { return m_tick; }
    QDateEdit* DateEdit() const { return m_date; }
    bool Checked() const;
    void SetChecked(bool checked);
    QDate Date() const;
    void SetDate(const QDate& date);

private:
    QCheckBox* m_tick;
    QDateEdit* m_date;
};

class TQvrCellEditors : public QObject {
    Q_OBJECT
public:
    // Creates the editors on the view (hidden) and binds the view's editor events.
    explicit TQvrCellEditors(TQvrPreview* preview);

    QLineEdit* edtMoney;   // number and money cells
    QSpinBox* edtInteger;  // integer cells
    QLineEdit* edtString;  // text cells
    TQvrDateEditor* edtDate; // date cells

    // The editor for a cell, filled with its value; nullptr for check boxes
    // (the view ticks them itself) and footers.
    QWidget* EditControlFor(TQvrCustomCell* cell);
    // Writes the editor's value into the cell; a text the cell refuses is
    // shown in a warning and the cell keeps its value.
    void SetCellValue(TQvrCustomCell* cell);

    // -1 without a value format, 0 without ".", else the digits after the first ".".
    static int CellDecimalPlaces(const TQvrCustomCell* cell);
    // The number of itemised parts stored with an amount (its CellValueExt).
    static int StoredPartCount(const TQvrCustomCell* cell);
    // The text a number editor shows for a value.
    static QString NumberText(double value, int decimals);
    // What an editor starts from: a limited cell's entered value, else its value.
    static double StoredFloat(const TQvrCustomCell* cell);
    static int StoredInteger(const TQvrCustomCell* cell);
    static double StoredDate(const TQvrCustomCell* cell);

private:
    void SetMoneyDecimals(int decimals);
    TQvrPreview* m_preview;
    QValidator* m_upperCase;
};
