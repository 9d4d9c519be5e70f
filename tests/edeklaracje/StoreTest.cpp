// The store of e-declaration rows: new rows, replacement of unsent or rejected
// rows, refusal for sent ones, and the lookup keys.
#include "EDekTestDb.h"
#include "EDeklaracjeMagazyn_U.h"

#include <gtest/gtest.h>

namespace {

// Builds the lookup key for a PIT-37 of one fixed person. The pesel and correction parameters let
// a test vary the identifier (for example with blanks around it) and the correction flag, which on
// its own gives a second, separate row.
TEDeklaracjaKey pit37Key(const QString& pesel = QStringLiteral("80010112345"), bool correction = false)
{
    TEDeklaracjaKey k;
    k.FirstName = QStringLiteral("Jan");
    k.Surname = QStringLiteral("Kowalski");
    k.PeselNip = pesel;
    k.FormName = QStringLiteral("PIT-37");
    k.IsCorrection = correction;
    return k;
}

// The person columns stored with each row. TaxpayerDbId 7 is the value ReplacementBySendingState
// expects to survive a replacement.
TEDeklaracjaPersonColumns janKowalski()
{
    TEDeklaracjaPersonColumns p;
    p.FirstName = QStringLiteral("Jan");
    p.Surname = QStringLiteral("Kowalski");
    p.BirthDate = QStringLiteral("1980-01-01");
    p.PeselNip = QStringLiteral("80010112345");
    p.TaxpayerDbId = 7;
    return p;
}

// Document columns with every optional value non-empty, so that NewRowHoldsEveryColumn can see
// each one land in its own column.
TEDeklaracjaDocumentColumns document(const QString& text, bool correction = false)
{
    TEDeklaracjaDocumentColumns c;
    c.FormName = QStringLiteral("PIT-37");
    c.Document = text;
    c.TaxOffice = QStringLiteral("URZĄD SKARBOWY WARSZAWA-MOKOTÓW");
    c.IsCorrection = correction;
    c.Report = QStringLiteral("<raport/>");
    c.Krs = QStringLiteral("0000270809");
    c.Amount1Percent = 12.3;
    c.AuthorisationAmount = 45678.9;
    return c;
}

// Opens a fresh TEDeklaracjeMagazyn on the test database for each call. A Failed outcome fails the
// current test without stopping it and prints the store's error. The result is still returned so
// the caller can check its outcome, row id and display name.
TStoreResult store(TEDekTestDb& db, const TEDeklaracjaKey& key, const TEDeklaracjaDocumentColumns& cols,
                   bool keepExisting = false, const TEDeklaracjaPersonColumns& person = janKowalski())
{
    TEDeklaracjeMagazyn s(db.db());
    const TStoreResult r = s.Store(key, person, false, cols, keepExisting);
    EXPECT_NE(r.Outcome, TStoreOutcome::Failed) << r.Error.toStdString();
    return r;
}

} // namespace

// A new row must carry every key, person and document column given to the store, plus the columns
// the store fills in by itself.
TEST(Store, NewRowHoldsEveryColumn)
{
    TEDekTestDb db;
    const TStoreResult r = store(db, pit37Key(), document(QStringLiteral("<Deklaracja/>")));
    EXPECT_EQ(r.Outcome, TStoreOutcome::Added);
    EXPECT_EQ(r.DisplayName, QStringLiteral("Kowalski Jan - 80010112345"));
    QSqlQuery q(db.db());
    ASSERT_TRUE(q.exec(QStringLiteral("SELECT IMIE1, NAZWISKO, DATA_UR, PESEL_NIP, ID_PODATNIKA_DB, DEKL_GL, "
                                      "TRESC_PODPISANA, US, CZY_KOREKTA, DANE, DANE_ZAL, WYBRANY_KRS, KWOTA_1PROC, "
                                      "KWOTA_AUT, DATA_WYS, DATA, PRZYJETO, CZY_ZAZNACZONO FROM E_DEKLARACJA")));
    ASSERT_TRUE(q.next());
    // Compared as strings in the order of the SELECT, so 0 matches CZY_KOREKTA for a
    // non-correction and 12.3 matches KWOTA_1PROC. DANE_ZAL is expected empty because no annex
    // text was given.
    const QVariantList expected = { "Jan", "Kowalski", "1980-01-01", "80010112345", 7, "PIT-37", "<Deklaracja/>",
                                    "URZĄD SKARBOWY WARSZAWA-MOKOTÓW", 0, "<raport/>", "", "0000270809", 12.3, 45678.9 };
    for (int i = 0; i < expected.size(); ++i)
        EXPECT_EQ(q.value(i).toString(), expected[i].toString()) << "column " << i;
    // Column 14 is DATA_WYS: a freshly added row has no sending time.
    EXPECT_TRUE(q.value(14).isNull());
    // Column 15 is DATA, the creation time in the same "yyyy-MM-dd hh:mm" form that
    // CreationTimeText gives in SendingTimeIsIso.
    EXPECT_TRUE(QDateTime::fromString(q.value(15).toString(), QStringLiteral("yyyy-MM-dd hh:mm")).isValid())
        << q.value(15).toString().toStdString();
    // PRZYJETO and CZY_ZAZNACZONO both start at 0.
    EXPECT_EQ(q.value(16).toInt(), 0);
    EXPECT_EQ(q.value(17).toInt(), 0);
}

// Whether a second creation replaces the row depends on its sending state.
TEST(Store, ReplacementBySendingState)
{
    // One case per starting state: the DATA_WYS text, the KOD_BLEDU text, and the outcome expected
    // of a second store.
    struct Case {
        const char* sent;
        const char* status;
        TStoreOutcome outcome;
    };
    // The store refuses only when a sending time is present and the status is empty, 200, 301 or
    // 303. Every other combination, including a status with no sending time, replaces the row.
    const Case cases[] = {
        { "", "", TStoreOutcome::Replaced },           // never sent
        { "2018-04-20T10:15:00", "", TStoreOutcome::Refused }, // sent, status not fetched yet
        { "2018-04-20T10:15:00", "200", TStoreOutcome::Refused },
        { "2018-04-20T10:15:00", "301", TStoreOutcome::Refused },
        { "2018-04-20T10:15:00", "303", TStoreOutcome::Refused },
        // Statuses 304 to 306 are not kept: such a row can be made again.
        { "2018-04-20T10:15:00", "304", TStoreOutcome::Replaced },
        { "2018-04-20T10:15:00", "306", TStoreOutcome::Replaced },
        { "2018-04-20T10:15:00", "300", TStoreOutcome::Replaced }, // rejected
        { "2018-04-20T10:15:00", "414", TStoreOutcome::Replaced },
        { "2018-04-20T10:15:00", "307", TStoreOutcome::Replaced },
        { "", "303", TStoreOutcome::Replaced },        // a status without a sending time
    };
    for (const Case& c : cases) {
        // A fresh database per case, so a row left by an earlier case cannot be found instead.
        TEDekTestDb db;
        const TStoreResult first = store(db, pit37Key(), document(QStringLiteral("<v1/>")));
        // Makes the first row look sent, with the case's time and status plus reference numbers
        // and the test flag, so that a replacement can be seen clearing them.
        db.exec("UPDATE E_DEKLARACJA SET DATA_WYS = ?, KOD_BLEDU = ?, NR_REF = 'ref', NR_REF_UPO = 'upo', "
                "IMIE1 = 'Jan', CZY_TESTOWY = 1 WHERE ID = ?",
                { QString::fromLatin1(c.sent), QString::fromLatin1(c.status), first.RowId });

        // TaxpayerDbId 99 differs from the stored 7, so a replacement that rewrote the person
        // columns would show here.
        TEDeklaracjaPersonColumns other = janKowalski();
        other.TaxpayerDbId = 99;
        // The PESEL with blanks around it must still find the same row; the expected RowId and
        // single row below depend on that match.
        const TStoreResult second = store(db, pit37Key(QStringLiteral(" 80010112345 ")), document(QStringLiteral("<v2/>")),
                                          false, other);
        EXPECT_EQ(second.Outcome, c.outcome) << c.sent << " / " << c.status;
        // Both a replacement and a refusal report the existing row's id and leave exactly one row.
        EXPECT_EQ(second.RowId, first.RowId);
        EXPECT_EQ(db.rowCount(), 1);
        const QString doc = db.value("SELECT TRESC_PODPISANA FROM E_DEKLARACJA").toString();
        if (c.outcome == TStoreOutcome::Replaced) {
            EXPECT_EQ(doc, QStringLiteral("<v2/>"));
            // NULLs become '' before concatenation, so an empty result means a replacement cleared
            // the sending time, the status and both reference numbers.
            EXPECT_EQ(db.value("SELECT COALESCE(DATA_WYS, '') || COALESCE(KOD_BLEDU, '') || COALESCE(NR_REF, '') || "
                               "COALESCE(NR_REF_UPO, '') FROM E_DEKLARACJA").toString(), QString());
            // The person columns keep their old values.
            EXPECT_EQ(db.value("SELECT ID_PODATNIKA_DB FROM E_DEKLARACJA").toInt(), 7);
        } else {
            // A refused row keeps its first document and its status unchanged.
            EXPECT_EQ(doc, QStringLiteral("<v1/>"));
            EXPECT_EQ(db.value("SELECT KOD_BLEDU FROM E_DEKLARACJA").toString(), QString::fromLatin1(c.status));
        }
    }
}

// The correction flag in the key keeps the correction apart from the main row, and its display
// name gains " (k)".
TEST(Store, CorrectionIsASecondRowAndBulkCreationKeepsRows)
{
    TEDekTestDb db;
    store(db, pit37Key(), document(QStringLiteral("<v1/>")));
    const TStoreResult correction = store(db, pit37Key(QStringLiteral("80010112345"), true), document(QStringLiteral("<k/>"), true));
    EXPECT_EQ(correction.Outcome, TStoreOutcome::Added);
    EXPECT_EQ(correction.DisplayName, QStringLiteral("Kowalski Jan - 80010112345 (k)"));
    EXPECT_EQ(db.rowCount(), 2);

    // An existing row is left as it is when the caller keeps existing rows,
    // even when it was never sent.
    const TStoreResult kept = store(db, pit37Key(), document(QStringLiteral("<v2/>")), true);
    EXPECT_EQ(kept.Outcome, TStoreOutcome::Existing);
    // The filter on CZY_KOREKTA reads the main row, not the correction.
    EXPECT_EQ(db.value("SELECT TRESC_PODPISANA FROM E_DEKLARACJA WHERE CZY_KOREKTA = 0").toString(), QStringLiteral("<v1/>"));
}

// Which columns the lookup compares depends on which identifiers are given.
TEST(Store, LookupKeys)
{
    TEDekTestDb db;
    // Writes a PIT-11 row directly with the given identifiers and returns the highest ID in the
    // table, which is the row just inserted.
    auto insert = [&](const char* first, const char* surname, const char* id, const char* pracNip, const char* pracName) {
        db.exec("INSERT INTO E_DEKLARACJA (IMIE1, NAZWISKO, PESEL_NIP, PRAC_NIP, PRAC_NAZWA, DEKL_GL, KWOTA_1PROC, KWOTA_AUT) "
                "VALUES (?, ?, ?, ?, ?, 'PIT-11', 0, 0)",
                { QString::fromUtf8(first), QString::fromUtf8(surname), QString::fromUtf8(id),
                  QString::fromUtf8(pracNip), QString::fromUtf8(pracName) });
        return db.value("SELECT MAX(ID) FROM E_DEKLARACJA").toLongLong();
    };
    // Three rows: a person with an employer, an employer alone, and a row with no identifiers at
    // all.
    const qint64 anna = insert("Anna", "Nowak", "85020254321", "1234563218", "Firma");
    const qint64 employerOnly = insert("", "", "", "5260250274", "Urząd");
    const qint64 nobody = insert("", "", "", "", "");

    struct Case {
        const char* what;
        const char* first;
        const char* surname;
        const char* id;
        const char* pracNip;
        const char* pracName;
        qint64 expected;
    };
    // With a PESEL, names and PESEL are compared, plus the employer name when an employer NIP is
    // given. A different employer name therefore misses (-1), while an empty NIP ignores the name.
    // With only an employer NIP, names are ignored and blanks are trimmed. With neither
    // identifier, the names themselves are compared, so empty names find the empty row and "Ewa"
    // finds nothing.
    const Case cases[] = {
        { "person and employer", "Anna", "Nowak", "85020254321", "1234563218", "Firma", anna },
        { "person and another employer", "Anna", "Nowak", "85020254321", "1234563218", "Inna", -1 },
        { "person, no employer NIP", "Anna", "Nowak", "85020254321", "", "whatever", anna },
        { "names differ", "Anna", "Kowalska", "85020254321", "", "", -1 },
        { "employer only, names ignored", "X", "Y", "", "5260250274", "Urząd", employerOnly },
        { "employer NIP with blanks", "", "", "  ", " 5260250274 ", "Urząd", employerOnly },
        { "neither identifier", "", "", "", "", "", nobody },
        { "neither identifier, other names", "Ewa", "", "", "", "", -1 },
    };
    TEDeklaracjeMagazyn s(db.db());
    for (const Case& c : cases) {
        TEDeklaracjaKey k;
        k.FirstName = QString::fromUtf8(c.first);
        k.Surname = QString::fromUtf8(c.surname);
        k.PeselNip = QString::fromUtf8(c.id);
        k.EmployerNip = QString::fromUtf8(c.pracNip);
        k.EmployerName = QString::fromUtf8(c.pracName);
        k.FormName = QStringLiteral("PIT-11");
        // Find gives the matching row's ID, or -1 when no row matches.
        EXPECT_EQ(s.Find(k), c.expected) << c.what;
    }
}

// Quotes and SQL words in names are values, never part of a statement.
TEST(Store, ValuesAreBoundNeverPasted)
{
    TEDekTestDb db;
    TEDeklaracjaKey k = pit37Key();
    // A surname holding a quote and a whole statement. The second store must find the row by that
    // same text (Replaced) and read it back unchanged.
    k.Surname = QStringLiteral("O'Brien'); DROP TABLE E_DEKLARACJA; --");
    TEDeklaracjaPersonColumns p = janKowalski();
    p.Surname = k.Surname;
    EXPECT_EQ(store(db, k, document(QStringLiteral("<a/>")), false, p).Outcome, TStoreOutcome::Added);
    EXPECT_EQ(store(db, k, document(QStringLiteral("<b/>")), false, p).Outcome, TStoreOutcome::Replaced);
    EXPECT_EQ(db.rowCount(), 1);
    EXPECT_EQ(db.value("SELECT NAZWISKO FROM E_DEKLARACJA").toString(), k.Surname);
}

// A database that refuses the row stores nothing and says why.
TEST(Store, RefusedByTheDatabase)
{
    TEDekTestDb db;
    // Dropping the table makes every statement of the store fail.
    ASSERT_TRUE(db.exec("DROP TABLE E_DEKLARACJA"));
    TEDeklaracjeMagazyn s(db.db());
    const TStoreResult r = s.Store(pit37Key(), janKowalski(), false, document(QStringLiteral("<a/>")), false);
    // A failure reports Failed, a non-empty error and RowId -1.
    EXPECT_EQ(r.Outcome, TStoreOutcome::Failed);
    EXPECT_FALSE(r.Error.isEmpty());
    EXPECT_EQ(r.RowId, -1);
}

TEST(Store, SendingTimeIsIso)
{
    // The sending time is ISO with a 'T' and seconds. The creation time stops at minutes and uses
    // a space, both zero-padded (9:05 becomes "09:05").
    EXPECT_EQ(SendingTimeText(QDateTime(QDate(2018, 4, 3), QTime(9, 5, 7))), QStringLiteral("2018-04-03T09:05:07"));
    EXPECT_EQ(TEDeklaracjeMagazyn::CreationTimeText(QDateTime(QDate(2018, 4, 3), QTime(9, 5, 7))),
              QStringLiteral("2018-04-03 09:05"));
}
