/*
 * Asks for the kind of housing investment behind the interest relief and marks it on every PIT-2K
 * annex that carries the relief. The four radio buttons share one group widget, so choosing one
 * clears the others. Each click reports a change through ValueChanged. The step is complete once a
 * kind is chosen. On transfer, all four flags are written on each annex that InterestAnnexes
 * returns.
 */
#include "fmKreatorKrok_RodzajInwestycji_U.h"

#include "FormKinds_U.h"
#include "StepBuild_U.h"
#include "fmKreatorKrok_ZrodlaUlgOdliczen_U.h"

#include <QRadioButton>

using namespace steps;

namespace {

const char* const Kinds[4][2] = {
    {"budowa", "budowa budynku mieszkalnego"},
    {"wniesienie", "wniesienie wkładu budowlanego lub mieszkaniowego do spółdzielni mieszkaniowej na nabycie prawa do "
                   "nowo budowanego budynku mieszkalnego albo lokalu mieszkalnego w takim budynku"},
    {"zakup", "zakup nowo wybudowanego budynku mieszkalnego lub lokalu mieszkalnego w takim budynku od gminy albo od "
              "osoby, która wybudowała ten budynek w wykonywaniu działalności gospodarczej"},
    {"nadbudowa", "nadbudowa lub rozbudowa budynku na cele mieszkalne, lub przebudowa (przystosowanie) budynku "
                  "niemieszkalnego, jego części lub pomieszczenia niemieszkalnego na cele mieszkalne, w wyniku których  "
                  "powstanie samodzielne mieszkanie spełniające wymagania określone w przepisach prawa budowlanego"},
};

// A radio button's caption does not wrap by itself: lines of at most 70
// characters, broken between words.
QString wrapped(const QString& text)
{
    // Starts with one empty line, so an empty text returns an empty string.
    QStringList lines{QString()};
    for (const QString& word : text.split(u' ')) {
        // A new line starts only when the current one is not empty. For example, a 65-character
        // line and a 6-character word give 65 + 1 + 6 = 72 > 70, so the word opens a new line. A
        // word longer than 70 characters stays whole on a line of its own.
        if (!lines.last().isEmpty() && lines.last().size() + 1 + word.size() > 70)
            lines << QString();
        lines.last() += (lines.last().isEmpty() ? QString() : QStringLiteral(" ")) + word;
    }
    return lines.join(u'\n');
}

} // namespace

namespace relief {

QList<TQvrReport*> InterestAnnexes(const TwzfmKreatorKrok& step)
{
    QList<TQvrReport*> out;
    // One annex for each carrier of a PIT-2K, in the order Carriers returns them.
    for (const Carrier& c : Carriers(step, FormKind::PIT2K))
        out.append(c.annex);
    return out;
}

} // namespace relief

TfmKreatorKrok_RodzajInwestycji::TfmKreatorKrok_RodzajInwestycji()
{
    QFrame* panel = QuestionPanel(*this, QStringLiteral("kre_RodzajInwestycji_pan_rodzaj"),
                                  QStringLiteral("Wybierz rodzaj inwestycji:"));
    // The group widget isolates these four buttons from other radio buttons on the step, so
    // exactly these four exclude one another.
    QWidget* group = new QWidget(panel);
    group->setLayout(new QVBoxLayout);
    group->layout()->setContentsMargins(0, 0, 0, 0);
    panel->layout()->addWidget(group);
    for (int k = 0; k < 4; ++k) {
        kinds[k] = Add<QRadioButton>(group, QStringLiteral("kre_RodzajInwestycji_kom_pit2K_rodz_inwest_")
                                                + QString::fromLatin1(Kinds[k][0]),
                                     wrapped(QString::fromUtf8(Kinds[k][1])));
        // The sender is not passed; only the fact of a change is reported.
        connect(kinds[k], &QRadioButton::clicked, this, [this] { ValueChanged(nullptr); });
    }
}

QString TfmKreatorKrok_RodzajInwestycji::GetStepCaption() const { return QStringLiteral("Rodzaj inwestycji"); }

bool TfmKreatorKrok_RodzajInwestycji::IsComplete()
{
    // The step is incomplete until one of the four buttons is checked.
    for (QRadioButton* r : kinds)
        if (r->isChecked())
            return true;
    return false;
}

void TfmKreatorKrok_RodzajInwestycji::TransferToForms()
{
    TwzfmKreatorKrok::TransferToForms();
    // Only the chosen kind is marked: a kind chosen before is cleared.
    for (TQvrReport* annex : relief::InterestAnnexes(*this))
        for (int k = 0; k < 4; ++k)
            WriteFlag(annex, QStringLiteral("kom_pit2K_rodz_inwest_") + QString::fromLatin1(Kinds[k][0]),
                      kinds[k]->isChecked());
}

ZEN_REGISTER_STEP_CLASS(TfmKreatorKrok_RodzajInwestycji);
