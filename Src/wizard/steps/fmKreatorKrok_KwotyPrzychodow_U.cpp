/*
 * Gathers each person's revenue, costs and advances for the main returns' special income groups:
 * special agricultural production, rental, property sales, other sources, monthly advances and the
 * PIT-39 sale. Each group is a panel with a label and two person parts, and DecidePanels works out
 * which parts apply from the persons' income-source steps, the farming step and the returns that
 * exist. Fields are not stored; they are found by object name, the spouse's ending in "_malz".
 * PrepareControls applies those decisions, renames labels that would otherwise be ambiguous and
 * moves the single exempt-income help button. TransferToForms runs DecidePanels again, then writes
 * into the PIT-36, each person's PIT-39 and PIT-36L, and the shared revenue helpers.
 */
#include "fmKreatorKrok_KwotyPrzychodow_U.h"

#include "Cells_PIT36L.h"
#include "Cells_PIT39.h"
#include "FormKinds_U.h"
#include "IncomeCards_U.h"
#include "StepBuild_U.h"
#include "TorvanButton.h"
#include "TorvanCombo.h"

#include <QGridLayout>
#include <QHBoxLayout>

using namespace steps;

namespace {

const QString Prefix = QStringLiteral("kre_KwotyPrzychodow_");

// The field-name ending of a person: none for the taxpayer (1) and "_malz" for the spouse (2).
QString suffix(int person) { return person == 2 ? QStringLiteral("_malz") : QString(); }

struct AmountDesign {
    const char* field;
    const char* caption;
};

// Indexed by month minus one.
const char* const MonthNames[] = {"styczeń", "luty",     "marzec",   "kwiecień", "maj",         "czeriwec",
                                  "lipiec",  "sierpień", "wrzesień", "październik", "listopad", "grudzień"};
const char* const Quarters[] = {"I kwartał", "II kwartał", "III kwartał", "IV kwartał"};

} // namespace

TfmKreatorKrok_KwotyPrzychodow::TfmKreatorKrok_KwotyPrzychodow()
{
    // A group panel with its label and the two persons' parts, the spouse's
    // named with the part suffix the group uses.
    // The law-help buttons of a group follow its label.
    auto group = [this](const QString& key, const QString& caption, const QString& spousePart,
                        const QList<AmountDesign>& amounts, const QStringList& helpTopics = {}) {
        Group g;
        g.key = key;
        g.panel = QuestionPanel(*this, Prefix + QStringLiteral("pan_") + key);
        g.label = TextRow(g.panel, caption, true);
        g.label->setObjectName(Prefix + QStringLiteral("lab_") + key);
        for (const QString& topic : helpTopics)
            HelpButton(g.label->parentWidget(), Prefix + QStringLiteral("par_") + topic);
        // Groups without a caption hide the whole label row, including any help buttons in it.
        if (caption.isEmpty())
            g.label->parentWidget()->hide();
        for (int p = 1; p <= 2; ++p) {
            auto* part = new QFrame(g.panel);
            part->setObjectName(Prefix + QStringLiteral("pan_") + key + (p == 1 ? QStringLiteral("_pod") : spousePart));
            part->setLayout(new QVBoxLayout);
            part->layout()->setContentsMargins(12, 2, 0, 2);
            g.panel->layout()->addWidget(part);
            Label(part, p == 1 ? QStringLiteral("Podatnik") : QStringLiteral("Małżonek"));
            for (const AmountDesign& a : amounts) {
                // The fields are not kept anywhere; Field() looks them up by this object name.
                CardAmount(part, Prefix + QStringLiteral("kom_") + QString::fromLatin1(a.field) + suffix(p),
                           QString::fromUtf8(a.caption));
            }
            // Parts are stored at index 1 and 2, by person number.
            g.part[p] = part;
        }
        // GroupOf finds groups by key in this list; the monthly-advance code below relies on its
        // group being the last one appended.
        m_groups << g;
    };
    const QString agricultural = QStringLiteral("Przychody z działów specjalnych produkcji rolnej:");
    group(QStringLiteral("pit36_doch_rolna"), agricultural, QStringLiteral("_malz"),
          {{"pit36_doch_zaliczka_rolna", "Kwota zaliczki:"}});
    group(QStringLiteral("pit36_doch_rolna_szacunkowa"), QString(), QStringLiteral("_mal"),
          {{"pit36_doch_przych_rolna", "Kwota przychodu:"}});
    group(QStringLiteral("pit36_doch_najem"), QStringLiteral("Przychody z najmu lub dzierżawy"), QStringLiteral("_malz"),
          {{"pit36_doch_przych_najem", "Kwota przychodu:"},
           {"pit36_doch_koszt_najem", "Kwota kosztów uzyskania przychodu:"},
           {"pit36_doch_zaliczka_najem", "Kwota zaliczki:"}});
    group(QStringLiteral("pit36_doch_zbycie_nieruchomosci"),
          QStringLiteral("Przychody ze zbycia nieruchomości - rzeczy określonych w art. 10 ust. 1 pkt 8 lit.d:"),
          QStringLiteral("_malz"),
          {{"pit36_doch_przych_zbycie_nieruchomosci", "Kwota przychodu:"},
           {"pit36_doch_koszt_zbycie_nieruchomosci", "Kwota kosztów uzyskania przychodu:"}},
          {QStringLiteral("Art_10_ust1_pkt8_litd")});
    group(QStringLiteral("pit36_37_doch_inne"), QStringLiteral("Przychody z innych źródeł:"), QStringLiteral("_malz"),
          {{"pit36_37_doch_przych_inne", "Kwota przychodu:"},
           {"pit36_37_doch_koszt_inne", "Kwota kosztów uzyskania przychodu:"},
           {"pit36_37_doch_zaliczka_inne", "Kwota zaliczki:"}});

    // The monthly advances, three months to a quarter.
    group(QStringLiteral("pit36_doch_dzialanosc"),
          QStringLiteral("Dodatkowe zaliczki od pozostałych przychodów, w których podatnik zobowiązany jest sam naliczyć i "
                         "opłacić podatek:"),
          QStringLiteral("_malz"), {});
    for (int p = 1; p <= 2; ++p) {
        QFrame* part = m_groups.last().part[p];
        // Item 0 of the part is the person label, the first widget the group lambda adds to it.
        static_cast<QLabel*>(part->layout()->itemAt(0)->widget())
            ->setText(p == 1 ? QStringLiteral("Podatnik:") : QStringLiteral("Małżonek:"));
        auto* months = new QWidget(part);
        auto* grid = new QGridLayout(months);
        grid->setContentsMargins(0, 0, 0, 0);
        part->layout()->addWidget(months);
        // Two quarters side by side, the second half-year below the first.
        for (int m = 1; m <= 12; ++m) {
            // Example: month 5 is quarter 1, so column 2, top row 0 and row 2; month 10 is quarter
            // 3, so column 2, top row 4 and row 5. Each quarter title takes the row above its
            // three months.
            const int quarter = (m - 1) / 3, column = (quarter % 2) * 2, top = (quarter / 2) * 4;
            if ((m - 1) % 3 == 0)
                grid->addWidget(new QLabel(QString::fromUtf8(Quarters[quarter]), months), top, column, 1, 2);
            const int row = top + 1 + (m - 1) % 3;
            grid->addWidget(new QLabel(QString::fromUtf8(MonthNames[m - 1]), months), row, column);
            auto* combo = new TTorvanComboFloat(months);
            // For example "kre_KwotyPrzychodow_kom_pit36_36L_podatek_art44_ust1_1a_7_3_malz" for
            // the spouse's March advance.
            combo->setObjectName(Prefix + QStringLiteral("kom_pit36_36L_podatek_art44_ust1_1a_7_") + QString::number(m)
                                 + suffix(p));
            combo->SetDecimalPlaces(2);
            combo->setFixedSize(130, 24);
            grid->addWidget(combo, row, column + 1);
        }
        // The stretch in the empty column 4 keeps both quarter columns packed to the left.
        grid->setColumnStretch(4, 1);
        grid->setColumnMinimumWidth(2, 110);
        grid->setHorizontalSpacing(10);
    }

    group(QStringLiteral("pit36L_doch_rolna"), agricultural, QStringLiteral("_malz"),
          {{"pit36L_doch_zaliczka_rolna", "Kwota zaliczki:"}});
    group(QStringLiteral("pit36L_doch_rolna_szacunkowa"), QString(), QStringLiteral("_mal"),
          {{"pit36L_doch_przych_rolna", "Kwota przychodu:"}});
    group(QStringLiteral("pit39_przychod"),
          QStringLiteral("Przychody z odpłatnego zbycia nieruchomości i praw majątkowych, o których mowa w art.10 ust.1 "
                         "pkt 8 lit.a-c ustawy"),
          QStringLiteral("_malz"),
          {{"pit39_przychod", "Kwota przychodu:"},
           {"pit39_koszt", "Kwota kosztów uzyskania przychodu:"},
           {"pit39_suma_amortyzacji", "Suma odpisów amortyzacyjnych:"},
           {"pit39_dochod_zwolniony_art21_ust1pkt131", "Kwota dochodu zwolnionego na podstawie art.21 ust. 1 pkt 131"}},
          {QStringLiteral("Art_10_ust_1_pkt_8_lit_a_c")});
    // The exempt income's law help stands beside the first exempt amount
    // shown (PrepareControls moves it).
    m_exemptHelp = HelpButton(Field(QStringLiteral("pit39_dochod_zwolniony_art21_ust1pkt131"), 1)->parentWidget(),
                              Prefix + QStringLiteral("par_Art_21_ust_1_pkt_131"));
    PlaceExemptHelp(1);
}

void TfmKreatorKrok_KwotyPrzychodow::PlaceExemptHelp(int person)
{
    TTorvanComboFloat* field = Field(QStringLiteral("pit39_dochod_zwolniony_art21_ust1pkt131"), person);
    QWidget* row = field->parentWidget();
    // The button leaves its current row's layout before it is inserted again, possibly into the
    // same row.
    m_exemptHelp->parentWidget()->layout()->removeWidget(m_exemptHelp);
    if (m_exemptHelp->parentWidget() != row) {
        // Qt hides a widget when it is moved to another parent, so it has to be shown again.
        m_exemptHelp->setParent(row);
        m_exemptHelp->show();
    }
    auto* layout = static_cast<QHBoxLayout*>(row->layout());
    // The button goes directly after the field in that row.
    layout->insertWidget(layout->indexOf(field) + 1, m_exemptHelp);
}

TfmKreatorKrok_KwotyPrzychodow::Group* TfmKreatorKrok_KwotyPrzychodow::GroupOf(const QString& key)
{
    // Linear search by key; an unknown key gives nullptr.
    for (Group& g : m_groups)
        if (g.key == key)
            return &g;
    return nullptr;
}

TTorvanComboFloat* TfmKreatorKrok_KwotyPrzychodow::Field(const QString& field, int person) const
{
    // Example: field "pit39_koszt" for person 2 looks up
    // "kre_KwotyPrzychodow_kom_pit39_koszt_malz".
    return findChild<TTorvanComboFloat*>(Prefix + QStringLiteral("kom_") + field + suffix(person));
}

double TfmKreatorKrok_KwotyPrzychodow::Value(const QString& field, int person) const
{
    const TTorvanComboFloat* f = Field(field, person);
    // A field that does not exist reads as 0.
    return f ? f->Value() : 0;
}

void TfmKreatorKrok_KwotyPrzychodow::DecidePanels()
{
    const bool spouse = steps::SpouseChosen(*this);
    // Indexed by person number, with slot 0 unused; the spouse's step is looked up only when a
    // spouse was chosen.
    TwzfmKreatorKrok* sources[3] = {nullptr, FindStep(*this, QStringLiteral("fmKreatorKrok_ZrodlaPrzychodow"), 1),
                                    spouse ? FindStep(*this, QStringLiteral("fmKreatorKrok_ZrodlaPrzychodowMalzonka"), 2)
                                           : nullptr};
    TwzfmKreatorKrok* farming = FindStep(*this, QStringLiteral("fmKreatorKrok_DzialySpecjalneProdukcjiRolnej"), 0);
    // A box of a person's income-source step, by its role.
    const auto ticked = [&](int p, const QString& role) {
        const QString name = p == 1 ? QStringLiteral("kre_ZrodlaPrzychodow_") + role
                                    : QStringLiteral("kre_ZrodlaPrzychodowMalzonka_") + role + QStringLiteral("_malz");
        return ControlChecked(sources[p], name);
    };
    // The farming step's "nie" box for the person selects the estimated-revenue group.
    const auto estimated = [&](int p) {
        return ControlChecked(farming, QStringLiteral("kre_DzialySpecjalneProdukcjiRolnej_ster_pit36_pit36L_czy_kpir_")
                                           + (p == 1 ? QStringLiteral("pod_nie") : QStringLiteral("mal_nie")));
    };
    // PIT-36 and PIT-37 are checked for person 1 only, since they are the joint returns; PIT-36L
    // and PIT-39 are checked per person below.
    const bool pit36 = HasForm(*this, FormKind::PIT36, 1), pit37 = HasForm(*this, FormKind::PIT37, 1);
    for (int p = 1; p <= 2; ++p) {
        const bool person = sources[p] != nullptr;
        const bool agricultural = ticked(p, QStringLiteral("ster_pit36_36L_produkcja_rolna"));
        // The spouse's movables box keeps the taxpayer step's name.
        const bool movables = ControlChecked(sources[p], p == 1
                                                             ? QStringLiteral("kre_ZrodlaPrzychodow_ster_pit36_zbycie_nieruchomosci")
                                                             : QStringLiteral("kre_ZrodlaPrzychodow_ster_pit36_zbycie_nieruchomosci_malz"));
        const bool pit36L = HasForm(*this, FormKind::PIT36L, std::uint8_t(p));
        const bool pit39 = HasForm(*this, FormKind::PIT39, std::uint8_t(p));
        GroupOf(QStringLiteral("pit36_doch_rolna"))->shown[p] = pit36 && agricultural;
        GroupOf(QStringLiteral("pit36_doch_rolna_szacunkowa"))->shown[p] = pit36 && agricultural && estimated(p);
        GroupOf(QStringLiteral("pit36_doch_najem"))->shown[p] = pit36 && ticked(p, QStringLiteral("ster_pit36_28_najem_dzierzawa"));
        GroupOf(QStringLiteral("pit36_doch_zbycie_nieruchomosci"))->shown[p] = pit36 && movables;
        GroupOf(QStringLiteral("pit36_37_doch_inne"))->shown[p] = (pit36 || pit37) && ticked(p, QStringLiteral("ster_pit36_37_inne"));
        // Monthly advances need no income box, only the person's income-source step and a PIT-36.
        GroupOf(QStringLiteral("pit36_doch_dzialanosc"))->shown[p] = pit36 && person;
        GroupOf(QStringLiteral("pit36L_doch_rolna"))->shown[p] = pit36L && agricultural;
        GroupOf(QStringLiteral("pit36L_doch_rolna_szacunkowa"))->shown[p] = pit36L && agricultural && estimated(p);
        GroupOf(QStringLiteral("pit39_przychod"))->shown[p] =
            pit39 && ticked(p, QStringLiteral("ster_pit39_zbycie_nieruchomosci"));
    }
}

void TfmKreatorKrok_KwotyPrzychodow::PrepareControls()
{
    TwzfmKreatorKrok::PrepareControls();
    DecidePanels();
    for (Group& g : m_groups) {
        for (int p = 1; p <= 2; ++p)
            g.part[p]->setVisible(g.shown[p]);
        // A group's panel shows if either person's part does.
        g.panel->setVisible(g.shown[1] || g.shown[2]);
    }
    const Group* sale = GroupOf(QStringLiteral("pit39_przychod"));
    // The help stays with the taxpayer unless only the spouse's part of the sale group is shown.
    PlaceExemptHelp(sale->shown[1] || !sale->shown[2] ? 1 : 2);
    QLabel* other = GroupOf(QStringLiteral("pit36_37_doch_inne"))->label;
    if (HasForm(*this, FormKind::PIT36, 1))
        other->setText(QStringLiteral("Przychody z innych źródeł dla PIT-36:"));
    // When both returns exist, this text is set last and stays.
    if (HasForm(*this, FormKind::PIT37, 1))
        other->setText(QStringLiteral("Przychody z innych źródeł dla PIT-37:"));
    Group* pit36Farming = GroupOf(QStringLiteral("pit36_doch_rolna"));
    Group* pit36LFarming = GroupOf(QStringLiteral("pit36L_doch_rolna"));
    // isHidden is used because the page itself may not be visible yet. The two farming labels name
    // their return only when both groups show at once.
    const bool both = !pit36Farming->panel->isHidden() && !pit36LFarming->panel->isHidden();
    pit36Farming->label->setText(both ? QStringLiteral("Przychody z działów specjalnych produkcji rolnej dla PIT-36:")
                                      : QStringLiteral("Przychody z działów specjalnych produkcji rolnej:"));
    pit36LFarming->label->setText(both ? QStringLiteral("Przychody z działów specjalnych produkcji rolnej dla PIT-36L:")
                                       : QStringLiteral("Przychody z działów specjalnych produkcji rolnej:"));
}

void TfmKreatorKrok_KwotyPrzychodow::WireControls() { TwzfmKreatorKrok::WireControls(); }

void TfmKreatorKrok_KwotyPrzychodow::TransferToForms()
{
    TwzfmKreatorKrok::TransferToForms();
    // The shown flags are recomputed so the transfer follows the current sources, even if
    // PrepareControls has not run since they changed.
    DecidePanels();
    const bool spouse = steps::SpouseChosen(*this);
    if (TQvrReport* pit36 = FormOf(FormKind::PIT36, 1)) {
        // The spouse's amounts go in only when a spouse was chosen.
        for (int p = 1; p <= (spouse ? 2 : 1); ++p) {
            const QString s = suffix(p);
            // The estimated revenue is written only while its group applies; otherwise the cell is
            // left as it is.
            if (GroupOf(QStringLiteral("pit36_doch_rolna_szacunkowa"))->shown[p])
                WriteCell(pit36, QStringLiteral("kom_pit36_doch_przych_rolna") + s,
                          Value(QStringLiteral("pit36_doch_przych_rolna"), p));
            // These three fields share their name with their PIT-36 cell, apart from the "kom_" at
            // the front.
            for (const char* same : {"pit36_doch_zaliczka_rolna", "pit36_doch_koszt_najem", "pit36_doch_zaliczka_najem"})
                WriteCell(pit36, QStringLiteral("kom_") + QString::fromLatin1(same) + s,
                          Value(QString::fromLatin1(same), p));
            // The property-sale group's amounts go under the PIT-36's "odplatne_zbycie" cells.
            WriteCell(pit36, QStringLiteral("kom_pit36_doch_przych_odplatne_zbycie") + s,
                      Value(QStringLiteral("pit36_doch_przych_zbycie_nieruchomosci"), p));
            WriteCell(pit36, QStringLiteral("kom_pit36_doch_koszt_odplatne_zbycie") + s,
                      Value(QStringLiteral("pit36_doch_koszt_zbycie_nieruchomosci"), p));
        }
    }
    // Each person's own PIT-39 and PIT-36L take the person's amounts under
    // the same cell names.
    for (int p = 1; p <= 2; ++p) {
        // Each PIT-39 belongs to one person and takes that person's amounts, whether or not the
        // group is shown.
        if (TQvrReport* pit39 = FormOf(FormKind::PIT39, std::uint8_t(p))) {
            WriteCell(pit39, cells::PIT39::kom_pit39_koszt, Value(QStringLiteral("pit39_koszt"), p));
            WriteCell(pit39, cells::PIT39::kom_pit39_suma_amortyzacji, Value(QStringLiteral("pit39_suma_amortyzacji"), p));
            WriteCell(pit39, cells::PIT39::kom_pit39_dochod_zwolniony_art21_ust1pkt131,
                      Value(QStringLiteral("pit39_dochod_zwolniony_art21_ust1pkt131"), p));
        }
    }
    // The PIT-39 revenue goes through the shared helper instead of a direct write.
    TransferPit39Revenue();
    for (int p = 1; p <= 2; ++p) {
        if (TQvrReport* pit36L = FormOf(FormKind::PIT36L, std::uint8_t(p))) {
            // Like the PIT-36 estimated revenue, this is written only while the group applies.
            if (GroupOf(QStringLiteral("pit36L_doch_rolna_szacunkowa"))->shown[p])
                WriteCell(pit36L, cells::PIT36L::kom_pit36L_doch_przych_rolna,
                          Value(QStringLiteral("pit36L_doch_przych_rolna"), p));
            WriteCell(pit36L, cells::PIT36L::kom_pit36L_doch_zaliczka_rolna,
                      Value(QStringLiteral("pit36L_doch_zaliczka_rolna"), p));
        }
    }
    // The rental, other-income and monthly-advance totals come last, after the direct writes.
    TransferRentalRevenue();
    TransferOtherIncome();
    TransferMonthlyAdvances();
}

ZEN_REGISTER_STEP_CLASS(TfmKreatorKrok_KwotyPrzychodow);
