// The PIT/O annex document: one document for all PIT/O annexes of a return,
// sums by person, donation and child rows, and the PIT-28 variant.
#include "Cells_PITO.h"
#include "EDekTestDb.h"
#include "KreatorDane_U.h"
#include "PitOSeries_U.h"
#include "PitO_XML_U.h"
#include "TestForms.h"

#include <QRegularExpression>
#include <gtest/gtest.h>

using namespace cells::PITO;
using zen::test::SetAmount;
using zen::test::SetDate;
using zen::test::SetText;
using zen::test::Tick;
using zen::xml::XmlDocument;
using zen::xml::XmlElement;

namespace {

// Builds one annex's document directly with the PIT/O builder, without the factory. main() sets up
// the return and must be called before addAnnex, which appends to that return's annex list.
class PitODocument : public ::testing::Test {
protected:
    // A main return of the given kind and person with its annex list: the
    // PIT-37 on its template, the returns without a template as stand-ins.
    TQvrReport* main(TFormKind kind = FormKind::PIT37, int person = 1)
    {
        // Only a PIT-37 is made from its template here; other kinds come from StandInForm. Person
        // is set on the main report in both cases.
        m_main = kind == FormKind::PIT37 ? zen::test::TemplateForm(kind, person) : zen::test::StandInForm(kind);
        m_main->Person = std::uint8_t(person);
        return m_main.get();
    }
    TQvrReport* addAnnex(int person, int number)
    {
        auto annex = zen::test::TemplateForm(FormKind::PITO, person, number);
        TQvrReport* raw = annex.get();
        m_main->Annexes()->Add(std::move(annex));
        return raw;
    }

    // Builds the annex's document under a Zalaczniki that declares the
    // prefixes, as a main return's root does.
    XmlElement build(TQvrReport* annex)
    {
        // Each call starts a new document, so no elements from an earlier build remain; the
        // returned element belongs to m_doc and is dropped by the next build.
        m_doc = XmlDocument::create(QStringLiteral("Zalaczniki"));
        // The prefixes are declared on the root so the builder's elements can use etd, zo3x and
        // zo28 as they would under a main return's root.
        for (const char* p : { "etd", "zo3x", "zo28" })
            m_doc.root().declareNamespace(QString::fromLatin1(p),
                                          EDeklaracjaNamespace(m_data.Services().TemplateRepositoryAddress(),
                                                               QString::fromLatin1(p)));
        auto builder = MakeBuilder<TPit_O_XML>(annex, &m_data, m_doc.root());
        builder->Build();
        return builder->RootElement;
    }

    // The positions as "name=text", rows as "name[child=text,...]".
    static QStringList positions(XmlElement root)
    {
        QStringList out;
        const XmlElement pos = root.firstChildByLocalName(QStringLiteral("PozycjeSzczegolowe"));
        for (const XmlElement& e : pos.children()) {
            if (e.childCount() == 0) {
                out << e.localName() + QLatin1Char('=') + e.text();
                continue;
            }
            QStringList parts;
            for (const XmlElement& c : e.children())
                parts << c.localName() + QLatin1Char('=') + c.text();
            out << e.localName() + QLatin1Char('[') + parts.join(QLatin1Char(',')) + QLatin1Char(']');
        }
        return out;
    }
    // This is a plain prefix match: "P_3" also takes P_30 to P_39 and "P_1" takes P_11 to P_18, so
    // tests narrow it with a pattern where needed.
    static QStringList only(const QStringList& all, const QString& prefix)
    {
        QStringList out;
        for (const QString& s : all)
            if (s.startsWith(prefix))
                out << s;
        return out;
    }
    static QString P(const char* s) { return QString::fromUtf8(s); }

    void donee(TQvrReport* a, int n, const char* name, double taxpayer, double spouse, const char* town = "Berlin")
    {
        // n counts from 1, so donee 1 uses Donees[0]. The country and its code are fixed, which
        // the rows show as P_D3=DE.
        const TDoneeCells& d = Donees[size_t(n - 1)];
        SetText(a, d.Name, P(name));
        SetText(a, d.Country, QStringLiteral("NIEMCY"));
        SetText(a, d.CountryCode, QStringLiteral("DE"));
        SetText(a, d.Town, P(town));
        SetAmount(a, d.TaxpayerAmount, taxpayer);
        SetAmount(a, d.SpouseAmount, spouse);
    }

    TEDekTestDb m_db;
    TKreatorDane m_data{m_db.services().services};
    std::unique_ptr<TQvrReport> m_main;
    XmlDocument m_doc;
};

} // namespace

TEST_F(PitODocument, FrameAndIdentity)
{
    main();
    TQvrReport* a = addAnnex(1, 0);
    // The spaces around the PESEL are trimmed, the spouse's NIP loses its dashes (123-456-32-18
    // becomes 1234563218), and the & and < in the surname come back unchanged through text().
    SetText(a, kom_pitO_NIP_PESEL_podatnik, QStringLiteral(" 80010112345 "));
    SetText(a, kom_pitO_imie_podatnik, QStringLiteral("Jan"));
    SetText(a, kom_pitO_nazwisko_podatnik, QStringLiteral("Kowalski & <Syn>"));
    SetDate(a, kom_pitO_data_ur_podatnik, QDate(1980, 1, 1));
    SetText(a, kom_pitO_NIP_PESEL_malzonek, QStringLiteral("123-456-32-18"));
    SetText(a, kom_pitO_imie_malzonek, QStringLiteral("Anna"));
    SetText(a, kom_pitO_nazwisko_malzonek, QStringLiteral("Kowalska"));

    const XmlElement root = build(a);
    EXPECT_EQ(root.name(), QStringLiteral("zo3x:Zalacznik_PIT_O"));
    const XmlElement header = root.firstChild();
    EXPECT_EQ(header.name(), QStringLiteral("zo3x:Naglowek"));
    const XmlElement code = header.firstChild();
    // The header's elements are the annex's own, like the rest of it.
    EXPECT_EQ(code.name(), QStringLiteral("zo3x:KodFormularza"));
    EXPECT_EQ(code.nextSibling().name(), QStringLiteral("zo3x:WariantFormularza"));
    EXPECT_EQ(code.text(), QStringLiteral("PIT/O"));
    // The header holds only these two elements, and the code element carries exactly these two
    // attributes in this order.
    EXPECT_EQ(code.attributes(), (QList<QPair<QString, QString>> { { "kodSystemowy", "PIT/OD (22)" }, { "wersjaSchemy", "1-0E" } }));
    EXPECT_EQ(code.nextSibling().text(), QStringLiteral("22"));
    EXPECT_TRUE(code.nextSibling().nextSibling().isNull());

    const XmlElement p1 = header.nextSibling();
    EXPECT_EQ(p1.name(), QStringLiteral("zo3x:Podmiot1"));
    EXPECT_EQ(p1.attribute(QStringLiteral("rola")), QStringLiteral("Podatnik"));
    QStringList identity;
    for (const XmlElement& e : p1.children())
        identity << e.name() + QLatin1Char('=') + e.text();
    EXPECT_EQ(identity, QStringList({ "etd:PESEL=80010112345", "etd:ImiePierwsze=Jan", "etd:Nazwisko=Kowalski & <Syn>",
                                      "etd:DataUrodzenia=1980-01-01" }));
    const XmlElement p2 = p1.nextSibling();
    EXPECT_EQ(p2.name(), QStringLiteral("zo3x:Podmiot2"));
    EXPECT_EQ(p2.attribute(QStringLiteral("rola")), QStringLiteral("Małżonek"));
    EXPECT_EQ(p2.firstChild().name() + QLatin1Char('=') + p2.firstChild().text(), QStringLiteral("etd:NIP=1234563218"));
    // An empty birth date is the zero date.
    EXPECT_EQ(p2.children().last().text(), QStringLiteral("1899-12-30"));
    EXPECT_EQ(p2.nextSibling().name(), QStringLiteral("zo3x:PozycjeSzczegolowe"));
}

// With nothing filled in, the "always" positions are written as zeros, in the
// document's own order.
TEST_F(PitODocument, EmptyAnnexUnderPit37)
{
    // Under a PIT-37 main return an empty annex still gets P_4=1; the zero positions follow in
    // document order.
    main();
    const QStringList expected = { "P_4=1",     "P_19=0.00", "P_20=0.00", "P_21=0.00", "P_22=0.00", "P_25=0.00",
                                   "P_26=0.00", "P_27=0.00", "P_28=0.00", "P_29=0.00", "P_30=0.00", "P_34=0.00",
                                   "P_35=0.00", "P_36=0.00", "P_37=0.00", "P_38=0.00", "P_39=0.00", "P_43=0.00",
                                   "P_44=0.00", "P_48=0.00", "P_49=0.00" };
    EXPECT_EQ(positions(build(addAnnex(1, 0))), expected);
}

TEST_F(PitODocument, UnderPit28NoSpousePositionsNoChildren)
{
    main(FormKind::PIT28);
    TQvrReport* a = addAnnex(1, 0);
    // Under PIT-28 the spouse's donation of 100 is dropped, and P_11 shows the taxpayer's 50
    // alone; the donee row has no P_D11, the spouse's column.
    SetAmount(a, kom_pitO_darowizny_art26_malzonek, 100.0);
    SetAmount(a, kom_pitO_darowizny_art26_podatnik, 50.0);
    SetAmount(a, kom_pitO_dzieci_ile, 1.0);
    SetText(a, kom_pitO_pesel_dziecko1, QStringLiteral("15210112345"));
    // The taxpayer's internet tick gives P_23_1=1 while the spouse's tick gives nothing, and no
    // P_E row is written for the child.
    Tick(a, cb_caly_rok_podatnik_dziecko1);
    Tick(a, kom_pitO_internet_malzonek_rok_ubiegly);
    Tick(a, kom_pitO_internet_podatnik_rok_ubiegly);
    SetText(a, kom_pitO_inne_rodzaj, QStringLiteral("ulga"));
    donee(a, 1, "Fundacja", 0, 10); // the spouse's amount still lets the row in
    SetText(a, kom_pitO_NIP_PESEL_malzonek, QStringLiteral("85020254321"));
    SetText(a, kom_pitO_imie_malzonek, QStringLiteral("Anna"));
    SetText(a, kom_pitO_nazwisko_malzonek, QStringLiteral("Nowak"));

    const XmlElement root = build(a);
    // The root moves to the zo28 namespace and the system code becomes PPE/OD, yet the spouse's
    // Podmiot2 is still written.
    EXPECT_EQ(root.name(), QStringLiteral("zo28:Zalacznik_PIT_O"));
    EXPECT_EQ(root.firstChild().firstChild().attribute(QStringLiteral("kodSystemowy")), QStringLiteral("PPE/OD (22)"));
    EXPECT_FALSE(root.firstChild(QStringLiteral("zo28:Podmiot2")).isNull());
    const QStringList expected = { "P_4=1", "P_11=50.00", "P_D[P_D1=Fundacja,P_D3=DE,P_D4=Berlin,P_D10=0.00]",
                                   "P_19=0.00", "P_21=0.00", "P_23_1=1", "P_25=0.00", "P_29=0.00", "P_31=ulga",
                                   "P_32=0.00", "P_34=0.00", "P_36=0.00", "P_38=0.00", "P_43=0.00", "P_48=0.00" };
    EXPECT_EQ(positions(root), expected);
}

// Annexes numbered 0 and 1: sums over both, rows of both in list order,
// identity and boxes from annex 0 alone; an annex of the other person is left
// out of the sums but its rows are written.
TEST_F(PitODocument, SeveralAnnexesAndPersons)
{
    main(FormKind::PIT37, 1);
    TQvrReport* first = addAnnex(1, 0);
    TQvrReport* second = addAnnex(1, 1);
    TQvrReport* spouses = addAnnex(2, 0);
    // All three annexes get the same amounts. Person 1's sums count two of them: 100.5 + 100.5 =
    // 201.00 for P_11, and 1000 + 1000 = 2000.00 for P_29.
    for (TQvrReport* a : { first, second, spouses }) {
        SetAmount(a, kom_pitO_darowizny_art26_podatnik, 100.5);
        SetAmount(a, kom_pitO_IKZE_podatnik, 1000.0);
    }
    donee(first, 2, "Pierwsza", 100.5, 0);
    donee(second, 1, "Druga", 100.5, 0);
    donee(spouses, 1, "Trzecia", 100.5, 0);
    SetText(first, kom_pitO_inne_rodzaj, QStringLiteral("z pierwszego"));
    SetText(second, kom_pitO_inne_rodzaj, QStringLiteral("z drugiego"));
    // Annex 1's amount enters the sums as P_32=7.00. Its text, its internet tick and its first
    // name do not: those come from annex 0 alone, which leaves P_23 out and ImiePierwsze empty.
    SetAmount(second, kom_pitO_inne_podatnik, 7.0);
    Tick(second, kom_pitO_internet_podatnik_rok_ubiegly);
    SetText(second, kom_pitO_imie_podatnik, QStringLiteral("Inny"));

    // Each person's document holds that person's sums and rows only: the
    // spouse's annex reaches neither the taxpayer's sums nor its rows.
    const XmlElement root = build(first);
    const QStringList all = positions(root);
    EXPECT_EQ(only(all, QStringLiteral("P_11")), QStringList({ "P_11=201.00" }));
    EXPECT_EQ(only(all, QStringLiteral("P_29")), QStringList({ "P_29=2000.00" }));
    EXPECT_EQ(only(all, QStringLiteral("P_D")),
              QStringList({ "P_D[P_D1=Pierwsza,P_D3=DE,P_D4=Berlin,P_D10=100.50,P_D11=0.00]",
                            "P_D[P_D1=Druga,P_D3=DE,P_D4=Berlin,P_D10=100.50,P_D11=0.00]" }));
    EXPECT_EQ(only(all, QStringLiteral("P_3")), QStringList({ "P_30=0.00", "P_31=z pierwszego", "P_32=7.00", "P_33=0.00", "P_34=0.00",
                                                              "P_35=0.00", "P_36=0.00", "P_37=0.00", "P_38=0.00", "P_39=0.00" }));
    EXPECT_TRUE(only(all, QStringLiteral("P_23")).isEmpty());
    EXPECT_EQ(root.firstChildByLocalName(QStringLiteral("Podmiot1")).firstChildByLocalName(QStringLiteral("ImiePierwsze")).text(),
              QString());

    // The person-2 annex built alone gives single-annex sums, 100.50 and 1000.00, and only its own
    // row; P_31 is absent because its text is unset.
    const QStringList spouse = positions(build(spouses));
    EXPECT_EQ(only(spouse, QStringLiteral("P_11")), QStringList({ "P_11=100.50" }));
    EXPECT_EQ(only(spouse, QStringLiteral("P_29")), QStringList({ "P_29=1000.00" }));
    EXPECT_EQ(only(spouse, QStringLiteral("P_D")),
              QStringList({ "P_D[P_D1=Trzecia,P_D3=DE,P_D4=Berlin,P_D10=100.50,P_D11=0.00]" }));
    EXPECT_TRUE(only(spouse, QStringLiteral("P_31")).isEmpty());
}

TEST_F(PitODocument, DonationRowsAndTheirConditions)
{
    main();
    TQvrReport* a = addAnnex(1, 0);
    // Donee 1 has no amounts and donee 2 has no town, so only donee 3, which has both, can get a
    // row, and only once some donation sum is above zero.
    donee(a, 1, "Bez kwot", 0, 0);
    donee(a, 2, "Bez miejscowości", 10, 0, "");
    donee(a, 3, "Pełna", 10, 2.5);
    SetText(a, kom_pitO_ulica_darowizna3, QStringLiteral("Lindenstraße"));
    SetText(a, kom_pitO_nr_domu_darowizna3, QStringLiteral("1"));
    SetText(a, kom_pitO_nr_lokalu_darowizna3, QStringLiteral("2"));
    SetText(a, kom_pitO_kod_poczt_darowizna3, QStringLiteral("10115"));
    SetText(a, kom_pitO_poczta_darowizna3, QStringLiteral("Berlin"));

    // No donation sum above zero: no rows at all.
    EXPECT_TRUE(only(positions(build(a)), QStringLiteral("P_D")).isEmpty());
    // A negative taxpayer sum writes none of P_11 to P_18.
    SetAmount(a, kom_pitO_darowizny_art26_podatnik, -5.0);
    EXPECT_TRUE(only(positions(build(a)), QStringLiteral("P_1")).filter(QRegularExpression(QStringLiteral("^P_1[1-8]="))).isEmpty());

    // A spouse sum of 12.5 becomes P_18=12.50. The single row follows it and comes before P_19, at
    // indexes 1 to 3, right after P_4 at index 0.
    SetAmount(a, kom_pitO_darowizny_malzonek, 12.5);
    const QStringList all = positions(build(a));
    // Only the row with a town and an amount, right after the donation sums.
    const QString row = QStringLiteral("P_D[P_D1=Pełna,P_D3=DE,P_D4=Berlin,P_D5=Lindenstraße,P_D6=1,P_D7=2,P_D8=10115,"
                                       "P_D9=Berlin,P_D10=10.00,P_D11=2.50]");
    EXPECT_EQ(only(all, QStringLiteral("P_D")), QStringList({ row }));
    EXPECT_EQ(all.mid(1, 3), QStringList({ "P_18=12.50", row, "P_19=0.00" }));
}

TEST_F(PitODocument, ChildRowsAndTheChildSection)
{
    main();
    TQvrReport* a = addAnnex(1, 0);
    TQvrReport* b = addAnnex(1, 1);
    // 1: PESEL, whole year for the taxpayer, March and April for the spouse.
    SetText(a, kom_pitO_pesel_dziecko1, QStringLiteral("15210112345"));
    SetText(a, kom_pitO_imie_dziecko1, QStringLiteral("Ola"));
    Tick(a, cb_caly_rok_podatnik_dziecko1);
    Tick(a, cb_mc_II_podatnik_dziecko1); // left out beside the whole year
    SetAmount(a, kom_pitO_przyslugujace_odliczenie_podatnik1, 556.02);
    Tick(a, cb_mc_III_malzonek_dziecko1);
    Tick(a, cb_mc_IV_malzonek_dziecko1);
    SetAmount(a, kom_pitO_przyslugujace_odliczenie_malzonek1, 92.67);
    // 2: no PESEL and no birth date: no row.
    SetText(a, kom_pitO_imie_dziecko2, QStringLiteral("Bez"));
    SetText(a, kom_pitO_nazwisko_dziecko2, QStringLiteral("Daty"));
    // 3: names and birth date, no box ticked.
    SetText(a, kom_pitO_imie_dziecko3, QStringLiteral("Jaś"));
    SetText(a, kom_pitO_nazwisko_dziecko3, QStringLiteral("Kowalski"));
    SetDate(a, kom_pitO_data_ur_dziecko3, QDate(2016, 5, 31));
    // On the second annex: one more child.
    SetText(b, kom_pitO_pesel_dziecko1, QStringLiteral("17221512345"));
    Tick(b, cb_mc_XII_podatnik_dziecko1);

    // In row 1, P_E5 marks the whole year and month II is dropped. The spouse's months III and IV
    // become P_E6_3 and P_E6_4, and the deductions go to P_E7 and P_E8. Row 3 has names and a
    // date. The second annex's child gives P_E5_12 for December and a zero P_E7. Every row ends
    // with P_E9=1.
    const QStringList rows = {
        "P_E[P_E1=15210112345,P_E5=1,P_E7=556.02,P_E6_3=1,P_E6_4=1,P_E8=92.67,P_E9=1]",
        "P_E[P_E2=Jaś,P_E3=Kowalski,P_E4=2016-05-31,P_E9=1]",
        "P_E[P_E1=17221512345,P_E5_12=1,P_E7=0.00,P_E9=1]",
    };
    // No children counted: no totals, but the rows.
    QStringList all = positions(build(a));
    EXPECT_TRUE(only(all, QStringLiteral("P_4")).filter(QRegularExpression(QStringLiteral("^P_4[0-2]"))).isEmpty());
    EXPECT_EQ(only(all, QStringLiteral("P_E")), rows);

    // With three children counted, P_40A sums the taxpayer's deductions over both annexes, 556.02
    // + 10.00 = 566.02. P_41 takes kom_pitO_dzieci_podatnik and P_40B the spouse's 92.67. The rows
    // follow P_42 and come before P_43.
    SetAmount(a, kom_pitO_dzieci_ile, 3.0);
    SetAmount(a, kom_pitO_dzieci_podatnik, 556.02);
    SetAmount(b, kom_pitO_przyslugujace_odliczenie_podatnik6, 10.0);
    all = positions(build(a));
    const qsizetype at = all.indexOf(QStringLiteral("P_39=0.00"));
    EXPECT_EQ(all.mid(at + 1, 9), QStringList({ "P_40=3", "P_40A=566.02", "P_41=556.02", "P_40B=92.67", "P_42=0.00",
                                                rows[0], rows[1], rows[2], "P_43=0.00" }));
}
