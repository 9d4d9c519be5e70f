/*
 * Builds the panels for housing reliefs under acquired rights, shows each group according to which
 * returns with a PIT/D annex exist, and writes the amounts into those annexes. HousingCarriers
 * sorts the returns into PIT-36/PIT-37 ones and PIT-28 ones. The constructor tags each panel
 * Always, Main or Pit28 and files every field in m_fields under its PIT/D cell name.
 * PrepareControls can therefore toggle whole groups, and TransferToForms looks fields up by the
 * cell names it writes. Panels tagged Always are never shown or hidden here.
 */
#include "fmKreatorKrok_OdliczeniaWydMiszkOdDochodu_U.h"

#include "FormKinds_U.h"
#include "QvrCustomCell.h"
#include "QvrReport.h"
#include "StepBuild_U.h"
#include "TorvanCombo.h"
#include "fmKreatorKrok_ZrodlaUlgOdliczen_U.h"

#include <QLineEdit>

using namespace steps;

namespace {

// Prefix of every object name; fields are filed and written under the cell name without it.
const QString P = QStringLiteral("kre_OdliczeniaWydMiszkOdDochodu_");
// Notes placed under the panels tagged Main and Pit28 respectively.
const QString MainNote = QStringLiteral("Dotyczy tylko małżonków składających odrębne zeznania PIT-36, PIT-37 z wyjątkiem "
                                        "małżonków, w stosunku do których orzeczono separację.");
const QString Pit28Note = QStringLiteral("Dotyczy tylko małżonków składających zeznania PIT-28, z wyjątkiem małżonków, w "
                                         "stosunku do których orzeczono separację.");

// Always panels are kept in no list; Main panels show only with a PIT-36/37 carrier, and Pit28
// panels only with a PIT-28 carrier.
enum Shown { Always, Main, Pit28 };

} // namespace

namespace relief {

// Only the taxpayer's PIT-36 and PIT-37 are checked, so both can land in main. For PIT-28 each
// person's return is checked, so up to two land in pit28. A return counts only if it has a PIT/D
// annex of its own person with the step's card number.
HousingReturns HousingCarriers(const TwzfmKreatorKrok& step)
{
    HousingReturns out;
    for (std::uint8_t kind : {std::uint8_t(FormKind::PIT36), std::uint8_t(FormKind::PIT37)}) {
        TQvrReport* form = steps::FormOf(step, kind, 1);
        if (AnnexOf(form, FormKind::PITD, 1, step.CardNumber))
            out.main.append(form);
    }
    for (std::uint8_t person : {std::uint8_t(1), std::uint8_t(2)}) {
        TQvrReport* form = steps::FormOf(step, FormKind::PIT28, person);
        if (AnnexOf(form, FormKind::PITD, person, step.CardNumber))
            out.pit28.append(form);
    }
    return out;
}

} // namespace relief

// ---------------------------------------------------------------- from income

TfmKreatorKrok_OdliczeniaWydMiszkOdDochodu::TfmKreatorKrok_OdliczeniaWydMiszkOdDochodu()
{
    // Adds the panel to the group list its tag names; Always panels are added nowhere.
    auto panel = [this](const char* rest, Shown shown, const QString& question) {
        QFrame* p = QuestionPanel(*this, P + QStringLiteral("pan_pitD_") + QString::fromLatin1(rest), question);
        if (shown == Main)
            m_mainPanels << p;
        if (shown == Pit28)
            m_pit28Panels << p;
        return p;
    };
    // The field's object name is P plus the cell, but it is filed under the bare cell name, which
    // ValueChanged and TransferToForms use as the key.
    auto field = [this](QFrame* p, const char* cell, const QString& caption) {
        const QString c = QStringLiteral("kom_pitD_") + QString::fromLatin1(cell);
        m_fields.insert(c, relief::AmountRow(p, P + c, caption));
    };
    const QString amount = QStringLiteral("Kwota wydatków:");
    const QString taxpayer = QStringLiteral("Kwota wydatków podatnika:");
    const QString spouse = QStringLiteral("Kwota wydatków małżonka:");

    QFrame* p = panel("kwota_odsetek", Always,
                      QStringLiteral("Podaj kwotę wydatków poniesionych na spłatę odsetek od kredytu (pożyczki), "
                                     "przypadających na dany rok podatkowy"));
    field(p, "kwota_odsetek", amount);
    p = panel("odliczenie_przychodu_podatnik_pit36_37", Main,
              QStringLiteral("Podaj kwotę wydatków mieszkaniowych - do odliczenia od dochodu w przypadku spłaty kredytu "
                             "(pożyczki) w PIT-36 lub PIT-37"));
    field(p, "odliczenie_przychodu_podatnik_pit36_37", taxpayer);
    field(p, "odliczenie_przychodu_malzonek_pit36_37", spouse);
    Label(p, MainNote, QStringLiteral("fmKreatorKrok_OdliczeniaWydMiszkOdDochodu_imginfo_1"));
    p = panel("kwota_odsetek_pit28", Pit28,
              QStringLiteral("Kwota wydatków przypadająca do odliczenia od przychodu w przypadku spłaty kredytu "
                             "(pożyczki) w PIT-28"));
    field(p, "kwota_odsetek_pit28", amount);
    p = panel("prawa_nabyte_kwota1", Always,
              QStringLiteral("Podaj rodzaj i kwotę wydatków na zasadzie praw nabytych poniesionych w roku podatkowym"));
    // The kind of acquired-rights expenses is one text, written into every annex along with the
    // amounts.
    QWidget* kindRow = Row(p);
    Label(kindRow, QStringLiteral("Rodzaj wydatków:"));
    kre_OdliczeniaWydMiszkOdDochodu_kom_pitD_prawa_nabyte_rodzaj
        = Add<QLineEdit>(kindRow, P + QStringLiteral("kom_pitD_prawa_nabyte_rodzaj"));
    kre_OdliczeniaWydMiszkOdDochodu_kom_pitD_prawa_nabyte_rodzaj->setMaxLength(100);
    field(p, "prawa_nabyte_kwota1", amount);
    p = panel("odliczenie_przychodu_podatnik_pit28", Pit28,
              QStringLiteral("Podaj kwotę wydatków mieszkaniowych - do odliczenia od przychodu w PIT-28"));
    field(p, "odliczenie_przychodu_podatnik_pit28", taxpayer);
    field(p, "odliczenie_przychodu_malzonek_pit28", spouse);
    Label(p, Pit28Note, QStringLiteral("fmKreatorKrok_OdliczeniaWydMiszkOdDochodu_imginfo_2"));
    p = panel("prawa_nabyte_kwota2", Always,
              QStringLiteral("Podaj kwotę odliczeń na zasadzie praw nabytych, które nie znalazły pokrycia w dochodzie "
                             "(przychodzie) za lata ubiegłe"));
    field(p, "prawa_nabyte_kwota2", QStringLiteral("Kwota odliczenia:"));
    p = panel("ogolem_odliczenia_pit28", Pit28,
              QStringLiteral("Podaj kwotę przypadającą do odliczenia na zasadzie praw nabytych od przychodu w PIT-28"));
    field(p, "ogolem_odliczenia_pit28", amount);
    p = panel("odliczenie_przychodu_podatnik_pit28_1", Pit28,
              QStringLiteral("Podaj kwotę wydatków mieszkaniowych - do odliczenia na zasadzie praw nabytych od "
                             "przychodu w PIT-28"));
    field(p, "odliczenie_przychodu_podatnik_pit28_1", taxpayer);
    field(p, "odliczenie_przychodu_malzonek_pit28_1", spouse);
    Label(p, Pit28Note, QStringLiteral("fmKreatorKrok_OdliczeniaWydMiszkOdDochodu_imginfo_3"));
    p = panel("odliczenie_przychodu_podatnik_pit36_37_1", Main,
              QStringLiteral("Podaj kwotę wydatków mieszkaniowych - do odliczenia na zasadzie praw nabytych od dochodu "
                             "w PIT-36 lub PIT-37"));
    field(p, "odliczenie_przychodu_podatnik_pit36_37_1", taxpayer);
    field(p, "odliczenie_przychodu_malzonek_pit36_37_1", spouse);
    Label(p, MainNote, QStringLiteral("fmKreatorKrok_OdliczeniaWydMiszkOdDochodu_imginfo_4"));
}

QString TfmKreatorKrok_OdliczeniaWydMiszkOdDochodu::GetStepCaption() const
{
    return QStringLiteral("Odliczenia mieszkaniowe od dochodu");
}

void TfmKreatorKrok_OdliczeniaWydMiszkOdDochodu::PrepareControls()
{
    TwzfmKreatorKrok::PrepareControls();
    // Each group is visible when at least one matching return exists, and hidden otherwise.
    const relief::HousingReturns r = relief::HousingCarriers(*this);
    for (QFrame* p : m_mainPanels)
        p->setVisible(!r.main.isEmpty());
    for (QFrame* p : m_pit28Panels)
        p->setVisible(!r.pit28.isEmpty());
}

void TfmKreatorKrok_OdliczeniaWydMiszkOdDochodu::ValueChanged(QObject* sender)
{
    TwzfmKreatorKrok::ValueChanged(sender);
    // Restricted values come from the taxpayer's PIT-36 annex, or from the PIT-37 one when the
    // PIT-36 has none, both looked up with card number 0. Only the two PIT-36/37 housing expense
    // fields receive them.
    TQvrReport* form = steps::FormOf(*this, FormKind::PIT36, 1);
    if (!relief::AnnexOf(form, FormKind::PITD, 1, 0))
        form = steps::FormOf(*this, FormKind::PIT37, 1);
    // With neither annex present, no restricted value is set.
    if (TQvrReport* annex = relief::AnnexOf(form, FormKind::PITD, 1, 0))
        for (const char* cell : {"kom_pitD_odliczenie_przychodu_podatnik_pit36_37", "kom_pitD_odliczenie_przychodu_malzonek_pit36_37"})
            Field(QString::fromLatin1(cell))->SetRestrictedValue(annex->FindCell(QString::fromLatin1(cell))->GetRestrictedAsFloat());
}

void TfmKreatorKrok_OdliczeniaWydMiszkOdDochodu::TransferToForms()
{
    TwzfmKreatorKrok::TransferToForms();
    const relief::HousingReturns r = relief::HousingCarriers(*this);
    // Writes each listed field's value into the annex under the same cell name, then the kind
    // text.
    auto write = [this](TQvrReport* annex, std::initializer_list<const char*> cells) {
        for (const char* c : cells)
            WriteCell(annex, QString::fromLatin1(c), Field(QString::fromLatin1(c))->Value());
        WriteText(annex, QStringLiteral("kom_pitD_prawa_nabyte_rodzaj"),
                  kre_OdliczeniaWydMiszkOdDochodu_kom_pitD_prawa_nabyte_rodzaj->text());
    };
    // Main returns get seven cells in the taxpayer's annex. The interest amount and both
    // acquired-rights amounts are also written into PIT-28 annexes.
    for (TQvrReport* form : r.main)
        write(relief::AnnexOf(form, FormKind::PITD, 1, CardNumber),
              {"kom_pitD_kwota_odsetek", "kom_pitD_odliczenie_przychodu_podatnik_pit36_37", "kom_pitD_prawa_nabyte_kwota1",
               "kom_pitD_prawa_nabyte_kwota2", "kom_pitD_odliczenie_przychodu_podatnik_pit36_37_1",
               "kom_pitD_odliczenie_przychodu_malzonek_pit36_37", "kom_pitD_odliczenie_przychodu_malzonek_pit36_37_1"});
    // Each PIT-28 writes into the annex of its own person, so when both persons have one, the same
    // nine amounts go into two annexes.
    for (TQvrReport* form : r.pit28)
        write(relief::AnnexOf(form, FormKind::PITD, std::uint8_t(form->Person), CardNumber),
              {"kom_pitD_kwota_odsetek", "kom_pitD_kwota_odsetek_pit28", "kom_pitD_prawa_nabyte_kwota1",
               "kom_pitD_odliczenie_przychodu_podatnik_pit28", "kom_pitD_prawa_nabyte_kwota2",
               "kom_pitD_ogolem_odliczenia_pit28", "kom_pitD_odliczenie_przychodu_podatnik_pit28_1",
               "kom_pitD_odliczenie_przychodu_malzonek_pit28", "kom_pitD_odliczenie_przychodu_malzonek_pit28_1"});
}

ZEN_REGISTER_STEP_CLASS(TfmKreatorKrok_OdliczeniaWydMiszkOdDochodu);
