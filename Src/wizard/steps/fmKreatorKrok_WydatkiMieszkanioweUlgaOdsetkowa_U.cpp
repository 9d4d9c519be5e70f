/*
 * Builds six questions for the interest relief: three year combos and three amount rows.
 * TransferToForms writes all six into every annex that relief::InterestAnnexes returns for this
 * step. Each year combo starts with an empty item, and YearOf turns its text into a number, with 0
 * for anything that is not one. Amounts are cut to whole units with std::trunc before WriteCell. A
 * user's choice in a year combo calls ValueChanged(nullptr), the same as other changes.
 */
#include "fmKreatorKrok_WydatkiMieszkanioweUlgaOdsetkowa_U.h"

#include "QvrCustomCell.h"
#include "QvrReport.h"
#include "StepBuild_U.h"
#include "fmKreatorKrok_ZrodlaUlgOdliczen_U.h"
#include "TorvanCombo.h"
#include "fmKreatorKrok_RodzajInwestycji_U.h"

#include <QComboBox>

#include <cmath>

using namespace steps;

namespace {

// The part after this prefix matches the annex cell name: the combo "..._kom_pit2K_rok3" feeds the
// cell "kom_pit2K_rok3".
const QString P = QStringLiteral("kre_WydatkiMieszkanioweUlgaOdsetkowa_kom_pit2K_");

// The list is an empty item, then each year from "from" to "to" inclusive, then another empty item
// when trailingEmpty is set. years(2002, 2006, true) gives "", "2002" ... "2006", "", seven items
// in all. With from greater than to, only the empty items remain.
QStringList years(int from, int to, bool trailingEmpty)
{
    QStringList out{QString()};
    for (int y = from; y <= to; ++y)
        out << QString::number(y);
    if (trailingEmpty)
        out << QString();
    return out;
}

} // namespace

TfmKreatorKrok_WydatkiMieszkanioweUlgaOdsetkowa::TfmKreatorKrok_WydatkiMieszkanioweUlgaOdsetkowa()
{
    QFrame* heading = QuestionPanel(*this, QStringLiteral("kre_WydatkiMieszkanioweUlgaOdsetkowa_pan_naglowek"),
                                    QStringLiteral("Wydatki mieszkaniowe związane z ulgą odsetkową"));
    Q_UNUSED(heading);
    // Builds one year question: a panel with the question, then a row holding a label and a 90 px
    // combo, with a stretch that keeps the combo at the left. activated fires only on a user's
    // choice, so the setCurrentIndex calls in SetDefaults do not reach ValueChanged.
    auto year = [this](const char* cell, const QString& question, const QString& label, const QStringList& items) {
        QFrame* p = QuestionPanel(*this, QStringLiteral("kre_WydatkiMieszkanioweUlgaOdsetkowa_pan_") + QString::fromLatin1(cell));
        Label(p, question);
        QWidget* row = Row(p);
        Label(row, label)->setWordWrap(false);
        auto* c = Add<QComboBox>(row, P + QString::fromLatin1(cell));
        c->addItems(items);
        c->setFixedWidth(90);
        connect(c, &QComboBox::activated, this, [this] { ValueChanged(nullptr); });
        static_cast<QHBoxLayout*>(row->layout())->addStretch();
        return c;
    };
    auto amount = [this](const char* cell, const QString& question, const QString& label) {
        QFrame* p = QuestionPanel(*this, QStringLiteral("kre_WydatkiMieszkanioweUlgaOdsetkowa_pan_") + QString::fromLatin1(cell));
        Label(p, question);
        return relief::AmountRow(p, P + QString::fromLatin1(cell), label);
    };
    // The loan year offers 2002 to 2006 plus a trailing empty item. The investment's start offers
    // 1990 to 2017, and its end 2002 to 2017.
    kre_WydatkiMieszkanioweUlgaOdsetkowa_kom_pit2K_rok3
        = year("rok3", QStringLiteral("Wpisz rok, w którym uzyskano kredyt"), QStringLiteral("Rok uzyskania:"),
               years(2002, 2006, true));
    kre_WydatkiMieszkanioweUlgaOdsetkowa_kom_pit2K_kwota3
        = amount("kwota3", QStringLiteral("Wpisz kwotę kredytu:"), QStringLiteral("Kwota kredytu:"));
    kre_WydatkiMieszkanioweUlgaOdsetkowa_kom_pit2K_rok1
        = year("rok1", QStringLiteral("Wpisz rok rozpoczęcia inwestycji mającej na celu zaspokojenie potrzeb mieszkaniowych"),
               QStringLiteral("Rok rozpoczęcia:"), years(1990, 2017, false));
    kre_WydatkiMieszkanioweUlgaOdsetkowa_kom_pit2K_rok2
        = year("rok2", QStringLiteral("Wpisz rok zakończenia inwestycji mającej na celu zaspokojenie potrzeb mieszkaniowych"),
               QStringLiteral("Rok zakończenia:"), years(2002, 2017, false));
    kre_WydatkiMieszkanioweUlgaOdsetkowa_kom_pit2K_kwota1
        = amount("kwota1",
                 QStringLiteral("Podaj kwotę łącznych wydatków związanych z inwestycją służącą zaspokojeniu potrzeb "
                                "mieszkaniowych"),
                 QStringLiteral("Kwota wydatków:"));
    kre_WydatkiMieszkanioweUlgaOdsetkowa_kom_pit2K_kwota2
        = amount("kwota2",
                 QStringLiteral("Podaj kwotę wydatków udokumentowanych fakturami wystawionymi przez podatników od towarów "
                                "i usług, niekorzystających ze zwolnienia od tego podatku"),
                 QStringLiteral("Kwota wydatków:"));
}

QString TfmKreatorKrok_WydatkiMieszkanioweUlgaOdsetkowa::GetStepCaption() const
{
    return QStringLiteral("Wydatki mieszkaniowe - ulga odsetkowa");
}

void TfmKreatorKrok_WydatkiMieszkanioweUlgaOdsetkowa::SetDefaults()
{
    TwzfmKreatorKrok::SetDefaults();
    for (QComboBox* c : {kre_WydatkiMieszkanioweUlgaOdsetkowa_kom_pit2K_rok3, kre_WydatkiMieszkanioweUlgaOdsetkowa_kom_pit2K_rok1,
                         kre_WydatkiMieszkanioweUlgaOdsetkowa_kom_pit2K_rok2})
        c->setCurrentIndex(c->findText(QStringLiteral("2002")));
}

int TfmKreatorKrok_WydatkiMieszkanioweUlgaOdsetkowa::YearOf(const QString& text)
{
    // Surrounding spaces are dropped before parsing: " 2005 " gives 2005, while "" or the empty
    // item fails toInt and gives 0.
    const QString t = text.trimmed();
    bool ok = false;
    const int year = t.toInt(&ok);
    return ok ? year : 0;
}

void TfmKreatorKrok_WydatkiMieszkanioweUlgaOdsetkowa::TransferToForms()
{
    TwzfmKreatorKrok::TransferToForms();
    // trunc cuts toward zero, so 1234.99 is written as 1234 and -5.7 as -5.
    auto whole = [](TTorvanComboFloat* c) { return std::trunc(c->Value()); };
    // The same values go into every annex returned; an empty list writes nothing.
    for (TQvrReport* annex : relief::InterestAnnexes(*this)) {
        // Years are written as integers, so an empty choice puts 0 in the cell.
        annex->FindCell(QStringLiteral("kom_pit2K_rok3"))
            ->SetValueAsInteger(YearOf(kre_WydatkiMieszkanioweUlgaOdsetkowa_kom_pit2K_rok3->currentText()));
        WriteCell(annex, QStringLiteral("kom_pit2K_kwota3"), whole(kre_WydatkiMieszkanioweUlgaOdsetkowa_kom_pit2K_kwota3));
        annex->FindCell(QStringLiteral("kom_pit2K_rok1"))
            ->SetValueAsInteger(YearOf(kre_WydatkiMieszkanioweUlgaOdsetkowa_kom_pit2K_rok1->currentText()));
        annex->FindCell(QStringLiteral("kom_pit2K_rok2"))
            ->SetValueAsInteger(YearOf(kre_WydatkiMieszkanioweUlgaOdsetkowa_kom_pit2K_rok2->currentText()));
        WriteCell(annex, QStringLiteral("kom_pit2K_kwota1"), whole(kre_WydatkiMieszkanioweUlgaOdsetkowa_kom_pit2K_kwota1));
        WriteCell(annex, QStringLiteral("kom_pit2K_kwota2"), whole(kre_WydatkiMieszkanioweUlgaOdsetkowa_kom_pit2K_kwota2));
    }
}

ZEN_REGISTER_STEP_CLASS(TfmKreatorKrok_WydatkiMieszkanioweUlgaOdsetkowa);
