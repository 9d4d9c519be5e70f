/*
 * Collects the attachment facts for the annual returns: counts of transaction reports, the count
 * of residence certificates, and for PIT-36/37 and each PIT-28 where a PIT/D annex was filed. The
 * constructor builds a header, five report-count rows, a certificate row, three PIT/D panels kept
 * in pitD, the deduction panel under the joint PIT/D panel, and a note. PrepareControls hides
 * everything, then shows panels according to the returns in the set and the two boxes of the
 * registration-forms step. It then reapplies the two field rules. TransferToForms writes the
 * values into PIT-36, PIT-37, PIT-36L and PIT-28. Each return is written only when FormOf finds
 * it.
 */
#include "fmKreatorKrok_InformacjeOZalacznikach_U.h"

#include "Cells_PIT36L.h"
#include "FormKinds_U.h"
#include "ProgramServices_U.h"
#include "QvrCustomCell.h"
#include "QvrReport.h"
#include "StepBuild_U.h"
#include "TorvanButton.h"
#include "TorvanCombo.h"
#include "fmKreatorKrok_FormularzeZgloszeniowe_U.h"
#include "frmKreator_U.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QRadioButton>
#include <QSpinBox>

using namespace steps;

namespace {

const QString Prefix = QStringLiteral("kre_InformacjeOZalacznikach_");

// The rest of the names of the five report panels, labels and counters.
const char* const ReportNames[] = {
    "pit36_zal_sprawozdanie_transakcyjne",      "pit36L_zal_sprawozdanie_transakcyjne",
    "pit36L_zal_sprawozdanie_transakcyjne_malz", "pit28_zal_sprawozdanie_transakcyjne",
    "pit28_zal_sprawozdanie_transakcyjne_malz",
};

// Used for all five rows when any PIT-28 report row is shown. Otherwise the long labels, which
// name the return, are used.
const char* const ShortLabels[] = {
    "Liczba sprawozdań:", "Liczba sprawozdań - podatnik:", "Liczba sprawozdań - małżonek:",
    "Liczba sprawozdań - podatnik:", "Liczba sprawozdań - małżonek:",
};
const char* const LongLabels[] = {
    "Liczba sprawozdań dla PIT-36:", "Liczba sprawozdań dla PIT-36L - podatnik:",
    "Liczba sprawozdań dla PIT-36L - małżonek:", "Liczba sprawozdań dla PIT-28 - podatnik:",
    "Liczba sprawozdań dla PIT-28 - małżonek:",
};

// A count field that accepts 0 to 20.
QSpinBox* counter(QWidget* row, const QString& name)
{
    auto* spin = Add<QSpinBox>(row, name);
    spin->setRange(0, 20);
    spin->setFixedWidth(70);
    return spin;
}

QLabel* bold(QLabel* label)
{
    QFont f = label->font();
    f.setBold(true);
    label->setFont(f);
    return label;
}

// The names of the controls of one PIT/D panel.
struct PitDNames {
    const char* panel;
    const char* radios;
    const char* suffix;
    const char* edit;
    // editPanel names a frame that wraps the identification label and edit. When it is null they
    // go straight into the panel. A null heading means PrepareControls sets the heading text.
    const char* editPanel;
    const char* clear;
    const char* heading;
};

// The joint panel has no fixed heading, because PrepareControls names PIT-36 or PIT-37 in it. The
// two PIT-28 panels differ only by the "_malz" suffix and their text.
const PitDNames PitDPanels[] = {
    {"pit36_37_PITD_info", "pit36_37_PITD_info", "", "pit36_37_nip_naz_do_pitd", nullptr, "pit36_37", nullptr},
    {"pit28_PITD_info", "pit28_PITD_info", "", "pit28_zal_pitD___", "pit28_zal_pitD___", "pit28",
     "Podaj informacje dotyczące załącznika PIT-D dla PIT-28 podatnika"},
    {"pit28_PITD_info_malz", "pit28_PITD_info", "_malz", "pit28_zal_pitD____malz", "pit28_zal_pitD____malz",
     "pit28_malz", "Podaj informacje dotyczące załącznika PIT-D dla PIT-28 małżonka"},
};

// Writes a count into a cell that holds integers.
void writeInteger(TQvrReport* form, const QString& cell, int value)
{
    // A return that is not in the set comes in as null and nothing is written.
    if (form)
        form->FindCell(cell)->SetValueAsInteger(value);
}

} // namespace

TfmKreatorKrok_InformacjeOZalacznikach::TfmKreatorKrok_InformacjeOZalacznikach()
{
    // The header shared by all report rows. showReports makes it visible together with any row.
    pan_sprawozdanie_naglowek = QuestionPanel(
        *this, Prefix + QStringLiteral("pan_pit36_36L_28_zal_sprawozdanie_transakcyjne"),
        QStringLiteral("Podaj liczbę sprawozdań o realizacji uznanej metody ustalania ceny transakcyjnej dołączonych "
                       "do zeznania podatkowego"));
    // The five report rows start with the long labels. PrepareControls may switch them to the
    // short ones.
    for (int i = 0; i < 5; ++i) {
        const QString rest = QString::fromLatin1(ReportNames[i]);
        ReportCount& r = reports[std::size_t(i)];
        r.panel = QuestionPanel(*this, Prefix + QStringLiteral("pan_") + rest);
        QWidget* row = Row(r.panel);
        r.label = Label(row, QString::fromUtf8(LongLabels[i]), Prefix + QStringLiteral("lab_") + rest);
        r.counter = counter(row, Prefix + QStringLiteral("kom_") + rest);
        static_cast<QHBoxLayout*>(row->layout())->addStretch();
    }

    pan_certyfikat = QuestionPanel(*this, Prefix + QStringLiteral("pan_pit36_37_zal_certyfikat"),
                                   QStringLiteral("Podaj liczbę certyfikatów rezydencji dołączonych do zeznania podatkowego"));
    QWidget* certificates = Row(pan_certyfikat);
    Label(certificates, QStringLiteral("Liczba sprawozdań:"), Prefix + QStringLiteral("lab_pit36_37_zal_certyfikat"));
    kom_certyfikat = counter(certificates, Prefix + QStringLiteral("kom_pit36_37_zal_certyfikat"));
    Add<TTorvanButton>(certificates, Prefix + QStringLiteral("par_certyfikat_rezydencji"), QStringLiteral("?"))
        ->setFixedSize(22, 22);
    static_cast<QHBoxLayout*>(certificates->layout())->addStretch();

    for (int i = 0; i < 3; ++i) {
        const PitDNames& n = PitDPanels[i];
        PitD& p = pitD[std::size_t(i)];
        const QString radios = Prefix + QStringLiteral("kom_") + QString::fromLatin1(n.radios);
        const QString suffix = QString::fromLatin1(n.suffix);
        p.panel = QuestionPanel(*this, Prefix + QStringLiteral("pan_") + QString::fromLatin1(n.panel));
        // The PIT-28 panels get a fixed heading. The joint panel gets an empty label named
        // "lab_pit36_37_PITD_info" that PrepareControls fills.
        p.heading = bold(n.heading ? Label(p.panel, QString::fromUtf8(n.heading))
                                   : Label(p.panel, QString(), Prefix + QStringLiteral("lab_pit36_37_PITD_info")));
        Label(p.panel, QStringLiteral("Załącznik PIT-D dołącza do swojego zeznania:"));
        QWidget* who = Row(p.panel);
        // For the spouse's PIT-28 panel this is
        // "kre_InformacjeOZalacznikach_kom_pit28_PITD_info_podatnik_malz". The who radios and the
        // where radios have different parents, so each row forms its own exclusive group.
        p.podatnik = Add<QRadioButton>(who, radios + QStringLiteral("_podatnik") + suffix, QStringLiteral("podatnik"));
        p.malzonek = Add<QRadioButton>(who, radios + QStringLiteral("_malzonek") + suffix, QStringLiteral("małżonek"));
        static_cast<QHBoxLayout*>(who->layout())->addStretch();
        Label(p.panel, QStringLiteral("Deklaracja, do której został dołączony załącznik PIT-D:"));
        QWidget* where = Row(p.panel);
        p.doPit28 = Add<QRadioButton>(where, radios + QStringLiteral("_do_PIT28") + suffix, QStringLiteral("PIT-28"));
        p.doPit36 = Add<QRadioButton>(where, radios + QStringLiteral("_do_PIT36") + suffix, QStringLiteral("PIT-36"));
        p.doPit37 = Add<QRadioButton>(where, radios + QStringLiteral("_do_PIT37") + suffix, QStringLiteral("PIT-37"));
        static_cast<QHBoxLayout*>(where->layout())->addStretch();
        QWidget* editParent = p.panel;
        // Only the PIT-28 panels wrap the label and edit in a named frame. The joint panel adds
        // them directly.
        if (n.editPanel) {
            auto* frame = new QFrame(p.panel);
            frame->setObjectName(Prefix + QStringLiteral("pan_") + QString::fromLatin1(n.editPanel));
            frame->setLayout(new QVBoxLayout);
            frame->layout()->setContentsMargins(0, 0, 0, 0);
            p.panel->layout()->addWidget(frame);
            editParent = frame;
        }
        Label(editParent, QStringLiteral("Identyfikator podatkowy, nazwisko i imię małżonka oraz urząd, do którego został "
                                         "złożony załącznik PIT/D:"));
        p.identification = Add<QLineEdit>(editParent, Prefix + QStringLiteral("kom_") + QString::fromLatin1(n.edit));
        p.identification->setMaxLength(240);
        QWidget* buttons = Row(p.panel);
        p.clear = Add<TTorvanButton>(buttons, Prefix + QStringLiteral("btn_wyczysc_") + QString::fromLatin1(n.clear),
                                     QStringLiteral("Wyczyść"));
        // Only the joint PIT-36/37 panel has the button that opens the PIT-D page.
        if (i == Pit36_37PitD)
            kalmora_1 = Add<TTorvanButton>(buttons, Prefix + QStringLiteral("kalmora_1"),
                                           QStringLiteral("Sprawdź, czy ciąży na Tobie obowiązek dołączenia\r\n"
                                                          "deklaracji PIT/D do swojego zeznania rocznego"));
        static_cast<QHBoxLayout*>(buttons->layout())->addStretch();

        // Only user clicks fire this, so the edit is enabled only while "małżonek" is ticked.
        // PrepareControls applies the same rule after values change in other ways.
        for (QRadioButton* r : {p.podatnik, p.malzonek})
            connect(r, &QRadioButton::clicked, this, [this] { ApplyPitDFieldRule(); });
        // i is captured by value, so each clear button resets only the radios of its own panel.
        connect(p.clear, &QPushButton::clicked, this, [this, i] { ClearPitD(pitD[std::size_t(i)]); });

        // Creating the deduction panel in the joint iteration puts it right below the joint PIT/D
        // panel.
        if (i == Pit36_37PitD) {
            pan_pomimo = QuestionPanel(*this, Prefix + QStringLiteral("pan_pit36_37_pomimo_braku_pitd"));
            ster_pomimo = Add<QCheckBox>(pan_pomimo, Prefix + QStringLiteral("ster_pit36_37_PITD_pomimo_podaj_odliczenia"),
                                         QStringLiteral("Pomimo dołączenia PIT-D do zeznania małżonka, chcę dokonać "
                                                        "odliczeń w bieżącej deklaracji"));
            kom_odliczenia_od_dochodu = Amount(
                pan_pomimo, Prefix + QStringLiteral("kom_pit36_37_doliczneia_od_dochodu_wydatkow_mieszkaniowych_pitd"),
                QStringLiteral("Wpisz kwotę odliczeń od dochodu wydatków mieszkaniowych:"));
            kom_odliczenia_od_podatku = Amount(
                pan_pomimo, Prefix + QStringLiteral("kom_pit36_37_odliczenia_od_podatku_wydatkow_mieszkaniowych_pitd"),
                QStringLiteral("Wpisz kwotę odliczeń od podatku wydatków mieszkaniowych:"));
            connect(ster_pomimo, &QCheckBox::clicked, this, [this] { ApplyDeductionFieldRule(); });
        }
    }
    // kalmora_1 is set in the joint panel's iteration of the loop. Host is checked because the
    // page can exist without one.
    connect(kalmora_1, &QPushButton::clicked, this, [this] {
        if (Host)
            Host->Services().OpenMakerPage(QStringLiteral("/pit-d/"));
    });

    // The note is shown whenever any PIT/D panel is visible.
    pan_PITD_uwaga = QuestionPanel(*this, Prefix + QStringLiteral("pan_PIT36_37_28_PITD_info_uwaga"));
    Label(pan_PITD_uwaga, QStringLiteral("Informacje o załącznikach PIT-D wypełniają podatnicy, którzy załącznik PIT-D "
                                         "dołączyli do innego niż składane zeznanie."));
}

// Reads a box on the registration-forms step, the certificate box when certificate is true and the
// report box otherwise. Without that step the answer is false, so the matching panels stay hidden.
bool TfmKreatorKrok_InformacjeOZalacznikach::RegistrationBoxTicked(bool certificate) const
{
    auto* f = qobject_cast<TfmKreatorKrok_FormularzeZgloszeniowe*>(
        FindStep(*this, QStringLiteral("fmKreatorKrok_FormularzeZgloszeniowe"), 0, 0, 0));
    if (!f)
        return false;
    return certificate ? f->kom_certyfikat->isChecked() : f->kom_sprawozdanie->isChecked();
}

void TfmKreatorKrok_InformacjeOZalacznikach::PrepareControls()
{
    TwzfmKreatorKrok::PrepareControls();
    const bool certificates = RegistrationBoxTicked(true);
    const bool reportsTicked = RegistrationBoxTicked(false);
    // Hiding everything first means that only the panels chosen below are visible, whatever the
    // earlier state was.
    pan_certyfikat->hide();
    for (ReportCount& r : reports)
        r.panel->hide();
    pan_sprawozdanie_naglowek->hide();
    for (PitD& p : pitD)
        p.panel->hide();
    pan_PITD_uwaga->hide();
    pan_pomimo->hide();

    // A report row and the shared header are shown only when the report box on the registration
    // step is ticked.
    auto showReports = [&](int which) {
        if (!reportsTicked)
            return;
        pan_sprawozdanie_naglowek->show();
        reports[std::size_t(which)].panel->show();
    };
    bool pitDShown = false;
    // PIT-36 and PIT-37 share the certificate count and the PIT/D panel.
    const std::pair<TFormKind, const char*> joint[] = {{FormKind::PIT36, "PIT-36"}, {FormKind::PIT37, "PIT-37"}};
    for (const auto& [kind, name] : joint) {
        TQvrReport* form = steps::FormOf(*this, kind, 1);
        if (!form)
            continue;
        if (kind == FormKind::PIT36)
            showReports(Pit36Reports);
        if (certificates)
            pan_certyfikat->show();
        PitD& p = pitD[Pit36_37PitD];
        p.heading->setText(QStringLiteral("Podaj informacje dotyczące załącznika PIT-D dla ") + QString::fromLatin1(name));
        p.panel->show();
        // The deduction panel is offered only when this return has no PIT/D annex of its own.
        if (form->Annexes()->CountByName(QStringLiteral("PIT/D"), 0) == 0)
            pan_pomimo->show();
        pitDShown = true;
    }
    if (HasForm(*this, FormKind::PIT36L, 1))
        showReports(Pit36LReports);
    if (HasForm(*this, FormKind::PIT36L, 2))
        showReports(Pit36LSpouseReports);
    for (std::uint8_t person : {std::uint8_t(1), std::uint8_t(2)})
        if (HasForm(*this, FormKind::PIT28, person)) {
            showReports(person == 1 ? Pit28Reports : Pit28SpouseReports);
            pitD[person == 1 ? Pit28PitD : Pit28SpousePitD].panel->show();
            pitDShown = true;
        }
    if (pitDShown)
        pan_PITD_uwaga->show();

    // One choice covers all five rows. With PIT-36 and a taxpayer PIT-28, the PIT-36 row also
    // reads "Liczba sprawozdań:".
    const bool shortLabels = !reports[Pit28Reports].panel->isHidden() || !reports[Pit28SpouseReports].panel->isHidden();
    for (int i = 0; i < 5; ++i)
        reports[std::size_t(i)].label->setText(QString::fromUtf8(shortLabels ? ShortLabels[i] : LongLabels[i]));

    // Reapplied so that the enabled state of the edits and amounts matches the current radios and
    // box.
    ApplyPitDFieldRule();
    ApplyDeductionFieldRule();
}

void TfmKreatorKrok_InformacjeOZalacznikach::ApplyPitDFieldRule()
{
    for (PitD& p : pitD) {
        // The identification is only for a PIT/D filed by the spouse. Otherwise it is disabled and
        // emptied, so no old text is written to the return.
        const bool spouse = p.malzonek->isChecked();
        p.identification->setEnabled(spouse);
        if (!spouse)
            p.identification->clear();
    }
}

void TfmKreatorKrok_InformacjeOZalacznikach::ApplyDeductionFieldRule()
{
    const bool on = ster_pomimo->isChecked();
    for (TTorvanComboFloat* amount : {kom_odliczenia_od_dochodu, kom_odliczenia_od_podatku}) {
        amount->setEnabled(on);
        // Disabled amounts also get a grey background, enabled ones a white background.
        amount->setStyleSheet(on ? QStringLiteral("background:#FFFFFF;") : QStringLiteral("background:#D8D8D8;"));
    }
}

void TfmKreatorKrok_InformacjeOZalacznikach::ClearPitD(PitD& panel)
{
    // A radio of an exclusive group cannot be unchecked while it is exclusive.
    for (QRadioButton* r : panel.radios()) {
        // Exclusivity is switched back on afterwards, so the next click still picks only one radio
        // in each row.
        r->setAutoExclusive(false);
        r->setChecked(false);
        r->setAutoExclusive(true);
    }
}

void TfmKreatorKrok_InformacjeOZalacznikach::TransferToForms()
{
    TwzfmKreatorKrok::TransferToForms();
    const PitD& joint = pitD[Pit36_37PitD];
    // The deductions are written only while the panel is shown and its box is ticked. In every
    // other case both cells receive 0.
    const bool deductions = !pan_pomimo->isHidden() && ster_pomimo->isChecked();
    const double fromIncome = deductions ? kom_odliczenia_od_dochodu->Value() : 0;
    const double fromTax = deductions ? kom_odliczenia_od_podatku->Value() : 0;

    if (TQvrReport* form = steps::FormOf(*this, FormKind::PIT36, 1)) {
        // PIT-36 receives both the certificate count and the report count. PIT-37 below receives
        // only the certificate count, through writeInteger.
        WriteCell(form, QStringLiteral("kom_pit36_zal_certyfikat"), kom_certyfikat->value());
        WriteCell(form, QStringLiteral("kom_pit36_zal_sprawozdanie_transakcyjne"), reports[Pit36Reports].counter->value());
        WriteFlag(form, QStringLiteral("cb_pit36_pitd_podatnik"), joint.podatnik->isChecked());
        WriteFlag(form, QStringLiteral("cb_pit36_pitd_malzonek"), joint.malzonek->isChecked());
        WriteFlag(form, QStringLiteral("cb_pit36_pitd_pit36"), joint.doPit36->isChecked());
        WriteFlag(form, QStringLiteral("cb_pit36_pitd_pit37"), joint.doPit37->isChecked());
        WriteFlag(form, QStringLiteral("cb_pit36_pitd_pit28"), joint.doPit28->isChecked());
        WriteText(form, QStringLiteral("kom_pit36_nip_nazwiski_pitd"), joint.identification->text());
        WriteCell(form, QStringLiteral("kom_pit36_doliczneia_od_dochodu_wydatkow_mieszkaniowych_pitd_POMOC"), fromIncome);
        WriteCell(form, QStringLiteral("kom_pit36_odliczenia_od_podatku_wydatkow_mieszkaniowych_pitd_POMOC"), fromTax);
    }
    if (TQvrReport* form = steps::FormOf(*this, FormKind::PIT37, 1)) {
        writeInteger(form, QStringLiteral("kom_pit37_zal_certyfikat"), kom_certyfikat->value());
        WriteFlag(form, QStringLiteral("cb_pit37_pitd_podatnik"), joint.podatnik->isChecked());
        WriteFlag(form, QStringLiteral("cb_pit37_pitd_malzonek"), joint.malzonek->isChecked());
        WriteFlag(form, QStringLiteral("cb_pit37_pitd_pit36"), joint.doPit36->isChecked());
        WriteFlag(form, QStringLiteral("cb_pit37_pitd_pit37"), joint.doPit37->isChecked());
        WriteFlag(form, QStringLiteral("cb_pit37_pitd_pit28"), joint.doPit28->isChecked());
        WriteText(form, QStringLiteral("kom_pit37_nip_naz_do_pitd"), joint.identification->text());
        WriteCell(form, QStringLiteral("kom_pit37_doliczneia_od_dochodu_wydatkow_mieszkaniowych_pid_POMOC"), fromIncome);
        WriteCell(form, QStringLiteral("kom_pit37_odliczenia_od_podatku_wydatkow_mieszkaniowych_pitd_POMOC"), fromTax);
    }
    // Each person's PIT-36L receives only its own report count. writeInteger skips a person who
    // has no PIT-36L.
    writeInteger(steps::FormOf(*this, FormKind::PIT36L, 1), cells::PIT36L::kom_pit36L_zal_sprawozdanie_transakcyjne,
                 reports[Pit36LReports].counter->value());
    writeInteger(steps::FormOf(*this, FormKind::PIT36L, 2), cells::PIT36L::kom_pit36L_zal_sprawozdanie_transakcyjne,
                 reports[Pit36LSpouseReports].counter->value());
    for (std::uint8_t person : {std::uint8_t(1), std::uint8_t(2)}) {
        TQvrReport* form = steps::FormOf(*this, FormKind::PIT28, person);
        if (!form)
            continue;
        // The person selects both the PIT/D panel and the report row that feed this PIT-28.
        const PitD& p = pitD[person == 1 ? Pit28PitD : Pit28SpousePitD];
        writeInteger(form, QStringLiteral("kom_pit28_zal_sprawozdanie_transakcyjne"),
                     reports[person == 1 ? Pit28Reports : Pit28SpouseReports].counter->value());
        WriteFlag(form, QStringLiteral("kom_pit28_zal_pitD_1"), p.podatnik->isChecked());
        WriteFlag(form, QStringLiteral("kom_pit28_zal_pitD_2"), p.malzonek->isChecked());
        WriteFlag(form, QStringLiteral("kom_pit28_zal_pitD__1"), p.doPit28->isChecked());
        WriteFlag(form, QStringLiteral("kom_pit28_zal_pitD__2"), p.doPit36->isChecked());
        WriteFlag(form, QStringLiteral("kom_pit28_zal_pitD__3"), p.doPit37->isChecked());
        WriteText(form, QStringLiteral("kom_pit28_zal_pitD___"), p.identification->text());
    }
}

ZEN_REGISTER_STEP_CLASS(TfmKreatorKrok_InformacjeOZalacznikach);
