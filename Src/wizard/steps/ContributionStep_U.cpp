/*
 * Base of a contribution step: the constructor builds one panel per return and person, named from
 * the step's prefix and part, and the derived step supplies the summing of the joint return.
 * PrepareControls decides which panels are shown, ValueChanged copies the returns' capped amounts
 * into the panels' fields, and TransferToForms writes the entered amounts into each return, the
 * joint return through TransferJointReturn.
 */
#include "ContributionStep_U.h"

#include "FormKinds_U.h"
#include "IncomeCards_U.h"
#include "QvrCustomCell.h"
#include "QvrReport.h"
#include "StepBuild_U.h"
#include "TorvanButton.h"
#include "TorvanCombo.h"

#include <QHBoxLayout>
#include <QLabel>

#include <string_view>

using namespace steps;

namespace {

// The key of a return in the names, and the form kind.
const char* const ReturnKeys[] = {"pit36_37", "pit36L", "pit28"};
// Indexed by TReturn, like ReturnKeys and Kinds.
const char* const ReturnNames[] = {"PIT-36", "PIT-36L", "PIT-28"};
constexpr std::uint8_t Kinds[] = {FormKind::PIT36, FormKind::PIT36L, FormKind::PIT28};

// The spouse's names end in _malz, the taxpayer's have no suffix.
QString malz(int p) { return p == 2 ? QStringLiteral("_malz") : QString(); }

} // namespace

TContributionStep::TContributionStep(const QString& prefix, const QString& part, const QString& what,
                                     const QString& foreignLabel, const QString& note, const QString& lawTopic,
                                     const QString& makerPath)
    : m_part(part)
{
    for (int r = 0; r < ReturnCount; ++r)
        for (int p = 1; p <= 2; ++p) {
            TPanel& x = panels[r][p - 1];
            const QString rest = QString::fromLatin1(ReturnKeys[r]) + QStringLiteral("_") + part;
            // Example: part ub_spol, r = 1 and p = 2 give, after the prefix, the panel
            // pan_pit36L_ub_spol_malz, the amount kom_pit36L_ub_spol_malz and the foreign part
            // kom_pit36L_ub_spol_wtym_malz; their number is 1 * 2 + 2 = 4.
            x.panel = QuestionPanel(*this, prefix + QStringLiteral("pan_") + rest + malz(p));
            // The bracketed text is kept whole here; PrepareControls shows it without the
            // brackets.
            x.layoutText = QStringLiteral("Podaj kwotę składek na ubezpieczenie %1 [dla %2 - %3]")
                               .arg(what, QString::fromLatin1(ReturnNames[r]),
                                    p == 1 ? QStringLiteral("podatnika") : QStringLiteral("małżonka"));
            // The panels are numbered 1 to 6 in their order on the page.
            const QString number = QString::number(r * 2 + p);
            x.label = TextRow(x.panel, x.layoutText, true);
            x.label->setObjectName(prefix + QStringLiteral("lab_") + rest + malz(p));
            MakerLinkButton(x.label->parentWidget(), prefix + QStringLiteral("link_numer_") + number, makerPath);
            x.amount = CardAmount(x.panel, prefix + QStringLiteral("kom_") + rest + malz(p), QStringLiteral("Kwota składek:"));
            x.foreign = CardAmount(x.panel, prefix + QStringLiteral("kom_") + rest + QStringLiteral("_wtym") + malz(p),
                                   foreignLabel);
            // The law-help button after the foreign part, whose article it explains.
            auto* foreignRow = static_cast<QHBoxLayout*>(x.foreign->parentWidget()->layout());
            foreignRow->insertWidget(foreignRow->indexOf(x.foreign) + 1,
                                     HelpButton(x.foreign->parentWidget(),
                                                prefix + QStringLiteral("par_") + lawTopic + QStringLiteral("_numer_") + number));
            if (!note.isEmpty())
                PictureNote(x.panel, prefix + QStringLiteral("imgwykrzyknik_") + number, note);
        }
}

void TContributionStep::PrepareControls()
{
    TwzfmKreatorKrok::PrepareControls();
    const bool spouse = steps::SpouseChosen(*this);
    // Slot 0 is empty so that the array is indexed by person.
    TwzfmKreatorKrok* sources[3] = {nullptr, FindStep(*this, QStringLiteral("fmKreatorKrok_ZrodlaPrzychodow"), 1),
                                    FindStep(*this, QStringLiteral("fmKreatorKrok_ZrodlaPrzychodowMalzonka"), 2)};
    const auto business = [&](int p) {
        const QString prefix = p == 1 ? QStringLiteral("kre_ZrodlaPrzychodow_") : QStringLiteral("kre_ZrodlaPrzychodowMalzonka_");
        return ControlChecked(sources[p], prefix + QStringLiteral("ster_pit36_pozarolnicza_ogolna") + malz(p))
               || ControlChecked(sources[p], prefix + QStringLiteral("ster_pit36_36L_produkcja_rolna") + malz(p));
    };
    const bool pit36 = HasForm(*this, FormKind::PIT36, 1);
    for (int r = 0; r < ReturnCount; ++r)
        for (int p = 1; p <= 2; ++p) {
            bool shown;
            if (r == rPit36)
                shown = pit36 && (p == 1 || spouse) && business(p);
            else
                shown = HasForm(*this, Kinds[r], std::uint8_t(p));
            TPanel& x = panels[r][p - 1];
            x.panel->setVisible(shown);
            if (shown)
                x.label->setText(QString(x.layoutText).remove(u'[').remove(u']'));
        }
}

void TContributionStep::ValueChanged(QObject* sender)
{
    TwzfmKreatorKrok::ValueChanged(sender);
    const auto show = [](TQvrReport* form, const QString& cell, TTorvanComboFloat* field) {
        // A return not made leaves the field as it was.
        if (form)
            field->SetRestrictedValue(form->FindCell(cell)->GetRestrictedAsFloat());
    };
    const bool spouse = steps::SpouseChosen(*this);
    // The joint panels take their cells from person 1's PIT-36 and then person 1's PIT-37, the
    // spouse's cells ending in _malz; the PIT-37 pass runs second.
    for (const char* joint : {"pit36", "pit37"}) {
        TQvrReport* form = FormOf(std::string_view(joint) == "pit36" ? FormKind::PIT36 : FormKind::PIT37, 1);
        const QString cell = QStringLiteral("kom_") + QString::fromLatin1(joint) + QStringLiteral("_") + m_part;
        // Without a spouse only the taxpayer's panel is filled.
        for (int p = 1; p <= (spouse ? 2 : 1); ++p) {
            show(form, cell + malz(p), panels[rPit36][p - 1].amount);
            show(form, cell + QStringLiteral("_wtym") + malz(p), panels[rPit36][p - 1].foreign);
        }
    }
    // PIT-36L and PIT-28 are made per person, so their cell names carry no _malz.
    for (int r = rPit36L; r <= rPit28; ++r)
        for (int p = 1; p <= 2; ++p) {
            TQvrReport* form = FormOf(Kinds[r], std::uint8_t(p));
            const QString cell = QStringLiteral("kom_") + QString::fromLatin1(ReturnKeys[r]) + QStringLiteral("_") + m_part;
            show(form, cell, panels[r][p - 1].amount);
            show(form, cell + QStringLiteral("_wtym"), panels[r][p - 1].foreign);
        }
}

void TContributionStep::TransferToForms()
{
    TwzfmKreatorKrok::TransferToForms();
    // The joint return's cells are left to the derived step, and only when person 1's PIT-36
    // exists.
    if (FormOf(FormKind::PIT36, 1))
        TransferJointReturn();
    for (int r = rPit36L; r <= rPit28; ++r)
        for (int p = 1; p <= 2; ++p) {
            const TPanel& x = panels[r][p - 1];
            TQvrReport* form = FormOf(Kinds[r], std::uint8_t(p));
            // A return not made, or a hidden panel, leaves that return's cells untouched.
            if (!form || x.panel->isHidden())
                continue;
            const QString cell = QStringLiteral("kom_") + QString::fromLatin1(ReturnKeys[r]) + QStringLiteral("_") + m_part;
            WriteCell(form, cell, x.amount->Value());
            WriteCell(form, cell + QStringLiteral("_wtym"), x.foreign->Value());
        }
}
