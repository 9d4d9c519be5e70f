#pragma once
// Character-box cells: the value drawn one character per box in a row of boxes
// with small and large markers between them, the layout of transfer and
// payment slips and of the identifier, date and postal-code boxes of the
// official forms. Their setters store values as given: no comparison,
// rounding, limits or restricted value.
#include "QvrCell.h"

class TQvrZUSCustomCell : public TQvrCell {
public:
    explicit TQvrZUSCustomCell(const QString& className);

    TColor CharBorderColor = clGray;
    TColor CharDividerColor = clGray;
    TColor MarkerColor = clGray;
    TColor MarkerLargeColor = clGray;
    bool LastMarkerVisible = true;
    bool ValueMaskApply = true;

    int GetMaskWidth() const override;
    int GetMaskLeft(const QRect& valueRect, const QString& text) const override;
    void DefineProperties(TfrxPropertyList& props) override;

protected:
    void DrawMaskBoxes(QPainter& canvas, const QRect& valueRect) override;
    // One character per box. A character of the value equal to a separator
    // of the mask is taken by that separator, so that a date "31-12-2017" or
    // a postal code "31-564" fills the boxes of "__-__-____" or "__-___".
    void DrawValue(QPainter& canvas, const QRect& valueRect, const QString& text) override;
    // A cell with a caption (a box row of a form) keeps its boxes in a row
    // at the bottom of the cell, below the caption; a slip's cell, which has
    // none, fills the whole cell with them.
    QRect ValueArea(const QRect& rect) const override;
    // The comma marker of float and money cells with ValueDrawComma.
    virtual bool DrawsComma() const { return false; }
    virtual QString DescBefore() const { return QString(); }
    virtual QString DescAfter() const { return QString(); }
};

class TQvrZUSCellString : public TQvrZUSCustomCell {
public:
    TQvrZUSCellString();
    QString CellValue;
    QString DividersMask; // kept with the cell; no drawing reads it
    bool ValueUpperCase = false;
    // The input mask of the form editor's text editor, as TQvrCellString's.
    QString EditMask;

    QString GetValueText() const override;
    QString GetValueAsString() const override { return GetValueText(); }
    void SetValueAsString(const QString& value) override;
    QString GetRealAsString() const override { return GetValueText(); }
    void DefineProperties(TfrxPropertyList& props) override;
    QString Description() const override { return QStringLiteral("ZUS String Cell"); }
};

// The value of the date, float and integer character-box cells, stored as
// given (an integer cell truncates toward zero). Having no restricted value,
// the value is also the stored ("real") one that a form saves into its set.
template <typename T>
class TQvrZUSValueCell : public TQvrZUSCustomCell {
public:
    using TQvrZUSCustomCell::TQvrZUSCustomCell;
    T CellValue{};

    double GetRealAsDate() const override { return CellValue; }
    double GetRealAsFloat() const override { return CellValue; }
    int GetRealAsInteger() const override { return QvrTruncToInt(CellValue); }

    bool GetValueAsBoolean() const override { return CellValue != 0; }
    double GetValueAsDate() const override { return CellValue; }
    double GetValueAsFloat() const override { return CellValue; }
    int GetValueAsInteger() const override { return QvrTruncToInt(CellValue); }
    QString GetValueAsString() const override { return this->GetValueText(); }
    void SetValueAsDate(double value) override { Store(value); }
    void SetValueAsFloat(double value) override { Store(value); }
    void SetValueAsInteger(int value) override { Store(value); }

private:
    void Store(double value)
    {
        if constexpr (std::is_integral_v<T>)
            CellValue = QvrTruncToInt(value);
        else
            CellValue = value;
        this->Modified = true;
    }
};

class TQvrZUSCellDate : public TQvrZUSValueCell<double> {
public:
    TQvrZUSCellDate();
    QString GetValueText() const override;
    void DefineProperties(TfrxPropertyList& props) override;
    QString Description() const override { return QStringLiteral("ZUS Date Cell"); }
};

class TQvrZUSCellFloat : public TQvrZUSValueCell<double> {
public:
    TQvrZUSCellFloat();
    bool ValueDrawComma = false;

    QString GetValueText() const override;
    QString GetDisplayText() const override;
    void DefineProperties(TfrxPropertyList& props) override;
    QString Description() const override { return QStringLiteral("ZUS Float Cell"); }

protected:
    explicit TQvrZUSCellFloat(const QString& className);
    bool DrawsComma() const override { return ValueDrawComma; }
};

class TQvrZUSCellMoney : public TQvrZUSCellFloat {
public:
    TQvrZUSCellMoney();
    QString DescBeforeComma = QStringLiteral("zł");
    QString DescAfterComma = QStringLiteral("gr");
    void DefineProperties(TfrxPropertyList& props) override;
    QString Description() const override { return QStringLiteral("ZUS Money Cell"); }

protected:
    QString DescBefore() const override { return DescBeforeComma; }
    QString DescAfter() const override { return DescAfterComma; }
};

class TQvrZUSCellInteger : public TQvrZUSValueCell<int> {
public:
    TQvrZUSCellInteger();
    bool ThousandSeparator = false;

    QString GetValueText() const override;
    void DefineProperties(TfrxPropertyList& props) override;
    QString Description() const override { return QStringLiteral("ZUS Integer Cell"); }
};
