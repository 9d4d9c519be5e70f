// The filled reports kept beside an e-declaration: as changes against the
// carried template when that is possible, as whole report texts otherwise,
// and always given back as exactly the text a save of the report writes.
#include "Cells_PITO.h"
#include "EDekTestDb.h"
#include "EDeklaracjeMagazyn_U.h"
#include "EDeklaracjeFabryka_U.h"
#include "EDeklaracjeRaporty_U.h"
#include "FullForms.h"
#include "KreatorDane_U.h"
#include "TestForms.h"
#include "TestSupport.h"
#include "U_EDeklaracje.h"

#include <QFile>
#include <QSqlRecord>
#include <gtest/gtest.h>

using namespace cells::PITO;
using zen::test::SetAmount;
using zen::test::SetText;
using zen::test::Tick;

namespace {

bool isChanges(const QString& stored) { return stored.contains(QLatin1String("<TemplateChanges")); }

std::unique_ptr<TQvrReport> filledPitO()
{
    auto r = zen::test::TemplateForm(FormKind::PITO);
    SetText(r.get(), kom_pitO_imie_podatnik, QStringLiteral("Żaneta & \"Ola\" <x>"));
    SetText(r.get(), kom_pitO_nazwa_darowizna1, QStringLiteral("Fundacja\r\ndwie linie"));
    SetAmount(r.get(), kom_pitO_internet_podatnik, 760.5);
    Tick(r.get(), cb_caly_rok_podatnik_dziecko1);
    return r;
}

} // namespace

TEST(StoredReports, FilledFormIsKeptAsItsChangesAndComesBackExactly)
{
    auto r = filledPitO();
    const QString stored = StoredReportText(*r);
    const QString whole = r->SaveScript();
    EXPECT_TRUE(isChanges(stored));
    EXPECT_LT(stored.size() * 20, whole.size());
    QString error;
    EXPECT_EQ(ReportTextOfStored(stored, &error), whole) << error.toStdString();

    // A form as the template left it keeps no changes at all.
    auto blank = zen::test::TemplateForm(FormKind::PITO);
    const QString blankStored = StoredReportText(*blank);
    EXPECT_FALSE(blankStored.contains(QLatin1String("<Object")));
    EXPECT_EQ(ReportTextOfStored(blankStored), blank->SaveScript());
}

// Reports that cannot be told against a carried template are kept whole, and
// whole texts (also those of rows written before) come back unchanged.
TEST(StoredReports, OtherReportsAreKeptWhole)
{
    struct Case {
        const char* what;
        std::function<void(TQvrReport&)> change;
    };
    const Case cases[] = {
        { "no template code", [](TQvrReport& r) { r.TemplateCode.clear(); } },
        { "a template the program does not carry", [](TQvrReport& r) { r.TemplateCode = QStringLiteral("PIT99"); } },
        { "an object removed", [](TQvrReport& r) { delete r.FindCell(kom_pitO_imie_podatnik); } },
        { "an object added",
          [](TQvrReport& r) {
              auto* extra = new TfrxMemoView;
              extra->SetName(QStringLiteral("lblDodatkowy"));
              extra->SetParent(r.FindCell(kom_pitO_imie_podatnik)->Parent());
          } },
    };
    for (const Case& c : cases) {
        auto r = filledPitO();
        c.change(*r);
        const QString stored = StoredReportText(*r);
        EXPECT_FALSE(isChanges(stored)) << c.what;
        EXPECT_EQ(stored, r->SaveScript()) << c.what;
        EXPECT_EQ(ReportTextOfStored(stored), stored) << c.what;
    }
}

// An object whose attributes stand in another order than the template's is
// kept with its whole attribute list, so the order comes back too.
TEST(StoredReports, AttributesInAnotherOrderComeBackInThatOrder)
{
    auto r = filledPitO();
    TQvrCustomCell* cell = r->FindCell(kom_pitO_imie_podatnik);
    QList<QPair<QString, QString>> reversed = cell->WriteAttributes();
    std::reverse(reversed.begin(), reversed.end());
    cell->ReadAttributes(reversed);
    const QString stored = StoredReportText(*r);
    EXPECT_TRUE(stored.contains(QLatin1String("Whole=\"1\"")));
    EXPECT_EQ(ReportTextOfStored(stored), r->SaveScript());
}

// A report kept again after a change, with another report of the same
// template kept in between, gives back its new text, not what was kept of
// it or of the other report before.
TEST(StoredReports, KeptAgainAfterAChangeGivesTheNewText)
{
    auto first = filledPitO();
    auto second = zen::test::TemplateForm(FormKind::PITO);
    SetText(second.get(), kom_pitO_imie_podatnik, QStringLiteral("Inna"));
    const std::function<void()> changes[] = {
        [] {},
        [&] { SetAmount(first.get(), kom_pitO_internet_podatnik, 12.25); },
        [&] { SetText(first.get(), kom_pitO_imie_podatnik, QStringLiteral("Ola")); },
        [&] { SetText(first.get(), kom_pitO_imie_podatnik, QString()); },
        [&] { Tick(first.get(), cb_caly_rok_podatnik_dziecko1, false); },
    };
    for (size_t i = 0; i < std::size(changes); ++i) {
        changes[i]();
        for (TQvrReport* r : { first.get(), second.get() }) {
            QString error;
            EXPECT_EQ(ReportTextOfStored(StoredReportText(*r), &error), r->SaveScript()) << i << error.toStdString();
        }
    }
}

// Changes made against another version of the template cannot give the form
// back: the row is refused, not loaded wrongly.
TEST(StoredReports, ChangesAgainstAnotherTemplateVersionAreRefused)
{
    auto r = filledPitO();
    QString stored = StoredReportText(*r);
    const qsizetype at = stored.indexOf(QLatin1String("Digest=\"")) + 8;
    stored[at] = stored[at] == QLatin1Char('0') ? QLatin1Char('1') : QLatin1Char('0');
    QString error;
    EXPECT_TRUE(ReportTextOfStored(stored, &error).isNull());
    EXPECT_TRUE(error.contains(QLatin1String("PITO"))) << error.toStdString();

    TEDekTestDb db;
    ASSERT_TRUE(db.exec("INSERT INTO E_DEKLARACJA (DEKL_GL, DANE, DANE_ZAL, CZY_KOREKTA, KWOTA_1PROC, KWOTA_AUT) "
                        "VALUES ('PIT-37', ?, '', 0, 0, 0)",
                        { stored }));
    QSqlQuery q(db.db());
    ASSERT_TRUE(q.exec(QStringLiteral("SELECT * FROM E_DEKLARACJA")) && q.next());
    TQvrReport back;
    EXPECT_FALSE(LoadStoredEDeklaracja(&back, q.record()));
}

// The kept texts of the largest PIT-36 (every cell of the return and of its
// fourteen annexes filled) are the reviewed ones, whether the forms are kept
// for the first time, kept again unchanged, or kept again after a change
// undone; and each gives back its report. The file holds the texts of the
// return and of each annex, a line of the annex separator between them.
// ZEN_WRITE_GOLDEN=1 writes the texts made beside it (".actual.txt").
TEST(StoredReports, LargestPit36KeepsTheReviewedTexts)
{
    TEDekTestDb db;
    TKreatorDane data(db.services().services);
    std::unique_ptr<TQvrReport> main = zen::test::LargestPit36();
    auto setPesel = [&](const QString& pesel) {
        SetText(main.get(), cells::PIT36::kom_pit36_NIP_PESEL_podatnik, pesel);
        data.GetGlobalNode()->SetString(QStringLiteral("pod_PESEL_NIP"), pesel);
    };
    auto kept = [&] {
        QStringList results;
        CreateEDeklaracja(main.get(), &data, &results);
        EXPECT_EQ(results, QStringList({ "ADD" }));
        const QString text = db.value("SELECT DANE || char(10) || ? || char(10) || DANE_ZAL FROM E_DEKLARACJA",
                                      { AnnexTextSeparator })
                                 .toString();
        db.exec("DELETE FROM E_DEKLARACJA");
        return text;
    };
    const QString path = zen::test::sourceDir() + QStringLiteral("/tests/edeklaracje/golden/pit36_largest_kept.txt");
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << path.toStdString();
    const QString reviewed = QString::fromUtf8(file.readAll());

    setPesel(QStringLiteral("80010112345"));
    const QString first = kept();
    if (qEnvironmentVariableIsSet("ZEN_WRITE_GOLDEN")) {
        QFile out(QString(path).replace(QLatin1String(".txt"), QLatin1String(".actual.txt")));
        ASSERT_TRUE(out.open(QIODevice::WriteOnly | QIODevice::Truncate));
        out.write(first.toUtf8());
    }
    EXPECT_TRUE(first == reviewed) << "first keeping";
    EXPECT_TRUE(kept() == reviewed) << "kept again unchanged";
    setPesel(QStringLiteral("80010112346"));
    EXPECT_FALSE(kept() == reviewed) << "another taxpayer";
    setPesel(QStringLiteral("80010112345"));
    EXPECT_TRUE(kept() == reviewed) << "kept again after a change undone";

    // Each piece gives back its report exactly.
    const QStringList pieces = first.split(QLatin1Char('\n') + AnnexTextSeparator + QLatin1Char('\n'));
    ASSERT_EQ(pieces.size(), 2);
    const QStringList annexes = pieces[1].split(AnnexTextSeparator);
    ASSERT_EQ(annexes.size(), main->Annexes()->Count());
    QString error;
    EXPECT_TRUE(ReportTextOfStored(pieces[0], &error) == main->SaveScript()) << error.toStdString();
    for (int i = 0; i < main->Annexes()->Count(); ++i)
        EXPECT_TRUE(ReportTextOfStored(annexes[i], &error) == main->Annexes()->GetItem(i)->SaveScript())
            << main->Annexes()->GetItem(i)->ReportName.toStdString() << error.toStdString();
}

// Rows made many at once share one transaction, committed when the batch ends.
TEST(StoredReports, BatchCommitsItsRowsWhenItEnds)
{
    TEDekTestDb db;
    {
        TEDeklaracjeMagazyn::TBatch batch(db.db());
        EXPECT_FALSE(db.db().transaction()); // the batch's transaction is open
        for (const char* pesel : { "80010112345", "80010112346" }) {
            TEDeklaracjaKey key;
            key.PeselNip = QString::fromLatin1(pesel);
            key.FormName = QStringLiteral("PIT-37");
            TEDeklaracjaPersonColumns person;
            person.PeselNip = key.PeselNip;
            TEDeklaracjaDocumentColumns columns;
            columns.FormName = key.FormName;
            const TStoreResult r = TEDeklaracjeMagazyn(db.db()).Store(key, person, false, columns, true);
            EXPECT_EQ(r.Outcome, TStoreOutcome::Added) << r.Error.toStdString();
        }
        // A batch inside the open transaction leaves it to its owner.
        { TEDeklaracjeMagazyn::TBatch inner(db.db()); }
        EXPECT_FALSE(db.db().transaction());
    }
    EXPECT_TRUE(db.db().transaction()); // none left open
    db.db().rollback();
    EXPECT_EQ(db.value("SELECT COUNT(*) FROM E_DEKLARACJA").toInt(), 2);
}
