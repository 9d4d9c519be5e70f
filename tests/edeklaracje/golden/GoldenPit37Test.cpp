// A joint PIT-37 with one PIT/O annex, opened from a saved set, computed by
// the program's own templates and calculation, becomes exactly the reviewed
// document in pit37_pito_expected.xml (each amount is checked by hand in
// pit37_pito_checks.md).
//
// ZEN_WRITE_GOLDEN=1 writes the saved set again from the typed values below
// and the produced document next to the expected one (".actual.xml") for a
// new review; the test itself never rewrites the expected file.
#include "../EDekTestDb.h"
#include "CalcSet.h"
#include "Cells_PIT37.h"
#include "Cells_PITO.h"
#include "EDeklaracjeFabryka_U.h"
#include "KreatorDane_U.h"
#include "QvrReport.h"
#include "TestSupport.h"

#include <QFile>
#include <QSqlRecord>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace cells::PIT37;
using namespace cells::PITO;
using namespace zen::test;

namespace {

QString goldenPath(const char* name)
{
    return sourceDir() + QStringLiteral("/tests/edeklaracje/golden/") + QString::fromLatin1(name);
}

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

void setPeople(TKreatorDaneNode* g)
{
    g->SetString(QStringLiteral("urzad_skarbowy"), QStringLiteral("URZĄD SKARBOWY WARSZAWA-MOKOTÓW"));
    g->SetBool(QStringLiteral("malzonek_wybr"), true);
    const QList<QPair<QString, QString>> people = {
        { "pod_PESEL_NIP", "80010112340" },  { "pod_Nazwisko", "Żółkiewski & <Syn> \"Ąę\"" },
        { "pod_Imie1", "Jan" },              { "pod_kraj", "POLSKA" },
        { "pod_wojewodztwo", "MAZOWIECKIE" }, { "pod_powiat", "M. ST. WARSZAWA" },
        { "pod_gmina", "M. ST. WARSZAWA" },  { "pod_ulica", "Puławska" },
        { "pod_nrdomu", "12A" },             { "pod_nrlokalu", "4" },
        { "pod_miejscowosc", "Warszawa" },   { "pod_kodpocztowy", "02-515" },
        { "pod_poczta", "Warszawa" },        { "mal_PESEL_NIP", "82031545673" },
        { "mal_Nazwisko", "Żółkiewska" },    { "mal_Imie1", "Anna" },
        { "mal_kraj", "POLSKA" },            { "mal_wojewodztwo", "MAZOWIECKIE" },
        { "mal_powiat", "M. ST. WARSZAWA" }, { "mal_gmina", "M. ST. WARSZAWA" },
        { "mal_ulica", "Puławska" },         { "mal_nrdomu", "12A" },
        { "mal_nrlokalu", "4" },             { "mal_miejscowosc", "Warszawa" },
        { "mal_kodpocztowy", "02-515" },     { "mal_poczta", "Warszawa" },
        { "pod_DBID", "1" },                 { "mal_DBID", "2" },
    };
    for (const auto& [key, value] : people)
        g->SetString(key, value);
    g->SetDate(QStringLiteral("pod_dataur"), QDate(1980, 1, 1));
    g->SetDate(QStringLiteral("mal_dataur"), QDate(1982, 3, 15));
}

// The saved set: what the user typed into the forms, saved as the program saves a set.
QString typeTheSet(TEDekTestDb& db)
{
    // The user picks the organisation (the KRS cell is editable and stored).
    db.services().options.oppRodzajKRS = QStringLiteral("wiele");
    CalcSet set(db.services());
    setPeople(set.store.GetGlobalNode());
    TQvrReport& pit = set.addPit37();
    TQvrReport& o = set.addAnnex(FormKind::PITO);

    TypeAmount(pit, kom_pit37_doch_przych_praca, 60000);
    TypeAmount(pit, kom_pit37_doch_koszt_praca, 1335);
    TypeAmount(pit, kom_pit37_doch_zaliczka_praca, 5000);
    TypeAmount(pit, kom_pit37_doch_przych_praca_malz, 30000);
    TypeAmount(pit, kom_pit37_doch_koszt_praca_malz, 1335);
    TypeAmount(pit, kom_pit37_doch_zaliczka_praca_malz, 2000);
    TypeAmount(pit, kom_pit37_ub_spol, 8226);
    TypeAmount(pit, kom_pit37_ub_spol_malz, 4113);
    TypeAmount(pit, kom_pit37_ub_zdr, 4012.49);
    TypeAmount(pit, kom_pit37_ub_zdr_malz, 2006.24);
    TypeText(pit, kom_pit37_krs, QStringLiteral("0000270809"));
    TypeText(pit, kom_pit37_cel, QStringLiteral("Na leczenie\r\nJasia  Kowalskiego"));
    TypeTick(pit, cb_pit37_zgoda);

    TypeAmount(o, kom_pitO_internet_podatnik, 760);
    TypeAmount(o, kom_pitO_IKZE_podatnik, 2000);
    TypeAmount(o, kom_pitO_darowizny_art26_podatnik, 300);
    TypeText(o, kom_pitO_nazwa_darowizna1, QStringLiteral("Fundacja \"Dzieciom\" & <Przyjaciele>"));
    TypeText(o, kom_pitO_kraj_darowizna1, QStringLiteral("POLSKA"));
    TypeText(o, kom_pitO_kod_kraju_darowizna1, QStringLiteral("PL"));
    TypeText(o, kom_pitO_miejscowosc_darowizna1, QStringLiteral("Łódź"));
    TypeText(o, kom_pitO_ulica_darowizna1, QStringLiteral("Piotrkowska"));
    TypeText(o, kom_pitO_nr_domu_darowizna1, QStringLiteral("1"));
    TypeText(o, kom_pitO_kod_poczt_darowizna1, QStringLiteral("90-001"));
    TypeText(o, kom_pitO_poczta_darowizna1, QStringLiteral("Łódź"));
    TypeAmount(o, kom_pitO_kwota_podatnik_darowizna1, 300);
    TypeText(o, kom_pitO_pesel_dziecko1, QStringLiteral("15210312342"));
    TypeTick(o, cb_caly_rok_podatnik_dziecko1);
    TypeText(o, kom_pitO_imie_dziecko2, QStringLiteral("Zofia"));
    TypeText(o, kom_pitO_nazwisko_dziecko2, QStringLiteral("Żółkiewska"));
    TypeDate(o, kom_pitO_data_ur_dziecko2, QDate(2017, 9, 10));
    for (const cells::TCellName& month : { cb_mc_IX_podatnik_dziecko2, cb_mc_X_podatnik_dziecko2, cb_mc_XI_podatnik_dziecko2,
                                           cb_mc_XII_podatnik_dziecko2 })
        TypeTick(o, month);

    pit.SaveData();
    return set.store.SaveToText();
}

} // namespace

TEST(GoldenPit37, DocumentFromSavedSetEqualsReviewedFile)
{
    // The set's services are over this test's database: the calculation reads
    // the donee's country code from it and the builder stores the document
    // there.
    TEDekTestDb db;
    const bool write = qEnvironmentVariableIsSet("ZEN_WRITE_GOLDEN");
    if (write)
        writeFile(GoldenSetPath(), typeTheSet(db).toUtf8());

    CalcSet set(db.services());
    QString error;
    ASSERT_TRUE(OpenGoldenSet(set, &error)) << error.toStdString();
    ASSERT_EQ(set.pit37().Annexes()->Count(), 1);

    QStringList results;
    CreateEDeklaracja(&set.pit37(), &set.store, &results);
    ASSERT_EQ(results, QStringList({ "ADD" }));

    const QByteArray actual = db.value("SELECT TRESC_PODPISANA FROM E_DEKLARACJA").toString().toUtf8();
    if (write)
        writeFile(goldenPath("pit37_pito_expected.actual.xml"), actual);
    const QByteArray expected = readFile(goldenPath("pit37_pito_expected.xml"));
    EXPECT_EQ(QString::fromUtf8(actual), QString::fromUtf8(expected));

    // The name with markup characters, quotes and Polish letters parses back.
    const zen::xml::XmlDocument parsed = zen::xml::XmlDocument::parse(actual);
    ASSERT_FALSE(parsed.isNull());
    EXPECT_EQ(parsed.selectString(QStringLiteral("string(//etd:Nazwisko)"),
                                  { { QStringLiteral("etd"), EDeklaracjaNamespace(set.store.Services().TemplateRepositoryAddress(),
                                                                                  QStringLiteral("etd")) } }),
              QStringLiteral("Żółkiewski & <Syn> \"Ąę\""));

    // Header codes, identification and address blocks by the shared types.
    zen::xml::XmlSchema schema;
    ASSERT_TRUE(schema.load(sourceDir() + QStringLiteral("/tests/edeklaracje/schemas/TestPit37Bloki.xsd"), &error));
    QStringList errors;
    EXPECT_TRUE(schema.validate(parsed, &errors)) << errors.join(QLatin1Char('\n')).toStdString();

    // The person columns come from the set, the office from the form.
    QSqlQuery q(db.db());
    ASSERT_TRUE(q.exec(QStringLiteral("SELECT NAZWISKO, PESEL_NIP, DATA_UR, US, WYBRANY_KRS, KWOTA_1PROC, ID_PODATNIKA_DB "
                                      "FROM E_DEKLARACJA")) && q.next());
    EXPECT_EQ(q.value(0).toString(), QStringLiteral("Żółkiewski & <Syn> \"Ąę\""));
    EXPECT_EQ(q.value(1).toString(), QStringLiteral("80010112340"));
    EXPECT_EQ(q.value(2).toString(), QStringLiteral("1980-01-01"));
    EXPECT_EQ(q.value(3).toString(), QStringLiteral("URZĄD SKARBOWY WARSZAWA-MOKOTÓW"));
    EXPECT_EQ(q.value(4).toString(), QStringLiteral("0000270809"));
    EXPECT_DOUBLE_EQ(q.value(5).toDouble(), 43.3);
    EXPECT_EQ(q.value(6).toInt(), 1);
}

// The stored row gives back the filled forms exactly: loaded again, they
// write the same report texts, prepare the same pages and make the same
// document once more.
TEST(GoldenPit37, StoredRowReprintsAndRecreatesTheSame)
{
    TEDekTestDb db;
    CalcSet set(db.services());
    QString error;
    ASSERT_TRUE(OpenGoldenSet(set, &error)) << error.toStdString();
    QStringList results;
    CreateEDeklaracja(&set.pit37(), &set.store, &results);
    ASSERT_EQ(results, QStringList({ "ADD" }));
    TQvrReport& made = set.pit37();
    TQvrReport& madeAnnex = *made.Annexes()->GetItem(0);

    QSqlQuery q(db.db());
    ASSERT_TRUE(q.exec(QStringLiteral("SELECT * FROM E_DEKLARACJA")) && q.next());
    const QSqlRecord row = q.record();
    // Kept as changes against the carried templates, a small part of the
    // whole report texts.
    const QString report = row.value(QStringLiteral("DANE")).toString();
    const QString annexes = row.value(QStringLiteral("DANE_ZAL")).toString();
    EXPECT_LT(report.size() * 10, made.SaveScript().size());
    EXPECT_LT(annexes.size() * 10, madeAnnex.SaveScript().size());

    TQvrReport back;
    ASSERT_TRUE(LoadStoredEDeklaracja(&back, row));
    ASSERT_EQ(back.Annexes()->Count(), 1);
    TQvrReport& backAnnex = *back.Annexes()->GetItem(0);
    EXPECT_EQ(back.SaveScript(), made.SaveScript());
    EXPECT_EQ(backAnnex.SaveScript(), madeAnnex.SaveScript());

    QTemporaryDir dir;
    auto pages = [&](TQvrReport& r, const QString& name) {
        EXPECT_TRUE(r.EngineReport()->PrepareReport());
        const QString path = dir.filePath(name);
        r.EngineReport()->PreviewPages().SaveToFile(path);
        return readFile(path);
    };
    EXPECT_EQ(pages(back, QStringLiteral("back.fp3")), pages(made, QStringLiteral("made.fp3")));
    EXPECT_EQ(pages(backAnnex, QStringLiteral("back-o.fp3")), pages(madeAnnex, QStringLiteral("made-o.fp3")));

    // Made again from the loaded forms, in place of the first row. The row
    // keeps the forms' texts; which form and annex each one is, is the
    // caller's to say.
    for (auto [to, from] : { std::pair{ &back, &made }, std::pair{ &backAnnex, &madeAnnex } }) {
        to->Tag = from->Tag;
        to->ReportName = from->ReportName;
        to->TemplateCode = from->TemplateCode;
        to->Person = from->Person;
        to->AnnexNumber = from->AnnexNumber;
    }
    ASSERT_TRUE(db.exec("DELETE FROM E_DEKLARACJA"));
    results.clear();
    CreateEDeklaracja(&back, &set.store, &results);
    ASSERT_EQ(results, QStringList({ "ADD" }));
    EXPECT_EQ(db.value("SELECT TRESC_PODPISANA FROM E_DEKLARACJA").toString(),
              row.value(QStringLiteral("TRESC_PODPISANA")).toString());
    EXPECT_EQ(db.value("SELECT DANE FROM E_DEKLARACJA").toString(), report);
    EXPECT_EQ(db.value("SELECT DANE_ZAL FROM E_DEKLARACJA").toString(), annexes);
}
