// The e-declarations list sorted by its column titles, and the buttons of the
// filing windows that lead to the help and to the error report: the receipt
// window's "Porady", "Więcej na temat w/w kwoty" and "Wyślij dane do
// sprawdzenia" for the statuses that offer them, the list's "Porady" and the
// authorisation window's help. While the program carries no help window or
// error report, each button says so instead of doing nothing.
#include "EDeklaracje_okno_U.h"
#include "FilingFixture.h"
#include "OknoEPodpis_dane_aut_U.h"
#include "ProgramServices_U.h"
#include "TestModalWindows.h"
#include "TestSupport.h"
#include "TorvanButton.h"
#include "frmUPOShow_U.h"

#include <QHeaderView>
#include <QPlainTextEdit>
#include "EDeklaracjeGrid_U.h"
#include <QTest>
#include <QTextEdit>
#include <gtest/gtest.h>

using zen::test::AnsweringModalWindows;

namespace {

class FilingButtons : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(f.error.isEmpty()) << qPrintable(f.error);
        f.services->services.Modal = &modal;
    }
    TProgramServices& services() { return f.services->services; }
    QStringList texts() const { return f.services->messages.texts(); }
    static void shoot(QWidget& w, const char* name)
    {
        w.grab().save(zen::test::artefactDir(QStringLiteral("efiling")) + QLatin1Char('/') + QLatin1String(name));
    }
    // The help topics and error reports asked for, once the shell provides
    // both windows.
    void provideSupportWindows()
    {
        services().Support.ShowHelp = [this](const QString& topic) { topics << topic; };
        services().Support.SendErrorReport = [this](const TErrorReportRequest& r) { reports << r; };
    }

    zen::test::FilingFixture f;
    AnsweringModalWindows modal;
    QStringList topics;
    QList<TErrorReportRequest> reports;
};

// The rows of the list from top to bottom, by id.
QList<qint64> rowOrder(const TfrmEDeklaracje_okno& list)
{
    QList<qint64> ids;
    for (int r = 0; r < list.gridEDeklaracje->rowCount(); ++r)
        ids << list.gridEDeklaracje->rowId(r);
    return ids;
}

QStringList titles(const TfrmEDeklaracje_okno& list)
{
    QStringList out;
    for (int c = 0; c < list.gridEDeklaracje->columnCount(); ++c)
        out << list.gridEDeklaracje->HeaderText(c);
    return out;
}

void clickTitle(TfrmEDeklaracje_okno& list, int column)
{
    QHeaderView* header = list.gridEDeklaracje->horizontalHeader();
    const QPoint at(header->sectionViewportPosition(column) + header->sectionSize(column) / 2, header->height() / 2);
    QTest::mouseClick(header->viewport(), Qt::LeftButton, {}, at);
}

} // namespace

// A click on a title sorts by its column ascending, marked "↓"; a second
// click on it sorts descending, marked "↑"; every other title loses its mark.
// The first column sorts by surname only, the receipt column does not sort,
// and sending dates sort as the texts they are. The order stays when the
// window is opened again.
TEST_F(FilingButtons, TheListSortsByEachTitleBothWays)
{
    struct Row {
        const char* surname;
        const char* form;
        const char* created;
        const char* sent;
    };
    // Surnames against first names and the other columns, so that each
    // order differs from the others.
    const Row rows[] = {
        {"Nowak", "PIT-37", "2018-02-03 10:00", ""},
        {"Abacki", "PIT-36", "2018-02-01 10:00", "2018-04-03T09:05:07"},
        {"Żak", "PIT-38", "2018-02-02 10:00", "2018-03-01T08:00:00"},
    };
    QList<qint64> id;
    for (const Row& r : rows) {
        id << f.AddPit37Row(QString::fromUtf8(r.surname));
        ASSERT_GE(id.constLast(), 0);
        ASSERT_TRUE(f.SetColumn(id.constLast(), "DEKL_GL", QString::fromUtf8(r.form)));
        ASSERT_TRUE(f.SetColumn(id.constLast(), "DATA", QString::fromUtf8(r.created)));
        ASSERT_TRUE(f.SetColumn(id.constLast(), "DATA_WYS", QString::fromUtf8(r.sent)));
    }
    const qint64 nowak = id[0], abacki = id[1], zak = id[2];
    const QStringList plain = {QStringLiteral("Nazwisko, Imię, PESEL, NIP"), QStringLiteral("Deklaracja"),
                               QStringLiteral("Data utworzenia"), QStringLiteral("Data wysyłki"), QStringLiteral("UPO")};
    struct Click {
        int column;
        const char* title; // the clicked column's title afterwards
        QList<qint64> order;
    };
    const Click clicks[] = {
        {0, "Nazwisko, Imię, PESEL, NIP ↓", {abacki, nowak, zak}},
        {0, "Nazwisko, Imię, PESEL, NIP ↑", {zak, nowak, abacki}},
        {1, "Deklaracja ↓", {abacki, nowak, zak}},
        {1, "Deklaracja ↑", {zak, nowak, abacki}},
        {2, "Data utworzenia ↓", {abacki, zak, nowak}},
        {2, "Data utworzenia ↑", {nowak, zak, abacki}},
        // Never sent first.
        {3, "Data wysyłki ↓", {nowak, zak, abacki}},
        {3, "Data wysyłki ↑", {abacki, zak, nowak}},
        // The receipt column clears the marks and keeps the order.
        {4, "UPO", {abacki, zak, nowak}},
        // After another column, the first click is ascending again.
        {2, "Data utworzenia ↓", {abacki, zak, nowak}},
        {1, "Deklaracja ↓", {abacki, nowak, zak}},
        {1, "Deklaracja ↑", {zak, nowak, abacki}},
    };
    {
        TfrmEDeklaracje_okno list(services(), nullptr, {});
        list.resize(900, 620);
        list.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&list));
        EXPECT_EQ(list.gridEDeklaracje->HeaderText(0), QStringLiteral("Nazwisko, Imię, PESEL / NIP"));
        EXPECT_EQ(rowOrder(list), QList<qint64>({nowak, abacki, zak}));
        for (const Click& c : clicks) {
            clickTitle(list, c.column);
            QStringList expected = plain;
            expected[c.column] = QString::fromUtf8(c.title);
            EXPECT_EQ(titles(list), expected) << c.title;
            EXPECT_EQ(rowOrder(list), c.order) << c.title;
        }
        shoot(list, "edeclarations_sorted.png");
    }
    TfrmEDeklaracje_okno again(services(), nullptr, {});
    EXPECT_EQ(rowOrder(again), QList<qint64>({zak, nowak, abacki}));
    EXPECT_EQ(again.gridEDeklaracje->HeaderText(0), QStringLiteral("Nazwisko, Imię, PESEL / NIP"));
}

// The receipt window's buttons by status: "Więcej na temat w/w kwoty" for a
// rejection for identification data (414), also for a typed number;
// "Wyślij dane do sprawdzenia" for the rejections the maker's support can look
// into, only for a row of the list; "Porady" always.
TEST_F(FilingButtons, TheReceiptWindowOffersItsButtonsByStatus)
{
    struct Case {
        const char* name;
        const char* answer; // empty: a receipt
        bool typed;
        bool incomeAdvice;
        bool errorReport;
        const char* shown; // a line of the message
    };
    const Case cases[] = {
        {"rejected_414", "*414*Weryfikacja negatywna - błąd danych identyfikujących", false, true, false,
         "CO ZROBIĆ?"},
        {"rejected_414_typed", "*414*Weryfikacja negatywna - błąd danych identyfikujących", true, true, false,
         "Pomoc Techniczna systemu E-Deklaracje:"},
        {"rejected_408", "*408*Dokument zawiera błędy uniemożliwiające jego przetworzenie", false, false, true,
         "skontaktować się z producentem oprogramowania"},
        {"rejected_408_typed", "*408*Dokument zawiera błędy uniemożliwiające jego przetworzenie", true, false, false,
         "Pomoc Techniczna systemu E-Deklaracje:"},
        {"rejected_412", "*412*Niezgodność danych", false, false, true, "Daty urodzenia,"},
        {"rejected_402", "*402*Brak danych", false, false, false, "TREŚĆ BŁĘDU:"},
        {"processing", "*303*Dokument w trakcie weryfikacji", false, false, false, "INFORMACJA:"},
        {"receipt", "", false, false, false, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TfrmUPOShow window(services());
        const TUpoRowInfo row{QStringLiteral("Kowalski Jan 80010112345"), QStringLiteral("PIT-37"),
                              QStringLiteral("03-04-2018 09:05"), c.typed ? -1 : 7};
        const QString answer = QString::fromUtf8(c.answer);
        if (answer.isEmpty())
            window.ShowReceipt(TUpoDane{}, row, c.typed);
        else
            window.ShowStatus(QStringLiteral("0123456789abcdef"), answer, c.typed ? TUpoRowInfo{} : row, c.typed);
        window.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
        EXPECT_EQ(window.btnInfoKwota->isVisible(), c.incomeAdvice);
        EXPECT_EQ(window.btnWyslijDoProducenta->isVisible(), c.errorReport);
        EXPECT_TRUE(window.bPorady->isVisible());
        EXPECT_TRUE(window.memoBlad->toPlainText().contains(QString::fromUtf8(c.shown)));
        if (c.incomeAdvice || c.errorReport)
            shoot(window, (std::string("receipt_buttons_") + c.name + ".png").c_str());
    }
}

// Without the help window and the error report, each button says so.
TEST_F(FilingButtons, WithoutHelpOrErrorReportTheButtonsSaySo)
{
    TfrmUPOShow window(services());
    window.ShowStatus(QStringLiteral("0123456789abcdef"), QStringLiteral("*414*Weryfikacja negatywna"),
                      TUpoRowInfo{QStringLiteral("Kowalski Jan"), QStringLiteral("PIT-37"), QString(), 7}, false);
    window.show();
    QTest::mouseClick(window.btnInfoKwota, Qt::LeftButton);
    EXPECT_EQ(texts(), QStringList{HelpUnavailableMessage});
    QTest::mouseClick(window.bPorady, Qt::LeftButton);
    EXPECT_EQ(texts(), QStringList({HelpUnavailableMessage, HelpUnavailableMessage}));
    window.ShowStatus(QStringLiteral("0123456789abcdef"), QStringLiteral("*409*Nieprawidłowy podpis"),
                      TUpoRowInfo{QStringLiteral("Kowalski Jan"), QStringLiteral("PIT-37"), QString(), 7}, false);
    ASSERT_TRUE(window.btnWyslijDoProducenta->isVisible());
    QTest::mouseClick(window.btnWyslijDoProducenta, Qt::LeftButton);
    EXPECT_EQ(texts().constLast(), ErrorReportUnavailableMessage);
    for (const auto& m : f.services->messages.messages)
        EXPECT_EQ(m.picture, 1);
}

// With the windows present, the buttons open the help at their topics and the
// error report with the message shown and the row.
TEST_F(FilingButtons, TheButtonsOpenTheirHelpTopicsAndTheErrorReport)
{
    provideSupportWindows();
    TfrmUPOShow window(services());
    window.ShowStatus(QStringLiteral("0123456789abcdef"), QStringLiteral("*414*Weryfikacja negatywna"),
                      TUpoRowInfo{QStringLiteral("Kowalski Jan"), QStringLiteral("PIT-37"), QString(), 7}, false);
    window.show();
    QTest::mouseClick(window.btnInfoKwota, Qt::LeftButton);
    QTest::mouseClick(window.bPorady, Qt::LeftButton);
    window.ShowStatus(QStringLiteral("0123456789abcdef"), QStringLiteral("*408*Dokument zawiera błędy"),
                      TUpoRowInfo{QStringLiteral("Kowalski Jan"), QStringLiteral("PIT-37"), QString(), 7}, false);
    EXPECT_FALSE(window.btnInfoKwota->isVisible());
    QTest::mouseClick(window.btnWyslijDoProducenta, Qt::LeftButton);
    ASSERT_EQ(reports.size(), 1);
    EXPECT_EQ(reports[0].EDeclarationRowId, 7);
    EXPECT_TRUE(reports[0].MessageHtml.contains(QStringLiteral("*408*Dokument zawiera błędy")));
    EXPECT_TRUE(reports[0].MessageHtml.contains(QStringLiteral("color:#d00000"), Qt::CaseInsensitive));

    TfrmEDeklaracje_okno list(services(), nullptr, {});
    QTest::mouseClick(list.btnPorady, Qt::LeftButton);
    TFOknoEPodpis_dane_aut authorisation(services());
    authorisation.show();
    QTest::mouseClick(authorisation.SCButton1, Qt::LeftButton);
    shoot(authorisation, "authorisation_help.png");
    EXPECT_EQ(topics, QStringList({QStringLiteral("edek_kw_przy"), QStringLiteral("e_deklaracje"),
                                   QStringLiteral("e_deklaracje"), QStringLiteral("edek_blad_414")}));
    EXPECT_TRUE(texts().isEmpty());
}
