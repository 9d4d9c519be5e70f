// The PIT/D and PIT-2K annex documents: frame, identity, the spouse's block,
// the groups of positions and what depends on the main return.
#include "Cells_PIT2K.h"
#include "Cells_PITD.h"
#include "EDekTestDb.h"
#include "KreatorDane_U.h"
#include "Pit2K_XML_U.h"
#include "PitD_XML_U.h"
#include "TestForms.h"

#include <gtest/gtest.h>

using zen::test::SetAmount;
using zen::test::SetDate;
using zen::test::SetText;
using zen::test::Tick;
using zen::xml::XmlDocument;
using zen::xml::XmlElement;

namespace {

// Each test gets its own database through m_db and a data set over its services. annex() must come
// before build(). Each annex() call makes a new main return in m_main and releases the previous
// one, to which the earlier annex was handed, so a pointer from an earlier call must not be used
// after the next call.
class HousingAnnexDocument : public ::testing::Test {
protected:
    // An annex of the kind under a main return of `mainKind` (the PIT-37 on
    // its template, the others as stand-ins).
    TQvrReport* annex(TFormKind kind, TFormKind mainKind = FormKind::PIT37)
    {
        // Only a PIT-37 main return comes from its template; any other kind is made by
        // StandInForm. Assigning m_main releases the main return of the previous call.
        m_main = mainKind == FormKind::PIT37 ? zen::test::TemplateForm(mainKind) : zen::test::StandInForm(mainKind);
        auto a = zen::test::TemplateForm(kind);
        // The raw pointer is taken before the move, since a is empty once it has been handed to
        // Add.
        TQvrReport* raw = a.get();
        m_main->Annexes()->Add(std::move(a));
        return raw;
    }

    // The annex's document under a Zalaczniki that declares the prefixes, as
    // a main return's root does.
    template <class Builder>
    XmlElement build(TQvrReport* a)
    {
        // A new document is made each time, so a build starts from an empty Zalaczniki, and an
        // element returned by an earlier build belongs to the replaced document.
        m_doc = XmlDocument::create(QStringLiteral("Zalaczniki"));
        // The prefixes the annex builders write with (the identity types, the PIT/D and the
        // PIT-2K) are declared on the parent. This is why FrameIdentityAndSpouse expects the annex
        // root itself to carry no attributes.
        for (const char* p : { "etd", "zd", "z2k" })
            m_doc.root().declareNamespace(QString::fromLatin1(p),
                                          EDeklaracjaNamespace(m_data.Services().TemplateRepositoryAddress(),
                                                               QString::fromLatin1(p)));
        // The builder writes its annex as a child of the Zalaczniki root. RootElement is that
        // annex element, read after Build so it holds everything written.
        auto builder = MakeBuilder<Builder>(a, &m_data, m_doc.root());
        builder->Build();
        return builder->RootElement;
    }

    // A leaf becomes "qualified name=text" and an element with children gives only its qualified
    // name; a KodFormularza leaf holding "PIT/D" under the zd prefix gives
    // "zd:KodFormularza=PIT/D".
    static QStringList children(XmlElement e)
    {
        QStringList out;
        for (const XmlElement& c : e.children())
            out << c.name() + (c.childCount() == 0 ? QLatin1Char('=') + c.text() : QString());
        return out;
    }
    // Local names drop the prefix, so a z2k:P_9 holding "0" gives "P_9=0". Only the first
    // PozycjeSzczegolowe under the root is read.
    static QStringList positions(XmlElement root)
    {
        QStringList out;
        for (const XmlElement& c : root.firstChildByLocalName(QStringLiteral("PozycjeSzczegolowe")).children())
            out << c.localName() + QLatin1Char('=') + c.text();
        return out;
    }
    // Keeps the part before the first '=': "P_35=12.50" gives "P_35".
    static QStringList names(const QStringList& positions)
    {
        QStringList out;
        for (const QString& p : positions)
            out << p.section(QLatin1Char('='), 0, 0);
        return out;
    }
    // Both ends are included: range(10, 16) gives the seven names P_10 to P_16.
    static QStringList range(int from, int to)
    {
        QStringList out;
        for (int i = from; i <= to; ++i)
            out << QStringLiteral("P_%1").arg(i);
        return out;
    }

    // m_db must stay declared before m_data, which is built from its services. Members are
    // constructed in declaration order and destroyed in reverse, so the data set goes before the
    // database.
    TEDekTestDb m_db;
    TKreatorDane m_data{m_db.services().services};
    std::unique_ptr<TQvrReport> m_main;
    XmlDocument m_doc;
};

} // namespace

// Both annexes: the root and header in the annex's namespace, the taxpayer's
// identity straight under Podmiot1, the spouse's block only with the
// spouse's identifier and both names.
TEST_F(HousingAnnexDocument, FrameIdentityAndSpouse)
{
    // cellPrefix is put in front of the field names both annexes share, e.g. "kom_pitD_" +
    // "imie_podatnik".
    struct Case {
        TFormKind kind;
        const char* root;
        QStringList header;
        const char* cellPrefix;
    };
    const Case cases[] = {
        { FormKind::PITD, "zd:Zalacznik_PIT_D", { "zd:KodFormularza=PIT/D", "zd:WariantFormularza=26" }, "kom_pitD_" },
        { FormKind::PIT2K, "z2k:Zalacznik_PIT-2K", { "z2k:KodFormularza=PIT-2K", "z2k:WariantFormularza=8" }, "kom_pit2K_" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.root);
        const QString p = QString::fromLatin1(c.cellPrefix);
        TQvrReport* a = annex(c.kind);
        // The blanks around the 11 digits are expected to be trimmed, and the value written as
        // etd:PESEL.
        SetText(a, p + QStringLiteral("NIP_PESEL_podatnik"), QStringLiteral(" 80010112345 "));
        SetText(a, p + QStringLiteral("imie_podatnik"), QStringLiteral("Jan"));
        // The '&' and '<' are expected back unchanged from the element's text, so the name
        // survives escaping in the tree.
        SetText(a, p + QStringLiteral("nazwisko_podatnik"), QStringLiteral("Żółć & <Syn>"));
        SetDate(a, p + QStringLiteral("data_ur_podatnik"), QDate(1980, 1, 2));
        SetText(a, p + QStringLiteral("imie_malzonek"), QStringLiteral("Anna"));
        SetText(a, p + QStringLiteral("nazwisko_malzonek"), QStringLiteral("Kowalska"));
        // Each call rebuilds m_doc, so the root from the previous call is replaced and must be
        // taken again from the new result.
        auto doc = [&] {
            return c.kind == FormKind::PITD ? build<TPit_D_XML>(a) : build<TPit_2K_XML>(a);
        };

        // Names without an identifier: no spouse block (it would be invalid).
        XmlElement root = doc();
        EXPECT_EQ(root.name(), QString::fromLatin1(c.root));
        // The annex root has no attributes because its namespaces come from the Zalaczniki parent.
        EXPECT_TRUE(root.attributes().isEmpty());
        const XmlElement header = root.firstChild();
        EXPECT_EQ(header.name(), root.prefix() + QStringLiteral(":Naglowek"));
        EXPECT_EQ(children(header), c.header);
        // The first child of the header, KodFormularza, carries the kodPodatku attribute.
        EXPECT_EQ(header.firstChild().attribute(QStringLiteral("kodPodatku")), QStringLiteral("PIT"));
        const XmlElement taxpayer = header.nextSibling();
        EXPECT_EQ(taxpayer.localName(), QStringLiteral("Podmiot1"));
        EXPECT_EQ(taxpayer.attribute(QStringLiteral("rola")), QStringLiteral("Podatnik"));
        // The birth date is written as year-month-day.
        EXPECT_EQ(children(taxpayer), QStringList({ "etd:PESEL=80010112345", "etd:ImiePierwsze=Jan",
                                                    QStringLiteral("etd:Nazwisko=Żółć & <Syn>"),
                                                    "etd:DataUrodzenia=1980-01-02" }));
        // Without a spouse block, the positions follow the taxpayer directly.
        EXPECT_EQ(taxpayer.nextSibling().localName(), QStringLiteral("PozycjeSzczegolowe"));

        // With the identifier (a NIP with dashes) the block is written.
        SetText(a, p + QStringLiteral("NIP_PESEL_malzonek"), QStringLiteral("123-456-32-18"));
        root = doc();
        // The spouse block is expected third, right after Podmiot1.
        const XmlElement spouse = root.firstChild().nextSibling().nextSibling();
        EXPECT_EQ(spouse.localName(), QStringLiteral("Podmiot2"));
        EXPECT_EQ(spouse.attribute(QStringLiteral("rola")), QStringLiteral("Małżonek"));
        // Only the first three children are compared; anything after them is not checked here.
        EXPECT_EQ(children(spouse).mid(0, 3),
                  QStringList({ "etd:NIP=1234563218", "etd:ImiePierwsze=Anna", "etd:Nazwisko=Kowalska" }));

        // An identifier with one name missing: no block either.
        SetText(a, p + QStringLiteral("imie_malzonek"), QString());
        EXPECT_TRUE(doc().firstChildByLocalName(QStringLiteral("Podmiot2")).isNull());
    }
}

// The PIT/D positions fall into three runs. Group A and group B are each written or left out
// whole, and the third run is always written; the cases show which amounts and which main return
// decide this.
TEST_F(HousingAnnexDocument, PitDGroupsAndTheParentReturn)
{
    using namespace cells::PITD;
    // These are seven, ten and nine positions: P_10 to P_16, P_17 to P_26 and P_27 to P_35.
    const QStringList groupA = range(10, 16);
    const QStringList groupB = range(17, 26);
    const QStringList always = range(27, 35);
    const QStringList spouseColumns = { "P_14", "P_16", "P_24", "P_26", "P_33", "P_35" };
    // all is taken by value, so removing from it leaves the caller's list alone; removeAll drops
    // every copy of a name.
    auto minus = [](QStringList all, const QStringList& out) {
        for (const QString& o : out)
            all.removeAll(o);
        return all;
    };

    struct Case {
        const char* what;
        TFormKind main;
        const char* rightKind;
        double interest36;   // kom_pitD_kwota_odsetek_pit36_37
        double rightsTotal;  // kom_pitD_ogolem_odliczenia
        QStringList expected;
    };
    const Case cases[] = {
        // Zero is not negative: group A is written with all amounts zero.
        { "all zero", FormKind::PIT37, "", 0, 0, groupA + always },
        { "rights with a kind", FormKind::PIT37, "remont", 0, 10, groupA + groupB + always },
        // A negative tested amount leaves out its whole group.
        { "negative interest", FormKind::PIT37, "remont", -1, 10, groupB + always },
        { "negative rights total", FormKind::PIT37, "remont", 0, -1, groupA + always },
        // Amounts without the kind of the right: no group B.
        { "rights without a kind", FormKind::PIT37, "", 0, 10, groupA + always },
        { "under PIT-36", FormKind::PIT36, "remont", 0, 10, groupA + groupB + always },
        { "under PIT-28 no spouse", FormKind::PIT28, "remont", 0, 10, minus(groupA + groupB + always, spouseColumns) },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TQvrReport* a = annex(FormKind::PITD, c.main);
        SetText(a, kom_pitD_prawa_nabyte_rodzaj, QString::fromUtf8(c.rightKind));
        auto* interest = a->FindCell(kom_pitD_kwota_odsetek_pit36_37);
        auto* total = a->FindCell(kom_pitD_ogolem_odliczenia);
        // Clearing CellMinValueCheck on the float cells lets the negative amounts of the cases be
        // stored. A cell of any other type is left as it is.
        for (auto* cell : { interest, total })
            if (auto* f = dynamic_cast<TQvrCellFloat*>(cell))
                f->CellMinValueCheck = false;
        interest->SetValueAsFloat(c.interest36);
        total->SetValueAsFloat(c.rightsTotal);
        // The spouse's deduction of 12.5 is expected as the last position, "P_35=12.50". Under a
        // PIT-28, P_35 is a spouse column and is left out, so the check below skips that case.
        SetAmount(a, kom_pitD_odliczenie_podatku_malzonek_pit36_37, 12.5);
        const QStringList all = positions(build<TPit_D_XML>(a));
        EXPECT_EQ(names(all), c.expected);
        if (c.main != FormKind::PIT28)
            EXPECT_EQ(all.last(), QStringLiteral("P_35=12.50"));
    }

    // The kind of the right is cut to 70 characters, then its line breaks
    // become single blanks.
    TQvrReport* a = annex(FormKind::PITD);
    // Leading blanks are dropped before the cut. From "zakup" to the blank after "mieszkania"
    // there are 18 characters, which leaves room for 52 x's within 70. The CR LF pair then becomes
    // one blank, so 69 characters are written.
    SetText(a, kom_pitD_prawa_nabyte_rodzaj, QStringLiteral("  zakup\r\nmieszkania ") + QString(80, QLatin1Char('x')));
    const QStringList all = positions(build<TPit_D_XML>(a));
    // Index groupA.size(), which is 7, is the first position after group A's seven, here P_17.
    EXPECT_EQ(all.at(groupA.size()), QStringLiteral("P_17=zakup mieszkania ") + QString(70 - 18, QLatin1Char('x')));
}

TEST_F(HousingAnnexDocument, Pit2KPositionsAndCaution)
{
    using namespace cells::PIT2K;
    struct Case {
        QStringList ticked;
        const char* expected;
    };
    // The code in P_9 for these cases: none ticked gives 0, building 1, contribution 2, purchase 3
    // and extension 4. With two ticked, the one earlier in that order is written.
    const Case cases[] = {
        { {}, "0" },
        { { kom_pit2K_rodz_inwest_nadbudowa }, "4" },
        { { kom_pit2K_rodz_inwest_zakup }, "3" },
        // Several ticked: the first in the order building, contribution,
        // purchase, extension wins.
        { { kom_pit2K_rodz_inwest_nadbudowa, kom_pit2K_rodz_inwest_wniesienie }, "2" },
        { { kom_pit2K_rodz_inwest_zakup, kom_pit2K_rodz_inwest_budowa }, "1" },
    };
    // Each case calls annex() anew, so the ticks of the previous case do not carry over.
    for (const Case& c : cases) {
        TQvrReport* a = annex(FormKind::PIT2K);
        for (const QString& box : c.ticked)
            Tick(a, box);
        EXPECT_EQ(positions(build<TPit_2K_XML>(a)).first(), QStringLiteral("P_9=") + QLatin1String(c.expected))
            << c.ticked.join(QLatin1Char(',')).toStdString();
    }

    // Years not filled in are written as 0; amounts with two decimals; the
    // same document under every main return.
    QList<QStringList> documents;
    // The same amounts are set under three main kinds; the comparison at the end expects identical
    // positions and caution each time.
    for (TFormKind main : { FormKind::PIT37, FormKind::PIT36, FormKind::PIT28 }) {
        TQvrReport* a = annex(FormKind::PIT2K, main);
        SetAmount(a, kom_pit2K_kwota1, 150000.0);
        SetAmount(a, kom_pit2K_kwota2, 1234.5);
        // Years are written as whole numbers, and unset ones as 0 (P_13). Amounts get two
        // decimals, and unset ones 0.00 (P_15).
        SetAmount(a, kom_pit2K_rok1, 2001);
        SetAmount(a, kom_pit2K_rok3, 2000);
        const XmlElement root = build<TPit_2K_XML>(a);
        QStringList all = positions(root);
        // The caution is the element right after PozycjeSzczegolowe. Its qualified name goes into
        // the list, so the prefix is compared too.
        const XmlElement caution = root.firstChildByLocalName(QStringLiteral("PozycjeSzczegolowe")).nextSibling();
        all << caution.name() + QLatin1Char('=') + caution.text();
        documents << all;
    }
    EXPECT_EQ(documents.at(0),
              QStringList({ "P_9=0", "P_10=150000.00", "P_11=1234.50", "P_12=2001", "P_13=0", "P_14=2000", "P_15=0.00",
                            QStringLiteral("z2k:Pouczenie=Za podanie nieprawdy lub zatajenie prawdy i przez to narażenie "
                                           "podatku na uszczuplenie grozi odpowiedzialność przewidziana w Kodeksie "
                                           "karnym skarbowym.") }));
    EXPECT_EQ(documents.at(1), documents.at(0));
    EXPECT_EQ(documents.at(2), documents.at(0));
}
