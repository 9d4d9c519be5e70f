/*
 * Writes the XML of the e-declaration documents and holds the report-independent half of the
 * builder base. Every named element goes through GetOrAddChild, which reuses an existing child or
 * appends one and rejects undeclared prefixes. FormatDecimal turns a double into fixed-decimal
 * text by way of 14 significant digits. CreateFrame clears the form fields, calls the virtual
 * SetFormInfo, makes the root either in a new document or under a host element, and fills the
 * header; Build then writes the body with the person, address and text helpers.
 */
#include "U_EDeklaracje.h"

#include "FormKinds_U.h"
#include "KreatorDane_U.h"
#include "ProgramServices_U.h"
#include "Validators_U.h"
#include "XmlText.h"
#include "dmBazaDanych_U.h"

#include <QSqlQuery>
#include <QVariant>
#include <charconv>
#include <cmath>
#include <cstring>
#include <string>
#include <string_view>

using zen::xml::XmlElement;

// ---- Writing elements ------------------------------------------------------

namespace {

// Delphi-style trim: blanks and control characters at both ends.
QString trimControls(const QString& text)
{
    // Walks both indexes inward past every code unit up to 0x20, so spaces and all C0 controls go:
    // "\t ab \n" gives "ab", and an all-blank text gives an empty string.
    qsizetype begin = 0;
    qsizetype end = text.size();
    while (begin < end && text.at(begin).unicode() <= 0x20)
        ++begin;
    while (end > begin && text.at(end - 1).unicode() <= 0x20)
        --end;
    return text.mid(begin, end - begin);
}

// Returns an empty string when the connection is closed, the statement does not prepare or run, or
// no row comes back. Otherwise it returns only the first column of the first row, so the callers'
// ORDER BY ID makes the lowest ID win among matching rows.
QString queryOne(const QSqlDatabase& db, const QString& sql, const QString& value)
{
    if (!db.isOpen())
        return {};
    QSqlQuery q(db);
    q.setForwardOnly(true);
    if (!q.prepare(sql))
        return {};
    q.addBindValue(value);
    if (!q.exec() || !q.next())
        return {};
    return q.value(0).toString();
}

} // namespace

XmlElement GetOrAddChild(XmlElement parent, const QString& name, bool forceNew)
{
    // Without forceNew the first existing child of that name is reused, which is how a second
    // write under one parent replaces the text instead of adding a sibling.
    if (!forceNew) {
        if (XmlElement found = parent.firstChild(name))
            return found;
    }
    XmlElement child = parent.appendChild(name);
    // A prefix the parent's scope does not declare would be lost in the
    // document: the builder forgot to declare it on its root.
    if (name.indexOf(QLatin1Char(':')) > 0 && child.prefix().isEmpty()) {
        // The new element is removed before throwing, so a rejected name leaves nothing behind;
        // the check runs only when the colon comes after the first character.
        child.remove();
        throw std::logic_error("e-declaration element with an undeclared prefix: " + name.toStdString());
    }
    return child;
}

XmlElement GetOrAddAttribute(XmlElement element, const QString& name)
{
    if (!element.hasAttribute(name))
        element.setAttribute(name, QString());
    return element;
}

void SetNodeText(XmlElement element, const QString& text)
{
    // When CheckText flags the text, the copy from WithoutNonXmlCharacters is written; otherwise
    // the text goes in unchanged.
    element.setText(zen::xml::CheckText(text) ? zen::xml::WithoutNonXmlCharacters(text) : text);
}

XmlElement WriteBoolNode(XmlElement parent, const QString& name, bool value, bool writeWhenFalse)
{
    // A false value without writeWhenFalse writes nothing and returns a null element, so callers
    // must test the result before using it.
    if (!value && !writeWhenFalse)
        return {};
    XmlElement e = GetOrAddChild(parent, name);
    e.setText(value ? QStringLiteral("1") : QStringLiteral("0"));
    return e;
}

namespace {

// The fourteen significant digits of a magnitude, rounded half up, and the
// decimal exponent of the first (0.0 gives fourteen zeros and 0).
struct TSignificant {
    char Digits[14];
    int Exponent = 0;
};

// From a text "d.ddd...e±XX" with at least `count` digits.
void readScientific(const char* text, const char* end, int count, char* digits, int* exponent)
{
    // Copies at most `count` digits, skipping the point, up to 'e', then parses the exponent,
    // stepping over a '+' that from_chars does not accept: "1.2345e+03" gives digits 12345 and
    // exponent 3. The text must contain an 'e'.
    int n = 0;
    const char* p = text;
    for (; p < end && *p != 'e'; ++p)
        if (*p != '.' && n < count)
            digits[n++] = *p;
    int e = 0;
    std::from_chars(p + 1 + (p[1] == '+' ? 1 : 0), end, e);
    *exponent = e;
}

TSignificant significantDigits(double magnitude)
{
    TSignificant s;
    // Seventeen digits are the magnitude rounded once, to within half a
    // unit of the seventeenth; their last three tell on which side of the
    // fourteenth digit's half the magnitude lies, unless they are "500":
    // only then can it lie on the half itself, where the text of the
    // number functions (half up) is taken as the amounts always were.
    char text[64];
    // Precision 16 in scientific form gives one digit before the point and sixteen after, so
    // seventeen significant digits.
    const auto written = std::to_chars(text, text + sizeof text, magnitude, std::chars_format::scientific, 16);
    char digits[17];
    int exponent = 0;
    readScientific(text, written.ptr, 17, digits, &exponent);
    if (digits[14] == '5' && digits[15] == '0' && digits[16] == '0') {
        const QByteArray sci = QString::number(magnitude, 'e', 13).toLatin1();
        readScientific(sci.constData(), sci.constData() + sci.size(), 14, s.Digits, &s.Exponent);
        return s;
    }
    std::memcpy(s.Digits, digits, 14);
    s.Exponent = exponent;
    // Otherwise the fifteenth digit decides: 5 or more adds one to the fourteenth, carrying
    // through nines. The digits 10000000000000649 give 10000000000001; an all-nines run becomes 1
    // and thirteen zeros, one decade up.
    if (digits[14] >= '5') {
        int i = 13;
        while (i >= 0 && s.Digits[i] == '9')
            s.Digits[i--] = '0';
        if (i >= 0) {
            ++s.Digits[i];
        } else {
            s.Digits[0] = '1';
            ++s.Exponent;
        }
    }
    return s;
}

} // namespace

QString FormatDecimal(double value, int decimals)
{
    // NaN and infinities are written as zero, and a negative decimals count is treated as none.
    if (!std::isfinite(value))
        value = 0.0;
    decimals = std::max(0, decimals);
    // Fourteen significant digits first, as the amounts were always formatted,
    // so 1234.565 (stored as 1234.56499...) still rounds up.
    const TSignificant sig = significantDigits(std::fabs(value));
    const std::string_view digits(sig.Digits, 14);
    const int exponent = sig.Exponent;

    std::string intPart;
    std::string fracPart;
    // The exponent places the point among the digits. For 1234.5 the exponent 3 gives integer part
    // 1234 and fraction 5000000000. For 0.0123 (exponent -2) the integer part is 0 and the
    // fraction is one zero, then the digits. An exponent of 13 or more pads the integer part with
    // zeros.
    if (exponent >= 0) {
        const size_t intDigits = size_t(exponent) + 1;
        if (intDigits >= digits.size()) {
            intPart.append(digits).append(intDigits - digits.size(), '0');
        } else {
            intPart.append(digits.substr(0, intDigits));
            fracPart.append(digits.substr(intDigits));
        }
    } else {
        intPart = "0";
        fracPart.append(size_t(-exponent - 1), '0').append(digits);
    }
    if (fracPart.size() < size_t(decimals) + 1)
        fracPart.append(size_t(decimals) + 1 - fracPart.size(), '0');

    // Half away from zero on the magnitude.
    std::string kept = intPart;
    kept.append(fracPart, 0, size_t(decimals));
    // For 1234.565 with two decimals, kept is 123456 and the deciding digit is 5, so kept becomes
    // 123457 and the text 1234.57.
    if (fracPart[size_t(decimals)] >= '5') {
        qsizetype i = qsizetype(kept.size()) - 1;
        while (i >= 0 && kept[size_t(i)] == '9')
            kept[size_t(i--)] = '0';
        // A carry through every digit prepends a 1: 9.995 with two decimals turns kept 999 into
        // 1000, giving 10.00.
        if (i >= 0)
            ++kept[size_t(i)];
        else
            kept.insert(kept.begin(), '1');
    }
    const std::string_view all(kept);
    std::string_view whole = all.substr(0, all.size() - size_t(decimals));
    const std::string_view fraction = all.substr(all.size() - size_t(decimals));
    while (whole.size() > 1 && whole.front() == '0')
        whole.remove_prefix(1);

    // A value that rounds to zero carries no sign.
    const bool allZero = all.find_first_not_of('0') == std::string_view::npos;
    std::string out;
    out.reserve(whole.size() + fraction.size() + 2);
    // -0.004 with two decimals keeps 000, so the text is 0.00 without a minus.
    if (value < 0 && !allZero)
        out += '-';
    out.append(whole.empty() ? std::string_view("0") : whole);
    if (decimals > 0)
        out.append(1, '.').append(fraction);
    return QString::fromLatin1(out.data(), qsizetype(out.size()));
}

const cells::TCellFact& CellFact(std::span<const cells::TCellFact> facts, const cells::TCellName& cell)
{
    for (const cells::TCellFact& fact : facts) {
        if (fact.name.view() == cell.view())
            return fact;
    }
    throw std::logic_error("cell not in the form's description: " + cell.toString().toStdString());
}

QString PositionElement(const cells::TCellFact& fact, const QString& stem) { return stem + QString::number(fact.number); }

XmlElement WriteDecimalNode(XmlElement parent, const QString& name, int decimals, double value)
{
    XmlElement e = GetOrAddChild(parent, name);
    e.setText(FormatDecimal(value, decimals));
    return e;
}

XmlElement WriteIntNode(XmlElement parent, const QString& name, int value)
{
    XmlElement e = GetOrAddChild(parent, name);
    e.setText(QString::number(value));
    return e;
}

QString EDeklaracjaNamespace(const QString& templateRepositoryAddress, const QString& prefix)
{
    // The xsi prefix gets the fixed instance namespace, whatever the repository address.
    if (prefix == QLatin1String("xsi"))
        return XsiNamespace;
    const QString path = EDeclarationNamespacePath(prefix);
    // A prefix EDeclarationNamespacePath does not know yields an empty namespace, not a bare
    // address.
    if (path.isEmpty())
        return {};
    return templateRepositoryAddress + path;
}

QString MissingAnnexBuilderMessage(const QString& annexName)
{
    return QStringLiteral("E-Deklaracji nie utworzono!\r\nZałącznik ") + annexName
        + QStringLiteral(" nie ma postaci elektronicznej, którą program potrafi wysłać.\r\n"
                         "Usuń ten załącznik z deklaracji albo złóż deklarację w formie papierowej.");
}

// ---- The builder base ------------------------------------------------------

TEDeklaracja::TEDeklaracja(TQvrReport* formReport, TKreatorDane* wizardData)
    : FormReport(formReport), WizardData(wizardData)
{
}

TEDeklaracja::~TEDeklaracja() = default;

TProgramServices& TEDeklaracja::Services() const { return WizardData->Services(); }

QSqlDatabase TEDeklaracja::Database() const
{
    TdmBazaDanych* module = Services().Database;
    return module ? module->Database() : QSqlDatabase();
}

void TEDeklaracja::ShowInformation(const QString& text, int picture) const
{
    Services().Messages.ShowInformation(text, TMessagePicture(picture));
}

QString TEDeklaracja::Namespace(const QString& prefix) const
{
    return EDeklaracjaNamespace(Services().TemplateRepositoryAddress(), prefix);
}

void TEDeklaracja::CreateFrame(XmlElement host)
{
    // SetFormInfo fills these fields, so they are cleared first: a field it leaves unset ends up
    // empty instead of keeping an earlier frame's value. ResultList also returns to null, so
    // SaveToStore shows messages unless a caller sets ResultList after framing.
    ResultList = nullptr;
    RootName.clear();
    SystemCode.clear();
    FormCode.clear();
    FormVariant.clear();
    TaxCode.clear();
    ObligationKind.clear();
    SchemaVersion.clear();
    ElementPrefix.clear();
    SetFormInfo();
    // A builder made for a form it cannot write (an annex under a main return
    // that does not carry it) has no document to start.
    if (RootName.isEmpty())
        throw std::logic_error("e-declaration builder without a root element");

    if (host) {
        // forceNew gives each annex its own root, even when an annex with the same root name
        // already sits under the host.
        RootElement = GetOrAddChild(host, RootName, true);
    } else {
        const qsizetype colon = RootName.indexOf(QLatin1Char(':'));
        // An annex made on its own declares its prefix on its root; inside a
        // main return the prefix comes from the main return's root.
        XmlDocument = colon > 0
            ? zen::xml::XmlDocument::create(RootName, Namespace(RootName.left(colon)))
            : zen::xml::XmlDocument::create(RootName);
        RootElement = XmlDocument.root();
        // A prefixed root also declares etd, because the identity and address helpers write etd:
        // elements and GetOrAddChild throws on an undeclared prefix.
        if (colon > 0)
            RootElement.declareNamespace(QStringLiteral("etd"), Namespace(QStringLiteral("etd")));
    }
    HeaderElement = GetOrAddChild(RootElement, ElementPrefix + QStringLiteral("Naglowek"));
    FillHeader(HeaderElement);
}

void TEDeklaracja::FillHeader(XmlElement header)
{
    // The header's elements belong to the document's own schema: an annex
    // writes them with its prefix (the gateway rejects an annex whose header
    // is in its main return's namespace); a main return has no prefix.
    XmlElement code = GetOrAddChild(header, ElementPrefix + QStringLiteral("KodFormularza"));
    SetNodeText(code, FormCode);
    // SystemCode falls back to FormCode and is used only in kodSystemowy, which needs a variant:
    // FormCode PIT-36 with variant 1 gives "PIT-36 (1)".
    if (SystemCode.isEmpty())
        SystemCode = FormCode;
    if (!FormVariant.isEmpty())
        code.setAttribute(QStringLiteral("kodSystemowy"), QStringLiteral("%1 (%2)").arg(SystemCode, FormVariant));
    // Each attribute is written only when SetFormInfo gave it a value.
    if (!TaxCode.isEmpty())
        code.setAttribute(QStringLiteral("kodPodatku"), TaxCode);
    if (!ObligationKind.isEmpty())
        code.setAttribute(QStringLiteral("rodzajZobowiazania"), ObligationKind);
    if (!SchemaVersion.isEmpty())
        code.setAttribute(QStringLiteral("wersjaSchemy"), SchemaVersion);
    if (!FormVariant.isEmpty())
        SetNodeText(GetOrAddChild(header, ElementPrefix + QStringLiteral("WariantFormularza")), FormVariant);
}

void TEDeklaracja::ShowNotes() { ShowInformation(NotesText, 3); }

void TEDeklaracja::TaxOfficeNameByCode(const QString& code, QString& name)
{
    // The code is matched as given; the name lookups below trim the name first.
    name = queryOne(Database(), QStringLiteral("SELECT NAZWA FROM SLOW_US WHERE EDEKL_NUMER = ? ORDER BY ID"), code);
}

void TEDeklaracja::TaxOfficeCodeByName(const QString& name, QString& code)
{
    code = queryOne(Database(), QStringLiteral("SELECT EDEKL_NUMER FROM SLOW_US WHERE NAZWA = ? ORDER BY ID"), name.trimmed());
}

void TEDeklaracja::OfficeHeadCodeByName(const QString& name, QString& code)
{
    code = queryOne(Database(), QStringLiteral("SELECT KOD FROM SLOW_NACZUS WHERE NAZWA = ? ORDER BY ID"), name.trimmed());
}

QString TEDeklaracja::CountryCodeByName(const QString& name)
{
    return CountryNameToCode(name, Services().Database);
}

void TEDeklaracja::WritePersonIdentity(XmlElement parent, const TOsobaDane& person)
{
    // An identifier of eleven characters after trimming is written as PESEL. Anything else goes to
    // NIP, built from the untrimmed text with its dashes removed, so "123-456-78-90" becomes
    // 1234567890.
    const QString id = person.Identifier.trimmed();
    // The identifier goes in without the blanks around it: the gateway's types
    // allow digits only.
    if (id.size() == 11)
        SetNodeText(GetOrAddChild(parent, QStringLiteral("etd:PESEL")), id);
    else
        SetNodeText(GetOrAddChild(parent, QStringLiteral("etd:NIP")), StripDashes(person.Identifier));
    SetNodeText(GetOrAddChild(parent, QStringLiteral("etd:ImiePierwsze")), CleanText(person.FirstName, 30));
    SetNodeText(GetOrAddChild(parent, QStringLiteral("etd:Nazwisko")), CleanText(person.Surname, 40));
    SetNodeText(GetOrAddChild(parent, QStringLiteral("etd:DataUrodzenia")), DateToIsoText(person.BirthDate));
}

void TEDeklaracja::WriteResidenceAddress(XmlElement parent, const TAdresDane& a, bool houseAlways)
{
    auto text = [this](XmlElement p, const char* name, const QString& value, int max) {
        SetNodeText(GetOrAddChild(p, QString::fromLatin1(name)), CleanText(value, max));
    };
    // Optional elements are written when typed at all (blanks included).
    auto optional = [&](XmlElement p, const char* name, const QString& value, int max) {
        if (!value.isEmpty())
            text(p, name, value, max);
    };
    // Writes street, house and flat in that order; the house is forced only on request, and never
    // for a foreign address.
    auto building = [&](XmlElement p, bool house) {
        optional(p, "etd:Ulica", a.Street, 65);
        if (house)
            text(p, "etd:NrDomu", a.House, 9);
        else
            optional(p, "etd:NrDomu", a.House, 9);
        optional(p, "etd:NrLokalu", a.Flat, 10);
    };
    // The country is upper-cased in ASCII only, so " polska " matches while other letters keep
    // their case.
    QString country = a.Country.trimmed();
    for (QChar& c : country)
        if (c >= QLatin1Char('a') && c <= QLatin1Char('z'))
            c = QChar(c.unicode() - 32);
    if (country == QLatin1String("POLSKA")) {
        XmlElement pol = GetOrAddChild(parent, QStringLiteral("etd:AdresPol"));
        SetNodeText(GetOrAddChild(pol, QStringLiteral("etd:KodKraju")), QStringLiteral("PL"));
        text(pol, "etd:Wojewodztwo", a.Province, 36);
        text(pol, "etd:Powiat", a.County, 36);
        text(pol, "etd:Gmina", a.Commune, 36);
        building(pol, houseAlways);
        text(pol, "etd:Miejscowosc", a.Town, 56);
        text(pol, "etd:KodPocztowy", a.PostalCode, 8);
        text(pol, "etd:Poczta", a.PostOffice, 56);
    } else {
        XmlElement zagr = GetOrAddChild(parent, QStringLiteral("etd:AdresZagr"));
        SetNodeText(GetOrAddChild(zagr, QStringLiteral("etd:KodKraju")), CountryCodeByName(a.Country));
        // A foreign address writes the postal code before the town and the building after it,
        // unlike the Polish order.
        optional(zagr, "etd:KodPocztowy", a.PostalCode, 8);
        text(zagr, "etd:Miejscowosc", a.Town, 56);
        building(zagr, false);
    }
}

bool TEDeklaracja::IsValidKRS(const QString& text) const
{
    const QString t = text.trimmed();
    return !t.isEmpty() && t != QLatin1String("0000000000");
}

QString TEDeklaracja::CleanText(const QString& text, int maxLength) const
{
    QString s = trimControls(text);
    // A negative maxLength means no limit. The cut comes before whitespace is collapsed, so the
    // result can end up shorter than maxLength.
    if (maxLength >= 0 && s.size() > maxLength) {
        s.truncate(maxLength);
        // Never leave half of a character outside the basic plane.
        if (!s.isEmpty() && s.back().isHighSurrogate())
            s.chop(1);
    }
    // Line breaks and tabs become spaces, then runs of spaces shrink to one: "a\t\n b" gives "a
    // b".
    s.replace(QLatin1Char('\n'), QLatin1Char(' '));
    s.replace(QLatin1Char('\r'), QLatin1Char(' '));
    s.replace(QLatin1Char('\t'), QLatin1Char(' '));
    while (s.contains(QLatin1String("  ")))
        s.replace(QLatin1String("  "), QLatin1String(" "));
    return trimControls(s);
}

QString TEDeklaracja::StripDashes(const QString& text) const
{
    QString s = text;
    s.remove(QLatin1Char('-'));
    return trimControls(s);
}

QString TEDeklaracja::DateToIsoText(double date) const
{
    return SerialToDateTime(date).date().toString(QStringLiteral("yyyy-MM-dd"));
}

namespace {

void adoptNamespace(XmlElement element, const QString& uri)
{
    // Only elements with neither a prefix nor a namespace take the URI, but the recursion still
    // visits the children of prefixed elements.
    if (element.prefix().isEmpty() && element.namespaceUri().isEmpty())
        element.setNamespace(uri);
    for (XmlElement child = element.firstChild(); child; child = child.nextSibling())
        adoptNamespace(child, uri);
}

} // namespace

void TEDeklaracja::SetDefaultNamespace(const QString& uri)
{
    RootElement.declareNamespace(QString(), uri);
    adoptNamespace(RootElement, uri);
}

void TEDeklaracja::DeclarePrefix(const QString& prefix)
{
    RootElement.declareNamespace(prefix, Namespace(prefix));
}

void TEDeklaracja::Generate() { Build(); }

QString TEDeklaracja::DocumentText() const
{
    // Returns empty when XmlDocument is null; CreateFrame with a host does not create one.
    if (XmlDocument.isNull())
        return {};
    return XmlDocument.toString(true);
}
