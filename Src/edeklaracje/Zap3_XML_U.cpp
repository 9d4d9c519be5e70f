/*
 * Builds the ZAP-3 update as an XML document from the form's cells, and is registered with the
 * builder factory for this form kind in the main-return role. SetFormInfo fixes the root name,
 * form code, variant and schema version, and GetFileName joins the first name and surname. Build
 * runs the base build and declares the root. It then fills the header, the filer, the residence
 * address, an optional contact block with its own correspondence address, and the bank account or
 * its resignation. Last, it saves a summary of identity values to the store.
 */
#include "Zap3_XML_U.h"

#include "Cells_ZAP3.h"
#include "EDeklaracjeFabryka_U.h"

using zen::xml::XmlElement;

// Ties FormKind::ZAP3 in the MainReturn role to TZap_3_XML through the factory macro.
ZEN_REGISTER_EDEKLARACJA_BUILDER(FormKind::ZAP3, TEDeklaracjaRole::MainReturn, TZap_3_XML);

namespace {

using namespace cells::ZAP3;

// The country text is Poland: trimmed, in capitals of the plain letters.
bool isPoland(const QString& country)
{
    QString c = country.trimmed();
    // Only ASCII a–z are lowered by 32 code points ('p' 112 becomes 'P' 80), so " polska " ends as
    // "POLSKA" and matches. Any other character stays as typed.
    for (QChar& ch : c)
        if (ch >= QLatin1Char('a') && ch <= QLatin1Char('z'))
            ch = QChar(ch.unicode() - 32);
    return c == QLatin1String("POLSKA");
}

} // namespace

void TZap_3_XML::SetFormInfo()
{
    RootName = QStringLiteral("ZgloszenieNIP");
    FormCode = QStringLiteral("ZAP-3");
    FormVariant = QStringLiteral("4");
    SchemaVersion = QStringLiteral("1-0E");
}

void TZap_3_XML::GetFileName(QString& name)
{
    // The cells are used as typed, untrimmed: first name A and surname B give ZAP_3_DLA_A_B.
    name = QStringLiteral("ZAP_3_DLA_") + CellText(kom_zap3_imie) + QLatin1Char('_') + CellText(kom_zap3_nazwisko);
}

void TZap_3_XML::Build()
{
    // The base part runs before anything of this form is added.
    TEDeklaracja::Build();
    DeclareRoot(FormKind::ZAP3, false);

    // The purpose code is fixed at 1 for this form. The date comes from the fill-in date cell,
    // turned to ISO text.
    SetNodeText(GetOrAddChild(HeaderElement, QStringLiteral("CelZlozenia")), QStringLiteral("1"));
    SetNodeText(GetOrAddChild(HeaderElement, QStringLiteral("Data")), DateToIsoText(CellDate(kom_zap3_datawypelnienia)));
    // The update goes to the head of the office, whose code is of his own.
    // The dictionary holds the names in capitals; the cell is typed by hand.
    QString headCode;
    // headCode starts empty, so whatever the lookup leaves in it, an empty string included, is
    // what KodUrzedu gets. The stored values at the end use OfficeHeadNameToCode on the cell as
    // typed, without upper-casing.
    OfficeHeadCodeByName(CellText(kom_zap3_urzad).toUpper(), headCode);
    SetNodeText(GetOrAddChild(HeaderElement, QStringLiteral("KodUrzedu")), headCode);

    XmlElement subject = GetOrAddChild(RootElement, QStringLiteral("Podmiot1"));
    // The filer's subject is marked by its rola attribute, the same attribute
    // ReadAuthorisationIdentity searches for.
    subject.setAttribute(QStringLiteral("rola"), QStringLiteral("Składający"));
    XmlElement person = GetOrAddChild(subject, QStringLiteral("OsobaFizyczna"));
    // The PESEL goes in without the blanks around it: the types allow digits only.
    SetNodeText(GetOrAddChild(person, QStringLiteral("PESEL")), CellText(kom_zap3_pesel).trimmed());
    // Surname and first name go through CleanText with limits 30 and 40 before being raised to
    // capitals.
    SetNodeText(GetOrAddChild(person, QStringLiteral("Nazwisko")), CleanText(CellText(kom_zap3_nazwisko), 30).toUpper());
    SetNodeText(GetOrAddChild(person, QStringLiteral("ImiePierwsze")), CleanText(CellText(kom_zap3_imie), 40).toUpper());

    // Reads ten address cells as typed into TAdresDane and writes them under a new or existing
    // child of parent named name, with rodzajAdresu set to kind. It serves both the residence
    // address (RAD, under Podmiot1) and the correspondence address (KOR, under Kontakt).
    auto address = [this](XmlElement parent, const char* name, const char* kind, const cells::TCellName& country,
                          const cells::TCellName& province, const cells::TCellName& county, const cells::TCellName& commune,
                          const cells::TCellName& street, const cells::TCellName& house, const cells::TCellName& flat,
                          const cells::TCellName& town, const cells::TCellName& postalCode, const cells::TCellName& postOffice) {
        XmlElement a = GetOrAddChild(parent, QString::fromLatin1(name));
        a.setAttribute(QStringLiteral("rodzajAdresu"), QString::fromLatin1(kind));
        TAdresDane d;
        d.Country = CellText(country);
        d.Province = CellText(province);
        d.County = CellText(county);
        d.Commune = CellText(commune);
        d.Street = CellText(street);
        d.House = CellText(house);
        d.Flat = CellText(flat);
        d.Town = CellText(town);
        d.PostalCode = CellText(postalCode);
        d.PostOffice = CellText(postOffice);
        // A Polish address always has its house number.
        WriteResidenceAddress(a, d, true);
    };
    address(subject, "AdresZamieszkania", "RAD", kom_zap3_kraj, kom_zap3_wojewodztwo, kom_zap3_powiat, kom_zap3_gmina,
            kom_zap3_ulica, kom_zap3_nrdomu, kom_zap3_nrlokalu, kom_zap3_miejscowosc, kom_zap3_kodpocztowy,
            kom_zap3_poczta);

    // Contact data. The electronic address and the correspondence address
    // belong to it too, so it is made for them even without a telephone, a
    // fax or an e-mail address.
    const QString phone = CellText(kom_zap3_telefon).trimmed();
    const QString fax = CellText(kom_zap3_fax).trimmed();
    const QString email = CellText(kom_zap3_email).trimmed();
    const bool resignsAddress = CellBool(kom_zap3_adres_elektroniczny_rezygnacja);
    // The electronic address counts only when it is not given up and its cell is not blank. The
    // correspondence address is decided by its country cell alone.
    const bool electronic = !resignsAddress && !CellText(kom_nip7_adres_elektroniczny).trimmed().isEmpty();
    const bool correspondence = !CellText(kom_zap3_korespondencja_kraj).trimmed().isEmpty();
    // contact stays a default element unless one of the five conditions holds. Each later write
    // into it sits behind one of those same conditions, and the electronic branch is reached only
    // when electronic is true, so nothing goes into the default element.
    XmlElement contact;
    if (!phone.isEmpty() || !fax.isEmpty() || !email.isEmpty() || electronic || correspondence)
        contact = GetOrAddChild(RootElement, QStringLiteral("Kontakt"));
    if (!phone.isEmpty())
        SetNodeText(GetOrAddChild(contact, QStringLiteral("Telefon")), CleanText(phone, 40));
    if (!fax.isEmpty())
        SetNodeText(GetOrAddChild(contact, QStringLiteral("Faks")), CleanText(fax, 40));
    if (!email.isEmpty())
        SetNodeText(GetOrAddChild(contact, QStringLiteral("Email")), CleanText(email, 200));
    // Rezygnacja sits on the root, not under Kontakt. If the bank account is given up as well, the
    // second GetOrAddChild finds the same element, so the document holds one Rezygnacja with T.
    if (resignsAddress)
        SetNodeText(GetOrAddChild(RootElement, QStringLiteral("Rezygnacja")), QStringLiteral("T"));
    else if (electronic)
        SetNodeText(GetOrAddChild(contact, QStringLiteral("AdresElektroniczny")),
                    CleanText(CellText(kom_nip7_adres_elektroniczny), 200));
    if (correspondence)
        address(contact, "AdresKorespondencyjny", "KOR", kom_zap3_korespondencja_kraj,
                kom_zap3_korespondencja_wojewodztwo, kom_zap3_korespondencja_powiat, kom_zap3_korespondencja_gmina,
                kom_zap3_korespondencja_ulica, kom_zap3_korespondencja_nrdomu, kom_zap3_korespondencja_nrlokalu,
                kom_zap3_korespondencja_miejscowosc, kom_zap3_korespondencja_kod_pocztowy,
                kom_zap3_korespondencja_poczta);

    // The bank account, or giving it up.
    if (CellBool(kom_zap3_rezygnacja)) {
        SetNodeText(GetOrAddChild(RootElement, QStringLiteral("Rezygnacja")), QStringLiteral("T"));
    } else if (!CellText(kom_zap3_nazwabank).trimmed().isEmpty()) {
        XmlElement account = GetOrAddChild(RootElement, QStringLiteral("RachunekBankowy"));
        account.setAttribute(QStringLiteral("typRachunku"), QStringLiteral("O"));
        SetNodeText(GetOrAddChild(account, QStringLiteral("NazwaBanku")), CleanText(CellText(kom_zap3_nazwabank), 200));
        SetNodeText(GetOrAddChild(account, QStringLiteral("PosiadaczRachunku")),
                    CleanText(CellText(kom_zap3_posiadaczrach), 200));
        QString number = CellText(kom_zap3_iban);
        // Only hyphens are removed, so a number typed as 12-3456 78 reaches CleanText as 123456
        // 78, with a limit of 40.
        number.remove(QLatin1Char('-'));
        SetNodeText(GetOrAddChild(account, QStringLiteral("NrRachunkuBankowego")), CleanText(number, 40));
        const QString bankCountry = CellText(kom_zap3_krajbank);
        // A blank bank country is treated like Poland. SWIFT and bank country are written only for
        // a filled-in country other than POLSKA.
        if (!bankCountry.trimmed().isEmpty() && !isPoland(bankCountry)) {
            QString swift = CellText(kom_zap3_swift);
            swift.remove(QLatin1Char('-'));
            SetNodeText(GetOrAddChild(account, QStringLiteral("KodSWIFT")), CleanText(swift, 26));
            SetNodeText(GetOrAddChild(account, QStringLiteral("KrajSiedzibyBanku")), CleanText(bankCountry, 100));
        }
    }

    // Pouczenie is written with 1 in every document.
    GetOrAddChild(RootElement, QStringLiteral("Pouczenie")).setText(QStringLiteral("1"));

    // The stored summary uses the raw cells, so the PESEL keeps any blanks the XML trimmed. Krs
    // and Amount1Percent are fixed values here, not read from cells.
    TEDeklaracjaStoredValues stored;
    stored.FirstName = CellText(kom_zap3_imie);
    stored.Surname = CellText(kom_zap3_nazwisko);
    stored.PeselNip = CellText(kom_zap3_pesel);
    stored.TaxOffice = OfficeHeadNameToCode(CellText(kom_zap3_urzad));
    stored.FormName = QStringLiteral("ZAP-3");
    stored.FilerIsSpouse = FiledBySpouse();
    stored.Krs = QStringLiteral("0000000000");
    stored.Amount1Percent = -1;
    SaveToStore(stored);
}
