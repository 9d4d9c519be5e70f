#include "RecordFields_U.h"

#include "HouseLook_U.h"
#include "TorvanButton.h"
#include "TorvanCombo.h"
#include "wzEdytor_U.h"

#include <QComboBox>
#include <QDate>
#include <QFrame>
#include <QGridLayout>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QScreen>
#include <QVBoxLayout>

bool IsPolishLetter(QChar c) { return QStringLiteral("ąćęłńóśźżĄĆĘŁŃÓŚŹŻ").contains(c); }
bool IsAsciiLetter(QChar c) { return (c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z'); }
bool IsLetter(QChar c) { return IsAsciiLetter(c) || IsPolishLetter(c); }

TKeyFilter::TKeyFilter(std::function<bool(QChar)> accepts, QObject* parent)
    : QValidator(parent), m_accepts(std::move(accepts))
{
}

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
        for (int i = from; step > 0 ? i <= to : i >= to; i += step)
            out << QString::number(i);
        return out;
    };
    const std::pair<QComboBox*, int> lists[] = {{day, 2}, {month, 2}, {year, 4}};
    day->addItems(numbers(1, 31, 1));
    month->addItems(numbers(1, 12, 1));
    year->addItems(numbers(taxYear, 1911, -1));
    for (const auto& [list, length] : lists) {
        list->lineEdit()->setMaxLength(length);
        list->setValidator(new TKeyFilter(&Keys::Digits, list));
    }
}

void SetListNumber(QComboBox* list, int number)
{
    const QString text = QString::number(number);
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
        editor->move(editor->x(), area.top() + (area.height() - height) / 2);
    }
}

TTorvanComboString* LookupCombo(QWidget* parent, const char* name)
{
    auto* c = new TTorvanComboString(parent);
    c->setObjectName(QString::fromLatin1(name));
    c->SetEditReadOnly(true);
    c->setFixedHeight(22);
    c->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    return c;
}

QHBoxLayout* BirthDateRow(QWidget* parent, QComboBox*& day, QComboBox*& month, QComboBox*& year, int taxYear)
{
    auto* date = new QHBoxLayout;
    day = RecordList(parent, "edDataUr_d", {});
    month = RecordList(parent, "edDataUr_m", {});
    year = RecordList(parent, "edDataUr_r", {});
    FillBirthDateLists(day, month, year, taxYear);
    date->addWidget(day);
    date->addWidget(new QLabel(QStringLiteral("-"), parent));
    date->addWidget(month);
    date->addWidget(new QLabel(QStringLiteral("-"), parent));
    date->addWidget(year);
    date->addWidget(new QLabel(QStringLiteral("(dd-mm-rrrr)"), parent));
    date->addStretch(1);
    return date;
}

QString Trimmed(const QLineEdit* e) { return e->text().trimmed(); }

QString EmptyFieldMessage(const QString& field) { return QStringLiteral("Pole \"%1\" nie może być puste.").arg(field); }

QString TooShortMessage(const QString& field)
{
    return QStringLiteral("Pole \"%1\" musi mieć conajmniej 2 znaki.").arg(field);
}

QString NameProblem(const QLineEdit* e, const QString& field)
{
    const QString t = Trimmed(e);
    if (t.isEmpty())
        return EmptyFieldMessage(field);
    if (t.size() < 2)
        return TooShortMessage(field);
    return QString();
}

void ApplyCountryRule(const AddressFields& a)
{
    const bool poland = IsPoland(a.country->Value());
    for (QLineEdit* e : {a.post, a.county, a.commune}) {
        if (!poland)
            e->clear();
        e->setEnabled(poland);
    }
    if (!poland)
        a.province->setEditText(QString());
    a.province->setEnabled(poland);
    a.postalCode->setMaxLength(poland ? 6 : 10);
    const QString code = a.postalCode->text();
    a.postalCode->setValidator(new TKeyFilter(poland ? &Keys::PostalPoland : &Keys::PostalForeign, a.postalCode));
    a.postalCode->setText(code.left(a.postalCode->maxLength()));
}

FieldProblem AddressProblem(const AddressFields& a, bool postShown, bool regionShown)
{
    auto empty = [](QWidget* field, const QString& name) { return FieldProblem{field, EmptyFieldMessage(name)}; };
    if (a.country->Value().trimmed().isEmpty())
        return empty(a.country, QStringLiteral("Kraj"));
    if (Trimmed(a.postalCode).isEmpty())
        return empty(a.postalCode, QStringLiteral("Kod pocztowy"));
    if (postShown && a.post->isEnabled() && Trimmed(a.post).isEmpty())
        return empty(a.post, QStringLiteral("Poczta"));
    if (Trimmed(a.place).isEmpty())
        return empty(a.place, QStringLiteral("Miejscowość"));
    if (Trimmed(a.house).isEmpty())
        return empty(a.house, QStringLiteral("Nr domu"));
    if (regionShown) {
        if (a.province->isEnabled() && a.province->currentText().trimmed().isEmpty())
            return empty(a.province, QStringLiteral("Województwo"));
        if (a.county->isEnabled() && Trimmed(a.county).isEmpty())
            return empty(a.county, QStringLiteral("Powiat"));
        if (a.commune->isEnabled() && Trimmed(a.commune).isEmpty())
            return empty(a.commune, QStringLiteral("Gmina"));
    }
    return FieldProblem{};
}

QVBoxLayout* RecordEditorStack(TwzEdytor* editor)
{
    editor->setStyleSheet(QString::fromLatin1(DisabledFieldStyle));
    editor->btnZatwierdz->setColours(QColor(0x2E, 0x9A, 0x3C), Qt::white);
    editor->ConfirmButtonResult = mrNone;
    auto* stack = new QVBoxLayout(editor->pnlZawartosc);
    stack->setContentsMargins(0, 4, 0, 4);
    stack->setSpacing(0);
    return stack;
}

void EnlargeFieldFonts(QWidget* panel)
{
    for (QWidget* w : panel->findChildren<QWidget*>())
        if (qobject_cast<QLineEdit*>(w) || qobject_cast<QComboBox*>(w) || qobject_cast<TTorvanCombo*>(w))
            w->setFont(QFont(w->font().family(), 11));
}
