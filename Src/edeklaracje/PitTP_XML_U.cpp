/*
 * Turns one PIT/TP annex report into its XML document and is registered with the factory as the
 * annex builder for FormKind::PITTP. SetFormInfo fixes the codes and takes the root name and
 * element prefix from the main return. Build then writes the subject (under a PIT-36 only) and the
 * detailed positions P_8 through P_140, in rising order. The tables in the anonymous namespace
 * hold element names and cell stems in position order, so the numbers the loops derive depend on
 * each table's length and order.
 */
#include "PitTP_XML_U.h"

#include "Cells_PITTP.h"
#include "EDeklaracjeFabryka_U.h"
#include "PodmiotZalacznika_U.h"

using zen::xml::XmlElement;

ZEN_REGISTER_EDEKLARACJA_BUILDER(FormKind::PITTP, TEDeklaracjaRole::Annex, TPit_TP_XML);

namespace {

using namespace cells::PITTP;

// A question answered by the boxes S + "_tak" and S + "_nie", and its
// element: the element name as a text, the stem S.
struct TQuestion {
    const char* element;
    const char* stem;
};
// questions() looks up each stem's two boxes and writes 1, 2 or nothing under the paired element.
constexpr TQuestion LinksQuestions[] = {
    { "P_8", "kom_pitTP_udzial25" },           { "P_9", "kom_pitTP_udzial50" },
    { "P_10", "kom_pitTP_kontrolazagranica" }, { "P_11", "kom_pitTP_rodzinne" },
    { "P_12", "kom_pitTP_zagranicznyzaklad" }, { "P_13", "kom_pitTP_zagranicznypodmiot" },
};
constexpr TQuestion ChangeQuestions[] = {
    { "P_23", "kom_pitTP_zmiana_struktury" },
    { "P_24", "kom_pitTP_zmiana_funkcji" },
    { "P_25", "kom_pitTP_otrzymana_rekompensata_pieniezna" },
    { "P_26", "kom_pitTP_otrzymana_rekompensata_jakakolwiek" },
    { "P_27", "kom_pitTP_wyplacona_rekompensata_pieniezna" },
    { "P_28", "kom_pitTP_wyplacona_rekompensata_jakakolwiek" },
};
constexpr TQuestion ClosingQuestions[] = {
    { "P_135", "kom_pitTP_podatnik_wykonal" },
    { "P_136", "kom_pitTP_podmiot_wykonal" },
    { "P_137", "kom_pitTP_podatnik_dokonal_rzepkazania_towaru" },
    { "P_138", "kom_pitTP_podmiot_powiazany_przekazal_towar" },
    { "P_139", "kom_pitTP_otrzymane_nieodplatnie_rzeczowe_aktywa" },
    { "P_140", "kom_pitTP_przekazane_nieodplatnie_rzeczowe_aktywa" },
};

// The kinds of activity, one box each.
struct TTick {
    const char* element;
    cells::TCellName box;
};
constexpr TTick Activities[] = {
    { "P_18_1", kom_pitTP_produkcja_rozbudowa },    { "P_18_2", kom_pitTP_produkcja_ograniczone },
    { "P_18_3", kom_pitTP_produkcja_prosta },       { "P_19_1", kom_pitTP_dystrybucja_rozbudowa },
    { "P_19_2", kom_pitTP_dystrybucja_ograniczone }, { "P_19_3", kom_pitTP_dystrybucja_komisant },
    { "P_20_1", kom_pitTP_badania_rozbudowa },      { "P_20_2", kom_pitTP_badania_ograniczone },
    { "P_21_1", kom_pitTP_finanse_bank },           { "P_21_2", kom_pitTP_finanse_pozabankowa },
    { "P_21_3", kom_pitTP_finanse_ubezpieczenia },  { "P_21_4", kom_pitTP_finanse_posrednictwo },
    { "P_22_1", kom_pitTP_uslugi_rozbudowa },       { "P_22_2", kom_pitTP_uslugi_ograniczone },
    { "P_22_3", kom_pitTP_uslugi_niskawartosc },
};

// The transaction groups of four positions from P_29, in order.
constexpr const char* FourPositionGroups[] = {
    "kom_pitTP_sprzedaz",          "kom_pitTP_nabycie",           "kom_pitTP_komisant",
    "kom_pitTP_kontrakt",          "kom_pitTP_rozwoj",            "kom_pitTP_komisant_wyplacone",
    "kom_pitTP_kontrakt_wyplacone", "kom_pitTP_rozwoj_wyplacone", "kom_pitTP_najem",
    "kom_pitTP_najem_wplacone",    "kom_pitTP_uslugi",            "kom_pitTP_uslugi_wplacone",
    "kom_pitTP_przychody",         "kom_pitTP_koszty",            "kom_pitTP_przychody_zoplat",
    "kom_pitTP_koszty_zoplat",
};
// The groups of two positions from P_93, in order.
constexpr const char* TwoPositionGroups[] = {
    "kom_pitTP_sprzedaz_aktywow",        "kom_pitTP_nabycie_aktywow",       "kom_pitTP_sprzedaz_aktywow_niemat",
    "kom_pitTP_nabycie_aktywow_niemat",  "kom_pitTP_otrzymane_franczyza",   "kom_pitTP_wplacane_franczyza",
    "kom_pitTP_zbycie_akcji",            "kom_pitTP_nabycie_czesci_przeds", "kom_pitTP_sprzedaz_czesci_przeds",
    "kom_pitTP_objecie_udzialow",        "kom_pitTP_sprzedaz_aktywow_dlugo", "kom_pitTP_nabycie_aktywow_dlugo",
    "kom_pitTP_wartosc_cca",             "kom_pitTP_wysokosc_cca",          "kom_pitTP_przychody_cca",
    "kom_pitTP_doplaty_cca",             "kom_pitTP_doplaty_inne_cca",
};
// The other transactions, four positions each from P_127.
constexpr const char* OtherGroups[] = { "kom_pitTP_otrzymane_inne", "kom_pitTP_wyplacone_inne" };

// The tables hold ASCII text, so Latin-1 conversion builds the cell and element names from them
// unchanged.
QString L(const char* s) { return QString::fromLatin1(s); }

} // namespace

void TPit_TP_XML::SetFormInfo()
{
    FormCode = QStringLiteral("PIT/TP");
    SystemCode = QStringLiteral("PIT/TP");
    FormVariant = QStringLiteral("1");
    SchemaVersion = QStringLiteral("1-0E");
    // With no prefix for this annex under the main return's kind, RootName and ElementPrefix are
    // left unset here.
    const QString prefix = AnnexPrefix(FormReport, FormKind::PITTP);
    if (prefix.isEmpty())
        return;
    RootName = prefix + QStringLiteral(":Zalacznik_PIT_TP");
    ElementPrefix = prefix + QLatin1Char(':');
}

void TPit_TP_XML::GetFileName(QString& name)
{
    // The year, first name and surname are joined by underscores after "PIT_TP_ZA_".
    name = QStringLiteral("PIT_TP_ZA_") + QString::number(CellInt(kom_pitTP_rok)) + QLatin1Char('_')
        + CellText(kom_pitTP_imie_podatnik) + QLatin1Char('_') + CellText(kom_pitTP_nazwisko_podatnik);
}

void TPit_TP_XML::Build()
{
    TEDeklaracja::Build();
    const QString& p = ElementPrefix;
    // Only a PIT-36 main return gets a Podmiot1 from this builder; under any other parent none is
    // written.
    if (AnnexParentKind(FormReport) == FormKind::PIT36)
        WriteAnnexSubjectByNip(*this, RootElement, p,
                               { CellText(kom_pitTP_NIP_podatnik), CellText(kom_pitTP_imie_podatnik),
                                 CellText(kom_pitTP_nazwisko_podatnik), CellDate(kom_pitTP_data_ur_podatnik) });

    XmlElement positions = GetOrAddChild(RootElement, p + QStringLiteral("PozycjeSzczegolowe"));
    auto element = [&](int n) { return p + QStringLiteral("P_%1").arg(n); };
    auto put = [&](const QString& name, const QString& text) { SetNodeText(GetOrAddChild(positions, name), text); };
    // Reads the boolean cell named by stem plus ending, e.g. "kom_pitTP_udzial25" + "_tak".
    auto box = [&](const QString& stem, const char* ending) { return CellBool(stem + L(ending)); };
    // Yes ("1") before no ("2"); nothing without either.
    auto yesNo = [&](const QString& name, const QString& stem) {
        if (box(stem, "_tak"))
            put(name, QStringLiteral("1"));
        else if (box(stem, "_nie"))
            put(name, QStringLiteral("2"));
    };
    // Each ticked bracket writes its number in turn: the last ticked stays.
    auto bracket = [&](const QString& name, const QString& stem) {
        // Index i is written as i + 1, so _do10 gives 1, _do50 gives 2 and _ponad50 gives 3; with
        // _do10 and _ponad50 both ticked, 1 is written and then replaced by 3.
        const char* endings[] = { "_do10", "_do50", "_ponad50" };
        for (int i = 0; i < 3; ++i)
            if (box(stem, endings[i]))
                put(name, QString::number(i + 1));
    };
    auto questions = [&](std::span<const TQuestion> list) {
        for (const TQuestion& q : list)
            yesNo(p + L(q.element), L(q.stem));
    };

    questions(LinksQuestions);
    // P_14 and P_15 take the two counts unconditionally; the two codes in P_16 and P_17 are cut to
    // 20 characters.
    WriteIntNode(positions, element(14), CellInt(kom_pitTP_liczba_terytorium));
    WriteIntNode(positions, element(15), CellInt(kom_pitTP_liczba_poza));
    put(element(16), CleanText(CellText(kom_pitTP_kod1), 20));
    put(element(17), CleanText(CellText(kom_pitTP_kod2), 20));
    // Unticked activities leave no element at all.
    for (const TTick& t : Activities)
        if (CellBool(t.box))
            put(p + L(t.element), QStringLiteral("1"));
    questions(ChangeQuestions);

    // A counter is shared by the group loops below. The 16 groups of four take P_29..P_92, the 17
    // groups of two P_93..P_126, and the two other groups P_127..P_134. For example,
    // kom_pitTP_sprzedaz fills P_29 (bracket), P_30 (answer), P_31 (share) and P_32 (codes).
    int number = 29;
    // A group of four: bracket, answer, share and codes. The share of the
    // other transactions only above zero, of the rest whenever not zero; the
    // codes of the other transactions only when more than blanks.
    auto fourPositions = [&](const QString& stem, bool other) {
        bracket(element(number), stem);
        yesNo(element(number + 1), stem);
        const double share = CellFloat(stem + QStringLiteral("_procent"));
        // A share of -5 is written for a regular group but skipped for the other transactions, and
        // 0 is skipped for both; the share is written with no decimals.
        if (other ? share > 0 : share != 0)
            WriteDecimalNode(positions, element(number + 2), 0, share);
        const QString codes = CellText(stem + (other ? QStringLiteral("_kody") : QStringLiteral("_kod")));
        if (other ? !codes.trimmed().isEmpty() : !codes.isEmpty())
            put(element(number + 3), CleanText(codes, 20));
        // The counter advances by four even when nothing was written, so a skipped group never
        // shifts the groups after it.
        number += 4;
    };
    for (const char* stem : FourPositionGroups)
        fourPositions(L(stem), false);
    // A group of two has only a bracket and codes, with no answer or share; its codes come from
    // "<stem>_kody".
    for (const char* stem : TwoPositionGroups) {
        bracket(element(number), L(stem));
        const QString codes = CellText(L(stem) + QStringLiteral("_kody"));
        if (!codes.trimmed().isEmpty())
            put(element(number + 1), CleanText(codes, 20));
        number += 2;
    }
    for (const char* stem : OtherGroups)
        fourPositions(L(stem), true);

    // The closing questions use fixed names P_135..P_140, not the counter.
    questions(ClosingQuestions);
}
