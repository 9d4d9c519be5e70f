/*
 * Greets the user on the first wizard page and, on leaving it, puts the first three steps of every
 * path into the step list right after itself. The page has only labels and an info button, so
 * there is nothing to transfer. Removing the follow-up steps takes out the same three steps again
 * by class name.
 */
#include "fmKreatorKrok_Kreator_U.h"

#include "StepBuild_U.h"
#include "TorvanButton.h"
#include "fmKreatorKrok_SposobOpodatkowania_U.h"
#include "fmKreatorKrok_WyborPodatnika_U.h"
#include "fmKreatorKrok_ZrodlaPrzychodow_U.h"

using namespace steps;

TfmKreatorKrok_Kreator::TfmKreatorKrok_Kreator()
{
    // All page text sits in one question panel; the info button and its note share a row under it.
    QFrame* panel = QuestionPanel(*this, QStringLiteral("kre_Kreator_pan_wstep"), QStringLiteral("KREATOR"));
    Label(panel, QStringLiteral("Wybrałeś wypełnianie deklaracji podatkowych za pomocą kreatora.\r\nDzięki niemu bez "
                                "większych trudności wypełnisz rozmaite formularze PIT."));
    Label(panel, QStringLiteral("Aby kontynuować, naciśnij klawisz Dalej."));
    QWidget* note = Row(panel);
    kre_Kreator_imginfo_1 = Add<TTorvanButton>(note, QStringLiteral("kre_Kreator_imginfo_1"), QStringLiteral("i"));
    kre_Kreator_imginfo_1->setFixedSize(22, 22);
    Label(note, QStringLiteral("Ilekroć w programie mowa jest o artykule z ustawy - oznacza to Ustawę o Podatku "
                               "dochodowym od osób fizycznych z dnia 26 lipca 1991 r.\r\n(Dz.U. z 2016 r. poz. 2032)"));
}

void TfmKreatorKrok_Kreator::RemoveFollowUpSteps()
{
    TwzfmKreatorKrok::RemoveFollowUpSteps();
    // These are exactly the three step classes that InsertFollowUpSteps adds, so leaving and
    // re-entering the page does not duplicate them.
    for (const char* name : {"fmKreatorKrok_SposobOpodatkowania", "fmKreatorKrok_WyborPodatnika",
                             "fmKreatorKrok_ZrodlaPrzychodow"})
        List->RemoveStepsByName(QString::fromLatin1(name));
}

int TfmKreatorKrok_Kreator::InsertFollowUpSteps(bool passThrough)
{
    // The taxation method comes first, so that the taxpayer step already
    // knows whether the return is joint.
    const int i = IndexInList();
    List->InsertStep(i + 1, StepClassOf<TfmKreatorKrok_SposobOpodatkowania>(), -1, 0, 0, 0);
    List->InsertStep(i + 2, StepClassOf<TfmKreatorKrok_WyborPodatnika>(), -1, 0, 0, 0);
    List->InsertStep(i + 3, StepClassOf<TfmKreatorKrok_ZrodlaPrzychodow>(), -1, 0, 0, 1);
    // When passing through, the income-sources step (at i + 3) is asked to insert its own
    // follow-up steps too, so the whole path is built in one go.
    if (passThrough)
        if (TwzfmKreatorKrok* sources = List->GetStep(i + 3))
            sources->CallInsertFollowUpSteps(true);
    // The count of steps inserted directly; steps that the income-sources step adds are not
    // counted.
    return 3;
}

ZEN_REGISTER_STEP_CLASS(TfmKreatorKrok_Kreator);
