// Row texts of the e-declaration and employer lists, the previous year's
// income and the random organisation.
#include "BazaStruktura_U.h"
#include "DataTestSupport.h"
#include "dmBazaDanych_U.h"

#include <QSet>
#include <QSqlField>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// Builds a record without a database, each field typed by its value and filled from it, so the
// calculated-field functions can be given rows directly; a default QVariant gives a field that
// holds no value.
QSqlRecord record(std::initializer_list<std::pair<const char*, QVariant>> fields)
{
    QSqlRecord r;
    for (const auto& [name, value] : fields) {
        QSqlField f(QString::fromLatin1(name), value.metaType());
        f.setValue(value);
        r.append(f);
    }
    return r;
}

std::unique_ptr<TdmBazaDanych> openModule(const QString& folder)
{
    // A failed open is reported as a test failure instead of passing silently; the caller then
    // gets a null module.
    auto m = OpenModuleWithEmptyDictionaries(folder);
    EXPECT_TRUE(m);
    return m;
}

} // namespace

TEST(RowTexts, FillMethod)
{
    // Only codes 1 to 3 have a text: 0, 4 and a negative code all give an empty string.
    EXPECT_EQ(TdmBazaDanych::tblDeklaracjeMETODAGetText(0), "");
    EXPECT_EQ(TdmBazaDanych::tblDeklaracjeMETODAGetText(1), "Kreator deklaracji");
    EXPECT_EQ(TdmBazaDanych::tblDeklaracjeMETODAGetText(2), "Aktywna deklaracja");
    EXPECT_EQ(TdmBazaDanych::tblDeklaracjeMETODAGetText(3), "Pity pracodawcy");
    EXPECT_EQ(TdmBazaDanych::tblDeklaracjeMETODAGetText(4), "");
    EXPECT_EQ(TdmBazaDanych::tblDeklaracjeMETODAGetText(-1), "");
}

TEST(RowTexts, EDeclarationList)
{
    struct Case {
        QSqlRecord row;
        const char* name;
        const char* upo;
    };
    // Each case pairs a row with its expected name line and UPO status. In the first, the surname,
    // first name and PESEL_NIP come first, then " (k)" for a correction and " (test)" for a test
    // send; code 200 with a reference gives "JEST". In the second, PESEL_NIP is a single space, so
    // PESEL is shown, after the employer prefix "NIP - name: "; code 303 gives "CZEKA". In the
    // third, with no identifier, the line ends in two spaces and the status is empty. Codes 300
    // and 3030 give "BŁĄD", and 306 with a reference gives "JEST".
    const QList<Case> cases{
        { record({ { "NAZWISKO", "Nowak" }, { "IMIE1", "Anna" }, { "PESEL_NIP", "85071412341" }, { "CZY_KOREKTA", 1 },
                   { "CZY_TESTOWY", 1 }, { "KOD_BLEDU", "200" }, { "NR_REF_UPO", "UPO1" } }),
          "Nowak Anna - 85071412341 (k) (test)", "JEST" },
        { record({ { "PRAC_NIP", "1234563218" }, { "PRAC_NAZWA", "Firma" }, { "NAZWISKO", "Nowak" }, { "IMIE1", "Jan" },
                   { "PESEL_NIP", " " }, { "PESEL", "85071412341" }, { "NIP1", "" }, { "KOD_BLEDU", "303" } }),
          "1234563218 - Firma: Nowak Jan - 85071412341 ", "CZEKA" },
        { record({ { "NAZWISKO", "Nowak" }, { "IMIE1", "Jan" }, { "PESEL_NIP", "" }, { "PESEL", "" }, { "NIP1", "" } }),
          "Nowak Jan  ", "" },
        // No surname: only the prefix and the marks.
        { record({ { "PRAC_NIP", "1234563218" }, { "PRAC_NAZWA", "Firma" }, { "NAZWISKO", "" }, { "CZY_KOREKTA", 1 },
                   { "KOD_BLEDU", "300" } }),
          "1234563218 - Firma (k)", "BŁĄD" },
        { record({ { "NAZWISKO", QVariant() }, { "KOD_BLEDU", "3030" } }), "", "BŁĄD" },
        { record({ { "NAZWISKO", QVariant() }, { "KOD_BLEDU", "306" }, { "NR_REF_UPO", "X" } }), "", "JEST" },
    };
    // The expected name goes into the failure message, so a failing case can be found among the
    // six.
    for (const Case& c : cases) {
        const TEDekRowTexts t = TdmBazaDanych::tblEDekCalcFields(c.row);
        EXPECT_EQ(t.ImieNazwPeselNip, QString::fromUtf8(c.name)) << c.name;
        EXPECT_EQ(t.UpoJest, QString::fromUtf8(c.upo)) << c.name;
    }
}

TEST(RowTexts, EmployerName)
{
    // With CZY_OS_FIZ set, the first name and surname are shown and NAZWA is passed over.
    EXPECT_EQ(TdmBazaDanych::tblPracodawcyCalcFields(
                  record({ { "CZY_OS_FIZ", 1 }, { "IMIE1", "Jan" }, { "NAZWISKO", "Nowak" }, { "NAZWA", "X" } })),
              "Jan Nowak");
    // With CZY_OS_FIZ cleared, only NAZWA is shown.
    EXPECT_EQ(TdmBazaDanych::tblPracodawcyCalcFields(
                  record({ { "CZY_OS_FIZ", 0 }, { "IMIE1", "Jan" }, { "NAZWISKO", "Nowak" }, { "NAZWA", "Firma SA" } })),
              "Firma SA");
}

TEST(PreviousYearIncome, CutFromTheDocument)
{
    // The output is first given a known text, so the failing calls can show they leave it
    // unchanged.
    QString income = "stare";
    // For PIT-37 the income is the text of P_64.
    EXPECT_TRUE(ExtractIncomeFromSignedXml("<Deklaracja><P_64>12345.67</P_64></Deklaracja>", "PIT-37", income));
    EXPECT_EQ(income, "12345.67");
    income = "stare";
    // Only in an annex: not found.
    EXPECT_FALSE(ExtractIncomeFromSignedXml("<Deklaracja><P_1/><Zalaczniki><P_64>5</P_64></Zalaczniki></Deklaracja>",
                                            "PIT-37", income));
    EXPECT_EQ(income, "stare");
    // The output still holds "12345.67" here, from the first call.
    EXPECT_FALSE(ExtractIncomeFromSignedXml("<P_64>1</P_64>", "PIT-11", income)); // no income position
    // A P_64 that is never closed is not read, and neither is a closing tag that comes before the
    // opening one.
    EXPECT_FALSE(ExtractIncomeFromSignedXml("<P_64>1", "PIT-37", income));
    EXPECT_FALSE(ExtractIncomeFromSignedXml("</P_64><P_64>", "PIT-37", income));
    // For PIT-36 the income position is P_90, so the P_64 that follows is ignored; a zero amount
    // still counts as found.
    EXPECT_TRUE(ExtractIncomeFromSignedXml("<P_90>0</P_90><P_64>9</P_64>", "PIT-36", income));
    EXPECT_EQ(income, "0");
}

class PreviousYearFile : public ::testing::Test {
protected:
    // A database with four signed declarations is written in the previous folder, and the module
    // under test is opened on a separate current folder. The previous year's file is then reached
    // only through its path.
    void SetUp() override
    {
        ASSERT_TRUE(previous.isValid() && current.isValid());
        auto old = openModule(previous.path());
        QSqlQuery q(old->Database());
        const QList<QStringList> rows{
            { "PIT-36", "85071412341", "<P_90>36000</P_90>" },
            { "PIT-37", "85071412341", "<P_64>37000</P_64>" },
            { "PIT-38", "85071412341", "<P_99>1</P_99>" }, // no income position: passed over
            { "PIT-37", "02251112341", "<P_64>999</P_64>" },
        };
        for (const QStringList& r : rows) {
            // Only the form code, identifier and signed content vary between rows; every other
            // column gets a fixed zero.
            q.prepare("INSERT INTO E_DEKLARACJA (DEKL_GL, PESEL_NIP, TRESC_PODPISANA, PRZYJETO, CZY_KOREKTA, KWOTA_1PROC, "
                      "CZY_ZAZNACZONO, KWOTA_AUT) VALUES (?, ?, ?, 0, 0, 0, 0, 0)");
            for (const QString& v : r)
                q.addBindValue(v);
            // An ASSERT in SetUp ends the fixture early, so a test never runs against a
            // half-filled file.
            ASSERT_TRUE(q.exec());
        }
        module = openModule(current.path());
    }

    QTemporaryDir previous, current;
    std::unique_ptr<TdmBazaDanych> module;
};

TEST_F(PreviousYearFile, WantedFormWinsOtherwiseTheLastMatch)
{
    const QString file = DatabaseFilePath(previous.path());
    QString form, income;
    // A found income returns 1. The wanted form's own row wins when it holds an income position.
    EXPECT_EQ(module->FindPreviousYearIncome(file, "PIT-36", form, income, "85071412341"), 1);
    EXPECT_EQ(form, "PIT-36");
    EXPECT_EQ(income, "36000");
    EXPECT_EQ(module->FindPreviousYearIncome(file, "PIT-37", form, income, "85071412341"), 1);
    EXPECT_EQ(form, "PIT-37");
    EXPECT_EQ(income, "37000");
    // The PIT-38 row has no income position, so the last row of the same identifier with an income
    // is used. That is the PIT-37 row; the row of 02251112341 is skipped.
    EXPECT_EQ(module->FindPreviousYearIncome(file, "PIT-38", form, income, "85071412341"), 1);
    EXPECT_EQ(form, "PIT-37"); // the last matching row
    // The identifier must match in full: a ten-digit prefix finds nothing and returns -3.
    EXPECT_EQ(module->FindPreviousYearIncome(file, "PIT-37", form, income, "8507141234"), -3); // exact match only
    // A file that does not exist returns -2, and the attempt does not create it.
    EXPECT_EQ(module->FindPreviousYearIncome(previous.filePath("brak.mdb"), "PIT-37", form, income, "85071412341"), -2);
    EXPECT_FALSE(QFile::exists(previous.filePath("brak.mdb")));
}

TEST_F(PreviousYearFile, SeasonWithoutAuthorisationAmountNeverMatches)
{
    QTemporaryDir older;
    {
        // A named connection is used so that the module's own connection is not replaced.
        QSqlDatabase db = QSqlDatabase::addDatabase("QSQLITE", "older");
        db.setDatabaseName(older.filePath("Dane.mdb"));
        ASSERT_TRUE(db.open());
        QSqlQuery q(db);
        ASSERT_TRUE(q.exec("CREATE TABLE E_DEKLARACJA (ID INTEGER PRIMARY KEY, DEKL_GL TEXT, PESEL_NIP TEXT, TRESC_PODPISANA TEXT)"));
        ASSERT_TRUE(q.exec("INSERT INTO E_DEKLARACJA (DEKL_GL, PESEL_NIP, TRESC_PODPISANA) VALUES ('PIT-37', '85071412341', '<P_64>1</P_64>')"));
        ASSERT_TRUE(q.exec("CREATE TABLE INNA (X TEXT)"));
        db.close();
    }
    // The connection is removed only after its QSqlDatabase handle has gone out of scope, as Qt
    // requires; the module then opens the file with nothing else holding it.
    QSqlDatabase::removeDatabase("older");
    QString form, income;
    // The row matches by form and identifier, yet the table has no authorisation amount column, so
    // the result is the same -3 as finding nothing.
    EXPECT_EQ(module->FindPreviousYearIncome(older.filePath("Dane.mdb"), "PIT-37", form, income, "85071412341"), -3);

    QFile junk(older.filePath("junk.mdb"));
    ASSERT_TRUE(junk.open(QIODevice::WriteOnly));
    // A 4096-byte file of filler that is no database gives -2, the same as a missing file.
    junk.write(QByteArray(4096, 'j'));
    junk.close();
    EXPECT_EQ(module->FindPreviousYearIncome(junk.fileName(), "PIT-37", form, income, "85071412341"), -2);
}

// ---- the organisation conditions of the options ----------------------------

TEST(OppConditions, AcceptedFormsBecomeBoundQueries)
{
    // list selects the KRS-list parser, otherwise the general one; sql and values are the expected
    // bound query and its parameters, in order.
    struct Case {
        bool list;
        const char* text;
        const char* sql;
        QVariantList values;
    };
    // Every literal becomes a ? placeholder and its value is moved to values, in order. Keywords
    // come out upper-case, and double quotes are accepted as well as single ones. The SLOW_OPP.
    // prefix and [ ] brackets are dropped, '' becomes ', and != becomes <>. The bare number
    // 0000023456 keeps its leading zeros as text. A blank condition gives an empty query with no
    // values.
    const QList<Case> cases{
        { true, "KRS='0000012345' or KRS='0000023456'", "KRS = ? OR KRS = ?", { "0000012345", "0000023456" } },
        { true, "(KRS = \"0000012345\") OR (SLOW_OPP.KRS=0000023456)", "(KRS = ?) OR (KRS = ?)", { "0000012345", "0000023456" } },
        { true, "krs in ('1', '2')", "KRS IN (?, ?)", { "1", "2" } },
        { true, "  ", "", {} },
        { false, "", "", {} },
        { false, "WOJEWODZTWO = 'mazowieckie' AND (MIASTO LIKE 'War%' OR not POWIAT <> 'x')",
          "WOJEWODZTWO = ? AND (MIASTO LIKE ? OR NOT POWIAT <> ?)", { "mazowieckie", "War%", "x" } },
        { false, "[NAZWA] = 'Fundacja ''Nadzieja''' and KRS is not null", "NAZWA = ? AND KRS IS NOT NULL",
          { "Fundacja 'Nadzieja'" } },
        { false, "ID >= 10 and ID != 12 and KRS not in ('1')", "ID >= ? AND ID <> ? AND KRS NOT IN (?)", { "10", "12", "1" } },
    };
    for (const Case& c : cases) {
        TOppFilter out;
        QString error;
        const bool ok = c.list ? ParseOppKrsListCondition(c.text, out, &error) : ParseOppGeneralCondition(c.text, out, &error);
        // ASSERT stops at the first refused case, so a failing case is not also compared.
        ASSERT_TRUE(ok) << c.text << ": " << error.toStdString();
        EXPECT_EQ(out.sql, QString::fromUtf8(c.sql)) << c.text;
        EXPECT_EQ(out.values, c.values) << c.text;
    }
}

TEST(OppConditions, AnythingElseIsRefused)
{
    struct Case {
        bool list;
        const char* text;
    };
    // Refused in the general parser: a statement separator, UNION, a subquery, an unknown column,
    // a comment, an unclosed quote, a function call, an unbalanced bracket, a bare column, and a
    // literal on the left. The KRS list accepts only KRS equalities joined by OR, so AND, <> and
    // LIKE are refused there.
    const QList<Case> cases{
        { false, "1=1; DROP TABLE PODATNIK" },
        { false, "KRS = '1' UNION SELECT NIP FROM PODATNIK" },
        { false, "KRS = (SELECT NIP FROM PODATNIK)" },
        { false, "HASLO = 'x'" },           // not a column of the list
        { false, "KRS = '1' -- komentarz" },
        { false, "KRS = 'niedomknięty" },
        { false, "KRS = Rnd(ID)" },
        { false, "(KRS = '1'" },
        { false, "KRS" },
        { false, "'1' = KRS" },
        { true, "NAZWA = 'x'" },            // the KRS list names KRS only
        { true, "KRS = '1' and KRS = '2'" },
        { true, "KRS <> '1'" },
        { true, "KRS like '1%'" },
    };
    for (const Case& c : cases) {
        TOppFilter out;
        QString error;
        const bool ok = c.list ? ParseOppKrsListCondition(c.text, out, &error) : ParseOppGeneralCondition(c.text, out, &error);
        EXPECT_FALSE(ok) << c.text;
        EXPECT_TRUE(error.startsWith("Warunek listy organizacji pożytku publicznego w opcjach programu jest niepoprawny"))
            << c.text << ": " << error.toStdString();
        // Besides the fixed opening, the message ends with the condition exactly as given.
        EXPECT_TRUE(error.endsWith(QString::fromUtf8(c.text))) << error.toStdString();
    }
}

// Nesting is bounded: a condition of thousands of brackets or "not"s is
// refused with a message rather than exhausting the stack; the deepest
// nesting allowed still makes a query SQLite can parse.
TEST(OppConditions, DeepNestingIsRefused)
{
    // depth copies of open go before a single KRS equality, and depth copies of close go after it.
    const auto nested = [](int depth, const QString& open, const QString& close) {
        return open.repeated(depth) + QStringLiteral("KRS = '1'") + close.repeated(depth);
    };
    struct Case {
        bool list;
        QString text;
    };
    // The last case counts both words and brackets: 11 times "not (" is 22 levels, two past the
    // limit.
    const QList<Case> refused{
        { true, nested(20000, QStringLiteral("("), QStringLiteral(")")) },
        { false, nested(20000, QStringLiteral("("), QStringLiteral(")")) },
        { false, nested(20000, QStringLiteral("not "), QString()) },
        { false, nested(20000, QStringLiteral("("), QString()) }, // never closed
        { false, nested(11, QStringLiteral("not ("), QStringLiteral(")")) },
    };
    for (const Case& c : refused) {
        TOppFilter out;
        QString error;
        const bool ok = c.list ? ParseOppKrsListCondition(c.text, out, &error) : ParseOppGeneralCondition(c.text, out, &error);
        EXPECT_FALSE(ok) << c.text.left(20).toStdString();
        EXPECT_TRUE(error.contains("warunek jest zagnieżdżony głębiej niż na 20 poziomów nawiasów i słów not"))
            << error.left(200).toStdString();
    }

    QTemporaryDir dir;
    auto m = openModule(dir.path());
    // SLOW_OPP holds one row only, so every accepted condition must draw KRS 1.
    ASSERT_TRUE(QSqlQuery(m->Database()).exec("INSERT INTO SLOW_OPP (KRS) VALUES ('1')"));
    QString krs;
    QString error;
    // With the list flag set, the empty general condition is not used. Twenty brackets is exactly
    // the limit, and it is accepted.
    EXPECT_TRUE(m->PickRandomOppKrs(krs, true, nested(20, QStringLiteral("("), QStringLiteral(")")), QString(), &error))
        << error.toStdString();
    EXPECT_EQ(krs, "1");
    // Each condition reaches exactly 20 levels: 10 repeats of two brackets; "not not " followed by
    // 6 repeats of two nots and a bracket (2 + 18); and 10 repeats of one not and one bracket.
    const QStringList deepest{ nested(10, QStringLiteral("KRS = '1' or (KRS = '3' and ("), QStringLiteral("))")),
                               nested(6, QStringLiteral("not not ("), QStringLiteral(")")).prepend("not not "),
                               nested(10, QStringLiteral("KRS = '1' or KRS = '3' and not ("), QStringLiteral(")")) };
    for (const QString& condition : deepest) {
        EXPECT_TRUE(m->PickRandomOppKrs(krs, false, QString(), condition, &error)) << error.toStdString();
        EXPECT_EQ(krs, "1") << condition.toStdString();
    }
}

TEST(RandomOrganisation, DrawsOnlyFromTheConditionsRows)
{
    QTemporaryDir dir;
    auto m = openModule(dir.path());
    QSqlQuery q(m->Database());
    // Four organisations, two in each voivodeship. Sixty draws per condition give each qualifying
    // row many chances to appear.
    const QList<QStringList> rows{ { "0000000001", "mazowieckie" }, { "0000000002", "mazowieckie" },
                                   { "0000000003", "pomorskie" }, { "0000000004", "pomorskie" } };
    for (const QStringList& r : rows) {
        q.prepare("INSERT INTO SLOW_OPP (KRS, WOJEWODZTWO) VALUES (?, ?)");
        q.addBindValue(r[0]);
        q.addBindValue(r[1]);
        ASSERT_TRUE(q.exec());
    }
    QSet<QString> drawn;
    QString krs;
    for (int i = 0; i < 60; ++i) {
        ASSERT_TRUE(m->PickRandomOppKrs(krs, false, "", "WOJEWODZTWO = 'pomorskie'"));
        drawn.insert(krs);
    }
    // The draws hold both pomorskie rows and no mazowieckie row.
    EXPECT_EQ(drawn, QSet<QString>({ "0000000003", "0000000004" }));

    drawn.clear();
    for (int i = 0; i < 60; ++i) {
        // With the list flag, the KRS list decides, and the general text is not used even though
        // it would be refused on its own.
        ASSERT_TRUE(m->PickRandomOppKrs(krs, true, "KRS='0000000001' or KRS='0000000004'", "ignored ; text"));
        drawn.insert(krs);
    }
    EXPECT_EQ(drawn, QSet<QString>({ "0000000001", "0000000004" }));

    ASSERT_TRUE(m->PickRandomOppKrs(krs, false, "", "")); // no general condition: any organisation
    // All four stored KRS numbers share this prefix.
    EXPECT_TRUE(krs.startsWith("000000000"));
    // When no row qualifies, the call still succeeds, with an empty KRS.
    ASSERT_TRUE(m->PickRandomOppKrs(krs, false, "", "WOJEWODZTWO = 'lubuskie'"));
    EXPECT_EQ(krs, ""); // none qualifies

    QString error;
    krs = "x";
    // A refused condition returns false, clears the output KRS and fills the error.
    EXPECT_FALSE(m->PickRandomOppKrs(krs, false, "", "1=1 or KRS = ''", &error));
    EXPECT_EQ(krs, "");
    EXPECT_FALSE(error.isEmpty());
}
