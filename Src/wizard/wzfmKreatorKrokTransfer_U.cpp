// The transfer of step amounts into the set's forms: each operation walks
// the step list, adds up the controls of every step that feeds its group of
// cells and writes the totals, replacing what the cells held.
#include "Cells_PIT36L.h"
#include "Cells_PIT38.h"
#include "Cells_PIT39.h"
#include "DeklaracjeLista_U.h"
#include "FormKinds_U.h"
#include "KreatorDane_U.h"
#include "QvrCustomCell.h"
#include "QvrReport.h"
#include "TaxScale_U.h"
#include "TorvanCombo.h"
#include "wzfmKreatorKrok_U.h"

#include <QCheckBox>
#include <QDoubleSpinBox>
#include <QRadioButton>
#include <QSpinBox>

#include <algorithm>

namespace {

// The step classes that feed the forms, and the prefixes of their controls.
const QString Pit11 = QStringLiteral("TfmKreatorKrok_Pit11");
// Each step class below is paired with the prefix of its own controls, and the two are always
// joined before a control is looked up: for example, Pit11Prefix plus "praca_przychod" names one
// Pit11 control.
const QString Pit11Prefix = QStringLiteral("kre_Pit11_kom_pit36_37_");
const QString Pension = QStringLiteral("TfmKreatorKrok_Pit40A_11A");
const QString PensionPrefix = QStringLiteral("kre_Pit40A_11A_kom_pit36_37_");
const QString Pit8cD = QStringLiteral("TfmKreatorKrok_Pit8C_czD");
const QString Pit8cDPrefix = QStringLiteral("kre_Pit8C_czD_kom_pit36_37_");
const QString Pit8cE = QStringLiteral("TfmKreatorKrok_Pit8C_czE");
const QString Pit8cEPrefix = QStringLiteral("kre_Pit8C_czE_kom_pit38_");
const QString Pit8cFG = QStringLiteral("TfmKreatorKrok_Pit8C_czFG");
const QString Pit8cFGPrefix = QStringLiteral("kre_Pit8C_czFG_kom_pit38_");
const QString Pfr = QStringLiteral("TfmKreatorKrok_PFR");
const QString PfrPrefix = QStringLiteral("kre_PFR_kom_");
const QString Foreign = QStringLiteral("TfmKreatorKrok_KwotyDochZZagranicy");
const QString ForeignPrefix = QStringLiteral("kre_KwotyDochZZagranicy_kom_pitZG_");
// This is a full control name rather than a prefix. ForeignCardSum counts a foreign-income card
// only while this radio is checked.
const QString ForeignRadio = QStringLiteral("kre_KwotyDochZZagranicy_ster_pitZG_czy_bez_podwojnego_opodatkowania_nie");
const QString Revenues = QStringLiteral("TfmKreatorKrok_KwotyPrzychodow");
const QString RevenuesPrefix = QStringLiteral("kre_KwotyPrzychodow_kom_");
// This prefix has no class constant of its own. Its step is found by short name through
// SingleStep("KontrolaKosztowUP") instead of by walking the step list.
const QString CostCheckPrefix = QStringLiteral("kre_KontrolaKosztowUP_ster_");
const QString Business = QStringLiteral("TfmKreatorKrok_DaneDotyczaceDzialalnGosp");
const QString BusinessPrefix = QStringLiteral("kre_DaneDotyczaceDzialalnGosp_");

// Builds full control names by prepending prefix to each name, keeping their order. For example,
// Pit11Prefix with {"osobiscie_przychod"} gives "kre_Pit11_kom_pit36_37_osobiscie_przychod". An
// empty list gives an empty list, which CardSum then sums to 0.
QStringList prefixed(const QString& prefix, std::initializer_list<const char*> names)
{
    QStringList out;
    for (const char* n : names)
        out << prefix + QString::fromLatin1(n);
    return out;
}

} // namespace

// ---------------------------------------------------------------- sources

double TwzfmKreatorKrok::ControlAmount(const TwzfmKreatorKrok* step, const QString& name)
{
    // A null step yields 0, so callers can pass SingleStep's result straight in without checking
    // whether the step exists.
    if (!step)
        return 0;
    // findChild searches all descendants recursively and returns the first object with this name.
    // A missing control, or one of a type not tested below, adds 0 to any sum.
    QObject* c = step->findChild<QObject*>(name);
    if (auto* f = qobject_cast<TTorvanComboFloat*>(c))
        return f->Value();
    if (auto* i = qobject_cast<TTorvanComboInteger*>(c))
        return i->Value();
    if (auto* d = qobject_cast<QDoubleSpinBox*>(c))
        return d->value();
    if (auto* s = qobject_cast<QSpinBox*>(c))
        return s->value();
    return 0;
}

// Mirrors ControlAmount for on/off controls. A null step, a missing control or any other widget
// type reads as unchecked, so a gated amount is then left out.
bool TwzfmKreatorKrok::ControlChecked(const TwzfmKreatorKrok* step, const QString& name)
{
    if (!step)
        return false;
    QObject* c = step->findChild<QObject*>(name);
    if (auto* r = qobject_cast<QRadioButton*>(c))
        return r->isChecked();
    if (auto* b = qobject_cast<QCheckBox*>(c))
        return b->isChecked();
    return false;
}

void TwzfmKreatorKrok::WriteCell(TQvrReport* form, const QString& cell, double value)
{
    // The result of FindCell is used directly, so callers pass only cell names the form has. A
    // missing form (null) is skipped, leaving the cell as it was.
    if (form)
        form->FindCell(cell)->SetValueAsFloat(value);
}

TQvrReport* TwzfmKreatorKrok::FormOf(std::uint8_t kind, std::uint8_t person) const
{
    const TDeklaracjeLista& forms = Data->Forms();
    // A negative index means the set has no form of this kind for this person; callers treat the
    // resulting nullptr as "nothing to write".
    const int index = forms.IndexOfForm(kind, person);
    return index < 0 ? nullptr : forms.GetForm(index);
}

TQvrReport* TwzfmKreatorKrok::JointReturn() const
{
    // PIT36 is preferred over PIT37. Both are looked up for person 1 because the joint return
    // holds the spouse's figures in "_malz" cells on that same form, not on a form of person 2.
    if (TQvrReport* pit36 = FormOf(FormKind::PIT36, 1))
        return pit36;
    return FormOf(FormKind::PIT37, 1);
}

bool TwzfmKreatorKrok::SpouseChosen() const { return Data->GetGlobalNode()->GetBool(QStringLiteral("malzonek_wybr")); }

// Adds the named control over every step of the class belonging to the person, so several cards
// add up. For example, two Pit11 cards of person 1 holding 1000 and 500 give 1500. Cards lacking
// the control add 0.
double TwzfmKreatorKrok::CardSum(const QString& className, int person, const QString& control) const
{
    double sum = 0;
    for (const TwzfmKreatorKrok* s : List->Steps())
        if (StepIsOfClass(s, className) && s->Person == person)
            sum += ControlAmount(s, control);
    return sum;
}

double TwzfmKreatorKrok::CardSum(const QString& className, int person, const QStringList& controls) const
{
    double sum = 0;
    // The whole step list is walked once per control name, and the per-control totals are added.
    for (const QString& c : controls)
        sum += CardSum(className, person, c);
    return sum;
}

TwzfmKreatorKrok* TwzfmKreatorKrok::SingleStep(const QString& shortName, int person, int formKind) const
{
    // The short name is given the "fmKreatorKrok_" prefix before the search. A step that is not
    // found yields nullptr, which ControlAmount reads as 0.
    const int index = List->FindStep(QStringLiteral("fmKreatorKrok_") + shortName, person, 0, formKind);
    return index < 0 ? nullptr : List->GetStep(index);
}

double TwzfmKreatorKrok::ForeignCardSum(int person, const QString& control) const
{
    double sum = 0;
    // Only foreign-income cards with FormKind 1 whose ForeignRadio is checked are counted. Cards
    // that fail either test add nothing, even when their amount controls hold values.
    for (const TwzfmKreatorKrok* s : List->Steps())
        if (StepIsOfClass(s, Foreign) && s->Person == person && s->FormKind == 1 && ControlChecked(s, ForeignRadio))
            sum += ControlAmount(s, ForeignPrefix + control);
    return sum;
}

double TwzfmKreatorKrok::PfrAmount(int person, const QString& control) const
{
    // The PFR cards name the taxpayer's and the spouse's fields differently. That is why callers
    // pick the control by person, for example "p_37" for person 1 and "p_68" for person 2.
    return CardSum(Pfr, person, PfrPrefix + control);
}

template <class TSum>
void TwzfmKreatorKrok::WriteJoint(const QString& suffix, TSum sum)
{
    // Without a joint return the function returns before sum is called, so no step list is walked.
    TQvrReport* form = JointReturn();
    if (!form)
        return;
    // The cell prefix follows the form that was actually found. For example, suffix "ub_spol" on a
    // PIT37 gives "kom_pit37_ub_spol" for the taxpayer and "kom_pit37_ub_spol_malz" for the
    // spouse.
    const QString cell = (form->Tag == FormKind::PIT36 ? QStringLiteral("kom_pit36_") : QStringLiteral("kom_pit37_")) + suffix;
    WriteCell(form, cell, sum(1));
    // The spouse's cell is written only when a spouse is chosen; otherwise it keeps whatever it
    // held.
    if (SpouseChosen())
        WriteCell(form, cell + QStringLiteral("_malz"), sum(2));
}

// ---------------------------------------------------------------- the joint return

void TwzfmKreatorKrok::TransferEmploymentCosts()
{
    WriteJoint(QStringLiteral("doch_koszt_praca"), [this](int p) {
        // Each person has their own cost-check step, found by passing p to SingleStep. The value
        // written is that step's computed cost, not a sum over Pit11 cards.
        return ControlAmount(SingleStep(QStringLiteral("KontrolaKosztowUP"), p),
                             CostCheckPrefix + QStringLiteral("koszty_wynikowe"));
    });
}

void TwzfmKreatorKrok::TransferEmploymentCostsArt22Ust9()
{
    WriteJoint(QStringLiteral("doch_koszt_praca_art22_ust9"), [this](int p) {
        return ControlAmount(SingleStep(QStringLiteral("KontrolaKosztowUP"), p),
                             CostCheckPrefix + QStringLiteral("koszty_wynikowe_autorskie"));
    });
}

void TwzfmKreatorKrok::TransferEmploymentRevenue()
{
    WriteJoint(QStringLiteral("doch_przych_praca"), [this](int p) {
        // Revenue is the sum of three sources: the person's Pit11 cards, their PFR field and their
        // qualifying foreign-income cards.
        return CardSum(Pit11, p, Pit11Prefix + QStringLiteral("praca_przychod"))
               + PfrAmount(p, p == 1 ? QStringLiteral("p_37") : QStringLiteral("p_68"))
               + ForeignCardSum(p, QStringLiteral("praca_art27_ust8_lub_9"));
    });
}

void TwzfmKreatorKrok::TransferEmploymentRevenueArt22Ust9()
{
    WriteJoint(QStringLiteral("doch_przych_praca_art22_ust9"), [this](int p) {
        return CardSum(Pit11, p, Pit11Prefix + QStringLiteral("praca_art_22_ust9_przychod"))
               + PfrAmount(p, p == 1 ? QStringLiteral("p_42") : QStringLiteral("p_73"));
    });
}

void TwzfmKreatorKrok::TransferEmploymentAdvances()
{
    WriteJoint(QStringLiteral("doch_zaliczka_praca"), [this](int p) {
        return CardSum(Pit11, p, Pit11Prefix + QStringLiteral("praca_zaliczka"))
               + PfrAmount(p, p == 1 ? QStringLiteral("p_41") : QStringLiteral("p_72"));
    });
}

void TwzfmKreatorKrok::TransferWorkContractRevenue()
{
    WriteJoint(QStringLiteral("doch_przych_dzielo"), [this](int p) {
        // Two kinds of Pit11 revenue land in the same cell, so both control names are summed for
        // each person.
        return CardSum(Pit11, p, prefixed(Pit11Prefix, {"osobiscie_przychod", "obowiazki_spoleczne_przychod"}))
               + PfrAmount(p, p == 1 ? QStringLiteral("p_47") : QStringLiteral("p_78"))
               + ForeignCardSum(p, QStringLiteral("osobista_art27_ust8_lub_9"));
    });
}

void TwzfmKreatorKrok::TransferWorkContractCostsAndAdvances()
{
    // Costs and advances go to two separate cells. Each pair of cells is written by its own
    // WriteJoint call.
    WriteJoint(QStringLiteral("doch_koszt_dzielo"), [this](int p) {
        return CardSum(Pit11, p, prefixed(Pit11Prefix, {"osobiscie_koszty", "obowiazki_spoleczne_koszty"}))
               + PfrAmount(p, p == 1 ? QStringLiteral("p_48") : QStringLiteral("p_79"));
    });
    WriteJoint(QStringLiteral("doch_zaliczka_dzielo"), [this](int p) {
        return CardSum(Pit11, p, prefixed(Pit11Prefix, {"osobiscie_zaliczka", "obowiazki_spoleczne_zaliczka"}))
               + PfrAmount(p, p == 1 ? QStringLiteral("p_51") : QStringLiteral("p_82"));
    });
}

void TwzfmKreatorKrok::TransferAuthorRightsRevenue()
{
    WriteJoint(QStringLiteral("doch_przych_prawa"), [this](int p) {
        return CardSum(Pit11, p, Pit11Prefix + QStringLiteral("prawa_autorskie_przychod"))
               + PfrAmount(p, p == 1 ? QStringLiteral("p_52") : QStringLiteral("p_83"))
               + ForeignCardSum(p, QStringLiteral("prawa_autorskie_art27_ust8_lub_9"));
    });
}

void TwzfmKreatorKrok::TransferAuthorRightsArt22Ust9()
{
    WriteJoint(QStringLiteral("doch_przych_prawa_art22_ust9"), [this](int p) {
        return CardSum(Pit11, p, Pit11Prefix + QStringLiteral("prawa_autorskie_art22_ust9_przychod"))
               + PfrAmount(p, p == 1 ? QStringLiteral("p_57") : QStringLiteral("p_88"));
    });
    WriteJoint(QStringLiteral("doch_koszt_prawa_art22_ust9"), [this](int p) {
        return CardSum(Pit11, p, Pit11Prefix + QStringLiteral("prawa_autorskie_art22_ust9_koszty"))
               + PfrAmount(p, p == 1 ? QStringLiteral("p_58") : QStringLiteral("p_89"));
    });
    WriteJoint(QStringLiteral("doch_zaliczka_prawa"), [this](int p) {
        return CardSum(Pit11, p, Pit11Prefix + QStringLiteral("prawa_autorskie_zaliczka"))
               + PfrAmount(p, p == 1 ? QStringLiteral("p_56") : QStringLiteral("p_87"));
    });
}

void TwzfmKreatorKrok::TransferPensionRevenueAndAdvances()
{
    WriteJoint(QStringLiteral("doch_przych_emerytury"), [this](int p) {
        return CardSum(Pension, p, PensionPrefix + QStringLiteral("emerytury_przychod"))
               + PfrAmount(p, p == 1 ? QStringLiteral("p_44") : QStringLiteral("p_75"));
    });
    WriteJoint(QStringLiteral("doch_zaliczka_emerytury"), [this](int p) {
        double advances = 0;
        // Pension advances are not a plain CardSum because each card gates its two advance
        // controls on its own checkboxes. A card with both checked contributes both amounts; a
        // card with neither checked contributes nothing.
        for (const TwzfmKreatorKrok* s : List->Steps()) {
            if (!StepIsOfClass(s, Pension) || s->Person != p)
                continue;
            if (ControlChecked(s, QStringLiteral("kre_Pit40A_11A_ster_czy_pit40A")))
                advances += ControlAmount(s, PensionPrefix + QStringLiteral("emerytury_zaliczka_art_34_ust_7"));
            if (ControlChecked(s, QStringLiteral("kre_Pit40A_11A_ster_czy_pit11A")))
                advances += ControlAmount(s, PensionPrefix + QStringLiteral("emerytury_zaliczka"));
        }
        return advances + PfrAmount(p, p == 1 ? QStringLiteral("p_46") : QStringLiteral("p_77"));
    });
}

void TwzfmKreatorKrok::TransferOtherIncome()
{
    // The step is looked up once and shared by reference with the three lambdas below. If it is
    // missing, its terms add 0.
    TwzfmKreatorKrok* revenues = SingleStep(QStringLiteral("KwotyPrzychodow"));
    // Maps a base control name to the person's variant. For example, "pit36_37_doch_koszt_inne" is
    // used as is for person 1 and gets "_malz" added for person 2.
    const auto own = [](int p, const char* name) {
        const QString n = QString::fromLatin1(name);
        return p == 1 ? n : n + QStringLiteral("_malz");
    };
    WriteJoint(QStringLiteral("doch_przych_inne"), [&](int p) {
        double revenue = CardSum(Pit11, p,
                                 prefixed(Pit11Prefix, {"emerytury_zagr_przychod", "rolnicza_wspoldzielnia_przychod",
                                                        "skazani_przychod", "swiadczenia_przychod",
                                                        "umowa_aktywizacyjna_przychod", "inne_przychod"}))
                         + PfrAmount(p, p == 1 ? QStringLiteral("p_59") : QStringLiteral("p_90"))
                         + CardSum(Pension, p, PensionPrefix + QStringLiteral("zasilki_przychod"))
                         + CardSum(Pit8cD, p, prefixed(Pit8cDPrefix, {"inne_przychod_1", "inne_przychod_2",
                                                                       "inne_przychod_3"}));
        // Both amounts are summed over all of the person's PIT-8C part E cards before the cap is
        // applied, so the cap limits the combined tax-free amount once rather than per card.
        const double paid = CardSum(Pit8cE, p, Pit8cEPrefix + QStringLiteral("kwota_wyplacona"));
        const double free = CardSum(Pit8cE, p, Pit8cEPrefix + QStringLiteral("kwota_wolna_od_podatku"));
        // Only the tax-free amount up to TaxConstants::TaxFreeAmountCap is subtracted. For
        // example, with paid 3000 and free 500, and a cap above 500, 2500 is added.
        revenue += paid - std::min(free, TaxConstants::TaxFreeAmountCap);
        revenue += ControlAmount(revenues, RevenuesPrefix + own(p, "pit36_37_doch_przych_inne"))
                   + ForeignCardSum(p, QStringLiteral("inne_art27_ust8_lub_9"));
        return revenue;
    });
    WriteJoint(QStringLiteral("doch_koszt_inne"), [&](int p) {
        return CardSum(Pit11, p, Pit11Prefix + QStringLiteral("umowa_aktywizacyjna_koszty"))
               + PfrAmount(p, p == 1 ? QStringLiteral("p_60") : QStringLiteral("p_91"))
               + ControlAmount(revenues, RevenuesPrefix + own(p, "pit36_37_doch_koszt_inne"));
    });
    WriteJoint(QStringLiteral("doch_zaliczka_inne"), [&](int p) {
        return CardSum(Pit11, p,
                       prefixed(Pit11Prefix, {"emerytury_zagr_zaliczka", "rolnicza_wspoldzielnia_zaliczka",
                                              "skazani_zaliczka", "swiadczenia_zaliczka",
                                              "umowa_aktywizacyjna_zaliczka", "inne_zaliczka"}))
               + PfrAmount(p, p == 1 ? QStringLiteral("p_63") : QStringLiteral("p_94"))
               + CardSum(Pension, p, PensionPrefix + QStringLiteral("zasilki_zaliczka"))
               + CardSum(Pit8cE, p, Pit8cEPrefix + QStringLiteral("zaliczka"))
               + ControlAmount(revenues, RevenuesPrefix + own(p, "pit36_37_doch_zaliczka_inne"));
    });
}

void TwzfmKreatorKrok::TransferRentalRevenue()
{
    // Rental revenue is written only to a PIT36. When the joint return is a PIT37 nothing is
    // written, which is why WriteJoint is not used here.
    TQvrReport* pit36 = FormOf(FormKind::PIT36, 1);
    if (!pit36)
        return;
    TwzfmKreatorKrok* revenues = SingleStep(QStringLiteral("KwotyPrzychodow"));
    WriteCell(pit36, QStringLiteral("kom_pit36_doch_przych_najem"),
              ControlAmount(revenues, RevenuesPrefix + QStringLiteral("pit36_doch_przych_najem"))
                  + ForeignCardSum(1, QStringLiteral("najem_art27_ust8_lub_9")));
    // The spouse's foreign rental income is read from person 2's cards, while their domestic part
    // comes from the "_malz" control of the same revenues step.
    if (SpouseChosen())
        WriteCell(pit36, QStringLiteral("kom_pit36_doch_przych_najem_malz"),
                  ControlAmount(revenues, RevenuesPrefix + QStringLiteral("pit36_doch_przych_najem_malz"))
                      + ForeignCardSum(2, QStringLiteral("najem_art27_ust8_lub_9")));
}

namespace {

// A contribution step's amount counts only while its panel for the person
// is visible.
double panelAmount(const TwzfmKreatorKrok* step, const QString& prefix, const QString& panel, const QString& control)
{
    // The panel is found by prefix + "pan_" + panel, and the amount by prefix + "kom_" + control.
    if (!step)
        return 0;
    const QWidget* p = step->findChild<QWidget*>(prefix + QStringLiteral("pan_") + panel);
    // isHidden is true only for a widget hidden itself, so a panel that was never hidden still
    // counts while its parents are hidden.
    if (!p || p->isHidden())
        return 0;
    return TwzfmKreatorKrok::ControlAmount(step, prefix + QStringLiteral("kom_") + control);
}

} // namespace

void TwzfmKreatorKrok::TransferSocialContributions()
{
    const QString prefix = QStringLiteral("kre_OdliczenieSkladekSpolecznych_");
    TwzfmKreatorKrok* step = SingleStep(QStringLiteral("OdliczenieSkladekSpolecznych"));
    // Gives the empty suffix for the taxpayer and "_malz" for the spouse. This selects the
    // person's panel and control, for example "pit36_37_ub_spol_malz" for person 2.
    const auto malz = [](int p) { return p == 1 ? QString() : QStringLiteral("_malz"); };
    WriteJoint(QStringLiteral("ub_spol"), [&](int p) {
        return CardSum(Pit11, p, Pit11Prefix + QStringLiteral("skladki_spoleczne"))
               + PfrAmount(p, p == 1 ? QStringLiteral("p_99") : QStringLiteral("p_100"))
               + panelAmount(step, prefix, QStringLiteral("pit36_37_ub_spol") + malz(p),
                             QStringLiteral("pit36_37_ub_spol") + malz(p));
    });
    WriteJoint(QStringLiteral("ub_spol_wtym"), [&](int p) {
        // The "in which" amount uses its own control but is gated by the main "ub_spol" panel, so
        // hiding that panel drops both amounts.
        return CardSum(Pit11, p, Pit11Prefix + QStringLiteral("skladki_spoleczne_wtym"))
               + PfrAmount(p, p == 1 ? QStringLiteral("p_101") : QStringLiteral("p_102"))
               + panelAmount(step, prefix, QStringLiteral("pit36_37_ub_spol") + malz(p),
                             QStringLiteral("pit36_37_ub_spol_wtym") + malz(p));
    });
}

void TwzfmKreatorKrok::TransferHealthContributions()
{
    const QString prefix = QStringLiteral("kre_OdliczenieSkladekZdrowotnych_");
    TwzfmKreatorKrok* step = SingleStep(QStringLiteral("OdliczenieSkladekZdrowotnych"));
    const auto malz = [](int p) { return p == 1 ? QString() : QStringLiteral("_malz"); };
    WriteJoint(QStringLiteral("ub_zdr"), [&](int p) {
        return CardSum(Pit11, p, Pit11Prefix + QStringLiteral("skladki_zdrowotne"))
               + PfrAmount(p, p == 1 ? QStringLiteral("p_116") : QStringLiteral("p_117"))
               + CardSum(Pension, p, PensionPrefix + QStringLiteral("skladka_zdrowotna_art27b"))
               + panelAmount(step, prefix, QStringLiteral("pit36_37_ub_zdr") + malz(p),
                             QStringLiteral("pit36_37_ub_zdr") + malz(p));
    });
    WriteJoint(QStringLiteral("ub_zdr_wtym"), [&](int p) {
        return CardSum(Pit11, p, Pit11Prefix + QStringLiteral("skladki_zdrowotne_wtym"))
               + PfrAmount(p, p == 1 ? QStringLiteral("p_118") : QStringLiteral("p_119"))
               + panelAmount(step, prefix, QStringLiteral("pit36_37_ub_zdr") + malz(p),
                             QStringLiteral("pit36_37_ub_zdr_wtym") + malz(p));
    });
}

void TwzfmKreatorKrok::TransferTaxSurcharges()
{
    TQvrReport* form = JointReturn();
    if (!form)
        return;
    const QString refund = PensionPrefix + QStringLiteral("zwrot_skladki_zdrowotnej_organ_rentowy");
    // Refunds from both persons' pension cards go into the one surcharge cell, whether or not a
    // spouse is chosen. The amount from the surcharge step is added on top.
    const double sum = CardSum(Pension, 1, refund) + CardSum(Pension, 2, refund)
                       + ControlAmount(SingleStep(QStringLiteral("DoliczeniaDoPodatkuRyczaltu")),
                                       QStringLiteral("kre_DoliczeniaDoPodatkuRyczaltu_kom_pit36_37_doliczenie_do_podatku"));
    WriteCell(form,
              (form->Tag == FormKind::PIT36 ? QStringLiteral("kom_pit36") : QStringLiteral("kom_pit37"))
                  + QStringLiteral("_doliczenie_do_podatku"),
              sum);
}

void TwzfmKreatorKrok::TransferBenefitRefunds()
{
    TQvrReport* form = JointReturn();
    if (!form)
        return;
    // The PIT/O annex is looked up among the joint return's own annexes. Without one, nothing is
    // written.
    const int annexIndex = form->Annexes()->Find(FormKind::PITO, 1, 0);
    if (annexIndex < 0)
        return;
    TQvrReport* annex = form->Annexes()->GetItem(annexIndex);
    // Passing the joint return's Tag as the form kind selects the deductions step that belongs to
    // that return.
    TwzfmKreatorKrok* deductions = SingleStep(QStringLiteral("OdliczeniaOdDochodu"), 0, form->Tag);
    const QString prefix = QStringLiteral("kre_OdliczeniaOdDochodu_kom_pitO_");
    const QString pension = PensionPrefix + QStringLiteral("zwrot_art34_ust10_10b");
    WriteCell(annex, QStringLiteral("kom_pitO_zwrot_swiadczen_podatnik"),
              CardSum(Pension, 1, pension) + ControlAmount(deductions, prefix + QStringLiteral("zwrot_swiadczen_podatnik")));
    if (SpouseChosen())
        WriteCell(annex, QStringLiteral("kom_pitO_zwrot_swiadczen_malzonek"),
                  CardSum(Pension, 2, pension)
                      + ControlAmount(deductions, prefix + QStringLiteral("zwrot_swiadczen_malzonek")));
}

// ---------------------------------------------------------------- each person's own return

void TwzfmKreatorKrok::TransferPit38Pit8cAmounts()
{
    // Each person has their own PIT38; a person without one is skipped, so the loop may write one
    // form, two or none.
    for (int p = 1; p <= 2; ++p) {
        TQvrReport* pit38 = FormOf(FormKind::PIT38, std::uint8_t(p));
        if (!pit38)
            continue;
        double revenue = CardSum(Pit8cFG, p,
                                 prefixed(Pit8cFGPrefix, {"zbycie_papierow_przychod", "realizacja_praw_przychod",
                                                          "zbycie_instrumentow_finansowych_przychod",
                                                          "zbycie_akcji_przychod", "objecie_akcji_przychod"}));
        double costs = CardSum(Pit8cFG, p,
                               prefixed(Pit8cFGPrefix, {"zbycie_papierow_koszt", "realizacja_praw_koszt",
                                                        "zbycie_instrumentow_finansowych_koszt", "zbycie_akcji_koszt",
                                                        "objecie_akcji_koszt"}));
        // The PFR amounts are added only for person 1; the spouse's PIT38 gets only their PIT-8C
        // part F/G sums.
        if (p == 1) {
            revenue += PfrAmount(1, QStringLiteral("pit38_p_20_pod"));
            costs += PfrAmount(1, QStringLiteral("pit38_p_21_pod"));
        }
        WriteCell(pit38, cells::PIT38::kom_pit38_przy_pit8c, revenue);
        WriteCell(pit38, cells::PIT38::kom_pit38_koszt_pit8c, costs);
    }
}

void TwzfmKreatorKrok::TransferPit38OtherAmounts()
{
    for (int p = 1; p <= 2; ++p) {
        TQvrReport* pit38 = FormOf(FormKind::PIT38, std::uint8_t(p));
        if (!pit38)
            continue;
        // Foreign income here comes from a plain CardSum, so, unlike ForeignCardSum, neither the
        // radio nor the card's form kind limits which foreign cards count.
        double revenue =
            CardSum(Pit8cFG, p, Pit8cFGPrefix + QStringLiteral("odplatne_zbycie_papierow_wartosciowych_przychod"))
            + CardSum(Foreign, p, ForeignPrefix + QStringLiteral("dochod_pit38"));
        double costs = CardSum(Pit8cFG, p, Pit8cFGPrefix + QStringLiteral("odplatne_zbycie_papierow_wartosciowych_koszt"));
        if (p == 1) {
            revenue += PfrAmount(1, QStringLiteral("pit38_p_22_pod"));
            costs += PfrAmount(1, QStringLiteral("pit38_p_23_pod"));
        }
        WriteCell(pit38, cells::PIT38::kom_pit38_przy_inne, revenue);
        WriteCell(pit38, cells::PIT38::kom_pit38_koszt_inne, costs);
    }
}

void TwzfmKreatorKrok::TransferPit39Revenue()
{
    for (int p = 1; p <= 2; ++p) {
        TQvrReport* pit39 = FormOf(FormKind::PIT39, std::uint8_t(p));
        if (!pit39)
            continue;
        // Revenue cards are matched with Person 0, and the person is told apart only by the
        // "_malz" suffix on the control name.
        const QString control = RevenuesPrefix + (p == 1 ? QStringLiteral("pit39_przychod") : QStringLiteral("pit39_przychod_malz"));
        WriteCell(pit39, cells::PIT39::kom_pit39_przychod,
                  CardSum(Revenues, 0, control) + CardSum(Foreign, p, ForeignPrefix + QStringLiteral("dochod_pit39")));
    }
}

void TwzfmKreatorKrok::TransferMonthlyAdvances()
{
    const QString simplified = BusinessPrefix + QStringLiteral("ster_pit36_36L_podatek_art44_ust1_1a_7_czy_uproszczona_nie");
    const QString monthly = BusinessPrefix + QStringLiteral("kom_pit36_36L_podatek_art44_ust1_1a_7_");
    const QString fixed = BusinessPrefix + QStringLiteral("kom_pit36_36L_doch_dzialanosc_zaliczka");
    const QString revenueMonth = RevenuesPrefix + QStringLiteral("pit36_36L_podatek_art44_ust1_1a_7_");

    // The months array is indexed 1 to 12 so that n matches the control and cell numbers; slot 0
    // stays 0 and total() skips it. yearly holds the fixed-advance part.
    struct Advances {
        double months[13] = {};
        double yearly = 0;
        double total() const
        {
            double t = yearly;
            for (int n = 1; n <= 12; ++n)
                t += months[n];
            return t;
        }
    };
    // The business cards of a person, whatever their form kind; with the
    // income-amounts steps when asked.
    const auto gather = [&](int person, bool withRevenueSteps) {
        Advances a;
        for (const TwzfmKreatorKrok* s : List->Steps()) {
            if (StepIsOfClass(s, Business) && s->Person == person) {
                // A checked radio means the card's twelve monthly controls are taken as they
                // stand. Otherwise the card's fixed monthly advance is counted twelve times, so
                // 300 adds 3600 to yearly and nothing to any month.
                if (ControlChecked(s, simplified)) {
                    for (int n = 1; n <= 12; ++n)
                        a.months[n] += ControlAmount(s, monthly + QString::number(n));
                } else {
                    a.yearly += 12 * ControlAmount(s, fixed);
                }
            } else if (withRevenueSteps && StepIsOfClass(s, Revenues)) {
                for (int n = 1; n <= 12; ++n)
                    a.months[n] += ControlAmount(s, revenueMonth + QString::number(n)
                                                        + (person == 2 ? QStringLiteral("_malz") : QString()));
            }
        }
        return a;
    };
    // On the PIT36 both persons' monthly and total cells are written, including the spouse's,
    // without checking SpouseChosen, unlike WriteJoint.
    if (TQvrReport* pit36 = FormOf(FormKind::PIT36, 1)) {
        const Advances taxpayer = gather(1, true);
        const Advances spouse = gather(2, true);
        for (int n = 1; n <= 12; ++n) {
            const QString cell = QStringLiteral("kom_pit36_podatek_art44_ust1_1a_7_") + QString::number(n);
            WriteCell(pit36, cell, taxpayer.months[n]);
            // Each month cell receives only the monthly amounts. A fixed advance shows up only in
            // the totals written below, through yearly.
            WriteCell(pit36, cell + QStringLiteral("_malz"), spouse.months[n]);
        }
        WriteCell(pit36, QStringLiteral("kom_pit36_doch_dzialanosc_zaliczka"), taxpayer.total());
        WriteCell(pit36, QStringLiteral("kom_pit36_doch_dzialanosc_zaliczka_malz"), spouse.total());
    }
    for (int person = 1; person <= 2; ++person) {
        TQvrReport* pit36l = FormOf(FormKind::PIT36L, std::uint8_t(person));
        if (!pit36l)
            continue;
        // A PIT36L belongs to one person and takes only business cards, without the revenue steps.
        const Advances a = gather(person, false);
        using namespace cells::PIT36L;
        // The array maps month n to months[n - 1], so its twelve entries must stay in month order.
        static constexpr cells::TCellName months[] = {
            kom_pit36L_podatek_art44_ust1_1a_7_1,  kom_pit36L_podatek_art44_ust1_1a_7_2,
            kom_pit36L_podatek_art44_ust1_1a_7_3,  kom_pit36L_podatek_art44_ust1_1a_7_4,
            kom_pit36L_podatek_art44_ust1_1a_7_5,  kom_pit36L_podatek_art44_ust1_1a_7_6,
            kom_pit36L_podatek_art44_ust1_1a_7_7,  kom_pit36L_podatek_art44_ust1_1a_7_8,
            kom_pit36L_podatek_art44_ust1_1a_7_9,  kom_pit36L_podatek_art44_ust1_1a_7_10,
            kom_pit36L_podatek_art44_ust1_1a_7_11, kom_pit36L_podatek_art44_ust1_1a_7_12,
        };
        for (int n = 1; n <= 12; ++n)
            WriteCell(pit36l, months[n - 1], a.months[n]);
        WriteCell(pit36l, kom_pit36L_doch_dzialanosc_zaliczka, a.total());
    }
}
