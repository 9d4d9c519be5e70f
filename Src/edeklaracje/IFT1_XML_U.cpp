/*
 * Builds the IFT-1 or IFT-1R document from the form report's cells. Build calls
 * TEDeklaracja::Build and then writes, in document order: the header's purpose, period and office;
 * the payer with its seat; the foreign recipient; the income positions; the notice; any annexes.
 * Last it saves the summary values. Kind() reads the kind from the report's Tag. The kind picks
 * the system code and the namespace, decides whether P_75 is written, and gives the stored form
 * name. Both kinds use this one class and the same cell names.
 */
#include "IFT1_XML_U.h"

#include "Cells_IFT1.h"
#include "EDeklaracjeFabryka_U.h"
#include "FormKinds_U.h"
#include "QvrReport.h"

using zen::xml::XmlElement;

// The macro registers the class for IFT-1. The registrar below registers the same class a second
// time, for IFT-1R, under the name "TIFT_1_XML" with the same factory.
ZEN_REGISTER_EDEKLARACJA_BUILDER(FormKind::IFT1, TEDeklaracjaRole::MainReturn, TIFT_1_XML);
// The annual variant is written by the same builder.
static const TEDeklaracjaBuilderRegistrar zenEDeklaracjaBuilderRegistrarIFT1R(FormKind::IFT1R, "TIFT_1_XML",
                                                                              TEDeklaracjaRole::MainReturn,
                                                                              &MakeRegisteredBuilder<TIFT_1_XML>);

namespace {

// IFT-1 and IFT-1R name their cells alike.
using namespace cells::IFT1;

// number becomes the element name P_<number>. cell is read with CellFloat.
struct TPosition {
    int number;
    cells::TCellName cell;
    // The digits WriteDecimalNode writes. Interest and the art. 29/30a kind use two in all four
    // positions; the other kinds use two only at the rate.
    int decimals;
};

// Four positions per kind of income: exempt, taxed, the rate and the tax
// collected. The names are the template's own, odd letters included.
constexpr TPosition Incomes[] = {
    { 35, kom_ift_przychod_zeglugi_zw, 0 },             { 36, kom_ift_przychod_zeglugi_opodatkowany, 0 },
    { 37, kom_ift_przychod_zeglugi_podatek, 2 },        { 38, kom_ift_przychod_zeglugi_pobranypodatek, 0 },
    { 39, kom_ift_przychod_dywidendy_zw, 0 },           { 40, kom_ift_przychod_dywidendy_opodatkowany, 0 },
    { 41, kom_ift_przychod_dywidendy_podatek, 2 },      { 42, kom_ift_przychod_dywidendy_pobranypodatek, 0 },
    { 43, kom_ift_przychod_odsetkii_zw, 2 },            { 44, kom_ift_przychod_odsetki_opodatkowany, 2 },
    { 45, kom_ift_przychod_odsetki_podatek, 2 },        { 46, kom_ift_przychod_odsetki_pobranypodatek, 2 },
    { 47, kom_ift_przychod_licencje_zw, 0 },            { 48, kom_ift_przychod_licencjei_opodatkowany, 0 },
    { 49, kom_ift_przychod_licencje_podatek, 2 },       { 50, kom_ift_przychod_licencje_pobranypodatek, 0 },
    { 51, kom_ift_przychod_wolnezawodyi_zw, 0 },        { 52, kom_ift_przychod_wolnezawody_opodatkowany, 0 },
    { 53, kom_ift_przychod_wolnezawody_podatek, 2 },    { 54, kom_ift_przychod_wolnezawody_pobranypodatek, 0 },
    { 55, kom_ift_przychod_dyrektorzy_zw, 0 },          { 56, kom_ift_przychod_dyrektorzyi_opodatkowany, 0 },
    { 57, kom_ift_przychod_dyrektorzy_podatek, 2 },     { 58, kom_ift_przychod_dyrektorzy_pobranypodatek, 0 },
    { 59, kom_ift_przychod_artysci_zw, 0 },             { 60, kom_ift_przychod_artysci_opodatkowany, 0 },
    { 61, kom_ift_przychod_artysci_podatek, 2 },        { 62, kom_ift_przychod_artysci_pobranypodatek, 0 },
    { 63, kom_ift_przychod_emerytury_zw, 0 },           { 64, kom_ift_przychod_emerytury_opodatkowany, 0 },
    { 65, kom_ift_przychod_emerytury_podatek, 2 },      { 66, kom_ift_przychod_emerytury_pobranypodatek, 0 },
    { 67, kom_ift_przychod_inne_zw, 0 },                { 68, kom_ift_przychod_inne_opodatkowany, 0 },
    { 69, kom_ift_przychod_innei_podatek, 2 },          { 70, kom_ift_przychod_inne_pobranypodatek, 0 },
    { 71, kom_ift_przychod_art29_30a_zw, 2 },           { 72, kom_ift_przychod_art29_30a_opodatkowany, 2 },
    { 73, kom_ift_przychod_art29_30a_podatek, 2 },      { 74, kom_ift_przychod_art29_30a_pobranypodatek, 2 },
};

// TPayerCells holds strings, so each cell name is turned into its text here. The natural-person
// box is kom_ift_rodzaj_2.
const TEmployerEDeklaracja::TPayerCells Payer = { kom_ift_rodzaj_2.toString(), kom_ift_nip.toString(),
                                                  kom_ift__imie.toString(),    kom_ift__nazwisko.toString(),
                                                  kom_ift__data_ur.toString(), kom_ift__pelna_nazwa.toString() };

} // namespace

// Only the low byte of Tag is the kind, so for example a Tag of 0x1234 gives 0x34. The callers
// below treat any kind other than FormKind::IFT1 as IFT-1R.
int TIFT_1_XML::Kind() const { return FormReport->Tag & 0xFF; }

void TIFT_1_XML::SetFormInfo()
{
    RootName = QStringLiteral("Deklaracja");
    SystemCode = Kind() == FormKind::IFT1 ? QStringLiteral("IFT-1") : QStringLiteral("IFT-1R");
    FormCode = QStringLiteral("IFT-1/IFT-1R");
    FormVariant = QStringLiteral("13");
    TaxCode = QStringLiteral("PIT");
    ObligationKind = QStringLiteral("Z");
    // With no prefix, the form's own elements are written unprefixed, in the default namespace
    // that DeclareRoot sets.
    SchemaVersion = QStringLiteral("1-0E");
    ElementPrefix.clear();
}

void TIFT_1_XML::GetFileName(QString& name)
{
    // The period dates come first and then the payer's NIP exactly as typed, dashes included.
    name = QStringLiteral("PIT_IFT-1_ZA_") + DateToIsoText(CellDate(kom_ift_od)) + QLatin1Char('_')
           + DateToIsoText(CellDate(kom_ift_do)) + QLatin1Char('_') + CellText(kom_ift_nip);
}

void TIFT_1_XML::Build()
{
    // IsCorrection must be set before DeclareRoot, because it decides whether zzu is declared for
    // the ORD-ZU annex. No schema location or schema instance is declared.
    TEDeklaracja::Build();
    IsCorrection = CellBool(kom_ift_cel_2);
    // The ternary maps any kind other than IFT1 to IFT1R, so the namespace is always one of those
    // two.
    DeclareRoot(Kind() == FormKind::IFT1 ? FormKind::IFT1 : FormKind::IFT1R, false, false, IsCorrection);

    // This header is written here rather than through WriteHeader because the form has a period
    // instead of a year. The order is CelZlozenia (P_7), OkresOd (P_4), OkresDo (P_5), KodUrzedu.
    XmlElement purpose = GetOrAddChild(HeaderElement, QStringLiteral("CelZlozenia"));
    purpose.setText(IsCorrection ? QStringLiteral("2") : QStringLiteral("1"));
    purpose.setAttribute(QStringLiteral("poz"), QStringLiteral("P_7"));
    XmlElement from = GetOrAddChild(HeaderElement, QStringLiteral("OkresOd"));
    SetNodeText(from, DateToIsoText(CellDate(kom_ift_od)));
    from.setAttribute(QStringLiteral("poz"), QStringLiteral("P_4"));
    XmlElement to = GetOrAddChild(HeaderElement, QStringLiteral("OkresDo"));
    SetNodeText(to, DateToIsoText(CellDate(kom_ift_do)));
    to.setAttribute(QStringLiteral("poz"), QStringLiteral("P_5"));
    QString office;
    TaxOfficeCodeByName(CellText(kom_ift_urzad), office);
    SetNodeText(GetOrAddChild(HeaderElement, QStringLiteral("KodUrzedu")), office);

    // WritePayer returns Podmiot1, so the seat is added inside it after the payer's identity. The
    // firm's NIP and name take the etd: prefix.
    WriteSeat(WritePayer(QStringLiteral("Płatnik/Podmiot Wypłacający"), Payer, QStringLiteral("etd:")));
    WriteRecipient();
    WritePositions(GetOrAddChild(RootElement, QStringLiteral("PozycjeSzczegolowe")));
    SetNodeText(GetOrAddChild(RootElement, QStringLiteral("Pouczenie")),
                QStringLiteral("Za uchybienie obowiązkom płatnika/podmiotu grozi odpowiedzialność przewidziana w Kodeksie "
                               "karnym skarbowym. [The infringement of tax remitter/entity duties shall be subject to the "
                               "sanctions provided for the Fiscal Penal Code]."));
    // Zalaczniki is made only when the report has annexes.
    if (FormReport->Annexes()->Count() > 0)
        BuildAnnexes(GetOrAddChild(RootElement, QStringLiteral("Zalaczniki")), FormReport);

    // The store gets the payer's NIP and name, the kind's display name, and the tax office as the
    // typed name rather than its code. No recipient data is stored.
    TEDeklaracjaStoredValues stored;
    FillStoredEmployer(stored, Payer);
    stored.FormName = FormKindInfo(Kind()).DisplayName;
    stored.TaxOffice = CellText(kom_ift_urzad);
    SaveToStore(stored);
}

void TIFT_1_XML::WriteSeat(XmlElement payer)
{
    XmlElement seat = GetOrAddChild(payer, QStringLiteral("AdresZamieszkaniaSiedziby"));
    seat.setAttribute(QStringLiteral("rodzajAdresu"), QStringLiteral("RAD"));
    // The seat's country cell chooses between a Polish address (fixed "PL", the administrative
    // units and the post office) and a foreign one. Every element name carries the etd: prefix.
    const bool poland = IsPoland(CellText(kom_ift_kraj_siedziby));
    XmlElement address = GetOrAddChild(seat, poland ? QStringLiteral("etd:AdresPol") : QStringLiteral("etd:AdresZagr"));
    auto text = [&](const char* name, const QString& value) { SetNodeText(GetOrAddChild(address, QString::fromLatin1(name)), value); };
    auto cell = [&](const char* name, const cells::TCellName& source, int max) { text(name, CleanText(CellText(source), max)); };
    auto optional = [&](const char* name, const cells::TCellName& source, int max) {
        if (!CellText(source).isEmpty())
            cell(name, source, max);
    };
    // Each optional element is written when its cell holds any text, blanks included.
    if (poland) {
        text("etd:KodKraju", QStringLiteral("PL"));
        cell("etd:Wojewodztwo", kom_ift_wojewodztwo_siedzibyk, 36);
        cell("etd:Powiat", kom_ift_powiat_siedziby, 36);
        cell("etd:Gmina", kom_ift_gmina_siedziby, 36);
        optional("etd:Ulica", kom_ift_ulica_siedziby, 65);
        optional("etd:NrDomu", kom_ift_nrdomu_siedziby, 9);
        optional("etd:NrLokalu", kom_ift_nrlokalu_siedziby, 10);
        cell("etd:Miejscowosc", kom_ift_miejscowosc_siedziby, 56);
        cell("etd:KodPocztowy", kom_ift_kod_siedziby, 8);
        cell("etd:Poczta", kom_ift_poczta_siedziby, 56);
    } else {
        // For a foreign seat, the order is country, optional postal code, town, then street, house
        // and flat. The postal code is required only in the Polish branch.
        text("etd:KodKraju", CountryCodeByName(CellText(kom_ift_kraj_siedziby)));
        optional("etd:KodPocztowy", kom_ift_kod_siedziby, 8);
        cell("etd:Miejscowosc", kom_ift_miejscowosc_siedziby, 56);
        optional("etd:Ulica", kom_ift_ulica_siedziby, 65);
        optional("etd:NrDomu", kom_ift_nrdomu_siedziby, 9);
        optional("etd:NrLokalu", kom_ift_nrlokalu_siedziby, 10);
    }
}

void TIFT_1_XML::WriteRecipient()
{
    XmlElement subject = GetOrAddChild(RootElement, QStringLiteral("Podmiot2"));
    subject.setAttribute(QStringLiteral("rola"), QStringLiteral("Odbiorca Należności"));
    // The recipient is a foreign natural person. There is no PESEL or NIP, only the foreign number
    // with positions P_26 to P_28A.
    XmlElement person = GetOrAddChild(subject, QStringLiteral("OsobaFizZagr"));
    auto text = [this](XmlElement parent, const QString& name, const QString& value, const char* position = nullptr) {
        WriteText(parent, name, value, position);
    };
    text(person, QStringLiteral("ImiePierwsze"), CleanText(CellText(kom_ift_imie_odbiorcy), 30));
    text(person, QStringLiteral("Nazwisko"), CleanText(CellText(kom_ift_nazwisko_odbiorcy), 40));
    text(person, QStringLiteral("DataUrodzenia"), DateToIsoText(CellDate(kom_ift_dataurodzenia_odbiorcy)));
    text(person, QStringLiteral("MiejsceUrodzenia"), CleanText(CellText(kom_ift_miejsceurodzenia_odbiorcy), 30));
    text(person, QStringLiteral("ImieOjca"), CleanText(CellText(kom_ift_imieojca_odbiorcy), 30));
    text(person, QStringLiteral("ImieMatki"), CleanText(CellText(kom_ift_imiematki_odbiorcy), 30));
    const QString number = CellText(kom_ift_nip_odbiorcyk).trimmed();
    // The kind of document and the issuing country are written only with a non-blank number.
    if (!number.isEmpty()) {
        text(person, QStringLiteral("NrId"), CleanText(number, 50), "P_26");
        text(person, QStringLiteral("RodzajNrId"), ForeignDocumentCode(CellText(kom_ift_rodzajnip_odbiorcy).trimmed()), "P_27");
        text(person, QStringLiteral("KodKrajuWydania"), CountryCodeByName(CellText(kom_ift_krajnip_odbiorcy)), "P_28A");
    }

    XmlElement address = GetOrAddChild(subject, QStringLiteral("AdresZamieszkania"));
    address.setAttribute(QStringLiteral("rodzajAdresu"), QStringLiteral("RAD"));
    // The recipient's country always goes through CountryCodeByName, even for Poland. Postal code
    // and town are written even when empty, and there is no AdresPol or AdresZagr wrapper.
    text(address, QStringLiteral("etd:KodKraju"), CountryCodeByName(CellText(kom_ift_kraj_odbiorcy)));
    text(address, QStringLiteral("etd:KodPocztowy"), CleanText(CellText(kom_ift_kod_odbiorcy), 8));
    text(address, QStringLiteral("etd:Miejscowosc"), CleanText(CellText(kom_ift_miejscowosc_odbiorcy), 56));
    const std::tuple<const char*, cells::TCellName, int> optional[] = {
        { "etd:Ulica", kom_ift_ulica_odbiorcy, 65 },
        { "etd:NrDomu", kom_ift_nrdomu_odbiorcy, 9 },
        { "etd:NrLokalu", kom_ift_nrlokalu_odbiorcy, 10 },
    };
    // A street, house or flat cell holding only blanks still counts as typed and is written.
    for (const auto& [name, cell, max] : optional)
        if (!CellText(cell).isEmpty())
            text(address, QString::fromLatin1(name), CleanText(CellText(cell), max));
}

void TIFT_1_XML::WritePositions(XmlElement positions)
{
    // Every row of Incomes is passed to WriteDecimalNode, P_35 to P_74 in order, with no test on
    // its value.
    for (const TPosition& p : Incomes)
        WriteDecimalNode(positions, QStringLiteral("P_%1").arg(p.number), p.decimals, CellFloat(p.cell));
    // The filing date P_75 is written only for IFT-1, and only when the date is above zero. The
    // transfer date P_76 follows the same date test for both kinds.
    if (Kind() == FormKind::IFT1 && CellDate(kom_ift_informacje_datazlozenia) > 0)
        SetNodeText(GetOrAddChild(positions, QStringLiteral("P_75")), DateToIsoText(CellDate(kom_ift_informacje_datazlozenia)));
    if (CellDate(kom_ift_informacje_dataprzekazania) > 0)
        SetNodeText(GetOrAddChild(positions, QStringLiteral("P_76")), DateToIsoText(CellDate(kom_ift_informacje_dataprzekazania)));
}
