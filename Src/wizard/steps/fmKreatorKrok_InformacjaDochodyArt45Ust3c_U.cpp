/*
 * Builds one amount row for each return-and-person pair in a fixed table, shows only the rows
 * whose return is in the set, and writes each typed amount into that return's cell. The
 * constructor adds a bold heading panel and eight rows, keeping each row's panel, label and amount
 * in Rows in table order. PrepareControls sets which rows are visible and picks their label text
 * from how many are shown. TransferToForms then walks the same list and writes every row's value
 * to the return chosen by its kind and person.
 */
#include "fmKreatorKrok_InformacjaDochodyArt45Ust3c_U.h"

#include "Cells_PIT36.h"
#include "Cells_PIT36L.h"
#include "Cells_PIT37.h"
#include "Cells_PIT38.h"
#include "Cells_PIT39.h"
#include "FormKinds_U.h"
#include "IncomeCards_U.h"
#include "StepBuild_U.h"
#include "TorvanCombo.h"

#include <QHBoxLayout>

using namespace steps;

namespace {

// Every control name on the page is this prefix plus "pan_", "lab_" or "kom_" and the row's key.
const QString Prefix = QStringLiteral("kre_InformacjaDochodyArt45Ust3c_");

} // namespace

TfmKreatorKrok_InformacjaDochodyArt45Ust3c::TfmKreatorKrok_InformacjaDochodyArt45Ust3c()
{
    QFrame* header = QuestionPanel(*this, Prefix + QStringLiteral("pan_naglowek"));
    QLabel* heading = Label(header, QStringLiteral("Podaj kwotę dochodów (przychodów) wykazanych na podstawie art.45 "
                                                   "ust.3c ustawy:"));
    QFont f = heading->font();
    f.setBold(true);
    heading->setFont(f);

    // One row's fixed data: the form kind, the person (1 taxpayer, 2 spouse), the key that ends
    // its control names, the target cell, the label text set at construction, and the text
    // PrepareControls uses as the label when more or fewer than one row is shown.
    struct Design {
        std::uint8_t kind, person;
        const char* key;
        cells::TCellName cell;
        const char* text;
        const char* heading;
    };
    // PIT-36L, PIT-38 and PIT-39 appear once per person with the same cell name, because each
    // person has a return of their own. PIT-36 and PIT-37 appear only for person 1.
    const Design designs[] = {
        {FormKind::PIT36, 1, "pit36_informacja_dochod_art45_ust3c", cells::PIT36::kom_pit36_informacja_dochod_art45_ust3c,
         "Kwota dochodów [dla PIT-36]", "Podaj dane dla PIT-36"},
        {FormKind::PIT37, 1, "pit37_informacja_dochod_art45_ust3c", cells::PIT37::kom_pit37_informacja_dochod_art45_ust3c,
         "Kwota dochodów [dla PIT-37]", "Podaj dane dla PIT-37"},
        {FormKind::PIT36L, 1, "pit36L_informacja_dochod_art45_ust3c_pod",
         cells::PIT36L::kom_pit36L_informacja_dochod_art45_ust3c, "Kwota dochodów [dla PIT-36L podatnika]",
         "Podaj dane dla PIT-36L"},
        {FormKind::PIT36L, 2, "pit36L_informacja_dochod_art45_ust3c_mal",
         cells::PIT36L::kom_pit36L_informacja_dochod_art45_ust3c, "Kwota dochodów [dla PIT-36L małżonka]",
         "Podaj dane dla PIT-36L małżonka"},
        {FormKind::PIT38, 1, "pit38_informacja_dochod_art45_ust3c_pod",
         cells::PIT38::kom_pit38_informacja_dochod_art45_ust3c, "Kwota dochodów [dla PIT-38 podatnika]",
         "Podaj dane dla PIT-38"},
        {FormKind::PIT38, 2, "pit38_informacja_dochod_art45_ust3c_mal",
         cells::PIT38::kom_pit38_informacja_dochod_art45_ust3c, "Kwota dochodów [dla PIT-38 małżonka]",
         "Podaj dane dla PIT-38 małżonka"},
        {FormKind::PIT39, 1, "pit39_informacja_dochod_art45_ust3c_pod",
         cells::PIT39::kom_pit39_informacja_dochod_art45_ust3c, "Kwota dochodów [dla PIT-39 podatnika]",
         "Podaj dane dla PIT-39"},
        {FormKind::PIT39, 2, "pit39_informacja_dochod_art45_ust3c_mal",
         cells::PIT39::kom_pit39_informacja_dochod_art45_ust3c, "Kwota dochodów [dla PIT-39 małżonka]",
         "Podaj dane dla PIT-39 małżonka"},
    };
    // For example, the key "pit37_informacja_dochod_art45_ust3c" gives the panel
    // "kre_InformacjaDochodyArt45Ust3c_pan_pit37_informacja_dochod_art45_ust3c" and an amount
    // control named with "kom_" in place of "pan_".
    for (const Design& d : designs) {
        Row r{d.kind, d.person, d.cell, QString::fromUtf8(d.heading)};
        const QString key = QString::fromLatin1(d.key);
        r.panel = QuestionPanel(*this, Prefix + QStringLiteral("pan_") + key);
        QWidget* line = steps::Row(r.panel);
        r.label = Label(line, QString::fromUtf8(d.text), Prefix + QStringLiteral("lab_") + key);
        // A fixed caption width keeps the amount fields of all rows lined up in one column.
        r.label->setFixedWidth(CaptionWidth);
        r.amount = Add<TTorvanComboFloat>(line, Prefix + QStringLiteral("kom_") + key);
        r.amount->SetDecimalPlaces(2);
        r.amount->setFixedSize(160, 24);
        // The cast assumes that steps::Row gives the line a QHBoxLayout. The stretch keeps the
        // label and the amount at the left.
        static_cast<QHBoxLayout*>(line->layout())->addStretch();
        Rows << r;
    }
}

void TfmKreatorKrok_InformacjaDochodyArt45Ust3c::PrepareControls()
{
    TwzfmKreatorKrok::PrepareControls();
    // Counts the visible rows so that the label wording can depend on how many returns are asked
    // about.
    int shown = 0;
    for (Row& r : Rows) {
        const bool has = HasForm(*this, r.kind, r.person);
        r.panel->setVisible(has);
        shown += has ? 1 : 0;
    }
    // With only a PIT-37, shown is 1 and the label reads just "Kwota dochodów". With PIT-38 for
    // both people, shown is 2 and each label shows its own "Podaj dane dla PIT-38…" text.
    for (Row& r : Rows)
        r.label->setText(shown == 1 ? QStringLiteral("Kwota dochodów") : r.heading);
}

void TfmKreatorKrok_InformacjaDochodyArt45Ust3c::TransferToForms()
{
    TwzfmKreatorKrok::TransferToForms();
    // Every row is written, hidden or not, into the return that FormOf finds for its kind and
    // person.
    for (const Row& r : Rows)
        WriteCell(FormOf(r.kind, r.person), r.cell, r.amount->Value());
}

ZEN_REGISTER_STEP_CLASS(TfmKreatorKrok_InformacjaDochodyArt45Ust3c);
