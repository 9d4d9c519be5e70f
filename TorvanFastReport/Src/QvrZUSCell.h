#pragma once
// Character-box cells: the value drawn one character per box in a row of boxes
// with small and large markers between them, the layout of transfer and
// payment slips. Their setters store values as given: no comparison,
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
    void DrawValue(QPainter& canvas, const QRect& valueRect, const QString& text) override;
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

    QString GetValueText() const override;
    QString GetValueAsString() const override { return GetValueText(); }
    void SetValueAsString(const QString& value) override;
    QString GetRealAsString() const override { return GetValueText(); }
    void DefineProperties(TfrxPropertyList& props) override;
    QString Description() const override { return QStringLiteral("ZUS String Cell"); }
};

class TQvrZUSCellDate : public TQvrZUSCustomCell {
public:
    TQvrZUSCellDate();
    double CellValue = 0;

    QString GetValueText() const override;
    bool GetValueAsBoolean() const override { return CellValue != 0; }
    double GetValueAsDate() const override { return CellValue; }
    double GetValueAsFloat() const override { return CellValue; }
    int GetValueAsInteger() const override { return QvrTruncToInt(CellValue); }
    QString GetValueAsString() const override { return GetValueText(); }
    void SetValueAsDate(double value) override { CellValue = value; Modified = true; }
    void SetValueAsFloat(double value) override { CellValue = value; Modified = true; }
    void SetValueAsInteger(int value) override { CellValue = value; Modified = true; }
    void DefineProperties(TfrxPropertyList& props) override;
    QString Description() const override { return QStringLiteral("ZUS Date Cell"); }
};

class TQvrZUSCellFloat : public TQvrZUSCustomCell {
public:
    TQvrZUSCellFloat();
    double CellValue = 0;
    bool ValueDrawComma = false;

    QString GetValueText() const override;
    QString GetDisplayText() const override;
    bool GetValueAsBoolean() const override { return CellValue != 0; }
    double GetValueAsDate() const override { return CellValue; }
    double GetValueAsFloat() const override { return CellValue; }
    int GetValueAsInteger() const override { return QvrTruncToInt(CellValue); }
    QString GetValueAsString() const override { return GetValueText(); }
    void SetValueAsDate(double value) override { CellValue = value; Modified = true; }
    void SetValueAsFloat(double value) override { CellValue = value; Modified = true; }
    void SetValueAsInteger(int value) override { CellValue = value; Modified = true; }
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

class TQvrZUSCellInteger : public TQvrZUSCustomCell {
public:
    TQvrZUSCellInteger();
    int CellValue = 0;
    bool ThousandSeparator = false;

    QString GetValueText() const override;
    bool GetValueAsBoolean() const override { return CellValue != 0; }
    double GetValueAsDate() const override { return CellValue; }
    double GetValueAsFloat() const override { return CellValue; }
    int GetValueAsInteger() const override { return CellValue; }
    QString GetValueAsString() const override { return GetValueText(); }
    void SetValueAsDate(double value) override { CellValue = QvrTruncToInt(value); Modified = true; }
    void SetValueAsFloat(double value) override { CellValue = QvrTruncToInt(value); Modified = true; }
    void SetValueAsInteger(int value) override { CellValue = value; Modified = true; }
    void DefineProperties(TfrxPropertyList& props) override;
    QString Description() const override { return QStringLiteral("ZUS Integer Cell"); }
};
