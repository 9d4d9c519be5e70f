/*
 * Builds, for each of six income deductions, a taxpayer panel and a spouse panel with an amount
 * field. Only the deductions ticked in the relief choice step are shown, and the amounts are
 * copied into the PIT/O annex of every return that carries one. The constructor fills `deductions`
 * in table order and keeps each deduction's panels and fields in its entry. PrepareControls
 * decides visibility per carrier, ValueChanged shows beside each amount the part the annex
 * accepts, and TransferToForms writes the cells. The IKZE amount is capped at IkzeLimit, both by a
 * button and on leaving the field, and the internet amount is zeroed and locked while its
 * earlier-years box is ticked.
 */
#include "fmKreatorKrok_OdliczeniaOdDochodu_U.h"

#include "FormKinds_U.h"
#include "QvrCustomCell.h"
#include "QvrReport.h"
#include "StepBuild_U.h"
#include "TorvanButton.h"
#include "TorvanCombo.h"
#include "fmKreatorKrok_ZrodlaUlgOdliczen_U.h"

#include <QCheckBox>
#include <QLineEdit>

using namespace steps;

namespace {

// Prefix of every object name this step creates; the matching annex cell names are the same names
// without it, e.g. field kre_OdliczeniaOdDochodu_kom_pitO_IKZE_podatnik and cell
// kom_pitO_IKZE_podatnik.
const QString P = QStringLiteral("kre_OdliczeniaOdDochodu_");

struct Texts {
    const char* choiceBox;
    const char* stem;
    const char* question;
    const char* taxpayerLabel;
    const char* spouseLabel;
};

// One row per deduction, in the order the panels are built and stored in `deductions`. The stem
// names both the panels and the annex cells. Stems are also matched as literals further down
// ("inne", "internet", "IKZE", "rehabilitacja", "nowe_technologie", "zwrot_swiadczen"), so
// renaming one here changes behaviour.
const Texts AllTexts[] = {
    {"dochod_cele_rehabilitacyjne", "rehabilitacja",
     "Podaj kwotę wydatków na cele rehabilitacyjne oraz wydatków związanych z ułatwieniem wykonywania czynności "
     "życiowych",
     "Kwota wydatków:", "Kwota wydatków małżonka:"},
    {"dochod_zwrot_swiadczen", "zwrot_swiadczen",
     "Podaj kwotę zwrotu nienależnie pobranych świadczeń, które uprzednio zwiększyły dochód podlegający "
     "opodatkowaniu, jeżeli nie zostały potrącone przez płatnika",
     "Kwota zwrotu:", "Kwota zwrotu małżonka:"},
    {"dochod_internet", "internet", "Podaj kwotę wydatków z tytułu użytkowania sieci Internet (art. 26 ust. 1 pkt 6a)",
     "Kwota wydatków:", "Kwota wydatków małżonka:"},
    {"dochod_technologie", "nowe_technologie", "Podaj kwotę wydatków na nabycie nowych technologii", "Kwota wydatków:",
     "Kwota wydatków małżonka:"},
    {"dochod_IKZE", "IKZE", "Podaj kwotę wpłaty na indywidualne konto zabezpieczenia emerytalnego (IKZE)",
     "Kwota wpłaty:", "Kwota wpłaty małżonka:"},
    {"dochod_inne_ulgi", "inne", "Podaj kwotę innych ulg od dochodu oraz podaj ich rodzaj", "Kwota wydatków:",
     "Kwota wydatków małżonka:"},
};

// Index 0 is the taxpayer and 1 the spouse; the word ends every panel, field and cell name built
// from a stem.
const char* const Persons[2] = {"podatnik", "malzonek"};

} // namespace

TfmKreatorKrok_OdliczeniaOdDochodu::TfmKreatorKrok_OdliczeniaOdDochodu()
{
    for (const Texts& t : AllTexts) {
        Deduction d{t.choiceBox, QString::fromLatin1(t.stem)};
        for (int who = 0; who < 2; ++who) {
            const QString person = QString::fromLatin1(Persons[who]);
            // Only the taxpayer's panel carries the question; the spouse's panel follows it
            // without one.
            QFrame* panel = QuestionPanel(*this, P + QStringLiteral("pan_pitO_") + d.stem + u'_' + person,
                                          who == 0 ? QString::fromUtf8(t.question) : QString());
            // The kind of other deductions is asked once, above the taxpayer's amount, and is a
            // single text shared by both persons.
            if (who == 0 && d.stem == QLatin1String("inne")) {
                QWidget* row = Row(panel);
                Label(row, QStringLiteral("Rodzaj ulg"));
                kre_OdliczeniaOdDochodu_kom_pitO_inne_rodzaj = Add<QLineEdit>(row, P + QStringLiteral("kom_pitO_inne_rodzaj"));
                kre_OdliczeniaOdDochodu_kom_pitO_inne_rodzaj->setMaxLength(100);
            }
            TTorvanComboFloat* field = relief::AmountRow(panel, P + QStringLiteral("kom_pitO_") + d.stem + u'_' + person,
                                              QString::fromUtf8(who == 0 ? t.taxpayerLabel : t.spouseLabel));
            if (d.stem == QLatin1String("IKZE")) {
                // The MAKS. button goes straight after the amount in the row's layout, which the
                // static_cast takes to be a QHBoxLayout set on the field's parent.
                auto* max = new TTorvanButton(QStringLiteral("MAKS."), field->parentWidget());
                max->setObjectName(P + QStringLiteral("btn_pitO_IKZE_") + person);
                auto* row = static_cast<QHBoxLayout*>(field->parentWidget()->layout());
                row->insertWidget(row->indexOf(field) + 1, max);
                // Clicking fills in the limit as both value and restricted value, then calls
                // ValueChanged so the accepted part is refreshed from the annex as if the amount
                // had been typed.
                connect(max, &QPushButton::clicked, this, [this, field] {
                    field->SetValue(IkzeLimit);
                    field->SetRestrictedValue(IkzeLimit);
                    ValueChanged(field);
                });
                // On leaving the field, an amount above the limit is cut back to it (6000 becomes
                // 5115.60); amounts at or below the limit are kept.
                field->OnExitControl = [](TTorvanCombo* c) {
                    auto* f = static_cast<TTorvanComboFloat*>(c);
                    if (f->Value() > IkzeLimit) {
                        f->SetValue(IkzeLimit);
                        f->SetRestrictedValue(IkzeLimit);
                    }
                };
            }
            if (d.stem == QLatin1String("internet") && who == 0) {
                // The law's text of the relief, beside the amount.
                auto* row = static_cast<QHBoxLayout*>(field->parentWidget()->layout());
                // The help button is taken out of the row and put back right after the amount, so
                // it sits beside it.
                TTorvanButton* law = HelpButton(field->parentWidget(), P + QStringLiteral("par_Art_26_ust_1_pkt_6a"));
                row->removeWidget(law);
                row->insertWidget(row->indexOf(field) + 1, law);
            }
            if (d.stem == QLatin1String("internet")) {
                Label(panel, who == 0 ? QStringLiteral("Podatnik korzystał z ulgi internetowej w rozliczeniach:")
                                      : QStringLiteral("Małżonek korzystał z ulgi internetowej w rozliczeniach:"));
                // Each person gets their own pair of year boxes, kept by index in internetLastYear
                // and internetEarlier.
                internetLastYear[who] = Add<QCheckBox>(
                    panel, P + QStringLiteral("kom_pitO_internet_") + person + QStringLiteral("_rok_ubiegly"),
                    who == 0 ? QStringLiteral("za rok ubiegły") : QStringLiteral("za rok ubiegły małżonka"));
                internetEarlier[who] = Add<QCheckBox>(
                    panel, P + QStringLiteral("kom_pitO_internet_") + person + QStringLiteral("_rok_poprzedzajacy"),
                    QStringLiteral("za rok (lata) poprzedzające rok ubiegły"));
                // ApplyInternetYears runs first, so the amount is already zeroed and locked when
                // ValueChanged refreshes the accepted parts; the last-year box changes no amount,
                // so only ValueChanged runs for it.
                connect(internetEarlier[who], &QCheckBox::clicked, this, [this] {
                    ApplyInternetYears();
                    ValueChanged(nullptr);
                });
                connect(internetLastYear[who], &QCheckBox::clicked, this, [this] { ValueChanged(nullptr); });
            }
            // The text of both warning labels is set later, in PrepareControls.
            if (who == 0 && d.stem == QLatin1String("rehabilitacja"))
                kre_OdliczeniaOdDochodu_labwykrzyknik_1 = Label(panel, QString(), P + QStringLiteral("labwykrzyknik_1"));
            if (who == 0 && d.stem == QLatin1String("IKZE"))
                kre_OdliczeniaOdDochodu_labwykrzyknik_3 = Label(panel, QString(), P + QStringLiteral("labwykrzyknik_3"));
            if (d.stem == QLatin1String("nowe_technologie") && who == 0) {
                Label(panel, QStringLiteral("Kwota odliczenia z tytułu nabycia nowych technologii nie może przekroczyć "
                                            "50% poniesionych wydatków."));
                Label(panel, QStringLiteral("W roku 2016 ulga ta przestała obowiązywać, przysługuje tylko na zasadach "
                                            "praw nabytych, jeżeli rozpoczęto korzystanie z niej w latach ubiegłych."));
            }
            (who == 0 ? d.taxpayerPanel : d.spousePanel) = panel;
            (who == 0 ? d.taxpayer : d.spouse) = field;
        }
        // The entry is appended only after both persons are built, so the copy kept in
        // `deductions` holds both panels and both fields.
        deductions.append(d);
    }
}

QString TfmKreatorKrok_OdliczeniaOdDochodu::GetStepCaption() const { return QStringLiteral("Odliczenia od dochodu"); }

// Linear search by stem; returns nullptr when no deduction has that stem.
TfmKreatorKrok_OdliczeniaOdDochodu::Deduction* TfmKreatorKrok_OdliczeniaOdDochodu::Find(const QString& stem)
{
    for (Deduction& d : deductions)
        if (d.stem == stem)
            return &d;
    return nullptr;
}

// A deduction counts as chosen only when the relief choice step exists and its box is ticked;
// without that step nothing is chosen.
bool TfmKreatorKrok_OdliczeniaOdDochodu::Chosen(const Deduction& d) const
{
    const TfmKreatorKrok_ZrodlaUlgOdliczen* choice = TfmKreatorKrok_ZrodlaUlgOdliczen::Of(*this);
    return choice && choice->Ticked(d.choiceBox);
}

void TfmKreatorKrok_OdliczeniaOdDochodu::WireControls() { TwzfmKreatorKrok::WireControls(); }

void TfmKreatorKrok_OdliczeniaOdDochodu::PrepareControls()
{
    TwzfmKreatorKrok::PrepareControls();
    // Every panel starts hidden, so a deduction that has been unticked since the last visit
    // disappears.
    for (Deduction& d : deductions) {
        d.taxpayerPanel->hide();
        d.spousePanel->hide();
    }
    kre_OdliczeniaOdDochodu_labwykrzyknik_1->setText(
        QStringLiteral("Należy wpisać sumę różnych typów wydatków. Odliczenia niektórych z nich są ograniczone kwotowo "
                       "(np. utrzymanie psa asystującego, opłacenie przewoźnika osób niepełnosprawnych, wydatki na "
                       "samochód – każde z nich do kwoty ")
        + FormatAmount(2280, 2, true)
        + QStringLiteral(" zł, a wydatki na leki – jako nadwyżka ponad 100 zł w każdym z miesięcy)."));
    kre_OdliczeniaOdDochodu_labwykrzyknik_3->setText(
        QStringLiteral("Wpłaty dokonywane na IKZE nie mogą przekroczyć kwoty odpowiadającej 1,2-krotności przeciętnego "
                       "prognozowanego wynagrodzenia miesięcznego na dany rok. Za ubiegły rok limit ten wynosi ")
        + FormatAmount(IkzeLimit, 2, true) + QStringLiteral(" zł."));
    // Without the relief choice step all panels stay hidden and the internet fields keep their
    // enabled state.
    if (!TfmKreatorKrok_ZrodlaUlgOdliczen::Of(*this))
        return;
    const bool spouse = steps::SpouseChosen(*this);
    // A panel shown for any carrier stays shown: with both a PIT-36 and a PIT-28 carrier, the
    // spouse panels appear through the PIT-36.
    for (const relief::Carrier& c : relief::Carriers(*this, FormKind::PITO))
        for (Deduction& d : deductions) {
            if (!Chosen(d))
                continue;
            // A PIT-28 carrier never shows the spouse's panel, and shows no panel at all for new
            // technologies.
            if (c.kind == FormKind::PIT28) {
                if (d.stem != QLatin1String("nowe_technologie"))
                    d.taxpayerPanel->show();
            } else {
                d.taxpayerPanel->show();
                if (spouse)
                    d.spousePanel->show();
            }
        }
    // Runs after the panels are shown, so an earlier-years tick that is still set locks its amount
    // again.
    ApplyInternetYears();
}

void TfmKreatorKrok_OdliczeniaOdDochodu::ApplyInternetYears()
{
    // The internet entry is always in AllTexts, so Find returns a valid pointer here.
    Deduction* internet = Find(QStringLiteral("internet"));
    for (int who = 0; who < 2; ++who) {
        // Without a spouse, the spouse's field and its box are left as they are.
        if (who == 1 && !steps::SpouseChosen(*this))
            break;
        TTorvanComboFloat* field = who == 0 ? internet->taxpayer : internet->spouse;
        // While the earlier-years box is ticked the amount is zeroed and the field disabled;
        // unticking only enables the field again and keeps the zero.
        if (internetEarlier[who]->isChecked()) {
            field->SetValue(0);
            field->SetRestrictedValue(0);
        }
        field->setEnabled(!internetEarlier[who]->isChecked());
    }
}

void TfmKreatorKrok_OdliczeniaOdDochodu::ValueChanged(QObject* sender)
{
    TwzfmKreatorKrok::ValueChanged(sender);
    const bool spouse = steps::SpouseChosen(*this);
    // Beside each amount the part the PIT/O accepts.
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

void TfmKreatorKrok_OdliczeniaOdDochodu::TransferToForms()
{
    TwzfmKreatorKrok::TransferToForms();
    const bool spouse = steps::SpouseChosen(*this);
    // Set when any carrier other than a PIT-28 meets the benefit refund deduction, so
    // TransferBenefitRefunds runs once after the loop, however many such carriers there are.
    bool jointRefund = false;
    for (const relief::Carrier& c : relief::Carriers(*this, FormKind::PITO)) {
        const bool own = c.kind == FormKind::PIT28;
        for (const Deduction& d : deductions) {
            const bool chosen = Chosen(d);
            // On a PIT-28 the refund skips this branch and is written like any other deduction.
            if (d.stem == QLatin1String("zwrot_swiadczen") && !own) {
                // With the refunds of the pension cards, by the step base.
                jointRefund = true;
                continue;
            }
            for (int who = 0; who < 2; ++who) {
                // The spouse's cell is skipped on a PIT-28, and when the deduction is chosen but
                // there is no spouse. An unchosen deduction on another carrier still writes 0 to
                // the spouse's cell.
                if (who == 1 && (own || (chosen && !spouse)))
                    continue;
                const QString person = QString::fromLatin1(Persons[who]);
                const QString cell = QStringLiteral("kom_pitO_") + d.stem + u'_' + person;
                // An unchosen deduction writes 0, false flags and (for "inne") empty text, which
                // clears amounts left from an earlier choice.
                WriteCell(c.annex, cell, chosen ? (who == 0 ? d.taxpayer : d.spouse)->Value() : 0);
                if (d.stem == QLatin1String("internet")) {
                    WriteFlag(c.annex, cell + QStringLiteral("_rok_ubiegly"), chosen && internetLastYear[who]->isChecked());
                    WriteFlag(c.annex, cell + QStringLiteral("_rok_poprzedzajacy"), chosen && internetEarlier[who]->isChecked());
                }
            }
            if (d.stem == QLatin1String("inne"))
                WriteText(c.annex, QStringLiteral("kom_pitO_inne_rodzaj"),
                          chosen ? kre_OdliczeniaOdDochodu_kom_pitO_inne_rodzaj->text() : QString());
        }
    }
    if (jointRefund)
        TransferBenefitRefunds();
}

ZEN_REGISTER_STEP_CLASS(TfmKreatorKrok_OdliczeniaOdDochodu);
