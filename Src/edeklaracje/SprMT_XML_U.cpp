#include "SprMT_XML_U.h"

#include "Cells_SPRMT.h"
#include "EDeklaracjeFabryka_U.h"
#include "PodmiotZalacznika_U.h"

using zen::xml::XmlElement;

ZEN_REGISTER_EDEKLARACJA_BUILDER(FormKind::SPRMT, TEDeklaracjaRole::Annex, TSpr_MT_XML);

namespace {

using namespace cells::SPRMT;

// A text position: its element number, the cell, the length it is cut to.
struct TText {
    int element;
    cells::TCellName cell;
    int maxLength;
};
// The counterparty's address, each written when typed.
constexpr TText AddressBeforeTown[] = {
    { 18, kom_sprMT_wojewodztwo, 36 }, { 19, kom_sprMT_powiat, 36 }, { 20, kom_sprMT_gmina, 36 },
    { 21, kom_sprMT_ulica, 65 },       { 22, kom_sprMT_nrdomu, 9 },  { 23, kom_sprMT_nrlokalu, 10 },
};
constexpr TText AddressAfterTown[] = { { 25, kom_sprMT_kod, 20 }, { 26, kom_sprMT_poczta, 56 } };
// The method and its terms, always written.
constexpr TText Method[] = {
    { 27, kom_sprMT_metoda, 240 }, { 28, kom_sprMT_wielkosc_sprzedazy, 240 },
    { 29, kom_sprMT_ceny, 240 },   { 30, kom_sprMT_okres, 240 },
};

} // namespace

void TSpr_MT_XML::SetFormInfo()
{
    FormCode = QStringLiteral("SPR/MT");
    SystemCode = QStringLiteral("SPR/MT");
    FormVariant = QStringLiteral("1");
    SchemaVersion = QStringLiteral("2-0E");
    const QString prefix = AnnexPrefix(FormReport, FormKind::SPRMT);
    if (prefix.isEmpty())
        return;
    RootName = prefix + QStringLiteral(":Zalacznik_SPR_MT");
    ElementPrefix = prefix + QLatin1Char(':');
}

void TSpr_MT_XML::GetFileName(QString& name)
{
    name = QStringLiteral("SPR_MT_ZA") + DateToIsoText(CellDate(kom_sprMT_data_od)) + QLatin1Char('_')
        + DateToIsoText(CellDate(kom_sprMT_data_do)) + QLatin1Char('_') + CellText(kom_sprMT_NIP);
}

void TSpr_MT_XML::Build()
{
    TEDeklaracja::Build();
    const QString& p = ElementPrefix;
    auto date = [this](const cells::TCellName& cell) { return DateToIsoText(CellDate(cell)); };

    XmlElement from = GetOrAddChild(HeaderElement, p + QStringLiteral("OkresOd"));
    SetNodeText(from, date(kom_sprMT_data_od));
    from.setAttribute(QStringLiteral("poz"), QStringLiteral("P_4"));
    XmlElement to = GetOrAddChild(HeaderElement, p + QStringLiteral("OkresDo"));
    SetNodeText(to, date(kom_sprMT_data_do));
    to.setAttribute(QStringLiteral("poz"), QStringLiteral("P_5"));

    // The subject and the positions belong to the annex's own schema, as its
    // header does: without the prefix they would fall into the main return's
    // namespace, where the gateway does not accept them.
    XmlElement subject = GetOrAddChild(RootElement, p + QStringLiteral("Podmiot1"));
    subject.setAttribute(QStringLiteral("rola"), QStringLiteral("Podatnik"));
    XmlElement person = GetOrAddChild(subject, QStringLiteral("etd:OsobaFizyczna"));
    SetNodeText(GetOrAddChild(person, QStringLiteral("etd:NIP")), StripDashes(CellText(kom_sprMT_NIP)));
    SetNodeText(GetOrAddChild(person, QStringLiteral("etd:ImiePierwsze")), CleanText(CellText(kom_sprMT_imie), 30));
    SetNodeText(GetOrAddChild(person, QStringLiteral("etd:Nazwisko")), CleanText(CellText(kom_sprMT_nazwisko), 40));
    SetNodeText(GetOrAddChild(person, QStringLiteral("etd:DataUrodzenia")), date(kom_sprMT_data_ur));

    XmlElement positions = GetOrAddChild(RootElement, p + QStringLiteral("PozycjeSzczegolowe"));
    auto put = [&](int n, const QString& text) { SetNodeText(GetOrAddChild(positions, p + QStringLiteral("P_%1").arg(n)), text); };
    auto text = [&](const TText& t) { put(t.element, CleanText(CellText(t.cell), t.maxLength)); };
    auto typed = [&](const TText& t) {
        if (!CellText(t.cell).isEmpty())
            text(t);
    };

    put(7, date(kom_sprMT_decyzja_data));
    text({ 8, kom_sprMT_decyzja_numer, 20 });
    put(9, date(kom_sprMT_decyzja_okres_od));
    put(10, date(kom_sprMT_decyzja_okres_do));
    // The kind of agreement: the first ticked in this order.
    if (CellBool(kom_sprMT_rodzaj_jednostronne))
        put(11, QStringLiteral("1"));
    else if (CellBool(kom_sprMT_rodzaj_dwustronne))
        put(11, QStringLiteral("2"));
    else if (CellBool(kom_sprMT_rodzaj_wielostronne))
        put(11, QStringLiteral("3"));
    text({ 12, kom_sprMT_podmiot_nazwisko, 240 });
    if (!CellText(kom_sprMT_podmiot_imie).trimmed().isEmpty())
        text({ 13, kom_sprMT_podmiot_imie, 30 });

    // A foreign counterparty by its foreign number and country; a Polish one
    // (or one without a country) by its NIP, with a foreign number too when
    // typed.
    const QString country = CellText(kom_sprMT_kraj);
    const QString countryCode = CountryCodeByName(country);
    const bool foreign = !country.trimmed().isEmpty() && countryCode != QLatin1String("PL");
    const QString foreignNumber = CellText(kom_sprMT_podmiot_NIP_zagraniczny);
    if (!foreign)
        put(14, StripDashes(CellText(kom_sprMT_podmiot_NIP)));
    if (foreign || !foreignNumber.trimmed().isEmpty()) {
        put(15, CleanText(foreignNumber, 30));
        put(16, countryCode);
    }
    SetNodeText(GetOrAddChild(positions, p + QStringLiteral("P_17A")), countryCode);
    for (const TText& t : AddressBeforeTown)
        typed(t);
    text({ 24, kom_sprMT_miejscowosc, 56 });
    for (const TText& t : AddressAfterTown)
        typed(t);
    for (const TText& t : Method)
        text(t);
    if (!CellText(kom_sprMT_rodzaj_zmiany).trimmed().isEmpty()) {
        text({ 31, kom_sprMT_rodzaj_zmiany, 240 });
        text({ 32, kom_sprMT_przyczyna_zmiany, 240 });
        text({ 33, kom_sprMT__skutki_finansowe, 240 });
    }
    put(34, date(kom_sprMT_data_wypelnienia));
}
