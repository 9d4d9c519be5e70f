/*
 * Builds the statement page that is inserted once for each return and person with business cards:
 * three yes/no questions about tax documentation, each starting at no. TransferToForms writes both
 * answers of each question as flags into every annex of this step's person on its PIT-36 or
 * PIT-36L. It uses the PIT-DS annexes for the agricultural card and the PIT-B annexes for any
 * other card.
 */
#include "fmKreatorKrok_DzialalnoscOswiadczenie_U.h"

#include "FormKinds_U.h"
#include "QvrReport.h"
#include "StepBuild_U.h"

#include <QHBoxLayout>
#include <QRadioButton>

using namespace steps;

namespace {

const QString P = QStringLiteral("kre_DzialalnoscOswiadczenie_");

struct Question {
    const char* panel;
    const char* text;
    const char* control; // the radio buttons are named control + "_1" ("tak") and "_2" ("nie")
    const char* help;    // the law-help button beside the question
    // The flag cell names for the yes and the no answer, in that order, on PIT-B and on PIT-DS.
    const char* pitB[2];
    const char* pitDS[2];
};

// The first panel bears a name made for another step: a stored key.
const Question Questions[3] = {
    {"kre_OdliczenieKosztowBadawczych_pan_pit36_czy_koszty_pod",
     "Oświadczenie o sporządzeniu dokumentacji podatkowej, o którym mowa w art. 25a ust. 7 ustawy:",
     "kom_pitB_oswiadczenie",
     "par_Art_25_a_ust_7",
     {"kom_pitB_oswiadczenie_1", "kom_pitB_oswiadczenie_2"},
     {"kom_pitds_oswiadczenie_aret25aust7_tak", "kom_pitds_oswiadczenie_aret25aust7_nie"}},
    {"kre_DzialalnoscOswiadczenie_pan_pitB_oswiadczenie_2d",
     "Podatnik był obowiązany do sporządzenia elementu dokumentacji podatkowej, o którym mowa w art. 25a ust. 2d "
     "ustawy:",
     "kom_pitB_oswiadczenie_2d",
     "par_Art_25_a_ust_2_d",
     {"kom_pitB_oswiadczenie_2d_1", "kom_pitB_oswiadczenie_2d_2"},
     {"kom_pitds_dok_art25aust2d_tak", "kom_pitds_dok_art25aust2d_nie"}},
    {"kre_DzialalnoscOswiadczenie_pan_pitB_oswiadczenie_2b",
     "Podatnik był obowiązany do sporządzenia elementu dokumentacji podatkowej, o którym mowa w art. 25a ust. 2b pkt 2 "
     "ustawy:",
     "kom_pitB_oswiadczenie_2b",
     "par_Art_25_a_ust_2_b_2",
     {"kom_pitB_oswiadczenie_2b_1", "kom_pitB_oswiadczenie_2b_2"},
     {"kom_pitds_dok_art25aust2b_tak", "kom_pitds_dok_art25aust2b_nie"}},
};

} // namespace

TfmKreatorKrok_DzialalnoscOswiadczenie::TfmKreatorKrok_DzialalnoscOswiadczenie()
{
    QuestionPanel(*this, P + QStringLiteral("pan_naglowek"),
                  QStringLiteral("Oświadczenie o sporządzeniu dokumentacji podatkowej oraz informacje dodatkowe:"));
    for (int q = 0; q < 3; ++q) {
        const Question& question = Questions[q];
        // The panel name is used as written, without P, because each entry already holds its full
        // name.
        QFrame* panel = QuestionPanel(*this, QString::fromLatin1(question.panel));
        QLabel* text = TextRow(panel, QString::fromUtf8(question.text));
        // The help button goes into the row that TextRow made for the question text, so it sits
        // beside that text.
        HelpButton(text->parentWidget(), P + QString::fromLatin1(question.help));
        QWidget* row = Row(panel);
        const QString name = P + QString::fromLatin1(question.control);
        // Both buttons have the same row as parent, so Qt's auto-exclusive radio buttons keep yes
        // and no exclusive within each question.
        yes[q] = Add<QRadioButton>(row, name + QStringLiteral("_1"), QStringLiteral("tak"));
        no[q] = Add<QRadioButton>(row, name + QStringLiteral("_2"), QStringLiteral("nie"));
        static_cast<QHBoxLayout*>(row->layout())->addStretch();
        for (QRadioButton* r : {yes[q], no[q]})
            connect(r, &QRadioButton::clicked, this, [this] { ValueChanged(nullptr); });
    }
}

QString TfmKreatorKrok_DzialalnoscOswiadczenie::GetStepCaption() const
{
    // trimmed removes whitespace only at the two ends of the whole caption.
    return (QStringLiteral("Oświadczenia ") + PersonPrefix(*this) + QStringLiteral("(") + FormDisplayNames[FormKind]
            + QStringLiteral(")"))
        .trimmed();
}

void TfmKreatorKrok_DzialalnoscOswiadczenie::SetDefaults()
{
    TwzfmKreatorKrok::SetDefaults();
    // Qt radio buttons start unchecked, so without this default neither button would be checked
    // and both flags would be written as false.
    for (QRadioButton* r : no)
        r->setChecked(true);
}

void TfmKreatorKrok_DzialalnoscOswiadczenie::TransferToForms()
{
    TwzfmKreatorKrok::TransferToForms();
    TQvrReport* form = nullptr;
    // The joint PIT-36 is always taken under person 1, whatever Person is, and PIT-36L under this
    // step's person; any other kind leaves form null and nothing is written.
    if (FormKind == FormKind::PIT36)
        form = steps::FormOf(*this, FormKind::PIT36, 1);
    else if (FormKind == FormKind::PIT36L)
        form = steps::FormOf(*this, FormKind::PIT36L, Person);
    if (!form)
        return;
    // The card number chooses both the annex kind and the matching column of cell names in
    // Questions.
    const bool agricultural = CardNumber == AgriculturalCard;
    const int annexKind = agricultural ? FormKind::PITDS : FormKind::PITB;
    TQvrAnnexList* annexes = form->Annexes();
    // The total number of annexes bounds the numbers tried; a number with no annex of this kind
    // and person gives -1 and is skipped.
    for (int n = 0; n < annexes->Count(); ++n) {
        const int index = annexes->Find(annexKind, Person, n);
        if (index < 0)
            continue;
        TQvrReport* annex = annexes->GetItem(index);
        for (int q = 0; q < 3; ++q) {
            const char* const* cells = agricultural ? Questions[q].pitDS : Questions[q].pitB;
            // Both flags are written, so changing an answer also clears the cell of the other
            // answer.
            WriteFlag(annex, QString::fromLatin1(cells[0]), yes[q]->isChecked());
            WriteFlag(annex, QString::fromLatin1(cells[1]), no[q]->isChecked());
        }
    }
}

ZEN_REGISTER_STEP_CLASS(TfmKreatorKrok_DzialalnoscOswiadczenie);
