// The wizard host's output of the open set: the check that guards it, the
// print and PDF commands for the form shown and for the whole set, and their
// menus.
#include "frmKreator_U.h"

#include "DrukExportPDF_U.h"
#include "FormKinds_U.h"
#include "KreatorDane_U.h"
#include "ProgramServices_U.h"
#include "QvrPreview.h"
#include "TaxScale_U.h"
#include "QvrReport.h"
#include "WizardOwner_U.h"
#include "frmDrukDeklaracja_U.h"
#include "frmDrukPrzelewU.h"
#include "sprawdzaczInfo_U.h"

#include <QAction>
#include <QDate>
#include <QMenu>
#include <QToolButton>
#include <QTreeWidget>
#include <QTreeWidgetItemIterator>

namespace {

// Refusals shown when the checker finds errors: this one when only the shown form was checked,
// SetErrorsRefusal when the whole set was. Either one stops the print or export.
const QString FormErrorsRefusal =
    QStringLiteral("W bieżącej deklaracji wykryto błędy. \r\nPopraw je najpierw a następnie wydrukuj deklaracje.");
const QString SetErrorsRefusal =
    QStringLiteral("W zestawie deklaracji wykryto błędy. \r\nPopraw je najpierw a następnie wydrukuj deklaracje.");

// The forms and annexes of the tree in its order: each form followed by its
// annexes.
QList<TQvrReport*> treeReports(QTreeWidget* tree)
{
    QList<TQvrReport*> out;
    // QTreeWidgetItemIterator walks the tree depth-first, which is what puts each form before its
    // annexes. A node whose UserRole pointer is null is left out.
    for (QTreeWidgetItemIterator it(tree); *it; ++it)
        if (auto* r = static_cast<TQvrReport*>((*it)->data(0, Qt::UserRole).value<void*>()))
            out << r;
    return out;
}

// Counts every node of the tree, forms and annexes alike; UpdateOutputActions decides from this
// count which commands to offer.
int treeNodeCount(QTreeWidget* tree)
{
    int n = 0;
    for (QTreeWidgetItemIterator it(tree); *it; ++it)
        ++n;
    return n;
}

} // namespace

// Builds the four output actions, the print menu with the payment-slip entry and the optional year
// switch, and the PDF button's menu, then sets their visibility. It needs btnPDF and
// tvAktywneDrzewko to exist, so it runs after BuildFormsTab.
void TfrmKreator::BuildOutputActions()
{
    // Each action is parented to the form, which owns it, gets an object name, and runs the given
    // member function when triggered.
    const auto action = [this](const char* name, const QString& caption, void (TfrmKreator::*run)()) {
        auto* a = new QAction(caption, this);
        a->setObjectName(QString::fromLatin1(name));
        connect(a, &QAction::triggered, this, [this, run] { (this->*run)(); });
        return a;
    };
    actWydruk = action("actWydruk", QStringLiteral("Bieżąca deklaracja"), &TfrmKreator::actWydrukExecute);
    actWydrukWszystkie =
        action("actWydrukWszystkie", QStringLiteral("Komplet deklaracji"), &TfrmKreator::actWydrukWszystkieExecute);
    actExportPDF = action("actExportPDF", QStringLiteral("Bieżąca deklaracja"), &TfrmKreator::actExportPDFExecute);
    actExportPDFWszystkie = action("actExportPDFWszystkie", QStringLiteral("Komplet deklaracji"),
                                   &TfrmKreator::actExportPDFWszystkieExecute);
    mnuWydruk = new QMenu(this);
    mnuWydruk->setObjectName(QStringLiteral("mnuWydruk"));
    mnuWydruk->addAction(actWydruk);
    mnuWydruk->addAction(actWydrukWszystkie);
    // The separator before the payment slip is kept in itemLinePrzelew so that UpdateOutputActions
    // can hide it together with the slip.
    itemLinePrzelew = mnuWydruk->addSeparator();
    itemLinePrzelew->setObjectName(QStringLiteral("itemLinePrzelew"));
    actWydrukPrzelew = action("actWydrukPrzelew", QStringLiteral("Wpłata / Przelew"), &TfrmKreator::actWydrukPrzelewExecute);
    mnuWydruk->addAction(actWydrukPrzelew);
    // The year switch is offered only by installations that ask for it.
    menuLiniaStosujObecnyRok = mnuWydruk->addSeparator();
    menuLiniaStosujObecnyRok->setObjectName(QStringLiteral("menuLiniaStosujObecnyRok"));
    menuStosujObecnyRok = new QAction(this);
    menuStosujObecnyRok->setObjectName(QStringLiteral("menuStosujObecnyRok"));
    menuStosujObecnyRok->setCheckable(true);
    mnuWydruk->addAction(menuStosujObecnyRok);
    // The switch's hint tells its state.
    mnuWydruk->setToolTipsVisible(true);
    // The year switch and its separator exist in every case; the option only decides whether they
    // are visible.
    const bool offered = m_services.Options.stosujObecnyRok;
    menuLiniaStosujObecnyRok->setVisible(offered);
    menuStosujObecnyRok->setVisible(offered);
    if (offered) {
        // The caption shows the year after TaxConstants::TaxYear: a TaxYear of N reads "Stosuj
        // obecny rok N+1".
        menuStosujObecnyRok->setText(QStringLiteral("Stosuj obecny rok ") + QString::number(TaxConstants::TaxYear + 1));
        ShowYearSwitchState();
    }
    // A click toggles the tick itself; the saved choice decides the tick.
    connect(menuStosujObecnyRok, &QAction::triggered, this, [this] { menuStosujObecnyRokClick(); });
    mnuEksportPDF = new QMenu(this);
    mnuEksportPDF->setObjectName(QStringLiteral("mnuEksportPDF"));
    mnuEksportPDF->addAction(actExportPDF);
    mnuEksportPDF->addAction(actExportPDFWszystkie);
    // btnPDF uses InstantPopup, so a click opens this menu instead of running an action.
    btnPDF->setMenu(mnuEksportPDF);
    // At construction the tree is still empty, so every output command and the slip start hidden.
    UpdateOutputActions();
}

// Called again by BuildDeclarationsTree after each rebuild of the tree, so the menus follow the
// set's forms.
void TfrmKreator::UpdateOutputActions()
{
    // Annexes count as nodes: a form with one annex offers the set commands.
    const int nodes = treeNodeCount(tvAktywneDrzewko);
    // One form alone is 1 node and offers only the current-form commands; a form with one annex is
    // 2 nodes and also offers the whole-set commands.
    actWydruk->setVisible(nodes >= 1);
    actExportPDF->setVisible(nodes >= 1);
    actWydrukWszystkie->setVisible(nodes > 1);
    actExportPDFWszystkie->setVisible(nodes > 1);
    // The employer forms carry no tax due of the person.
    const bool slip = nodes >= 1 && GetMode() != TFillMethod::Employer;
    actWydrukPrzelew->setVisible(slip);
    itemLinePrzelew->setVisible(slip);
}

void TfrmKreator::ShowYearSwitchState()
{
    // The tick and both hints come from the saved value stosujObecnyRokZapisany, not from the
    // action's own checked state.
    const bool on = m_services.Options.stosujObecnyRokZapisany;
    menuStosujObecnyRok->setChecked(on);
    const QString hint = on ? QStringLiteral("włączony") : QStringLiteral("wyłączony");
    menuStosujObecnyRok->setToolTip(hint);
    menuStosujObecnyRok->setStatusTip(hint);
}

void TfrmKreator::menuStosujObecnyRokClick()
{
    TOpcjeProgramu& options = m_services.Options;
    // The saved value is flipped first, then the tick is redrawn from it, and only then is the
    // option stored under "stosujObecnyRok".
    options.stosujObecnyRokZapisany = !options.stosujObecnyRokZapisany;
    ShowYearSwitchState();
    options.SaveOption(QStringLiteral("stosujObecnyRok"));
}

// Clears both result flags before the checker runs, so afterwards they describe only this run. The
// message pane is then made at least 80 px high and shown, so the findings are visible.
void TfrmKreator::RunChecker(bool wholeSet, TCheckMode mode)
{
    m_services.OpenSet.CheckFoundErrors = false;
    m_services.OpenSet.CheckFoundWarnings = false;
    RunDeclarationChecker(*m_data, *m_checkerView, wholeSet, mode);
    qvrEdytor->SetMessageHeight(std::max(80, qvrEdytor->GetMessageHeight()));
    qvrEdytor->SetShowMessages(true);
}

// Gate in front of every print and PDF command. It reads the flags that the owner's check leaves
// in OpenSet: errors refuse outright, warnings return the answer given in ShowCheckerInfo, and no
// findings return true.
bool TfrmKreator::CheckBeforeOutput(bool wholeSet)
{
    m_owner.CheckDeclarations(wholeSet);
    if (m_services.OpenSet.CheckFoundErrors) {
        m_services.Messages.ShowInformation(wholeSet ? SetErrorsRefusal : FormErrorsRefusal, 1);
        return false;
    }
    if (m_services.OpenSet.CheckFoundWarnings)
        return ShowCheckerInfo(m_services, *qvrEdytor->Messages(), this);
    return true;
}

// Acts only in the Wizard method: each form and annex reloads its data and the set is recalculated
// before output. The editor is redrawn only while the forms tab is the current tab.
void TfrmKreator::RefreshBeforePrint()
{
    if (GetMode() != TFillMethod::Wizard)
        return;
    ResetAllReports();
    RecalculateAll();
    if (FormsTabActive())
        qvrEdytor->RefreshReport();
}

// Reads a string field of the set's global node by its Latin-1 key, for example "pod_Imie1" or
// "pod_Nazwisko".
QString TfrmKreator::TaxpayerGlobal(const char* key) const
{
    return m_data->GetGlobalNode()->GetString(QString::fromLatin1(key));
}

// Wires the output window back to the owner for the printed notice. The proposed PDF name is built
// from the taxpayer's first name and surname, the shown form's display name (empty when no report
// is shown) and today's date.
void TfrmKreator::PrepareOutputWindow(TwzDruk& window, bool wholeSet)
{
    window.NotifyWholeSet = wholeSet;
    window.NotifyPrinted = [this](int where, bool whole) { m_owner.NotifyDeclarationsPrinted(where, whole); };
    window.ProposePdfName = [this] {
        const TQvrReport* shown = qvrEdytor->QvrReport();
        return PdfNameForPreview(QString(), true, TaxpayerGlobal("pod_Imie1"), TaxpayerGlobal("pod_Nazwisko"),
                                 shown ? FormDisplayNames[shown->Tag] : QString(), QDate::currentDate());
    };
}

void TfrmKreator::actWydrukExecute()
{
    // Does nothing when no report is shown. The refresh comes before the check, so the check sees
    // recalculated data.
    if (!qvrEdytor->QvrReport())
        return;
    RefreshBeforePrint();
    if (!CheckBeforeOutput(false))
        return;
    TfrmDrukDeklaracja window(m_services, this);
    PrepareOutputWindow(window, false);
    window.NotifyAfterPrint = true;
    window.AddReport(*qvrEdytor->QvrReport());
    window.ShowModal();
}

void TfrmKreator::actWydrukWszystkieExecute()
{
    // Every form and annex saves its data first, so edits of forms that are not shown reach the
    // data. Each report then reloads it before being added, in tree order.
    SaveAllReports();
    RefreshBeforePrint();
    if (!CheckBeforeOutput(true))
        return;
    TfrmDrukDeklaracja window(m_services, this);
    PrepareOutputWindow(window, true);
    window.NotifyAfterPrint = true;
    for (TQvrReport* report : treeReports(tvAktywneDrzewko)) {
        report->LoadData();
        window.AddReport(*report);
    }
    window.ShowModal();
}

void TfrmKreator::actExportPDFExecute()
{
    // Unlike printing, the PDF of the shown form runs no refresh and no save before the check.
    TQvrReport* shown = qvrEdytor->QvrReport();
    if (!shown || !CheckBeforeOutput(false))
        return;
    const QString name = PdfNameForForm(TaxpayerGlobal("pod_Imie1"), TaxpayerGlobal("pod_Nazwisko"),
                                        FormDisplayNames[shown->Tag], QDate::currentDate());
    TfrmDrukDeklaracja window(m_services, this);
    PrepareOutputWindow(window, false);
    window.AddReport(*shown);
    window.ExportPdf(name, true, true);
}

void TfrmKreator::actWydrukPrzelewExecute()
{
    // The shown report saves its edits before the slips are built from the set.
    if (TQvrReport* shown = qvrEdytor->QvrReport())
        shown->SaveData();
    QList<QPair<QString, TQvrReport*>> returns;
    // Only top-level nodes are collected, that is, the main forms with their tree captions and not
    // their annexes. No forms means no window.
    for (int i = 0; i < tvAktywneDrzewko->topLevelItemCount(); ++i) {
        QTreeWidgetItem* node = tvAktywneDrzewko->topLevelItem(i);
        if (auto* r = static_cast<TQvrReport*>(node->data(0, Qt::UserRole).value<void*>()))
            returns.push_back({node->text(0), r});
    }
    if (returns.isEmpty())
        return;
    TfrmDrukPrzelew window(m_services, *m_data, returns, this);
    window.ShowModal();
}

void TfrmKreator::actExportPDFWszystkieExecute()
{
    // Whole-set PDF: after the check, the file name is built from the taxpayer and today's date,
    // and each report reloads its data and is added in tree order.
    if (!CheckBeforeOutput(true))
        return;
    const QString name =
        PdfNameForSet(TaxpayerGlobal("pod_Imie1"), TaxpayerGlobal("pod_Nazwisko"), QDate::currentDate());
    TfrmDrukDeklaracja window(m_services, this);
    PrepareOutputWindow(window, true);
    for (TQvrReport* report : treeReports(tvAktywneDrzewko)) {
        report->LoadData();
        window.AddReport(*report);
    }
    window.ExportPdf(name, true, true);
}
