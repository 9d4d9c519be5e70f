// The payer's forms, filled as the employer method fills them (payer and
// employee from the set's keys, amounts typed into the form) and computed by
// the program's templates and calculations, become exactly the reviewed
// documents in employer_<form>_expected.xml (each position is checked by
// hand against the form's position table in employer_forms_checks.md), and
// their frames validate against the Ministry's shared types.
//
// ZEN_WRITE_GOLDEN=1 writes each produced document next to the expected one
// (".actual.xml") for a new review; the test never rewrites an expected file.
#include "../EDekTestDb.h"
#include "CalcSet.h"
#include "Cells_IFT1.h"
#include "Cells_PIT11.h"
#include "Cells_PIT40.h"
#include "Cells_PIT4R.h"
#include "Cells_PIT8AR.h"
#include "EDeklaracjeFabryka_U.h"
#include "KreatorDane_U.h"
#include "QvrReport.h"
#include "SprawdzenieSchematu_U.h"
#include "TestSupport.h"
#include "XmlDom.h"

#include <QFile>
#include <QRegularExpression>
#include <QSqlQuery>
#include <gtest/gtest.h>

#include <functional>

using namespace zen::test;

namespace {

const QString Office = QStringLiteral("URZĄD SKARBOWY WARSZAWA-MOKOTÓW");
// The shared types these forms declare, and the only set of them available
// here, whose types of the elements the documents use are taken to be the
// same.
const QString TypesOf2011 = QStringLiteral("http://crd.gov.pl/xml/schematy/dziedzinowe/mf/2011/06/21/eD/DefinicjeTypy/");
const QString TypesOf2016 = QStringLiteral("http://crd.gov.pl/xml/schematy/dziedzinowe/mf/2016/01/25/eD/DefinicjeTypy/");

QString goldenPath(const QString& name) { return sourceDir() + QStringLiteral("/tests/edeklaracje/golden/") + name; }

QByteArray readFile(const QString& path)
{
    QFile f(path);
    EXPECT_TRUE(f.open(QIODevice::ReadOnly)) << path.toStdString();
    return f.readAll();
}

void writeFile(const QString& path, const QByteArray& data)
{
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate)) << path.toStdString();
    f.write(data);
}

void setKeys(TKreatorDaneNode* g, const QList<QPair<QString, QString>>& keys)
{
    for (const auto& [key, value] : keys)
        g->SetString(key, value);
}

// A firm as payer, with its seat in Warsaw.
void firmPayer(TKreatorDaneNode* g)
{
    g->SetInt(QStringLiteral("prac_os_fiz"), 0);
    setKeys(g, { { "prac_PESEL_NIP", "5260250274" }, { "prac_nazwa", "Zakład Stolarski \"Dąb\" Sp. z o.o." },
                 { "prac_regon", "123456785" }, { "prac_kraj", "POLSKA" }, { "prac_wojewodztwo", "MAZOWIECKIE" },
                 { "prac_powiat", "M. ST. WARSZAWA" }, { "prac_gmina", "M. ST. WARSZAWA" }, { "prac_ulica", "Prosta" },
                 { "prac_nrdomu", "20" }, { "prac_nrlokalu", "" }, { "prac_miejscowosc", "Warszawa" },
                 { "prac_kodpocztowy", "00-850" }, { "prac_poczta", "Warszawa" } });
}

// A natural person as payer.
void personPayer(TKreatorDaneNode* g)
{
    g->SetInt(QStringLiteral("prac_os_fiz"), 1);
    setKeys(g, { { "prac_PESEL_NIP", "7251801126" }, { "prac_nazwisko", "Nowak" }, { "prac_imie", "Anna" } });
    g->SetDate(QStringLiteral("prac_dataur"), QDate(1970, 5, 5));
}

// An employee living in Poland, known by a PESEL.
void polishEmployee(TKreatorDaneNode* g)
{
    g->SetInt(QStringLiteral("pod_rodz_obow"), 1);
    setKeys(g, { { "pod_PESEL_NIP", "80010112340" }, { "pod_Nazwisko", "Kowalski" }, { "pod_Imie1", "Jan" },
                 { "pod_kraj", "POLSKA" }, { "pod_wojewodztwo", "MAZOWIECKIE" }, { "pod_powiat", "PIASECZYŃSKI" },
                 { "pod_gmina", "PIASECZNO" }, { "pod_ulica", "Puławska" }, { "pod_nrdomu", "12A" },
                 { "pod_nrlokalu", "4" }, { "pod_miejscowosc", "Piaseczno" }, { "pod_kodpocztowy", "05-500" },
                 { "pod_poczta", "Piaseczno" } });
    g->SetDate(QStringLiteral("pod_dataur"), QDate(1980, 1, 1));
}

// An employee living abroad, known by a foreign number.
void foreignEmployee(TKreatorDaneNode* g)
{
    g->SetInt(QStringLiteral("pod_rodz_obow"), 0);
    setKeys(g, { { "pod_PESEL_NIP", "" }, { "pod_zagr_nr", " DE4711 " }, { "pod_zagr_rodz_dok", "paszport" },
                 { "pod_rodz_dok_kraj", "NIEMCY" }, { "pod_Nazwisko", "Müller" }, { "pod_Imie1", "Hans" },
                 { "pod_ImieOjca", "Karl" }, { "pod_ImieMatki", "Greta" }, { "pod_MiejsceUr", "Berlin" },
                 { "pod_kraj", "NIEMCY" }, { "pod_ulica", "Hauptstraße" }, { "pod_nrdomu", "5" },
                 { "pod_miejscowosc", "Berlin" }, { "pod_kodpocztowy", "10115" } });
    g->SetDate(QStringLiteral("pod_dataur"), QDate(1975, 6, 30));
}

struct GoldenCase {
    const char* name;
    TFormKind kind;
    std::function<void(TKreatorDaneNode*)> people;
    std::function<void(TQvrReport&)> typeIt;
    const char* schema;
    // What the checks before sending say of the document, if anything.
    const char* finding = nullptr;
};

void PrintTo(const GoldenCase& c, std::ostream* os) { *os << c.name; }

// Builds the form's document over the test's database; the stored text.
QString buildDocument(TEDekTestDb& db, const GoldenCase& c, TQvrReport** made = nullptr)
{
    CalcSet set(db.services(), { TFillMethod::Employer, 2017 });
    TKreatorDaneNode* g = set.store.GetGlobalNode();
    g->SetString(QStringLiteral("pit_pracodawcy"), FormDisplayNames[c.kind]);
    g->SetString(QStringLiteral("urzad_skarbowy"), Office);
    g->SetString(QStringLiteral("prac_cel_zlozenia"), QStringLiteral("zlozenie"));
    c.people(g);
    const int index = set.store.Forms().AddForm(c.kind, 1, nullptr);
    EXPECT_GE(index, 0);
    TQvrReport& form = *set.store.Forms().GetForm(index);
    form.LoadData();
    form.Calculate();
    c.typeIt(form);
    QStringList results;
    CreateEDeklaracja(&form, &set.store, &results);
    EXPECT_EQ(results, QStringList({ "ADD" }));
    if (made)
        *made = &form;
    return db.value("SELECT TRESC_PODPISANA FROM E_DEKLARACJA ORDER BY ID DESC").toString();
}

void pit11(TQvrReport& r)
{
    using namespace cells::PIT11;
    TypeTick(r, kom_pit11_kup_1);
    TypeAmount(r, kom_pit11_przy_praca1, 60000);
    TypeAmount(r, kom_pit11_koszt_praca1, 1335);
    TypeAmount(r, kom_pit11_zaliczka_praca, 4986.4);
    TypeAmount(r, kom_pit11_przy_emerytury, 1200.5);
    TypeAmount(r, kom_pit11_zaliczka_emerytury, 120);
    // A negative revenue leaves its whole group out.
    TypeAmount(r, kom_pit11_przy_skazani, -10);
    TypeAmount(r, kom_pit11_przy_prawa2, 2000);
    TypeAmount(r, kom_pit11_koszt_prawa, 1000);
    TypeAmount(r, kom_pit11_zaliczka_prawa, 180);
    TypeAmount(r, kom_pit11_skl_spol, 8226);
    TypeAmount(r, kom_pit11_skl_spol_wtym, 8226);
    TypeAmount(r, kom_pit11_skl_zdr, 4659.93);
    TypeAmount(r, kom_pit11_skl_zdr_wtym, 4012.49);
}

void pit40(TQvrReport& r)
{
    using namespace cells::PIT40;
    TypeTick(r, kom_pit40_kup_2);
    TypeAmount(r, kom_pit40_przy_praca1, 40000);
    TypeAmount(r, kom_pit40_koszt_praca1, 1335);
    TypeAmount(r, kom_pit40_zaliczka_praca, 3000);
    TypeAmount(r, kom_pit40_skl_spol, 5484);
    TypeAmount(r, kom_pit40_skl_zdr, 3106.44);
    TypeAmount(r, kom_pit40_skl_zdr_wtym, 2675.01);
    TypeText(r, kom_pit40_odl_od_dochodu_inne_rodzaj, QStringLiteral("Ulga\r\nrehabilitacyjna"));
    TypeAmount(r, kom_pit40_odl_od_dochodu_inne_kwota, 0);
}

void pit4r(TQvrReport& r)
{
    using namespace cells::PIT4R;
    TypeAmount(r, kom_pit4r_nal_zal_art31_kwota_01, 1000);
    r.FindCell(kom_pit4r_nal_zal_art31_liczba_01)->SetValueAsInteger(2);
    r.Calculate(r.FindCell(kom_pit4r_nal_zal_art31_liczba_01));
    TypeAmount(r, kom_pit4r_nal_zal_art31_kwota_07, 1100.6);
    r.FindCell(kom_pit4r_nal_zal_art31_liczba_07)->SetValueAsInteger(3);
    r.Calculate(r.FindCell(kom_pit4r_nal_zal_art31_liczba_07));
    TypeAmount(r, kom_pit4r_nal_zal_art33_12, 250);
    TypeAmount(r, kom_pit4r_zal_poprz_rok_02, 40);
    TypeText(r, kom_pit4r_wyjasnienie_tresc, QStringLiteral("Wpłata za lipiec\tprzelana  w sierpniu."));
}

void pit8ar(TQvrReport& r)
{
    using namespace cells::PIT8AR;
    TypeAmount(r, kom_pit8ar_pod_wygrane_01, 100);
    TypeAmount(r, kom_pit8ar_pod_ods_pozyczka_03, 12.34);
    TypeAmount(r, kom_pit8ar_dywidendy_06, 190.6);
    TypeAmount(r, kom_pit8ar_nagroda_12, 7);
}

void ift(TQvrReport& r)
{
    using namespace cells::IFT1;
    TypeDate(r, kom_ift_od, QDate(2017, 1, 1));
    TypeDate(r, kom_ift_do, QDate(2017, 12, 31));
    TypeText(r, kom_ift_urzad, Office);
    TypeAmount(r, kom_ift_przychod_licencjei_opodatkowany, 10000);
    TypeAmount(r, kom_ift_przychod_licencje_podatek, 20);
    TypeAmount(r, kom_ift_przychod_licencje_pobranypodatek, 2000);
    TypeAmount(r, kom_ift_przychod_odsetki_opodatkowany, 100.5);
    TypeDate(r, kom_ift_informacje_datazlozenia, QDate(2018, 2, 20));
    TypeDate(r, kom_ift_informacje_dataprzekazania, QDate(2018, 2, 21));
}

class GoldenEmployerForm : public ::testing::TestWithParam<GoldenCase> {};

TEST_P(GoldenEmployerForm, DocumentEqualsReviewedFileAndFitsTheSharedTypes)
{
    const GoldenCase& c = GetParam();
    TEDekTestDb db;
    const QString actual = buildDocument(db, c);
    const QString base = QStringLiteral("employer_%1").arg(QString::fromLatin1(c.name));
    if (qEnvironmentVariableIsSet("ZEN_WRITE_GOLDEN"))
        writeFile(goldenPath(base + QStringLiteral("_expected.actual.xml")), actual.toUtf8());
    EXPECT_EQ(actual, QString::fromUtf8(readFile(goldenPath(base + QStringLiteral("_expected.xml")))));

    const zen::xml::XmlDocument parsed = zen::xml::XmlDocument::parse(QString(actual).replace(TypesOf2011, TypesOf2016).toUtf8());
    ASSERT_FALSE(parsed.isNull());
    zen::xml::XmlSchema schema;
    QString error;
    ASSERT_TRUE(schema.load(sourceDir() + QStringLiteral("/tests/edeklaracje/schemas/") + QString::fromLatin1(c.schema), &error))
        << error.toStdString();
    QStringList errors;
    EXPECT_TRUE(schema.validate(parsed, &errors)) << errors.join(QLatin1Char('\n')).toStdString();
    // The checks before sending: the payer's blocks by the shared types.
    QStringList findings;
    for (const TSchemaFinding& f : CheckDocumentBeforeSending(actual.toUtf8()))
        findings << f.Text;
    EXPECT_EQ(findings, c.finding ? QStringList{ QString::fromUtf8(c.finding) } : QStringList());
}

INSTANTIATE_TEST_SUITE_P(
    Forms, GoldenEmployerForm,
    ::testing::Values(
        GoldenCase{ "pit11", FormKind::PIT11, [](TKreatorDaneNode* g) { firmPayer(g); polishEmployee(g); }, pit11,
                    "TestPit11Bloki.xsd" },
        // An employee known only by a foreign number has no NIP for the
        // shared type's NIP the form writes.
        GoldenCase{ "pit40", FormKind::PIT40, [](TKreatorDaneNode* g) { personPayer(g); foreignEmployee(g); }, pit40,
                    "TestPit40Bloki.xsd",
                    "PIT-40, podatnik: pole „Identyfikator podatkowy NIP” jest puste. Uzupełnij je i spróbuj ponownie." },
        GoldenCase{ "pit4r", FormKind::PIT4R, firmPayer, pit4r, "TestPit4RBloki.xsd" },
        GoldenCase{ "pit8ar", FormKind::PIT8AR, personPayer, pit8ar, "TestPit8ARBloki.xsd" },
        GoldenCase{ "ift1r", FormKind::IFT1R, [](TKreatorDaneNode* g) { firmPayer(g); foreignEmployee(g); }, ift,
                    "TestIFT1RBloki.xsd" }));

// The same filled IFT form as IFT-1 differs from its IFT-1R only in the
// system code, the namespace, the filing date P_75 and the stored form name.
TEST(GoldenEmployerForms, Ift1DiffersFromIft1ROnlyWhereTheFormsDiffer)
{
    TEDekTestDb db;
    const auto people = [](TKreatorDaneNode* g) { firmPayer(g); foreignEmployee(g); };
    const QString annual = buildDocument(db, { "ift1r", FormKind::IFT1R, people, ift, "" });
    const QString single = buildDocument(db, { "ift1", FormKind::IFT1, people, ift, "" });
    // Compared without the blanks between elements.
    const auto compact = [](QString text) { return text.replace(QRegularExpression(QStringLiteral(">\\s+<")), QStringLiteral("><")); };
    QString expected = compact(annual);
    expected.replace(QStringLiteral("IFT-1R (13)"), QStringLiteral("IFT-1 (13)"));
    expected.replace(QStringLiteral("wzor/2016/01/20/3128/"), QStringLiteral("wzor/2016/01/20/3129/"));
    expected.replace(QStringLiteral("<P_76>"), QStringLiteral("<P_75>2018-02-20</P_75><P_76>"));
    EXPECT_EQ(compact(single), expected);
    QSqlQuery q(db.db());
    ASSERT_TRUE(q.exec(QStringLiteral("SELECT DEKL_GL FROM E_DEKLARACJA ORDER BY ID")));
    QStringList names;
    while (q.next())
        names << q.value(0).toString();
    EXPECT_EQ(names, QStringList({ "IFT-1R", "IFT-1" }));

    const zen::xml::XmlDocument parsed = zen::xml::XmlDocument::parse(QString(single).replace(TypesOf2011, TypesOf2016).toUtf8());
    zen::xml::XmlSchema schema;
    QString error;
    ASSERT_TRUE(schema.load(sourceDir() + QStringLiteral("/tests/edeklaracje/schemas/TestIFT1Bloki.xsd"), &error));
    QStringList errors;
    EXPECT_TRUE(schema.validate(parsed, &errors)) << errors.join(QLatin1Char('\n')).toStdString();
}

// The stored rows of the payer's forms are found by the payer, not by a
// person: a second PIT-4R of the same payer takes the place of the first, and a
// PIT-11 keeps the employee's names, the payer's NIP and name.
TEST(GoldenEmployerForms, StoredRowsNameThePayer)
{
    TEDekTestDb db;
    const GoldenCase payerOnly{ "pit4r", FormKind::PIT4R, firmPayer, pit4r, "" };
    buildDocument(db, payerOnly);
    CalcSet set(db.services(), { TFillMethod::Employer, 2017 });
    TKreatorDaneNode* g = set.store.GetGlobalNode();
    g->SetString(QStringLiteral("urzad_skarbowy"), Office);
    firmPayer(g);
    const int index = set.store.Forms().AddForm(FormKind::PIT4R, 1, nullptr);
    TQvrReport& again = *set.store.Forms().GetForm(index);
    again.LoadData();
    again.Calculate();
    QStringList results;
    CreateEDeklaracja(&again, &set.store, &results);
    EXPECT_FALSE(results.contains(QStringLiteral("ADD")));
    EXPECT_EQ(db.rowCount(), 1);

    buildDocument(db, { "pit11", FormKind::PIT11, [](TKreatorDaneNode* g) { firmPayer(g); polishEmployee(g); }, pit11, "" });
    QSqlQuery q(db.db());
    ASSERT_TRUE(q.exec(QStringLiteral("SELECT IMIE1, NAZWISKO, PESEL_NIP, PRAC_NIP, PRAC_NAZWA, DEKL_GL FROM E_DEKLARACJA "
                                      "ORDER BY ID DESC")) && q.next());
    EXPECT_EQ(q.value(0).toString(), QStringLiteral("Jan"));
    EXPECT_EQ(q.value(1).toString(), QStringLiteral("Kowalski"));
    EXPECT_EQ(q.value(2).toString(), QStringLiteral("80010112340"));
    EXPECT_EQ(q.value(3).toString(), QStringLiteral("5260250274"));
    EXPECT_EQ(q.value(4).toString(), QStringLiteral("Zakład Stolarski \"Dąb\" Sp. z o.o."));
    EXPECT_EQ(q.value(5).toString(), QStringLiteral("PIT-11"));
}

} // namespace
