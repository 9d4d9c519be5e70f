#pragma once
// Types and helpers shared by the form cells and the form report: cell types,
// the errors the cells and the report raise, the number and date formatting of
// cell values, and the cell lists.
#include "frxClass.h"

#include <QDate>
#include <QFont>
#include <QList>
#include <QString>
#include <QStringList>
#include <stdexcept>

class TQvrCustomCell;

enum TQvrCellType { etConst = 0, etEditable = 1, etCalculated = 2 };
const QStringList& QvrCellTypeNames();

// A set of cell types, one bit per type.
using TQvrCellTypes = unsigned;
constexpr TQvrCellTypes QvrCellTypeBit(TQvrCellType t) { return 1u << unsigned(t); }
constexpr TQvrCellTypes QvrAllCellTypes = 7u;

// The plain string list of a cell's description.
using TQvrRichText = QStringList;

// Raised by a value accessor that a cell class does not offer.
class EInvalidCast : public std::runtime_error {
public:
    explicit EInvalidCast(const QString& message)
        : std::runtime_error(message.toStdString()), m_message(message) {}
    QString Message() const { return m_message; }
private:
    QString m_message;
};

// Raised where a caller relies on something that must hold (a cell name that
// the template lacks); the text names the unit that raised it.
class EAssertionFailed : public std::runtime_error {
public:
    EAssertionFailed(const QString& message, const QString& unit)
        : std::runtime_error(QStringLiteral("%1 (%2)").arg(message, unit).toStdString()), m_message(message) {}
    // The message without the unit.
    QString Message() const { return m_message; }
private:
    QString m_message;
};

// Texts of the cast errors ("%1" the cell's name, "%2" the type word).
namespace QvrStrings {
inline const QString ReadValue = QStringLiteral("Cannot read Value of \"%1\" as %2.");
inline const QString WriteValue = QStringLiteral("Cannot write Value of \"%1\" as %2.");
inline const QString ReadRestricted = QStringLiteral("Cannot read Restricted Value of \"%1\" as %2.");
inline const QString WriteRestricted = QStringLiteral("Cannot write Restricted Value of \"%1\" as %2.");
inline const QString ReadReal = QStringLiteral("Cannot read Real Value of \"%1\" as %2.");
inline const QString TypeBoolean = QStringLiteral("Boolean");
inline const QString TypeDate = QStringLiteral("Date");
inline const QString TypeFloat = QStringLiteral("Float");
inline const QString TypeInteger = QStringLiteral("Integer");
inline const QString TypeString = QStringLiteral("String");
} // namespace QvrStrings

// The separators of displayed numbers. Cell values are shown in the program's
// own (Polish) form whatever the user's locale: "," before the decimals and a
// no-break space between thousands.
inline constexpr QChar QvrDecimalSeparator = QLatin1Char(',');
inline constexpr QChar QvrThousandSeparator = QChar(0x00A0);

// Number patterns: "0", "0.00", ",0", ",0.00", "#,##0.00" ... ("," anywhere
// before the point asks for thousand separators, "0" is a digit always shown,
// "#" one shown when needed; text around the digits is kept).
QString FormatFloatPattern(const QString& pattern, double value);
// The characters of a value format that make a number pattern.
QString ExtractNumberPattern(const QString& format);
// Decimals a number pattern shows at most.
int PatternDecimals(const QString& pattern);
// Rounds half away from zero to `decimals` places, on the decimal digits of the
// value (15 significant digits), so 1.005 gives 1.01; locale-independent.
double RoundHalfAway(double value, int decimals);
// Plain number text with up to 15 significant digits and the display decimal
// separator.
QString FloatToDisplayText(double value);
// Removes thousand separators and parses with the display decimal separator
// (also accepts "."); 0 when it is no finite number.
double DisplayTextToFloat(const QString& text, bool* ok = nullptr);

// Dates as day counts from 30 December 1899 (the fraction is the time).
double QvrDateToSerial(const QDate& date);
// A day count outside the years 1 to 9999 (or no number) gives an invalid date.
QDate QvrSerialToDate(double serial);
// Date format letters: d, dd, m, mm, yy, yyyy; other characters are copied.
QString FormatDateSerial(const QString& format, double serial);
// The short date format used when a cell has none.
inline const QString QvrShortDateFormat = QStringLiteral("dd.mm.yyyy");

// Letters a to z in upper case; other characters unchanged.
QString AsciiUpper(const QString& text);

// Centimetres to pixels at the engine's scale.
int CmToPixels(double scale, double cm);

// Draws a text with the canvas's font and pen: Qt alignment and wrap flags,
// `noClip` draws beyond the rectangle.
void CellDrawText(QPainter& canvas, const QString& text, int flags, const QRectF& rect);

// Vertical position of a view on its page: its own top, plus the top of its
// parent band when its parent is a band.
double CellPageTop(const TfrxView* view);

// The cells among `objects` whose CellType is in `types`, in object order or by
// TabOrder ascending when `sorted`.
QList<TQvrCustomCell*> CollectCells(const QList<TfrxComponent*>& objects, TQvrCellTypes types, bool sorted);
bool CompareTabOrder(const TQvrCustomCell* a, const TQvrCustomCell* b);

// The in-place editor that the form editor's host supplies for a cell; the
// form editor wraps its widget in this interface (this library has no widgets).
class TQvrEditControl {
public:
    virtual ~TQvrEditControl() = default;
    virtual void SetBounds(int left, int top, int width, int height) = 0;
    virtual void SetColor(const QColor& color) = 0;
    virtual void SetFont(const QFont& font) = 0;
    virtual bool IsVisible() const = 0;
    virtual void Show() = 0;
    virtual bool CanFocus() const = 0;
    virtual void SetFocus() = 0;
};
