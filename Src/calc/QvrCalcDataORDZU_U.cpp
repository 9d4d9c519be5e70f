/*
 * Registers the ORD-ZU calculator, whose only work is filling the subject blocks on load. LoadData
 * needs a calc store and then branches on the store's fill method. On the employer path,
 * FillEmployer writes the employer into the first subject and returns, leaving the second subject
 * untouched. On any other path, FillOwner writes the form's owner with a caption that depends on
 * the person number, and FillSecondSubject either writes the spouse or clears the spouse's cells.
 */
#include "QvrCalcDataORDZU_U.h"

#include "CalcHelpers_U.h"
#include "Cells_ORDZU.h"
#include "KreatorDane_U.h"
#include "QvrCustomCell.h"
#include "QvrReport.h"

ZEN_REGISTER_CALC_CLASS(FormKind::ORDZU, TQvrCalcDataORDZU);

namespace {

using namespace cells::ORDZU;

// The first subject's caption when the form is the spouse's: the spouse is
// then the first subject, named as the printed form names it.
QString FirstSubjectCaption(const QString& identifier)
{
    // Only the trimmed length decides the caption: an 11-character identifier gets the first
    // caption, and any other length, empty included, gets the second.
    if (identifier.trimmed().size() == 11)
        return QStringLiteral("</sS>Identyfikator podatkowy NIP</s> / numer PESEL </s>(niepotrzebne skreślić) podmiotu 1");
    return QStringLiteral("Identyfikator podatkowy NIP / </sS>numer PESEL</s> (niepotrzebne skreślić) podmiotu 1");
}

void FillEmployer(const TCalcForm& f, TKreatorDaneNode& global)
{
    f.SetText(kom_ordzu_NIP_PESEL_podatnik, global.GetString(QStringLiteral("prac_PESEL_NIP")));
    // An employer's identifier is a NIP whatever its length.
    f.Cell(kom_ordzu_NIP_PESEL_podatnik).CellText = IdentifierCaption(QString(), false);
    // The employer counts as a natural person only when the flag reads exactly 1; any other value
    // takes the company branch, with the name and REGON.
    if (global.GetInt(QStringLiteral("prac_os_fiz")) == 1) {
        f.SetText(kom_ordzu_nazwisko_podatnik, global.GetString(QStringLiteral("prac_nazwisko")));
        f.SetText(kom_ordzu_imie_podatnik, global.GetString(QStringLiteral("prac_imie")));
        f.SetDate(kom_ordzu_data_ur_podatnik, DateTimeToSerial(global.GetDate(QStringLiteral("prac_dataur"))));
        f.SetText(kom_ordzu_regon_podatnik, QString());
    } else {
        f.SetText(kom_ordzu_nazwisko_podatnik, global.GetString(QStringLiteral("prac_nazwa")));
        f.SetText(kom_ordzu_imie_podatnik, QString());
        // On the company branch the first-name and birth-date cells are cleared, so nothing left
        // from a natural-person load shows.
        f.SetDate(kom_ordzu_data_ur_podatnik, 0);
        f.SetText(kom_ordzu_regon_podatnik, global.GetString(QStringLiteral("prac_regon")));
    }
}

void FillOwner(const TCalcForm& f, const TFormOwner& owner, int person)
{
    const QString identifier = owner.Identifier();
    f.SetText(kom_ordzu_NIP_PESEL_podatnik, identifier);
    // Person 1 gets the ordinary caption; any other person number gets the first-subject caption.
    f.Cell(kom_ordzu_NIP_PESEL_podatnik).CellText =
        person == 1 ? IdentifierCaption(identifier, false) : FirstSubjectCaption(identifier);
    f.SetText(kom_ordzu_nazwisko_podatnik, owner.Text(u"Nazwisko"));
    f.SetText(kom_ordzu_imie_podatnik, owner.Text(u"Imie1"));
    f.SetDate(kom_ordzu_data_ur_podatnik, owner.BirthDate());
}

// Only the joint returns carry the spouse as a second subject.
void FillSecondSubject(const TCalcForm& f, const TQvrReport& report, TKreatorDaneNode& global)
{
    const TQvrReport* parent = report.ParentReport;
    // A form with no parent report is never joint; only a PIT-36 or PIT-37 parent makes it joint.
    const bool joint = parent && (parent->Tag == FormKind::PIT36 || parent->Tag == FormKind::PIT37);
    // Both conditions must hold; a joint return without the spouse selected falls through to the
    // clearing below.
    if (joint && global.GetBool(QStringLiteral("malzonek_wybr"))) {
        const QString identifier = global.GetString(QStringLiteral("mal_PESEL_NIP"));
        f.SetText(kom_ordzu_NIP_PESEL_malzonek, identifier);
        f.Cell(kom_ordzu_NIP_PESEL_malzonek).CellText = IdentifierCaption(identifier, true);
        f.SetText(kom_ordzu_nazwisko_malzonek, global.GetString(QStringLiteral("mal_Nazwisko")));
        f.SetText(kom_ordzu_imie_malzonek, global.GetString(QStringLiteral("mal_Imie1")));
        f.SetDate(kom_ordzu_data_ur_malzonek, DateTimeToSerial(global.GetDate(QStringLiteral("mal_dataur"))));
        return;
    }
    // The spouse's cells are cleared rather than left alone, so a spouse who is no longer
    // selected, or a non-joint parent, leaves no second subject on the form.
    f.SetText(kom_ordzu_NIP_PESEL_malzonek, QString());
    f.SetText(kom_ordzu_nazwisko_malzonek, QString());
    f.SetText(kom_ordzu_imie_malzonek, QString());
    f.SetDate(kom_ordzu_data_ur_malzonek, 0);
}

} // namespace

void TQvrCalcDataORDZU::LoadData(TQvrReport& report)
{
    TQvrCalcDataBaza::LoadData(report);
    TKreatorDane* store = CalcStore(report);
    if (!store)
        return;
    TKreatorDaneNode& global = *store->GetGlobalNode();
    const TCalcForm f(report);
    // The employer path returns early and never touches the second subject's cells.
    if (store->GetMethod() == TFillMethod::Employer) {
        FillEmployer(f, global);
        return;
    }
    // report.Person is passed through so that FillOwner can choose between the two caption kinds.
    FillOwner(f, TFormOwner(report), report.Person);
    FillSecondSubject(f, report, global);
}
