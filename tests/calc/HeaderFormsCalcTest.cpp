// The registration forms and explanations compute nothing: each time one is
// loaded its header shows the current identity of the person it belongs to,
// read from the set, never the copy stored with the form.
#include "CalcSet.h"
#include "Cells_NIP1.h"
#include "Cells_NIP2.h"
#include "Cells_NIP3.h"
#include "Cells_NIP7.h"
#include "Cells_NIPB.h"
#include "Cells_NIPC.h"
#include "Cells_ORDZU.h"
#include "Cells_PITTP.h"
#include "Cells_SPRMT.h"
#include "Cells_ZAP3.h"
#include "QvrCustomCell.h"
#include "TestForms.h"

#include <gtest/gtest.h>

#include <vector>

using namespace zen::test;

namespace {

// Every key of one person's identity, each value told apart by person and
// by version, so that a cell showing the wrong person or a stale value shows.
void WriteIdentity(TKreatorDaneNode& g, const QString& prefix, const QString& identifier, const QString& version)
{
    // The tag tells apart person and version, e.g. "pod_1", so the taxpayer's first surname is
    // "Nazwisko pod_1".
    const QString tag = prefix + version;
    g.SetString(prefix + QStringLiteral("PESEL_NIP"), identifier);
    // The version digit followed by nine digits: "1111111111" for the taxpayer in version 1,
    // "2222222222" for the spouse in version 2.
    g.SetString(prefix + QStringLiteral("NIP"), prefix == QLatin1String("pod_") ? version + QStringLiteral("111111111")
                                                                                  : version + QStringLiteral("222222222"));
    g.SetString(prefix + QStringLiteral("Nazwisko"), QStringLiteral("Nazwisko ") + tag);
    g.SetString(prefix + QStringLiteral("Imie1"), QStringLiteral("Imię ") + tag);
    // The year is set by the person and the month by the version, e.g. taxpayer version 1 gives 15
    // January 1980, spouse version 2 gives 15 June 1982.
    g.SetDate(prefix + QStringLiteral("dataur"),
              QDate(prefix == QLatin1String("pod_") ? 1980 : 1982, version == QLatin1String("1") ? 1 : 6, 15));
    // Every address part reads as the part and the tag, e.g. "ulica mal_2", so a cell showing the
    // wrong part is caught as well.
    for (const char* part : {"kraj", "wojewodztwo", "powiat", "gmina", "ulica", "nrdomu", "nrlokalu", "miejscowosc",
                             "kodpocztowy", "poczta"})
        g.SetString(prefix + QLatin1String(part), QLatin1String(part) + QLatin1Char(' ') + tag);
}

// A cell shows a key of the set: "{p}" in the key stands for the prefix of
// the form's person ("pod_" or "mal_"); a key without it is the set's own.
struct Shown {
    // The cell checked on the loaded form.
    cells::TCellName cell;
    // The key of the set whose value the cell must show.
    const char* key;
};

// One registration form or explanation under test, with the cells of its header that must follow
// the set.
struct Member {
    const char* name;
    TFormKind kind;
    TFormKind mainForm; // None: the member is a main form itself
    // Identifiers of the taxpayer and the spouse, "1" and "2" standing for the
    // version: the member's rule writes identifiers of this length.
    const char* identifier;
    // Only these cells are compared; other cells of the form are not checked.
    std::vector<Shown> shown;
};

void PrintTo(const Member& m, std::ostream* os) { *os << m.name; }

// V becomes the version and P the person. "VP23456789" for version 2 and the taxpayer gives
// "2123456789" (ten digits), while "VP234567890" gives eleven.
QString identifierOf(const Member& m, const QString& version, int person)
{
    return QString::fromLatin1(m.identifier).replace(u'V', version).replace(u'P', QString::number(person));
}

const std::vector<Member>& Members()
{
    // Built once on first call and shared by every instantiated case.
    static const std::vector<Member> members = {
        { "NIP-1", FormKind::NIP1, FormKind::None, "VP23456789",
          { { cells::NIP1::kom_nip1_NIP_PODATNIK, "{p}PESEL_NIP" }, { cells::NIP1::kom_nip1_nazwisko_podatnik, "{p}Nazwisko" },
            { cells::NIP1::kom_nip1_imie_podatnik, "{p}Imie1" }, { cells::NIP1::kom_nip1_data_ur_podatnik, "{p}dataur" } } },
        { "NIP-3", FormKind::NIP3, FormKind::None, "VP23456789",
          { { cells::NIP3::kom_nip3_NIP_podatnik, "{p}PESEL_NIP" }, { cells::NIP3::kom_nip3_nazwisko_podatnik, "{p}Nazwisko" },
            { cells::NIP3::kom_nip3_imie_podatnik, "{p}Imie1" }, { cells::NIP3::kom_nip3_data_ur_podatnik, "{p}dataur" } } },
        { "NIP-7", FormKind::NIP7, FormKind::None, "VP23456789",
          { { cells::NIP7::kom_nip7_nip, "{p}PESEL_NIP" }, { cells::NIP7::kom_nip7_nazwisko_podatnik, "{p}Nazwisko" },
            { cells::NIP7::kom_nip7_imie_podatnik, "{p}Imie1" }, { cells::NIP7::kom_nip7_data_ur_podatnik, "{p}dataur" } } },
        { "NIP-2", FormKind::NIP2, FormKind::None, "VP23456789",
          { { cells::NIP2::kom_nip2_urzad, "urzad_skarbowy" }, { cells::NIP2::kom_nip2_NIP_PODATNIK, "{p}NIP" } } },
        { "NIP-B", FormKind::NIPB, FormKind::NIP7, "VP23456789", { { cells::NIPB::kom_nipB_NIP_podatnik, "{p}NIP" } } },
        { "NIP-C", FormKind::NIPC, FormKind::NIP7, "VP23456789", { { cells::NIPC::kom_nipC_nip_podatnik, "{p}NIP" } } },
        { "ZAP-3", FormKind::ZAP3, FormKind::None, "VP234567890",
          { { cells::ZAP3::kom_zap3_pesel, "{p}PESEL_NIP" }, { cells::ZAP3::kom_zap3_nazwisko, "{p}Nazwisko" },
            { cells::ZAP3::kom_zap3_imie, "{p}Imie1" }, { cells::ZAP3::kom_zap3_kraj, "{p}kraj" },
            { cells::ZAP3::kom_zap3_wojewodztwo, "{p}wojewodztwo" }, { cells::ZAP3::kom_zap3_powiat, "{p}powiat" },
            { cells::ZAP3::kom_zap3_gmina, "{p}gmina" }, { cells::ZAP3::kom_zap3_ulica, "{p}ulica" },
            { cells::ZAP3::kom_zap3_nrdomu, "{p}nrdomu" }, { cells::ZAP3::kom_zap3_nrlokalu, "{p}nrlokalu" },
            { cells::ZAP3::kom_zap3_miejscowosc, "{p}miejscowosc" },
            { cells::ZAP3::kom_zap3_kodpocztowy, "{p}kodpocztowy" }, { cells::ZAP3::kom_zap3_poczta, "{p}poczta" } } },
        { "SPR/MT", FormKind::SPRMT, FormKind::PIT37, "VP23456789",
          { { cells::SPRMT::kom_sprMT_NIP, "{p}PESEL_NIP" }, { cells::SPRMT::kom_sprMT_nazwisko, "{p}Nazwisko" },
            { cells::SPRMT::kom_sprMT_imie, "{p}Imie1" }, { cells::SPRMT::kom_sprMT_data_ur, "{p}dataur" } } },
        { "PIT/TP", FormKind::PITTP, FormKind::PIT37, "VP23456789",
          { { cells::PITTP::kom_pitTP_rok, "rok_deklaracyjny" }, { cells::PITTP::kom_pitTP_NIP_podatnik, "{p}PESEL_NIP" },
            { cells::PITTP::kom_pitTP_nazwisko_podatnik, "{p}Nazwisko" },
            { cells::PITTP::kom_pitTP_imie_podatnik, "{p}Imie1" },
            { cells::PITTP::kom_pitTP_data_ur_podatnik, "{p}dataur" } } },
        { "ORD-ZU", FormKind::ORDZU, FormKind::PIT37, "VP234567890",
          { { cells::ORDZU::kom_ordzu_NIP_PESEL_podatnik, "{p}PESEL_NIP" },
            { cells::ORDZU::kom_ordzu_nazwisko_podatnik, "{p}Nazwisko" },
            { cells::ORDZU::kom_ordzu_imie_podatnik, "{p}Imie1" },
            { cells::ORDZU::kom_ordzu_data_ur_podatnik, "{p}dataur" } } },
    };
    return members;
}

// What the cell should show: the key's value as the cell's kind reads it.
QString expected(TKreatorDaneNode& g, const TQvrCustomCell& cell, const QString& key)
{
    // Dates are turned into the same serial number the cell reports, and integers into decimal
    // text, so both sides compare as strings.
    switch (cell.ValueKind) {
    case TQvrValueKind::Date: return QString::number(DateTimeToSerial(g.GetDate(key)));
    case TQvrValueKind::Integer: return QString::number(g.GetInt(key));
    default: return g.GetString(key);
    }
}

// Reads the cell the same way expected reads the set, by the cell's value kind.
QString shownValue(const TQvrCustomCell& cell)
{
    switch (cell.ValueKind) {
    case TQvrValueKind::Date: return QString::number(cell.GetValueAsDate());
    case TQvrValueKind::Integer: return QString::number(cell.GetValueAsInteger());
    default: return cell.GetValueAsString();
    }
}

// The parameter pairs a member with a person: 1 the taxpayer, 2 the spouse.
class HeaderOfMember : public ::testing::TestWithParam<std::tuple<Member, int>> {
protected:
    // Adds the member for `person` (under its main form of the taxpayer).
    TQvrReport& add(CalcSet& set, const Member& m, int person)
    {
        TDeklaracjeLista& forms = set.store.Forms();
        // A main form is added directly for the person and loaded.
        if (m.mainForm == FormKind::None) {
            const int index = forms.AddForm(m.kind, std::uint8_t(person), nullptr);
            EXPECT_GE(index, 0);
            TQvrReport& r = *forms.GetForm(index);
            r.LoadData();
            return r;
        }
        // An annex needs its main form first. PIT-37 comes from the set's own helper; any other
        // main form is added for the taxpayer and loaded.
        if (m.mainForm == FormKind::PIT37)
            set.addPit37();
        else
            forms.GetForm(forms.AddForm(m.mainForm, 1, nullptr))->LoadData();
        // The main form is looked up for person 1, so a spouse's annex also hangs under the
        // taxpayer's main form.
        const int main = forms.IndexOfForm(m.mainForm, 1);
        const int index = forms.AddAnnex(main, m.kind, std::uint8_t(person), nullptr, 0);
        EXPECT_GE(index, 0);
        // The index AddAnnex returned is the annex's place in the main form's annex list.
        return *forms.GetForm(main)->Annexes()->GetItem(index);
    }

    void expectShows(TKreatorDaneNode& g, TQvrReport& r, const Member& m, int person, const char* when)
    {
        // Person 1 reads the "pod_" keys and person 2 the "mal_" keys, e.g. "{p}NIP" for the
        // spouse becomes "mal_NIP".
        const QString prefix = person == 1 ? QStringLiteral("pod_") : QStringLiteral("mal_");
        for (const Shown& s : m.shown) {
            const QString key = QString::fromLatin1(s.key).replace(QStringLiteral("{p}"), prefix);
            const TQvrCustomCell& cell = *r.FindCell(s.cell);
            // The message carries which load failed and the cell's name.
            EXPECT_EQ(shownValue(cell), expected(g, cell, key)) << when << ": " << cell.Name().toStdString();
        }
    }
};

// Taxpayer's and spouse's forms; after the set was saved with the form and
// the person's identity changed, the next load shows the new identity.
TEST_P(HeaderOfMember, ShowsTheCurrentIdentityOfItsPerson)
{
    const auto& [m, person] = GetParam();
    CalcSet set;
    TKreatorDaneNode& g = *set.store.GetGlobalNode();
    // The spouse is chosen in the set.
    g.SetBool(QStringLiteral("malzonek_wybr"), true);
    g.SetString(QStringLiteral("urzad_skarbowy"), QStringLiteral("Urząd Skarbowy 1"));
    // Both people get identities in either case, so a cell showing the other person's identity
    // would fail.
    WriteIdentity(g, QStringLiteral("pod_"), identifierOf(m, QStringLiteral("1"), 1), QStringLiteral("1"));
    WriteIdentity(g, QStringLiteral("mal_"), identifierOf(m, QStringLiteral("1"), 2), QStringLiteral("1"));
    TQvrReport& r = add(set, m, person);
    expectShows(g, r, m, person, "first load");

    // The form stores its values before anything changes; the reload must not take them back from
    // this stored copy.
    r.SaveData();
    g.SetString(QStringLiteral("urzad_skarbowy"), QStringLiteral("Urząd Skarbowy 2"));
    // The year is set only before the reload, so PIT/TP's year cell must follow it on the second
    // load.
    g.SetInt(QStringLiteral("rok_deklaracyjny"), 2018);
    WriteIdentity(g, QStringLiteral("pod_"), identifierOf(m, QStringLiteral("2"), 1), QStringLiteral("2"));
    WriteIdentity(g, QStringLiteral("mal_"), identifierOf(m, QStringLiteral("2"), 2), QStringLiteral("2"));
    // The same form object is loaded again, not a new one.
    r.LoadData();
    expectShows(g, r, m, person, "after the identity changed");
}

// Every member runs for both people. Test names drop "-" and "/" and add the person, e.g. NIP-B
// for the spouse becomes "NIPB_spouse".
INSTANTIATE_TEST_SUITE_P(Members, HeaderOfMember,
                         ::testing::Combine(::testing::ValuesIn(Members()), ::testing::Values(1, 2)),
                         [](const auto& info) {
                             QString name = QString::fromLatin1(std::get<0>(info.param).name);
                             name.remove(u'-').remove(u'/');
                             return (name + (std::get<1>(info.param) == 1 ? "_taxpayer" : "_spouse")).toStdString();
                         });

// A PESEL is no NIP and a NIP no PESEL: the rule's cell keeps what it held
// (here the identifier of the previous load); spaces around an identifier
// do not count, and it is written with them.
TEST(HeaderForms, IdentifierOfTheWrongLengthLeavesTheCellAsItWas)
{
    struct Case {
        const char* identifier;
        const char* nipCell;   // NIP-1's NIP afterwards
        const char* peselCell; // ZAP-3's PESEL afterwards
    };
    // Eleven digits: the NIP cell keeps "1234563218" from the earlier load and the PESEL cell
    // takes the new value. " 1234563218 " counts as ten digits and is written with its spaces to
    // the NIP cell only. An empty identifier leaves both cells as they were.
    const Case cases[] = {
        { "80010112345", "1234563218", "80010112345" },
        { " 1234563218 ", " 1234563218 ", "90010112345" },
        { "", "1234563218", "90010112345" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.identifier);
        // A fresh set for each case, so no case sees the cells of the one before.
        CalcSet set;
        TKreatorDaneNode& g = *set.store.GetGlobalNode();
        TDeklaracjeLista& forms = set.store.Forms();
        TQvrReport& nip1 = *forms.GetForm(forms.AddForm(FormKind::NIP1, 1, nullptr));
        TQvrReport& zap3 = *forms.GetForm(forms.AddForm(FormKind::ZAP3, 1, nullptr));
        // NIP-1 is loaded while the identifier is a NIP and ZAP-3 while it is a PESEL. Each cell
        // therefore holds a valid value of its own kind before the case's identifier arrives.
        g.SetString(QStringLiteral("pod_PESEL_NIP"), QStringLiteral("1234563218"));
        nip1.LoadData();
        g.SetString(QStringLiteral("pod_PESEL_NIP"), QStringLiteral("90010112345"));
        zap3.LoadData();

        g.SetString(QStringLiteral("pod_PESEL_NIP"), QString::fromLatin1(c.identifier));
        // Both forms reload with the case's identifier, and the assertions show which of them kept
        // their earlier value.
        nip1.LoadData();
        zap3.LoadData();
        EXPECT_EQ(nip1.FindCell(cells::NIP1::kom_nip1_NIP_PODATNIK)->GetValueAsString(), QLatin1String(c.nipCell));
        EXPECT_EQ(zap3.FindCell(cells::ZAP3::kom_zap3_pesel)->GetValueAsString(), QLatin1String(c.peselCell));
    }
}

// NIP-1 counts its NIP-B and NIP-C annexes, of either person, at every
// addition and removal.
TEST(HeaderForms, Nip1CountsItsAnnexes)
{
    CalcSet set;
    TDeklaracjeLista& forms = set.store.Forms();
    const int nip1 = forms.AddForm(FormKind::NIP1, 1, nullptr);
    TQvrReport& r = *forms.GetForm(nip1);
    r.LoadData();
    // Reads NIP-1's two counter cells, NIP-B first and NIP-C second.
    const auto counts = [&] {
        return std::pair(r.FindCell(cells::NIP1::kom_nip1_zal_nipb)->GetValueAsInteger(),
                         r.FindCell(cells::NIP1::kom_nip1_zal_nipc)->GetValueAsInteger());
    };
    EXPECT_EQ(counts(), std::pair(0, 0));
    forms.AddAnnex(nip1, FormKind::NIPB, 1, nullptr, 0);
    // The last argument is the annex's index among its kind, so the two NIP-B annexes are 0 and 1.
    forms.AddAnnex(nip1, FormKind::NIPB, 1, nullptr, 1);
    EXPECT_EQ(counts(), std::pair(2, 0));
    // A spouse's NIP-C counts under the taxpayer's NIP-1 too.
    forms.AddAnnex(nip1, FormKind::NIPC, 2, nullptr, 0);
    EXPECT_EQ(counts(), std::pair(2, 1));
    // Removing NIP-B number 0 of the taxpayer brings its count back from 2 to 1.
    forms.DeleteAnnex(nip1, FormKind::NIPB, 1, 0);
    EXPECT_EQ(counts(), std::pair(1, 1));
}

// ORD-ZU names its subjects by the set: the employer on the employer path,
// otherwise its person and, only under a joint PIT-36 or PIT-37, the spouse.
TEST(HeaderForms, OrdZuSubjects)
{
    using namespace cells::ORDZU;
    // The caption expected in every case whose firstCaption is null.
    const QString nipCaption =
        QStringLiteral("Identyfikator podatkowy NIP / </sS>numer PESEL</s> (niepot. skreślić) podatnika");
    struct Case {
        const char* what;
        TFillMethod method;
        TFormKind parent;
        int person;
        bool spouseChosen; // "malzonek_wybr"
        bool partner;      // "czy_pozostaje_w_zwiazku"
        // Written to "prac_os_fiz": 1 marks the employer as a person, 0 as a firm.
        int employerIsPerson;
        const char* firstId;
        const char* firstSurname;
        const char* firstName;
        bool firstBorn;
        // The REGON expected afterwards; "stored" means the cell keeps what it held before the
        // load.
        const char* regon;
        const char* firstCaption;
        const char* secondSurname;
    };
    // "partner only" expects no second surname even though "mal_zwiazek_nazwisko" is set.
    // "employer firm" puts the firm's name in the surname cell with no first name or birth date.
    // "employer person" takes the employer's names and an empty REGON. Both employer cases leave
    // the spouse cell as stored.
    const Case cases[] = {
        { "joint PIT-37", TFillMethod::ActiveDeclarations, FormKind::PIT37, 1, true, false, 0, "80010112345", "Kowalski",
          "Jan", true, "stored", "</sS>Identyfikator podatkowy NIP</s> / numer PESEL </s>(niepot. skreślić) podatnika",
          "Kowalska" },
        { "partner only", TFillMethod::ActiveDeclarations, FormKind::PIT37, 1, false, true, 0, "80010112345", "Kowalski",
          "Jan", true, "stored", "</sS>Identyfikator podatkowy NIP</s> / numer PESEL </s>(niepot. skreślić) podatnika",
          "" },
        { "spouse's PIT-38", TFillMethod::ActiveDeclarations, FormKind::PIT38, 2, true, false, 0, "1234563218",
          "Kowalska", "Anna", true, "stored",
          "Identyfikator podatkowy NIP / </sS>numer PESEL</s> (niepotrzebne skreślić) podmiotu 1", "" },
        { "employer firm", TFillMethod::Employer, FormKind::PIT37, 1, true, false, 0, "5260250274", "Firma Sp. z o.o.", "",
          false, "123456785", nullptr, "stored" },
        { "employer person", TFillMethod::Employer, FormKind::PIT37, 1, true, false, 1, "80010112345", "Nowak", "Piotr",
          true, "", nullptr, "stored" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CalcSet set(SetStart{ c.method });
        TKreatorDaneNode& g = *set.store.GetGlobalNode();
        g.SetBool(QStringLiteral("malzonek_wybr"), c.spouseChosen);
        g.SetBool(QStringLiteral("czy_pozostaje_w_zwiazku"), c.partner);
        g.SetString(QStringLiteral("pod_PESEL_NIP"), QStringLiteral("80010112345"));
        g.SetString(QStringLiteral("pod_Nazwisko"), QStringLiteral("Kowalski"));
        g.SetString(QStringLiteral("pod_Imie1"), QStringLiteral("Jan"));
        g.SetDate(QStringLiteral("pod_dataur"), QDate(1980, 1, 1));
        g.SetString(QStringLiteral("mal_PESEL_NIP"), QStringLiteral("1234563218"));
        g.SetString(QStringLiteral("mal_Nazwisko"), QStringLiteral("Kowalska"));
        g.SetString(QStringLiteral("mal_Imie1"), QStringLiteral("Anna"));
        g.SetDate(QStringLiteral("mal_dataur"), QDate(1982, 2, 2));
        g.SetString(QStringLiteral("mal_zwiazek_nazwisko"), QStringLiteral("Nowak"));
        g.SetString(QStringLiteral("prac_PESEL_NIP"), QString::fromLatin1(c.firstId));
        g.SetInt(QStringLiteral("prac_os_fiz"), c.employerIsPerson);
        g.SetString(QStringLiteral("prac_nazwisko"), QStringLiteral("Nowak"));
        g.SetString(QStringLiteral("prac_imie"), QStringLiteral("Piotr"));
        g.SetDate(QStringLiteral("prac_dataur"), QDate(1970, 7, 7));
        g.SetString(QStringLiteral("prac_nazwa"), QStringLiteral("Firma Sp. z o.o."));
        g.SetString(QStringLiteral("prac_regon"), QStringLiteral("123456785"));

        TDeklaracjeLista& forms = set.store.Forms();
        // Only a PIT-37 parent is added as a form kind; any other parent goes in through
        // AddReport.
        const int main = c.parent == FormKind::PIT37 ? forms.AddForm(FormKind::PIT37, 1, nullptr)
                                                     : forms.AddReport(StandInForm(c.parent));
        const int index = forms.AddAnnex(main, FormKind::ORDZU, std::uint8_t(c.person), nullptr, 0);
        TQvrReport& r = *forms.GetForm(main)->Annexes()->GetItem(index);
        // What the form held before: the subjects of the previous load.
        for (const cells::TCellName& cell : { kom_ordzu_regon_podatnik, kom_ordzu_nazwisko_malzonek })
            r.FindCell(cell)->SetValueAsString(QStringLiteral("stored"));
        r.LoadData();

        const auto text = [&](const cells::TCellName& cell) { return r.FindCell(cell)->GetValueAsString(); };
        EXPECT_EQ(text(kom_ordzu_NIP_PESEL_podatnik), QLatin1String(c.firstId));
        EXPECT_EQ(text(kom_ordzu_nazwisko_podatnik), QString::fromUtf8(c.firstSurname));
        EXPECT_EQ(text(kom_ordzu_imie_podatnik), QString::fromUtf8(c.firstName));
        // The birth date is checked only for being set (a serial above 0) or not.
        EXPECT_EQ(r.FindCell(kom_ordzu_data_ur_podatnik)->GetValueAsDate() > 0, c.firstBorn);
        EXPECT_EQ(text(kom_ordzu_regon_podatnik), QLatin1String(c.regon));
        // The identifier's caption changes with the subject; a null caption in the case means the
        // default text above.
        EXPECT_EQ(r.FindCell(kom_ordzu_NIP_PESEL_podatnik)->CellText,
                  c.firstCaption ? QString::fromUtf8(c.firstCaption) : nipCaption);
        EXPECT_EQ(text(kom_ordzu_nazwisko_malzonek), QString::fromUtf8(c.secondSurname));
        // Where no second subject is expected, the spouse's identifier must be empty and its birth
        // date 0, and not only its surname.
        if (QLatin1String(c.secondSurname).isEmpty()) {
            EXPECT_EQ(text(kom_ordzu_NIP_PESEL_malzonek), QString());
            EXPECT_EQ(r.FindCell(kom_ordzu_data_ur_malzonek)->GetValueAsDate(), 0);
        }
    }
}

} // namespace
