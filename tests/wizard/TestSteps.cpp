/*
 * Builds minimal wizard steps for tests: each constructor adds captioned question panels to its
 * content through questionPanel and fills them with named controls through control and amount, and
 * RegisterTestSteps registers the seven classes. The start step inserts the income-sources step.
 * That step's CommitChoices writes the taxpayer into the global data node and adds or deletes
 * person 1's PIT-37, and its InsertFollowUpSteps queues one PIT-11 card per counter unit and then
 * the end step. Each RemoveFollowUpSteps drops by frame name what the matching insert added.
 */
#include "TestSteps.h"

#include "DeklaracjeLista_U.h"
#include "FormKinds_U.h"
#include "KreatorDane_U.h"
#include "TorvanButton.h"
#include "TorvanCombo.h"
#include "frmKreator_U.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QSpinBox>
#include <QTabWidget>
#include <QVBoxLayout>

namespace teststeps {

namespace {

// A question panel of the step's content with a caption.
QFrame* questionPanel(TwzfmKreatorKrok& step, const char* name, const QString& caption)
{
    auto* panel = new QFrame(step.Content());
    panel->setObjectName(QString::fromLatin1(name));
    auto* layout = new QVBoxLayout(panel);
    layout->addWidget(new QLabel(caption, panel));
    // Inserting at count() - 1 puts each new panel before the layout's last item, so panels keep
    // their creation order and that last item stays at the end.
    step.ContentLayout()->insertWidget(step.ContentLayout()->count() - 1, panel);
    return panel;
}

// Makes a default-constructed T, names it and appends it to the panel's layout; the panel must
// have a layout, which every panel from questionPanel has.
template <class T>
T* control(QFrame* panel, const char* name)
{
    auto* c = new T;
    c->setParent(panel);
    c->setObjectName(QString::fromLatin1(name));
    panel->layout()->addWidget(c);
    return c;
}

TTorvanComboFloat* amount(QFrame* panel, const char* name)
{
    auto* c = control<TTorvanComboFloat>(panel, name);
    // Money fields get two decimal places and a fixed 160 by 24 size.
    c->SetDecimalPlaces(2);
    c->setFixedSize(160, 24);
    return c;
}

} // namespace

void RegisterTestSteps()
{
    RegisterStepClass(StepClassOf<TfmKreatorKrok_Kreator>());
    RegisterStepClass(StepClassOf<TfmKreatorKrok_ZrodlaPrzychodow>());
    RegisterStepClass(StepClassOf<TfmKreatorKrok_Pit11>());
    RegisterStepClass(StepClassOf<TfmKreatorKrok_Koniec>());
    RegisterStepClass(StepClassOf<TfmKreatorKrok_WyborPodatnika>());
    RegisterStepClass(StepClassOf<TfmKreatorKrok_WyborDeklaracji>());
    RegisterStepClass(StepClassOf<TfmKreatorKrok_WyborPracodawcyPracownika>());
}

// ---------------------------------------------------------------- start

TfmKreatorKrok_Kreator::TfmKreatorKrok_Kreator()
{
    questionPanel(*this, "kre_Kreator_pan_wstep", QStringLiteral("Aby kontynuować, naciśnij klawisz Dalej."));
}

int TfmKreatorKrok_Kreator::InsertFollowUpSteps(bool)
{
    // Inserts the income-sources step right after this one and returns how many steps were added:
    // 1, or 0 if InsertStep fails. passThrough is not used.
    return List->InsertStep(IndexInList() + 1, StepClassOf<TfmKreatorKrok_ZrodlaPrzychodow>(), -1, 0, 0, 1) ? 1 : 0;
}

void TfmKreatorKrok_Kreator::RemoveFollowUpSteps()
{
    List->RemoveStepsByName(QStringLiteral("fmKreatorKrok_ZrodlaPrzychodow"));
}

// ---------------------------------------------------------------- income sources

TfmKreatorKrok_ZrodlaPrzychodow::TfmKreatorKrok_ZrodlaPrzychodow()
{
    panel = questionPanel(*this, "kre_ZrodlaPrzychodow_pan_podatnik", QStringLiteral("Podatnik i źródła przychodów"));
    taxpayer = control<QSpinBox>(panel, "kre_ZrodlaPrzychodow_ster_podatnik");
    surname = control<QLineEdit>(panel, "kre_ZrodlaPrzychodow_kom_nazwisko");
    pit37 = control<QCheckBox>(panel, "kre_ZrodlaPrzychodow_ster_pit37");
    pit37->setText(QStringLiteral("PIT-37"));
    pit11Count = control<QSpinBox>(panel, "kre_ZrodlaPrzychodow_ster_liczba_pit11");
}

// Because unticking deletes, a later commit removes a PIT-37 that an earlier commit added. The id
// and surname go into the global node as pod_DBID and pod_Nazwisko.
void TfmKreatorKrok_ZrodlaPrzychodow::CommitChoices()
{
    TKreatorDaneNode* g = Data->GetGlobalNode();
    g->SetInt(QStringLiteral("pod_DBID"), taxpayer->value());
    g->SetString(QStringLiteral("pod_Nazwisko"), surname->text());
    if (pit37->isChecked())
        Data->Forms().AddForm(FormKind::PIT37, 1, Host);
    else
        Data->Forms().DeleteFormByKind(FormKind::PIT37, 1);
}

// Inserting at self + 1 + inserted keeps the cards in card order right after this step, with no
// gap when an insertion fails. With a counter of 2 the cards land at self + 1 and self + 2, the
// end step at self + 3, and 3 is returned. A counter of 0 inserts only the end step.
int TfmKreatorKrok_ZrodlaPrzychodow::InsertFollowUpSteps(bool)
{
    const int self = IndexInList();
    int inserted = 0;
    for (int card = 0; card < pit11Count->value(); ++card)
        if (List->InsertStep(self + 1 + inserted, StepClassOf<TfmKreatorKrok_Pit11>(), self, card, 0, 1))
            ++inserted;
    if (List->InsertStep(self + 1 + inserted, StepClassOf<TfmKreatorKrok_Koniec>(), -1, 0, 0, 0))
        ++inserted;
    return inserted;
}

void TfmKreatorKrok_ZrodlaPrzychodow::RemoveFollowUpSteps()
{
    // Removal goes by frame name rather than position, so it needs no count of the cards that were
    // inserted.
    List->RemoveStepsByName(QStringLiteral("fmKreatorKrok_Pit11"));
    List->RemoveStepsByName(QStringLiteral("fmKreatorKrok_Koniec"));
}

// ---------------------------------------------------------------- PIT-11 card

TfmKreatorKrok_Pit11::TfmKreatorKrok_Pit11()
{
    QFrame* who = questionPanel(*this, "kre_Pit11_pan_pracodawca", QStringLiteral("Pracodawca"));
    employer = control<QLineEdit>(who, "kre_Pit11_ster_pracodawca");
    link = control<TTorvanButton>(who, "kre_Pit11_link_numer_1");
    link->setText(QStringLiteral("?"));
    link->setFixedSize(24, 20);
    link->setToolTip(QStringLiteral("http://127.0.0.1/pit-11"));
    partner = control<TTorvanButton>(who, "kre_Pit11_kalmora_1");
    partner->setText(QStringLiteral("PORTAL"));
    partner->setFixedSize(80, 20);
    QFrame* amounts = questionPanel(*this, "kre_Pit11_pan_kwoty", QStringLiteral("Kwoty z PIT-11"));
    revenue = amount(amounts, "kre_Pit11_kom_pit36_37_praca_przychod");
    advance = amount(amounts, "kre_Pit11_kom_pit36_37_praca_zaliczka");
    social = amount(amounts, "kre_Pit11_kom_pit36_37_skladki_spoleczne");
}

QString TfmKreatorKrok_Pit11::GetStepCaption() const
{
    // Card numbers start at 0: card 0 shows no number, and card 2 shows (3).
    return CardNumber == 0 ? QStringLiteral("Przepisz PIT-11")
                           : QStringLiteral("Przepisz PIT-11 (%1)").arg(CardNumber + 1);
}

void TfmKreatorKrok_Pit11::TransferToForms()
{
    // Each operation sums over every feeding step in the list, not only this card, so a call from
    // one card writes the totals of all cards.
    TransferEmploymentRevenue();
    TransferEmploymentAdvances();
    TransferSocialContributions();
}

// ---------------------------------------------------------------- end

TfmKreatorKrok_Koniec::TfmKreatorKrok_Koniec()
{
    questionPanel(*this, "kre_Koniec_pan_podsumowanie", QStringLiteral("Formularze są gotowe."));
}

// ---------------------------------------------------------------- active declarations

TfmKreatorKrok_WyborPodatnika::TfmKreatorKrok_WyborPodatnika()
{
    QFrame* panel = questionPanel(*this, "kre_WyborPodatnika_pan_podatnik", QStringLiteral("Podatnik"));
    taxpayer = control<QSpinBox>(panel, "kre_WyborPodatnika_ster_podatnik");
}

void TfmKreatorKrok_WyborPodatnika::CommitChoices()
{
    // Only the id is written, since this step has no surname field.
    Data->GetGlobalNode()->SetInt(QStringLiteral("pod_DBID"), taxpayer->value());
}

TfmKreatorKrok_WyborDeklaracji::TfmKreatorKrok_WyborDeklaracji()
{
    QFrame* panel = questionPanel(*this, "kre_WyborDeklaracji_pan_deklaracje", QStringLiteral("Deklaracje"));
    pit37 = control<QCheckBox>(panel, "kre_WyborDeklaracji_ster_pit37");
    pit37->setText(QStringLiteral("PIT-37"));
    // The choice adds the form at once, so that Next finds it.
    connect(pit37, &QCheckBox::toggled, this, [this] { CommitChoices(); });
}

void TfmKreatorKrok_WyborDeklaracji::CommitChoices()
{
    // Without Data the call returns at once, so a toggle at that point changes no form.
    if (!Data)
        return;
    if (pit37->isChecked())
        Data->Forms().AddForm(FormKind::PIT37, 1, Host);
    else
        Data->Forms().DeleteFormByKind(FormKind::PIT37, 1);
}

// ---------------------------------------------------------------- employer forms

TfmKreatorKrok_WyborPracodawcyPracownika::TfmKreatorKrok_WyborPracodawcyPracownika()
{
    // Only a caption panel: no controls and no overrides beyond the caption.
    questionPanel(*this, "kre_WyborPracodawcyPracownika_pan_pracodawca", QStringLiteral("Pracodawca"));
}

} // namespace teststeps
