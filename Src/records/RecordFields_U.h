#pragma once
// What the taxpayer and employer editors share: fields that accept only
// some keys, the provinces list, the birth-date selectors, the address with
// its country rule and checks, and the stacking of the visible sections.
#include <QDate>
#include <QString>
#include <QStringList>
#include <QValidator>

#include <functional>

class QComboBox;
class QFrame;
class QGridLayout;
class QHBoxLayout;
class QLabel;
class QLineEdit;
class QVBoxLayout;
class QWidget;
class TTorvanComboString;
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
// A read-only combo that takes its value from a dictionary list.
TTorvanComboString* LookupCombo(QWidget* parent, const char* name);
// A drop-down list with free text.
QComboBox* RecordList(QWidget* parent, const char* name, const QStringList& items);
// The sixteen provinces after an empty item.
QStringList Provinces();
// The birth-date selectors: days 1-31, months 1-12, years from the tax year
// down to 1911, each taking digits up to 2, 2 and 4 characters.
void FillBirthDateLists(QComboBox* day, QComboBox* month, QComboBox* year, int taxYear);
// The birth-date selectors (named edDataUr_d, _m and _r) filled as above,
// in a row with their separators and the "(dd-mm-rrrr)" hint.
QHBoxLayout* BirthDateRow(QWidget* parent, QComboBox*& day, QComboBox*& month, QComboBox*& year, int taxYear);
// Chooses the item whose text is the number without leading zeros; a
// number not in the list is typed as free text.
void SetListNumber(QComboBox* list, int number);
// The date of the three selectors; an invalid date when they form none.
QDate BirthDate(const QComboBox* day, const QComboBox* month, const QComboBox* year);

// Whether a country value counts as Poland: trimmed, in capitals, "POLSKA".
bool IsPoland(const QString& country);

// The text of a field without the blanks around it.
QString Trimmed(const QLineEdit* e);

// The messages of a required field left empty and of a name that is too
// short.
QString EmptyFieldMessage(const QString& field);
QString TooShortMessage(const QString& field);
// What is wrong with a required name of at least 2 characters; empty when
// nothing is.
QString NameProblem(const QLineEdit* e, const QString& field);

// A field that failed a check and the message that says why; no field when
// every check passed.
struct FieldProblem {
    QWidget* field = nullptr;
    QString message;
};

// The address fields of a person or an employer.
struct AddressFields {
    TTorvanComboString* country;
    QLineEdit* postalCode;
    QLineEdit* post;
    QLineEdit* place;
    QLineEdit* house;
    QComboBox* province;
    QLineEdit* county;
    QLineEdit* commune;
};

// Outside Poland there is no post office, province, county nor commune:
// those fields are cleared and disabled, and the postal code takes the
// longer foreign form (cut to fit when it no longer does).
void ApplyCountryRule(const AddressFields& a);
// The first required address field left empty, in the order of the form.
// The post office, and the province, county and commune, count only when
// their sections are shown and the country rule enables them.
FieldProblem AddressProblem(const AddressFields& a, bool postShown, bool regionShown);

// Readies a person or employer editor: the green confirm button, a "Nie" to
// the save question leaving the editor open and the grey of disabled
// fields; returns the layout that stacks its sections.
QVBoxLayout* RecordEditorStack(TwzEdytor* editor);
// The larger font of every edit and list of the content panel.
void EnlargeFieldFonts(QWidget* panel);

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
