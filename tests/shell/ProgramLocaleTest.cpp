// The program's one number format and its Polish Qt texts, whatever the
// machine's locale: CTest runs this file under LANG=C, pl_PL and en_US, and
// every expectation is the same text. Numbers show a no-break space between
// thousands and a comma before the decimals, in the amount fields of the
// steps, their captions and the fields the program's number format fills.
#include "AmountSpinBox_U.h"
#include "ProgramLocale_U.h"
#include "TestModalWindows.h"
#include "TestServices.h"
#include "TorvanCombo.h"
#include "WizardWalk.h"
#include "dmBazaDanych_U.h"
#include "frmGlowna_U.h"
#include "frmKreator_U.h"

#include <QAction>
#include <QCoreApplication>
#include <QDateEdit>
#include <QDoubleSpinBox>
#include <QLabel>
#include <QLocale>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

namespace {

const QChar Nbsp(0x00A0);

// "42 764,00" with the no-break space the program writes.
QString polish(const char* text)
{
    QString s = QString::fromUtf8(text);
    s.replace(QLatin1Char(' '), Nbsp);
    return s;
}

class ProgramLocale : public ::testing::Test {
protected:
    static void SetUpTestSuite() { InstallProgramLocale(); }
};

TEST_F(ProgramLocale, AmountsHaveOneFormatWhateverTheMachineLocale)
{
    struct Case {
        double value;
        int decimals;
        bool thousands;
        const char* text;
    };
    const Case cases[] = {
        {42764, 2, true, "42 764,00"},        {84097.1, 2, true, "84 097,10"},
        {84097.1, 2, false, "84097,10"},      {-1234567.891, 2, true, "-1 234 567,89"},
        {2.675, 2, true, "2,68"},             {999.999, 2, true, "1 000,00"},
        {-0.001, 2, true, "0,00"},            {1234567, 0, true, "1 234 567"},
        {1234.5, -1, true, "1 234,5"},        {-123456.25, -1, true, "-123 456,25"},
        {100, -1, true, "100"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(FormatAmount(c.value, c.decimals, c.thousands), polish(c.text))
            << c.value << " " << c.decimals << " " << c.thousands;

    // The default locale of every Qt number and date shown.
    EXPECT_EQ(QLocale().toString(12345.5, 'f', 2), polish("12 345,50"));
    EXPECT_EQ(QLocale().decimalPoint(), QStringLiteral(","));
    EXPECT_EQ(QLocale().toString(QDate(2017, 4, 30), QLocale::LongFormat), QStringLiteral("niedziela, 30 kwietnia 2017"));

    // An amount spin box writes and reads the same text.
    TAmountSpinBox box;
    box.setRange(-1e12, 1e12);
    box.setDecimals(2);
    box.setValue(84097.1);
    EXPECT_EQ(box.text(), polish("84 097,10"));
    box.clear();
    QTest::keyClicks(&box, QStringLiteral("1234,5"));
    box.interpretText();
    EXPECT_DOUBLE_EQ(box.value(), 1234.5);
    EXPECT_EQ(box.text(), polish("1 234,50"));
}

TEST_F(ProgramLocale, QtDialogsAndMenusSpeakPolish)
{
    ASSERT_TRUE(InstallProgramLocale()) << QtTranslationsFolder().toStdString();
    EXPECT_EQ(QCoreApplication::translate("QFileDialog", "Save As"), QStringLiteral("Zachowaj jako"));
    EXPECT_EQ(QCoreApplication::translate("QFileDialog", "Look in:"), QStringLiteral("Szukaj w:"));
    EXPECT_EQ(QCoreApplication::translate("QWidgetTextControl", "&Copy"), QStringLiteral("S&kopiuj"));
    EXPECT_EQ(QCoreApplication::translate("QPlatformTheme", "Cancel"), QStringLiteral("Anuluj"));
}

// The wizard's steps show the captions and results of amounts in the same
// format: the authors' cost limit, the income of a PIT-11 card.
TEST_F(ProgramLocale, TheWizardStepsShowAmountsInTheProgramFormat)
{
    QTemporaryDir dir;
    SetProgramFolder(dir.path());
    TdmBazaDanych db(dir.path());
    db.SetDictionarySource([](const QString&) { return QByteArray("<Root/>"); });
    ASSERT_TRUE(db.Open().ok);
    {
        QSqlQuery q(db.Database());
        ASSERT_TRUE(q.exec("INSERT INTO ADRES (MIEJSCOWOSC) VALUES ('Kraków')"));
        ASSERT_TRUE(q.exec("INSERT INTO PODATNIK (NAZWISKO, ID_ADRES) VALUES ('Kowalski', 1)"));
    }
    {
        zen::test::TestServices services(&db);
        zen::test::AnsweringModalWindows modal;
        services.services.Modal = &modal;
        TfrmGlowna window(services.services);
        window.resize(1180, 780);
        window.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
        shelltest::WizardWalk walk(window, modal);
        window.Commands().Action(QStringLiteral("MenuItem7"))->trigger();
        QApplication::processEvents();
        walk.startWizard(QStringLiteral("Kowalski"), 1);
        ASSERT_TRUE(walk.nextUntil(QStringLiteral("fmKreatorKrok_Pit11")));
        auto* limit = walk.control<QLabel>(QStringLiteral("kre_przepisz_pit11_lab_suma_kosztow"));
        ASSERT_NE(limit, nullptr);
        EXPECT_TRUE(limit->text().endsWith(QStringLiteral("przekroczyć kwoty ") + polish("42 764,00") + QStringLiteral(" zł")))
            << limit->text().toStdString();

        walk.type(QStringLiteral("kre_Pit11_kom_pit36_37_praca_przychod"), QStringLiteral("85432,10"));
        walk.type(QStringLiteral("kre_Pit11_kom_pit36_37_praca_koszty"), QStringLiteral("1335"));
        auto* income = walk.control<QDoubleSpinBox>(QStringLiteral("kre_Pit11_kom_pit36_37_praca_dochod"));
        ASSERT_NE(income, nullptr);
        EXPECT_EQ(income->text(), polish("84 097,10"));
        auto* revenue = walk.control<TTorvanComboFloat>(QStringLiteral("kre_Pit11_kom_pit36_37_praca_przychod"));
        ASSERT_NE(revenue, nullptr);
        EXPECT_EQ(revenue->SpinEdit()->text(), polish("85 432,10"));
        window.close();
    }
    db.Close();
    SetProgramFolder(QString());
}

} // namespace
