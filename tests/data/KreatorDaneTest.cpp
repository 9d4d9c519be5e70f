/*
 * Tests the in-memory declaration set and its text form. A set has one global node and step nodes
 * that are created by name on first use. Each node holds typed values, components grouped under a
 * value name, and attributes. SaveToText writes everything. SaveToStoredText leaves out the values
 * that a read would create again as empty, and LoadFromText reads either form back. Numbers and
 * dates are written without regard to the locale. Dates are stored as serial day counts from
 * 1899-12-30, limited to the years 1 to 9999. Text that is broken, of another kind, or out of
 * range is either refused or read as zero or no date.
 */
#include "KreatorDane_U.h"
#include "TestServices.h"
#include "TestSupport.h"

#include <cmath>
#include <limits>
#include <gtest/gtest.h>

using zen::test::ScopedLocale;

// Reading a value that was never set returns 0 and also adds the value to the node, which then
// appears in the text as an empty C_XMLWartosc.
TEST(KreatorDane, ReadingCreatesEmptyValue)
{
    zen::test::TestServices services;
    TKreatorDane store(services.services);
    EXPECT_EQ(store.GetGlobalNode()->GetInt(QStringLiteral("pod_DBID")), 0);
    const QString text = store.SaveToText();
    EXPECT_TRUE(text.contains(QStringLiteral("<C_XMLGlobalne><pod_DBID><C_XMLWartosc/></pod_DBID></C_XMLGlobalne>")))
        << text.toStdString();
}

// The first GetStepNode creates the step, and later calls return the same node. The fill method
// starts as None.
TEST(KreatorDane, StepNodes)
{
    zen::test::TestServices services;
    TKreatorDane store(services.services);
    EXPECT_FALSE(store.HasStepNode(QStringLiteral("PIT_37_1_0")));
    TKreatorDaneNode* node = store.GetStepNode(QStringLiteral("PIT_37_1_0"));
    EXPECT_TRUE(store.HasStepNode(QStringLiteral("PIT_37_1_0")));
    EXPECT_EQ(store.GetStepNode(QStringLiteral("PIT_37_1_0")), node);
    EXPECT_EQ(node->GetName(), QStringLiteral("PIT_37_1_0"));
    EXPECT_EQ(store.GetMethod(), TFillMethod::None);
    store.SetMethod(TFillMethod::ActiveDeclarations);
    EXPECT_EQ(store.GetMethod(), TFillMethod::ActiveDeclarations);
}

// The fill method is kept in the document as its number, which saved sets
// hold and which is read back as the same method.
TEST(KreatorDane, FillMethodIsStoredAsItsNumber)
{
    // Wizard is 1, ActiveDeclarations is 2 and Employer is 3. These match the METODA numbers the
    // database tests expect.
    const std::pair<TFillMethod, const char*> methods[] = {
        { TFillMethod::Wizard, "1" }, { TFillMethod::ActiveDeclarations, "2" }, { TFillMethod::Employer, "3" } };
    for (const auto& [method, number] : methods) {
        zen::test::TestServices services;
        TKreatorDane store(services.services);
        store.SetMethod(method);
        const QString text = store.SaveToText();
        EXPECT_TRUE(text.contains(QStringLiteral("C_XMLMetoda=\"%1\"").arg(QLatin1String(number)))) << text.toStdString();
        TKreatorDane back(services.services);
        ASSERT_TRUE(back.LoadFromText(text));
        EXPECT_EQ(back.GetMethod(), method) << number;
    }
}

// Every value kind and summed components survive text and back, whatever the
// locale the set was written or read under.
TEST(KreatorDane, RoundTripUnderLocales)
{
    // All four pairings of a Polish and an English locale, one for writing and one for reading, so
    // that neither the decimal separator nor the date format affects what is read back.
    for (const QLocale& writeLocale : { QLocale(QLocale::Polish, QLocale::Poland), QLocale(QLocale::English) }) {
        for (const QLocale& readLocale : { QLocale(QLocale::Polish, QLocale::Poland), QLocale(QLocale::English) }) {
            QString text;
            {
                ScopedLocale l(writeLocale);
                zen::test::TestServices services;
                TKreatorDane store(services.services);
                store.SetMethod(TFillMethod::Wizard);
                TKreatorDaneNode* g = store.GetGlobalNode();
                g->SetBool(QStringLiteral("malzonek_wybr"), true);
                g->SetBool(QStringLiteral("pit_aktywny"), false);
                g->SetInt(QStringLiteral("rok_deklaracyjny"), 2017);
                g->SetFloat(QStringLiteral("kwota"), 1234.56);
                g->SetFloat(QStringLiteral("ujemna"), -0.1);
                g->SetFloat(QStringLiteral("duza"), 123456789012.25);
                g->SetDate(QStringLiteral("pod_dataur"), QDate(2017, 1, 1));
                // A QDateTime keeps its time of day. pod_dataur is compared only by its date
                // further on.
                g->SetDate(QStringLiteral("chwila"), QDateTime(QDate(1985, 7, 3), QTime(13, 30)));
                g->SetString(QStringLiteral("pod_Nazwisko"), QStringLiteral("Żółkiewska & <Syn>"));
                TKreatorDaneNode* s = store.GetStepNode(QStringLiteral("fmKreatorKrok_Pit11_3_1_0"));
                s->SetComponentFloat(QStringLiteral("kre_x"), QStringLiteral("a1"), 10.5);
                s->SetComponentFloat(QStringLiteral("kre_x"), QStringLiteral("a2"), 0.25);
                s->SetComponentInt(QStringLiteral("kre_x"), QStringLiteral("n"), 7);
                s->SetComponentString(QStringLiteral("kre_x"), QStringLiteral("opis"), QStringLiteral("premia"));
                s->SetAttribute(QStringLiteral("Stan"), QStringLiteral("110000"));
                text = store.SaveToText();
            }
            ScopedLocale l(readLocale);
            zen::test::TestServices services;
            TKreatorDane back(services.services);
            ASSERT_TRUE(back.LoadFromText(text));
            TKreatorDaneNode* g = back.GetGlobalNode();
            EXPECT_EQ(back.GetMethod(), TFillMethod::Wizard);
            EXPECT_TRUE(g->GetBool(QStringLiteral("malzonek_wybr")));
            EXPECT_FALSE(g->GetBool(QStringLiteral("pit_aktywny")));
            EXPECT_EQ(g->GetInt(QStringLiteral("rok_deklaracyjny")), 2017);
            EXPECT_DOUBLE_EQ(g->GetFloat(QStringLiteral("kwota")), 1234.56);
            EXPECT_DOUBLE_EQ(g->GetFloat(QStringLiteral("ujemna")), -0.1);
            EXPECT_DOUBLE_EQ(g->GetFloat(QStringLiteral("duza")), 123456789012.25);
            EXPECT_EQ(g->GetDate(QStringLiteral("pod_dataur")).date(), QDate(2017, 1, 1));
            EXPECT_EQ(g->GetDate(QStringLiteral("chwila")), QDateTime(QDate(1985, 7, 3), QTime(13, 30)));
            EXPECT_EQ(g->GetString(QStringLiteral("pod_Nazwisko")), QStringLiteral("Żółkiewska & <Syn>"));
            ASSERT_TRUE(back.HasStepNode(QStringLiteral("fmKreatorKrok_Pit11_3_1_0")));
            TKreatorDaneNode* s = back.GetStepNode(QStringLiteral("fmKreatorKrok_Pit11_3_1_0"));
            EXPECT_DOUBLE_EQ(s->GetComponentFloat(QStringLiteral("kre_x"), QStringLiteral("a1")), 10.5);
            EXPECT_DOUBLE_EQ(s->GetComponentFloat(QStringLiteral("kre_x"), QStringLiteral("a2")), 0.25);
            EXPECT_EQ(s->GetComponentInt(QStringLiteral("kre_x"), QStringLiteral("n")), 7);
            EXPECT_EQ(s->GetComponentString(QStringLiteral("kre_x"), QStringLiteral("opis")), QStringLiteral("premia"));
            // The component names come back in the order shown, and ClearComponents removes them
            // all.
            EXPECT_EQ(s->ComponentNames(QStringLiteral("kre_x")),
                      (QStringList { "a1", "a2", "n", "opis" }));
            s->ClearComponents(QStringLiteral("kre_x"));
            EXPECT_TRUE(s->ComponentNames(QStringLiteral("kre_x")).isEmpty());
        }
    }
}

// A saved set keeps what a read can tell from a missing value and nothing
// else: the values that read as empty go (a read makes them again), every
// text, attribute and stored zero stays, an annex's node under its full key
// stays even when empty, and the kept text reads as the whole document.
TEST(KreatorDane, StoredTextLeavesOutWhatReadsAsEmpty)
{
    const auto S = [](const char* text) { return QString::fromUtf8(text); };
    zen::test::TestServices services;
    TKreatorDane store(services.services);
    store.SetMethod(TFillMethod::Wizard);
    TKreatorDaneNode* g = store.GetGlobalNode();
    g->SetString(S("pod_Nazwisko"), S("Kowalski"));
    g->SetString(S("spacja"), S(" "));
    // This read creates an empty prac_DBID. The stored text leaves it out, because reading it
    // again gives the same 0.
    EXPECT_EQ(g->GetInt(S("prac_DBID")), 0);
    TKreatorDaneNode* step = store.GetStepNode(S("TfmKreatorKrok_Start"));
    step->SetAttribute(S("Stan"), S("100000"));
    step->SetBool(S("kre_nie"), false);
    step->SetComponentFloat(S("kre_kwota"), S("SKL_F_0"), 12.5);
    EXPECT_EQ(step->GetComponentString(S("kre_kwota"), S("SKL_S_0")), QString());
    EXPECT_EQ(step->GetString(S("kre_pusty")), QString());
    // A step that was only read holds only empty values, so the stored text drops it entirely. The
    // same happens to PIT_O_1_0. The annex's step, whose key contains "_zal_", is kept as an empty
    // element.
    store.GetStepNode(S("TfmKreatorKrok_Pusty"))->GetString(S("kre_x"));
    store.GetStepNode(S("PIT_O_1_0"))->GetFloat(S("kom_a"));
    store.GetStepNode(S("PIT_O_2_0"))->SetFloat(S("kom_a"), 5);
    store.GetStepNode(S("PIT_37_1_0_zal_PIT_O_1_0"))->GetFloat(S("kom_a"));

    const QString stored = store.SaveToStoredText();
    for (const char* kept : { "C_XMLMetoda=\"1\"", "<pod_Nazwisko><C_XMLWartosc>Kowalski</C_XMLWartosc></pod_Nazwisko>",
                              "<spacja><C_XMLWartosc> </C_XMLWartosc></spacja>", "<TfmKreatorKrok_Start Stan=\"100000\">",
                              "<kre_nie><C_XMLWartosc>false</C_XMLWartosc></kre_nie>", "<SKL_F_0><C_XMLWartosc>12.5<",
                              "<PIT_O_2_0><kom_a><C_XMLWartosc>5<", "<PIT_37_1_0_zal_PIT_O_1_0/>" })
        EXPECT_TRUE(stored.contains(S(kept))) << kept << "\n" << stored.toStdString();
    // None of the values or steps that were only read may appear in the stored text.
    for (const char* left : { "prac_DBID", "SKL_S_0", "kre_pusty", "TfmKreatorKrok_Pusty", "<PIT_O_1_0" })
        EXPECT_FALSE(stored.contains(S(left))) << left << "\n" << stored.toStdString();

    TKreatorDane back(services.services);
    ASSERT_TRUE(back.LoadFromText(stored));
    EXPECT_EQ(back.GetMethod(), TFillMethod::Wizard);
    EXPECT_EQ(back.GetGlobalNode()->GetString(S("pod_Nazwisko")), S("Kowalski"));
    EXPECT_EQ(back.GetGlobalNode()->GetString(S("spacja")), S(" "));
    EXPECT_EQ(back.GetGlobalNode()->GetInt(S("prac_DBID")), 0);
    TKreatorDaneNode* backStep = back.GetStepNode(S("TfmKreatorKrok_Start"));
    EXPECT_FALSE(backStep->GetBool(S("kre_nie")));
    EXPECT_DOUBLE_EQ(backStep->GetComponentFloat(S("kre_kwota"), S("SKL_F_0")), 12.5);
    EXPECT_EQ(backStep->GetComponentString(S("kre_kwota"), S("SKL_S_0")), QString());
    EXPECT_TRUE(back.HasStepNode(S("PIT_37_1_0_zal_PIT_O_1_0")));
    EXPECT_FALSE(back.HasStepNode(S("PIT_O_1_0")));
    EXPECT_DOUBLE_EQ(back.GetStepNode(S("PIT_O_2_0"))->GetFloat(S("kom_a")), 5);
    // The reads above made the empty values again; the kept text is the same.
    EXPECT_EQ(back.SaveToStoredText(), stored);
}

TEST(KreatorDane, NumbersAreWrittenLocaleFree)
{
    // Under the Polish locale, 1234.5 is still written with a dot. The date is written as its
    // serial 42736, the number of days from 1899-12-30 to 2017-01-01.
    ScopedLocale l(QLocale(QLocale::Polish, QLocale::Poland));
    zen::test::TestServices services;
    TKreatorDane store(services.services);
    store.GetGlobalNode()->SetFloat(QStringLiteral("k"), 1234.5);
    store.GetGlobalNode()->SetDate(QStringLiteral("d"), QDate(2017, 1, 1));
    const QString text = store.SaveToText();
    EXPECT_TRUE(text.contains(QStringLiteral("<C_XMLWartosc>1234.5</C_XMLWartosc>"))) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("<C_XMLWartosc>42736</C_XMLWartosc>")));
}

// Older sets wrote numbers with the user's decimal comma; a text that is no
// number reads as 0 instead of failing.
TEST(KreatorDane, ReadsCommaAndJunk)
{
    zen::test::TestServices services;
    TKreatorDane store(services.services);
    // "1234,56" reads as 1234.56 and "12,5" reads as the int 12. "abc" reads as 0 both as a float
    // and as an int.
    ASSERT_TRUE(store.LoadFromText(QStringLiteral(
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?><C_XMLKreatorDeklaracji C_XMLMetoda=\"2\"><C_XMLGlobalne>"
        "<a><C_XMLWartosc>1234,56</C_XMLWartosc></a><b><C_XMLWartosc>abc</C_XMLWartosc></b>"
        "<c><C_XMLWartosc>12,5</C_XMLWartosc></c></C_XMLGlobalne></C_XMLKreatorDeklaracji>")));
    TKreatorDaneNode* g = store.GetGlobalNode();
    EXPECT_DOUBLE_EQ(g->GetFloat(QStringLiteral("a")), 1234.56);
    EXPECT_DOUBLE_EQ(g->GetFloat(QStringLiteral("b")), 0.0);
    EXPECT_EQ(g->GetInt(QStringLiteral("b")), 0);
    EXPECT_EQ(g->GetInt(QStringLiteral("c")), 12);
    // Junk reads as serial 0, which is 1899-12-30, or as no date. Either way it is never a valid
    // date after 1900.
    EXPECT_FALSE(g->GetDate(QStringLiteral("b")).isValid() && g->GetDate(QStringLiteral("b")).date().year() > 1900);
}

TEST(KreatorDane, BrokenTextLeavesSetAsItWas)
{
    zen::test::TestServices services;
    TKreatorDane store(services.services);
    store.GetGlobalNode()->SetString(QStringLiteral("x"), QStringLiteral("keep"));
    QString error;
    // Both an unclosed document and a document with another root element fail. A failure leaves
    // the value set before it unchanged.
    EXPECT_FALSE(store.LoadFromText(QStringLiteral("<C_XMLKreatorDeklaracji><oops>"), &error));
    EXPECT_FALSE(error.isEmpty());
    EXPECT_FALSE(store.LoadFromText(QStringLiteral("<other/>")));
    EXPECT_EQ(store.GetGlobalNode()->GetString(QStringLiteral("x")), QStringLiteral("keep"));
}

TEST(KreatorDane, SerialDates)
{
    // The fractional part of a serial is the time of day: .5 is noon.
    EXPECT_DOUBLE_EQ(DateToSerial(QDate(2017, 1, 1)), 42736.0);
    EXPECT_EQ(SerialToDateTime(42736.5), QDateTime(QDate(2017, 1, 1), QTime(12, 0)));
    EXPECT_EQ(SerialToDateTime(0).date(), QDate(1899, 12, 30));
    // The years 1 to 9999 and nothing beyond, whatever number is stored.
    EXPECT_EQ(SerialToDateTime(MinDateSerial).date(), QDate(1, 1, 1));
    EXPECT_EQ(SerialToDateTime(MaxDateSerial + 0.5), QDateTime(QDate(9999, 12, 31), QTime(12, 0)));
    // Serials beyond either end of the range, and NaN and infinity, give an invalid QDateTime
    // instead of a wrapped or clamped date.
    for (double junk : { MinDateSerial - 1, MaxDateSerial + 1, 1e300, -1e300, 9.3e18, std::nan(""), std::numeric_limits<double>::infinity() })
        EXPECT_FALSE(SerialToDateTime(junk).isValid()) << junk;
}

// A date read from a set is only as good as its number: one out of range
// reads as no date.
TEST(KreatorDane, DateOutOfRangeReadsAsNoDate)
{
    zen::test::TestServices services;
    TKreatorDane store(services.services);
    // Each of these stored texts is a number outside the serial range, so reading it as a date
    // gives an invalid result instead of some other date.
    for (const char* text : { "1e300", "-1e300", "9223372036854775808", "-2958466" }) {
        store.GetGlobalNode()->SetString(QStringLiteral("d"), QString::fromLatin1(text));
        EXPECT_FALSE(store.GetGlobalNode()->GetDate(QStringLiteral("d")).isValid()) << text;
    }
}
