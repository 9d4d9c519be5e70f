/*
 * Offers the further amounts a return can declare and turns the ticked boxes into follow-up steps
 * right behind this one. The constructor builds three panels of check boxes: accrued interest,
 * advances due from abroad, and four flat-rate tax boxes. PrepareControls shows each panel only
 * for the forms the set holds. InsertFollowUpSteps reads the boxes and adds the matching steps in
 * table order. RemoveFollowUpSteps drops them by frame name, so a later insert starts from an
 * empty tail.
 */
#include "fmKreatorKrok_PozostaleDane_U.h"

#include "FormKinds_U.h"
#include "StepBuild_U.h"

#include <QCheckBox>
#include <QHBoxLayout>

using namespace steps;

namespace {

// Every widget name of the step is this prefix plus a rest taken from the tables below or written
// out in place.
const QString Prefix = QStringLiteral("kre_PozostaleDane_");

// Each box with its caption and the law-help button beside it.
const char* const FlatRateBoxes[4][3] = {
    {"ster_pit36_36L_38_39_zryczaltowany_podatek_art29_30_30a", "zryczałtowany podatek dochodowy (art.29, 30 i 30a)",
     "par_art_29__30__30a"},
    {"ster_pit36_36L_38_39_zryczaltowany_podatek_art30a_ust1", "zryczałtowany podatek dochodowy (art.30a ust.1)",
     "par_art_30a_ust_1"},
    {"ster_pit36_36L_38_39_zryczaltowany_podatek_art30a_ust9", "zryczałtowany podatek dochodowy (art.30a ust.9)",
     "par_art_30a_ust_9"},
    {"ster_pit36_36L_38_39_zryczaltowany_podatek_art44_ust1b", "zryczałtowany podatek dochodowy (art.44 ust.1b)",
     "par_art_44_ust_1b"},
};

// The follow-up steps, in the order they stand behind this step.
const char* const FollowUpFrames[] = {
    "fmKreatorKrok_ZryczaltowanyPodatekDochodowyPit36", "fmKreatorKrok_ZryczaltowanyPodatekDochodowyPit36L",
    "fmKreatorKrok_ZryczaltowanyPodatekDochodowyPit38", "fmKreatorKrok_ZryczaltowanyPodatekDochodowyPit39",
    "fmKreatorKrok_OdsetkiNaliczone",                   "fmKreatorKrok_NalezneZaliczkiZagr",
};

} // namespace

TfmKreatorKrok_PozostaleDane::TfmKreatorKrok_PozostaleDane()
{
    QFrame* header = QuestionPanel(*this, Prefix + QStringLiteral("pan_naglowek"));
    QLabel* heading = Label(header, QStringLiteral("Zaznacz w przypadku gdy chcesz wykazać:"));
    QFont f = heading->font();
    f.setBold(true);
    heading->setFont(f);

    kre_PozostaleDane_pan_pit36_36L_pozostale_dane =
        QuestionPanel(*this, Prefix + QStringLiteral("pan_pit36_36L_pozostale_dane"));
    kre_PozostaleDane_ster_pit36_36L_odsetki_naliczone =
        Add<QCheckBox>(kre_PozostaleDane_pan_pit36_36L_pozostale_dane,
                       Prefix + QStringLiteral("ster_pit36_36L_odsetki_naliczone"), QStringLiteral("odsetki naliczone"));

    kre_PozostaleDane_pan_pit36_pozostale_dane = QuestionPanel(*this, Prefix + QStringLiteral("pan_pit36_pozostale_dane"));
    kre_PozostaleDane_ster_pit36_36L_nalezne_zaliczki_zagranica =
        Add<QCheckBox>(kre_PozostaleDane_pan_pit36_pozostale_dane,
                       Prefix + QStringLiteral("ster_pit36_36L_nalezne_zaliczki_zagranica"),
                       QStringLiteral("należne zaliczki od przychodów z zagranicy lub bez udziału płatnika"));

    kre_PozostaleDane_pan_pit36_36L_38_39_pozostale_dane =
        QuestionPanel(*this, Prefix + QStringLiteral("pan_pit36_36L_38_39_pozostale_dane"));
    // One row for each of the four flatRate entries, so AnyFlatRate can rely on all four being
    // built.
    for (int i = 0; i < 4; ++i) {
        QWidget* row = Row(kre_PozostaleDane_pan_pit36_36L_38_39_pozostale_dane);
        flatRate[i] = Add<QCheckBox>(row, Prefix + QLatin1String(FlatRateBoxes[i][0]), QString::fromUtf8(FlatRateBoxes[i][1]));
        HelpButton(row, Prefix + QLatin1String(FlatRateBoxes[i][2]));
        // The row's layout is taken to be a QHBoxLayout; the stretch pushes the box and its help
        // button to the left.
        static_cast<QHBoxLayout*>(row->layout())->addStretch();
    }
}

bool TfmKreatorKrok_PozostaleDane::AnyFlatRate() const
{
    // Stops at the first ticked box; with none ticked the result is false.
    for (const QCheckBox* box : flatRate)
        if (box->isChecked())
            return true;
    return false;
}

void TfmKreatorKrok_PozostaleDane::PrepareControls()
{
    TwzfmKreatorKrok::PrepareControls();
    // PIT-36 counts only for person 1, while PIT-36L, PIT-38 and PIT-39 count for either person.
    const bool pit36 = HasForm(*this, FormKind::PIT36, 1);
    const bool pit36L = HasForm(*this, FormKind::PIT36L, 1) || HasForm(*this, FormKind::PIT36L, 2);
    bool others = false;
    for (TFormKind kind : {FormKind::PIT38, FormKind::PIT39})
        others = others || HasForm(*this, kind, 1) || HasForm(*this, kind, 2);
    kre_PozostaleDane_pan_pit36_36L_pozostale_dane->setVisible(pit36 || pit36L);
    kre_PozostaleDane_pan_pit36_pozostale_dane->setVisible(pit36);
    // The flat-rate panel covers all four kinds. For example, a set whose spouse alone has a
    // PIT-38 shows only this panel.
    kre_PozostaleDane_pan_pit36_36L_38_39_pozostale_dane->setVisible(pit36 || pit36L || others);
}

void TfmKreatorKrok_PozostaleDane::RemoveFollowUpSteps()
{
    TwzfmKreatorKrok::RemoveFollowUpSteps();
    // Each frame name is removed, whether or not it was inserted, so a second call leaves nothing
    // behind.
    for (const char* frame : FollowUpFrames)
        List->RemoveStepsByName(QString::fromLatin1(frame));
}

int TfmKreatorKrok_PozostaleDane::InsertFollowUpSteps(bool passThrough)
{
    TwzfmKreatorKrok::InsertFollowUpSteps(passThrough);
    auto has = [this](TFormKind kind, std::uint8_t person) { return HasForm(*this, kind, person); };
    const bool a = has(FormKind::PIT36, 1);
    const bool b = has(FormKind::PIT36L, 1) || has(FormKind::PIT36L, 2);
    const bool c = has(FormKind::PIT38, 1) || has(FormKind::PIT38, 2);
    const bool d = has(FormKind::PIT39, 1) || has(FormKind::PIT39, 2);
    // With none of the four kinds in the set no step is inserted, whatever the boxes say.
    if (!(a || b || c || d))
        return 0;
    // The boxes steer as they are, shown or not: a box ticked while its
    // panel was shown keeps steering after the forms changed.
    const bool flat = AnyFlatRate();
    const bool interest = kre_PozostaleDane_ster_pit36_36L_odsetki_naliczone->isChecked();
    const bool abroad = kre_PozostaleDane_ster_pit36_36L_nalezne_zaliczki_zagranica->isChecked();
    const struct {
        const char* className;
        std::uint8_t kind;
        bool wanted;
    } rows[] = {
        {"TfmKreatorKrok_ZryczaltowanyPodatekDochodowyPit36", FormKind::PIT36, flat && a},
        {"TfmKreatorKrok_ZryczaltowanyPodatekDochodowyPit36L", FormKind::PIT36L, flat && b},
        {"TfmKreatorKrok_ZryczaltowanyPodatekDochodowyPit38", FormKind::PIT38, flat && c},
        {"TfmKreatorKrok_ZryczaltowanyPodatekDochodowyPit39", FormKind::PIT39, flat && d},
        {"TfmKreatorKrok_OdsetkiNaliczone", 0, interest && (a || b)},
        {"TfmKreatorKrok_NalezneZaliczkiZagr", 0, abroad && (a || b)},
    };
    // New steps go right after this step, each behind the one inserted before it, so they keep the
    // table order. For example, flat rate ticked with a PIT-36 and interest ticked gives the
    // PIT-36 flat-rate step at self + 1 and the interest step at self + 2.
    const int self = IndexInList();
    int inserted = 0;
    for (const auto& row : rows) {
        if (!row.wanted)
            continue;
        // A step the program does not carry is left out; the next one takes
        // its place.
        if (const TStepClass* c = FindStepClass(QString::fromLatin1(row.className))) {
            // The flat-rate steps receive their form kind; the interest and advances steps get 0.
            List->InsertStep(self + inserted + 1, *c, self, 0, row.kind, 0);
            ++inserted;
        }
    }
    // The count covers only the steps that were actually inserted.
    return inserted;
}

ZEN_REGISTER_STEP_CLASS(TfmKreatorKrok_PozostaleDane);
