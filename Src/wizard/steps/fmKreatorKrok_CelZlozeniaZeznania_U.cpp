/*
 * Builds one question page with a purpose panel per main return, each offering a first filing or a
 * correction and, for a correction, a justification box. The Panels table drives the constructor.
 * The Forms table ties each return kind and person to a panel and its two purpose cells, and
 * PIT-36 and PIT-37 share one panel whose heading PrepareControls picks. PrepareControls shows
 * only the panels whose return is in the set. CommitChoices rebuilds the ORD-ZU annexes from the
 * justifications, and TransferToForms then writes the purpose flags and puts each justification
 * into its return's ORD-ZU annex.
 */
#include "fmKreatorKrok_CelZlozeniaZeznania_U.h"

#include "Cells_ORDZU.h"
#include "DeklaracjeLista_U.h"
#include "FormKinds_U.h"
#include "KreatorDane_U.h"
#include "QvrReport.h"
#include "StepBuild_U.h"
#include "frmKreator_U.h"

#include <QPlainTextEdit>
#include <QRadioButton>
#include <QTabWidget>
#include <QVBoxLayout>

using namespace steps;

namespace {

// A panel of the page: its key, heading, the names of its controls (the
// first panel serves PIT-36 and PIT-37 alike) and the forms it stands for.
struct PanelRow {
    const char* key;
    const char* heading;
    const char* filing;
    const char* correction;
    const char* justification;
};

// Nine panels. The key ties a row to the FormRow entries that name it, and the last three columns
// are object-name tails joined to Prefix and "kom_".
const PanelRow Panels[] = {
    {"pit36_37", "Dla PIT-37:", "pit36_37_zlozenie", "pit36_37_korekta", "ordzu_tresc_pit36_37"},
    {"pit36L_pod", "Dla PIT-36L podatnika:", "pit36L_zlozenie_pod", "pit36L_korekta_pod", "ordzu_tresc_pit36L"},
    {"pit36L_mal", "Dla PIT-36L małżonka:", "pit36L_zlozenie_mal", "pit36L_korekta_mal", "ordzu_tresc_pit36L_mal"},
    {"pit28_pod", "Dla PIT-28 podatnika:", "pit28_zlozenie_pod", "pit28_korekta_pod", "ordzu_tresc_pit28"},
    {"pit28_mal", "Dla PIT-28 małżonka:", "pit28_zlozenie_mal", "pit28_korekta_mal", "ordzu_tresc_pit28_mal"},
    {"pit38_pod", "Dla PIT-38 podatnika:", "pit38_zlozenie_pod", "pit38_korekta_pod", "ordzu_tresc_pit38"},
    {"pit38_mal", "Dla PIT-38 małżonka:", "pit38_zlozenie_mal", "pit38_korekta_mal", "ordzu_tresc_pit38_mal"},
    {"pit39_pod", "Dla PIT-39 podatnika:", "pit39_zlozenie_pod", "pit39_korekta_pod", "ordzu_tresc_pit39"},
    {"pit39_mal", "Dla PIT-39 małżonka:", "pit39_zlozenie_mal", "pit39_korekta_mal", "ordzu_tresc_pit39_mal"},
};

// A main return with its panel and its two purpose cells.
struct FormRow {
    TFormKind kind;
    // 1 for the taxpayer and 2 for the spouse, matching the _pod and _mal panels each row points
    // to.
    std::uint8_t person;
    const char* panel;
    const char* filingCell;
    const char* correctionCell;
};

// In the order of the transfer.
const FormRow Forms[] = {
    {FormKind::PIT36, 1, "pit36_37", "kom_pit36_cel_1", "kom_pit36_cel_2"},
    {FormKind::PIT37, 1, "pit36_37", "kom_pit37_cel_1", "kom_pit37_cel_2"},
    {FormKind::PIT36L, 1, "pit36L_pod", "kom_pit36L_cel_1", "kom_pit36L_cel_2"},
    {FormKind::PIT36L, 2, "pit36L_mal", "kom_pit36L_cel_1", "kom_pit36L_cel_2"},
    {FormKind::PIT28, 1, "pit28_pod", "kom_pit28_cel_1", "kom_pit28_cel_2"},
    {FormKind::PIT28, 2, "pit28_mal", "kom_pit28_cel_1", "kom_pit28_cel_2"},
    {FormKind::PIT38, 1, "pit38_pod", "kom_pit38_cel1", "kom_pit38_cel2"},
    {FormKind::PIT38, 2, "pit38_mal", "kom_pit38_cel1", "kom_pit38_cel2"},
    {FormKind::PIT39, 1, "pit39_pod", "kom_pit39_cel_1", "kom_pit39_cel_2"},
    {FormKind::PIT39, 2, "pit39_mal", "kom_pit39_cel_1", "kom_pit39_cel_2"},
};

const QString Prefix = QStringLiteral("kre_CelZlozeniaZeznania_");

} // namespace

TfmKreatorKrok_CelZlozeniaZeznania::TfmKreatorKrok_CelZlozeniaZeznania()
{
    // This top panel holds only the shared question; the per-return panels follow it in Panels
    // order.
    QuestionPanel(*this, Prefix + QStringLiteral("pan_pit36_36L_37_28_38_39_cel"), QStringLiteral("Wybierz cel składania zeznania:"));
    for (const PanelRow& row : Panels) {
        Purpose p;
        p.panel = QuestionPanel(*this, Prefix + QStringLiteral("pan_") + QString::fromLatin1(row.key));
        p.heading = Label(p.panel, QString::fromUtf8(row.heading), Prefix + QStringLiteral("lab_") + QString::fromLatin1(row.key));
        QWidget* radios = Row(p.panel);
        // Both radios share the parent radios, so Qt's auto-exclusivity keeps at most one checked,
        // and clicking a checked one does not clear it.
        p.filing = Add<QRadioButton>(radios, Prefix + QStringLiteral("kom_") + QString::fromLatin1(row.filing),
                                     QStringLiteral("złożenie zeznania"));
        p.correction = Add<QRadioButton>(radios, Prefix + QStringLiteral("kom_") + QString::fromLatin1(row.correction),
                                         QStringLiteral("korekta zeznania"));
        // The details widget groups the justification and its two captions so ApplyPanelHeights
        // can hide them all with one call.
        p.details = new QWidget(p.panel);
        p.details->setLayout(new QVBoxLayout);
        p.details->layout()->setContentsMargins(0, 0, 0, 0);
        p.panel->layout()->addWidget(p.details);
        Label(p.details, QStringLiteral("Uzasadnienie korekty:"));
        p.justification = Add<QPlainTextEdit>(p.details, Prefix + QStringLiteral("kom_") + QString::fromLatin1(row.justification));
        p.justification->setFixedHeight(130);
        Label(p.details, QStringLiteral("Uzasadnienie korekty nie jest wymagane. Gdy wpiszesz uzasadnienie, do deklaracji "
                                      "zostanie dołączony formularz ORD-ZU."));
        // Only clicks trigger the refresh, so any programmatic setChecked must be followed by
        // ApplyPanelHeights, as SetDefaults and PrepareControls do.
        for (QRadioButton* r : {p.filing, p.correction})
            connect(r, &QRadioButton::clicked, this, [this] { ApplyPanelHeights(); });
        m_purposes.append({QString::fromLatin1(row.key), p});
    }
}

TfmKreatorKrok_CelZlozeniaZeznania::Purpose& TfmKreatorKrok_CelZlozeniaZeznania::PurposeOf(const QString& key)
{
    for (auto& [k, p] : m_purposes)
        if (k == key)
            return p;
    // An unknown key falls back to the first panel, pit36_37; the list is never empty because the
    // constructor appends all nine rows.
    return m_purposes.first().second;
}

void TfmKreatorKrok_CelZlozeniaZeznania::ApplyPanelHeights()
{
    // The justification is seen only for a correction.
    for (auto& [key, p] : m_purposes)
        p.details->setVisible(p.correction->isChecked());
}

void TfmKreatorKrok_CelZlozeniaZeznania::PrepareControls()
{
    TwzfmKreatorKrok::PrepareControls();
    for (auto& [key, p] : m_purposes)
        p.panel->hide();
    // PIT-36 wins when the set holds both it and PIT-37, because the shared panel can carry only
    // one heading.
    Purpose& joint = PurposeOf(QStringLiteral("pit36_37"));
    if (HasForm(*this, FormKind::PIT36, 1)) {
        joint.heading->setText(QStringLiteral("Dla PIT-36:"));
        joint.panel->show();
    } else if (HasForm(*this, FormKind::PIT37, 1)) {
        joint.heading->setText(QStringLiteral("Dla PIT-37:"));
        joint.panel->show();
    }
    // PIT-36 and PIT-37 are skipped because their shared panel was handled above; for example, a
    // set holding the spouse's PIT-38 shows pit38_mal.
    for (const FormRow& f : Forms)
        if (f.kind != FormKind::PIT36 && f.kind != FormKind::PIT37 && HasForm(*this, f.kind, f.person))
            PurposeOf(QString::fromLatin1(f.panel)).panel->show();
    // Re-applied because a panel shown again keeps the radio state from an earlier visit.
    ApplyPanelHeights();
}

void TfmKreatorKrok_CelZlozeniaZeznania::SetDefaults()
{
    TwzfmKreatorKrok::SetDefaults();
    for (auto& [key, p] : m_purposes)
        p.filing->setChecked(true);
    ApplyPanelHeights();
}

void TfmKreatorKrok_CelZlozeniaZeznania::CommitChoices()
{
    TwzfmKreatorKrok::CommitChoices();
    TDeklaracjeLista& forms = Data->Forms();
    // Every existing ORD-ZU annex is removed first, so a repeated commit, or a justification since
    // emptied, leaves no stale or duplicate annex.
    for (const FormRow& f : Forms)
        if (const int index = forms.IndexOfForm(f.kind, f.person); index >= 0)
            forms.DeleteAnnexesOfKind(index, FormKind::ORDZU);
    // The order in which the annexes are attached.
    const FormRow* order[] = {&Forms[0], &Forms[1], &Forms[4], &Forms[5], &Forms[2],
                              &Forms[3], &Forms[6], &Forms[7], &Forms[8], &Forms[9]};
    // This differs from Forms only in putting both PIT-28 rows (indices 4 and 5) before the
    // PIT-36L rows (2 and 3).
    for (const FormRow* f : order) {
        Purpose& p = PurposeOf(QString::fromLatin1(f->panel));
        // An annex is added only for a visible panel with correction chosen and a justification
        // that is not blank after trimming, so text of only spaces adds nothing. PIT-36 and PIT-37
        // both read the shared panel, but only the one found in the set gets the annex.
        if (p.panel->isHidden() || !p.correction->isChecked() || p.justification->toPlainText().trimmed().isEmpty())
            continue;
        if (const int index = forms.IndexOfForm(f->kind, f->person); index >= 0)
            forms.AddAnnex(index, FormKind::ORDZU, f->person, Host, 0);
    }
    // The tsAktywne tab is shown only when a Host exists; without one the annexes are still
    // rebuilt.
    if (Host)
        Host->pcZawartosc->setTabVisible(Host->pcZawartosc->indexOf(Host->tsAktywne), true);
}

void TfmKreatorKrok_CelZlozeniaZeznania::TransferToForms()
{
    TwzfmKreatorKrok::TransferToForms();
    for (const FormRow& f : Forms) {
        TQvrReport* form = steps::FormOf(*this, f.kind, f.person);
        // Returns absent from the set are skipped, so their cells stay untouched.
        if (!form)
            continue;
        Purpose& p = PurposeOf(QString::fromLatin1(f.panel));
        WriteFlag(form, QString::fromLatin1(f.filingCell), p.filing->isChecked());
        WriteFlag(form, QString::fromLatin1(f.correctionCell), p.correction->isChecked());
        if (!p.correction->isChecked())
            continue;
        // No annex is found when CommitChoices skipped the row for a blank justification, and then
        // nothing is written; otherwise the text goes in untrimmed.
        const int annex = form->Annexes()->Find(FormKind::ORDZU, f.person, 0);
        if (annex >= 0)
            form->Annexes()->GetItem(annex)->FindCell(cells::ORDZU::kom_ordzu_tresc)->SetValueAsString(
                p.justification->toPlainText());
    }
}

ZEN_REGISTER_STEP_CLASS(TfmKreatorKrok_CelZlozeniaZeznania);
