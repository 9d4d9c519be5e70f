/*
 * Gathers the deductions of the business and capital returns per return and person, then writes
 * them into those returns' cells. The constructor builds each question as a panel and records in
 * m_panels the return kind and the person whose form it belongs to; person 0 means either person.
 * PrepareControls hides a panel when its form is absent, and hides spouse panels of the joint
 * PIT-36 when no spouse is chosen. ValueChanged copies the amount each return allows into its
 * field through the AllowedAmounts table. TransferToForms writes the entered amounts and loss
 * sources into PIT-36, PIT-36L, PIT-28 and PIT-38.
 */
#include "fmKreatorKrok_Odliczenia_U.h"

#include "FormKinds_U.h"
#include "IncomeCards_U.h"
#include "QvrCustomCell.h"
#include "QvrReport.h"
#include "StepBuild_U.h"
#include "TaxScale_U.h"
#include "TorvanCombo.h"
#include "fmKreatorKrok_OdliczeniaOdDochodu_U.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>

using namespace steps;

namespace {

const QString P = QStringLiteral("kre_Odliczenia_");
constexpr double IkzeLimit = TfmKreatorKrok_OdliczeniaOdDochodu::IkzeLimit;
// The longest loss source a text field accepts; the edit refuses further characters.
constexpr int SourceLength = 30;

// A field pair of the allowed amounts: the cell of a return and person, and
// the field that shows its capped value.
struct Allowed {
    std::uint8_t kind;
    std::uint8_t person;
    const char* cell;
    const char* field;
    bool spouseOnJoint;
};

// ValueChanged walks these rows. All PIT-36 rows read person 1's joint return, the spouse's cells
// included. The other kinds read each person's own return under a single cell name: for example,
// kom_pit38_straty_lata_ub feeds the field kom_pit38_straty_lata_ub from person 1's form and
// kom_pit38_straty_lata_ub_malz from person 2's.
const Allowed AllowedAmounts[] = {
    {FormKind::PIT38, 1, "kom_pit38_straty_lata_ub", "kom_pit38_straty_lata_ub", false},
    {FormKind::PIT38, 2, "kom_pit38_straty_lata_ub", "kom_pit38_straty_lata_ub_malz", false},
    {FormKind::PIT28, 1, "kom_pit28_straty_lata_ub", "kom_pit28_straty_lata_ub", false},
    {FormKind::PIT28, 2, "kom_pit28_straty_lata_ub", "kom_pit28_straty_lata_ub_malz", false},
    {FormKind::PIT36, 1, "kom_pit36_dochod_zw_art21_ust1_pkt63a_podatnik", "kom_pit36_dochod_zw_art21_ust1_pkt63a_podatnik", false},
    {FormKind::PIT36, 1, "kom_pit36_straty_lata_ub", "kom_pit36_straty_lata_ub", false},
    {FormKind::PIT36, 1, "kom_pit36_dodatkowa_obnizka_podatnik", "kom_pit36_dodatkowa_obnizka_podatnik", false},
    {FormKind::PIT36, 1, "kom_pit36_dochod_zw_podatnik", "kom_pit36_dochod_zw_podatnik", false},
    {FormKind::PIT36, 1, "kom_pit36_dochod_zw_art21_ust1_pkt63a_malzonek", "kom_pit36_dochod_zw_art21_ust1_pkt63a_malzonek", true},
    {FormKind::PIT36, 1, "kom_pit36_straty_lata_ub_malz", "kom_pit36_straty_lata_ub_malz", true},
    {FormKind::PIT36, 1, "kom_pit36_dodatkowa_obnizka_malzonek", "kom_pit36_dodatkowa_obnizka_malzonek", true},
    {FormKind::PIT36, 1, "kom_pit36_dochod_zw_malzonek", "kom_pit36_dochod_zw_malzonek", true},
    {FormKind::PIT36L, 1, "kom_pit36L_straty_lata_ub", "kom_pit36L_straty_lata_ub", false},
    {FormKind::PIT36L, 2, "kom_pit36L_straty_lata_ub", "kom_pit36L_straty_lata_ub_malz", false},
    {FormKind::PIT36L, 1, "kom_pit36L_IKZE", "kom_pit36L_IKZE_pod", false},
    {FormKind::PIT36L, 2, "kom_pit36L_IKZE", "kom_pit36L_IKZE_malz", false},
};

} // namespace

TfmKreatorKrok_Odliczenia::TfmKreatorKrok_Odliczenia()
{
    QFrame* losses = QuestionPanel(*this, P + QStringLiteral("pan_straty_lata_ub_naglowek"));
    // The heading with the link to the maker's page on losses of past years.
    QLabel* lossesHeading = TextRow(losses, QStringLiteral("Podaj kwotę i źródło strat z lat ubiegłych"), true);
    // Placed in the heading label's parent row, so the button sits beside the heading text.
    MakerLinkButton(lossesHeading->parentWidget(), P + QStringLiteral("link_numer_1"), QStringLiteral("/przepisy/straty-z-lat-ubieglych"));
    PictureNote(losses, P + QStringLiteral("imginfo_1"),
                QStringLiteral("W jednym roku podatkowym można odliczyć nie więcej niż 50% poniesionej straty. Wpisana "
                               "wielkość  straty nie może być większa od wielkości dochodu tego samego źródła, które "
                               "przyniosło stratę.\n"));

    // A panel of one field (an amount, or with a text the loss source).
    const auto field = [this](const QString& rest, const QString& caption, std::uint8_t kind, std::uint8_t person,
                              bool spouseOnJoint, bool text = false) {
        // The panel and its field share rest, so pan_X holds kom_X. Amount, Text and Panel find
        // them again by that rest.
        QFrame* panel = QuestionPanel(*this, P + QStringLiteral("pan_") + rest);
        if (text) {
            QWidget* row = Row(panel);
            Label(row, caption)->setFixedWidth(CaptionWidth);
            auto* edit = Add<QLineEdit>(row, P + QStringLiteral("kom_") + rest);
            edit->setMaxLength(SourceLength);
            edit->setMinimumWidth(120);
            edit->setMaximumWidth(260);
        } else {
            CardAmount(panel, P + QStringLiteral("kom_") + rest, caption);
        }
        // Recorded for PrepareControls. Text fields are recorded like amounts, so a loss source
        // shows and hides with its return.
        m_panels << TPanel{panel, kind, person, spouseOnJoint};
        return panel;
    };
    // A heading panel; its law-help button (when named) beside the heading.
    const auto heading = [this](const QString& rest, const QString& text, const QString& note, std::uint8_t kind,
                                std::uint8_t person, const QString& help = {}) {
        QFrame* panel = QuestionPanel(*this, P + QStringLiteral("pan_") + rest);
        QLabel* label = TextRow(panel, text, true);
        if (!help.isEmpty())
            HelpButton(label->parentWidget(), P + help);
        if (!note.isEmpty())
            Label(panel, note);
        m_panels << TPanel{panel, kind, person, false};
        return panel;
    };
    using namespace FormKind;
    field(QStringLiteral("pit36_straty_lata_ub"), QStringLiteral("Kwota strat dla PIT-36:"), PIT36, 1, false);
    // Tied to person 1 because the spouse's PIT-36 losses go on the joint return; spouseOnJoint
    // hides this panel when no spouse is chosen.
    field(QStringLiteral("pit36_straty_lata_ub_malz"), QStringLiteral("Kwota strat dla PIT-36 - małżonka:"), PIT36, 1, true);
    // The PIT-36 has a single source field for both persons, while PIT-36L gets one per person
    // because each person has a return of their own.
    field(QStringLiteral("pit36_straty_lata_ub_zrodla"), QStringLiteral("Źródło strat:"), PIT36, 1, false, true);
    field(QStringLiteral("pit36L_straty_lata_ub"), QStringLiteral("Kwota strat dla PIT-36L - podatnika:"), PIT36L, 1, false);
    field(QStringLiteral("pit36L_straty_lata_ub_zrodla"), QStringLiteral("Źródło strat:"), PIT36L, 1, false, true);
    field(QStringLiteral("pit36L_straty_lata_ub_malz"), QStringLiteral("Kwota strat dla PIT-36L - małżonka:"), PIT36L, 2, false);
    field(QStringLiteral("pit36L_straty_lata_ub_zrodla_malz"), QStringLiteral("Źródło strat:"), PIT36L, 2, false, true);
    field(QStringLiteral("pit28_straty_lata_ub"), QStringLiteral("Kwota strat dla PIT-28 - podatnika:"), PIT28, 1, false);
    field(QStringLiteral("pit28_straty_lata_ub_malz"), QStringLiteral("Kwota strat dla PIT-28 - małżonka:"), PIT28, 2, false);
    field(QStringLiteral("pit38_straty_lata_ub"), QStringLiteral("Kwota strat dla PIT-38 - podatnika:"), PIT38, 1, false);
    field(QStringLiteral("pit38_straty_lata_ub_malz"), QStringLiteral("Kwota strat dla PIT-38 - małżonka:"), PIT38, 2, false);

    // The IKZE heading shows with either person's PIT-36L (person 0 here).
    QFrame* ikze = heading(QStringLiteral("pit36L_IKZE"),
                           QStringLiteral("Podaj kwotę wpłaty na indywidualne konto zabezpieczenia emerytalnego (IKZE) dla "
                                          "PIT-36L"),
                           QString(), PIT36L, 0);
    // Created with no text; PrepareControls fills it from IkzeLimitText on each preparation.
    kre_Odliczenia_labwykrzyknik_3 = PictureNote(ikze, P + QStringLiteral("imgwykrzyknik_3"), QString());
    kre_Odliczenia_labwykrzyknik_3->setObjectName(P + QStringLiteral("labwykrzyknik_3"));
    field(QStringLiteral("pit36L_IKZE_pod"), QStringLiteral("Kwota wpłaty - podatnika:"), PIT36L, 1, false);
    field(QStringLiteral("pit36L_IKZE_malz"), QStringLiteral("Kwota wpłaty - małżonka:"), PIT36L, 2, false);
    // Amount finds the fields by object name, so this must run after the two field calls above
    // have created them.
    for (const char* rest : {"kom_pit36L_IKZE_pod", "kom_pit36L_IKZE_malz"})
        Amount(QString::fromLatin1(rest))->OnExitControl = [](TTorvanCombo* c) {
            // Above the year's limit the payment is cut to it, silently.
            auto* f = static_cast<TTorvanComboFloat*>(c);
            // Setting both the value and the restricted value keeps the entry and the allowed
            // amount equal: any entry above IkzeLimit leaves IkzeLimit in both.
            if (f->Value() > IkzeLimit) {
                f->SetValue(IkzeLimit);
                f->SetRestrictedValue(IkzeLimit);
            }
        };

    // The exempt-income and reduction headings are tied to person 1's PIT-36, since both persons'
    // amounts go on the joint return. Unlike the spouse fields below them, the headings have no
    // spouse condition.
    heading(QStringLiteral("pit36_dochod_zw_art21_ust1_pkt63a"),
            QStringLiteral("Podaj kwotę dochodu zwolnionego od podatku - na podstawie art.21 ust.1 pkt 63a ustawy"),
            QStringLiteral("Na podstawie przepisów wykonawczych do ustawy z dnia 20 października 1994r. o specjalnych "
                           "strefach ekonomicznych (Dz.U. Nr 123, poz.600, z późn. zm.)"),
            PIT36, 1, QStringLiteral("par_art_21_ust_1_pkt_63a"));
    field(QStringLiteral("pit36_dochod_zw_art21_ust1_pkt63a_podatnik"), QStringLiteral("Kwota dochodu podatnika:"), PIT36, 1, false);
    field(QStringLiteral("pit36_dochod_zw_art21_ust1_pkt63a_malzonek"), QStringLiteral("Kwota dochodu małżonka:"), PIT36, 1, true);
    heading(QStringLiteral("pit36_dodatkowa_obnizka"), QStringLiteral("Podaj kwotę dodatkowej obniżki"),
            QStringLiteral("Dodatkowa obniżka - w sprawie odliczeń od dochodu wydatków inwestycyjnych oraz obniżek podatku "
                           "dochodowego w gminach zagrożonych szczególnie wysokim bezrobociem strukturalnym zgodnie z "
                           "art.5 ust.2"),
            PIT36, 1, QStringLiteral("par_Art_5_ust_2"));
    field(QStringLiteral("pit36_dodatkowa_obnizka_podatnik"), QStringLiteral("Kwota obniżki podatnika:"), PIT36, 1, false);
    field(QStringLiteral("pit36_dodatkowa_obnizka_malzonek"), QStringLiteral("Kwota obniżki małżonka:"), PIT36, 1, true);
    heading(QStringLiteral("pit36_dochod_zw"), QStringLiteral("Podaj kwotę dochodu zwolnionego od podatku"),
            QStringLiteral("Na podstawie przepisów wykonawczych do ustawy z dnia 20 października 1994r. o specjalnych "
                           "strefach ekonomicznych (Dz. U. z 2017 r. poz. 1010)"),
            PIT36, 1);
    field(QStringLiteral("pit36_dochod_zw_podatnik"), QStringLiteral("Kwota dochodu podatnika:"), PIT36, 1, false);
    field(QStringLiteral("pit36_dochod_zw_malzonek"), QStringLiteral("Kwota dochodu małżonka:"), PIT36, 1, true);

    // Kept out of m_panels, because PrepareControls shows it when either person has a PIT-36L.
    m_art27g = QuestionPanel(*this, P + QStringLiteral("pan_pit36L_ulga_art27g"));
    QLabel* art27g = TextRow(m_art27g, QStringLiteral("Podaj kwotę ulgi, o której mowa w art.27g ustawy"), true);
    HelpButton(art27g->parentWidget(), P + QStringLiteral("par_art_27g"));
    // The relief's fields bear names of their own.
    QFrame* relief = QuestionPanel(*this, P + QStringLiteral("pan_pit36L_ulga_art27g_pod"));
    CardAmount(relief, P + QStringLiteral("kom_pit36L_ulga_art27g"), QStringLiteral("Kwota ulgi:"));
    // The taxpayer's and the spouse's art. 27g panels follow their own PIT-36L, person 1 and
    // person 2.
    m_panels << TPanel{relief, PIT36L, 1, false};
    relief = QuestionPanel(*this, P + QStringLiteral("pan_pit36L_ulga_art27g_malz"));
    CardAmount(relief, P + QStringLiteral("kom_pit36L_ulga_art27g_malz"), QStringLiteral("Kwota ulgi małżonka:"));
    m_panels << TPanel{relief, PIT36L, 2, false};
}

TTorvanComboFloat* TfmKreatorKrok_Odliczenia::Amount(const QString& rest) const
{
    // findChild searches the step's descendants by full object name and returns null when nothing
    // matches, so rest must name a field the constructor created.
    return findChild<TTorvanComboFloat*>(P + rest);
}

QLineEdit* TfmKreatorKrok_Odliczenia::Text(const QString& rest) const { return findChild<QLineEdit*>(P + rest); }

QFrame* TfmKreatorKrok_Odliczenia::Panel(const QString& rest) const { return findChild<QFrame*>(P + QStringLiteral("pan_") + rest); }

// Built from TaxYear and IkzeLimit at call time, so the text follows the current year and limit.
QString TfmKreatorKrok_Odliczenia::IkzeLimitText()
{
    return QStringLiteral("Wpłaty dokonywane na IKZE nie mogą przekroczyć kwoty odpowiadającej 1,2-krotności przeciętnego "
                          "prognozowanego wynagrodzenia miesięcznego na dany rok. Za rok ")
           + QString::number(TaxYear) + QStringLiteral(" limitten wynosi ") + FormatAmount(IkzeLimit, 2, true)
           + QStringLiteral(" zł.");
}

void TfmKreatorKrok_Odliczenia::PrepareControls()
{
    TwzfmKreatorKrok::PrepareControls();
    kre_Odliczenia_labwykrzyknik_3->setText(IkzeLimitText());
    const bool spouse = steps::SpouseChosen(*this);
    // Person 0 stands for either person, as used by the IKZE heading and m_art27g: such a panel
    // shows if person 1 or person 2 has the form.
    const auto exists = [this](std::uint8_t kind, std::uint8_t person) {
        return person == 0 ? HasForm(*this, kind, 1) || HasForm(*this, kind, 2) : HasForm(*this, kind, person);
    };
    for (const TPanel& p : m_panels)
        p.panel->setVisible(exists(p.kind, p.person) && (!p.spouseOnJoint || spouse));
    m_art27g->setVisible(exists(FormKind::PIT36L, 0));
}

void TfmKreatorKrok_Odliczenia::ValueChanged(QObject* sender)
{
    TwzfmKreatorKrok::ValueChanged(sender);
    const bool spouse = steps::SpouseChosen(*this);
    for (const Allowed& a : AllowedAmounts) {
        TQvrReport* form = FormOf(a.kind, a.person);
        // Rows whose form is absent are skipped, so the fields of hidden panels keep their last
        // allowed amount.
        if (!form || (a.spouseOnJoint && !spouse))
            continue;
        // The base handler runs first. Then each remaining field receives the restricted value
        // reported by its return's cell.
        Amount(QString::fromLatin1(a.field))->SetRestrictedValue(form->FindCell(QString::fromLatin1(a.cell))->GetRestrictedAsFloat());
    }
}

void TfmKreatorKrok_Odliczenia::TransferToForms()
{
    TwzfmKreatorKrok::TransferToForms();
    const auto amount = [this](const char* rest) { return Amount(QStringLiteral("kom_") + QString::fromLatin1(rest))->Value(); };
    const auto text = [this](const char* rest) { return Text(QStringLiteral("kom_") + QString::fromLatin1(rest))->text(); };
    // All PIT-36 amounts go to person 1's joint return, with the spouse's amounts in cells of
    // their own names.
    if (TQvrReport* pit36 = FormOf(FormKind::PIT36, 1)) {
        for (const char* cell : {"pit36_dodatkowa_obnizka_podatnik", "pit36_dochod_zw_podatnik",
                                 "pit36_dochod_zw_art21_ust1_pkt63a_podatnik", "pit36_straty_lata_ub"})
            WriteCell(pit36, QStringLiteral("kom_") + QString::fromLatin1(cell), amount(cell));
        // One loss source for both persons.
        WriteText(pit36, QStringLiteral("kom_pit36_straty_lata_ub_zrodla"), text("pit36_straty_lata_ub_zrodla"));
        // With no spouse chosen, the spouse cells are not written, so they keep whatever the
        // return already holds.
        if (steps::SpouseChosen(*this))
            for (const char* cell : {"pit36_straty_lata_ub_malz", "pit36_dochod_zw_art21_ust1_pkt63a_malzonek",
                                     "pit36_dochod_zw_malzonek", "pit36_dodatkowa_obnizka_malzonek"})
                WriteCell(pit36, QStringLiteral("kom_") + QString::fromLatin1(cell), amount(cell));
    }
    // Pass p = 1 reads the taxpayer's fields and pass p = 2 reads the _malz ones. Each kind is
    // written only to a return that exists for that person.
    for (std::uint8_t p = 1; p <= 2; ++p) {
        const bool own = p == 1;
        if (TQvrReport* pit38 = FormOf(FormKind::PIT38, p))
            WriteCell(pit38, QStringLiteral("kom_pit38_straty_lata_ub"),
                      amount(own ? "pit38_straty_lata_ub" : "pit38_straty_lata_ub_malz"));
        if (TQvrReport* pit36l = FormOf(FormKind::PIT36L, p)) {
            WriteCell(pit36l, QStringLiteral("kom_pit36L_straty_lata_ub"),
                      amount(own ? "pit36L_straty_lata_ub" : "pit36L_straty_lata_ub_malz"));
            WriteText(pit36l, QStringLiteral("kom_pit36L_straty_lata_ub_zrodla"),
                      text(own ? "pit36L_straty_lata_ub_zrodla" : "pit36L_straty_lata_ub_zrodla_malz"));
            WriteCell(pit36l, QStringLiteral("kom_pit36L_IKZE"), amount(own ? "pit36L_IKZE_pod" : "pit36L_IKZE_malz"));
            WriteCell(pit36l, QStringLiteral("kom_pit36L_ulga_art27g"),
                      amount(own ? "pit36L_ulga_art27g" : "pit36L_ulga_art27g_malz"));
        }
        if (TQvrReport* pit28 = FormOf(FormKind::PIT28, p))
            WriteCell(pit28, QStringLiteral("kom_pit28_straty_lata_ub"),
                      amount(own ? "pit28_straty_lata_ub" : "pit28_straty_lata_ub_malz"));
    }
}

ZEN_REGISTER_STEP_CLASS(TfmKreatorKrok_Odliczenia);
