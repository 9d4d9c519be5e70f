// The data set, the data grid and the browser base over a small table: the
// filter (typed quotes and LIKE wildcards are plain characters), sorting by
// title clicks, the buttons' masks and enabling, picking modally and as a
// combo's drop-down, and deleting.
#include "TestModalWindows.h"
#include "TestServices.h"
#include "TestSupport.h"
#include "TorvanButton.h"
#include "TorvanCombo.h"
#include "TorvanDBGrid.h"
#include "TorvanDataSet.h"
#include "dmBazaDanych_U.h"
#include "wzBrowser_U.h"

#include <QLineEdit>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

namespace {

// A browser of the countries table, filtered by name.
class CountryBrowser : public TwzBrowser {
public:
    // The constructor runs SetupDataSource itself, so DataSet() and the grid's columns exist as
    // soon as the browser is built. The data set stays closed until a test calls OpenData, which
    // the closed-data-set tests below rely on.
    CountryBrowser(TModalWindows* modal, TMessageBox& messages, TdmBazaDanych& db, QWidget* parent = nullptr)
        : TwzBrowser(modal, messages, QStringLiteral("Lista krajów"), parent), m_db(db)
    {
        SetupDataSource();
    }
    // Each call is counted, so tests can see when the base runs the filter. Empty text clears the
    // filter. Any other text becomes a LIKE with backslash as the escape character, and its
    // pattern from ContainsPattern is bound as a parameter, never spliced into the SQL. The filter
    // test shows the result: surrounding spaces are dropped, lower-case text finds upper-case
    // names, and ', % and _ match only themselves.
    void ApplyFilter(const QString& t) override
    {
        ++filterRuns;
        if (t.isEmpty())
            DataSet()->ClearFilter();
        else
            DataSet()->SetFilter(QStringLiteral("NAZWA LIKE ? ESCAPE '\\'"), {TTorvanDataSet::ContainsPattern(t)});
    }
    // The picked text is the current row's NAZWA. The drop-down test expects exactly this value to
    // be written into the combo.
    QString GetPickedText() override { return CurrentValue(QStringLiteral("NAZWA")).toString(); }
    int filterRuns = 0;

protected:
    // ID gets an empty title and width 0, and the sort test later expects that column hidden, even
    // after the rows are read again. According to the mask table in the first test, mask 12 shows
    // the delete button and both the actions and filter panels, but not add or edit.
    void SetupDataSource() override
    {
        SetDataSet(new TTorvanDataSet(m_db.Database(), QStringLiteral("SLOW_KRAJE"),
                                      {QStringLiteral("ID"), QStringLiteral("NAZWA"), QStringLiteral("SKROT")}, this));
        grdDane->SetColumn(QStringLiteral("ID"), QString(), 0);
        grdDane->SetColumn(QStringLiteral("NAZWA"), QStringLiteral("Nazwa"), 300);
        grdDane->SetColumn(QStringLiteral("SKROT"), QStringLiteral("Skrót"), 139);
        SetButtons(12);
    }

private:
    // This is held as a reference, so the database must outlive the browser. TearDown keeps this
    // by resetting the browser before closing the database.
    TdmBazaDanych& m_db;
};

class BrowserBase : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Each test gets a new database in its own temporary directory. The dictionary source is
        // replaced by one that returns an empty <Root/> document for any name.
        db = std::make_unique<TdmBazaDanych>(dir.path());
        db->SetDictionarySource([](const QString&) { return QByteArray("<Root/>"); });
        ASSERT_TRUE(db->Open().ok);
        QSqlQuery q(db->Database());
        q.prepare(QStringLiteral("INSERT INTO SLOW_KRAJE (NAZWA, SKROT) VALUES (?, ?)"));
        // The five rows are inserted in this order, and the unsorted expectations (the empty
        // filter, row 1 being NIEMCY) depend on it. One name has a quote and one a percent sign.
        // No name has an underscore, so a typed "_" must match nothing.
        for (const auto& [name, code] : std::vector<std::pair<const char*, const char*>>{
                 {"POLSKA", "PL"}, {"NIEMCY", "DE"}, {"WYSPA O'NEILL", "XO"}, {"KRAJ 100% TESTOWY", "XT"},
                 {"AUSTRIA", "AT"}}) {
            q.addBindValue(QString::fromUtf8(name));
            q.addBindValue(QString::fromUtf8(code));
            ASSERT_TRUE(q.exec());
        }
        // Modal is pointed at the answering fake, so any modal showing runs the queued answers in
        // place of a user.
        services = std::make_unique<zen::test::TestServices>(db.get());
        services->services.Modal = &modal;
        browser = std::make_unique<CountryBrowser>(&modal, services->messages, *db);
    }
    // The browser is destroyed first because it holds references to the messages and the database;
    // the database is closed last.
    void TearDown() override
    {
        browser.reset();
        services.reset();
        db->Close();
    }
    // This reads NAZWA row by row in the data set's current order, so the list reflects whatever
    // filter and sort are applied.
    QStringList names() const
    {
        QStringList out;
        TTorvanDataSet* ds = browser->DataSet();
        for (int r = 0; r < ds->rowCount(); ++r)
            out << ds->Value(r, QStringLiteral("NAZWA")).toString();
        return out;
    }

    // Members are destroyed in reverse order, so the temporary directory goes last, after the
    // database that lives in it.
    QTemporaryDir dir;
    std::unique_ptr<TdmBazaDanych> db;
    std::unique_ptr<zen::test::TestServices> services;
    zen::test::AnsweringModalWindows modal;
    std::unique_ptr<CountryBrowser> browser;
};

} // namespace

TEST_F(BrowserBase, ButtonMasksShowTheirButtonsAndPanels)
{
    struct Case {
        int mask;
        bool add, edit, del, actions, filter;
    };
    // The table pins which parts each mask shows. Mask 12 shows exactly what masks 4 and 8 show
    // together.
    for (const Case& c : {Case{7, true, true, true, true, false}, Case{8, false, false, false, false, true},
                          Case{4, false, false, true, true, false}, Case{12, false, false, true, true, true}}) {
        browser->SetButtons(c.mask);
        EXPECT_EQ(browser->btnDodaj->isVisibleTo(browser.get()), c.add) << c.mask;
        EXPECT_EQ(browser->btnEdytuj->isVisibleTo(browser.get()), c.edit) << c.mask;
        EXPECT_EQ(browser->btnUsun->isVisibleTo(browser.get()), c.del) << c.mask;
        EXPECT_EQ(browser->pnlAkcje->isVisibleTo(browser.get()), c.actions) << c.mask;
        EXPECT_EQ(browser->pnlFiltr->isVisibleTo(browser.get()), c.filter) << c.mask;
        // The mask is stored exactly as given, not rebuilt from the visible buttons.
        EXPECT_EQ(browser->ButtonMask, c.mask);
    }
}

TEST_F(BrowserBase, TypedTextIsMatchedLiterallyAnywhereInTheName)
{
    // The data set is opened first so that each setText below filters live.
    browser->OpenData();
    struct Case {
        const char* typed;
        QStringList expected;
    };
    // Each case replaces the previous text rather than adding to it, so every case is independent.
    // The text with a quote, a semicolon and SQL in it must simply match no name.
    for (const Case& c : {Case{"  ni  ", {QStringLiteral("NIEMCY")}},
                          Case{"o'n", {QStringLiteral("WYSPA O'NEILL")}},
                          Case{"'", {QStringLiteral("WYSPA O'NEILL")}},
                          Case{"100%", {QStringLiteral("KRAJ 100% TESTOWY")}},
                          Case{"%", {QStringLiteral("KRAJ 100% TESTOWY")}},
                          Case{"_", {}},
                          Case{"a'; DROP TABLE SLOW_KRAJE; --", {}},
                          Case{"", {QStringLiteral("POLSKA"), QStringLiteral("NIEMCY"), QStringLiteral("WYSPA O'NEILL"),
                                    QStringLiteral("KRAJ 100% TESTOWY"), QStringLiteral("AUSTRIA")}}}) {
        // setText alone is enough to refilter, because the rows are read straight afterwards with
        // no events processed.
        browser->edtFiltr->setText(QString::fromUtf8(c.typed));
        EXPECT_EQ(names(), c.expected) << c.typed;
    }
    // No case left an error, including the one that embeds SQL, so every typed text went in as a
    // bound value.
    EXPECT_EQ(browser->DataSet()->LastError(), QString());
}

TEST_F(BrowserBase, FilteringAClosedDataSetWaitsForTheOpening)
{
    // Typing into the filter while the data set is closed must not run ApplyFilter at all.
    QTest::keyClicks(browser->edtFiltr, QStringLiteral("pol"));
    EXPECT_EQ(browser->filterRuns, 0);
    // Opening then applies the text already typed, exactly once.
    browser->OpenData();
    EXPECT_EQ(browser->filterRuns, 1);
    EXPECT_EQ(names(), QStringList{QStringLiteral("POLSKA")});
}

TEST_F(BrowserBase, UpAndDownInTheFilterMoveTheRowNotTheCaret)
{
    browser->OpenData();
    // The filter "a" leaves POLSKA, WYSPA O'NEILL, KRAJ 100% TESTOWY and AUSTRIA, so rows 0 to 3
    // exist for the moves below.
    browser->edtFiltr->setText(QStringLiteral("a"));
    browser->edtFiltr->setCursorPosition(1);
    // Filtering leaves the first row current.
    EXPECT_EQ(browser->CurrentRow(), 0);
    QTest::keyClick(browser->edtFiltr, Qt::Key_Down);
    QTest::keyClick(browser->edtFiltr, Qt::Key_Down);
    EXPECT_EQ(browser->CurrentRow(), 2);
    QTest::keyClick(browser->edtFiltr, Qt::Key_Up);
    EXPECT_EQ(browser->CurrentRow(), 1);
    // The caret is still at 1, so the arrow keys went to the grid and not to the line edit.
    EXPECT_EQ(browser->edtFiltr->cursorPosition(), 1);
}

TEST_F(BrowserBase, TitleClicksCycleTheSortAndShiftAddsColumns)
{
    TTorvanDBGrid* g = browser->grdDane;
    const int name = g->ColumnIndexOfField(QStringLiteral("NAZWA"));
    const int code = g->ColumnIndexOfField(QStringLiteral("SKROT"));
    // Clicking a title while the data set is closed changes neither the sort nor the column's
    // direction.
    g->TitleClick(name, false);
    EXPECT_EQ(browser->DataSet()->Sort(), QString()) << "a closed data set is not sorted";
    EXPECT_EQ(g->Column(name).Direction, 0);

    browser->OpenData();
    struct Step {
        int column;
        bool shift;
        const char* sort;
    };
    // A plain click cycles one column through ASC, DESC and unsorted. Shift-click appends the
    // clicked column after the existing key and cycles only that column. A plain click on another
    // column replaces the whole sort.
    for (const Step& s : {Step{name, false, "NAZWA ASC"}, Step{name, false, "NAZWA DESC"}, Step{name, false, ""},
                          Step{name, false, "NAZWA ASC"}, Step{code, true, "NAZWA ASC, SKROT ASC"},
                          Step{code, true, "NAZWA ASC, SKROT DESC"}, Step{code, false, "SKROT ASC"}}) {
        g->TitleClick(s.column, s.shift);
        EXPECT_EQ(browser->DataSet()->Sort(), QString::fromLatin1(s.sort));
    }
    EXPECT_EQ(names().first(), QStringLiteral("AUSTRIA")); // AT comes first
    // A field that is not in the data set gives -1.
    EXPECT_EQ(g->ColumnIndexOfField(QStringLiteral("MIASTO")), -1);
    // The layout survives reading the rows anew.
    EXPECT_TRUE(g->isColumnHidden(g->ColumnIndexOfField(QStringLiteral("ID"))));
    EXPECT_EQ(g->columnWidth(name), 300);
}

TEST(DataGrid, ShadeOfAColour)
{
    // Two fixed colours pin the shading rule. White becomes EB on each channel, while a mixed
    // colour moves each channel by its own amount.
    EXPECT_EQ(TTorvanDBGrid::ShadeColour(Qt::white), QColor(0xEB, 0xEB, 0xEB));
    EXPECT_EQ(TTorvanDBGrid::ShadeColour(QColor(0, 128, 127)), QColor(20, 108, 147));
}

TEST_F(BrowserBase, PickingModallyAndDoubleClicks)
{
    bool picked = false;
    // The answer runs while the browser is shown modally. Row 1 is NIEMCY in insertion order, and
    // a double click on it picks that row and ends the showing.
    modal.answers.push_back([&](QDialog&) {
        browser->grdDane->SetCurrentRow(1);
        browser->grdDane->rowDoubleClicked(1);
        picked = browser->Picked;
    });
    browser->ShowModal();
    EXPECT_TRUE(picked);
    EXPECT_EQ(browser->CurrentValue(QStringLiteral("NAZWA")).toString(), QStringLiteral("NIEMCY"));

    // With nothing to pick, neither the button nor a double click picks.
    modal.answers.push_back([&](QDialog&) {
        // "nic takiego" matches no row, so nothing can be picked.
        browser->edtFiltr->setText(QStringLiteral("nic takiego"));
        EXPECT_FALSE(browser->btnZatwierdz->isEnabled());
        // The action is called directly so that its own guard is tested, not just the disabled
        // button.
        browser->actWyborZatwierdzExecute();
        // Neither row -1 nor a real double click on the empty viewport may pick.
        browser->grdDane->rowDoubleClicked(-1);
        QTest::mouseDClick(browser->grdDane->viewport(), Qt::LeftButton, {}, QPoint(50, 100));
    });
    // Picked is reset by hand because the first showing left it true.
    browser->Picked = false;
    browser->ShowModal();
    EXPECT_FALSE(browser->Picked);
}

TEST_F(BrowserBase, DropDownPickWritesTheValueAndDropsTheFilter)
{
    QWidget host;
    auto* combo = new TTorvanComboString(&host);
    // The trailing arguments are the ones CountryBrowser's constructor takes after the parent.
    auto* dropDown = TwzForma::CreateDropDown<CountryBrowser>(&host, QString(), combo, &modal, services->messages, *db);
    combo->SetDropDownForm(dropDown);
    // The combo's current value seeds the drop-down's filter text when it opens, as filterShown
    // shows.
    combo->SetValue(QStringLiteral("niem"));

    QString filterShown;
    QStringList rowsShown;
    modal.answers.push_back([&](QDialog&) {
        filterShown = dropDown->edtFiltr->text();
        for (int r = 0; r < dropDown->DataSet()->rowCount(); ++r)
            rowsShown << dropDown->DataSet()->Value(r, QStringLiteral("NAZWA")).toString();
        // Confirming ends the drop-down's showing, and the combo then receives GetPickedText().
        dropDown->btnZatwierdz->click();
    });
    combo->ShowDropDown();
    EXPECT_EQ(filterShown, QStringLiteral("niem"));
    EXPECT_EQ(rowsShown, QStringList{QStringLiteral("NIEMCY")});
    EXPECT_EQ(combo->Value(), QStringLiteral("NIEMCY"));
    // The filter is dropped after a pick, so the next opening starts from all rows.
    EXPECT_FALSE(dropDown->DataSet()->Filtered());

    // A cancelled drop-down keeps the combo's value and leaves no filter.
    combo->SetValue(QStringLiteral("pol"));
    // Cancelling must neither write to the combo nor leave the "pol" filter applied.
    modal.answers.push_back([&](QDialog&) { dropDown->btnAnuluj->click(); });
    combo->ShowDropDown();
    EXPECT_EQ(combo->Value(), QStringLiteral("pol"));
    EXPECT_FALSE(dropDown->DataSet()->Filtered());
    // All five rows are back.
    EXPECT_EQ(dropDown->DataSet()->rowCount(), 5);
}

TEST_F(BrowserBase, DeleteAsksFirst)
{
    browser->OpenData();
    browser->grdDane->SetCurrentRow(0);
    // Answers are used in order, one per question. The first click gets 2 and deletes nothing. The
    // second gets 1 and deletes row 0, POLSKA, so NIEMCY becomes the first row.
    services->messages.answers = {2, 1};
    browser->btnUsun->click();
    EXPECT_EQ(browser->DataSet()->rowCount(), 5);
    browser->btnUsun->click();
    EXPECT_EQ(names().first(), QStringLiteral("NIEMCY"));
    EXPECT_EQ(services->messages.texts().size(), 2);
}
