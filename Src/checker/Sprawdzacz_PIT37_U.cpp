// The rules of the PIT-37, the joint return of employees and pensioners: the
// taxation method against the set's spouse choice, the identification and
// address of both persons, the capped costs of authors' rights, the spouse's
// amounts on a return filed without the spouse, the 1 % fields and the PIT/D
// data; then the annexes; then, unless an annex gave an error, information
// rows on employee costs, incomplete income rows and contributions.
#include "Cells_PIT37.h"
#include "KreatorDane_U.h"
#include "QvrCommon.h"
#include "QvrReport.h"
#include "SprawdzaczEDeklaracja_U.h"
#include "SprawdzaczReguly_U.h"
#include "TaxScale_U.h"

namespace {

using namespace cells::PIT37;
using cells::TCellName;

// The yearly limit of the costs of creative work under authors' rights.
constexpr double AuthorsRightsCostLimit = 42764;

struct TSprawdzacz_PIT37 {
    static void Check(TFormCheck& c);
};

// ---- A. Taxation method --------------------------------------------------------

constexpr QStringView MethodPosition = u"%s poz. 6";

// Whether a method is ticked: without one the identification is not checked.
bool checkTaxationMethod(TCheck& c)
{
    const bool individual = c.Ticked(kom_pit37_sposob_1);
    const bool joint = c.Ticked(kom_pit37_sposob_2) || c.Ticked(kom_pit37_sposob_3);
    const bool singleParent = c.Ticked(kom_pit37_sposob_4);
    if (!individual && !joint && !singleParent) {
        c.Error(MethodPosition, QStringLiteral("Nie wybrano sposobu opodatkowania"), kom_pit37_sposob_1);
        return false;
    }
    if (joint && !c.SpouseChosen())
        c.Error(MethodPosition,
                QStringLiteral("Nie zdefiniowano danych małżonka. Wróć na krok \"Wybór podatnika\" lub wybierz inny "
                               "sposób opodatkowania"),
                kom_pit37_sposob_1);
    if (c.SpouseChosen() && (individual || singleParent))
        c.Error(MethodPosition,
                QStringLiteral("Do rozliczenia dodałeś małżonka, nie możesz wybrać rozliczenia indywidualnego ani dla "
                               "osób samotnie wychowujących dzieci"),
                kom_pit37_sposob_1);
    return true;
}

// ---- B. Identification and address --------------------------------------------

// The cells of one person's address, with their positions.
struct TAddress {
    TPositionedCell country, province, county, commune, town, postalCode, postOffice;
};

constexpr TAddress TaxpayerAddress = {
    { u"%s poz. 14", kom_pit37_kraj_podatnik },     { u"%s poz. 15", kom_pit37_wojew_podatnik },
    { u"%s poz. 16", kom_pit37_powiat_podatnik },   { u"%s poz. 17", kom_pit37_gmina_podatnik },
    { u"%s poz. 21", kom_pit37_miasto_podatnik },   { u"%s poz. 22", kom_pit37_kod_poczt_podatnik },
    { u"%s poz. 23", kom_pit37_poczta_podatnik },
};
constexpr TAddress SpouseAddress = {
    { u"%s poz. 27", kom_pit37_kraj_malzonek },   { u"%s poz. 28", kom_pit37_wojew_malzonek },
    { u"%s poz. 29", kom_pit37_powiat_malzonek }, { u"%s poz. 30", kom_pit37_gmina_malzonek },
    { u"%s poz. 34", kom_pit37_miasto_malzonek }, { u"%s poz. 35", kom_pit37_kod_poczt_malzonek },
    { u"%s poz. 36", kom_pit37_poczta_malzonek },
};

// An empty country ends the address; in Poland every part is required,
// elsewhere only the town.
void checkAddress(TCheck& c, const TAddress& a)
{
    if (c.Empty(a.country.cell)) {
        RequireFilled(c, a.country.position, a.country.cell);
        return;
    }
    if (c.Text(a.country.cell).toUpper() == QLatin1String("POLSKA")) {
        const TPositionedCell parts[] = { a.province, a.county, a.commune, a.town, a.postalCode, a.postOffice };
        RequireFilled(c, parts);
    } else {
        RequireFilled(c, a.town.position, a.town.cell);
    }
}

// Neither purpose ticked, or an ORD-ZU annex without the correction.
void checkPurpose(TCheck& c)
{
    constexpr QStringView position = u"%s poz. 10";
    const bool correction = c.Ticked(kom_pit37_cel_2);
    if (!c.Ticked(kom_pit37_cel_1) && !correction)
        c.Error(position, QStringLiteral("Nie wybrano celu złożenia formularza"), kom_pit37_cel_1);
    else if (c.Report().Annexes()->CountByName(FormDisplayNames[FormKind::ORDZU], 0) >= 1 && !correction)
        c.Error(position,
                QStringLiteral("Do deklaracji dołączony jest załącznik ORD-ZU. Jako cel złożenia należy wybrać "
                               "korektę."),
                kom_pit37_cel_2);
}

void checkIdentification(TCheck& c)
{
    RequireFilled(c, u"%s poz. 1", kom_pit37_NIP_PESEL_podatnik);
    RequireFilled(c, u"%s poz. 9", kom_pit37_urzad);
    checkPurpose(c);
    constexpr TPositionedCell taxpayer[] = {
        { u"%s poz. 11", kom_pit37_nazwisko_podatnik },
        { u"%s poz. 12", kom_pit37_imie_podatnik },
        { u"%s poz. 13", kom_pit37_data_ur_podatnik },
    };
    RequireFilled(c, taxpayer);
    checkAddress(c, TaxpayerAddress);
    if (!c.SpouseChosen())
        return;
    constexpr TPositionedCell spouse[] = {
        { u"%s poz. 2", kom_pit37_NIP_PESEL_malzonek },
        { u"%s poz. 24", kom_pit37_nazwisko_malzonek },
        { u"%s poz. 25", kom_pit37_imie_malzonek },
        { u"%s poz. 26", kom_pit37_data_ur_malzonek },
    };
    RequireFilled(c, spouse);
    checkAddress(c, SpouseAddress);
}

// Before an e-declaration: the identity data the document writes. The
// spouse is written only with an identifier and both names.
void checkEDeclarationIdentity(TCheck& c)
{
    CheckIdentifierForEDeclaration(c, kom_pit37_NIP_PESEL_podatnik);
    CheckBirthDateForEDeclaration(c, kom_pit37_data_ur_podatnik);
    CheckAddressForEDeclaration(c, kom_pit37_kraj_podatnik, kom_pit37_dom_podatnik);
    CheckTaxOfficeForEDeclaration(c, kom_pit37_urzad);
    if (c.Text(kom_pit37_NIP_PESEL_malzonek).isEmpty() || c.Text(kom_pit37_imie_malzonek).isEmpty()
        || c.Text(kom_pit37_nazwisko_malzonek).isEmpty())
        return;
    CheckIdentifierForEDeclaration(c, kom_pit37_NIP_PESEL_malzonek);
    CheckBirthDateForEDeclaration(c, kom_pit37_data_ur_malzonek);
    CheckAddressForEDeclaration(c, kom_pit37_kraj_malzonek, kom_pit37_dom_malzonek);
}

// ---- C. Authors'-rights cost limit ----------------------------------------------

void checkAuthorsRightsLimit(TCheck& c)
{
    const QString text = QStringLiteral("Kwota kosztów dotyczących praw autorskich jest limitowana i nie powinna "
                                        "przekroczyć kwoty %1 zł")
                             .arg(QString::number(AuthorsRightsCostLimit, 'f', 0));
    if (c.Amount(kom_pit37_doch_koszt_praca_art22_ust9) + c.Amount(kom_pit37_doch_koszt_prawa_art22_ust9)
        > AuthorsRightsCostLimit)
        c.Error(u"%s poz. 43 i 58", text, kom_pit37_doch_koszt_praca_art22_ust9);
    if (c.Amount(kom_pit37_doch_koszt_praca_art22_ust9_malz) + c.Amount(kom_pit37_doch_koszt_prawa_art22_ust9_malz)
        > AuthorsRightsCostLimit)
        c.Error(u"%s poz. 74 i 89", text, kom_pit37_doch_koszt_praca_art22_ust9_malz);
}

// ---- D. Spouse-only entries -------------------------------------------------------

constexpr TPositionedCell SpouseOnlyCells[] = {
    { u"%s poz. 8", kom_pit37_sposob_art29_malz },
    { u"%s poz. 68", kom_pit37_doch_przych_praca_malz },
    { u"%s poz. 69", kom_pit37_doch_koszt_praca_malz },
    { u"%s poz. 72", kom_pit37_doch_zaliczka_praca_malz },
    { u"%s poz. 73", kom_pit37_doch_przych_praca_art22_ust9_malz },
    { u"%s poz. 74", kom_pit37_doch_koszt_praca_art22_ust9_malz },
    { u"%s poz. 75", kom_pit37_doch_przych_emerytury_malz },
    { u"%s poz. 77", kom_pit37_doch_zaliczka_emerytury_malz },
    { u"%s poz. 78", kom_pit37_doch_przych_dzielo_malz },
    { u"%s poz. 79", kom_pit37_doch_koszt_dzielo_malz },
    { u"%s poz. 82", kom_pit37_doch_zaliczka_dzielo_malz },
    { u"%s poz. 83", kom_pit37_doch_przych_prawa_malz },
    { u"%s poz. 84", kom_pit37_doch_koszt_prawa_malz },
    { u"%s poz. 87", kom_pit37_doch_zaliczka_prawa_malz },
    { u"%s poz. 88", kom_pit37_doch_przych_prawa_art22_ust9_malz },
    { u"%s poz. 89", kom_pit37_doch_koszt_prawa_art22_ust9_malz },
    { u"%s poz. 90", kom_pit37_doch_przych_inne_malz },
    { u"%s poz. 91", kom_pit37_doch_koszt_inne_malz },
    { u"%s poz. 94", kom_pit37_doch_zaliczka_inne_malz },
    { u"%s poz. 100", kom_pit37_ub_spol_malz },
    { u"%s poz. 102", kom_pit37_ub_spol_wtym_malz },
    { u"%s poz. 117", kom_pit37_ub_zdr_malz },
    { u"%s poz. 119", kom_pit37_ub_zdr_wtym_malz },
};

// ---- E. 1 % fields -----------------------------------------------------------------

void checkOnePercent(TCheck& c)
{
    if (!c.Trimmed(kom_pit37_krs).isEmpty())
        return;
    if (!c.Trimmed(kom_pit37_cel).isEmpty())
        c.Error(u"%s poz. 139",
                QStringLiteral("W przypadku nie wypełnienia pola 137 (Numer KRS) pole należy pozostawić puste."),
                kom_pit37_cel);
    if (c.Ticked(cb_pit37_zgoda))
        c.Error(u"%s poz. 140",
                QStringLiteral("W przypadku nie wypełnienia pola 137 (Numer KRS) pole należy pozostawić nie "
                               "zaznaczone."),
                cb_pit37_zgoda);
}

// ---- F. PIT/D data --------------------------------------------------------------------

// Who attaches the PIT/D to his own return, which return, and the spouse's
// identifier: all or none, where the identifier is needed only when the
// spouse attaches it; and none of it beside a PIT/D of this return.
void checkPitDData(TCheck& c)
{
    const bool taxpayer = c.Ticked(cb_pit37_pitd_podatnik);
    const bool spouse = c.Ticked(cb_pit37_pitd_malzonek);
    const bool form = c.Ticked(cb_pit37_pitd_pit28) || c.Ticked(cb_pit37_pitd_pit36) || c.Ticked(cb_pit37_pitd_pit37);
    const bool identifier = !c.Trimmed(kom_pit37_nip_naz_do_pitd).isEmpty();
    const bool complete = (taxpayer || spouse) && form && (taxpayer || identifier);
    const bool empty = !taxpayer && !spouse && !form && !identifier;
    if (!complete && !empty)
        c.Error(spouse ? u"%s poz. 146, 147, 148" : u"%s poz. 146, 147", AllOrNoneTextMusza.toString(),
                cb_pit37_pitd_podatnik);
    if (c.Integer(kom_pit37_zal_pitd) > 0 && (taxpayer || spouse))
        c.Error(u"%s poz. 143, 146",
                QStringLiteral("Przy dodaniu załącznika PIT-D nie wypełniamy danych w poz. 146, 147, 148"),
                cb_pit37_pitd_podatnik);
}

// ---- H. Information rules ----------------------------------------------------------------

QString employeeCostText()
{
    return QStringLiteral("Do obliczenia dochodu uzyskanego w %1 r. z tytułu stosunku służbowego, stosunku pracy, "
                          "spółdzielczego stosunku pracy oraz pracy nakładczej, roczne koszty uzyskania przychodów "
                          "wynoszą nie więcej niż:")
               .arg(TaxYear)
        + QStringLiteral("\r\n\r\n")
        + QStringLiteral("- 1.335 zł (miesięcznie 111 zł 25 gr), w przypadku gdy podatnik uzyskiwał przychody z "
                         "tytułu jednego stosunku pracy (stosunków pokrewnych),")
        + QStringLiteral("\r\n")
        + QStringLiteral("- 2.002 zł 05 gr, w przypadku gdy podatnik uzyskiwał przychody równocześnie z więcej niż "
                         "jednego stosunku pracy (stosunków pokrewnych),")
        + QStringLiteral("\r\n")
        + QStringLiteral("- 1.668 zł 72 gr (miesięcznie 139 zł 06 gr), w przypadku gdy miejsce stałego lub "
                         "czasowego zamieszkania podatnika w roku podatkowym było położone ")
        + QStringLiteral("poza miejscowością, w której znajduje się zakład pracy, a podatnik nie uzyskiwał dodatku "
                         "za rozłąkę lub nie otrzymywał zwrotu kosztów dojazdu ")
        + QStringLiteral("(z wyjątkiem, gdy zwrócone koszty zostały zaliczone do przychodów podlegających "
                         "opodatkowaniu),")
        + QStringLiteral("\r\n")
        + QStringLiteral("- 2.502 zł 56 gr, w przypadku gdy podatnik uzyskiwał przychody równocześnie z więcej niż "
                         "jednego stosunku pracy (stosunków pokrewnych), a miejsce ")
        + QStringLiteral("stałego lub czasowego zamieszkania podatnika było położone poza miejscowością, w której "
                         "znajduje się zakład pracy, a podatnik nie uzyskiwał dodatku ")
        + QStringLiteral("za rozłąkę lub nie otrzymywał zwrotu kosztów dojazdu (z wyjątkiem, gdy zwrócone koszty "
                         "zostały zaliczone do przychodów podlegających opodatkowaniu).");
}

QString contractCostText()
{
    return QStringLiteral("Koszty uzyskania przychodów przysługują w wysokości 20% przychodu, pomniejszonego o "
                          "potrącone przez płatnika, ze środków podatnika, w danym miesiącu składki na "
                          "ubezpieczenia społeczne wymienione w art. 26 ust. 1 pkt 2 lit.b ustawy, których podstawę "
                          "wymiaru stanowi ten przychód.")
        + QStringLiteral("\r\n\r\n")
        + QStringLiteral("Jeżeli podatnik udowodni, że koszty uzyskania przychodów były wyższe niż wynikające z "
                         "zastosowania wyżej podanej normy procentowej (20%), koszty uzyskania przyjmuje się w "
                         "wysokości kosztów faktycznie poniesionych.")
        + QStringLiteral("\r\n\r\n")
        + QStringLiteral("Jeżeli podatnik tego samego rodzaju przychody uzyskiwał od więcej niż jednego podmiotu "
                         "albo od tego samego podmiotu ale z tytułu kilku stosunków prawnych, roczne koszty "
                         "uzyskania przychodu nie mogą w %1 r. przekroczyć %2 zł.")
              .arg(TaxYear)
              .arg(FormatFloatPattern(QStringLiteral(",0.00"), TaxConstants::EmployeeCostLimits[2]));
}

const QString& incompleteRowText()
{
    static const QString text = QStringLiteral("Pole przychód, koszty lub zaliczka jest puste. Upewnij się, że "
                                               "wprowadziłeś wszystkie niezbędne kwoty.");
    return text;
}

// Any of the cells above 0.
bool anyAbove0(const TCheck& c, std::initializer_list<TCellName> cells)
{
    for (const TCellName& cell : cells)
        if (c.Amount(cell) > 0)
            return true;
    return false;
}

// A row of a source of income whose costs and revenue each fill two cells:
// something given, yet both revenues, both costs or the advance are 0.
struct TIncomeRow {
    QStringView position;
    TCellName revenue, revenueArt22, costs, costsArt22, advance;
};

void checkIncompleteRow(TCheck& c, const TIncomeRow& r)
{
    if (!anyAbove0(c, { r.revenue, r.revenueArt22, r.costs, r.costsArt22, r.advance }))
        return;
    const bool noRevenue = c.Amount(r.revenue) == 0 && c.Amount(r.revenueArt22) == 0;
    const bool noCosts = c.Amount(r.costs) == 0 && c.Amount(r.costsArt22) == 0;
    if (noRevenue || noCosts || c.Amount(r.advance) == 0)
        c.Info(r.position, incompleteRowText(), r.revenue);
}

void checkInformation(TCheck& c)
{
    if (anyAbove0(c, { kom_pit37_doch_przych_praca, kom_pit37_doch_koszt_praca, kom_pit37_praca_dochod_podatnik,
                       kom_pit37_praca_strata_podatnik, kom_pit37_doch_zaliczka_praca }))
        c.Info(u"%s poz. 38", employeeCostText(), kom_pit37_doch_koszt_praca);
    if (anyAbove0(c, { kom_pit37_doch_przych_praca_malz, kom_pit37_doch_koszt_praca_malz,
                       kom_pit37_praca_dochod_malzonek, kom_pit37_praca_strata_malzonek,
                       kom_pit37_doch_zaliczka_praca_malz }))
        c.Info(u"%s poz. 69", employeeCostText(), kom_pit37_doch_koszt_praca_malz);
    if (anyAbove0(c, { kom_pit37_doch_przych_dzielo, kom_pit37_doch_koszt_dzielo, kom_pit37_dzialalnosc_dochod_podatnik,
                       kom_pit37_dzialalnosc_strata_podatnik, kom_pit37_doch_zaliczka_dzielo }))
        c.Info(u"%s poz. 48", contractCostText(), kom_pit37_doch_koszt_dzielo);
    if (anyAbove0(c, { kom_pit37_doch_przych_dzielo_malz, kom_pit37_doch_koszt_dzielo_malz,
                       kom_pit37_dzialalnosc_dochod_malzonek, kom_pit37_dzialalnosc_strata_malzonek,
                       kom_pit37_doch_zaliczka_dzielo_malz }))
        c.Info(u"%s poz. 79", contractCostText(), kom_pit37_doch_koszt_dzielo_malz);

    checkIncompleteRow(c, { u"%s poz. 37, 42, 38, 43 i 41", kom_pit37_doch_przych_praca,
                            kom_pit37_doch_przych_praca_art22_ust9, kom_pit37_doch_koszt_praca,
                            kom_pit37_doch_koszt_praca_art22_ust9, kom_pit37_doch_zaliczka_praca });
    if (anyAbove0(c, { kom_pit37_doch_przych_dzielo, kom_pit37_doch_koszt_dzielo, kom_pit37_doch_zaliczka_dzielo })
        && (c.Amount(kom_pit37_doch_przych_dzielo) == 0 || c.Amount(kom_pit37_doch_koszt_dzielo) == 0
            || c.Amount(kom_pit37_doch_zaliczka_dzielo) == 0))
        c.Info(u"%s poz. 47, 48, 51", incompleteRowText(), kom_pit37_doch_przych_dzielo);
    checkIncompleteRow(c, { u"%s poz. 52, 57, 53, 58 i 56", kom_pit37_doch_przych_prawa,
                            kom_pit37_doch_przych_prawa_art22_ust9, kom_pit37_doch_koszt_prawa,
                            kom_pit37_doch_koszt_prawa_art22_ust9, kom_pit37_doch_zaliczka_prawa });

    if (anyAbove0(c, { kom_pit37_skladki_na_ub_sp_i_zdr, kom_pit37_skladki_na_ub_sp_i_zdr_malz }))
        c.Info(u"%s poz. 130, 131",
               QStringLiteral("Do sumy składek społecznych i zdrowotnych pobranych z deklaracji z PIT-37 dodaj sumę "
                              "innych składek, dodatkowo zapłaconych i podlegających odliczeniu, pomniejszoną o "
                              "składki odliczone w PIT 36L, PIT 28 lub wykazanych jako odliczone w PIT-16A lub "
                              "PIT-19A"),
               kom_pit37_skladki_na_ub_sp_i_zdr);
}

void TSprawdzacz_PIT37::Check(TFormCheck& c)
{
    if (checkTaxationMethod(c))
        checkIdentification(c);
    if (c.ForEDeclaration())
        checkEDeclarationIdentity(c);
    checkAuthorsRightsLimit(c);
    RequireNoSpouseValues(c, SpouseOnlyCells);
    checkOnePercent(c);
    checkPitDData(c);

    // The child relief's limit: a single person's when taxed alone and not
    // married.
    const bool single = c.Ticked(kom_pit37_sposob_1) && !c.GlobalBool(QStringLiteral("czy_pozostaje_w_zwiazku"));
    CheckAnnexes(c, single, c.TotalIncome());

    if (!c.AnnexErrorFound())
        checkInformation(c);
}

} // namespace

ZEN_REGISTER_CHECKER_RULES(FormKind::PIT37, TSprawdzacz_PIT37);
