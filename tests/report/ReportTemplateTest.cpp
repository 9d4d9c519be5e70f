// Templates: reading, writing and reading again, finding cells and memos,
// version parts, the colour list and the colour modes.
#include "DoctypeDocuments.h"
#include "QvrPageSync.h"
#include "QvrReport.h"
#include "ReportFixtures.h"
#include "TestSupport.h"

#include <QBuffer>
#include <QLocale>
#include <gtest/gtest.h>
#include <algorithm>
#include <string_view>

namespace {

// Every property of every object as "object/property=text", in order.
QStringList Snapshot(TQvrReport& r)
{
    QStringList out;
    QList<TfrxComponent*> all{ r.EngineReport() };
    all += r.EngineReport()->AllObjects();
    for (TfrxComponent* c : all) {
        const QString who = c->ClassName() + QLatin1Char(':') + c->Name();
        for (const TfrxProperty& p : c->Properties().Items)
            out << who + QLatin1Char('/') + p.Name + QLatin1Char('=') + p.Get();
        out << who + QStringLiteral(" children=") + QString::number(c->Objects().size());
    }
    return out;
}

QString AttributeOf(TfrxComponent* c, const QString& name)
{
    for (const auto& [n, v] : c->WriteAttributes())
        if (n == name)
            return v;
    return QStringLiteral("<missing>");
}

} // namespace

TEST(ReportTemplate, LoadSaveLoadKeepsEveryPropertyAndUnknownAttribute)
{
    auto first = LoadSmallReport();
    const QStringList before = Snapshot(*first);
    const QString saved = first->SaveScript();

    TQvrReport second;
    second.SetScript(saved);
    EXPECT_EQ(Snapshot(second), before);
    EXPECT_EQ(second.SaveScript(), saved);

    // Attributes and elements the engine does not know survive.
    TfrxReport* e = second.EngineReport();
    EXPECT_EQ(AttributeOf(e, "IniFile"), "\\Software\\Fast Reports");
    EXPECT_EQ(AttributeOf(e->FindObject("lblSekcjaA"), "Tag.Unknown"), "zostaje");
    EXPECT_EQ(AttributeOf(e->FindObject("PageHeader1"), "OnBeforePrint"), "PageHeader1OnBeforePrint");
    TfrxComponent* unknown = e->FindObject("Nieznany1");
    ASSERT_NE(unknown, nullptr);
    EXPECT_EQ(unknown->ClassName(), "TfrxUnknownView");
    EXPECT_EQ(AttributeOf(unknown, "Cokolwiek"), "1");
    ASSERT_EQ(unknown->Objects().size(), 1);
    EXPECT_EQ(unknown->Objects()[0]->Name(), "lblWewnatrz");
    // The script is kept as text with its line breaks.
    EXPECT_TRUE(e->ScriptText.contains("  Outline.LevelRoot;"));
    EXPECT_TRUE(saved.contains("&#13;&#10;"));
}

TEST(ReportTemplate, ReadsTheWrittenFormsOfValues)
{
    auto r = LoadSmallReport();
    auto* name = dynamic_cast<TQvrCellString*>(r->FindCell("kom_PIT37_nazwisko"));
    ASSERT_NE(name, nullptr);
    EXPECT_EQ(name->CellType, etEditable);
    EXPECT_EQ(name->ValueHAlign, haLeft);
    EXPECT_TRUE(name->ValueUpperCase);
    EXPECT_EQ(name->CellDescription, QStringList({ "Opis", "komórki" }));
    EXPECT_EQ(name->ValueFont.Name, "Courier New");
    EXPECT_EQ(name->ValueFont.Size(), 11);
    EXPECT_EQ(name->Font.Size(), 7);
    EXPECT_DOUBLE_EQ(name->GapX, 0.1);

    auto* money = dynamic_cast<TQvrCellMoney*>(r->FindCell("kom_PIT37_przychod"));
    ASSERT_NE(money, nullptr);
    EXPECT_DOUBLE_EQ(money->CellValue, 1234.56);
    EXPECT_EQ(money->ValueKind, TQvrValueKind::Money);
    EXPECT_EQ(money->ValueDecimals(), 2);

    // Limits in the template do not clamp values while the template is read.
    auto* pct = dynamic_cast<TQvrCellFloat*>(r->FindCell("kom_PIT37_procent"));
    ASSERT_NE(pct, nullptr);
    EXPECT_DOUBLE_EQ(pct->CellValue, 50);
    EXPECT_DOUBLE_EQ(pct->RestrictedValue, 40);
    EXPECT_FALSE(pct->ValueAlwaysDrawComma);

    auto* memo = r->FindMemo("lblSekcjaA");
    ASSERT_NE(memo, nullptr);
    EXPECT_EQ(memo->Text, "A. DANE IDENTYFIKACYJNE\r\ndruga linia");
    EXPECT_EQ(memo->Color, 12632256);
    EXPECT_DOUBLE_EQ(memo->Left, 3.77953);
}

TEST(ReportTemplate, NumbersDoNotDependOnTheLocale)
{
    for (const char* locale : { "de_DE", "en_US", "pl_PL" }) {
        zen::test::ScopedLocale scoped{ QLocale(QString::fromLatin1(locale)) };
        auto r = LoadSmallReport();
        EXPECT_DOUBLE_EQ(dynamic_cast<TQvrCellMoney*>(r->FindCell("kom_PIT37_przychod"))->CellValue, 1234.56);
        const QString saved = r->SaveScript();
        EXPECT_TRUE(saved.contains("CellValue=\"1234,56\"")) << locale;
        EXPECT_TRUE(saved.contains("Left=\"3,77953\"")) << locale;
    }
}

TEST(ReportTemplate, DefaultsAreLeftOutAndOthersAlwaysWritten)
{
    TQvrReport r;
    r.SetScript(QByteArray(R"(<?xml version="1.0"?><TfrxReport><TfrxReportPage Name="P">)"
                           R"(<TQvrCellFloat Name="f" Width="10" Height="10"/><TQvrCheckBox Name="c"/></TfrxReportPage></TfrxReport>)"));
    const QString saved = r.SaveScript();
    const QString f = saved.mid(saved.indexOf("<TQvrCellFloat"), saved.indexOf("/>", saved.indexOf("<TQvrCellFloat")) - saved.indexOf("<TQvrCellFloat"));
    // Written although at their initial values.
    for (const char* always : { "ValueFormat=\",0.00\"", "CellValue=\"0\"", "CanEdit=\"True\"", "CellType=\"etConst\"",
                                "ParentFont=\"False\"", "GapX=\"0,1\"", "ValueFont.Name=\"Courier New\"" })
        EXPECT_TRUE(f.contains(always)) << always;
    // Omitted at their streaming defaults.
    for (const char* omitted : { "ValueHAlign", "ValueVAlign", "ValueAutoSize", "ValueShowEmpty", "ValueAlwaysDrawComma",
                                 "HideValue", "ForceTransparent", "WordWrap", "Color=" })
        EXPECT_FALSE(f.contains(QString::fromLatin1(omitted) + "=")) << omitted;
    EXPECT_TRUE(saved.contains("CheckSize=\"0,4\""));
    EXPECT_TRUE(saved.contains("ValueCheckText=\"True\""));
}

namespace {

// Changes of every kind of field, each made to one object of the small
// report.
struct TFieldChange {
    const char* what;
    const char* object;
    std::function<void(TQvrReport&)> change;
};

std::vector<TFieldChange> FieldChanges()
{
    auto memo = [](TQvrReport& r, const char* name) { return static_cast<TfrxMemoView*>(r.EngineReport()->FindObject(name)); };
    auto text = [](TQvrReport& r) { return static_cast<TQvrCellString*>(r.FindCell("kom_PIT37_nazwisko")); };
    auto money = [](TQvrReport& r) { return static_cast<TQvrCellMoney*>(r.FindCell("kom_PIT37_przychod")); };
    auto whole = [](TQvrReport& r) { return static_cast<TQvrCellInteger*>(r.FindCell("kom_PIT37_liczba")); };
    return {
        { "text assigned", "kom_PIT37_nazwisko", [=](TQvrReport& r) { text(r)->CellValue = QStringLiteral("Nowak"); } },
        { "text appended to", "kom_PIT37_nazwisko", [=](TQvrReport& r) { text(r)->CellValue.append(u'a'); } },
        { "text character replaced", "kom_PIT37_nazwisko", [=](TQvrReport& r) { text(r)->CellValue[0] = u'k'; } },
        { "text from its default", "kom_PIT37_nazwisko", [=](TQvrReport& r) { text(r)->EditMask = QStringLiteral("99"); } },
        { "line added", "kom_PIT37_nazwisko", [=](TQvrReport& r) { text(r)->CellDescription << QStringLiteral("trzecia"); } },
        { "line changed", "kom_PIT37_nazwisko", [=](TQvrReport& r) { text(r)->CellDescription[0].append(u'!'); } },
        { "amount", "kom_PIT37_przychod", [=](TQvrReport& r) { money(r)->CellValue = 10.5; } },
        { "amount to minus zero", "kom_PIT37_przychod", [=](TQvrReport& r) { money(r)->CellValue = -0.0; } },
        { "limit", "kom_PIT37_liczba", [=](TQvrReport& r) { whole(r)->CellMaxValue = 7; } },
        { "limit check", "kom_PIT37_liczba", [=](TQvrReport& r) { whole(r)->CellMaxValueCheck = true; } },
        { "tab order", "kom_PIT37_liczba", [=](TQvrReport& r) { whole(r)->TabOrder = 9; } },
        { "name", "lblBezKoloru", [=](TQvrReport& r) { memo(r, "lblBezKoloru")->SetName(QStringLiteral("lblInna")); } },
        { "flag to other than its default", "lblBezKoloru", [=](TQvrReport& r) { memo(r, "lblBezKoloru")->Visible = false; } },
        { "colour from its default", "lblBezKoloru", [=](TQvrReport& r) { memo(r, "lblBezKoloru")->Color = 255; } },
        { "choice", "lblBezKoloru", [=](TQvrReport& r) { memo(r, "lblBezKoloru")->HAlign = haCenter; } },
        { "font part", "lblBezKoloru", [=](TQvrReport& r) { memo(r, "lblBezKoloru")->Font.Height = -20; } },
        { "measure", "lblBezKoloru", [=](TQvrReport& r) { memo(r, "lblBezKoloru")->Left += 0.25; } },
    };
}

// Every property of an object with its text, in the order of its list.
QList<QPair<QString, QString>> EveryProperty(TfrxComponent& object)
{
    QList<QPair<QString, QString>> out;
    for (const TfrxProperty& p : object.Properties().Items)
        out.append({ p.Name, p.Get() });
    return out;
}

} // namespace

// A write finds every change made since the last one, however the field was
// changed: a report written before the change saves the same text as the
// report read from that write's text and changed alike, and a write with
// nothing changed leaves the attributes as they were.
TEST(ReportTemplate, WritesFindEveryChangeSinceTheLastWrite)
{
    for (const TFieldChange& c : FieldChanges()) {
        auto written = LoadSmallReport();
        const QString before = written->SaveScript();
        const QString again = written->SaveScript();
        EXPECT_EQ(again, before) << c.what;
        TfrxComponent* object = written->EngineReport()->FindObject(c.object);
        ASSERT_NE(object, nullptr) << c.what;
        const quint64 version = object->AttributesVersion();
        object->WriteAttributes();
        EXPECT_EQ(object->AttributesVersion(), version) << c.what << ": nothing changed";

        // The same change made to the text that write gave, read anew.
        c.change(*written);
        TQvrReport fresh;
        fresh.SetScript(before);
        c.change(fresh);
        const QString after = written->SaveScript();
        EXPECT_NE(after, before) << c.what;
        EXPECT_EQ(after, fresh.SaveScript()) << c.what;
        EXPECT_NE(object->AttributesVersion(), version) << c.what;
    }
}

// An object put back again and again to one list of every property (a form
// filled anew for one person after another) is, after each read and write,
// what a fresh report given the same list gives: whatever was changed in
// between, and however often nothing was.
TEST(ReportTemplate, ReadingOneListAgainGivesWhatAFreshReadGives)
{
    for (const TFieldChange& c : FieldChanges()) {
        auto kept = LoadSmallReport();
        TfrxComponent* object = kept->EngineReport()->FindObject(c.object);
        ASSERT_NE(object, nullptr) << c.what;
        object->WriteAttributes();
        const auto list = EveryProperty(*object);
        auto fresh = LoadSmallReport();
        fresh->EngineReport()->FindObject(c.object)->ReadAttributes(list);
        const QString expected = fresh->SaveScript();
        auto freshChanged = LoadSmallReport();
        freshChanged->EngineReport()->FindObject(c.object)->ReadAttributes(list);
        c.change(*freshChanged);
        const QString changed = freshChanged->SaveScript();

        // Put back before each round, the change made after the third's.
        quint64 lastWrite = 0;
        for (int round = 0; round < 5; ++round) {
            const bool putBack = object->ReadAttributesAgain(list);
            EXPECT_EQ(putBack, round == 2 || round == 4) << c.what << ", round " << round;
            if (round == 2)
                c.change(*kept);
            EXPECT_EQ(kept->SaveScript(), round == 2 ? changed : expected) << c.what << ", round " << round;
            if (round == 4)
                EXPECT_EQ(object->AttributesVersion(), lastWrite) << c.what << ": the write of the round before";
            lastWrite = object->AttributesVersion();
        }
    }
}

// The form editor's input mask of a text cell is a property of the cell,
// apart from the character boxes of ValueMask, and left out while empty.
TEST(ReportTemplate, EditMaskOfATextCellIsReadAndWrittenOnlyWhenSet)
{
    TQvrReport r;
    r.SetScript(QByteArray(R"(<?xml version="1.0"?><TfrxReport><TfrxReportPage Name="P">)"
                           R"(<TQvrCellString Name="a" ValueMask="__" EditMask="00 0000;_"/><TQvrCellString Name="b"/>)"
                           R"(</TfrxReportPage></TfrxReport>)"));
    auto* a = dynamic_cast<TQvrCellString*>(r.FindCell("a"));
    auto* b = dynamic_cast<TQvrCellString*>(r.FindCell("b"));
    ASSERT_NE(a, nullptr);
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(a->EditMask, "00 0000;_");
    EXPECT_EQ(a->ValueMask, "__");
    EXPECT_TRUE(b->EditMask.isEmpty());

    QString saved = r.SaveScript();
    EXPECT_TRUE(saved.contains("EditMask=\"00 0000;_\""));
    EXPECT_EQ(saved.count("EditMask="), 1);

    b->EditMask = QStringLiteral("000");
    a->EditMask.clear();
    saved = r.SaveScript();
    TQvrReport copy;
    copy.SetScript(saved);
    EXPECT_TRUE(dynamic_cast<TQvrCellString*>(copy.FindCell("a"))->EditMask.isEmpty());
    EXPECT_EQ(dynamic_cast<TQvrCellString*>(copy.FindCell("b"))->EditMask, "000");
    EXPECT_EQ(saved.count("EditMask="), 1);
}

TEST(ReportTemplate, UnreadableTextRaisesAndBlankTextChangesNothing)
{
    auto r = LoadSmallReport();
    EXPECT_THROW(r->SetScript(QByteArray("<TfrxReport><nie zamknięty")), EfrxError);
    EXPECT_THROW(r->SetScript(QByteArray("<?xml version=\"1.0\"?><Inny/>")), EfrxError);
    auto ok = LoadSmallReport();
    ok->SetScript(QString("   \r\n"));
    EXPECT_NO_THROW(ok->FindCell("kom_PIT37_nazwisko"));
}

// A template (or a form report stored with a set or an e-declaration) that
// declares a document type is refused at the declaration, before any entity
// could expand, and the loaded report stays as it was.
TEST(ReportTemplate, DocumentTypeDeclarationIsRefused)
{
    auto r = LoadSmallReport();
    for (const auto& [what, xml] : zen::test::DoctypeDocuments("TfrxReport")) {
        SCOPED_TRACE(what);
        try {
            r->SetScript(xml);
            ADD_FAILURE() << "loaded";
        } catch (const EfrxError& e) {
            EXPECT_TRUE(e.Message().contains(QStringLiteral("DOCTYPE"))) << qPrintable(e.Message());
        }
        EXPECT_NE(r->FindCell("kom_PIT37_nazwisko"), nullptr);
    }
}

TEST(ReportTemplate, LoadsFromDeviceAndFile)
{
    QBuffer buffer;
    buffer.setData(kSmallTemplate);
    buffer.open(QIODevice::ReadOnly);
    TQvrReport r;
    r.LoadScript(buffer);
    EXPECT_EQ(r.CellList().size(), 10);

    const QString path = zen::test::artefactDir("report") + "/small.xml";
    r.EngineReport()->SaveToFile(path);
    TQvrReport fromFile;
    fromFile.LoadScriptFromFile(path);
    EXPECT_EQ(fromFile.CellList().size(), 10);
    EXPECT_THROW(fromFile.LoadScriptFromFile(path + ".brak"), EfrxError);
}

TEST(ReportTemplate, FindCellIgnoresTheCaseOfAsciiLettersOnly)
{
    auto r = LoadSmallReport();
    TQvrCustomCell* cell = r->FindCell("kom_PIT37_nazwisko");
    EXPECT_EQ(r->FindCell("KOM_pit37_NAZWISKO"), cell);
    // A memo is no cell; a missing name names itself and the unit.
    for (const QString name : { QStringLiteral("lblSekcjaA"), QStringLiteral("kom_PIT37_brak") }) {
        try {
            r->FindCell(name);
            FAIL() << "no error for " << name.toStdString();
        } catch (const EAssertionFailed& e) {
            EXPECT_EQ(e.Message(), QStringLiteral("Cell \"%1\" doesn't exist!").arg(name));
            EXPECT_TRUE(QString::fromStdString(e.what()).contains("QvrReport"));
        }
    }
    EXPECT_NE(r->FindMemo("LBLSEKCJAA"), nullptr);
    EXPECT_EQ(r->FindMemo("kom_PIT37_nazwisko"), nullptr);
    EXPECT_EQ(r->FindMemo("shpTlo"), nullptr);

    // The index follows renames and new objects.
    cell->SetName("kom_PIT37_inne");
    EXPECT_EQ(r->FindCell("kom_pit37_inne"), cell);
    EXPECT_THROW(r->FindCell("kom_PIT37_nazwisko"), EAssertionFailed);
    auto* added = new TQvrCellString;
    added->SetName("kom_nowa");
    added->SetParent(r->EngineReport()->FindObject("Child1"));
    EXPECT_EQ(r->FindCell("KOM_NOWA"), added);
    EXPECT_EQ(added->TabOrder, r->EngineReport()->AllObjects().indexOf(added));
    delete added;
    EXPECT_THROW(r->FindCell("kom_nowa"), EAssertionFailed);
}

// Names spelt in the program's code own no memory and are found again by
// where their text lies. Other text at that place later, or the objects
// changing, still finds the right cell.
TEST(ReportTemplate, FixedNamesFindTheRightCellAfterEveryChange)
{
    auto r = LoadSmallReport();
    char16_t buffer[32] = {};
    auto fixed = [&buffer](std::u16string_view text) {
        std::fill(std::begin(buffer), std::end(buffer), u'\0');
        std::copy(text.begin(), text.end(), buffer);
        return QString::fromRawData(reinterpret_cast<const QChar*>(buffer), qsizetype(text.size()));
    };
    TQvrCustomCell* first = r->FindCell(fixed(u"kom_PIT37_cel_1"));
    EXPECT_EQ(first->Name(), QStringLiteral("kom_PIT37_cel_1"));
    EXPECT_EQ(r->FindCell(fixed(u"kom_PIT37_cel_2"))->Name(), QStringLiteral("kom_PIT37_cel_2"));
    EXPECT_EQ(r->FindCell(fixed(u"kom_PIT37_data"))->Name(), QStringLiteral("kom_PIT37_data"));
    EXPECT_EQ(r->FindCell(fixed(u"KOM_pit37_CEL_1")), first);
    EXPECT_THROW(r->FindCell(fixed(u"kom_PIT37_cel_9")), EAssertionFailed);

    const QString literal = QStringLiteral("kom_PIT37_cel_1");
    EXPECT_EQ(r->FindCell(literal), first);
    first->SetName("kom_PIT37_cel_x");
    EXPECT_THROW(r->FindCell(literal), EAssertionFailed);
    EXPECT_EQ(r->FindCell(QStringLiteral("kom_PIT37_cel_x")), first);
}

// The cells are looked up through an index kept beside the engine's objects;
// it must follow whatever changes them.
TEST(ReportTemplate, CellIndexFollowsEveryChangeOfTheObjects)
{
    auto r = LoadSmallReport();
    const qsizetype cells = r->CellList().size();
    TQvrCustomCell* surname = r->FindCell("kom_PIT37_nazwisko");

    // A memo of the same name before the cell hides it, as the first object
    // of a name is the one found; moved behind it, the cell is found again.
    auto* memo = new TfrxMemoView;
    memo->SetName("KOM_PIT37_NAZWISKO");
    TfrxComponent* child1 = r->EngineReport()->FindObject("Child1");
    TfrxComponent* header = r->EngineReport()->FindObject("PageHeader1");
    memo->SetParent(header);
    EXPECT_THROW(r->FindCell("kom_PIT37_nazwisko"), EAssertionFailed);
    memo->SetParent(child1);
    EXPECT_EQ(r->FindCell("kom_PIT37_nazwisko"), surname);
    delete memo;

    // New cells join the list, deleted ones leave it.
    auto* added = new TQvrCellMoney;
    added->SetName("kom_dodana");
    added->SetParent(child1);
    EXPECT_EQ(r->CellList().size(), cells + 1);
    EXPECT_TRUE(r->CellList().contains(added));
    delete added;
    EXPECT_EQ(r->CellList().size(), cells);
    EXPECT_FALSE(r->CellList().contains(added));

    // Another template replaces every object: none of the old cells is left.
    r->SetScript(QByteArray(R"(<?xml version="1.0" encoding="utf-8"?>
<TfrxReport><TfrxReportPage Name="P"><TfrxPageHeader Name="H" Height="10">
<TQvrCellInteger Name="kom_inna" Width="10" Height="10"/></TfrxPageHeader></TfrxReportPage></TfrxReport>)"));
    EXPECT_THROW(r->FindCell("kom_PIT37_nazwisko"), EAssertionFailed);
    EXPECT_EQ(r->FindCell("KOM_INNA")->Name(), QStringLiteral("kom_inna"));
    EXPECT_EQ(r->CellList().size(), 1);
}

TEST(ReportTemplate, CellListHoldsEveryCellInObjectOrder)
{
    auto r = LoadSmallReport();
    QStringList names;
    for (TQvrCustomCell* c : r->CellList())
        names << c->Name();
    EXPECT_EQ(names, QStringList({ "kom_PIT37_nazwisko", "kom_PIT37_data", "kom_PIT37_przychod", "kom_PIT37_procent",
                                   "kom_PIT37_liczba", "kom_PIT37_cel_1", "kom_PIT37_cel_2", "stopka1",
                                   "kom_PIT37_rachunek", "kom_PIT37_kwota" }));
    EXPECT_EQ(names.size(), 10);
    const auto editable = CollectCells(r->EngineReport()->AllObjects(), QvrCellTypeBit(etEditable), true);
    QList<int> orders;
    for (auto* c : editable)
        orders << c->TabOrder;
    EXPECT_EQ(orders, QList<int>({ 1, 2, 3, 6, 7 }));
}

// A cell read without a TabOrder takes its place among all the objects of
// the report (depth first) once the template is read; one with a TabOrder
// keeps it.
TEST(ReportTemplate, CellsWithoutATabOrderTakeTheirPlace)
{
    TQvrReport r;
    r.SetScript(QByteArray(R"(<TfrxReport><TfrxReportPage Name="P1"><TfrxChild Name="C1">)"
                           R"(<TQvrCellString Name="a"/><TfrxMemoView Name="m"/><TQvrCellString Name="b" TabOrder="40"/>)"
                           R"(</TfrxChild><TfrxChild Name="C2"><TQvrCellString Name="c"/></TfrxChild></TfrxReportPage>)"
                           R"(<TfrxReportPage Name="P2"><TfrxChild Name="C3"><TQvrCellMoney Name="d"/></TfrxChild>)"
                           R"(</TfrxReportPage></TfrxReport>)"));
    const QList<TfrxComponent*> all = r.EngineReport()->AllObjects();
    for (const char* name : { "a", "c", "d" }) {
        TQvrCustomCell* cell = r.FindCell(QString::fromLatin1(name));
        EXPECT_EQ(cell->TabOrder, all.indexOf(cell)) << name;
    }
    EXPECT_EQ(r.FindCell("b")->TabOrder, 40);
    // The same after the report is saved and read again.
    TQvrReport again;
    again.SetScript(r.SaveScript());
    EXPECT_EQ(again.FindCell("c")->TabOrder, all.indexOf(r.FindCell("c")));
}

TEST(ReportTemplate, PreviewOptionsOfTheFormReport)
{
    auto r = LoadSmallReport();
    const TfrxPreviewOptions& o = r->EngineReport()->PreviewOptions;
    EXPECT_FALSE(o.OutlineVisible);
    EXPECT_EQ(o.OutlineWidth, 200);
    EXPECT_FALSE(o.ThumbnailVisible);
    EXPECT_DOUBLE_EQ(o.Zoom, 1);
}

TEST(ReportTemplate, VersionJoinsPartsWhileAllBeforeAreSet)
{
    struct Case { const char *major, *minor, *release, *build, *expected; };
    for (const Case& c : { Case{ "1", "", "3", "", "1" }, Case{ "1", "2", "", "4", "1.2" },
                           Case{ "1", "2", "3", "4", "1.2.3.4" }, Case{ "", "2", "3", "4", "" } }) {
        TQvrReport r;
        r.ReportOptions()->SetVersionMajor(c.major);
        r.ReportOptions()->SetVersionMinor(c.minor);
        r.ReportOptions()->SetVersionRelease(c.release);
        r.ReportOptions()->SetVersionBuild(c.build);
        EXPECT_EQ(r.ReportOptions()->Version(), c.expected);
        EXPECT_EQ(r.EngineReport()->ReportOptions.VersionRelease, c.release);
    }
}

TEST(ReportTemplate, ColorListRemembersMissingNames)
{
    TQvrCellColorList list;
    EXPECT_EQ(list.GetColor("a", 5), 5);
    EXPECT_EQ(list.IndexOf("a"), 0);
    EXPECT_EQ(list.GetColor("a", 7), 5);
    EXPECT_EQ(list.SetColor("A", 9), 1); // names are compared exactly
    EXPECT_EQ(list.SetColor("a", 11), 0);
    EXPECT_EQ(list.GetColor("a", 0), 11);
    list.Delete(5);
    list.Delete(0);
    EXPECT_EQ(list.IndexOf("A"), 0);
    EXPECT_EQ(list.IndexOf("a"), -1);
}

TEST(ReportTemplate, ColorModesHideAndRestoreTheFormImage)
{
    auto r = LoadSmallReport();
    r->EngineReport()->PrepareReport();
    QList<TfrxView*> views;
    for (TfrxComponent* c : r->EngineReport()->AllObjects())
        views << dynamic_cast<TfrxView*>(c);
    for (int i = 0; i < r->EngineReport()->PreviewPages().Count(); ++i)
        for (TfrxComponent* c : r->EngineReport()->PreviewPages().Page(i)->AllObjects())
            views << dynamic_cast<TfrxView*>(c);
    views.removeAll(nullptr);
    QHash<TfrxView*, TColor> template_;
    for (TfrxView* v : views)
        template_.insert(v, v->Color);
    auto* cell = r->FindCell("kom_PIT37_nazwisko");

    r->ApplyColorMode(TfrxPrintMode::ValuesOnly);
    for (TfrxView* v : views) {
        if (dynamic_cast<TQvrCustomCell*>(v))
            continue;
        EXPECT_FALSE(v->Visible) << v->Name().toStdString();
        EXPECT_FALSE(v->Printable) << v->Name().toStdString();
    }
    EXPECT_TRUE(cell->Visible);

    r->ApplyColorMode(TfrxPrintMode::Economical);
    for (TfrxView* v : views)
        if (!dynamic_cast<TQvrCustomCell*>(v)) {
            EXPECT_EQ(v->Color, clNone);
            EXPECT_TRUE(v->Visible && v->Printable);
        }

    r->ApplyColorMode(TfrxPrintMode::Full);
    for (TfrxView* v : views) {
        EXPECT_TRUE(v->Visible && v->Printable);
        EXPECT_EQ(v->Color, template_.value(v)) << v->Name().toStdString();
    }
    EXPECT_EQ(r->FindMemo("lblSekcjaA")->Color, 12632256);
}

// The input mask of a text cell's editor goes with the cell onto the
// prepared pages, where the form editor edits it.
TEST(ReportTemplate, EditMaskIsCopiedOntoThePreparedPages)
{
    TQvrReport r;
    r.SetScript(QByteArray(R"(<?xml version="1.0"?><TfrxReport><TfrxReportPage Name="P"><TfrxPageHeader Name="H" Height="100">)"
                           R"(<TQvrCellString Name="kom_nip" Width="10" Height="10" EditMask="0000000000"/>)"
                           R"(<TQvrCellString Name="kom_nazwa" Width="10" Height="10"/>)"
                           R"(</TfrxPageHeader></TfrxReportPage></TfrxReport>)"));
    r.EngineReport()->PrepareReport();
    const TQvrPageSync pages(r);
    auto* nip = dynamic_cast<TQvrCellString*>(pages.PageCell(1, "kom_nip"));
    auto* name = dynamic_cast<TQvrCellString*>(pages.PageCell(1, "kom_nazwa"));
    ASSERT_TRUE(nip && name);
    EXPECT_EQ(nip->EditMask, "0000000000");
    EXPECT_TRUE(name->EditMask.isEmpty());
}
