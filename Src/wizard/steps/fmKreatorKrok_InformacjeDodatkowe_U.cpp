/*
 * Shows the taxpayer and the spouse a group of the five check-box questions built from the
 * Questions table, limited to the questions their returns carry. It writes the ticks into the
 * flags of PIT-36 and PIT-36L, and turns the five-year credit tick into PIT/Z annexes and two
 * follow-up steps. The group, panel and box arrays are indexed first by person (1 or 2, index 0
 * unused) and then by TQuestion. PrepareControls sets which questions are visible, CommitChoices
 * rebuilds the annexes, InsertFollowUpSteps places the annex steps after this one, and
 * TransferToForms writes the flags.
 */
#include "fmKreatorKrok_InformacjeDodatkowe_U.h"

#include "Cells_PIT36.h"
#include "Cells_PIT36L.h"
#include "DeklaracjeLista_U.h"
#include "FormKinds_U.h"
#include "KreatorDane_U.h"
#include "QvrReport.h"
#include "StepBuild_U.h"
#include "TorvanButton.h"
#include "frmKreator_U.h"

#include <QCheckBox>
#include <QHBoxLayout>

using namespace steps;

namespace {

const QString P = QStringLiteral("kre_InformacjeDodatkowe_");

// The spouse's control names are the same tails with "_malz" appended.
struct Question {
    const char* rest;     // after "kom_"
    const char* caption;
    const char* help;     // the help button's name less its person number, or none
};

// The entries follow the TQuestion order. The same index q selects the panel, the box and the
// entry of Pit36Cells, so reordering one of these means reordering all of them.
const Question Questions[TfmKreatorKrok_InformacjeDodatkowe::QuestionCount] = {
    {"pit36_emerytury_zagr", "nie uzyskiwał innych przychodów, jak tylko przychody z emerytury lub renty zagranicznej",
     nullptr},
    {"pit36_36L_dokumentacja_art25_ust1",
     "był zobowiązany do sporządzenia odrębnej dokumentacji, dotyczącej transakcji z podmiotami mającymi siedzibę w "
     "kraju stosującym szkodliwą konkurencję podatkową (zgodnie z art.25 ust.1 ustawy)",
     "par_art_25_a_ust_1_numer_"},
    {"pit36_zwolnienie_art44_ust7a",
     "korzystał z kredytu podatkowego w roku dotyczącym rozliczenia (zgodnie z art.44 ust.7a ustawy)",
     "par_art_44_ust_7a_numer_"},
    {"pit36_36L_5lat_zwolnienie_art44_ust7f",
     "korzystał z kredytu podatkowego w jednym roku w ciągu ostatnich 5 lat przed bieżącym rokiem rozliczeniowym "
     "(zgodnie z art.44 ust.7f)",
     "par_art_44_ust_7f_numer_"},
    {"pit36_5lat_zwrot", "występuje o zwrot niewykorzystanego odliczenia na podstawie art. 26ea ustawy ",
     "par_Art_26_ea_numer_"},
};

// The PIT-36 cells of the five questions (the spouse's with "_malz").
const cells::TCellName* const Pit36Cells[] = {
    &cells::PIT36::kom_pit36_emerytury_zagr, &cells::PIT36::kom_pit36_dokumentacja_art25_ust1,
    &cells::PIT36::kom_pit36_zwolnienie_art44_ust7a, &cells::PIT36::kom_pit36_5lat_zwolnienie_art44_ust7f,
    &cells::PIT36::kom_pit36_5lat_zwrot};

} // namespace

TfmKreatorKrok_InformacjeDodatkowe::TfmKreatorKrok_InformacjeDodatkowe()
{
    // p is 1 for the taxpayer and 2 for the spouse, matching the array index.
    for (int p = 1; p <= 2; ++p) {
        const bool spouse = p == 2;
        group[p] = QuestionPanel(*this, P + (spouse ? QStringLiteral("ster_pit36_36L_malzonek") : QStringLiteral("ster_pit36_36L_podatnik")),
                                 spouse ? QStringLiteral("Zaznacz w przypadku gdy małżonek:")
                                        : QStringLiteral("Zaznacz w przypadku gdy podatnik:"));
        for (int q = 0; q < QuestionCount; ++q) {
            // For the spouse and question 0 this is "pit36_emerytury_zagr_malz", giving the frame
            // "kre_InformacjeDodatkowe_pan_pit36_emerytury_zagr_malz" and a box whose name has
            // "kom_" in place of "pan_".
            const QString rest = QString::fromLatin1(Questions[q].rest) + (spouse ? QStringLiteral("_malz") : QString());
            auto* frame = new QFrame(group[p]);
            frame->setObjectName(P + QStringLiteral("pan_") + rest);
            auto* layout = new QHBoxLayout(frame);
            layout->setContentsMargins(0, 0, 0, 0);
            group[p]->layout()->addWidget(frame);
            panel[p][q] = frame;
            box[p][q] = Add<QCheckBox>(frame, P + QStringLiteral("kom_") + rest);
            box[p][q]->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
            // Top alignment keeps the box beside the first line of a caption that wraps.
            layout->setAlignment(box[p][q], Qt::AlignTop);
            QLabel* caption = Label(frame, QString::fromUtf8(Questions[q].caption));
            // The caption takes the width the page has and wraps in it.
            caption->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
            layout->setStretchFactor(caption, 1);
            caption->setBuddy(box[p][q]);
            // The help button's name ends in the person number, for example
            // "par_art_44_ust_7a_numer_2" for the spouse. The first question has no help button.
            if (Questions[q].help) {
                auto* help = Add<TTorvanButton>(frame, P + QString::fromLatin1(Questions[q].help) + QString::number(p),
                                                QStringLiteral("?"));
                help->setFixedSize(22, 22);
                layout->setAlignment(help, Qt::AlignTop);
            }
        }
    }
}

void TfmKreatorKrok_InformacjeDodatkowe::PrepareControls()
{
    TwzfmKreatorKrok::PrepareControls();
    for (int p = 1; p <= 2; ++p) {
        // Everything is hidden first, so only the questions chosen below are shown, whatever was
        // visible before.
        group[p]->hide();
        for (QFrame* f : panel[p])
            f->hide();
    }
    const bool pit36 = HasForm(*this, FormKind::PIT36, 1);
    const bool l1 = HasForm(*this, FormKind::PIT36L, 1), l2 = HasForm(*this, FormKind::PIT36L, 2);
    const bool s = steps::SpouseChosen(*this);
    // A person gets a group if they are on the joint PIT-36 (for the spouse, only when a spouse is
    // chosen) or have a PIT-36L of their own.
    const bool person[3] = {false, pit36 || l1, (pit36 && s) || l2};
    // On PIT-36 the person sees all five questions. With only PIT-36L the person sees the
    // five-year credit and the documentation question. The five-year question is shown for every
    // person who has a group.
    const bool all[3] = {false, pit36, pit36 && s};
    const bool linear[3] = {false, l1, l2};
    for (int p = 1; p <= 2; ++p) {
        if (!person[p])
            continue;
        group[p]->show();
        panel[p][CreditInFiveYears]->show();
        // For example, a taxpayer with a PIT-36L and no PIT-36 gets the group, the five-year
        // question and the documentation question.
        if (all[p]) {
            for (int q : {ForeignPension, Documentation, CreditInYear, Refund})
                panel[p][q]->show();
        } else if (linear[p]) {
            panel[p][Documentation]->show();
        }
    }
}

void TfmKreatorKrok_InformacjeDodatkowe::RemoveFollowUpSteps()
{
    // Removes the two annex steps that InsertFollowUpSteps may have added before.
    TwzfmKreatorKrok::RemoveFollowUpSteps();
    List->RemoveStepsByName(QStringLiteral("fmKreatorKrok_ZwolnienieZPodatkuDoch"));
    List->RemoveStepsByName(QStringLiteral("fmKreatorKrok_DaneDotDzialalnosciZwArt44"));
}

int TfmKreatorKrok_InformacjeDodatkowe::InsertFollowUpSteps(bool passThrough)
{
    TwzfmKreatorKrok::InsertFollowUpSteps(passThrough);
    // No step is added when none of the three returns that carry the five-year question is in the
    // set.
    if (!HasForm(*this, FormKind::PIT36, 1) && !HasForm(*this, FormKind::PIT36L, 1) && !HasForm(*this, FormKind::PIT36L, 2))
        return 0;
    // Neither person ticked the five-year credit, so no PIT/Z steps are needed.
    if (!box[1][CreditInFiveYears]->isChecked() && !box[2][CreditInFiveYears]->isChecked())
        return 0;
    int inserted = 0;
    // The steps of the annex, where the program carries them.
    for (const char* name : {"TfmKreatorKrok_ZwolnienieZPodatkuDoch", "TfmKreatorKrok_DaneDotDzialalnosciZwArt44"})
        if (const TStepClass* c = FindStepClass(QString::fromLatin1(name)))
            if (List->InsertStep(IndexInList() + 1 + inserted, *c, IndexInList(), 0, 0, 0))
                ++inserted;
    // Returns how many steps were actually inserted, which can be 0, 1 or 2.
    return inserted;
}

void TfmKreatorKrok_InformacjeDodatkowe::CommitChoices()
{
    TwzfmKreatorKrok::CommitChoices();
    TDeklaracjeLista& forms = Data->Forms();
    const int pit36 = forms.IndexOfForm(FormKind::PIT36, 1);
    const int l1 = forms.IndexOfForm(FormKind::PIT36L, 1), l2 = forms.IndexOfForm(FormKind::PIT36L, 2);
    // The existing PIT/Z annexes of the three returns are deleted first and then added back from
    // the current ticks, so taking a tick away drops its annex.
    for (int index : {pit36, l1, l2})
        if (index >= 0)
            forms.DeleteAnnexesOfKind(index, FormKind::PITZ);
    const bool s = steps::SpouseChosen(*this);
    const bool taxpayer = box[1][CreditInFiveYears]->isChecked(), spouse = box[2][CreditInFiveYears]->isChecked();
    // The joint PIT-36 gets a PIT/Z for the taxpayer and, when a spouse is chosen and ticked, one
    // for the spouse.
    if (pit36 >= 0) {
        if (taxpayer)
            forms.AddAnnex(pit36, FormKind::PITZ, 1, Host, 0);
        if (s && spouse)
            forms.AddAnnex(pit36, FormKind::PITZ, 2, Host, 0);
    }
    // Each PIT-36L gets a PIT/Z only for its own person.
    if (l1 >= 0 && taxpayer)
        forms.AddAnnex(l1, FormKind::PITZ, 1, Host, 0);
    if (l2 >= 0 && s && spouse)
        forms.AddAnnex(l2, FormKind::PITZ, 2, Host, 0);
}

void TfmKreatorKrok_InformacjeDodatkowe::TransferToForms()
{
    TwzfmKreatorKrok::TransferToForms();
    // The taxpayer's five ticks go into the PIT-36 cells. The spouse's go into the same cell names
    // with "_malz", and only when a spouse is chosen.
    if (TQvrReport* pit36 = steps::FormOf(*this, FormKind::PIT36, 1)) {
        for (int q = 0; q < QuestionCount; ++q)
            WriteFlag(pit36, *Pit36Cells[q], box[1][q]->isChecked());
        if (steps::SpouseChosen(*this))
            for (int q = 0; q < QuestionCount; ++q)
                WriteFlag(pit36, QString(*Pit36Cells[q]) + QStringLiteral("_malz"), box[2][q]->isChecked());
    }
    // A PIT-36L holds only the documentation and five-year flags, each taken from its own person's
    // boxes.
    for (std::uint8_t p : {std::uint8_t(1), std::uint8_t(2)})
        if (TQvrReport* pit36L = steps::FormOf(*this, FormKind::PIT36L, p)) {
            WriteFlag(pit36L, cells::PIT36L::kom_pit36l_dokumentacja_art25_ust1, box[p][Documentation]->isChecked());
            WriteFlag(pit36L, cells::PIT36L::kom_pit36l_5lat_zwolnienie_art44_ust7f, box[p][CreditInFiveYears]->isChecked());
        }
}

ZEN_REGISTER_STEP_CLASS(TfmKreatorKrok_InformacjeDodatkowe);
