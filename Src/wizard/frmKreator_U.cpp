// The wizard host: creation, the three ways a set starts, the tabs and their
// switching, Next and Back, the declarations tree and the recalculation of
// the set. The form editing of the forms tab is in frmKreatorEdycja_U.cpp.
#include "frmKreator_U.h"
#include "frmLabeleKreatora_U.h"

#include "FormKinds_U.h"
#include "KreatorDane_U.h"
#include "ProgramServices_U.h"
#include "QvrPreview.h"
#include "QvrReport.h"
#include "TorvanCombo.h"
#include "WizardOwner_U.h"
#include "dmBazaDanych_U.h"
#include "frmDropDownFloat_U.h"
#include "wzfmKreatorKrok_U.h"

#include <QAction>
#include <QApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QMouseEvent>
#include <QSqlQuery>
#include <QTabBar>
#include <QTabWidget>
#include <QTimer>
#include <QToolButton>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <memory>

namespace {

// TabColour is the same colour as the rgb(233,242,249) in the tab style sheet; Navy fills the step
// navigator.
const QColor TabColour{233, 242, 249};
const QColor Navy{27, 50, 95};

// The names of the first steps of each filling method.
QStringList firstStepsOf(int mode)
{
    // Maps a filling-method number to the class names of its first steps: method 2 starts with two
    // steps, the taxpayer choice and then the declaration choice. Any other number gives an empty
    // list.
    switch (mode) {
    case 1:
        return {QStringLiteral("TfmKreatorKrok_Kreator")};
    case 2:
        return {QStringLiteral("TfmKreatorKrok_WyborPodatnika"), QStringLiteral("TfmKreatorKrok_WyborDeklaracji")};
    case 3:
        return {QStringLiteral("TfmKreatorKrok_WyborPracodawcyPracownika")};
    default:
        return {};
    }
}

// The steps whose Next leaves the wizard for the forms.
bool leavesForForms(const QString& frameName)
{
    // These are frame names ("fmKreatorKrok_…"), not the class names used by firstStepsOf. On
    // these steps Next opens the forms tab instead of moving to another step.
    return frameName == QLatin1String("fmKreatorKrok_WyborDeklaracji") || frameName == QLatin1String("fmKreatorKrok_Koniec")
           || frameName == QLatin1String("fmKreatorKrok_WyborPracodawcyPracownika");
}

TQvrReport* reportOf(const QTreeWidgetItem* item)
{
    // Each tree node carries its report pointer in column 0 under UserRole. A null item, or a node
    // without a pointer, gives nullptr.
    return item ? static_cast<TQvrReport*>(item->data(0, Qt::UserRole).value<void*>()) : nullptr;
}

QToolButton* toolButton(QWidget* parent, const char* name, const QString& text, const QString& hint)
{
    auto* b = new QToolButton(parent);
    b->setObjectName(QString::fromLatin1(name));
    b->setText(text);
    b->setToolTip(hint);
    b->setAutoRaise(true);
    // Every tool button is 34×30 and auto-raised; btnPDF is widened after this.
    b->setFixedSize(34, 30);
    return b;
}

} // namespace

// True only when the method has first steps and FindStepClass finds every one of them. Method 2
// needs both of its classes; methods outside 1 to 3 always give false.
bool MethodStepsRegistered(int mode)
{
    const QStringList names = firstStepsOf(mode);
    if (names.isEmpty())
        return false;
    for (const QString& n : names)
        if (!FindStepClass(n))
            return false;
    return true;
}

// Construction order matters: both tabs exist before BuildOutputActions, which uses btnPDF and the
// declarations tree. The data tree exists before the step list, and the filters are installed
// last.
TfrmKreator::TfrmKreator(TProgramServices& services, TWizardOwner& owner, QWidget* parent)
    : TwzForma(services.Modal, parent), m_services(services), m_owner(owner)
{
    setObjectName(QStringLiteral("frmKreator"));
    setWindowFlags(Qt::Widget);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, TabColour);
    setPalette(pal);
    setAutoFillBackground(true);

    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    pcZawartosc = new QTabWidget(this);
    pcZawartosc->setObjectName(QStringLiteral("pcZawartosc"));
    pcZawartosc->setDocumentMode(true);
    pcZawartosc->setStyleSheet(QStringLiteral(
        "QTabWidget::pane{border:0;background:rgb(233,242,249);}"
        "QTabBar::tab{background:rgb(233,242,249);color:rgb(19,40,82);padding:6px 18px;font:13px Tahoma;}"
        "QTabBar::tab:selected{font:bold 13px Tahoma;border-bottom:2px solid #3782BF;}"));
    outer->addWidget(pcZawartosc);
    BuildWizardTab();
    BuildFormsTab();

    actDalej = new QAction(QStringLiteral("Dalej"), this);
    actDalej->setObjectName(QStringLiteral("actDalej"));
    actWstecz = new QAction(QStringLiteral("Wstecz"), this);
    actWstecz->setObjectName(QStringLiteral("actWstecz"));
    connect(actDalej, &QAction::triggered, this, [this] { actDalejExecute(); });
    connect(actWstecz, &QAction::triggered, this, [this] { actWsteczExecute(); });
    BuildOutputActions();

    // Creation, in order: the data tree with the program's services, then the
    // step list.
    Loading = false;
    // The data tree gets the wizard host and this form as listener for its form list; the
    // destructor detaches both before the tree is destroyed.
    m_data = std::make_unique<TKreatorDane>(services);
    m_data->SetWizardHost(this);
    m_data->Forms().SetListener(this);
    m_steps = new TKreatorLista(*this);
    BuildEditors();
    // The forms tab stays hidden until ShowFormsTab reveals it.
    pcZawartosc->setTabVisible(1, false);
    // A ShownFormKind of 0 means no report is remembered yet, so pcZawartoscChange shows the first
    // form instead of searching the tree.
    ShownFormKind = 0;
    ShownPerson = 0;
    ShownAnnexNumber = -1;
    SwitchingReport = false;
    UpdateDeclarationsTabCaption();

    // currentChanged gives only the new index, so m_activeTab keeps the old one. Leaving tab 0 for
    // any other tab runs tsKreatorHide before the change is handled.
    connect(pcZawartosc, &QTabWidget::currentChanged, this, [this](int index) {
        if (m_activeTab == 0 && index != 0)
            tsKreatorHide();
        m_activeTab = index;
        pcZawartoscChange();
    });
    // The tab-bar filter lets eventFilter refuse a click on a tab. The application-wide filter
    // sees key presses meant for the editor's child widgets.
    pcZawartosc->tabBar()->installEventFilter(this);
    qApp->installEventFilter(this);

    // The actions follow the step list while the interface is idle.
    m_actionTimer = new QTimer(this);
    // Next and Back are refreshed every 100 ms, since a step can become complete without any
    // command being run.
    m_actionTimer->setInterval(100);
    connect(m_actionTimer, &QTimer::timeout, this, [this] { UpdateActions(); });
    m_actionTimer->start();
    UpdateActions();
}

// The application filter is removed first, so no event reaches the form while it is being torn
// down. The editor's callbacks are cleared and its report detached before the data tree that holds
// the reports is reset.
TfrmKreator::~TfrmKreator()
{
    qApp->removeEventFilter(this);
    SaveEditorOptions();
    qvrEdytor->OnPageChanged = nullptr;
    qvrEdytor->OnMessageDblClick = nullptr;
    qvrEdytor->OnGetEditControl = nullptr;
    qvrEdytor->OnSetCellValue = nullptr;
    qvrEdytor->OnKeyPressControl = nullptr;
    qvrEdytor->SetQvrReport(nullptr);
    // The steps go first: their controls refer to the set.
    delete m_steps;
    m_steps = nullptr;
    m_data->Forms().SetListener(nullptr);
    m_data->SetWizardHost(nullptr);
    m_data.reset();
}

// Builds the wizard tab: the step panel stretches on the left, and a fixed 250 px navigator sits
// on the right with a header, the step tree and a progress strip.
void TfrmKreator::BuildWizardTab()
{
    tsKreator = new QWidget;
    tsKreator->setObjectName(QStringLiteral("tsKreator"));
    pcZawartosc->addTab(tsKreator, QStringLiteral("  Kreator  "));
    auto* row = new QHBoxLayout(tsKreator);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(0);
    pnlKroki = new QFrame(tsKreator);
    pnlKroki->setObjectName(QStringLiteral("pnlKroki"));
    auto* steps = new QVBoxLayout(pnlKroki);
    steps->setContentsMargins(0, 0, 0, 0);
    row->addWidget(pnlKroki, 1);

    pnlNawigator = new QFrame(tsKreator);
    pnlNawigator->setObjectName(QStringLiteral("pnlNawigator"));
    pnlNawigator->setFixedWidth(250);
    pnlNawigator->setAutoFillBackground(true);
    QPalette pal = pnlNawigator->palette();
    pal.setColor(QPalette::Window, Navy);
    pnlNawigator->setPalette(pal);
    auto* nav = new QVBoxLayout(pnlNawigator);
    nav->setContentsMargins(0, 0, 0, 0);
    nav->setSpacing(0);
    lblNaglowek = new QLabel(QStringLiteral("KROKI"), pnlNawigator);
    lblNaglowek->setObjectName(QStringLiteral("lblNaglowek"));
    lblNaglowek->setFixedHeight(32);
    lblNaglowek->setAlignment(Qt::AlignCenter);
    lblNaglowek->setStyleSheet(QStringLiteral("background:#132852;color:#E9F2F9;font:bold 14px Tahoma"));
    nav->addWidget(lblNaglowek);
    // bLabele is a child of the header label and starts hidden.
    bLabele = new QPushButton(QStringLiteral("LABELE"), lblNaglowek);
    bLabele->setObjectName(QStringLiteral("bLabele"));
    bLabele->hide();
    connect(bLabele, &QPushButton::clicked, this, &TfrmKreator::bLabeleClick);
    tvNawigacja = new QTreeWidget(pnlNawigator);
    tvNawigacja->setObjectName(QStringLiteral("tvNawigacja"));
    tvNawigacja->setHeaderHidden(true);
    tvNawigacja->setRootIsDecorated(false);
    tvNawigacja->setItemsExpandable(false);
    tvNawigacja->setIndentation(12);
    tvNawigacja->setFrameShape(QFrame::NoFrame);
    tvNawigacja->setEditTriggers(QAbstractItemView::NoEditTriggers);
    tvNawigacja->setStyleSheet(QStringLiteral("QTreeWidget{background:rgb(27,50,95);font:12px Tahoma;}"
                                              "QTreeWidget::item{padding:3px 2px;}"
                                              "QTreeWidget::item:selected{background:rgb(27,50,95);}"));
    nav->addWidget(tvNawigacja, 1);
    imgKreatorNawigatorBottom = new QFrame(pnlNawigator);
    imgKreatorNawigatorBottom->setObjectName(QStringLiteral("imgKreatorNawigatorBottom"));
    imgKreatorNawigatorBottom->setFixedHeight(44);
    auto* strip = new QVBoxLayout(imgKreatorNawigatorBottom);
    strip->setContentsMargins(0, 4, 0, 4);
    strip->setSpacing(2);
    // The progress text starts at "100 %" and the green bar at the full 250 px of its 250 px
    // track.
    labKreatorPostep = new QLabel(QStringLiteral("100 %"), imgKreatorNawigatorBottom);
    labKreatorPostep->setObjectName(QStringLiteral("labKreatorPostep"));
    labKreatorPostep->setAlignment(Qt::AlignCenter);
    labKreatorPostep->setStyleSheet(QStringLiteral("color:#E9F2F9;font:bold 12px Tahoma"));
    strip->addWidget(labKreatorPostep);
    imgKreatorPostepPod = new QFrame(imgKreatorNawigatorBottom);
    imgKreatorPostepPod->setObjectName(QStringLiteral("imgKreatorPostepPod"));
    imgKreatorPostepPod->setFixedSize(250, 12);
    imgKreatorPostepPod->setStyleSheet(QStringLiteral("background:#132852"));
    imgKreatorPostepNad = new QFrame(imgKreatorPostepPod);
    imgKreatorPostepNad->setObjectName(QStringLiteral("imgKreatorPostepNad"));
    imgKreatorPostepNad->setGeometry(0, 0, 250, 12);
    imgKreatorPostepNad->setStyleSheet(QStringLiteral("background:#6FB23F"));
    strip->addWidget(imgKreatorPostepPod);
    nav->addWidget(imgKreatorNawigatorBottom);
    row->addWidget(pnlNawigator);
}

// Builds the forms tab: a 200 px declarations tree on the left, and on the right a 41 px toolbar
// above the editor.
void TfrmKreator::BuildFormsTab()
{
    tsAktywne = new QWidget;
    tsAktywne->setObjectName(QStringLiteral("tsAktywne"));
    pcZawartosc->addTab(tsAktywne, QStringLiteral("  Deklaracje  "));
    auto* row = new QHBoxLayout(tsAktywne);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(0);
    tvAktywneDrzewko = new QTreeWidget(tsAktywne);
    tvAktywneDrzewko->setObjectName(QStringLiteral("tvAktywneDrzewko"));
    tvAktywneDrzewko->setFixedWidth(200);
    tvAktywneDrzewko->setHeaderHidden(true);
    tvAktywneDrzewko->setEditTriggers(QAbstractItemView::NoEditTriggers);
    tvAktywneDrzewko->setSelectionBehavior(QAbstractItemView::SelectRows);
    tvAktywneDrzewko->setItemsExpandable(false);
    connect(tvAktywneDrzewko, &QTreeWidget::itemClicked, this, [this] { tvAktywneDrzewkoClick(); });
    row->addWidget(tvAktywneDrzewko);
    auto* right = new QVBoxLayout;
    right->setContentsMargins(0, 0, 0, 0);
    right->setSpacing(0);
    Panel1 = new QFrame(tsAktywne);
    Panel1->setObjectName(QStringLiteral("Panel1"));
    Panel1->setFixedHeight(41);
    auto* tools = new QHBoxLayout(Panel1);
    tools->setContentsMargins(6, 4, 6, 4);
    tools->setSpacing(2);
    qvrEdytor = new TQvrPreview(tsAktywne);
    qvrEdytor->setObjectName(QStringLiteral("qvrEdytor"));
    qvrEdytor->SetOutlineWidth(160);
    qvrEdytor->SetMessageHeight(48);
    qvrEdytor->SetShowMessages(true);
    qvrEdytor->SetThumbnailVisible(false);
    qvrEdytor->SetShowCellDescription(false);
    qvrEdytor->UseReportHints = true;
    // Makes a tool button on Panel1, connects its click to the given callable and appends it to
    // the toolbar.
    const auto add = [&](const char* name, const QString& text, const QString& hint, auto run) {
        QToolButton* b = toolButton(Panel1, name, text, hint);
        connect(b, &QToolButton::clicked, this, run);
        tools->addWidget(b);
        return b;
    };
    add("btnZoom100", QStringLiteral("100"), QStringLiteral("Powiększenie 100%"), [this] {
        // Each zoom click moves ZoomPercent by 10 before ApplyZoom.
        ZoomPercent = 100;
        ApplyZoom();
    });
    add("btnZoomIn", QStringLiteral("+"), QStringLiteral("Powiększ"), [this] {
        ZoomPercent += 10;
        ApplyZoom();
    });
    add("btnZoomOut", QStringLiteral("-"), QStringLiteral("Pomniejsz"), [this] {
        ZoomPercent -= 10;
        ApplyZoom();
    });
    add("btnZoomPageWidth", QStringLiteral("↔"), QStringLiteral("Szerokość strony"), [this] {
        // In the fit modes the editor chooses the zoom and the result is copied back into
        // ZoomPercent: a Zoom() of 0.85 becomes 85.
        qvrEdytor->SetZoomMode(2);
        ZoomPercent = int(qvrEdytor->Zoom() * 100);
    });
    add("btnZoomWholePage", QStringLiteral("▭"), QStringLiteral("Cała strona"), [this] {
        qvrEdytor->SetZoomMode(1);
        ZoomPercent = int(qvrEdytor->Zoom() * 100);
    });
    tools->addSpacing(12);
    add("btnFirst", QStringLiteral("|◀"), QStringLiteral("Pierwsza strona"), [this] { qvrEdytor->FirstPage(); });
    add("btnPrev", QStringLiteral("◀"), QStringLiteral("Poprzednia strona"), [this] { qvrEdytor->PriorPage(); });
    add("btnNext", QStringLiteral("▶"), QStringLiteral("Następna strona"), [this] { qvrEdytor->NextPage(); });
    add("btnLast", QStringLiteral("▶|"), QStringLiteral("Ostatnia strona"), [this] { qvrEdytor->LastPage(); });
    tools->addSpacing(12);
    // The outline button does nothing on click; its toggled state alone sets whether the outline
    // is visible.
    QToolButton* outline = add("btnOutline", QStringLiteral("≡"), QStringLiteral("Konspekt"), [] {});
    outline->setCheckable(true);
    connect(outline, &QToolButton::toggled, this, [this](bool on) { qvrEdytor->SetOutlineVisible(on); });
    tools->addSpacing(12);
    btnPDF = toolButton(Panel1, "btnPDF", QStringLiteral("PDF"), QStringLiteral("Zapisz PDF"));
    btnPDF->setPopupMode(QToolButton::InstantPopup);
    btnPDF->setFixedSize(48, 30);
    tools->addWidget(btnPDF);
    tools->addStretch(1);
    right->addWidget(Panel1);
    right->addWidget(qvrEdytor, 1);
    row->addLayout(right, 1);

    // Editor events go to member handlers; the destructor clears these callbacks.
    qvrEdytor->OnPageChanged = [this](TQvrPreview*, int page) { qvrEdytorPageChanged(page); };
    qvrEdytor->OnMessageDblClick = [this](TQvrPreview*, TQvrReport* report, const QString&) {
        qvrEdytorMessageDblClick(report);
    };
    m_checkerView = std::make_unique<TCheckerFormViewOf<TQvrPreview>>(*qvrEdytor);
}

// ---------------------------------------------------------------- modes

void TfrmKreator::StartMode(TFillMethod mode)
{
    // The method is stored and then read back through GetMode. A value outside 1 to 3 shows the
    // message and adds no steps.
    m_data->SetMethod(mode);
    const int m = int(GetMode());
    if (m < 1 || m > 3) {
        // A plain box: no picture.
        m_services.Messages.ShowInformation(
            QStringLiteral("Nie wybrano żadnej metody.\r\nTo nie powinno się nigdy zdażyć."), 10);
        return;
    }
    // A step class that FindStepClass cannot find is skipped without notice.
    for (const QString& name : firstStepsOf(m))
        if (const TStepClass* c = FindStepClass(name))
            m_steps->AddStep(*c, 0, -1, 0, 0);
    // Only methods 2 and 3 load their first steps from the set and wire their controls at once.
    if (m == 2 || m == 3)
        for (TwzfmKreatorKrok* s : m_steps->Steps()) {
            s->LoadFromData();
            s->WireControls();
        }
}

// Gives None while no data tree exists.
TFillMethod TfrmKreator::GetMode() const { return m_data ? m_data->GetMethod() : TFillMethod::None; }

void TfrmKreator::SetDefaultsAllSteps()
{
    for (TwzfmKreatorKrok* s : m_steps->Steps())
        s->SetDefaults();
}

void TfrmKreator::SetMassImportMode(bool on) { m_data->MassImport = on; }

// ---------------------------------------------------------------- the set's forms

void TfrmKreator::RecalculateAll()
{
    // A form's calculation calculates its annexes and then the form again
    // with their results. Each annex calculated on its own after it would
    // calculate the whole form once more: as many times over as it has
    // annexes, with nothing changed.
    const TDeklaracjeLista& forms = m_data->Forms();
    for (int i = 0; i < forms.Count(); ++i)
        forms.GetForm(i)->Calculate(nullptr);
}

void TfrmKreator::ResetAllReports()
{
    // Every form and annex takes its data first, then each main form is
    // calculated once with its annexes. An annex loaded on its own would
    // calculate its whole form again: as many whole calculations as the
    // form has annexes, all but the last with annexes still unloaded.
    const TDeklaracjeLista& forms = m_data->Forms();
    // Visits each main form and then its annexes, in list order.
    const auto eachReport = [&forms](const auto& run) {
        for (int i = 0; i < forms.Count(); ++i) {
            TQvrReport* form = forms.GetForm(i);
            run(*form);
            for (int a = 0; a < form->Annexes()->Count(); ++a)
                run(*form->Annexes()->GetItem(a));
        }
    };
    // A report without an OnLoadData handler keeps the data it has.
    eachReport([](TQvrReport& r) {
        if (r.OnLoadData)
            r.OnLoadData(&r);
    });
    for (int i = 0; i < forms.Count(); ++i)
        forms.GetForm(i)->Calculate(nullptr);
    // Modified flags are cleared last, after the loading and calculation above have changed the
    // reports.
    eachReport([](TQvrReport& r) { r.ClearModified(); });
}

void TfrmKreator::SaveAllReports()
{
    // Each main form saves its data, then its annexes in order.
    const TDeklaracjeLista& forms = m_data->Forms();
    for (int i = 0; i < forms.Count(); ++i) {
        TQvrReport* form = forms.GetForm(i);
        form->SaveData();
        for (int a = 0; a < form->Annexes()->Count(); ++a)
            form->Annexes()->GetItem(a)->SaveData();
    }
}

// Joins the forms into the caption of tab 1. A PIT-37 with annexes PIT/O and PIT/D plus a spouse's
// PIT-28 gives "  Deklaracje: PIT-37  - PIT/O, PIT/D | PIT-28(M)  ". Person 2 adds "(M)" with no
// space, and with no forms the caption stays "  Deklaracje  ".
void TfrmKreator::UpdateDeclarationsTabCaption()
{
    const TDeklaracjeLista& forms = m_data->Forms();
    QString text;
    for (int i = 0; i < forms.Count(); ++i) {
        const TQvrReport* form = forms.GetForm(i);
        if (i > 0)
            text += QStringLiteral(" | ");
        text += form->ReportName;
        if (form->Person == 2)
            text += QStringLiteral("(M)");
        const int annexes = form->Annexes()->Count();
        if (annexes > 0) {
            QStringList names;
            for (int a = 0; a < annexes; ++a)
                names << form->Annexes()->GetItem(a)->ReportName;
            text += QStringLiteral(" ") + QStringLiteral(" - ") + names.join(QStringLiteral(", "));
        }
    }
    pcZawartosc->setTabText(1, forms.Count() == 0 ? QStringLiteral("  Deklaracje  ")
                                                  : QStringLiteral("  Deklaracje: ") + text + QStringLiteral("  "));
}

// Rebuilds the tree from the set's forms. In the Wizard method each main form saves its data
// first, but its annexes do not.
void TfrmKreator::BuildDeclarationsTree()
{
    tvAktywneDrzewko->clear();
    const TDeklaracjeLista& forms = m_data->Forms();
    const bool wizard = GetMode() == TFillMethod::Wizard;
    for (int i = 0; i < forms.Count(); ++i) {
        TQvrReport* form = forms.GetForm(i);
        if (wizard)
            form->SaveData();
        QString caption = form->ReportName;
        if (form->Person != 0)
            caption += QStringLiteral(" (%1)").arg(PersonRoleNames[std::size_t(form->Person) % PersonRoleNames.size()]);
        form->ReportOptions()->Description = QStringList{caption};
        auto* node = new QTreeWidgetItem(tvAktywneDrzewko, QStringList{caption});
        node->setData(0, Qt::UserRole, QVariant::fromValue<void*>(form));
        for (int a = 0; a < form->Annexes()->Count(); ++a) {
            TQvrReport* annex = form->Annexes()->GetItem(a);
            QString annexCaption = annex->ReportName;
            if (annex->Person != 0)
                annexCaption +=
                    QStringLiteral(" - %1").arg(PersonRoleNames[std::size_t(annex->Person) % PersonRoleNames.size()]);
            // Annex numbers are shown from 1: an AnnexNumber of 0 reads "(1)".
            annexCaption += QStringLiteral(" (%1)").arg(annex->AnnexNumber + 1);
            annex->ReportOptions()->Description = QStringList{annexCaption};
            auto* child = new QTreeWidgetItem(node, QStringList{annexCaption});
            child->setData(0, Qt::UserRole, QVariant::fromValue<void*>(annex));
        }
    }
    tvAktywneDrzewko->expandAll();
    UpdateOutputActions();
    // Taking the report out of the editor is a change of report: the page
    // the user was on stays remembered.
    SwitchingReport = true;
    // The editor is left with no report; callers such as pcZawartoscChange pick the report to show
    // afterwards.
    qvrEdytor->SetQvrReport(nullptr);
    SwitchingReport = false;
}

void TfrmKreator::ShowReport(TQvrReport* report)
{
    // The wait cursor and SwitchingReport stay set while the editor loads the report. If loading
    // throws, both are restored and the exception goes on.
    QApplication::setOverrideCursor(Qt::WaitCursor);
    SwitchingReport = true;
    try {
        qvrEdytor->SetQvrReport(report);
    } catch (...) {
        SwitchingReport = false;
        QApplication::restoreOverrideCursor();
        throw;
    }
    // Remembers the report's kind, person and annex number; ReselectShownReport uses these three
    // to find it again after the tree is rebuilt.
    ShownFormKind = std::uint8_t(report ? report->Tag : 0);
    ShownPerson = std::uint8_t(report ? report->Person : 0);
    ShownAnnexNumber = report ? report->AnnexNumber : -1;
    ApplyZoom();
    for (QTreeWidgetItemIterator it(tvAktywneDrzewko); *it; ++it) {
        QFont f = (*it)->font(0);
        // Only the node holding the shown report is bold; a null report leaves every node plain.
        f.setBold(reportOf(*it) == report);
        (*it)->setFont(0, f);
    }
    SwitchingReport = false;
    QApplication::restoreOverrideCursor();
}

void TfrmKreator::ReselectShownReport()
{
    // Looks for the node matching the remembered kind, person and annex number. When none matches,
    // the first form is shown; with no forms, nothing is shown.
    for (QTreeWidgetItemIterator it(tvAktywneDrzewko); *it; ++it) {
        TQvrReport* r = reportOf(*it);
        if (r && r->Tag == ShownFormKind && r->Person == ShownPerson && r->AnnexNumber == ShownAnnexNumber) {
            ShowReport(r);
            tvAktywneDrzewko->setCurrentItem(*it);
            return;
        }
    }
    if (m_data->Forms().Count() > 0)
        ShowReport(m_data->Forms().GetForm(0));
}

void TfrmKreator::RestoreShownPage()
{
    const int count = qvrEdytor->GetPageCount();
    // Clamps ShownPage into 1 to the page count: 0 becomes 1, and 5 becomes 3 in a three-page
    // report. With no pages the result is 0 and no page is set.
    int page = std::max(ShownPage, 1);
    page = std::min(page, count);
    if (page >= 1)
        qvrEdytor->SetPageNo(page);
}

QString TfrmKreator::GetShownFormName() const
{
    const TQvrReport* r = qvrEdytor->QvrReport();
    return r ? FormDisplayNames[r->Tag] : QString();
}

bool TfrmKreator::IsMainReturnShown() const
{
    static const QStringList mainReturns = {QStringLiteral("PIT-36"), QStringLiteral("PIT-37"),
                                            QStringLiteral("PIT-36L"), QStringLiteral("PIT-28"),
                                            QStringLiteral("PIT-38"), QStringLiteral("PIT-39")};
    // True only on the forms tab, with at least one form, when the shown form's display name is
    // one of these six returns.
    return FormsTabActive() && m_data->Forms().Count() > 0 && mainReturns.contains(GetShownFormName());
}

bool TfrmKreator::IsOnePercentStepShown() const
{
    return WizardTabActive() && m_steps->GetCurrentStepName() == QLatin1String("fmKreatorKrok_1ProcPodatku");
}

TQvrReport* TfrmKreator::QvrReport() const { return qvrEdytor->QvrReport(); }

// ---------------------------------------------------------------- tabs

bool TfrmKreator::WizardTabActive() const { return pcZawartosc->currentIndex() == 0; }
bool TfrmKreator::FormsTabActive() const { return pcZawartosc->currentIndex() == 1; }

void TfrmKreator::ShowFormsTab()
{
    pcZawartosc->setTabVisible(1, true);
    pcZawartosc->setCurrentIndex(1);
}

void TfrmKreator::bLabeleClick()
{
    TwzfmKreatorKrok* step = m_steps->GetCurrentStep();
    if (!step)
        return;
    // The listing belongs to no window: it lives while it is shown.
    const std::unique_ptr<TfrmLabeleKreatora> window = std::make_unique<TfrmLabeleKreatora>();
    frmLabeleKreatora = window.get();
    window->ShowStepLabels(*step);
    if (m_services.Modal)
        m_services.Modal->ShowModal(*window);
    else
        window->exec();
}

void TfrmKreator::ShowWizardTab() { pcZawartosc->setCurrentIndex(0); }

// Called for mouse clicks on the tab bar. Leaving the wizard tab is refused while the step texts
// cannot be kept. Otherwise every listed step is saved on any change, and leaving the wizard is
// allowed only once the set has at least one form.
bool TfrmKreator::pcZawartoscChanging(int newIndex)
{
    Q_UNUSED(newIndex);
    if (pcZawartosc->currentIndex() == 0 && !m_steps->TextsCanBeKept())
        return false;
    m_steps->SaveAllListed();
    if (pcZawartosc->currentIndex() == 0)
        return m_data->Forms().Count() > 0;
    return true;
}

// Acts only in the Wizard method: the step list is rebuilt if it changed and the set is
// recalculated, before the forms tab reads it.
void TfrmKreator::tsKreatorHide()
{
    if (GetMode() != TFillMethod::Wizard)
        return;
    m_steps->RebuildIfChanged();
    RecalculateAll();
}

// Runs on every tab change. On the forms tab, the current step commits its choices and saves them
// before the tree is rebuilt and the remembered report and page are shown again.
void TfrmKreator::pcZawartoscChange()
{
    m_owner.UpdateBottomButtons();
    if (!FormsTabActive())
        return;
    if (TwzfmKreatorKrok* step = m_steps->GetCurrentStep()) {
        step->CommitChoices();
        step->TransferAndRecalculate();
        step->SaveToData();
    }
    BuildDeclarationsTree();
    if (ShownFormKind != 0) {
        ReselectShownReport();
        RestoreShownPage();
    } else if (m_data->Forms().Count() > 0) {
        ShowReport(m_data->Forms().GetForm(0));
        RestoreShownPage();
    }
    // In the Wizard method the forms are read-only; their data comes from the steps.
    qvrEdytor->SetReadOnly(GetMode() == TFillMethod::Wizard);
}

void TfrmKreator::tvAktywneDrzewkoClick()
{
    if (TQvrReport* r = reportOf(tvAktywneDrzewko->currentItem()))
        ShowReport(r);
}

// ---------------------------------------------------------------- Next and Back

void TfrmKreator::UpdateActions()
{
    // Next needs a complete current step and Back a step list that can go back; without a step
    // list both are off.
    actDalej->setEnabled(m_steps && m_steps->IsCurrentComplete());
    actWstecz->setEnabled(m_steps && m_steps->CanGoBack());
}

void TfrmKreator::actDalejExecute()
{
    try {
        // On a step that leaves for the forms, Next opens the forms tab only when the set has
        // forms; on any other step it moves on.
        if (leavesForForms(m_steps->GetCurrentStepName())) {
            if (m_data->Forms().Count() == 0) {
                m_services.Messages.ShowInformation(QStringLiteral("Proszę wybrać deklaracje."), 2);
                return;
            }
            ShowFormsTab();
            return;
        }
        m_steps->Next();
    } catch (const std::exception& e) {
        // An error of a step: its text, as the program reports any error
        // that reaches a command; the step stays on the screen.
        m_services.Messages.ShowInformation(QString::fromUtf8(e.what()), 0);
    }
    // Runs after both a step change and a caught error, so the buttons match the step now shown.
    UpdateActions();
}

void TfrmKreator::actWsteczExecute()
{
    m_steps->Back();
    UpdateActions();
}

// ---------------------------------------------------------------- events

void TfrmKreator::showEvent(QShowEvent* e)
{
    TwzForma::showEvent(e);
    // The bottom buttons and the editor options are set up only on the first show.
    if (m_shownOnce)
        return;
    m_shownOnce = true;
    m_owner.UpdateBottomButtons();
    LoadEditorOptions();
}

void TfrmKreator::keyPressEvent(QKeyEvent* e)
{
    const bool enter = e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter;
    // Plain Enter outside the forms tab acts as Next when Next is enabled and visible, and is
    // consumed even when it is not. Enter with a modifier is passed on.
    if (enter && e->modifiers() == Qt::NoModifier && !FormsTabActive()) {
        UpdateActions();
        if (actDalej->isEnabled() && actDalej->isVisible())
            actDalej->trigger();
        e->accept();
        return;
    }
    TwzForma::keyPressEvent(e);
}

bool TfrmKreator::eventFilter(QObject* watched, QEvent* e)
{
    if (watched == pcZawartosc->tabBar() && e->type() == QEvent::MouseButtonPress) {
        const int index = pcZawartosc->tabBar()->tabAt(static_cast<QMouseEvent*>(e)->position().toPoint());
        // Returning true swallows the press, so a tab change refused by pcZawartoscChanging never
        // happens.
        if (index >= 0 && index != pcZawartosc->currentIndex() && !pcZawartoscChanging(index))
            return true;
    }
    if (e->type() == QEvent::KeyPress) {
        auto* w = qobject_cast<QWidget*>(watched);
        // Keys for the editor or any widget inside it go to HandleEditorKey; Backtab counts as
        // shifted, and a handled key is swallowed.
        if (w && (w == qvrEdytor || qvrEdytor->isAncestorOf(w))) {
            auto* k = static_cast<QKeyEvent*>(e);
            const bool shift = k->modifiers() & Qt::ShiftModifier;
            if (HandleEditorKey(k->key(), shift || k->key() == Qt::Key_Backtab))
                return true;
        }
    }
    return TwzForma::eventFilter(watched, e);
}
