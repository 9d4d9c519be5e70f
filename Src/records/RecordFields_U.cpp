/*
 * Helpers shared by the record editors. Per-field character tests, plugged into line edits and
 * combo boxes through TKeyFilter, build fields that refuse any keystroke or paste containing a
 * character outside the set. Other helpers fill the province and birth-date lists, read a date
 * back from the three date combos, tell whether a country means Poland, and build fixed-height
 * section panels. ArrangeSections later sums those fixed heights to size the editor.
 */
#include "RecordFields_U.h"

#include "HouseLook_U.h"
#include "wzEdytor_U.h"

#include <QComboBox>
#include <QDate>
#include <QFrame>
#include <QGridLayout>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QScreen>

bool IsPolishLetter(QChar c) { return QStringLiteral("ąćęłńóśźżĄĆĘŁŃÓŚŹŻ").contains(c); }
bool IsAsciiLetter(QChar c) { return (c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z'); }
bool IsLetter(QChar c) { return IsAsciiLetter(c) || IsPolishLetter(c); }

TKeyFilter::TKeyFilter(std::function<bool(QChar)> accepts, QObject* parent)
    : QValidator(parent), m_accepts(std::move(accepts))
{
}

// Checks the whole text after each change, not only the new key, so a paste with one foreign
// character is refused whole. It returns only Invalid or Acceptable, never Intermediate, and an
// empty text is Acceptable, so emptiness must be checked elsewhere.
QValidator::State TKeyFilter::validate(QString& input, int&) const
{
    for (QChar c : std::as_const(input))
        if (!m_accepts(c))
            return Invalid;
    return Acceptable;
}

namespace Keys {
bool Digits(QChar c) { return c >= u'0' && c <= u'9'; }
bool Identifier(QChar c) { return Digits(c) || IsAsciiLetter(c); }
bool Name(QChar c) { return IsLetter(c) || c == u' ' || c == u'-'; }
bool Place(QChar c) { return Name(c) || c == u'.'; }
bool Street(QChar c) { return IsLetter(c) || Digits(c) || QStringLiteral(" ,-.:").contains(c); }
bool HouseNumber(QChar c) { return Identifier(c) || QStringLiteral(" -/").contains(c); }
bool FlatNumber(QChar c) { return Identifier(c) || c == u' ' || c == u'/'; }
bool BankAccount(QChar c) { return Digits(c) || c == u' '; }
bool Nip(QChar c) { return Identifier(c) || c == u'-'; }
bool Regon(QChar c) { return Digits(c) || c == u'-'; }
bool FirmName(QChar c) { return IsLetter(c) || Digits(c) || QStringLiteral(" !$&+,-.@").contains(c); }
bool PostalPoland(QChar c) { return Digits(c) || c == u' ' || c == u'-'; }
bool PostalForeign(QChar c) { return PostalPoland(c) || IsAsciiLetter(c); }
bool Any(QChar) { return true; }
} // namespace Keys

QLineEdit* RecordEdit(QWidget* parent, const char* name, int maxLength, bool (*accepts)(QChar))
{
    auto* e = new QLineEdit(parent);
    e->setObjectName(QString::fromLatin1(name));
    e->setMaxLength(maxLength);
    // Keys::Any is recognised by its address, and such a field gets no validator at all. Any other
    // test gets a TKeyFilter parented to the edit, so it is freed with the edit.
    if (accepts != &Keys::Any)
        e->setValidator(new TKeyFilter(accepts, e));
    return e;
}

QComboBox* RecordList(QWidget* parent, const char* name, const QStringList& items)
{
    auto* c = new QComboBox(parent);
    c->setObjectName(QString::fromLatin1(name));
    c->setEditable(true);
    c->setInsertPolicy(QComboBox::NoInsert);
    c->addItems(items);
    return c;
}

QStringList Provinces()
{
    return {QString(),
            QStringLiteral("dolnośląskie"),
            QStringLiteral("kujawsko-pomorskie"),
            QStringLiteral("lubelskie"),
            QStringLiteral("lubuskie"),
            QStringLiteral("łódzkie"),
            QStringLiteral("małopolskie"),
            QStringLiteral("mazowieckie"),
            QStringLiteral("opolskie"),
            QStringLiteral("podkarpackie"),
            QStringLiteral("podlaskie"),
            QStringLiteral("pomorskie"),
            QStringLiteral("śląskie"),
            QStringLiteral("świętokrzyskie"),
            QStringLiteral("warmińsko-mazurskie"),
            QStringLiteral("wielkopolskie"),
            QStringLiteral("zachodniopomorskie")};
}

void FillBirthDateLists(QComboBox* day, QComboBox* month, QComboBox* year, int taxYear)
{
    auto numbers = [](int from, int to, int step) {
        QStringList out;
        // The sign of step decides the direction. For example (1915, 1911, -1) yields 1915 down to
        // 1911, five items, and a taxYear below 1911 yields none.
        for (int i = from; step > 0 ? i <= to : i >= to; i += step)
            out << QString::number(i);
        return out;
    };
    const std::pair<QComboBox*, int> lists[] = {{day, 2}, {month, 2}, {year, 4}};
    day->addItems(numbers(1, 31, 1));
    month->addItems(numbers(1, 12, 1));
    year->addItems(numbers(taxYear, 1911, -1));
    for (const auto& [list, length] : lists) {
        // lineEdit() exists only on editable combos, so all three must already be editable, as
        // RecordList makes them.
        list->lineEdit()->setMaxLength(length);
        list->setValidator(new TKeyFilter(&Keys::Digits, list));
    }
}

void SetListNumber(QComboBox* list, int number)
{
    const QString text = QString::number(number);
    // Items hold numbers without leading zeros, so 5 matches "5" at index 4 of the day list. A
    // value with no item, such as 0, becomes the edit text instead.
    const int i = list->findText(text);
    if (i >= 0)
        list->setCurrentIndex(i);
    else
        list->setEditText(text);
}

QDate BirthDate(const QComboBox* day, const QComboBox* month, const QComboBox* year)
{
    bool okD = false, okM = false, okY = false;
    const QDate d(year->currentText().trimmed().toInt(&okY), month->currentText().trimmed().toInt(&okM),
                  day->currentText().trimmed().toInt(&okD));
    // Text that does not parse, such as an empty field, gives a null date. Digits that form no
    // real day, such as day 31 of month 2, give an invalid date from QDate itself.
    return okD && okM && okY ? d : QDate();
}

bool IsPoland(const QString& country) { return country.trimmed().toUpper() == QStringLiteral("POLSKA"); }

QFrame* Section(QWidget* parent, const char* name, int height, QGridLayout** grid)
{
    auto* panel = HouseLook::Panel(parent, name, HouseLook::Body);
    panel->setFixedHeight(height);
    auto* g = new QGridLayout(panel);
    g->setContentsMargins(12, 3, 12, 3);
    g->setHorizontalSpacing(6);
    g->setVerticalSpacing(3);
    g->setColumnMinimumWidth(0, 150);
    *grid = g;
    return panel;
}

QLabel* Caption(QWidget* parent, const QString& text)
{
    auto* l = new QLabel(text, parent);
    l->setStyleSheet(QStringLiteral("color:#132852"));
    return l;
}

void ArrangeSections(TwzEdytor* editor, const QList<QFrame*>& sections)
{
    int height = editor->panTop->height() + editor->pnlPrzyciski->height() + editor->panBottom->height();
    for (QFrame* s : sections)
        if (!s->isHidden())
            height += s->height();
    editor->resize(editor->width(), height);
    if (const QScreen* screen = editor->screen() ? editor->screen() : QGuiApplication::primaryScreen()) {
        const QRect area = screen->availableGeometry();
        // Only the vertical position changes: for a work area from 0 to 1040 and a height of 640,
        // the top goes to 200. With no screen at all the editor is resized but not moved.
        editor->move(editor->x(), area.top() + (area.height() - height) / 2);
    }
}
