#pragma once
// The typed form cells: captioned value cells (string, date, float, money,
// integer), the check box and the official form footer.
#include "QvrCustomCell.h"

// A captioned value cell with its value font and character-box mask.
class TQvrCell : public TQvrCustomCell {
public:
    explicit TQvrCell(const QString& className);

    TfrxFont ValueFont;
    QString ValueMask;
    double ValueCharWidth = 0.5; // cm
    double ValueCharSpace = 0.15; // cm
    int ValueHAlign = haRight;
    int ValueVAlign = vaBottom;
    bool ValueAutoSize = false;
    bool ValueShowEmpty = false;

    QString ValueFormat() const { return m_valueFormat; }
    void SetValueFormat(const QString& format);
    // Decimals of ValueFormat, recomputed when it is assigned.
    int ValueDecimals() const { return m_valueDecimals; }

    virtual void SetValueCharWidth(double cm) { ValueCharWidth = cm; }
    virtual void SetValueMask(const QString& mask) { ValueMask = mask; }
    virtual int GetMaskWidth() const;
    virtual int GetMaskLeft(const QRect& valueRect, const QString& text) const;

    void SetEditBounds(int offsetX, int offsetY) override;
    void Draw(QPainter& canvas, const TfrxDrawArgs& args, const QPointF& origin) override;
    // The rectangle the value is drawn in (after the last drawing).
    QRect ValueRect() const { return m_valueRect; }

protected:
    virtual void DrawMaskBoxes(QPainter& canvas, const QRect& valueRect);
    virtual void DrawValue(QPainter& canvas, const QRect& valueRect, const QString& text);
    virtual void DrawRestrictedValue(QPainter& canvas, const QRect& valueRect, const QString& text);
    virtual void DrawOverlay(QPainter& canvas, const QRect& valueRect) {}
    // The value without a mask, aligned by ValueHAlign and ValueVAlign.
    void DrawPlainValue(QPainter& canvas, const QRect& valueRect, const QString& text, bool wordWrap);
    void ApplyValueFont(QPainter& canvas, const QString& displayText, const QRect& valueRect);
    int MaskBaseline(QPainter& canvas, const QRect& valueRect) const;
    bool IsBoxChar(QChar c) const { return c == QLatin1Char(' ') || c == QLatin1Char('_'); }
    // Published value layout properties shared by the value classes.
    void DefineValueLayoutProperties(TfrxPropertyList& props);
    void DefineValueFormatProperty(TfrxPropertyList& props);

    QString m_valueFormat;
    int m_valueDecimals = 0;
    QRect m_valueRect;
};

class TQvrCellString : public TQvrCell {
public:
    TQvrCellString();
    QString CellValue;
    bool ValueUpperCase = false;

    QString GetValueText() const override;
    QString GetValueAsString() const override { return GetValueText(); }
    void SetValueAsString(const QString& value) override;
    QString GetRealAsString() const override { return GetValueText(); }
    void DefineProperties(TfrxPropertyList& props) override;
    QString Description() const override { return QStringLiteral("String Cell"); }

protected:
    void DrawValue(QPainter& canvas, const QRect& valueRect, const QString& text) override;
};

class TQvrCellDate : public TQvrCell {
public:
    TQvrCellDate();
    double CellValue = 0;
    double RestrictedValue = 0;
    bool CellMinValueCheck = false;
    bool CellMaxValueCheck = false;
    double CellMinValue = 0;
    double CellMaxValue = 0;
    void ApplyLimits();

    QString GetValueText() const override;
    QString GetRestrictedValueText() const override;
    bool HasRestrictedValue() const override { return CellValue != RestrictedValue; }
    bool GetValueAsBoolean() const override { return CellValue != 0; }
    double GetValueAsDate() const override { return CellValue; }
    double GetValueAsFloat() const override { return CellValue; }
    int GetValueAsInteger() const override;
    QString GetValueAsString() const override { return GetValueText(); }
    void SetValueAsDate(double value) override { Store(value); }
    void SetValueAsFloat(double value) override { Store(value); }
    void SetValueAsInteger(int value) override { Store(value); }
    double GetRestrictedAsDate() const override { return RestrictedValue; }
    void SetRestrictedAsDate(double value) override;
    double GetRealAsDate() const override { return CellValue; }
    void DefineProperties(TfrxPropertyList& props) override;
    QString Description() const override { return QStringLiteral("Date Cell"); }

private:
    void Store(double value);
    QString Format(double value) const;
};

class TQvrCellFloat : public TQvrCell {
public:
    TQvrCellFloat();
    double CellValue = 0;
    double RestrictedValue = 0;
    bool CellMinValueCheck = false;
    bool CellMaxValueCheck = false;
    double CellMinValue = 0;
    double CellMaxValue = 0;
    bool ValueAlwaysDrawComma = true;
    void ApplyLimits();

    QString GetValueText() const override;
    QString GetDisplayText() const override;
    QString GetRestrictedValueText() const override;
    bool HasRestrictedValue() const override { return CellValue != RestrictedValue; }
    bool GetValueAsBoolean() const override { return CellValue != 0; }
    double GetValueAsDate() const override { return CellValue; }
    double GetValueAsFloat() const override;
    int GetValueAsInteger() const override;
    QString GetValueAsString() const override { return GetValueText(); }
    void SetValueAsDate(double value) override;
    void SetValueAsFloat(double value) override;
    void SetValueAsInteger(int value) override;
    double GetRestrictedAsFloat() const override { return RestrictedValue; }
    void SetRestrictedAsDate(double value) override;
    void SetRestrictedAsFloat(double value) override;
    void SetRestrictedAsInteger(int value) override;
    double GetRealAsFloat() const override { return CellValue; }
    void DefineProperties(TfrxPropertyList& props) override;
    QString Description() const override { return QStringLiteral("Float Cell"); }

protected:
    explicit TQvrCellFloat(const QString& className);

private:
    void Store(double value);
    QString Format(double value) const;
};

class TQvrCellMoney : public TQvrCellFloat {
public:
    TQvrCellMoney();
    QString Description() const override { return QStringLiteral("Money Cell"); }
};

class TQvrCellInteger : public TQvrCell {
public:
    TQvrCellInteger();
    int CellValue = 0;
    int RestrictedValue = 0;
    bool CellMinValueCheck = false;
    bool CellMaxValueCheck = false;
    int CellMinValue = 0;
    int CellMaxValue = 0;
    bool ThousandSeparator = true;
    void ApplyLimits();

    QString GetValueText() const override;
    QString GetRestrictedValueText() const override;
    bool HasRestrictedValue() const override { return CellValue != RestrictedValue; }
    bool GetValueAsBoolean() const override { return CellValue != 0; }
    double GetValueAsDate() const override { return CellValue; }
    double GetValueAsFloat() const override { return CellValue; }
    int GetValueAsInteger() const override { return CellValue; }
    QString GetValueAsString() const override { return GetValueText(); }
    void SetValueAsDate(double value) override;
    void SetValueAsFloat(double value) override;
    void SetValueAsInteger(int value) override { Store(value); }
    int GetRestrictedAsInteger() const override { return RestrictedValue; }
    void SetRestrictedAsInteger(int value) override;
    int GetRealAsInteger() const override { return CellValue; }
    void DefineProperties(TfrxPropertyList& props) override;
    QString Description() const override { return QStringLiteral("Integer Cell"); }

private:
    void Store(int value);
    QString Format(int value) const;
};

// A double truncated toward zero into the 32-bit range.
int QvrTruncToInt(double value);

class TQvrCheckBox : public TQvrCustomCell {
public:
    TQvrCheckBox();
    bool CellValue = false;
    double CheckSize = 0.4; // cm
    bool CheckShadow = true;
    double CheckOffsetX = 0;
    double CheckOffsetY = 0;
    int RadioGroup = 0;
    QString ValueCheckText = QStringLiteral("True");
    QString ValueUncheckText = QStringLiteral("False");

    QString GetValueText() const override;
    QString GetDisplayText() const override;
    bool GetValueAsBoolean() const override { return CellValue; }
    int GetValueAsInteger() const override { return CellValue ? 1 : 0; }
    QString GetValueAsString() const override { return GetValueText(); }
    void SetValueAsBoolean(bool value) override;
    bool GetRealAsBoolean() const override { return CellValue; }

    void SetEditBounds(int offsetX, int offsetY) override;
    void DefineProperties(TfrxPropertyList& props) override;
    void Draw(QPainter& canvas, const TfrxDrawArgs& args, const QPointF& origin) override;
    QString Description() const override { return QStringLiteral("CheckBox"); }
};

class TQvrFooterCell : public TQvrCustomCell {
public:
    TQvrFooterCell();
    QString ReportName;
    int ReportVersion = 0;
    int ReportPage = 0;
    int ReportPagesCount = 0;
    int SizeName = 12;
    int SizeVersion = 6;
    int SizePage = 11;
    int SizePagesCount = 7;

    QString GetValueText() const override { return QString(); }
    void SetEditBounds(int, int) override {}
    void DefineProperties(TfrxPropertyList& props) override;
    void Draw(QPainter& canvas, const TfrxDrawArgs& args, const QPointF& origin) override;
    QString Description() const override { return QStringLiteral("Footer Cell"); }
};
