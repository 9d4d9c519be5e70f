/*
 * Builds the step for six amounts: those that raise the tax base or reduce the business and
 * agricultural losses, and those losses after reduction. Each amount sits under a bold heading
 * with four person parts: the PIT-36 taxpayer and spouse, and the PIT-36L taxpayer and spouse. The
 * constructor makes every part and names its frame, label and field through partName.
 * PrepareControls shows the parts the returns call for and picks their captions. TransferToForms
 * writes the taxpayer's PIT-36 cells, writes the spouse's into that same PIT-36 through
 * pit36SpouseCell, and fills each person's PIT-36L; control names and cell names follow separate
 * suffix rules.
 */
#include "fmKreatorKrok_KwotyZwiekszajacePodstaweOpodatkowania_U.h"

#include "FormKinds_U.h"
#include "IncomeCards_U.h"
#include "StepBuild_U.h"
#include "TorvanCombo.h"

#include <QHBoxLayout>

using namespace steps;

namespace {

const QString Prefix = QStringLiteral("kre_KwotyZwiekszajacePodstaweOpodatkowania_");

struct FieldDesign {
    const char* field;
    const char* heading;
};

// Index f selects the row in heading, part, label and amount, so the order here fixes the page
// order; the last entry is the one partName gives the different spouse suffix.
const FieldDesign Designs[TfmKreatorKrok_KwotyZwiekszajacePodstaweOpodatkowania::Fields] = {
    {"utrata_prawa",
     "Wynikającą z utraty prawa do odliczeń ulg inwestycyjnych, do odliczeń związanych z nabyciem nowych technologii "
     "lub do zwolnień związanych ze strefami ekonomicznymi"},
    {"kwoty_zwiekszajace", "Wpływającą na zwiększenie podstawy opodatkowania"},
    {"kwoty_wplywajace_na_zmniejszenie_straty_dzialanosci",
     "Wpływającą na zmniejszenie straty z pozarolniczej działalności gospodarczej"},
    {"kwoty_wplywajace_na_zmniejszenie_straty_rolnicze",
     "Wpływającą na zmniejszenie straty z działów specjalnych produkcji rolnej"},
    {"strata_dzialnosc_po_zmniejszeniach", "Straty z pozarolniczej działalności gospodarczej po zmniejszeniach"},
    {"strata_rolnicza_po_zmniejszeniach", "Straty z działów specjalnych produkcji rolnej po zmniejszeniach"},
};

// The return and the suffix of a person part's controls: the PIT-36
// spouse's end in "_malzonek", the PIT-36L spouse's in "_malz" but for the
// last field.
QString partName(int field, int part)
{
    // Example: field 0, part 3 gives pit36L_utrata_prawa_malz, while field 5, part 3 gives
    // pit36L_strata_rolnicza_po_zmniejszeniach_malzonek.
    const QString f = QLatin1String(Designs[field].field);
    switch (part) {
    case 0:
        return QStringLiteral("pit36_") + f;
    case 1:
        return QStringLiteral("pit36_") + f + QStringLiteral("_malzonek");
    case 2:
        return QStringLiteral("pit36L_") + f;
    default:
        return QStringLiteral("pit36L_") + f
               + (field == TfmKreatorKrok_KwotyZwiekszajacePodstaweOpodatkowania::Fields - 1 ? QStringLiteral("_malzonek")
                                                                                            : QStringLiteral("_malz"));
    }
}

// The cell of the joint PIT-36 that takes the spouse's amount: the base
// increase ends in "_malz", the other five in "_malzonek".
QString pit36SpouseCell(int field)
{
    // Example: field 1 gives kom_pit36_kwoty_zwiekszajace_malz, while field 0 gives
    // kom_pit36_utrata_prawa_malzonek.
    const QString f = QLatin1String(Designs[field].field);
    return QStringLiteral("kom_pit36_") + f
           + (f == QLatin1String("kwoty_zwiekszajace") ? QStringLiteral("_malz") : QStringLiteral("_malzonek"));
}

} // namespace

TfmKreatorKrok_KwotyZwiekszajacePodstaweOpodatkowania::TfmKreatorKrok_KwotyZwiekszajacePodstaweOpodatkowania()
{
    QuestionPanel(*this, Prefix + QStringLiteral("pan_naglowek"), QStringLiteral("Podaj kwotę"));
    for (int f = 0; f < Fields; ++f) {
        heading[f] = QuestionPanel(*this, Prefix + QStringLiteral("pan_pit36_36L_") + QLatin1String(Designs[f].field));
        QLabel* caption = Label(heading[f], QString::fromUtf8(Designs[f].heading));
        QFont font = caption->font();
        font.setBold(true);
        caption->setFont(font);
        for (int p = 0; p < 4; ++p) {
            auto* panel = new QFrame(heading[f]);
            panel->setObjectName(Prefix + QStringLiteral("pan_") + partName(f, p));
            panel->setLayout(new QHBoxLayout);
            panel->layout()->setContentsMargins(12, 0, 0, 0);
            heading[f]->layout()->addWidget(panel);
            // The caption text is left empty here and is filled in by PrepareControls once the
            // returns are known.
            label[f][p] = Label(panel, QString(), Prefix + QStringLiteral("lab_") + partName(f, p));
            label[f][p]->setFixedWidth(CaptionWidth);
            amount[f][p] = Add<TTorvanComboFloat>(panel, Prefix + QStringLiteral("kom_") + partName(f, p));
            amount[f][p]->SetDecimalPlaces(2);
            amount[f][p]->setFixedSize(160, 24);
            static_cast<QHBoxLayout*>(panel->layout())->addStretch();
            part[f][p] = panel;
        }
    }
}

void TfmKreatorKrok_KwotyZwiekszajacePodstaweOpodatkowania::PrepareControls()
{
    TwzfmKreatorKrok::PrepareControls();
    const bool pit36 = HasForm(*this, FormKind::PIT36, 1);
    // Part 1 needs both the taxpayer's PIT-36 and a chosen spouse, because the spouse's amounts go
    // into that same PIT-36; each PIT-36L part needs only its own person's return.
    const bool shown[4] = {pit36, pit36 && steps::SpouseChosen(*this), HasForm(*this, FormKind::PIT36L, 1),
                           HasForm(*this, FormKind::PIT36L, 2)};
    // True when the visible parts belong to one return kind only, which selects the short
    // captions. PIT-36 for both and no PIT-36L gives true and "Kwota - podatnika:". A PIT-36
    // taxpayer with a PIT-36L spouse gives false and captions naming the return; with nothing
    // shown it is also false.
    const bool one = (shown[0] || shown[1]) != (shown[2] || shown[3]);
    const char* const texts[2][4] = {
        {"Kwota - podatnika:", "Kwota - małżonka:", "Kwota - podatnika:", "Kwota - małżonka:"},
        {"Kwota dla PIT-36 - podatnika:", "Kwota dla PIT-36 - małżonka:", "Kwota dla PIT-36L - podatnika:",
         "Kwota dla PIT-36L - małżonka:"},
    };
    for (int f = 0; f < Fields; ++f)
        for (int p = 0; p < 4; ++p) {
            part[f][p]->setVisible(shown[p]);
            label[f][p]->setText(QString::fromUtf8(texts[one ? 0 : 1][p]));
        }
}

void TfmKreatorKrok_KwotyZwiekszajacePodstaweOpodatkowania::TransferToForms()
{
    TwzfmKreatorKrok::TransferToForms();
    if (TQvrReport* pit36 = FormOf(FormKind::PIT36, 1)) {
        for (int f = 0; f < Fields; ++f)
            WriteCell(pit36, QStringLiteral("kom_pit36_") + QLatin1String(Designs[f].field), amount[f][0]->Value());
        // The spouse cells are written under the same spouse condition that shows part 1.
        if (steps::SpouseChosen(*this))
            for (int f = 0; f < Fields; ++f)
                WriteCell(pit36, pit36SpouseCell(f), amount[f][1]->Value());
    }
    // Each person's PIT-36L under the same names, the spouse's whether or
    // not the spouse files with the taxpayer.
    for (int p = 1; p <= 2; ++p)
        if (TQvrReport* pit36L = FormOf(FormKind::PIT36L, std::uint8_t(p)))
            for (int f = 0; f < Fields; ++f)
                WriteCell(pit36L, QStringLiteral("kom_pit36L_") + QLatin1String(Designs[f].field),
                          amount[f][p + 1]->Value());
}

ZEN_REGISTER_STEP_CLASS(TfmKreatorKrok_KwotyZwiekszajacePodstaweOpodatkowania);
