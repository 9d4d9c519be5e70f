// The checker's frame: the scope of a run, the summary row, the two flags of
// the open set, the cell marks and the annex walk.
#include "CheckerFixture.h"
#include "SprawdzaczReguly_U.h"
#include "TestForms.h"

using namespace zen::test;
using namespace cells::PIT37;

namespace {

const QString SetClean = QStringLiteral("W ZESTAWIE DEKLARACJI NIE WYKRYTO BŁĘDÓW");
const QString SetInfo = QStringLiteral("W ZESTAWIE DEKLARACJI POJAWIŁY SIĘ POZYCJE INFORMACYJNE, KTÓRE ZALECAMY SKONTROLOWAĆ");
const QString SetErrorsWizard = QStringLiteral("W ZESTAWIE DEKLARACJI POJAWIŁY SIĘ BŁĘDY! WRÓĆ DO KREATORA ABY JE POPRAWIĆ");
const QString SetErrors = QStringLiteral(
    "W ZESTAWIE DEKLARACJI POJAWIŁY SIĘ BŁĘDY! KLIKNIJ NA JEDEN Z NICH ABY PRZEJŚĆ DO KOMÓRKI WYMAGAJĄCEJ POPRAWY");
const QString CurrentClean = QStringLiteral("W BIEŻĄCEJ DEKLARACJI NIE WYKRYTO BŁĘDÓW");
const QString CurrentInfo =
    QStringLiteral("W BIEŻĄCEJ DEKLARACJI POJAWIŁY SIĘ POZYCJE INFORMACYJNE, KTÓRE ZALECAMY SKONTROLOWAĆ");
const QString CurrentErrorsWizard =
    QStringLiteral("W BIEŻĄCEJ DEKLARACJI POJAWIŁY SIĘ BŁĘDY! WRÓĆ DO KREATORA ABY JE POPRAWIĆ");
const QString CurrentErrors = QStringLiteral(
    "W BIEŻĄCEJ DEKLARACJI POJAWIŁY SIĘ BŁĘDY! KLIKNIJ NA JEDEN Z NICH ABY PRZEJŚĆ DO KOMÓRKI WYMAGAJĄCEJ POPRAWY");

void expectSummary(const CheckerSet& s, int kind, const QString& text)
{
    ASSERT_FALSE(s.view.rows.empty());
    const CheckerRow& last = s.view.rows.back();
    EXPECT_EQ(last.kind, kind);
    EXPECT_EQ(last.text, text);
    EXPECT_TRUE(last.caption.isEmpty());
    EXPECT_TRUE(last.cellName.isEmpty());
    EXPECT_EQ(last.report, nullptr);
}

const TOpenSetState& flags(const CheckerSet& s) { return s.services.openSet; }

TEST(CheckerFrame, EmptySetGivesOneCleanRow)
{
    CheckerSet s;
    s.run();
    ASSERT_EQ(s.view.rows.size(), 1u);
    expectSummary(s, MKINFO, SetClean);
    EXPECT_FALSE(flags(s).CheckFoundErrors);
    EXPECT_FALSE(flags(s).CheckFoundWarnings);
}

// The summary by the outcome, the scope and the fill method; the flags by
// the outcome.
TEST(CheckerFrame, SummaryAndFlags)
{
    struct Case {
        const char* name;
        std::uint8_t method;
        bool error, info, wholeSet;
        int kind;
        QString text;
    };
    const Case cases[] = {
        { "clean set", 2, false, false, true, MKINFO, SetClean },
        { "clean form", 2, false, false, false, MKINFO, CurrentClean },
        { "information in the set", 2, false, true, true, MKINFO, SetInfo },
        { "information in the form", 3, false, true, false, MKINFO, CurrentInfo },
        { "errors in the wizard's set", 1, true, true, true, MKERROR, SetErrorsWizard },
        { "errors in the wizard's form", 1, true, false, false, MKERROR, CurrentErrorsWizard },
        { "errors in active declarations", 2, true, true, true, MKERROR, SetErrors },
        { "errors in employer forms", 3, true, false, false, MKERROR, CurrentErrors },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CheckerSet s(false, TFillMethod(c.method));
        s.addPit37();
        s.method(1);
        CheckerSet::tick(s.pit37(), kom_pit37_cel_1);
        if (c.error)
            CheckerSet::text(s.pit37(), kom_pit37_urzad, QString());
        if (c.info)
            CheckerSet::type(s.pit37(), kom_pit37_skladki_na_ub_sp_i_zdr, 100);
        s.view.shown = &s.pit37();
        s.run(c.wholeSet);
        expectSummary(s, c.kind, c.text);
        EXPECT_EQ(s.view.rows.size(), 1u + (c.error ? 1 : 0) + (c.info ? 1 : 0));
        EXPECT_EQ(flags(s).CheckFoundErrors, c.error);
        // An information row raises the flag also beside errors.
        EXPECT_EQ(flags(s).CheckFoundWarnings, c.info);
    }
}

// The checker only raises the flags; the check command clears them.
TEST(CheckerFrame, FlagsAreNeverCleared)
{
    CheckerSet s;
    s.addPit37();
    s.services.openSet.CheckFoundErrors = true;
    s.services.openSet.CheckFoundWarnings = true;
    s.run();
    EXPECT_TRUE(flags(s).CheckFoundErrors);
    EXPECT_TRUE(flags(s).CheckFoundWarnings);
}

// The information rows of annexes count for the summary and the flag.
TEST(CheckerFrame, AnnexInformationCounts)
{
    CheckerSet s;
    s.addPit37();
    TQvrReport& o = s.addAnnex(FormKind::PITO);
    CheckerSet::type(s.pit37(), kom_pit37_doch_przych_inne, 20000);
    CheckerSet::type(o, cells::PITO::kom_pitO_nowe_technologie_podatnik, 100);
    s.run();
    EXPECT_EQ(s.ruleRows().size(), 1u);
    expectSummary(s, MKINFO, SetInfo);
    EXPECT_TRUE(flags(s).CheckFoundWarnings);
}

// The current form's check takes the main form of an annex shown, with all
// its annexes; the marks of every form go all the same.
TEST(CheckerFrame, CurrentFormOfAnAnnex)
{
    CheckerSet s;
    s.addPit37();
    TQvrReport& d = s.addAnnex(FormKind::PITD);
    TQvrReport& o = s.addAnnex(FormKind::PITO);
    const int other = s.store.Forms().AddReport(
        StandInForm(FormKind::PIT36, FormKindInfo(FormKind::PIT36).IncomeCells + QStringList{ "kom_pit36_x" }));
    TQvrCustomCell* oldMark = s.store.Forms().GetForm(other)->FindCell(QStringLiteral("kom_pit36_x"));
    oldMark->SetStateIndex(3);
    CheckerSet::text(s.pit37(), kom_pit37_urzad, QString());
    CheckerSet::text(d, cells::PITD::kom_pitD_imie_podatnik, QString());
    s.view.shown = &o;
    s.run(false);
    QStringList captions;
    for (const CheckerRow& r : s.ruleRows())
        captions << r.caption;
    EXPECT_EQ(captions, QStringList({ "PIT-37 poz. 9", "PIT/D poz. 5" }));
    expectSummary(s, MKERROR, CurrentErrors);
    EXPECT_EQ(oldMark->StateIndex, 0);
    EXPECT_EQ(s.view.refreshes, 1);
}

// A form of a kind without rules is not checked, and the run says so: an
// information row about the form and a summary that is not the all-clear,
// whether the set or the form is checked; nothing is shown for a
// current-form check without a form.
TEST(CheckerFrame, FormsWithoutRulesAreNotChecked)
{
    const QString SetNotChecked =
        QStringLiteral("NIE WSZYSTKIE FORMULARZE ZESTAWU DEKLARACJI ZOSTAŁY SPRAWDZONE – SKONTROLUJ JE SAMODZIELNIE");
    const QString CurrentNotChecked =
        QStringLiteral("NIE WSZYSTKIE FORMULARZE BIEŻĄCEJ DEKLARACJI ZOSTAŁY SPRAWDZONE – SKONTROLUJ JE SAMODZIELNIE");
    for (const TFormKind kind : { FormKind::NIP1, FormKind::NIP3, FormKind::NIPB, FormKind::NIPC }) {
        const QString name = FormDisplayNames[kind];
        SCOPED_TRACE(name.toStdString());
        for (const bool wholeSet : { true, false }) {
            CheckerSet s;
            const int index = s.store.Forms().AddForm(kind, 1, nullptr);
            ASSERT_GE(index, 0);
            s.view.shown = s.store.Forms().GetForm(index);
            s.run(wholeSet);
            ASSERT_EQ(s.view.rows.size(), 2u) << ::testing::PrintToString(s.view.rows);
            const CheckerRow& row = s.view.rows[0];
            EXPECT_EQ(row.kind, MKINFO);
            EXPECT_EQ(row.caption, name);
            EXPECT_EQ(row.text, QStringLiteral("Deklaracja %1 nie została sprawdzona: program nie ma jeszcze reguł "
                                               "sprawdzania tego formularza.")
                                    .arg(name));
            EXPECT_EQ(row.report, nullptr);
            expectSummary(s, MKINFO, wholeSet ? SetNotChecked : CurrentNotChecked);
            EXPECT_NE(s.view.rows.back().text, wholeSet ? SetClean : CurrentClean);
            // Not an error: the output asks first, as for information rows.
            EXPECT_FALSE(flags(s).CheckFoundErrors);
            EXPECT_TRUE(flags(s).CheckFoundWarnings);
            EXPECT_EQ(s.view.refreshes, 1);
        }
    }

    CheckerSet s;
    s.run(false);
    ASSERT_EQ(s.view.rows.size(), 1u);
    expectSummary(s, MKINFO, CurrentClean);
}

// A checked clean PIT-37 beside a spouse's form without rules that carries
// an annex: the set is not given the all-clear; the row names the spouse's
// form and says its annexes were not checked either. Errors still come first.
TEST(CheckerFrame, ANotCheckedFormKeepsTheSetFromTheAllClear)
{
    const QString SetNotChecked =
        QStringLiteral("NIE WSZYSTKIE FORMULARZE ZESTAWU DEKLARACJI ZOSTAŁY SPRAWDZONE – SKONTROLUJ JE SAMODZIELNIE");
    CheckerSet s(true);
    s.addPit37();
    s.method(2);
    CheckerSet::tick(s.pit37(), kom_pit37_cel_1);
    const int nip1 = s.store.Forms().AddForm(FormKind::NIP1, 2, nullptr);
    ASSERT_GE(nip1, 0);
    ASSERT_GE(s.store.Forms().AddAnnex(nip1, FormKind::NIPB, 2, nullptr, 0), 0);
    s.run();
    ASSERT_EQ(s.ruleRows().size(), 1u) << ::testing::PrintToString(s.view.rows);
    EXPECT_EQ(s.ruleRows()[0].caption, QStringLiteral("NIP-1 (M)"));
    EXPECT_EQ(s.ruleRows()[0].text, QStringLiteral("Deklaracja NIP-1 nie została sprawdzona: program nie ma jeszcze "
                                                   "reguł sprawdzania tego formularza. Nie sprawdzono też jej "
                                                   "załączników."));
    expectSummary(s, MKINFO, SetNotChecked);

    // The PIT-37 alone, shown, is checked in full.
    s.view.shown = &s.pit37();
    s.run(false);
    expectSummary(s, MKINFO, CurrentClean);

    CheckerSet::text(s.pit37(), kom_pit37_urzad, QString());
    s.run();
    expectSummary(s, MKERROR, SetErrors);
    ASSERT_EQ(s.ruleRows().size(), 2u);
    EXPECT_EQ(s.ruleRows()[1].caption, QStringLiteral("NIP-1 (M)"));
}

// An annex of a kind without rules under a checked form is not checked
// either, and its own row says so (a form without rules stands in for such an
// annex: every annex the returns carry has rules).
TEST(CheckerFrame, AnAnnexWithoutRulesIsNotChecked)
{
    CheckerSet s;
    s.addPit37();
    s.method(1);
    CheckerSet::tick(s.pit37(), kom_pit37_cel_1);
    TQvrReport& other = s.addAnnex(FormKind::NIPC);
    s.view.shown = &other;
    s.run(false);
    ASSERT_EQ(s.ruleRows().size(), 1u) << ::testing::PrintToString(s.view.rows);
    EXPECT_EQ(s.ruleRows()[0].caption, QStringLiteral("NIP-C"));
    EXPECT_EQ(s.ruleRows()[0].text, QStringLiteral("Załącznik NIP-C nie został sprawdzony: program nie ma jeszcze "
                                                   "reguł sprawdzania tego formularza."));
    expectSummary(s, MKINFO,
                  QStringLiteral("NIE WSZYSTKIE FORMULARZE BIEŻĄCEJ DEKLARACJI ZOSTAŁY SPRAWDZONE – SKONTROLUJ JE "
                                 "SAMODZIELNIE"));
}

// The CFR-1 and PIT/UZ annexes hold nothing to check: beside them the set
// still gets the all-clear.
TEST(CheckerFrame, CertificateAnnexesGiveNoRow)
{
    CheckerSet s;
    s.addPit37();
    s.method(1);
    CheckerSet::tick(s.pit37(), kom_pit37_cel_1);
    s.addAnnex(FormKind::CFR1);
    s.addAnnex(FormKind::PITUZ);
    s.run();
    EXPECT_TRUE(s.ruleRows().empty()) << ::testing::PrintToString(s.view.rows);
    expectSummary(s, MKINFO, SetClean);
}

// Marks: set by a run, cleared by the next one; an error row marks 3, an
// information row 1.
TEST(CheckerFrame, MarksFollowTheLastRun)
{
    CheckerSet s;
    s.addPit37();
    CheckerSet::text(s.pit37(), kom_pit37_urzad, QString());
    CheckerSet::type(s.pit37(), kom_pit37_skladki_na_ub_sp_i_zdr, 100);
    s.run();
    EXPECT_EQ(s.pit37().FindCell(kom_pit37_urzad)->StateIndex, 3);
    EXPECT_EQ(s.pit37().FindCell(kom_pit37_skladki_na_ub_sp_i_zdr)->StateIndex, 1);
    CheckerSet::text(s.pit37(), kom_pit37_urzad, TaxOffice);
    s.run();
    EXPECT_EQ(s.pit37().FindCell(kom_pit37_urzad)->StateIndex, 0);
    EXPECT_EQ(s.pit37().FindCell(kom_pit37_skladki_na_ub_sp_i_zdr)->StateIndex, 1);
}

// The declared income of the set: the income of each main form, none of the
// annexes.
TEST(CheckerFrame, TotalDeclaredIncome)
{
    CheckerSet s;
    s.addPit37();
    s.addAnnex(FormKind::PITO);
    CheckerSet::type(s.pit37(), kom_pit37_doch_przych_inne, 20000);
    CheckerSet::type(s.pit37(), kom_pit37_doch_przych_inne_malz, 5000.5);
    auto pit36 = StandInForm(FormKind::PIT36, FormKindInfo(FormKind::PIT36).IncomeCells);
    SetAmount(pit36.get(), QStringLiteral("kom_pit36_dochod_po_odliczeniach_podatnik"), 1000);
    s.store.Forms().AddReport(std::move(pit36));
    EXPECT_DOUBLE_EQ(TotalDeclaredIncome(s.store.Forms()), 26000.5);
}

// Rows without an anchor lead nowhere and mark nothing; captions carry the
// person.
TEST(CheckerFrame, MessageProcedures)
{
    CheckerSet s;
    s.addPit37();
    TQvrReport& theirs = s.addAnnex(FormKind::PITD, 2);
    TFormCheck check(s.pit37(), s.view, 0, TCheckMode::Output);
    AddFormMessage(check, u"%s poz. 7", QStringLiteral("bez komórki"), MKERROR, nullptr);
    TAnnexCheck annexCheck(check, theirs, false, 0);
    AddAnnexMessage(annexCheck, u"%s", QStringLiteral("informacja"), MKINFO,
                    theirs.FindCell(cells::PITD::kom_pitD_imie_podatnik));
    EXPECT_FALSE(check.AnnexErrorFound());
    AddAnnexMessage(annexCheck, u"%s poz. 5", QStringLiteral("błąd"), MKWARNING,
                    theirs.FindCell(cells::PITD::kom_pitD_imie_podatnik));
    EXPECT_TRUE(check.AnnexErrorFound());
    AddSummaryMessage(s.view, QStringLiteral("koniec"), MKINFO);

    ASSERT_EQ(s.view.rows.size(), 4u);
    EXPECT_EQ(s.view.rows[0].caption, "PIT-37 poz. 7");
    EXPECT_EQ(s.view.rows[0].report, nullptr);
    EXPECT_TRUE(s.view.rows[0].cellName.isEmpty());
    EXPECT_EQ(s.view.rows[1].caption, "PIT/D (M)");
    EXPECT_EQ(s.view.rows[1].report, &theirs);
    EXPECT_EQ(s.view.rows[2].caption, "PIT/D (M) poz. 5");
    EXPECT_EQ(theirs.FindCell(cells::PITD::kom_pitD_imie_podatnik)->StateIndex, 2);
    EXPECT_TRUE(s.view.rows[3].caption.isEmpty());
}

TEST(CheckerFrame, CellStatesOfKinds)
{
    EXPECT_EQ(MessageKindCellState(MKNONE), 0);
    EXPECT_EQ(MessageKindCellState(MKERROR), 3);
    EXPECT_EQ(MessageKindCellState(MKWARNING), 2);
    EXPECT_EQ(MessageKindCellState(MKINFO), 1);
    EXPECT_EQ(MessageKindCellState(MKHINT), 1);
}

} // namespace
