/*
 * Shows a taxpayer panel and a spouse panel for each of four tax deductions ticked in the relief
 * choice step. It keeps beside each amount the part the PIT/O annex accepts and writes the amounts
 * into the annex of each carrier. The constructor builds all panels once in table order and stores
 * them in `deductions`. PrepareControls, ValueChanged and TransferToForms then walk the carriers
 * from relief::Carriers and skip unticked deductions.
 */
#include "fmKreatorKrok_OdliczeniaOdPodatku_U.h"

#include "FormKinds_U.h"
#include "QvrCustomCell.h"
#include "QvrReport.h"
#include "StepBuild_U.h"
#include "TorvanButton.h"
#include "TorvanCombo.h"
#include "fmKreatorKrok_ZrodlaUlgOdliczen_U.h"

#include <QHBoxLayout>
#include <QLineEdit>

using namespace steps;

namespace {

// Prefix of every object name; the annex cell names are these names without the prefix.
const QString P = QStringLiteral("kre_OdliczeniaOdPodatku_");

struct Texts {
    const char* choiceBox;
    const char* stem;
    const char* question;
    const char* taxpayerLabel;
    const char* spouseLabel;
};

// Stems build the panel, field and cell names, e.g. kom_pitO_ulga_art27_podatnik; "ulga_art27" and
// "inne_pod" are also matched as literals below.
const Texts AllTexts[] = {
    {"podatek_wyszkolenie_uczniow", "uczniowie",
     "Podaj ulgę za wyszkolenie uczniów lub z tytułu zatrudnienia pracowników w celu przygotowania zawodowego",
     "Kwota ulgi:", "Kwota ulgi małżonka:"},
    {"podatek_pomoc_domowa", "ub_spoleczne",
     "Podaj składki na ubezpieczenia społeczne opłacone przez osobę prowadzącą gospodarstwo domowe z tytułu zawarcia "
     "umowy aktywizacyjnej z osoba bezrobotną",
     "Kwota składek:", "Kwota składek małżonka:"},
    {"podatek_ulga_art27g", "ulga_art27", "Podaj kwotę ulgi, o której mowa w art.27g ustawy", "Kwota ulgi:",
     "Kwota ulgi małżonka:"},
    {"podatek_inne_odliczenia", "inne_pod", "Podaj kwotę i rodzaj innych ulg od podatku", "Kwota ulg:",
     "Kwota ulg małżonka:"},
};

} // namespace

TfmKreatorKrok_OdliczeniaOdPodatku::TfmKreatorKrok_OdliczeniaOdPodatku()
{
    for (const Texts& t : AllTexts) {
        Deduction d{t.choiceBox, QString::fromLatin1(t.stem)};
        d.taxpayerPanel = QuestionPanel(*this, P + QStringLiteral("pan_pitO_") + d.stem + QStringLiteral("_podatnik"),
                                        QString::fromUtf8(t.question));
        if (d.stem == QLatin1String("ulga_art27"))
            Label(d.taxpayerPanel, QStringLiteral("Ulga abolicyjna przysługuje tylko w przypadku osiągania dochodów z "
                                                  "zagranicy."),
                  P + QStringLiteral("imgwykrzyknik_2"));
        d.taxpayer = relief::AmountRow(d.taxpayerPanel, P + QStringLiteral("kom_pitO_") + d.stem + QStringLiteral("_podatnik"),
                            QString::fromUtf8(t.taxpayerLabel));
        if (d.stem == QLatin1String("ulga_art27")) {
            // The law's text of the relief, beside the amount.
            auto* row = static_cast<QHBoxLayout*>(d.taxpayer->parentWidget()->layout());
            TTorvanButton* law = HelpButton(d.taxpayer->parentWidget(), P + QStringLiteral("par_Art_27g"));
            row->removeWidget(law);
            // The help button is moved so it sits right after the taxpayer's amount in the row's
            // horizontal layout.
            row->insertWidget(row->indexOf(d.taxpayer) + 1, law);
        }
        // The kind of other deductions is a single text, asked only in the taxpayer's panel and
        // written once per carrier.
        if (d.stem == QLatin1String("inne_pod")) {
            QWidget* row = Row(d.taxpayerPanel);
            Label(row, QStringLiteral("Rodzaj ulg:"));
            kre_OdliczeniaOdPodatku_kom_pitO_inne_pod_rodzaj = Add<QLineEdit>(row, P + QStringLiteral("kom_pitO_inne_pod_rodzaj"));
            kre_OdliczeniaOdPodatku_kom_pitO_inne_pod_rodzaj->setMaxLength(100);
        }
        // The spouse's panel has no question of its own and follows the taxpayer's.
        d.spousePanel = QuestionPanel(*this, P + QStringLiteral("pan_pitO_") + d.stem + QStringLiteral("_malzonek"));
        d.spouse = relief::AmountRow(d.spousePanel, P + QStringLiteral("kom_pitO_") + d.stem + QStringLiteral("_malzonek"),
                          QString::fromUtf8(t.spouseLabel));
        deductions.append(d);
    }
    // The notice panel is not in `deductions`, so PrepareControls never hides it.
    QFrame* notice = QuestionPanel(*this, P + QStringLiteral("pan_uwaga"));
    Label(notice, QStringLiteral("Suma odliczeń od podatku nie może przekroczyć kwot wynikających z innych deklaracji."),
          P + QStringLiteral("imgwykrzyknik_1"));
}

QString TfmKreatorKrok_OdliczeniaOdPodatku::GetStepCaption() const { return QStringLiteral("Odliczenia od podatku"); }

// False when the relief choice step is missing, so then every panel stays hidden.
bool TfmKreatorKrok_OdliczeniaOdPodatku::Chosen(const Deduction& d) const
{
    const TfmKreatorKrok_ZrodlaUlgOdliczen* choice = TfmKreatorKrok_ZrodlaUlgOdliczen::Of(*this);
    return choice && choice->Ticked(d.choiceBox);
}

void TfmKreatorKrok_OdliczeniaOdPodatku::PrepareControls()
{
    TwzfmKreatorKrok::PrepareControls();
    for (Deduction& d : deductions) {
        d.taxpayerPanel->hide();
        d.spousePanel->hide();
    }
    const bool spouse = steps::SpouseChosen(*this);
    // A panel shown for any carrier stays shown; the spouse's panel appears only through a carrier
    // other than a PIT-28, and only when a spouse is chosen.
    for (const relief::Carrier& c : relief::Carriers(*this, FormKind::PITO))
        for (Deduction& d : deductions)
            if (Chosen(d)) {
                d.taxpayerPanel->show();
                if (c.kind != FormKind::PIT28 && spouse)
                    d.spousePanel->show();
            }
}

void TfmKreatorKrok_OdliczeniaOdPodatku::ValueChanged(QObject* sender)
{
    TwzfmKreatorKrok::ValueChanged(sender);
    const bool spouse = steps::SpouseChosen(*this);
    // Each carrier overwrites the restricted values of the one before, so the last carrier in
    // Carriers order decides what is shown beside the amounts.
    for (const relief::Carrier& c : relief::Carriers(*this, FormKind::PITO))
        for (Deduction& d : deductions) {
            if (!Chosen(d))
                continue;
            d.taxpayer->SetRestrictedValue(
                c.annex->FindCell(QStringLiteral("kom_pitO_") + d.stem + QStringLiteral("_podatnik"))->GetRestrictedAsFloat());
            if (c.kind != FormKind::PIT28 && spouse)
                d.spouse->SetRestrictedValue(
                    c.annex->FindCell(QStringLiteral("kom_pitO_") + d.stem + QStringLiteral("_malzonek"))->GetRestrictedAsFloat());
        }
}

void TfmKreatorKrok_OdliczeniaOdPodatku::TransferToForms()
{
    TwzfmKreatorKrok::TransferToForms();
    const bool spouse = steps::SpouseChosen(*this);
    for (const relief::Carrier& c : relief::Carriers(*this, FormKind::PITO))
        for (const Deduction& d : deductions) {
            // For an unticked deduction no cell is written here at all, not even a zero.
            if (!Chosen(d))
                continue;
            WriteCell(c.annex, QStringLiteral("kom_pitO_") + d.stem + QStringLiteral("_podatnik"), d.taxpayer->Value());
            if (c.kind != FormKind::PIT28 && spouse)
                WriteCell(c.annex, QStringLiteral("kom_pitO_") + d.stem + QStringLiteral("_malzonek"), d.spouse->Value());
            // The kind text goes to each carrier together with the amounts of the "inne_pod"
            // deduction.
            if (d.stem == QLatin1String("inne_pod"))
                WriteText(c.annex, QStringLiteral("kom_pitO_inne_pod_rodzaj"),
                          kre_OdliczeniaOdPodatku_kom_pitO_inne_pod_rodzaj->text());
        }
}

ZEN_REGISTER_STEP_CLASS(TfmKreatorKrok_OdliczeniaOdPodatku);
