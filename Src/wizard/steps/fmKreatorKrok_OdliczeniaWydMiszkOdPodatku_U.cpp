/*
 * Collects the housing deductions from tax in amount fields keyed by their PIT/D cell, then copies
 * them into the PIT/D annexes of the returns that carry the relief. The constructor builds one
 * panel per question and files the panels of the PIT-36/PIT-37 amounts and of the PIT-28 amounts
 * into two lists. PrepareControls shows each list only when relief::HousingCarriers reports
 * returns of that group. TransferToForms writes the fields into each such return's annex. The
 * savings and past-years panels belong to neither list, so they keep whatever visibility the base
 * step gives them.
 */
#include "fmKreatorKrok_OdliczeniaWydMiszkOdPodatku_U.h"

#include "FormKinds_U.h"
#include "QvrReport.h"
#include "StepBuild_U.h"
#include "TorvanCombo.h"
#include "fmKreatorKrok_OdliczeniaWydMiszkOdDochodu_U.h"
#include "fmKreatorKrok_ZrodlaUlgOdliczen_U.h"

using namespace steps;

namespace {

// The fields of this step carry the names of the from-income step: they
// are the stored keys of its node.
const QString P = QStringLiteral("kre_OdliczeniaWydMiszkOdDochodu_");
// The PIT-28 total field of this step's own node. It fills the PIT/D total cell of PIT-28, while
// the P field that bears the total's name fills the taxpayer's PIT-28 cell.
const QString OwnTotal = QStringLiteral("fmKreatorKrokre_OdliczeniaWydMiszkOdPodatku_kom_pitD_razem_odliczenia_od_podatku_pit28");

} // namespace

TfmKreatorKrok_OdliczeniaWydMiszkOdPodatku::TfmKreatorKrok_OdliczeniaWydMiszkOdPodatku()
{
    const QString taxpayer = QStringLiteral("Kwota wydatków podatnika:");
    const QString spouse = QStringLiteral("Kwota wydatków małżonka:");
    // The field named after the total of a return kind feeds the taxpayer's
    // cell of that kind.
    auto field = [this](QFrame* p, const QString& name, const char* cell, const QString& caption) {
        // m_fields maps each PIT/D cell to the field that fills it. Field and TransferToForms look
        // fields up by that cell, so every cell TransferToForms writes must be inserted here.
        m_fields.insert(QString::fromLatin1(cell), relief::AmountRow(p, name, caption));
    };
    QFrame* p = QuestionPanel(*this, P + QStringLiteral("pan_pitD_oszczednosci_kwota"),
                              QStringLiteral("Podaj kwotę przysługującego odliczenia z tytułu systematycznego gromadzenia "
                                             "w roku podatkowym oszczędności na jednym rachunku oszczędnościowo-kredytowym "
                                             "i w jednym banku prowadzącym kasę mieszkaniową"));
    field(p, P + QStringLiteral("kom_pitD_oszczednosci_kwota"), "kom_pitD_oszczednosci_kwota",
          QStringLiteral("Kwota odliczenia:"));
    p = QuestionPanel(*this, P + QStringLiteral("pan_pitD_razem_odliczenia_od_podatku_pit36_37"),
                      QStringLiteral("Podaj kwotę wydatków przypadającą do odliczenia od podatku w PIT-36 lub PIT-37 "));
    // Shown only when HousingCarriers lists main returns; see PrepareControls.
    m_mainPanels << p;
    field(p, P + QStringLiteral("kom_pitD_razem_odliczenia_od_podatku_pit36_37"),
          "kom_pitD_odliczenie_podatku_podatnik_pit36_37", taxpayer);
    field(p, P + QStringLiteral("kom_pitD_odliczenie_podatku_malzonek_pit36_37"),
          "kom_pitD_odliczenie_podatku_malzonek_pit36_37", spouse);
    Label(p, QStringLiteral("Dotyczy tylko małżonków składających odrębne zeznania PIT-36, PIT-37 z wyjątkiem małżonków, "
                            "w stosunku do których orzeczono separację."),
          QStringLiteral("fmKreatorKrok_OdliczeniaWydMiszkOdPodatku_imginfo_1"));
    p = QuestionPanel(*this, P + QStringLiteral("pan_pitD_razem_odliczenia_od_podatku_pit28"),
                      QStringLiteral("Podaj kwotę wydatków przypadającą do odliczenia od podatku w PIT-28"));
    // Listed together with the own-total panel below, so both show only when PIT-28 returns carry
    // the relief.
    m_pit28Panels << p;
    field(p, P + QStringLiteral("kom_pitD_razem_odliczenia_od_podatku_pit28"), "kom_pitD_odliczenie_podatku_podatnik_pit28",
          taxpayer);
    field(p, P + QStringLiteral("kom_pitD_odliczenie_podatku_malzonek_pit28"), "kom_pitD_odliczenie_podatku_malzonek_pit28",
          spouse);
    Label(p, QStringLiteral("Dotyczy tylko małżonków składających zeznania PIT-28, z wyjątkiem małżonków, w stosunku do "
                            "których orzeczono separację."),
          QStringLiteral("fmKreatorKrok_OdliczeniaWydMiszkOdPodatku_imginfo_2"));
    p = QuestionPanel(*this, P + QStringLiteral("pan_pitD_odliczenia_lata_ub"),
                      QStringLiteral("Podaj kwotę odliczenia, które nie znalazło pokrycia w podatku za lata ubiegłe"));
    field(p, P + QStringLiteral("kom_pitD_odliczenia_lata_ub"), "kom_pitD_odliczenia_lata_ub",
          QStringLiteral("Kwota wydatków:"));
    p = QuestionPanel(*this, QStringLiteral("kre_OdliczeniaWydMiszkOdPodatku_pan_pitD_razem_odliczenia_od_podatku_pit28"),
                      QStringLiteral("Kwota wydatków przypadająca do odliczenia od podatku w PIT-28"));
    m_pit28Panels << p;
    field(p, OwnTotal, "kom_pitD_razem_odliczenia_od_podatku_pit28", QStringLiteral("Kwota wydatków:"));
}

QString TfmKreatorKrok_OdliczeniaWydMiszkOdPodatku::GetStepCaption() const
{
    return QStringLiteral("Odliczenia mieszkaniowe od podatku");
}

void TfmKreatorKrok_OdliczeniaWydMiszkOdPodatku::PrepareControls()
{
    TwzfmKreatorKrok::PrepareControls();
    // The carriers are looked up afresh on each call, so the panels follow the set of returns as
    // it stands when the step is prepared.
    const relief::HousingReturns r = relief::HousingCarriers(*this);
    for (QFrame* p : m_mainPanels)
        p->setVisible(!r.main.isEmpty());
    for (QFrame* p : m_pit28Panels)
        p->setVisible(!r.pit28.isEmpty());
}

void TfmKreatorKrok_OdliczeniaWydMiszkOdPodatku::TransferToForms()
{
    TwzfmKreatorKrok::TransferToForms();
    const relief::HousingReturns r = relief::HousingCarriers(*this);
    // Each name serves both as the PIT/D cell and as the m_fields key, and every name listed below
    // was inserted by the constructor.
    auto write = [this](TQvrReport* annex, std::initializer_list<const char*> cells) {
        for (const char* c : cells)
            WriteCell(annex, QString::fromLatin1(c), Field(QString::fromLatin1(c))->Value());
    };
    // Main returns take the PIT/D of person 1, while a PIT-28 takes the annex of its own person.
    // The savings and past-years amounts go into every annex alike.
    for (TQvrReport* form : r.main)
        write(relief::AnnexOf(form, FormKind::PITD, 1, CardNumber),
              {"kom_pitD_oszczednosci_kwota", "kom_pitD_odliczenia_lata_ub", "kom_pitD_odliczenie_podatku_podatnik_pit36_37",
               "kom_pitD_odliczenie_podatku_malzonek_pit36_37"});
    for (TQvrReport* form : r.pit28)
        write(relief::AnnexOf(form, FormKind::PITD, std::uint8_t(form->Person), CardNumber),
              {"kom_pitD_oszczednosci_kwota", "kom_pitD_odliczenia_lata_ub", "kom_pitD_razem_odliczenia_od_podatku_pit28",
               "kom_pitD_odliczenie_podatku_podatnik_pit28", "kom_pitD_odliczenie_podatku_malzonek_pit28"});
}

ZEN_REGISTER_STEP_CLASS(TfmKreatorKrok_OdliczeniaWydMiszkOdPodatku);
