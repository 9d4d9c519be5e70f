// Saving declaration sets into the database and opening them again.
#include "DataTestSupport.h"
#include "KreatorDane_U.h"
#include "TestServices.h"
#include "TypedTexts.h"
#include "XmlText.h"
#include "dmBazaDanych_U.h"

#include <QSqlQuery>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// A set whose forms label is whatever the test puts into the forms field, so that default names
// can be checked word for word.
class SetWithForms : public TKreatorDane {
public:
    using TKreatorDane::TKreatorDane;
    QString forms;
protected:
    QString SetFormsLabel() const override { return forms; }
};

// Each test gets a fresh module database in its own temporary folder. The database holds one
// address and three taxpayers at that address. The set's user-interface hooks answer from queues
// the test fills beforehand and record what they were shown.
class SetSavingTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        db = OpenModuleWithEmptyDictionaries(dir.path());
        ASSERT_TRUE(db);
        QSqlQuery q(db->Database());
        // Address row 1 and the taxpayer rows are what the tests' ids point at. Id 99, used later,
        // has no row.
        ASSERT_TRUE(q.exec("INSERT INTO ADRES (MIEJSCOWOSC) VALUES ('Kraków')"));
        for (int i = 0; i < 3; ++i)
            ASSERT_TRUE(q.exec("INSERT INTO PODATNIK (NAZWISKO, ID_ADRES) VALUES ('Osoba', 1)"));

        // The sets are given services over the test's database whose
        // user-interface hooks the test answers.
        services = std::make_unique<zen::test::TestServices>(db.get());
        TDataUiHooks& ui = services->services.DataUiHooks;
        ui.ShowInformation = [this](const QString& t) { messages << t; };
        // Answers come from the answers queue in order. An empty queue answers no, so a question
        // the test did not expect is declined rather than replaced.
        ui.AskYesNo = [this](const QString& t) {
            questions << t;
            return answers.isEmpty() ? false : answers.takeFirst();
        };
        // Records the name the window offers before it is edited. An empty edits queue means the
        // user cancelled, which makes the save return false.
        ui.EditSetNameAndNote = [this](QString& name, QString& note) {
            shownNames << name;
            if (edits.isEmpty())
                return false; // cancelled
            const auto e = edits.takeFirst();
            name = e.first;
            note = e.second;
            return true;
        };
    }
    TProgramServices& programServices() { return services->services; }

    // Fills a set as the wizard would: a taxpayer and optionally a spouse by id, the taxpayer's
    // name for the default set name, and one amount in the "krok_start" step.
    void taxpayerSet(TKreatorDane& set, int podId, bool withSpouse, int malId)
    {
        set.SetMethod(TFillMethod::Wizard);
        TKreatorDaneNode* g = set.GetGlobalNode();
        g->SetInt("pod_DBID", podId);
        g->SetString("pod_Nazwisko", "Kowalski");
        g->SetString("pod_Imie1", "Jan");
        g->SetBool("malzonek_wybr", withSpouse);
        g->SetInt("mal_DBID", malId);
        set.GetStepNode("krok_start")->SetFloat("kwota", 1234.56);
    }

    // Returns ID_PODATNIK, ID_MALZONEK, METODA, NAZWA and NOTATKA of the row with exactly this
    // name, or an empty list when there is no such row. The first three columns are turned into
    // int so they compare equal to plain int literals. A null column becomes the invalid QVariant,
    // so a missing spouse reads as QVariant().
    QVariantList row(const QString& name)
    {
        QSqlQuery q(db->Database());
        q.prepare("SELECT ID_PODATNIK, ID_MALZONEK, METODA, NAZWA, NOTATKA FROM DEKLARACJA WHERE NAZWA = ?");
        q.addBindValue(name);
        if (!q.exec() || !q.next())
            return {};
        QVariantList out;
        for (int i = 0; i < 5; ++i) // Null as the plain null variant, numbers as int
            out << (q.value(i).isNull() ? QVariant() : i < 3 ? QVariant(q.value(i).toInt()) : q.value(i));
        return out;
    }
    // Returns -1 when the count cannot be read, which no real count equals.
    int setCount()
    {
        QSqlQuery q("SELECT COUNT(*) FROM DEKLARACJA", db->Database());
        return q.next() ? q.value(0).toInt() : -1;
    }

    QTemporaryDir dir;
    std::unique_ptr<TdmBazaDanych> db;
    std::unique_ptr<zen::test::TestServices> services;
    // messages, questions and shownNames record what the hooks were shown. answers and edits are
    // consumed from the front by AskYesNo and EditSetNameAndNote.
    QStringList messages, questions, shownNames;
    QList<bool> answers;
    QList<QPair<QString, QString>> edits;
};

} // namespace

TEST_F(SetSavingTest, SavedSetOpensEqual)
{
    SetWithForms set(programServices());
    set.forms = "PIT-37_PIT/O";
    taxpayerSet(set, 1, true, 2);
    // The name is saved trimmed: "  Kowalscy 2017  " becomes "Kowalscy 2017".
    edits << qMakePair(QString("  Kowalscy 2017  "), QString("wspólne rozliczenie"));
    ASSERT_TRUE(set.SaveToDatabase());
    EXPECT_TRUE(shownNames.first().startsWith("Kowalski Jan PIT-37_PIT/O za rok 2017 - ")) << shownNames.first().toStdString();
    EXPECT_EQ(db->CurrentSetName, "Kowalscy 2017");
    EXPECT_EQ(db->CurrentSetNote, "wspólne rozliczenie");
    // Taxpayer 1, spouse 2, and the wizard method, which is stored as 1.
    EXPECT_EQ(row("Kowalscy 2017"), QVariantList({ 1, 2, 1, "Kowalscy 2017", "wspólne rozliczenie" }));
    // The row keeps the stored text: not the employer's id that the save only read.
    QSqlQuery dane(db->Database());
    ASSERT_TRUE(dane.exec("SELECT DANE FROM DEKLARACJA") && dane.next());
    EXPECT_EQ(dane.value(0).toString(), set.SaveToStoredText());
    EXPECT_FALSE(dane.value(0).toString().contains("prac_DBID"));

    // Cleared so that the load must set the current name and note again.
    db->CurrentSetName.clear();
    db->CurrentSetNote.clear();
    TKreatorDane opened(programServices());
    // The lookup is given the name in capitals and still finds the row, so names are matched
    // ignoring letter case.
    ASSERT_TRUE(opened.LoadFromDatabase(db->FindDeclarationSet("KOWALSCY 2017")));
    EXPECT_EQ(opened.SaveToStoredText(), set.SaveToStoredText());
    EXPECT_EQ(opened.GetMethod(), TFillMethod::Wizard);
    EXPECT_TRUE(opened.HasStepNode("krok_start"));
    EXPECT_DOUBLE_EQ(opened.GetStepNode("krok_start")->GetFloat("kwota"), 1234.56);
    EXPECT_EQ(db->CurrentSetName, "Kowalscy 2017");
    EXPECT_EQ(db->CurrentSetNote, "wspólne rozliczenie");

    // A second save offers the open set's name and note again.
    edits << qMakePair(QString("Kowalscy 2017"), QString("wspólne rozliczenie"));
    answers << true;
    ASSERT_TRUE(opened.SaveToDatabase());
    EXPECT_EQ(shownNames.last(), "Kowalscy 2017");
    EXPECT_EQ(setCount(), 1);
}

TEST_F(SetSavingTest, ExistingNameAsksBeforeReplacing)
{
    TKreatorDane first(programServices());
    taxpayerSet(first, 1, false, 0);
    edits << qMakePair(QString("Zestaw Żółty"), QString("pierwszy"));
    ASSERT_TRUE(first.SaveToDatabase());
    EXPECT_TRUE(questions.isEmpty());

    // "Nie": the window comes back and the set goes under another name.
    TKreatorDane second(programServices());
    taxpayerSet(second, 3, false, 0);
    // Cleared so that the window does not offer the name of the set saved just before.
    db->CurrentSetName.clear();
    // Two edits are queued: the first is answered "Nie" at the question about the existing name,
    // and the second is used when the window comes back.
    edits << qMakePair(QString("zestaw żółty"), QString("drugi")) << qMakePair(QString("Zestaw Zielony"), QString("drugi"));
    answers << false;
    ASSERT_TRUE(second.SaveToDatabase());
    EXPECT_EQ(questions, QStringList({ "Zestaw deklaracji o podanej nazwie już istnieje.\r\nZastąpić?" }));
    EXPECT_EQ(shownNames.last(), "zestaw żółty"); // the window shows what the user typed
    EXPECT_EQ(setCount(), 2);
    // Answering "Nie" left the first row and its note untouched.
    EXPECT_EQ(row("Zestaw Żółty").at(4), "pierwszy");

    // "Tak": the row of the name that differs only in letter case is replaced,
    // name included.
    db->CurrentSetName.clear();
    // This name differs from "Zestaw Żółty" only in letter case. Answering yes replaces that row,
    // and its name becomes the one typed now.
    edits << qMakePair(QString("ZESTAW ŻÓŁTY"), QString("trzeci"));
    answers << true;
    ASSERT_TRUE(second.SaveToDatabase());
    EXPECT_EQ(setCount(), 2);
    EXPECT_TRUE(row("Zestaw Żółty").isEmpty());
    // Taxpayer 3, no spouse (null), method 1, and the new name and note.
    EXPECT_EQ(row("ZESTAW ŻÓŁTY"), QVariantList({ 3, QVariant(), 1, "ZESTAW ŻÓŁTY", "trzeci" }));

    // Cancelling the window saves nothing.
    const int before = setCount();
    // No edit is queued, so the window is cancelled and nothing is saved.
    EXPECT_FALSE(second.SaveToDatabase());
    EXPECT_EQ(setCount(), before);
}

TEST_F(SetSavingTest, SetWithoutSpouseNoLongerNamesOne)
{
    TKreatorDane set(programServices());
    taxpayerSet(set, 1, true, 2);
    edits << qMakePair(QString("Rodzina"), QString());
    ASSERT_TRUE(set.SaveToDatabase());
    EXPECT_EQ(row("Rodzina").at(1), 2);

    // With the spouse deselected, the save writes null to ID_MALZONEK even though mal_DBID still
    // holds 2.
    set.GetGlobalNode()->SetBool("malzonek_wybr", false);
    edits << qMakePair(QString("Rodzina"), QString());
    answers << true;
    ASSERT_TRUE(set.SaveToDatabase());
    EXPECT_TRUE(row("Rodzina").at(1).isNull());

    // A spouse that is no longer in the taxpayers' table is refused by the
    // database; the user is told and the row stays as it was.
    set.GetGlobalNode()->SetBool("malzonek_wybr", true);
    // No taxpayer row has id 99, so the database refuses the save. The row keeps its null spouse
    // and the empty note from the previous save.
    set.GetGlobalNode()->SetInt("mal_DBID", 99);
    edits << qMakePair(QString("Rodzina"), QString("nowa"));
    answers << true;
    EXPECT_FALSE(set.SaveToDatabase());
    ASSERT_EQ(messages.size(), 1);
    EXPECT_TRUE(messages.first().startsWith("Nie udało się zapisać zestawu deklaracji")) << messages.first().toStdString();
    EXPECT_TRUE(row("Rodzina").at(1).isNull());
    EXPECT_EQ(row("Rodzina").at(4), "");
}

// Which ids each method and form kind needs before saving. A case with a message is refused with
// exactly that message and leaves no row. A case without one is saved, and the row is checked in
// three columns. For the employer method, ID_PODATNIK holds the employer's id (prac_DBID) and
// ID_MALZONEK holds the employee's id (pod_DBID) only on PIT11. On PIT4R and PIT8AR it is null,
// even when pod_DBID is 2. The employer method is stored as 3.
TEST_F(SetSavingTest, RequiredPeople)
{
    struct Case {
        TFillMethod method;
        TFormKind kind;
        int podId, pracId;
        const char* message; // nullptr: saved
        QVariant spouseColumn;
    };
    // The form kind is 0 for methods that do not use it. The wizard and active-declarations cases
    // need a taxpayer even when an employer id is set.
    const QList<Case> cases{
        { TFillMethod::Wizard, 0, 0, 0, "Do poprawnego zapisu danych konieczne jest wybranie podatnika.", {} },
        { TFillMethod::ActiveDeclarations, 0, 0, 5, "Do poprawnego zapisu danych konieczne jest wybranie podatnika.", {} },
        { TFillMethod::Employer, FormKind::PIT11, 0, 5, "Do poprawnego zapisu danych konieczne jest wybranie pracodawcy i pracownika.", {} },
        { TFillMethod::Employer, FormKind::IFT1R, 2, 0, "Do poprawnego zapisu danych konieczne jest wybranie pracodawcy i pracownika.", {} },
        { TFillMethod::Employer, FormKind::PIT4R, 0, 0, "Do poprawnego zapisu danych konieczne jest wybranie pracodawcy.", {} },
        { TFillMethod::Employer, FormKind::PIT4R, 0, 5, nullptr, QVariant() },      // employer only
        { TFillMethod::Employer, FormKind::PIT8AR, 2, 5, nullptr, QVariant() },     // no employee on these forms
        { TFillMethod::Employer, FormKind::PIT11, 2, 5, nullptr, QVariant(2) },
    };
    int n = 0;
    for (const Case& c : cases) {
        TKreatorDane set(programServices());
        set.SetMethod(c.method);
        set.EmployerFormKind = c.kind;
        set.GetGlobalNode()->SetInt("pod_DBID", c.podId);
        set.GetGlobalNode()->SetInt("prac_DBID", c.pracId);
        messages.clear();
        db->CurrentSetName.clear();
        // A new name for each case, so a saved row never triggers the question about replacing an
        // existing name.
        const QString name = QStringLiteral("zestaw %1").arg(++n);
        // Assigned rather than appended, so an edit left unused by a refused case cannot reach the
        // next case.
        edits = { qMakePair(name, QString()) };
        const bool saved = set.SaveToDatabase();
        if (c.message) {
            EXPECT_FALSE(saved) << n;
            EXPECT_EQ(messages, QStringList({ QString::fromUtf8(c.message) })) << n;
            EXPECT_TRUE(row(name).isEmpty()) << n;
        } else {
            ASSERT_TRUE(saved) << n;
            EXPECT_TRUE(messages.isEmpty()) << n;
            const QVariantList r = row(name);
            EXPECT_EQ(r.at(0), c.pracId) << n;
            EXPECT_EQ(r.at(1), c.spouseColumn) << n;
            EXPECT_EQ(r.at(2), 3) << n;
        }
    }
}

// The default name is taxpayer, forms and "za rok 2017", then " - " and the day written as
// year-month-day without zero padding, as in 2018-4-9. For the employer method the employer goes
// first: prac_nazwa, or "prac_nazwisko prac_imie" when prac_nazwa is blank. It is followed by
// "dla" and the taxpayer, except on PIT4R, where the taxpayer is left out.
TEST_F(SetSavingTest, DefaultNames)
{
    const QDate day(2018, 4, 9);
    SetWithForms set(programServices());
    set.forms = "PIT-37_PIT/O";
    taxpayerSet(set, 1, false, 0);
    EXPECT_EQ(set.DefaultSetName(day), "Kowalski Jan PIT-37_PIT/O za rok 2017 - 2018-4-9");

    set.SetMethod(TFillMethod::Employer);
    set.forms = "PIT-11";
    set.EmployerFormKind = FormKind::PIT11;
    TKreatorDaneNode* g = set.GetGlobalNode();
    g->SetString("prac_nazwa", "Firma SA");
    EXPECT_EQ(set.DefaultSetName(day), "Firma SA dla Kowalski Jan PIT-11 za rok 2017 - 2018-4-9");
    g->SetString("prac_nazwa", "  ");
    g->SetString("prac_nazwisko", "Nowak");
    g->SetString("prac_imie", "Anna");
    EXPECT_EQ(set.DefaultSetName(day), "Nowak Anna dla Kowalski Jan PIT-11 za rok 2017 - 2018-4-9");
    set.EmployerFormKind = FormKind::PIT4R;
    set.forms = "PIT-4R";
    EXPECT_EQ(set.DefaultSetName(day), "Nowak Anna PIT-4R za rok 2017 - 2018-4-9");
    g->SetString("prac_nazwisko", "");
    g->SetString("prac_imie", "");
    // With the names and forms all empty, nothing is left before the year part, hence the leading
    // space.
    set.forms.clear();
    // Empty pieces are trimmed away; the year part is appended after that.
    EXPECT_EQ(set.DefaultSetName(QDate(2018, 12, 31)), " za rok 2017 - 2018-12-31");
}

TEST_F(SetSavingTest, BrokenOrMissingRowDoesNotOpen)
{
    QSqlQuery q(db->Database());
    // The stored text is cut off inside its first tag, so it cannot be read.
    ASSERT_TRUE(q.exec("INSERT INTO DEKLARACJA (ID_PODATNIK, NAZWA, METODA, DANE) VALUES (1, 'zepsuty', 1, '<C_XMLKreatorDeklaracji')"));
    const qint64 id = q.lastInsertId().toLongLong();
    TKreatorDane set(programServices());
    set.GetGlobalNode()->SetString("pod_Nazwisko", "Stary");
    db->CurrentSetName = "poprzedni";
    db->CurrentSetNote = "notatka";
    // A failed load still clears the current name and note, and it empties the set before reading.
    // An id with no row fails as well.
    EXPECT_FALSE(set.LoadFromDatabase(id));
    EXPECT_EQ(db->CurrentSetName, "");
    EXPECT_EQ(db->CurrentSetNote, "");
    EXPECT_EQ(set.GetGlobalNode()->GetString("pod_Nazwisko"), ""); // the set was emptied first
    EXPECT_FALSE(set.LoadFromDatabase(id + 100));
}

// Whatever is typed into a set saves and opens again equal, or is refused
// when it is typed, with the message to show, and the value stays as it was.
TEST_F(SetSavingTest, TypedTextsOpenEqualOrAreRefusedAtEntry)
{
    TKreatorDane set(programServices());
    taxpayerSet(set, 1, false, 0);
    TKreatorDaneNode* g = set.GetGlobalNode();
    TKreatorDaneNode* step = set.GetStepNode("krok_dane");
    // Each refused text must throw from the first setter with the same message that CheckText and
    // TextFaultMessage give for that text. The component and attribute setters must throw too.
    // After every attempt the surname is still the "Kowalski" that taxpayerSet put there.
    for (const zen::test::TypedText& t : zen::test::RefusedTexts()) {
        SCOPED_TRACE(t.what);
        const QString expected = zen::xml::TextFaultMessage(zen::xml::CheckText(t.text));
        try {
            g->SetString("pod_Nazwisko", t.text);
            ADD_FAILURE() << "not refused";
        } catch (const zen::xml::XmlTextError& e) {
            EXPECT_EQ(e.message(), expected);
        }
        EXPECT_THROW(step->SetComponentString("uwagi", "czesc1", t.text), zen::xml::XmlTextError);
        EXPECT_THROW(step->SetAttribute("Stan", t.text), zen::xml::XmlTextError);
        EXPECT_EQ(g->GetString("pod_Nazwisko"), "Kowalski");
    }
    int i = 0;
    // Each kept text goes into its own value (tekst0, tekst1, …) and its own component (czesc0,
    // …), so a mismatch after the round trip points to one text.
    for (const zen::test::TypedText& t : zen::test::KeptTexts()) {
        g->SetString(QStringLiteral("tekst%1").arg(i), t.text);
        step->SetComponentString("uwagi", QStringLiteral("czesc%1").arg(i), t.text);
        ++i;
    }
    step->SetAttribute("Stan", "101010");

    edits << qMakePair(QString("Znaki"), QString());
    ASSERT_TRUE(set.SaveToDatabase());
    TKreatorDane opened(programServices());
    ASSERT_TRUE(opened.LoadFromDatabase(db->FindDeclarationSet("Znaki")));
    i = 0;
    for (const zen::test::TypedText& t : zen::test::KeptTexts()) {
        EXPECT_EQ(opened.GetGlobalNode()->GetString(QStringLiteral("tekst%1").arg(i)), t.text) << t.what;
        EXPECT_EQ(opened.GetStepNode("krok_dane")->GetComponentString("uwagi", QStringLiteral("czesc%1").arg(i)), t.text)
            << t.what;
        ++i;
    }
    EXPECT_EQ(opened.GetGlobalNode()->GetString("pod_Nazwisko"), "Kowalski");
    EXPECT_EQ(opened.SaveToStoredText(), set.SaveToStoredText());
}

// A saved set's text that carries a document type declaration is refused
// at once, however much its entities would expand.
TEST_F(SetSavingTest, SavedTextWithADoctypeDoesNotOpen)
{
    // Entity a is 10 characters, and each of a1 to a10 is ten references to the one before it. So
    // a1 expands to 100 characters and a10 to 10^11. The text is refused whether it is loaded from
    // the row or from the text itself, and the error names DOCTYPE.
    QByteArray laughs = "<?xml version=\"1.0\"?><!DOCTYPE C_XMLKreatorDeklaracji [<!ENTITY a \"aaaaaaaaaa\">";
    for (int i = 1; i <= 10; ++i)
        laughs += QStringLiteral("<!ENTITY a%1 \"%2\">").arg(i).arg(QStringLiteral("&a%1;").arg(i == 1 ? QString() : QString::number(i - 1)).repeated(10)).toUtf8();
    laughs += "]><C_XMLKreatorDeklaracji C_XMLMetoda=\"1\"><C_XMLGlobalne><pod_Nazwisko><C_XMLWartosc>&a10;"
              "</C_XMLWartosc></pod_Nazwisko></C_XMLGlobalne></C_XMLKreatorDeklaracji>";
    QSqlQuery q(db->Database());
    q.prepare("INSERT INTO DEKLARACJA (ID_PODATNIK, NAZWA, METODA, DANE) VALUES (1, 'wrogi', 1, ?)");
    q.addBindValue(QString::fromUtf8(laughs));
    ASSERT_TRUE(q.exec());
    TKreatorDane set(programServices());
    EXPECT_FALSE(set.LoadFromDatabase(q.lastInsertId().toLongLong()));
    QString error;
    EXPECT_FALSE(set.LoadFromText(QString::fromUtf8(laughs), &error));
    EXPECT_TRUE(error.contains("DOCTYPE")) << error.toStdString();
}
