#pragma once
// What the taxpayer and employer editors share: fields that accept only
// some keys, the provinces list, the birth-date selectors, the country rule
// and the stacking of the visible sections.
#include <QDate>
#include <QString>
#include <QStringList>
#include <QValidator>

#include <functional>

class QComboBox;
class QFrame;
class QGridLayout;
class QLabel;
class QLineEdit;
class QWidget;
class TwzEdytor;

// The Polish letters besides A-Z and a-z.
bool IsPolishLetter(QChar c);
bool IsLetter(QChar c); // A-Z, a-z and the Polish letters
bool IsAsciiLetter(QChar c);

// Accepts a text only when every character passes the test: every other
// key is dropped when typed (and nothing else reaches the field by pasting).
class TKeyFilter : public QValidator {
public:
    TKeyFilter(std::function<bool(QChar)> accepts, QObject* parent);
    State validate(QString& input, int& pos) const override;

private:
    std::function<bool(QChar)> m_accepts;
};

// The sets of accepted characters of the record fields.
namespace Keys {
bool Digits(QChar c);
bool Identifier(QChar c);     // digits, A-Z, a-z
bool Name(QChar c);           // letters, blank, "-"
bool Place(QChar c);          // letters, blank, "-", "."
bool Street(QChar c);         // letters, digits, blank, ",", "-", ".", ":"
bool HouseNumber(QChar c);    // A-Z, a-z, digits, blank, "-", "/"
bool FlatNumber(QChar c);     // A-Z, a-z, digits, blank, "/"
bool BankAccount(QChar c);    // digits, blank
bool Nip(QChar c);            // digits, "-", A-Z, a-z
bool Regon(QChar c);          // digits, "-"
bool FirmName(QChar c);       // letters, digits, blank and ! $ & + , - . @
bool PostalPoland(QChar c);   // digits, blank, "-"
bool PostalForeign(QChar c);  // digits, blank, "-", A-Z, a-z
bool Any(QChar c);
}

// A named edit of at most maxLength characters taking the keys accepted.
QLineEdit* RecordEdit(QWidget* parent, const char* name, int maxLength, bool (*accepts)(QChar));
// A drop-down list with free text.
QComboBox* RecordList(QWidget* parent, const char* name, const QStringList& items);
// The sixteen provinces after an empty item.
QStringList Provinces();
// The birth-date selectors: days 1-31, months 1-12, years from the tax year
// down to 1911, each taking digits up to 2, 2 and 4 characters.
void FillBirthDateLists(QComboBox* day, QComboBox* month, QComboBox* year, int taxYear);
// Chooses the item whose text is the number without leading zeros; a
// number not in the list is typed as free text.
void SetListNumber(QComboBox* list, int number);
// The date of the three selectors; an invalid date when they form none.
QDate BirthDate(const QComboBox* day, const QComboBox* month, const QComboBox* year);

// Whether a country value counts as Poland: trimmed, in capitals, "POLSKA".
bool IsPoland(const QString& country);

// A section of an editor: a panel with a grid whose first column holds the
// captions.
QFrame* Section(QWidget* parent, const char* name, int height, QGridLayout** grid);
QLabel* Caption(QWidget* parent, const QString& text);

// Stacks the visible sections from the top in their order and sizes the
// editor: the title bar, the sections and the button bar; then centres it
// vertically in the screen's work area.
void ArrangeSections(TwzEdytor* editor, const QList<QFrame*>& sections);

// The colour of disabled fields.
inline constexpr char DisabledFieldStyle[] = "QLineEdit:disabled, QComboBox:disabled { background: #D8D8D8; }";
