/*
 * Runs the declaration checks over the forms of a set and their annexes. The entry clears the
 * view's rows and every report's cell marks, sums the set's income once, then hands each main form
 * to the rules registered for its kind; those rules reach the annexes through CheckAnnexes. Every
 * row goes through addRow, which captions it by form and person and, when it has an anchor, links
 * and marks that cell. The error count is read back from the view's message list, and the summary
 * row and the open set's flags come last.
 */
#include "U_sprawdzacz.h"

#include "CalcHost_U.h"
#include "DeklaracjeLista_U.h"
#include "FormKinds_U.h"
#include "KreatorDane_U.h"
#include "ProgramServices_U.h"
#include "QvrCustomCell.h"
#include "QvrReport.h"
#include "SprawdzaczReguly_U.h"
#include "Validators_U.h"

namespace {

// The report's form name, then the position; "%s" stands for the person.
QString caption(const TQvrReport& report, QStringView position)
{
    // Only Person 1 and 2 replace "%s": "%s poz. 41" becomes the name plus " poz. 41" or " (M)
    // poz. 41"; any other value leaves "%s" in the caption.
    QString text = FormDisplayNames[report.Tag] + position.toString();
    if (report.Person == 1)
        text.replace(QLatin1String("%s"), QString());
    else if (report.Person == 2)
        text.replace(QLatin1String("%s"), QStringLiteral(" (M)"));
    return text;
}

void addRow(ICheckerFormView& view, TQvrReport& report, QStringView position, const QString& text, int kind,
            TQvrCustomCell* anchor)
{
    // A row without an anchor carries no cell name and no report, so it leads nowhere and sets no
    // mark.
    if (!anchor) {
        view.AddMessage(kind, caption(report, position), text, QString(), nullptr);
        return;
    }
    view.AddMessage(kind, caption(report, position), text, anchor->Name(), &report);
    // The cell keeps the mark of its latest row, so a later hint on an erroneous cell lowers its
    // mark from 3 to 1.
    anchor->SetStateIndex(MessageKindCellState(kind));
}

template <class F>
void forEachReport(const TDeklaracjeLista& forms, F&& f)
{
    // Each main form comes before its own annexes, in list order.
    for (int i = 0; i < forms.Count(); ++i) {
        TQvrReport* form = forms.GetForm(i);
        f(*form);
        const TQvrAnnexList& annexes = *form->Annexes();
        for (int a = 0; a < annexes.Count(); ++a)
            f(*annexes.GetItem(a));
    }
}

// The summary's texts by the scope of the run.
struct TSummaryTexts {
    QString errorsWizard, errorsElsewhere, clean, information, notChecked;
};

// Both tables are built on first use and live for the program's run, so the returned reference
// stays valid.
const TSummaryTexts& summaryTexts(bool wholeSet)
{
    static const TSummaryTexts set = {
        QStringLiteral("W ZESTAWIE DEKLARACJI POJAWIŁY SIĘ BŁĘDY! WRÓĆ DO KREATORA ABY JE POPRAWIĆ"),
        QStringLiteral("W ZESTAWIE DEKLARACJI POJAWIŁY SIĘ BŁĘDY! KLIKNIJ NA JEDEN Z NICH ABY PRZEJŚĆ DO KOMÓRKI "
                       "WYMAGAJĄCEJ POPRAWY"),
        QStringLiteral("W ZESTAWIE DEKLARACJI NIE WYKRYTO BŁĘDÓW"),
        QStringLiteral("W ZESTAWIE DEKLARACJI POJAWIŁY SIĘ POZYCJE INFORMACYJNE, KTÓRE ZALECAMY SKONTROLOWAĆ"),
        QStringLiteral("NIE WSZYSTKIE FORMULARZE ZESTAWU DEKLARACJI ZOSTAŁY SPRAWDZONE – SKONTROLUJ JE SAMODZIELNIE"),
    };
    static const TSummaryTexts current = {
        QStringLiteral("W BIEŻĄCEJ DEKLARACJI POJAWIŁY SIĘ BŁĘDY! WRÓĆ DO KREATORA ABY JE POPRAWIĆ"),
        QStringLiteral("W BIEŻĄCEJ DEKLARACJI POJAWIŁY SIĘ BŁĘDY! KLIKNIJ NA JEDEN Z NICH ABY PRZEJŚĆ DO KOMÓRKI "
                       "WYMAGAJĄCEJ POPRAWY"),
        QStringLiteral("W BIEŻĄCEJ DEKLARACJI NIE WYKRYTO BŁĘDÓW"),
        QStringLiteral("W BIEŻĄCEJ DEKLARACJI POJAWIŁY SIĘ POZYCJE INFORMACYJNE, KTÓRE ZALECAMY SKONTROLOWAĆ"),
        QStringLiteral("NIE WSZYSTKIE FORMULARZE BIEŻĄCEJ DEKLARACJI ZOSTAŁY SPRAWDZONE – SKONTROLUJ JE SAMODZIELNIE"),
    };
    return wholeSet ? set : current;
}

} // namespace

int MessageKindCellState(int kind)
{
    switch (kind) {
    case MKERROR:
        return 3;
    case MKWARNING:
        return 2;
    case MKINFO:
    case MKHINT:
        return 1;
    default:
        return 0;
    }
}

double TotalDeclaredIncome(const TDeklaracjeLista& forms)
{
    double total = 0;
    forEachReport(forms, [&](TQvrReport& report) { total += GetDeclarationIncome(&report); });
    return total;
}

void RunDeclarationChecker(TKreatorDane& set, ICheckerFormView& view, bool wholeSet, TCheckMode mode)
{
    view.ClearMessages();
    const TDeklaracjeLista& forms = set.Forms();
    // Marks of an earlier run go from every form, also when only one form is
    // checked now.
    forEachReport(forms, [](TQvrReport& report) { report.ResetCellStates(); });
    // The total is taken before any rules run, so every form and annex sees the same whole-set
    // figure.
    const double total = TotalDeclaredIncome(forms);

    int errors = 0;
    int notChecked = 0;
    // CheckDeclaration returns the error and warning rows of the whole list, so each form's figure
    // here also holds earlier forms' rows; only whether the sum reaches 1 is used.
    if (wholeSet) {
        for (int i = 0; i < forms.Count(); ++i)
            errors += CheckDeclaration(*forms.GetForm(i), view, total, mode, &notChecked);
    } else if (TQvrReport* shown = view.QvrReport()) {
        // A shown annex is checked through its main form, so the main form and all of its annexes
        // get rows.
        TQvrReport& form = shown->ParentReport ? *shown->ParentReport : *shown;
        errors = CheckDeclaration(form, view, total, mode, &notChecked);
    }
    // This counts before the summary row is added, because that row is itself MKINFO and would
    // always make infos at least 1.
    const int infos = view.CountMessages({ MKINFO });

    const TSummaryTexts& texts = summaryTexts(wholeSet);
    // Errors outrank forms not checked, and those outrank information rows; the all-clear needs
    // all three counts at 0.
    if (errors >= 1)
        AddSummaryMessage(view, WizardHostMode(set) == TFillMethod::Wizard ? texts.errorsWizard : texts.errorsElsewhere, MKERROR);
    else if (notChecked >= 1)
        AddSummaryMessage(view, texts.notChecked, MKINFO);
    else
        AddSummaryMessage(view, infos == 0 ? texts.clean : texts.information, MKINFO);

    TOpenSetState& state = set.Services().OpenSet;
    // The flags are only ever set here, never cleared.
    if (errors >= 1)
        state.CheckFoundErrors = true;
    if (infos >= 1)
        state.CheckFoundWarnings = true;
}

int CheckDeclaration(TQvrReport& report, ICheckerFormView& view, double totalIncome, TCheckMode mode, int* notChecked)
{
    TFormCheck check(report, view, totalIncome, mode);
    if (const TFormRules rules = FindFormRules(TFormKind(report.Tag)))
        rules(check);
    else
        AddNotCheckedMessage(check, report);
    if (notChecked)
        *notChecked += check.NotCheckedCount();
    const int errors = view.CountMessages({ MKERROR, MKWARNING });
    // Recalculation follows the rules so that the marks they set reach the pages.
    view.RecalcAndSyncPages();
    return errors;
}

void CheckAnnexes(TFormCheck& check, bool single, double totalIncome)
{
    const TQvrAnnexList& annexes = *check.Report().Annexes();
    for (int i = 0; i < annexes.Count(); ++i) {
        TQvrReport& annex = *annexes.GetItem(i);
        if (const TAnnexRules rules = FindAnnexRules(TFormKind(annex.Tag))) {
            // Each annex gets its own check bound to the form's check, which is how its rows reach
            // the same view.
            TAnnexCheck annexCheck(check, annex, single, totalIncome);
            rules(annexCheck);
        } else {
            AddNotCheckedMessage(check, annex);
        }
    }
}

void AddFormMessage(TFormCheck& check, QStringView position, const QString& text, int kind, TQvrCustomCell* anchor)
{
    addRow(check.View(), check.Report(), position, text, kind, anchor);
}

void AddAnnexMessage(TAnnexCheck& check, QStringView position, const QString& text, int kind,
                     TQvrCustomCell* anchor)
{
    addRow(check.Form().View(), check.Report(), position, text, kind, anchor);
    // Information and hint rows leave the annex error flag as it is.
    if (kind == MKERROR || kind == MKWARNING)
        check.Form().SetAnnexErrorFound();
}

void AddSummaryMessage(ICheckerFormView& view, const QString& text, int kind)
{
    view.AddMessage(kind, QString(), text, QString(), nullptr);
}

QString NotCheckedText(const TQvrReport& report)
{
    const QString name = FormDisplayNames[report.Tag];
    if (report.ParentReport)
        return QStringLiteral("Załącznik %1 nie został sprawdzony: program nie ma jeszcze reguł sprawdzania tego "
                              "formularza.")
            .arg(name);
    QString text = QStringLiteral("Deklaracja %1 nie została sprawdzona: program nie ma jeszcze reguł sprawdzania "
                                  "tego formularza.")
                       .arg(name);
    // A main form's rules check its annexes: without them none is checked.
    if (report.Annexes()->Count() > 0)
        text += QStringLiteral(" Nie sprawdzono też jej załączników.");
    return text;
}

void AddNotCheckedMessage(TFormCheck& check, TQvrReport& report)
{
    // The row leads nowhere and marks no cell: no cell is at fault.
    addRow(check.View(), report, u"%s", NotCheckedText(report), MKINFO, nullptr);
    // The counter feeds the notChecked total, which keeps the summary from giving the all-clear.
    check.CountNotChecked();
}
