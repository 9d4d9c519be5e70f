/*
 * Collects the flat-rate income-tax amounts of four sections, one section per article, for a given
 * form kind. The constructor builds a heading panel, a taxpayer panel and a spouse panel for each
 * section. Panel and control names depend on the form kind. The article section gets twelve
 * monthly fields per person; each other section gets one amount per person. PrepareControls shows
 * a section only while its check box on the "fmKreatorKrok_PozostaleDane" step is ticked.
 * TransferToForms writes the shown sections either into the joint PIT-36, using "_malzonek" cells
 * for the spouse, or into each person's own form. ShowCappedArt30aUst9 copies restricted values
 * back from the forms.
 */
#include "ZryczaltowanyPodatekDochodowy_U.h"

#include "FormKinds_U.h"
#include "QvrCustomCell.h"
#include "QvrReport.h"
#include "StepBuild_U.h"
#include "TorvanCombo.h"

#include <QGridLayout>

using namespace steps;

namespace {

const QString Stem = QStringLiteral("kre_ZryczaltowanyPodatekDochodowy_");
// Articles, Boxes and Headings share one order: entry s of each belongs to section s.
const char* const Articles[] = {"art29_30_30a", "art30a_ust1", "art30a_ust9", "art44_ust1b"};
const char* const Boxes[] = {
    "kre_PozostaleDane_ster_pit36_36L_38_39_zryczaltowany_podatek_art29_30_30a",
    "kre_PozostaleDane_ster_pit36_36L_38_39_zryczaltowany_podatek_art30a_ust1",
    "kre_PozostaleDane_ster_pit36_36L_38_39_zryczaltowany_podatek_art30a_ust9",
    "kre_PozostaleDane_ster_pit36_36L_38_39_zryczaltowany_podatek_art44_ust1b",
};
const char* const Headings[] = {
    "Podaj kwotę zryczałtowanego podatku dochodowego zgodnie z art.29, 30, 30a",
    "Podaj kwotę zryczałtowanego podatku dochodowego zgodnie z art.30a ust.1",
    "Podaj kwotę zryczałtowanego podatku dochodowego zgodnie z art.30a ust.9",
    "Podaj kwoty ryczałtu od przychodów ewidencjonowanych:",
};
// The help topics of the three single-amount sections.
const QLatin1String HelpTopics[] = {QLatin1String("art_29__30__30a"), QLatin1String("art_30a_ust_1"),
                                    QLatin1String("art_30a_ust_9")};
// The months as the page labels them.
const char* const Months[13] = {"",       "styczeń", "luty",     "marzec",   "kwiecień",    "maj",      "czeriwec",
                                "lipiec", "sierpień", "wrzesień", "październik", "listopad", "grudzień"};

// The field is not put into any layout; the caller places it.
TTorvanComboFloat* amount(QWidget* parent, const QString& name, int decimals, int width)
{
    auto* c = new TTorvanComboFloat(parent);
    c->setObjectName(name);
    c->SetDecimalPlaces(decimals);
    c->setFixedSize(width, 24);
    return c;
}

// "Kwota podatku:" and the like, then the field, in a row of the panel.
TTorvanComboFloat* labelledAmount(QWidget* panel, const QString& caption, const QString& name, int decimals)
{
    QWidget* row = Row(panel);
    // The fixed 200-pixel caption keeps the fields of all sections in one column.
    Label(row, caption)->setFixedWidth(200);
    TTorvanComboFloat* field = amount(row, name, decimals, 160);
    row->layout()->addWidget(field);
    static_cast<QHBoxLayout*>(row->layout())->addStretch();
    return field;
}

} // namespace

TZryczaltowanyPodatekDochodowy::TZryczaltowanyPodatekDochodowy(const QString& form, std::uint8_t kind,
                                                               const QString& frameStem)
    : m_form(form), m_kind(kind)
{
    const bool pit36 = kind == FormKind::PIT36;
    const bool pit36L = kind == FormKind::PIT36L;
    for (int s = 0; s < SectionCount; ++s) {
        const QString art = QLatin1String(Articles[s]);
        // PIT-36 uses the shared panel stem "pan_pit36_36L_38_39_podatek_<article>"; the other
        // kinds put the form string into the name instead.
        const QString heading = pit36 ? Stem + QStringLiteral("pan_pit36_36L_38_39_podatek_") + art
                                      : Stem + QStringLiteral("pan_") + form + QStringLiteral("_podatek_") + art;
        // The monthly section takes its heading as the panel caption, with no help button and no
        // note.
        if (s == Art44Ust1b) {
            pan_naglowek[s] = QuestionPanel(*this, heading, QString::fromUtf8(Headings[s]));
        } else {
            // The heading with its law-help button, then the note with its picture.
            pan_naglowek[s] = QuestionPanel(*this, heading);
            QLabel* text = TextRow(pan_naglowek[s], QString::fromUtf8(Headings[s]), true);
            HelpButton(text->parentWidget(), QStringLiteral("kre_") + frameStem + QStringLiteral("_par_") + HelpTopics[s]);
            // The note's picture is numbered s + 1, so the three single-amount sections get
            // pictures 1 to 3.
            PictureNote(pan_naglowek[s], QStringLiteral("kre_") + frameStem + QStringLiteral("_imginfo_") + QString::number(s + 1),
                        QStringLiteral("W polu tym podajemy kwotę zaokrągloną do pełnych złotych. Jeżeli osiągasz "
                                       "przychody, o których mowa w art. 30a ust. 1 pkt 1-3 ustawy, wpisz kwotę "
                                       "zaokrągloną do pełnych groszy w górę."));
        }
        QFrame* taxpayer = pan_naglowek[s];
        // Only kinds other than PIT-36 get a separate "_pod" panel for the taxpayer.
        // PrepareControls checks pan_pod before it uses it.
        if (!pit36)
            taxpayer = pan_pod[s] = QuestionPanel(*this, heading + QStringLiteral("_pod"));
        // The spouse panel is "pan_pit36_podatek_<article>_malzonek" on PIT-36. On PIT-38 the
        // monthly section's spouse panel ends in "_malz" instead; every other case appends
        // "_malzonek" to the heading.
        QString spouseName = pit36 ? Stem + QStringLiteral("pan_pit36_podatek_") + art + QStringLiteral("_malzonek")
                                   : heading + QStringLiteral("_malzonek");
        if (kind == FormKind::PIT38 && s == Art44Ust1b)
            spouseName = heading + QStringLiteral("_malz");
        pan_malzonek[s] = QuestionPanel(*this, spouseName);

        // Control names start with Stem. WriteSections builds the same names without Stem when it
        // names the form's cells.
        const QString cell = Stem + QStringLiteral("kom_") + form + QStringLiteral("_podatek_") + art;
        if (s == Art44Ust1b) {
            for (int who = 0; who < 2; ++who) {
                QFrame* panel = who == 0 ? taxpayer : pan_malzonek[s];
                QLabel* block = Label(panel, who == 0 ? QStringLiteral("Podatnik:") : QStringLiteral("Małżonek:"));
                QFont f = block->font();
                f.setBold(true);
                block->setFont(f);
                QWidget* grid = new QWidget(panel);
                auto* g = new QGridLayout(grid);
                g->setContentsMargins(0, 0, 0, 0);
                g->setHorizontalSpacing(4);
                panel->layout()->addWidget(grid);
                for (int m = 1; m <= 12; ++m) {
                    const int line = m <= 6 ? 0 : 2, column = (m - 1) % 6;
                    g->addWidget(new QLabel(QString::fromUtf8(Months[m]), grid), line, column);
                    // Index 0 of each row of kom_art44_ust1b is left unused, so month m is at
                    // index m. The spouse's August field is named cell + "_8_malzonek".
                    kom_art44_ust1b[who][m] = amount(
                        grid, cell + u'_' + QString::number(m) + (who == 1 ? QStringLiteral("_malzonek") : QString()), 0, 80);
                    g->addWidget(kom_art44_ust1b[who][m], line + 1, column);
                }
                // The stretch in column 6 keeps the six month columns packed to the left.
                g->setColumnStretch(6, 1);
            }
            // The monthly section has no single amount, so the rest of the loop is skipped.
            continue;
        }
        // Section Art29_30_30a takes whole złoty; the other single-amount sections take grosze.
        const int decimals = s == Art29_30_30a ? 0 : 2;
        // Only the PIT-36L form of section Art30aUst1 uses the bracketed captions.
        const bool bracketed = pit36L && s == Art30aUst1;
        kom_podatek[0][s] = labelledAmount(taxpayer,
                                           bracketed ? QStringLiteral("Kwota podatku [podatnika]:") : QStringLiteral("Kwota podatku:"),
                                           cell, decimals);
        kom_podatek[1][s] = labelledAmount(pan_malzonek[s],
                                           bracketed ? QStringLiteral("Kwota podatku [małżonka]:")
                                                     : QStringLiteral("Kwota podatku małżonka:"),
                                           cell + QStringLiteral("_malzonek"), decimals);
    }
}

QString TZryczaltowanyPodatekDochodowy::GetStepCaption() const
{
    // FormDisplayNames is indexed by the form kind given to the constructor.
    return QStringLiteral("Pozostałe kwoty dla ") + FormDisplayNames[m_kind];
}

bool TZryczaltowanyPodatekDochodowy::SectionAsked(int section) const
{
    // The check boxes are read from the taxpayer's (person 0) "fmKreatorKrok_PozostaleDane" step.
    return ControlChecked(FindStep(*this, QStringLiteral("fmKreatorKrok_PozostaleDane"), 0),
                          QString::fromLatin1(Boxes[section]));
}

void TZryczaltowanyPodatekDochodowy::PrepareControls()
{
    // The base class runs first; then the sections' visibility is set.
    TwzfmKreatorKrok::PrepareControls();
    const bool spouse = steps::SpouseChosen(*this);
    for (int s = 0; s < SectionCount; ++s) {
        const bool asked = SectionAsked(s);
        pan_naglowek[s]->setVisible(asked);
        if (pan_pod[s])
            pan_pod[s]->setVisible(asked);
        // The spouse panel is shown only when its section is asked and a spouse is chosen.
        pan_malzonek[s]->setVisible(asked && spouse);
    }
}

void TZryczaltowanyPodatekDochodowy::WriteSections(TQvrReport* form, int who, const QString& suffix)
{
    for (int s = 0; s < SectionCount; ++s) {
        // Unasked sections are skipped, so their cells keep whatever values they already held.
        if (!SectionAsked(s))
            continue;
        const QString cell = QStringLiteral("kom_") + m_form + QStringLiteral("_podatek_") + QLatin1String(Articles[s]);
        if (s == Art44Ust1b)
            for (int m = 1; m <= 12; ++m)
                WriteCell(form, cell + u'_' + QString::number(m) + suffix, kom_art44_ust1b[who][m]->Value());
        else
            WriteCell(form, cell + suffix, kom_podatek[who][s]->Value());
    }
}

void TZryczaltowanyPodatekDochodowy::TransferToForms()
{
    TwzfmKreatorKrok::TransferToForms();
    if (m_kind == FormKind::PIT36) {
        // One joint return: the spouse's amounts in its "_malzonek" cells.
        TQvrReport* pit36 = FormOf(FormKind::PIT36, 1);
        if (!pit36)
            return;
        WriteSections(pit36, 0, QString());
        if (steps::SpouseChosen(*this))
            WriteSections(pit36, 1, QStringLiteral("_malzonek"));
        return;
    }
    // A return of each person: the spouse's own under the same names.
    for (int who = 0; who < 2; ++who)
        if (TQvrReport* form = FormOf(m_kind, std::uint8_t(who + 1)))
            WriteSections(form, who, QString());
}

// For each person whose form exists, the form's restricted value of the art30a_ust9 cell is shown
// in that person's field.
void TZryczaltowanyPodatekDochodowy::ShowCappedArt30aUst9()
{
    const QString cell = QStringLiteral("kom_") + m_form + QStringLiteral("_podatek_art30a_ust9");
    for (int who = 0; who < 2; ++who)
        if (TQvrReport* form = FormOf(m_kind, std::uint8_t(who + 1)))
            kom_podatek[who][Art30aUst9]->SetRestrictedValue(form->FindCell(cell)->GetRestrictedAsFloat());
}
