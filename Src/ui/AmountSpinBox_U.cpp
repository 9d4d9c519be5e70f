/*
 * A double spin box that writes amounts with FormatAmount and reads them with ParseAmount, so the
 * locale's number format plays no part. valueFromText, validate and fixup strip any prefix and
 * suffix before parsing. validate refuses text with more decimals than decimals() allows, and
 * fixup clamps a parsable amount into range.
 */
#include "AmountSpinBox_U.h"

#include "TorvanCombo.h"

#include <QPalette>

#include <algorithm>

TAmountSpinBox::TAmountSpinBox(QWidget* parent) : QDoubleSpinBox(parent)
{
    // Result fields are disabled so that nobody types into them; their
    // amounts stay as readable as those of the fields beside them.
    QPalette pal = palette();
    // Copies the active colours of text, base, window and window text into the disabled group, so
    // a disabled box paints like an enabled one.
    for (QPalette::ColorRole role : {QPalette::Text, QPalette::Base, QPalette::Window, QPalette::WindowText})
        pal.setColor(QPalette::Disabled, role, pal.color(QPalette::Active, role));
    setPalette(pal);
}

QString TAmountSpinBox::textFromValue(double value) const { return FormatAmount(value, decimals(), true); }

double TAmountSpinBox::valueFromText(const QString& text) const
{
    QString t = text;
    if (!prefix().isEmpty() && t.startsWith(prefix()))
        t.remove(0, prefix().size());
    if (!suffix().isEmpty() && t.endsWith(suffix()))
        t.chop(suffix().size());
    return ParseAmount(t);
}

QValidator::State TAmountSpinBox::validate(QString& input, int&) const
{
    QString t = input;
    if (!prefix().isEmpty() && t.startsWith(prefix()))
        t.remove(0, prefix().size());
    if (!suffix().isEmpty() && t.endsWith(suffix()))
        t.chop(suffix().size());
    t = t.trimmed();
    if (t.isEmpty() || t == QLatin1String("-"))
        return QValidator::Intermediate;
    bool ok = false;
    const double v = ParseAmount(t, &ok);
    if (!ok)
        return QValidator::Invalid;
    // Too many decimals can never become valid by typing more.
    const int separator = int(std::max(t.lastIndexOf(QLatin1Char(',')), t.lastIndexOf(QLatin1Char('.'))));
    if (separator >= 0 && t.size() - separator - 1 > decimals())
        return QValidator::Invalid;
    // An amount out of range stays Intermediate so typing can go on, e.g. "5" on the way to "50"
    // when the minimum is 50.
    return v >= minimum() && v <= maximum() ? QValidator::Acceptable : QValidator::Intermediate;
}

void TAmountSpinBox::fixup(QString& input) const
{
    bool ok = false;
    const double v = ParseAmount(input, &ok);
    if (ok)
        input = textFromValue(std::clamp(v, minimum(), maximum()));
}
