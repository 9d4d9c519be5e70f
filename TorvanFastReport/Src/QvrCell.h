/*
 * Declares the cell classes a form is built from. TQvrCell adds a value font, a character-box
 * mask, alignment and a value format to the custom cell, and it keeps the rectangle of its last
 * drawn value. Its protected virtual hooks (mask boxes, value, restricted value, overlay and value
 * area) let a subclass change one part of the drawing. TQvrLimitedCell<T> holds a value of type T,
 * a restricted value and optional limits; the typed setters shown for the date, float and integer
 * cells route through its Store, which clamps, copies the value into the restricted value and
 * marks the cell modified. The check box and the footer derive from the custom cell directly and
 * override Draw themselves.
 */
#pragma once
// The typed form cells: captioned value cells (string, date, float, money,
// integer), the check box and the official form footer.
#include "QvrCustomCell.h"

#include <cmath>
#include <type_traits>

// A captioned value cell with its value font and character-box mask.
class TQvrCell : public TQvrCustomCell {
public:
    explicit TQvrCell(const QString& className);

    TfrxFont ValueFont;
    // Layout of the character boxes the value is drawn into; IsBoxChar counts a space or an
    // underscore as one box.
    QString ValueMask;
    double ValueCharWidth = 0.5; // cm
    double ValueCharSpace = 0.15; // cm
    int ValueHAlign = haRight;
    int ValueVAlign = vaBottom;
    bool ValueAutoSize = false;
    bool ValueShowEmpty = false;

    QString ValueFormat() const { return m_valueFormat; }
    // Assign the format through here so ValueDecimals stays in step with it; writing m_valueFormat
    // directly leaves the old decimal count.
    void SetValueFormat(const QString& format);
    // Decimals of ValueFormat, recomputed when it is assigned.
    int ValueDecimals() const { return m_valueDecimals; }

    // Virtual so a subclass can react to a new width or mask; writing the public fields directly
    // skips any such reaction.
    virtual void SetValueCharWidth(double cm) { ValueCharWidth = cm; }
    virtual void SetValueMask(const QString& mask) { ValueMask = mask; }
    virtual int GetMaskWidth() const;
    virtual int GetMaskLeft(const QRect& valueRect, const QString& text) const;

    void SetEditBounds(int offsetX, int offsetY) override;
    void Draw(QPainter& canvas, const TfrxDrawArgs& args, const QPointF& origin) override;
    // The rectangle the value is drawn in (after the last drawing).
    QRect ValueRect() const { return m_valueRect; }

protected:
    // Draw never calls it for an output of the values alone.
    virtual void DrawMaskBoxes(QPainter& canvas, const QRect& valueRect);
    virtual void DrawValue(QPainter& canvas, const QRect& valueRect, const QString& text);
    virtual void DrawRestrictedValue(QPainter& canvas, const QRect& valueRect, const QString& text);
    // Empty by default: a subclass paints here whatever goes on top of the value.
    virtual void DrawOverlay(QPainter& canvas, const QRect& valueRect) {}
    // The part of the cell's inner rectangle (less the gaps) that holds the
    // value; the whole of it unless a class keeps room for its caption.
    virtual QRect ValueArea(const QRect& rect) const { return rect; }
    // The value without a mask, aligned by ValueHAlign and ValueVAlign.
    void DrawPlainValue(QPainter& canvas, const QRect& valueRect, const QString& text, bool wordWrap);
    void ApplyValueFont(QPainter& canvas, const QString& displayText, const QRect& valueRect);
    int MaskBaseline(QPainter& canvas, const QRect& valueRect) const;
    // Any mask character other than a space or an underscore is not a box.
    bool IsBoxChar(QChar c) const { return c == QLatin1Char(' ') || c == QLatin1Char('_'); }
    // The common cell properties, the edit properties and the value font.
    void DefineCellProperties(TfrxPropertyList& props);
    // Published value layout properties shared by the value classes.
    void DefineValueLayoutProperties(TfrxPropertyList& props);
    void DefineValueFormatProperty(TfrxPropertyList& props);

    QString m_valueFormat;
    int m_valueDecimals = 0;
    // Filled during drawing and read back through ValueRect; until then it is a default, null
    // QRect.
    QRect m_valueRect;
};

class TQvrCellString : public TQvrCell {
public:
    TQvrCellString();
    QString CellValue;
    bool ValueUpperCase = false;
    // The input mask of the form editor's text editor for this cell (the
    // line-edit mask syntax, e.g. "00000000000" for eleven optional digits);
    // empty for free text. Not the character boxes of ValueMask.
    QString EditMask;

    QString GetValueText() const override;
    // The string, real and value forms all return this one text, so overriding GetValueText
    // changes each of them.
    QString GetValueAsString() const override { return GetValueText(); }
    void SetValueAsString(const QString& value) override;
    QString GetRealAsString() const override { return GetValueText(); }
    void DefineProperties(TfrxPropertyList& props) override;
    QString Description() const override { return QStringLiteral("String Cell"); }

protected:
    void DrawValue(QPainter& canvas, const QRect& valueRect, const QString& text) override;
};

// The stored value, restricted value and limits shared by the date, float and
// integer cells.
template <typename T>
class TQvrLimitedCell : public TQvrCell {
public:
    using TQvrCell::TQvrCell;
    // Value-initialised, so a new cell holds zero in both the value and the restricted value, and
    // HasRestrictedValue starts false.
    T CellValue{};
    T RestrictedValue{};
    bool CellMinValueCheck = false;
    bool CellMaxValueCheck = false;
    T CellMinValue{};
    T CellMaxValue{};

    // Min is applied before max, so with both checks on and crossed limits the max wins: min 10,
    // max 5 and value 3 gives 10, then 5.
    void ApplyLimits()
    {
        if (CellMinValueCheck && CellValue < CellMinValue)
            CellValue = CellMinValue;
        if (CellMaxValueCheck && CellValue > CellMaxValue)
            CellValue = CellMaxValue;
    }
    // Exact comparison: any difference, even a tiny one for a double, counts as a restriction.
    // StoreChanged makes the two equal, so only StoreRestricted or the RestrictedValue property
    // can set them apart.
    bool HasRestrictedValue() const override { return CellValue != RestrictedValue; }
    QString GetRestrictedValueText() const override
    {
        // Empty when no restriction is held; otherwise the restricted value in the subclass's own
        // format.
        return HasRestrictedValue() ? FormatValue(RestrictedValue) : QString();
    }
    bool GetValueAsBoolean() const override { return CellValue != 0; }
    QString GetValueAsString() const override { return this->GetValueText(); }

protected:
    // Each value class formats T its own way; GetRestrictedValueText goes through it.
    virtual QString FormatValue(T value) const = 0;
    // Setting a value: an equal value changes nothing; otherwise the limits
    // apply, the restricted value follows and the cell is modified.
    void Store(T value)
    {
        // The equality test runs before clamping. With a max of 100 and a value of 100, storing
        // 150 still passes, is clamped back to 100 and sets Modified, even though the value did
        // not change.
        if (value != CellValue)
            StoreChanged(value);
    }
    void StoreChanged(T value)
    {
        CellValue = value;
        ApplyLimits();
        // Copied after clamping, so a new value also clears any earlier restriction.
        RestrictedValue = CellValue;
        this->Modified = true;
    }
    // The restricted value is assigned as given.
    void StoreRestricted(T value)
    {
        // Neither the limits nor an equality test apply here; Modified is set even when the value
        // is the same.
        RestrictedValue = value;
        this->Modified = true;
    }
    // The common cell properties, the caption, the value, the restricted
    // value and the limits (assigning a limit applies the limits again,
    // except while a template is read).
    void DefineValueProperties(TfrxPropertyList& props)
    {
        this->DefineCellProperties(props);
        this->DefineCaptionProperties(props);
        // The getter captures this object, while the setter receives the component being written
        // and casts it with self. CellValue and RestrictedValue are written directly, so setting
        // them as properties neither clamps nor sets Modified.
        props.AddCustom("CellValue", [this] { return ValueText(CellValue); },
                        [](TfrxComponent& c, const QString& v) { self(c).CellValue = TextValue(v); }, std::nullopt,
                        TfrxPropertySource::Of(CellValue));
        props.AddCustom("RestrictedValue", [this] { return ValueText(RestrictedValue); },
                        [](TfrxComponent& c, const QString& v) { self(c).RestrictedValue = TextValue(v); },
                        std::nullopt, TfrxPropertySource::Of(RestrictedValue));
        props.AddCustom("CellMinValueCheck", [this] { return frxBoolToText(CellMinValueCheck); },
                        [](TfrxComponent& c, const QString& v) {
                            self(c).CellMinValueCheck = frxTextToBool(v);
                            // Limits arrive one property at a time while a template is read, so
                            // clamping at that point would test CellValue against limits that are
                            // only partly read.
                            self(c).limitsChanged();
                        },
                        std::nullopt, TfrxPropertySource::Of(CellMinValueCheck));
        props.AddCustom("CellMaxValueCheck", [this] { return frxBoolToText(CellMaxValueCheck); },
                        [](TfrxComponent& c, const QString& v) {
                            self(c).CellMaxValueCheck = frxTextToBool(v);
                            self(c).limitsChanged();
                        },
                        std::nullopt, TfrxPropertySource::Of(CellMaxValueCheck));
        props.AddCustom("CellMinValue", [this] { return ValueText(CellMinValue); },
                        [](TfrxComponent& c, const QString& v) {
                            self(c).CellMinValue = TextValue(v);
                            self(c).limitsChanged();
                        },
                        std::nullopt, TfrxPropertySource::Of(CellMinValue));
        props.AddCustom("CellMaxValue", [this] { return ValueText(CellMaxValue); },
                        [](TfrxComponent& c, const QString& v) {
                            self(c).CellMaxValue = TextValue(v);
                            self(c).limitsChanged();
                        },
                        std::nullopt, TfrxPropertySource::Of(CellMaxValue));
    }

private:
    // An unchecked cast: the component must really be this TQvrLimitedCell<T>.
    static TQvrLimitedCell& self(TfrxComponent& c) { return static_cast<TQvrLimitedCell&>(c); }
    void limitsChanged()
    {
        if (!this->IsReading())
            ApplyLimits();
    }
    // Integers are written as plain decimals, and doubles through frxFloatToText.
    static QString ValueText(T v)
    {
        if constexpr (std::is_integral_v<T>)
            return QString::number(v);
        else
            return frxFloatToText(v);
    }
    // Integers are parsed as a float and rounded half away from zero: "12.5" becomes 13 and "-2.5"
    // becomes -3.
    static T TextValue(const QString& text)
    {
        if constexpr (std::is_integral_v<T>)
            return T(std::lround(frxTextToFloat(text)));
        else
            return frxTextToFloat(text);
    }
};

// Holds the date as a day number in a double; GetValueAsDate and GetValueAsFloat return the same
// number.
class TQvrCellDate : public TQvrLimitedCell<double> {
public:
    TQvrCellDate();

    QString GetValueText() const override;
    double GetValueAsDate() const override { return CellValue; }
    double GetValueAsFloat() const override { return CellValue; }
    int GetValueAsInteger() const override;
    // Every setter, the integer one included, goes through Store, so the limits and the reset of
    // the restricted value apply to each of them alike.
    void SetValueAsDate(double value) override { Store(value); }
    void SetValueAsFloat(double value) override { Store(value); }
    void SetValueAsInteger(int value) override { Store(value); }
    double GetRestrictedAsDate() const override { return RestrictedValue; }
    void SetRestrictedAsDate(double value) override { StoreRestricted(value); }
    double GetRealAsDate() const override { return CellValue; }
    void DefineProperties(TfrxPropertyList& props) override;
    QString Description() const override { return QStringLiteral("Date Cell"); }

protected:
    QString FormatValue(double value) const override;
};

class TQvrCellFloat : public TQvrLimitedCell<double> {
public:
    TQvrCellFloat();
    bool ValueAlwaysDrawComma = true;

    QString GetValueText() const override;
    QString GetDisplayText() const override;
    double GetValueAsDate() const override { return CellValue; }
    double GetValueAsFloat() const override;
    int GetValueAsInteger() const override;
    void SetValueAsDate(double value) override { Store(value); }
    void SetValueAsFloat(double value) override;
    void SetValueAsInteger(int value) override { Store(value); }
    double GetRestrictedAsFloat() const override { return RestrictedValue; }
    void SetRestrictedAsDate(double value) override { StoreRestricted(value); }
    void SetRestrictedAsFloat(double value) override { StoreRestricted(value); }
    void SetRestrictedAsInteger(int value) override { StoreRestricted(value); }
    double GetRealAsFloat() const override { return CellValue; }
    void DefineProperties(TfrxPropertyList& props) override;
    QString Description() const override { return QStringLiteral("Float Cell"); }

protected:
    // For subclasses that pass their own class name.
    explicit TQvrCellFloat(const QString& className);
    QString FormatValue(double value) const override;
};

class TQvrCellMoney : public TQvrCellFloat {
public:
    TQvrCellMoney();
    QString Description() const override { return QStringLiteral("Money Cell"); }
};

class TQvrCellInteger : public TQvrLimitedCell<int> {
public:
    TQvrCellInteger();
    bool ThousandSeparator = true;

    QString GetValueText() const override;
    double GetValueAsDate() const override { return CellValue; }
    double GetValueAsFloat() const override { return CellValue; }
    int GetValueAsInteger() const override { return CellValue; }
    void SetValueAsDate(double value) override;
    void SetValueAsFloat(double value) override;
    void SetValueAsInteger(int value) override { Store(value); }
    int GetRestrictedAsInteger() const override { return RestrictedValue; }
    void SetRestrictedAsInteger(int value) override { StoreRestricted(value); }
    int GetRealAsInteger() const override { return CellValue; }
    void DefineProperties(TfrxPropertyList& props) override;
    QString Description() const override { return QStringLiteral("Integer Cell"); }

protected:
    QString FormatValue(int value) const override;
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

    // The footer has no value text and ignores edit bounds.
    QString GetValueText() const override { return QString(); }
    void SetEditBounds(int, int) override {}
    void DefineProperties(TfrxPropertyList& props) override;
    void Draw(QPainter& canvas, const TfrxDrawArgs& args, const QPointF& origin) override;
    QString Description() const override { return QStringLiteral("Footer Cell"); }
};
