// The rules of the PIT/B annex (business income, alone and in
// partnerships): the taxpayer's identity, the five activity rows, the three
// statements and, unless an annex gave an error, the rows whose revenue is 0.
#include "Cells_PITB.h"
#include "SprawdzaczEDeklaracja_U.h"
#include "SprawdzaczReguly_U.h"

namespace {

using namespace cells::PITB;
using cells::TCellName;

// Check requires the taxpayer's identity, runs checkRow on each of the five Rows, requires an
// answer to the three statements, and only when AnnexErrorFound() is false runs informZeroRevenue
// on each row. TActivityRow bundles a row's cells with its position and message texts, so one
// routine serves the two rows carried on alone and the three partnership rows. The information
// step depends on the error checks having run before it.
struct TSprawdzacz_PITB {
    static void Check(TAnnexCheck& c);
};

// One activity row: its cells and the positions of its rows. A partnership
// also has the taxpayer's revenue; the activity rows carried on alone have
// none (empty position).
struct TActivityRow {
    // For the two rows carried on alone, taxpayerRevenue names the same cell as revenue; their
    // empty taxpayerRevenuePosition keeps informZeroRevenue from reporting that cell twice.
    TCellName kind, place, revenue, cost, regon, taxpayerRevenue;
    QStringView pairPosition, kindPosition, kindText, placePosition, placeText, regonPosition;
    QStringView revenuePosition, taxpayerRevenuePosition;
};

constexpr TActivityRow Rows[] = {
    { kom_pitB_dzial_1_rodzaj, kom_pitB_dzial_1_miejsce, kom_pitB_dzial_1_przychod, kom_pitB_dzial_1_koszt,
      kom_pitB_dzial_1_regon, kom_pitB_dzial_1_przychod, u"%s poz. 7, 9, 10 lub 11", u"%s poz. 7",
      u"Jeśli wypełniłeś poz. 10 lub 11, wypełnij również poz. 7", u"%s poz. 9",
      u"Jeśli wypełniłeś poz. 10 lub 11, wypełnij również poz. 9", u"%s poz. 8", u"%s poz. 10", {} },
    { kom_pitB_dzial2_rodzaj, kom_pitB_dzial2_miejsce, kom_pitB_dzial_2_przychod, kom_pitB_dzial_2_koszt,
      kom_pitB_dzial2_regon, kom_pitB_dzial_2_przychod, u"%s poz. 13, 15", u"%s poz. 13",
      u"Jeśli wypełniłeś poz. 16 lub 17, wypełnij również poz. 13", u"%s poz. 15",
      u"Jeśli wypełniłeś poz. 16 lub 17, wypełnij również poz. 15", u"%s poz. 14", u"%s poz. 16", {} },
    { kom_pitB_spolka_1_nazwa, kom_pitB_spolka_1_miejsce, kom_pitB_spolka_1_przychod, kom_pitB_spolka_1_koszt,
      kom_pitB_spolka_1_regon, kom_pitB_spolka_1_przychod_podatnik, u"%s poz. 19, 23", u"%s poz. 19",
      u"Jeśli wypełniłeś poz. 24 lub 26, wypełnij również poz. 19", u"%s poz. 23",
      u"Jeśli wypełniłeś poz. 24 lub 26, wypełnij również poz. 23", u"%s poz. 22", u"%s poz. 24", u"%s poz. 25" },
    { kom_pitB_spolka_2_nazwa, kom_pitB_spolka_2_miejsce, kom_pitB_spolka_2_przychod, kom_pitB_spolka_2_koszt,
      kom_pitB_spolka_2_regon, kom_pitB_spolka_2_przychod_podatnik, u"%s poz. 30, 34", u"%s poz. 30",
      u"Jeśli wypełniłeś poz. 35 lub 37, wypełnij również poz. 30", u"%s poz. 34",
      u"Jeśli wypełniłeś poz. 35 lub 37, wypełnij również poz. 34", u"%s poz. 33", u"%s poz. 35", u"%s poz. 36" },
    { kom_pitB_spolka_3_nazwa, kom_pitB_spolka_3_miejsce, kom_pitB_spolka_3_przychod, kom_pitB_spolka_3_koszt,
      kom_pitB_spolka_3_regon, kom_pitB_spolka_3_przychod_podatnik, u"%s poz. 41, 45", u"%s poz. 41",
      u"Jeśli wypełniłeś poz. 46 lub 49, wypełnij również poz. 41", u"%s poz. 45",
      u"Jeśli wypełniłeś poz. 46 lub 49, wypełnij również poz. 45", u"%s poz. 44", u"%s poz. 46", u"%s poz. 47" },
};

void checkRow(TAnnexCheck& c, const TActivityRow& r)
{
    const bool kind = !c.Text(r.kind).isEmpty();
    const bool place = !c.Text(r.place).isEmpty();
    // Kind and place must be both filled or both empty; a mismatch is reported once, on the kind
    // cell.
    if (kind != place)
        c.Error(r.pairPosition, AllOrNoneTextMusza.toString(), r.kind);
    // Positive revenue or cost demands both texts; a row with revenue but neither text gets no
    // pair error (both are empty) but two separate errors from here.
    if (c.Amount(r.revenue) > 0 || c.Amount(r.cost) > 0) {
        if (!kind)
            c.Error(r.kindPosition, r.kindText.toString(), r.kind);
        if (!place)
            c.Error(r.placePosition, r.placeText.toString(), r.place);
    }
    // The REGON is passed to RequireValidRegon for every row, whatever the other cells hold.
    RequireValidRegon(c, r.regonPosition, r.regon);
}

void informZeroRevenue(TAnnexCheck& c, const TActivityRow& r)
{
    // Only rows with both kind and place filled are examined, so an unused row gives no
    // zero-revenue note.
    if (c.Text(r.kind).isEmpty() || c.Text(r.place).isEmpty())
        return;
    const QString text = QStringLiteral("Kwota w pozycji jest zerowa. Skontroluj ją lub pomiń tą informację.");
    if (c.Amount(r.revenue) == 0)
        c.Info(r.revenuePosition, text, r.revenue);
    // Applies only to the three partnership rows, whose position is non-empty, and checks the
    // taxpayer's own share of the revenue.
    if (!r.taxpayerRevenuePosition.isEmpty() && c.Amount(r.taxpayerRevenue) == 0)
        c.Info(r.taxpayerRevenuePosition, text, r.taxpayerRevenue);
}

void TSprawdzacz_PITB::Check(TAnnexCheck& c)
{
    // The NIP uses its own message, NipFieldText, instead of the one the array overload below
    // uses.
    RequireFilled(c, u"%s poz. 1", kom_pitB_NIP_podatnik, NipFieldText);
    constexpr TPositionedCell cells[] = {
        { u"%s poz. 3", kom_pitB_ile_zalacznikow }, { u"%s poz. 4", kom_pitB_nazwisko_podatnik },
        { u"%s poz. 5", kom_pitB_imie_podatnik },   { u"%s poz. 6", kom_pitB_data_ur_podatnik },
    };
    RequireFilled(c, cells);
    if (c.ForEDeclaration()) {
        CheckIdentifierForEDeclaration(c, kom_pitB_NIP_podatnik);
        CheckBirthDateForEDeclaration(c, kom_pitB_data_ur_podatnik);
    }
    for (const TActivityRow& r : Rows)
        checkRow(c, r);
    RequireYesOrNo(c, u"%s poz. 56", kom_pitB_oswiadczenie_1, kom_pitB_oswiadczenie_2, YesOrNoText);
    RequireYesOrNo(c, u"%s poz. 57", kom_pitB_oswiadczenie_2d_1, kom_pitB_oswiadczenie_2d_2, YesOrNoText);
    RequireYesOrNo(c, u"%s poz. 58", kom_pitB_oswiadczenie_2b_1, kom_pitB_oswiadczenie_2b_2, YesOrNoText);
    // Zero-revenue notes are shown only when no annex error was found.
    if (!c.AnnexErrorFound())
        for (const TActivityRow& r : Rows)
            informZeroRevenue(c, r);
}

} // namespace

ZEN_REGISTER_CHECKER_RULES(FormKind::PITB, TSprawdzacz_PITB);
