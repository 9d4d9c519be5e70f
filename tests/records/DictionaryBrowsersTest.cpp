// The dictionary lists as drop-downs of their combos: what each finds and
// picks, Polish letters found whatever their case, the postal codes opening
// unfiltered, and the restricted tax-office list of an installation with a
// proposed office filter.
#include "RecordsFixture.h"
#include "TorvanButton.h"
#include "TorvanCombo.h"
#include "TorvanDBGrid.h"
#include "TorvanDataSet.h"
#include "frmDzialyRolneBrow_U.h"
#include "frmKodyPocztBrow_U.h"
#include "frmKrajeBrow_U.h"
#include "frmNaczelinicyUrzedySkarboweBrow_U.h"
#include "frmUrzedySkarboweBrow_U.h"

#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QTest>

using namespace recordstest;

namespace {

// Fixture for the dictionary drop-downs. RecordsDatabase supplies the database `db`, the scripted
// dialog answers in `modal`, `messages()`, and the `exec` / `scalar` helpers used below.
class DictionaryBrowsers : public ::testing::Test, public RecordsDatabase {
protected:
    void SetUp() override
    {
        // One agricultural branch, named "Uprawy w szklarniach" with number "1". It is the row the
        // wizard/non-wizard test picks, so that test can tell a name from a number.
        exec(*db, QStringLiteral("INSERT INTO SLOW_DZIAROL (NAZWA, NUMER, JEDNOSTKA) VALUES ('Uprawy w szklarniach', '1', 'm2')"));
        host.show();
    }
    // Opens the combo's list, runs `act` in it and picks the current row.
    template <class TList>
    void pick(TTorvanComboString* combo, TList* list, const std::function<void()>& act)
    {
        // The list must be set as the combo's drop-down before ShowDropDown opens it. Otherwise
        // the combo would open whatever list it held before.
        combo->SetDropDownForm(list);
        // The answer is queued before the dialog opens and runs while ShowDropDown is still on the
        // stack. That is why `list` can be captured by reference, while `act` is copied into the
        // stored closure.
        modal.answers.push_back([&, act](QDialog&) {
            act();
            // Confirming takes the list's current row into the combo. Every test that uses pick
            // asserts on combo->Value() afterwards.
            list->btnZatwierdz->click();
        });
        // Returns only after the queued answer has run and the dialog has closed. Expectations
        // inside `act` are therefore checked before the line after pick.
        combo->ShowDropDown();
    }
    // Reads one field of every row in the list's data set, in row order. An empty list gives an
    // empty QStringList, so an expectation of `{}` means no row matched.
    QStringList column(TwzBrowser* list, const char* field)
    {
        QStringList out;
        for (int r = 0; r < list->DataSet()->rowCount(); ++r)
            out << list->DataSet()->Value(r, QString::fromLatin1(field)).toString();
        return out;
    }

    // Declared before `combo`: members are built in declaration order, and `combo` needs `&host`
    // as its parent. Qt's parent ownership then deletes the combo with the host.
    QWidget host;
    TTorvanComboString* combo = new TTorvanComboString(&host);
};

} // namespace

TEST_F(DictionaryBrowsers, CountriesByNameOrByCode)
{
    auto* names = TwzForma::CreateDropDown<TfrmKrajeBrow>(&host, QString(), combo, &modal, messages(), *db);
    // The combo's text opens the list filtered. "em" is part of "NIEMCY" only, so a single row is
    // shown and picked.
    combo->SetValue(QStringLiteral("em"));
    pick(combo, names, [&] { EXPECT_EQ(column(names, "NAZWA"), QStringList{QStringLiteral("NIEMCY")}); });
    EXPECT_EQ(combo->Value(), QStringLiteral("NIEMCY"));

    // The code list matches "pl" against the country and hands back its code. The combo ends up
    // with "PL", not the name the list shows.
    auto* codes = TwzForma::CreateDropDown<TfrmKrajeWymusSkrotBrow>(&host, QString(), combo, &modal, messages(), *db);
    combo->SetValue(QStringLiteral("pl"));
    pick(combo, codes, [&] { EXPECT_EQ(column(codes, "NAZWA"), QStringList{QStringLiteral("POLSKA")}); });
    EXPECT_EQ(combo->Value(), QStringLiteral("PL"));
}

TEST_F(DictionaryBrowsers, PostalCodesOpenUnfilteredAndPickTheRowKey)
{
    auto* list = TwzForma::CreateDropDown<TfrmKodyPocztBrow>(&host, QString(), combo, &modal, messages(), *db);
    // A postal code already in the combo does not filter this list. The field stays empty and the
    // one stored code, 30-001, is listed.
    combo->SetValue(QStringLiteral("99-999"));
    pick(combo, list, [&] {
        EXPECT_EQ(list->edtFiltr->text(), QString());
        EXPECT_EQ(column(list, "PNA"), QStringList{QStringLiteral("30-001")});
        list->grab().save(zen::test::artefactDir(QStringLiteral("records")) + QStringLiteral("/frmKodyPocztBrow.png"));
    });
    // The picked value is the row's ID, read back from the table's only row, rather than the code
    // shown.
    EXPECT_EQ(combo->Value(), scalar(*db, QStringLiteral("SELECT ID FROM SLOW_KODYPOCZT")).toString());
}

TEST_F(DictionaryBrowsers, AgriculturalBranchByNameInTheWizardAndByNumberElsewhere)
{
    for (const bool wizard : {true, false}) {
        // A fresh list each pass, so the WizardMethod set for one pass cannot carry into the next.
        auto* list = TwzForma::CreateDropDown<TfrmDzialyRolneBrow>(&host, QString(), combo, &modal, messages(), *db);
        list->WizardMethod = [wizard] { return wizard; };
        combo->SetValue(QString());
        pick(combo, list, [] {});
        EXPECT_EQ(combo->Value(), wizard ? QStringLiteral("Uprawy w szklarniach") : QStringLiteral("1"));
    }
}

TEST_F(DictionaryBrowsers, ProposedOfficeFilterHidesTheListedCodesUntilTheLinkIsUsed)
{
    // "US" with the code list {"9999"} proposes a filter. The office whose code is listed stays
    // out until the link is used: two rows before it, three after.
    auto* list = TwzForma::CreateDropDown<TfrmUrzedySkarboweBrow>(&host, QString(), combo, &modal, messages(), *db,
                                                                  QStringLiteral("US"), QStringList{QStringLiteral("9999")});
    pick(combo, list, [&] {
        EXPECT_TRUE(list->edtFiltr->isHidden());
        EXPECT_FALSE(list->lblPokazWszystkieUS->isHidden());
        EXPECT_EQ(column(list, "NAZWA"), QStringList({QStringLiteral("US Kraków-Podgórze"), QStringLiteral("US Warszawa-Bemowo")}));
        list->grab().save(zen::test::artefactDir(QStringLiteral("records")) + QStringLiteral("/frmUrzedySkarboweBrow.png"));
        list->lblPokazWszystkieUSClick();
        EXPECT_FALSE(list->edtFiltr->isHidden());
        EXPECT_EQ(list->DataSet()->rowCount(), 3);
        // A typed quote is a character of the name.
        QTest::keyClicks(list->edtFiltr, QStringLiteral("o'b"));
        EXPECT_EQ(column(list, "NAZWA"), QStringList{QStringLiteral("US O'Brien")});
    });
    EXPECT_EQ(combo->Value(), QStringLiteral("US O'Brien"));
    // With an office chosen the list opens with the field showing its name.
    pick(combo, list, [&] {
        EXPECT_FALSE(list->edtFiltr->isHidden());
        EXPECT_EQ(list->edtFiltr->text(), QStringLiteral("US O'Brien"));
    });
}

// The filter field finds a text whatever the case of its letters, the Polish
// letters included (SQLite's own LIKE folds only A-Z); the typed text stays a
// bound value, so "%" and "_" are letters and a quote is a quote.
TEST_F(DictionaryBrowsers, FiltersFindPolishLettersWhateverTheirCase)
{
    // Upper- and lower-case Polish letters on both sides, so folding is tested in both directions.
    // "US Lodz" checks that Ł and L stay apart.
    exec(*db, QStringLiteral("INSERT INTO SLOW_KRAJE (NAZWA, SKROT) VALUES ('ŁOTWA', 'LV'), ('WŁOCHY', 'IT')"));
    exec(*db, QStringLiteral("INSERT INTO SLOW_US (NAZWA, PELNA_NAZ1, MIASTO, NACZELNIK, EDEKL_NAZWA, EDEKL_NUMER) "
                             "VALUES ('US ŁÓDŹ-BAŁUTY', 'Urząd Skarbowy Łódź-Bałuty', 'ŁÓDŹ', '', '', '1008'), "
                             "('US Lodz', 'Urząd Skarbowy Lodz', 'Lodz', '', '', '1009')"));
    exec(*db, QStringLiteral("INSERT INTO SLOW_KODYPOCZT (PNA, MIEJSCOWOSC, ULICA, GMINA, POWIAT, WOJEWODZTWO) "
                             "VALUES ('33-240', 'Żabno', '', 'Żabno', 'tarnowski', 'małopolskie'), "
                             "('95-100', 'ZGIERZ', '', 'Zgierz', 'zgierski', 'łódzkie')"));
    exec(*db, QStringLiteral("INSERT INTO SLOW_NACZUS (NAZWA, KOD) VALUES ('NACZELNIK URZĘDU SKARBOWEGO ŁÓDŹ-BAŁUTY', "
                             "'1008'), ('Naczelnik Urzędu Skarbowego w Żabnie', '1220')"));

    using Make = std::function<TwzBrowser*()>;
    // Factories, so each case opens a list built for it and no filter state is left over from an
    // earlier case.
    const Make office = [&] {
        return TwzForma::CreateDropDown<TfrmUrzedySkarboweBrow>(&host, QString(), combo, &modal, messages(), *db,
                                                                QString(), QStringList());
    };
    const Make head = [&] {
        return TwzForma::CreateDropDown<TfrmNaczelinicyUrzedySkarboweBrow>(&host, QString(), combo, &modal, messages(), *db);
    };
    const Make postal = [&] {
        return TwzForma::CreateDropDown<TfrmKodyPocztBrow>(&host, QString(), combo, &modal, messages(), *db);
    };
    const Make country = [&] {
        return TwzForma::CreateDropDown<TfrmKrajeBrow>(&host, QString(), combo, &modal, messages(), *db);
    };
    struct Case {
        const char* list;
        Make make;
        const char* field; // the column shown in the expectation
        const char* typed;
        QStringList found;
    };
    // Expectations are sorted like `found` below. QStringList::sort compares UTF-16 code units, so
    // for "ł" WŁOCHY (W, U+0057) comes before ŁOTWA (Ł, U+0141).
    const Case cases[] = {
        // Tax offices by name, full name or town.
        {"office", office, "NAZWA", "łódź", {QStringLiteral("US ŁÓDŹ-BAŁUTY")}},
        {"office", office, "NAZWA", "BAŁUTY", {QStringLiteral("US ŁÓDŹ-BAŁUTY")}},
        {"office", office, "NAZWA", "bałuty", {QStringLiteral("US ŁÓDŹ-BAŁUTY")}},
        // Case only: a letter without its mark is another letter.
        {"office", office, "NAZWA", "lodz", {QStringLiteral("US Lodz")}},
        {"office", office, "NAZWA", "kraków-podgórze", {QStringLiteral("US Kraków-Podgórze")}},
        // The heads of the offices, people named by their office.
        {"head", head, "NAZWA", "łódź-bał", {QStringLiteral("NACZELNIK URZĘDU SKARBOWEGO ŁÓDŹ-BAŁUTY")}},
        {"head", head, "NAZWA", "ŻABNIE", {QStringLiteral("Naczelnik Urzędu Skarbowego w Żabnie")}},
        {"head", head, "NAZWA", "urzędu skarbowego", {QStringLiteral("NACZELNIK URZĘDU SKARBOWEGO ŁÓDŹ-BAŁUTY"),
                                                      QStringLiteral("Naczelnik Urzędu Skarbowego w Żabnie")}},
        // Postal codes by code or town.
        {"postal", postal, "MIEJSCOWOSC", "żabno", {QStringLiteral("Żabno")}},
        {"postal", postal, "MIEJSCOWOSC", "ŻABNO", {QStringLiteral("Żabno")}},
        {"postal", postal, "MIEJSCOWOSC", "zgierz", {QStringLiteral("ZGIERZ")}},
        {"postal", postal, "MIEJSCOWOSC", "33-2", {QStringLiteral("Żabno")}},
        // Countries.
        {"country", country, "NAZWA", "łotwa", {QStringLiteral("ŁOTWA")}},
        {"country", country, "NAZWA", "włoch", {QStringLiteral("WŁOCHY")}},
        {"country", country, "NAZWA", "ł", {QStringLiteral("WŁOCHY"), QStringLiteral("ŁOTWA")}},
        // Wildcards typed are characters.
        {"country", country, "NAZWA", "%", {}},
        {"country", country, "NAZWA", "_", {}},
    };
    for (const Case& c : cases) {
        TwzBrowser* list = c.make();
        combo->SetDropDownForm(list);
        // An empty combo value, so the list opens unfiltered and only the text set below filters
        // it.
        combo->SetValue(QString());
        bool shown = false;
        // `c` and `list` are captured by reference. This holds because the answer runs inside
        // ShowDropDown, within the same loop iteration.
        modal.answers.push_back([&](QDialog&) {
            shown = true;
            list->edtFiltr->setText(QString::fromUtf8(c.typed));
            QStringList found = column(list, c.field);
            // Sorted because the test does not fix the list's row order.
            found.sort();
            EXPECT_EQ(found, c.found) << c.list << " " << c.typed;
            // Cancelling leaves the combo empty for the next case.
            list->btnAnuluj->click();
        });
        combo->ShowDropDown();
        // Fails the case if the dialog never opened, since the expectations inside would then
        // never have run.
        EXPECT_TRUE(shown) << c.list << " " << c.typed;
    }
}

// The office dictionary fills only the name and the e-declaration code: the
// list shows those, every shown column holds text, and the row indicator
// carries no numbers that would be cut ("1" for 10, 11 ...).
TEST_F(DictionaryBrowsers, TheOfficeListShowsTheColumnsTheDictionaryFills)
{
    // Twelve offices give row numbers of two digits, 10 to 12. Those are the numbers the row
    // indicator must show whole.
    for (int i = 1; i <= 12; ++i)
        exec(*db,
             QStringLiteral("INSERT INTO SLOW_US (NAZWA, NACZELNIK, EDEKL_NAZWA, EDEKL_NUMER) VALUES (?, ?, ?, ?)"),
             {QStringLiteral("URZAD SKARBOWY NR %1").arg(i), QStringLiteral("NACZELNIK NR %1").arg(i),
              QStringLiteral("URZAD SKARBOWY NR %1").arg(i), QString::number(3000 + i)});
    auto* list = TwzForma::CreateDropDown<TfrmUrzedySkarboweBrow>(&host, QString(), combo, &modal, messages(), *db,
                                                                  QString(), QStringList());
    pick(combo, list, [&] {
        // "SKARBOWY NR" occurs only in the twelve names inserted above, which is what makes the
        // count of 12 exact.
        QTest::keyClicks(list->edtFiltr, QStringLiteral("SKARBOWY NR"));
        TTorvanDBGrid* grid = list->grdDane;
        const int rows = list->DataSet()->rowCount();
        ASSERT_EQ(rows, 12);
        QStringList headers;
        for (int c = 0; c < list->DataSet()->columnCount(); ++c) {
            // Only the columns the grid shows must hold text; hidden ones may stay empty.
            if (grid->isColumnHidden(c))
                continue;
            headers << list->DataSet()->headerData(c, Qt::Horizontal).toString();
            for (int r = 0; r < rows; ++r)
                EXPECT_FALSE(list->DataSet()->data(list->DataSet()->index(r, c)).toString().isEmpty())
                    << headers.constLast().toStdString() << " row " << r;
        }
        EXPECT_EQ(headers, QStringList({QStringLiteral("Nazwa"), QStringLiteral("Kod urzędu")}));
        const QFontMetrics metrics(grid->verticalHeader()->font());
        for (int r = 0; r < rows; ++r) {
            const QString number = list->DataSet()->headerData(r, Qt::Vertical).toString();
            // The widest row number, "12", measured in the header's own font, must fit the
            // header's width.
            EXPECT_LE(metrics.horizontalAdvance(number), grid->verticalHeader()->width()) << number.toStdString();
        }
        // Row 10 counted from zero is the eleventh office, so confirming should put "URZAD
        // SKARBOWY NR 11" into the combo.
        grid->SetCurrentRow(10);
        EXPECT_EQ(list->DataSet()->Value(10, QStringLiteral("NAZWA")).toString(), QStringLiteral("URZAD SKARBOWY NR 11"));
        list->grab().save(zen::test::artefactDir(QStringLiteral("records")) + QStringLiteral("/frmUrzedySkarboweBrowNames.png"));
    });
    EXPECT_EQ(combo->Value(), QStringLiteral("URZAD SKARBOWY NR 11"));
}
