// Sets as a user fills them, one per return: each passes the checker with no
// error row, and the same set with one typical mistake gives the row of that
// mistake (and that row alone among the errors).
#include "Cells_PITO.h"
#include "Cells_PITWZO.h"
#include "RuleSets.h"

using namespace zen::test;

namespace {

// The error rows of the run as "caption | text".
QStringList errors(const CheckerSet& s)
{
    QStringList rows;
    for (const CheckerRow& r : ErrorRows(s))
        rows << r.caption + QStringLiteral(" | ") + r.text;
    return rows;
}

// A business of the taxpayer on a PIT/B: one activity carried on alone.
void business(TQvrReport& b, double revenue, double costs)
{
    using namespace cells::PITB;
    MakeCorrect(b);
    all({ text(kom_pitB_dzial_1_rodzaj, QStringLiteral("USŁUGI INFORMATYCZNE")),
          text(kom_pitB_dzial_1_miejsce, QStringLiteral("BOLESŁAWIEC, UL. OGRODOWA 7")),
          text(kom_pitB_dzial_1_regon, ValidRegon), amount(kom_pitB_dzial_1_przychod, revenue),
          amount(kom_pitB_dzial_1_koszt, costs) })(b);
}

// A PIT-36 filed jointly: the taxpayer's business on a PIT/B and PIT/Z, the
// spouse's employment, advances paid, 1 % to an organisation.
TEST(RealisticSets, Pit36WithBusinessFiledJointly)
{
    using namespace cells::PIT36;
    RuleSet s(true);
    const int index = s.addForm(FormKind::PIT36);
    TQvrReport& pit36 = s.form(index);
    ASSERT_TRUE(pit36.FindCell(kom_pit36_sposob_2)->GetValueAsBoolean());
    TQvrReport& b = s.addAnnexTo(index, FormKind::PITB);
    business(b, 180000, 60000);
    TQvrReport& z = s.addAnnexTo(index, FormKind::PITZ);
    MakeCorrect(z);
    all({ amount(kom_pit36_doch_przych_praca_malz, 48000), amount(kom_pit36_doch_koszt_praca_malz, 1335),
          amount(kom_pit36_doch_zaliczka_praca_malz, 3900), amount(kom_pit36_doch_dzialanosc_zaliczka, 21000),
          amount(kom_pit36_suma_wp_zaliczek, 24900), text(kom_pit36_krs, QStringLiteral("0000123456")),
          text(kom_pit36_cel, QStringLiteral("POMOC DZIECIOM")) })(pit36);
    s.run();
    EXPECT_TRUE(errors(s).isEmpty()) << errors(s).join(u'\n').toStdString();

    // The place of the activity left out.
    CheckerSet::text(b, cells::PITB::kom_pitB_dzial_1_miejsce, QString());
    s.run();
    EXPECT_EQ(errors(s), QStringList({ "PIT/B poz. 7, 9, 10 lub 11 | Wszystkie pola musza być wypełnione lub "
                                       "pozostawione puste",
                                       "PIT/B poz. 9 | Jeśli wypełniłeś poz. 10 lub 11, wypełnij również poz. 9" }));
}

// A PIT-36L of a business on a PIT/B, with a loss of an earlier year.
TEST(RealisticSets, Pit36L)
{
    using namespace cells::PIT36L;
    RuleSet s;
    const int index = s.addForm(FormKind::PIT36L);
    TQvrReport& l = s.form(index);
    MakeCorrect(l);
    TQvrReport& b = s.addAnnexTo(index, FormKind::PITB);
    business(b, 250000, 90000);
    l.Calculate();
    all({ amount(kom_pit36L_straty_lata_ub, 5000), text(kom_pit36L_straty_lata_ub_zrodla, QStringLiteral("2016")),
          amount(kom_pit36L_suma_wp_zaliczek, 28000) })(l);
    s.run();
    EXPECT_TRUE(errors(s).isEmpty()) << errors(s).join(u'\n').toStdString();

    // The loss without the year it comes from.
    CheckerSet::text(l, kom_pit36L_straty_lata_ub_zrodla, QString());
    s.run();
    EXPECT_EQ(errors(s), QStringList({ "PIT-36L poz. Straty z lat ubiegłych, 23 | Wszystkie pola muszą być wypełnione "
                                       "lub pozostawione puste" }));
}

// A PIT-38 of shares sold through a broker.
TEST(RealisticSets, Pit38)
{
    using namespace cells::PIT38;
    RuleSet s;
    TQvrReport& p = CorrectSetOf(s, FormKind::PIT38, FormKind::None);
    all({ amount(kom_pit38_przy_pit8c, 12000), amount(kom_pit38_koszt_pit8c, 9000), amount(kom_pit38_stawka_podatku, 19) })(p);
    s.run();
    EXPECT_TRUE(errors(s).isEmpty()) << errors(s).join(u'\n').toStdString();

    // No rate typed.
    CheckerSet::type(p, kom_pit38_stawka_podatku, 0);
    s.run();
    EXPECT_EQ(errors(s), QStringList({ "PIT-38 poz. 30 | Wpisz stawkę podatku np. 19" }));
}

// A PIT-39 of a flat sold within five years, 1 % given.
TEST(RealisticSets, Pit39)
{
    using namespace cells::PIT39;
    RuleSet s;
    TQvrReport& p = CorrectSetOf(s, FormKind::PIT39, FormKind::None);
    all({ amount(kom_pit39_przychod, 320000), amount(kom_pit39_koszt, 280000),
          text(kom_pit39_krs, QStringLiteral("0000123456")), text(kom_pit39_cel_szczegolowy, QStringLiteral("LECZENIE")) })(p);
    s.run();
    EXPECT_TRUE(errors(s).isEmpty()) << errors(s).join(u'\n').toStdString();

    // The purpose of the 1 % kept after the organisation was removed.
    CheckerSet::text(p, kom_pit39_krs, QString());
    s.run();
    EXPECT_EQ(errors(s), QStringList({ "PIT-39 poz. 50 | W przypadku nie wypełnienia pola 48 (Numer KRS) pole należy "
                                       "pozostawić puste." }));
}

// A PIT-28 of a shop carried on alone, on a PIT-28A.
TEST(RealisticSets, Pit28WithPit28A)
{
    using namespace cells::PIT28;
    RuleSet s;
    const int index = s.addForm(FormKind::PIT28);
    TQvrReport& p = s.form(index);
    MakeCorrect(p);
    TQvrReport& a = s.addAnnexTo(index, FormKind::PIT28A);
    MakeCorrect(a);
    all({ text(cells::PIT28A::kom_pit28A_dzial_miejsce, QStringLiteral("BOLESŁAWIEC")),
          amount(cells::PIT28A::kom_pit28A_3_wl, 90000) })(a);
    p.Calculate();
    s.run();
    EXPECT_TRUE(errors(s).isEmpty()) << errors(s).join(u'\n').toStdString();

    // The exemption question left unanswered.
    CheckerSet::tick(p, kom_pit28_zwolnieni_art21_ust613_3, false);
    s.run();
    EXPECT_EQ(errors(s), QStringList({ "PIT-28 poz. 117 | Należy wybrać jedną z opcji" }));
}

// A PIT-WZ of a married couple with a child on the PIT-WZ/O.
TEST(RealisticSets, PitWZWithChildren)
{
    using namespace cells::PITWZO;
    RuleSet s(true);
    const int index = s.addForm(FormKind::PITWZ);
    TQvrReport& wz = s.form(index);
    MakeCorrect(wz);
    TQvrReport& o = s.addAnnexTo(index, FormKind::PITWZO);
    all({ text(kom_pitOWZ_pesel_dziecko1, QStringLiteral("12271812341")),
          text(kom_pitOWZ_imie_dziecko1, QStringLiteral("OLA")),
          text(kom_pitOWZ_nazwisko_dziecko1, QStringLiteral("KOWALSKA")) })(o);
    s.run();
    EXPECT_TRUE(errors(s).isEmpty()) << errors(s).join(u'\n').toStdString();

    // The e-mail address typed without its "@".
    CheckerSet::text(wz, cells::PITWZ::kom_pitWZ_email, QStringLiteral("jan.kowalski.poczta.pl"));
    s.run();
    EXPECT_EQ(errors(s), QStringList({ "PIT-WZ poz. 41 | Adres email jest nieprawidłowy." }));
}

} // namespace
