#pragma once
// The wizard host: the window that holds the one open declaration set. It
// makes the set's data tree (with the program's services) and its step list,
// and shows two tabs: the wizard tab with the current step, the navigation
// tree of the steps and the progress strip, and the forms tab with the tree
// of the set's forms and annexes beside the form editor. The main window
// embeds it in its content area and drives it through the operations below;
// the host asks the main window for what belongs to it (TWizardOwner).
#include "CalcHost_U.h"
#include "DeklaracjeLista_U.h"
#include "FormCalcRegistry_U.h"
#include "U_sprawdzacz.h"
#include "wzForma_U.h"

#include <QString>
#include <cstdint>
#include <memory>

class QAction;
class QComboBox;
class QLineEdit;
class QMenu;
class QPushButton;
class QSpinBox;
class QTabWidget;
class QTimer;
class QToolButton;
class QTreeWidget;
class QTreeWidgetItem;
class TKreatorDane;
class TKreatorLista;
class TProgramServices;
class TQvrCustomCell;
class TQvrDateEditor;
class TQvrPreview;
class TQvrReport;
class TTorvanComboFloat;
class TTorvanComboString;
class TWizardOwner;
class TwzDruk;
class TwzfmKreatorKrok;

// Whether the first steps of a filling method (1 to 3) are registered, so
// that a set of that method can be started.
bool MethodStepsRegistered(int mode);

class TfrmKreator : public TwzForma,
                    public TWizardHostServices,
                    public IFormPreview,
                    public IDeklaracjeListaListener {
    Q_OBJECT
public:
    TfrmKreator(TProgramServices& services, TWizardOwner& owner, QWidget* parent = nullptr);
    ~TfrmKreator() override;

    TProgramServices& Services() const { return m_services; }
    TWizardOwner& Owner() const { return m_owner; }
    TKreatorDane& Data() const { return *m_data; }
    TKreatorLista& Steps() const { return *m_steps; }

    // True while the main window opens a saved set into this window: steps
    // then apply no first-time defaults.
    bool Loading = false;
    int ZoomPercent = 100;
    std::uint8_t ShownFormKind = 0;
    std::uint8_t ShownPerson = 0;
    int ShownAnnexNumber = -1;
    int ShownPage = 0;
    bool SwitchingReport = false;

    // Stores the mode in the data tree and puts the mode's first steps into
    // the step list (they are shown by the caller).
    void StartMode(TFillMethod mode);
    TFillMethod GetMode() const override;
    void SetDefaultsAllSteps();
    void SetMassImportMode(bool on);

    void RecalculateAll();
    void ResetAllReports();
    void SaveAllReports();
    void UpdateDeclarationsTabCaption();
    void BuildDeclarationsTree();
    void ShowReport(TQvrReport* report);
    void ReselectShownReport();
    QString GetShownFormName() const;
    bool IsMainReturnShown() const;
    bool IsOnePercentStepShown() const;
    // A 1% organisation chosen in the main window: into the shown return's
    // organisation cell (active declarations) or to the current step
    // (wizard).
    void SetOrganisationKrs(const QString& krs);

    // The people of the set. ChoosePerson shows the list of people and
    // copies the picked one into the set's keys ("pod_" for the taxpayer or
    // employee, "mal_" for the spouse); false when nobody was chosen or the
    // choice was refused. AddPersonToDatabase and UpdatePersonInDatabase
    // write the set's person into the database, in one transaction each; a
    // failure changes nothing and is reported.
    bool ChoosePerson(bool spouse, bool employeeMode, bool nonResidentDefault);
    // The payer of the employer path: the list of employers (with the tax
    // office for the payer's returns and IFT forms, and the address for the
    // IFT forms) and the picked one copied into the "prac_" keys; false when
    // none was chosen or the choice was refused.
    bool ChooseEmployer();
    void AddPersonToDatabase(bool spouse);
    void UpdatePersonInDatabase(bool spouse);

    // The tab-change handling (also run by the main window's back button).
    void pcZawartoscChange();
    void actDalejExecute();
    void actWsteczExecute();
    // Enables Next and Back by the step list's state.
    void UpdateActions();
    // The dialog keys of the form editor; true when the key was taken.
    bool HandleEditorKey(int key, bool shift);

    bool WizardTabActive() const;
    bool FormsTabActive() const;
    // Makes the forms tab visible and active.
    void ShowFormsTab();
    // Makes the wizard tab active (the main window's back button).
    void ShowWizardTab();
    // The label listing of the current step, shown modally.
    void bLabeleClick();

    // IFormPreview: the report in the form editor.
    TQvrReport* QvrReport() const override;
    // IDeklaracjeListaListener.
    void DeclarationsChanged() override { UpdateDeclarationsTabCaption(); }

    // Form editing (the forms tab).
    int CellDecimalPlaces(const TQvrCustomCell* cell) const;
    void ApplyCellMasks(const TQvrCustomCell* cell);
    void LoadCellComponents(TTorvanComboFloat* combo, TQvrCustomCell* cell);
    void SaveCellComponents(TTorvanComboFloat* combo, TQvrCustomCell* cell);
    void ApplyZoom();
    void LoadEditorOptions();
    void SaveEditorOptions();

    // The checker's view of the form editor.
    ICheckerFormView& CheckerView() const { return *m_checkerView; }
    // Runs the checker on the form shown (an annex: its main form with all
    // its annexes) or on the whole set: clears the open set's two check
    // flags first, and shows the editor's messages afterwards.
    void RunChecker(bool wholeSet, TCheckMode mode = TCheckMode::Output);
    // The check before printing and PDF export: errors refuse the output
    // with the scope's text; information rows are listed for the user, who
    // may go on or go back. True when the output may go on.
    bool CheckBeforeOutput(bool wholeSet);

    // The output commands: the form shown or the whole set printed or saved
    // as PDF. Offered while the forms tree has a node (the set commands
    // while it has more than one).
    void actWydrukExecute();
    void actWydrukWszystkieExecute();
    void actExportPDFExecute();
    void actExportPDFWszystkieExecute();
    // The payment slip of a main return of the set ("Wpłata / Przelew"):
    // the shown form is stored first; no check.
    void actWydrukPrzelewExecute();
    void UpdateOutputActions();
    QAction* actWydruk;
    QAction* actWydrukWszystkie;
    QAction* actExportPDF;
    QAction* actExportPDFWszystkie;
    QAction* actWydrukPrzelew;
    QAction* itemLinePrzelew;
    // The year switch of the print menu, offered when the installation's
    // option asks for it: when ticked, the main returns print the year
    // after the tax year. A click inverts the saved choice and writes it to
    // the options file at once.
    void menuStosujObecnyRokClick();
    QAction* menuLiniaStosujObecnyRok;
    QAction* menuStosujObecnyRok;
    // The print drop-down (the main window's print button shows it) and the
    // PDF drop-down of the editor's tool bar.
    QMenu* mnuWydruk;
    QMenu* mnuEksportPDF;

    // Controls named as in the window's layout.
    QTabWidget* pcZawartosc;
    QWidget* tsKreator;
    QFrame* pnlKroki;
    QFrame* pnlNawigator;
    QLabel* lblNaglowek;
    // The developer's button that lists the current step's control names;
    // the program never shows it.
    QPushButton* bLabele;
    QTreeWidget* tvNawigacja;
    QFrame* imgKreatorNawigatorBottom;
    QFrame* imgKreatorPostepPod;
    QFrame* imgKreatorPostepNad;
    QLabel* labKreatorPostep;
    QWidget* tsAktywne;
    QTreeWidget* tvAktywneDrzewko;
    QFrame* Panel1;
    TQvrPreview* qvrEdytor;
    QAction* actDalej;
    QAction* actWstecz;
    QToolButton* btnPDF;

    // The in-place editors of the form editor.
    QSpinBox* edtInteger;
    TTorvanComboFloat* edtMoney;
    QLineEdit* edtString;
    TQvrDateEditor* edtDate;
    QComboBox* edtCombo;
    TTorvanComboString* ProcPodatku_organizacja;
    TTorvanComboString* NaczelnikUS;
    TTorvanComboString* WlasciwyUS;
    TTorvanComboString* ListaKrajow;
    TTorvanComboString* ListaKrajowSkroty;
    TTorvanComboString* ListaKodowEkd;
    TTorvanComboString* ListaDzialowRolnych;

protected:
    void showEvent(QShowEvent* e) override;
    bool eventFilter(QObject* watched, QEvent* e) override;
    // Enter on a step that no control of the step took is Next.
    void keyPressEvent(QKeyEvent* e) override;

private:
    void BuildWizardTab();
    void BuildFormsTab();
    void BuildEditors();
    void BuildOutputActions();
    // The year switch's tick and hint from the saved choice.
    void ShowYearSwitchState();
    // In the wizard mode the forms are rebuilt from the data tree and
    // recalculated before they are printed.
    void RefreshBeforePrint();
    // The print window's link back to the set: the usage notice and the
    // name its preview proposes for a PDF file.
    void PrepareOutputWindow(TwzDruk& window, bool wholeSet);
    QString TaxpayerGlobal(const char* key) const;
    bool pcZawartoscChanging(int newIndex);
    void tsKreatorHide();
    void tvAktywneDrzewkoClick();
    void RestoreShownPage();
    void UpdateProgressStrip();

    // The form editor's events.
    QWidget* qvrEdytorGetEditControl(TQvrCustomCell* cell);
    void qvrEdytorSetCellValue(TQvrCustomCell* cell);
    void qvrEdytorMessageDblClick(TQvrReport* report);
    void qvrEdytorPageChanged(int page);
    void MoneyDropDown();
    void MoneyCloseUp();
    void MoneyCheckRestrictions();
    // The control serving a text cell, by the cell's name.
    QWidget* TextCellControl(const QString& name);
    // The 1% goal cells: the organisation number of the goal's form, whether
    // the goal phrase stands before the goal for that number, and the goal
    // combo filled for a cell.
    QString OrganisationOfGoal(const TQvrCustomCell* goalCell) const;
    bool GoalPhraseMode(const QString& krs) const;
    void FillGoalCombo(const TQvrCustomCell* cell);

    TProgramServices& m_services;
    TWizardOwner& m_owner;
    std::unique_ptr<TKreatorDane> m_data;
    TKreatorLista* m_steps;
    std::unique_ptr<ICheckerFormView> m_checkerView;
    QTimer* m_actionTimer;
    bool m_shownOnce = false;
    int m_activeTab = 0;
    // The cell edtMoney edits and its value when its list opened.
    TQvrCustomCell* m_moneyCell = nullptr;
    double m_moneyAtOpening = 0;
};
