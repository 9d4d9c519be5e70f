/*
 * Builds the summary step shown after the child cards. It lists every complete child card and, per
 * person, shows the relief due, the part deducted and the rest left over, each summed over the
 * joint return's PIT/O annexes. The refund panels appear only when the two leftovers together
 * exceed 0. A ticked refund box makes InsertFollowUpSteps put the contributions step right behind
 * this one. RemoveFollowUpSteps takes it away by name. All amount boxes stay disabled and are
 * filled only through showAmount.
 */
#include "fmKreatorKrok_UlgaProrodzinnaUzupelnienie_U.h"

#include "AmountSpinBox_U.h"
#include "FormKinds_U.h"
#include "QvrCustomCell.h"
#include "QvrReport.h"
#include "StepBuild_U.h"
#include "fmKreatorKrok_InfODzieciach_U.h"
#include "fmKreatorKrok_UlgaProrodzinnaUzupelnienieKwoty_U.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QLineEdit>

using namespace steps;

namespace {

const QString P = QStringLiteral("fmKreatorKrok_UlgaProrodzinnaUzupelnienie_");

// Builds a 110 px read-only amount box, disabled from the start. Values reach it only through
// showAmount.
TAmountSpinBox* calculator(QWidget* parent, const QString& name)
{
    auto* c = new TAmountSpinBox(parent);
    c->setObjectName(name);
    c->setRange(-1e12, 1e12);
    c->setDecimals(2);
    c->setAlignment(Qt::AlignRight);
    c->setButtonSymbols(QAbstractSpinBox::NoButtons);
    c->setFixedWidth(110);
    c->setEnabled(false);
    return c;
}

// Enables the box just long enough to set the value, leaving it disabled afterwards.
void showAmount(TAmountSpinBox* c, double value)
{
    c->setEnabled(true);
    c->setValue(value);
    c->setEnabled(false);
}

} // namespace

TfmKreatorKrok_UlgaProrodzinnaUzupelnienie::TfmKreatorKrok_UlgaProrodzinnaUzupelnienie()
{
    pan_podsumowanie_dzieci = QuestionPanel(*this, P + QStringLiteral("pan_podsumowanie_dzieci"));
    lab_podsumowanie_dzieci = Label(pan_podsumowanie_dzieci, QString(), P + QStringLiteral("lab_podsumowanie_dzieci"));
    QFont bold = lab_podsumowanie_dzieci->font();
    bold.setBold(true);
    lab_podsumowanie_dzieci->setFont(bold);
    lab_lista_dzieci = Label(pan_podsumowanie_dzieci, QString(), P + QStringLiteral("lab_lista_dzieci"));

    // The amounts table puts the row texts in column 0 and the taxpayer's boxes in column 1. The
    // spouse's heading and boxes sit in one frame in column 2, so hiding that frame hides the
    // whole spouse column.
    pan_podsumowanie_dzieci_kwoty = QuestionPanel(*this, P + QStringLiteral("pan_podsumowanie_dzieci_kwoty"));
    QWidget* table = new QWidget(pan_podsumowanie_dzieci_kwoty);
    auto* grid = new QGridLayout(table);
    grid->setContentsMargins(0, 0, 0, 0);
    pan_podsumowanie_dzieci_kwoty->layout()->addWidget(table);
    grid->addWidget(new QLabel(QStringLiteral("Podatnik"), table), 0, 1);
    const char* const rows[] = {"Do odliczenia z tego tytułu masz:", "Uwzglądniając wysokość podatku odliczyć możesz:",
                                "Do odliczenia pozostało:"};
    for (int r = 0; r < 3; ++r)
        grid->addWidget(new QLabel(QString::fromUtf8(rows[r]), table), r + 1, 0);
    pan_dzieci_kwoty_malz = new QFrame(table);
    pan_dzieci_kwoty_malz->setObjectName(P + QStringLiteral("pan_dzieci_kwoty_malz"));
    auto* spouseColumn = new QVBoxLayout(pan_dzieci_kwoty_malz);
    spouseColumn->setContentsMargins(0, 0, 0, 0);
    spouseColumn->addWidget(new QLabel(QStringLiteral("Małżonek"), pan_dzieci_kwoty_malz));
    // The spouse frame spans grid rows 0 to 3 of column 2, next to the heading and the three
    // amount rows.
    grid->addWidget(pan_dzieci_kwoty_malz, 0, 2, 4, 1);
    // The taxpayer's boxes go into grid rows 1 to 3. The spouse's boxes are stacked in the frame
    // in the same order: due, deducted, left.
    for (int who = 0; who < 2; ++who) {
        const QString suffix = who == 0 ? QStringLiteral("_pod") : QStringLiteral("_mal");
        QWidget* parent = who == 0 ? table : pan_dzieci_kwoty_malz;
        due[who] = calculator(parent, P + QStringLiteral("ster_kwota_do_odliczenia") + suffix);
        deducted[who] = calculator(parent, P + QStringLiteral("ster_kwota_odliczona") + suffix);
        left[who] = calculator(parent, P + QStringLiteral("ster_kwota_nadwyzki") + suffix);
        for (int r = 0; r < 3; ++r) {
            TAmountSpinBox* c = r == 0 ? due[who] : r == 1 ? deducted[who] : left[who];
            if (who == 0)
                grid->addWidget(c, r + 1, 1);
            else
                spouseColumn->addWidget(c);
        }
    }
    // The empty column 3 takes all spare width, keeping the table at the left.
    grid->setColumnStretch(3, 1);

    // Shown only when some leftover is above 0; see PrepareControls.
    pan_nadwyzka_pod = QuestionPanel(*this, P + QStringLiteral("pan_nadwyzka_pod"));
    Label(pan_nadwyzka_pod, QStringLiteral("Kwota przysługującego odliczenia z tytułu ulgi na dziecko jest wyższa od kwoty "
                                           "odliczonej w zeznaniu według wartości, przysługuje Ci prawo do zwrotu "
                                           "nieodliczanej nadwyżki."));
    Label(pan_nadwyzka_pod, QStringLiteral("Otrzymanie zwrotu nadwyżki stanowi uzyskanie dodatkowych korzyści podatkowych, "
                                           "co może skutkować utartą prawa do świadczeń rodzinnych, gdyż może spowodować  "
                                           "podwyższenie kryterium dochodowego!"),
          P + QStringLiteral("imgwykrzyknik_1"));
    pan_razem = QuestionPanel(*this, P + QStringLiteral("pan_razem"));
    ster_razem = Add<QCheckBox>(pan_razem, P + QStringLiteral("ster_razem"),
                                QStringLiteral("Chcę otrzymać zwrot niewykorzystanej ulgi"));
}

QString TfmKreatorKrok_UlgaProrodzinnaUzupelnienie::GetStepCaption() const
{
    return QStringLiteral("Podsumowanie ulgi prorodzinnej");
}

// A ticked box counts only while its panel is shown. When the leftover drops to 0, the hidden
// panel turns a stale tick into no refund.
bool TfmKreatorKrok_UlgaProrodzinnaUzupelnienie::WantsRefund() const
{
    return !pan_razem->isHidden() && ster_razem->isChecked();
}

void TfmKreatorKrok_UlgaProrodzinnaUzupelnienie::PrepareControls()
{
    TwzfmKreatorKrok::PrepareControls();
    // The panels are hidden first, so a visit without a leftover does not keep them from an
    // earlier one.
    pan_nadwyzka_pod->hide();
    pan_razem->hide();
    pan_dzieci_kwoty_malz->hide();
    TQvrReport* joint = JointReturn();
    // Without a joint return the step keeps these panels hidden and leaves the child list labels
    // unchanged.
    if (!joint)
        return;
    QString list;
    int lines = 0;
    // Only complete child cards are numbered. Three cards with the second incomplete give "Dziecko
    // 1" and "Dziecko 2".
    for (TwzfmKreatorKrok* s : List->Steps()) {
        auto* card = qobject_cast<TfmKreatorKrok_InfODzieciach*>(s);
        if (!card || !card->IsComplete())
            continue;
        ++lines;
        list += QStringLiteral("Dziecko %1. ").arg(lines);
        // A card with the PESEL box ticked is listed by PESEL, any other card by first name and
        // surname.
        if (card->kre_InfODzieciach_kom_pitO_czy_posiada_pesel->isChecked())
            list += QStringLiteral("PESEL: ") + card->kre_InfODzieciach_kom_pitO_pesel_dziecko->text().trimmed();
        else
            list += card->kre_InfODzieciach_kom_pitO_imie_dziecko->text().trimmed() + u' '
                    + card->kre_InfODzieciach_kom_pitO_nazwisko_dziecko->text().trimmed();
        list += QStringLiteral("\r\n");
    }
    // Fewer than two children, including none, selects the singular wording.
    lab_podsumowanie_dzieci->setText(lines < 2 ? QStringLiteral("Do odliczenia ulgi prorodzinnej zostało wskazane:")
                                               : QStringLiteral("Do odliczenia ulgi prorodzinnej zostały wskazane:"));
    // trimmed() drops the line break that follows the last child.
    lab_lista_dzieci->setText(list.trimmed());
    // 16 px per child plus 10: three children need at least 58 px.
    lab_lista_dzieci->setMinimumHeight(16 * lines + 10);

    // Adds the cell's value over every annex of the joint return tagged PITO. Other annexes are
    // skipped.
    auto sumOverPitO = [joint](const QString& cell) {
        double sum = 0;
        for (int i = 0; i < joint->Annexes()->Count(); ++i)
            if (TQvrReport* annex = joint->Annexes()->GetItem(i); annex->Tag == FormKind::PITO)
                sum += annex->FindCell(cell)->GetValueAsFloat();
        return sum;
    };
    // Due is the sum of the person's cells numbered 1 to 6, and used is their kom_pitO_dzieci_
    // cell. Left is never below 0. For example, due 2224.08 and used 1500 leave 724.08, while used
    // 2500 leaves 0.
    auto amounts = [&](int who) {
        const QString person = who == 0 ? QStringLiteral("podatnik") : QStringLiteral("malzonek");
        double reliefDue = 0;
        for (int n = 1; n <= 6; ++n)
            reliefDue += sumOverPitO(QStringLiteral("kom_pitO_przyslugujace_odliczenie_%1%2").arg(person).arg(n));
        const double used = sumOverPitO(QStringLiteral("kom_pitO_dzieci_") + person);
        showAmount(due[who], reliefDue);
        showAmount(deducted[who], used);
        showAmount(left[who], std::max(0.0, reliefDue - used));
    };
    amounts(0);
    // The spouse's amounts are computed only when option 2 or 3 is ticked in the taxation method
    // step. Otherwise only the spouse's leftover is set to 0, so it adds nothing below; their due
    // and deducted boxes keep their earlier values.
    TwzfmKreatorKrok* method = FindStep(*this, QStringLiteral("fmKreatorKrok_SposobOpodatkowania"), 0);
    if (ControlChecked(method, QStringLiteral("kre_SposobOpodatkowania_kom_pit36_37_sposob_2"))
        || ControlChecked(method, QStringLiteral("kre_SposobOpodatkowania_kom_pit36_37_sposob_3")))
        amounts(1);
    else
        showAmount(left[1], 0);
    // Either person's leftover opens the notice and the refund question. For example, 724.08 + 0
    // shows them.
    if (left[0]->value() + left[1]->value() > 0) {
        pan_nadwyzka_pod->show();
        pan_razem->show();
    }
    // The spouse column follows the spouse choice alone, independent of the method check above.
    if (steps::SpouseChosen(*this))
        pan_dzieci_kwoty_malz->show();
}

// Returns how many steps were inserted: 0 without a refund wish, otherwise 1.
int TfmKreatorKrok_UlgaProrodzinnaUzupelnienie::InsertFollowUpSteps(bool passThrough)
{
    TwzfmKreatorKrok::InsertFollowUpSteps(passThrough);
    if (!WantsRefund())
        return 0;
    TwzfmKreatorKrok* choice = FindStep(*this, QStringLiteral("fmKreatorKrok_ZrodlaUlgOdliczen"), 0);
    // The contributions step goes right behind this one. The third argument is the
    // contributions-source step's index, or -1 when that step is absent.
    List->InsertStep(IndexInList() + 1, StepClassOf<TfmKreatorKrok_UlgaProrodzinnaUzupelnienieKwoty>(),
                     choice ? choice->IndexInList() : -1, 0, 0, 0);
    return 1;
}

void TfmKreatorKrok_UlgaProrodzinnaUzupelnienie::RemoveFollowUpSteps()
{
    TwzfmKreatorKrok::RemoveFollowUpSteps();
    // Removes every step of that name, whether or not a refund is still wanted.
    List->RemoveStepsByName(QStringLiteral("fmKreatorKrok_UlgaProrodzinnaUzupelnienieKwoty"));
}

ZEN_REGISTER_STEP_CLASS(TfmKreatorKrok_UlgaProrodzinnaUzupelnienie);
