/*
 * Builds the general print window shared by the print forms. It has groups for paper kind,
 * quality, size, orientation, per-page margins, binding margin, print date, greys and comment, an
 * empty extra-options group for derived windows, and a bar with print, preview, duplex and close
 * buttons. Settings live in the print job m_job: ReadControls copies the controls into a
 * TDrukOpcje and WriteControls does the reverse. Each output path runs PrepareReports, then
 * BuildPrintJob, then the printer, preview or PDF. Derived windows add reports and hide groups in
 * their constructors; showing the window loads stored options and closing it saves them.
 */
#include "wzDruk_U.h"

#include "DrukExportPDF_U.h"
#include "DrukarkaQt_U.h"
#include "HouseLook_U.h"
#include "ProgramServices_U.h"
#include "QvrReport.h"
#include "frmDrukDuplex_U.h"
#include "frmDrukPodglad_U.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QDesktopServices>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QSpinBox>
#include <QStandardPaths>
#include <QUrl>
#include <QVBoxLayout>

#include <stdexcept>

namespace {

// A radio group of the window: a group box with one radio button per item,
// the items numbered from 0 in the button group.
QButtonGroup* radioGroup(QGroupBox* box, const QStringList& items)
{
    // The group is parented to the box and lives as long as it. Button ids follow the order of the
    // items, and checkedId relies on that order.
    auto* group = new QButtonGroup(box);
    auto* column = new QVBoxLayout(box);
    column->setContentsMargins(8, 4, 8, 4);
    for (int i = 0; i < items.size(); ++i) {
        auto* b = new QRadioButton(items[i], box);
        group->addButton(b, i);
        column->addWidget(b);
    }
    return group;
}

QGroupBox* groupBox(QWidget* parent, const char* name, const QString& title)
{
    auto* box = new QGroupBox(title, parent);
    box->setObjectName(QString::fromLatin1(name));
    return box;
}

QSpinBox* marginEdit(QWidget* parent, int value)
{
    auto* e = new QSpinBox(parent);
    // Values outside 0 to 999 are clamped by the spin box, both when typed and when loaded.
    e->setRange(0, 999);
    e->setValue(value);
    e->setFixedSize(80, 24);
    return e;
}

} // namespace

TwzDruk::TwzDruk(TProgramServices& services, QWidget* parent) : TwzForma(services.Modal, parent), m_services(services)
{
    setObjectName(QStringLiteral("wzDruk"));
    setWindowTitle(QStringLiteral("Druk"));
    BuildFrame(QStringLiteral("Wydruk"));
    BuildLayout();

    // Creation: A4, both manual-duplex choices from the start, today's
    // print date (unticked until the settings say otherwise), portrait.
    edtRozmiarPapieru->setCurrentIndex(1);
    m_job.Options.DuplexOddFirst = true;
    m_job.Options.DuplexFromStart = true;
    edtDataDruku->setDate(QDate::currentDate());
    // The date edit starts enabled to match the box; the toggled connection in BuildLayout keeps
    // the two in step from then on.
    edtDataDruku->setEnabled(cbDataDruku->isChecked());
    rbOrientacjaPion->setChecked(true);
    // The job calls back through these lambdas into the window's virtual hooks, so a derived
    // window can act on each report the job handles.
    m_job.AfterReportHook = [this](TQvrReport& r) { AfterReportHook(r); };
    m_job.ReportHook = [this](TQvrReport& r) { ReportHook(r); };
    InitOptionControls();
}

TwzDruk::~TwzDruk() = default;

void TwzDruk::BuildLayout()
{
    auto* column = new QVBoxLayout(panCenter);
    column->setContentsMargins(6, 6, 6, 6);
    column->setSpacing(4);
    // Every option group goes into this one layout, and the stretch added after it keeps the
    // groups at the top when groups are hidden.
    m_options = new QVBoxLayout;
    m_options->setSpacing(4);
    column->addLayout(m_options);

    panRodzajJakosc = new QWidget(panCenter);
    panRodzajJakosc->setObjectName(QStringLiteral("panRodzajJakosc"));
    auto* row = new QHBoxLayout(panRodzajJakosc);
    row->setContentsMargins(0, 0, 0, 0);
    rgRodzajPapieru = groupBox(panRodzajJakosc, "rgRodzajPapieru", QStringLiteral("Rodzaj papieru"));
    PaperKindItems = radioGroup(rgRodzajPapieru, {QStringLiteral("Oryginalny formularz"), QStringLiteral("Czysta kartka")});
    rgJakoscDruku = groupBox(panRodzajJakosc, "rgJakoscDruku", QStringLiteral("Jakość wydruku"));
    QualityItems = radioGroup(rgJakoscDruku, {QStringLiteral("Pełny wydruk (odcienie szarości)"),
                                              QStringLiteral("Oszczędny wydruk (bez odcieni szarości)"),
                                              QStringLiteral("Tylko dane")});
    row->addWidget(rgRodzajPapieru);
    row->addWidget(rgJakoscDruku, 1);
    // The defaults are the blank sheet and the full print, until stored options replace them.
    PaperKindItems->button(1)->setChecked(true);
    QualityItems->button(0)->setChecked(true);
    // Only user clicks run this handler. WriteControls calls rgRodzajPapieruChange itself after
    // setting the paper kind in code.
    connect(PaperKindItems, &QButtonGroup::idClicked, this, [this] { rgRodzajPapieruChange(); });
    m_options->addWidget(panRodzajJakosc);

    panRozmiarOrientacja = new QWidget(panCenter);
    panRozmiarOrientacja->setObjectName(QStringLiteral("panRozmiarOrientacja"));
    auto* row2 = new QHBoxLayout(panRozmiarOrientacja);
    row2->setContentsMargins(0, 0, 0, 0);
    gbRozmiarPapieru = groupBox(panRozmiarOrientacja, "gbRozmiarPapieru", QStringLiteral("Rozmiar papieru"));
    auto* sizeRow = new QVBoxLayout(gbRozmiarPapieru);
    edtRozmiarPapieru = new QComboBox(gbRozmiarPapieru);
    edtRozmiarPapieru->setObjectName(QStringLiteral("edtRozmiarPapieru"));
    // The item data is the index into PaperSizes, and ReadControls reads it back as the paper
    // size.
    for (std::size_t i = 0; i < PaperSizes().size(); ++i)
        edtRozmiarPapieru->addItem(PaperSizes()[i].Name, int(i));
    sizeRow->addWidget(edtRozmiarPapieru);
    gbOrientacjaPapieru = groupBox(panRozmiarOrientacja, "gbOrientacjaPapieru", QStringLiteral("Orientacja"));
    auto* orientation = new QHBoxLayout(gbOrientacjaPapieru);
    rbOrientacjaPion = new QRadioButton(QStringLiteral("Pionowa"), gbOrientacjaPapieru);
    rbOrientacjaPion->setObjectName(QStringLiteral("rbOrientacjaPion"));
    rbOrientacjaPoziom = new QRadioButton(QStringLiteral("Pozioma"), gbOrientacjaPapieru);
    rbOrientacjaPoziom->setObjectName(QStringLiteral("rbOrientacjaPoziom"));
    orientation->addWidget(rbOrientacjaPion);
    orientation->addWidget(rbOrientacjaPoziom);
    row2->addWidget(gbRozmiarPapieru, 1);
    row2->addWidget(gbOrientacjaPapieru, 1);
    m_options->addWidget(panRozmiarOrientacja);

    gbMarginesy = groupBox(panCenter, "gbMarginesy", QStringLiteral("Marginesy"));
    auto* margins = new QVBoxLayout(gbMarginesy);
    margins->setContentsMargins(2, 2, 2, 2);
    scrollMarginesy = new QScrollArea(gbMarginesy);
    scrollMarginesy->setObjectName(QStringLiteral("scrollMarginesy"));
    scrollMarginesy->setWidgetResizable(true);
    scrollMarginesy->setFrameShape(QFrame::NoFrame);
    margins->addWidget(scrollMarginesy);
    m_options->addWidget(gbMarginesy);

    gbMarginesyOprawa = groupBox(panCenter, "gbMarginesyOprawa", QStringLiteral("Margines na oprawę"));
    auto* binding = new QHBoxLayout(gbMarginesyOprawa);
    edtMarginOprawaLewo = marginEdit(gbMarginesyOprawa, 0);
    edtMarginOprawaLewo->setObjectName(QStringLiteral("edtMarginOprawaLewo"));
    edtMarginOprawaGora = marginEdit(gbMarginesyOprawa, 0);
    edtMarginOprawaGora->setObjectName(QStringLiteral("edtMarginOprawaGora"));
    binding->addWidget(new QLabel(QStringLiteral("Lewy:"), gbMarginesyOprawa));
    binding->addWidget(edtMarginOprawaLewo);
    binding->addWidget(new QLabel(QStringLiteral("Górny:"), gbMarginesyOprawa));
    binding->addWidget(edtMarginOprawaGora);
    binding->addStretch(1);
    m_options->addWidget(gbMarginesyOprawa);

    gbDataDruku = groupBox(panCenter, "gbDataDruku", QString());
    auto* date = new QHBoxLayout(gbDataDruku);
    cbDataDruku = new QCheckBox(QStringLiteral("Data wydruku"), gbDataDruku);
    cbDataDruku->setObjectName(QStringLiteral("cbDataDruku"));
    edtDataDruku = new QDateEdit(gbDataDruku);
    edtDataDruku->setObjectName(QStringLiteral("edtDataDruku"));
    edtDataDruku->setDisplayFormat(QStringLiteral("dd-MM-yyyy"));
    connect(cbDataDruku, &QCheckBox::toggled, edtDataDruku, &QWidget::setEnabled);
    date->addWidget(cbDataDruku);
    date->addWidget(edtDataDruku);
    date->addStretch(1);
    m_options->addWidget(gbDataDruku);

    gbSzarosci = groupBox(panCenter, "gbSzarosci", QString());
    auto* greys = new QHBoxLayout(gbSzarosci);
    cbSzarosci = new QCheckBox(QStringLiteral("Stosuj szarości"), gbSzarosci);
    cbSzarosci->setObjectName(QStringLiteral("cbSzarosci"));
    greys->addWidget(cbSzarosci);
    m_options->addWidget(gbSzarosci);

    gbKomentarz = groupBox(panCenter, "gbKomentarz", QStringLiteral("Własny komentarz"));
    auto* comment = new QHBoxLayout(gbKomentarz);
    cbKomentarz = new QComboBox(gbKomentarz);
    cbKomentarz->setObjectName(QStringLiteral("cbKomentarz"));
    cbKomentarz->setEditable(true);
    comment->addWidget(cbKomentarz);
    m_options->addWidget(gbKomentarz);

    gbOpcjeDodatkowe = groupBox(panCenter, "gbOpcjeDodatkowe", QStringLiteral("Opcje dodatkowe"));
    // The layout is created empty here. Derived windows fetch it through
    // gbOpcjeDodatkowe->layout() and add their rows; the group stays hidden until SetVisibleRamka
    // shows it.
    new QVBoxLayout(gbOpcjeDodatkowe);
    gbOpcjeDodatkowe->hide();
    m_options->addWidget(gbOpcjeDodatkowe);
    column->addStretch(1);

    auto* bar = HouseLook::Panel(panCenter, "panPrzyciski", HouseLook::ButtonBar);
    auto* buttons = new QHBoxLayout(bar);
    buttons->setContentsMargins(6, 6, 6, 6);
    const auto button = [&](const char* name, const QString& caption) {
        auto* b = new QPushButton(caption, bar);
        b->setObjectName(QString::fromLatin1(name));
        b->setAutoDefault(false);
        buttons->addWidget(b);
        return b;
    };
    btnDruk = button("btnDruk", QStringLiteral("Drukuj"));
    btnPodglad = button("btnPodglad", QStringLiteral("Podgląd"));
    btnDuplex = button("btnDuplex", QStringLiteral("2-stronny"));
    // The duplex choice is the checked state of this toggle.
    btnDuplex->setCheckable(true);
    buttons->addStretch(1);
    btnAnuluj = button("btnAnuluj", QStringLiteral("Zamknij"));
    column->addWidget(bar);

    connect(btnDruk, &QPushButton::clicked, this, [this] { Print(); });
    connect(btnPodglad, &QPushButton::clicked, this, [this] { ShowPrintPreview(); });
    // The toggle opens the duplex settings, which decide whether it stays down.
    connect(btnDuplex, &QPushButton::clicked, this, [this] { actDuplexExecute(); });
    connect(btnAnuluj, &QPushButton::clicked, this, [this] { SetModalResult(mrCancel); });
    resize(560, 608);
}

int TwzDruk::AddReport(const TQvrReport& report) { return m_job.AddReport(report); }

void TwzDruk::ClearReports() { m_job.ClearReports(); }

namespace {
// Maps a group id to its widget. An unknown id gives null, which makes SetVisibleRamka do nothing
// and IsGroupVisible return false.
QWidget* groupWidget(const TwzDruk& w, int group)
{
    switch (group) {
    case DrukGrupa::RodzajPapieru: return w.rgRodzajPapieru;
    case DrukGrupa::JakoscDruku: return w.rgJakoscDruku;
    case DrukGrupa::RozmiarPapieru: return w.gbRozmiarPapieru;
    case DrukGrupa::Orientacja: return w.gbOrientacjaPapieru;
    case DrukGrupa::Marginesy: return w.gbMarginesy;
    case DrukGrupa::MarginesOprawa: return w.gbMarginesyOprawa;
    case DrukGrupa::DataDruku: return w.gbDataDruku;
    case DrukGrupa::Szarosci: return w.gbSzarosci;
    case DrukGrupa::Komentarz: return w.gbKomentarz;
    case DrukGrupa::OpcjeDodatkowe: return w.gbOpcjeDodatkowe;
    default: return nullptr;
    }
}
} // namespace

void TwzDruk::SetVisibleRamka(int group, bool visible)
{
    QWidget* w = groupWidget(*this, group);
    if (!w)
        return;
    w->setVisible(visible);
    // The bit with the group's id records its visibility in the job.
    m_job.Groups.set(std::size_t(group), visible);
    // A panel holding two groups hides only when both are hidden. For example, hiding size and
    // orientation hides panRozmiarOrientacja.
    panRodzajJakosc->setVisible(IsGroupVisible(DrukGrupa::RodzajPapieru) || IsGroupVisible(DrukGrupa::JakoscDruku));
    panRozmiarOrientacja->setVisible(IsGroupVisible(DrukGrupa::RozmiarPapieru)
                                     || IsGroupVisible(DrukGrupa::Orientacja));
    FitHeight();
}

bool TwzDruk::IsGroupVisible(int group) const
{
    // The group's own visibility, whether or not its panel shows.
    return groupWidget(*this, group) && m_job.Groups.test(std::size_t(group));
}

void TwzDruk::SetGlobalMargins(bool global)
{
    m_job.Margins.Global = global;
    RebuildMarginPanels();
}

void TwzDruk::SetDuplexAvailable(bool available)
{
    m_job.DuplexShown = available;
    btnDuplex->setVisible(available);
}

void TwzDruk::SetPrintQuality(int item)
{
    if (QAbstractButton* b = QualityItems->button(item))
        b->setChecked(true);
}

// Both conditions must hold: a Duplex value loaded into the toggle counts only while the toggle is
// shown.
bool TwzDruk::IsDuplex() const { return m_job.DuplexShown && btnDuplex->isChecked(); }

TfrxPrintMode TwzDruk::GetPrintMode() const { return ReadControls().PrintMode(); }

TDrukOpcje TwzDruk::ReadControls() const
{
    // Starting from the job's options carries over the fields with no control here, such as the
    // duplex order choices.
    TDrukOpcje o = m_job.Options;
    // checkedId gives -1 when no button is checked, which becomes 0.
    o.PaperKind = std::max(0, PaperKindItems->checkedId());
    o.Quality = std::max(0, QualityItems->checkedId());
    o.PaperSize = edtRozmiarPapieru->currentData().toInt();
    o.Portrait = rbOrientacjaPion->isChecked();
    o.BindingLeft = edtMarginOprawaLewo->value();
    o.BindingTop = edtMarginOprawaGora->value();
    o.Duplex = btnDuplex->isChecked();
    o.PrinterDuplex = m_printerDuplex;
    o.PrintDateOn = cbDataDruku->isChecked();
    o.PrintDate = edtDataDruku->date();
    o.Greys = cbSzarosci->isChecked();
    // Every item of the editable combo is kept as the comment list, and its current text is kept
    // as the chosen comment.
    o.Comments.clear();
    for (int i = 0; i < cbKomentarz->count(); ++i)
        o.Comments << cbKomentarz->itemText(i);
    o.Comment = cbKomentarz->currentText();
    return o;
}

void TwzDruk::WriteControls(const TDrukOpcje& o)
{
    // Stored values are clamped to the buttons that exist. For example, a stored quality of 5
    // checks button 2.
    PaperKindItems->button(std::clamp(o.PaperKind, 0, 1))->setChecked(true);
    QualityItems->button(std::clamp(o.Quality, 0, 2))->setChecked(true);
    // The paper size is used as the combo index here, while ReadControls reads item data. The two
    // agree because item i holds data i.
    edtRozmiarPapieru->setCurrentIndex(std::clamp(o.PaperSize, 0, edtRozmiarPapieru->count() - 1));
    (o.Portrait ? rbOrientacjaPion : rbOrientacjaPoziom)->setChecked(true);
    edtMarginOprawaLewo->setValue(o.BindingLeft);
    edtMarginOprawaGora->setValue(o.BindingTop);
    btnDuplex->setChecked(o.Duplex);
    m_printerDuplex = o.PrinterDuplex;
    cbDataDruku->setChecked(o.PrintDateOn);
    edtDataDruku->setDate(o.PrintDateOn ? o.PrintDate : QDate(1899, 12, 30));
    edtDataDruku->setEnabled(o.PrintDateOn);
    cbSzarosci->setChecked(o.Greys);
    cbKomentarz->clear();
    cbKomentarz->addItems(o.Comments);
    cbKomentarz->setCurrentText(o.Comment);
    // The job's options are replaced as a whole, so fields without controls follow o.
    m_job.Options = o;
    // This refreshes which quality buttons are enabled for the paper kind just set in code.
    rgRodzajPapieruChange();
}

void TwzDruk::rgRodzajPapieruChange()
{
    // On the pre-printed official form only the values are printed.
    TDrukOpcje o = ReadControls();
    // Applied to a copy of the current settings, ChoosePaperKind and QualityOffered decide which
    // of the three quality buttons stay enabled and which one is checked.
    o.ChoosePaperKind(o.PaperKind);
    for (int item = 0; item < 3; ++item)
        QualityItems->button(item)->setEnabled(o.QualityOffered(item));
    QualityItems->button(o.Quality)->setChecked(true);
}

void TwzDruk::FitHeight()
{
    // The window as high as its visible groups, the option area at most 608
    // pixels; its width stays. Groups shown or hidden before the window is
    // first shown leave stale size hints in the layouts until the next round
    // of events: the hints are worked out afresh.
    for (QWidget* w : findChildren<QWidget*>())
        w->updateGeometry();
    for (QLayout* l : findChildren<QLayout*>())
        l->invalidate();
    // The height needed by the layouts is capped; the width is kept as it is.
    resize(width(), std::min(sizeHint().height(), 608 + 24));
}

void TwzDruk::RebuildMarginPanels()
{
    // The rows are worked out from the database and the reports the job holds now, so reports
    // added later need another rebuild.
    m_job.Margins.Rebuild(m_services.Database, m_job.Reports());
    MarginEdits.clear();
    auto* rows = new QWidget;
    auto* column = new QVBoxLayout(rows);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    for (const TDrukMarginesWiersz& r : m_job.Margins.Rows) {
        auto* panel = new QWidget(rows);
        // A negative page number marks a caption row with no edits. Its null pair keeps
        // MarginEdits indexed in step with Rows.
        if (r.PageNumber < 0) {
            panel->setFixedHeight(20);
            auto* caption = new QLabel(r.Caption, panel);
            caption->setFont(HouseLook::Font(QStringLiteral("Tahoma"), 12, true));
            caption->move(8, 2);
            MarginEdits.push_back({nullptr, nullptr});
        } else {
            panel->setFixedHeight(28);
            // The global row (number 0) stands for every page.
            (new QLabel(r.PageNumber == 0 ? QStringLiteral("Wszystkie strony") : QStringLiteral("Strona %1").arg(r.PageNumber),
                        panel))
                ->move(r.PageNumber == 0 ? 8 : 32, 6);
            (new QLabel(QStringLiteral("Lewy:"), panel))->move(120, 6);
            (new QLabel(QStringLiteral("Górny:"), panel))->move(266, 6);
            QSpinBox* left = marginEdit(panel, r.Left);
            left->move(164, 2);
            QSpinBox* top = marginEdit(panel, r.Top);
            top->move(316, 2);
            MarginEdits.push_back({left, top});
        }
        column->addWidget(panel);
    }
    column->addStretch(1);
    // QScrollArea deletes the widget it held before, together with its spin boxes. That is why
    // MarginEdits was cleared first.
    scrollMarginesy->setWidget(rows);
    // At most four rows are sized for; the rest scroll. For example, 6 rows give 4 * 28 + 24 = 136
    // pixels.
    const int shown = std::min<int>(int(m_job.Margins.Rows.size()), 4);
    gbMarginesy->setFixedHeight(shown * 28 + 24);
    FitHeight();
}

void TwzDruk::SaveMargins()
{
    // The spin-box values are copied into the rows, skipping caption rows with null edits, and
    // then stored for the current reports.
    for (int i = 0; i < MarginEdits.size() && i < int(m_job.Margins.Rows.size()); ++i)
        if (MarginEdits[i][0]) {
            m_job.Margins.Rows[std::size_t(i)].Left = MarginEdits[i][0]->value();
            m_job.Margins.Rows[std::size_t(i)].Top = MarginEdits[i][1]->value();
        }
    m_job.Margins.Save(m_services.Database, m_job.Reports());
}

void TwzDruk::LoadOptions()
{
    TDrukOpcje o;
    // The options are stored under the window's object name, so each derived window keeps its own
    // settings.
    LoadPrintOptions(m_services.Database, objectName(), o);
    // The duplex order choices are kept from the job, not taken from the stored options.
    o.DuplexOddFirst = m_job.Options.DuplexOddFirst;
    o.DuplexFromStart = m_job.Options.DuplexFromStart;
    WriteControls(o);
}

void TwzDruk::SaveOptions() { SavePrintOptions(m_services.Database, objectName(), ReadControls()); }

int TwzDruk::ShowModal()
{
    // A window with no report refuses to open and throws instead of returning a result.
    if (m_job.ReportCount() == 0)
        throw std::logic_error("Nie przekazano raportu do druku.");
    return TwzForma::ShowModal();
}

void TwzDruk::showEvent(QShowEvent* e)
{
    // A single form of one page has no back: the toggle hides whatever was
    // stored.
    SetDuplexAvailable(m_job.DuplexToggleShown());
    // The margin rows are rebuilt at showing so they cover the reports added after construction.
    if (IsGroupVisible(DrukGrupa::Marginesy))
        RebuildMarginPanels();
    FitHeight();
    // This is a virtual call, so a derived window's LoadOptions runs here, after the margin rows
    // exist.
    LoadOptions();
    TwzForma::showEvent(e);
}

void TwzDruk::done(int result)
{
    // Options are saved on every close, whether by OK or by cancel.
    SaveOptions();
    TwzForma::done(result);
}

void TwzDruk::BuildPrintJob(bool forPrinting)
{
    // The same copy as SaveMargins, but kept in the job only and not stored in the database.
    for (int i = 0; i < MarginEdits.size() && i < int(m_job.Margins.Rows.size()); ++i)
        if (MarginEdits[i][0]) {
            m_job.Margins.Rows[std::size_t(i)].Left = MarginEdits[i][0]->value();
            m_job.Margins.Rows[std::size_t(i)].Top = MarginEdits[i][1]->value();
        }
    m_job.Options = ReadControls();
    m_job.Build(forPrinting);
}

void TwzDruk::Print()
{
    // A derived window's PrepareReports returning false stops the output before any dialog
    // appears.
    if (!PrepareReports())
        return;
    BuildPrintJob(true);
    QPrinter printer;
    printer.setDocName(m_job.Title());
    printer.setCollateCopies(true);
    QPrintDialog dialog(&printer, this);
    dialog.setObjectName(QStringLiteral("dlgDrukuj"));
    // A page range is offered only when it is allowed, the job has one report and duplex is off.
    const bool range = m_pageRangeAllowed && m_job.ReportCount() == 1 && !IsDuplex();
    dialog.setOption(QAbstractPrintDialog::PrintPageRange, range);
    if (range) {
        dialog.setMinMax(1, m_job.Pages().Count());
        printer.setFromTo(1, m_job.Pages().Count());
    }
    if (m_services.Modal->ShowModal(dialog) != QDialog::Accepted)
        return;
    TDrukarkaQt device(printer, m_job);
    // The notice goes out only if it is wanted and a callback is set. RunPrint runs the lambda.
    const bool wantNotice = NotifyAfterPrint && NotifyPrinted;
    const TWynikDruku result = RunPrint(m_job, device, m_services.Messages, ChosenPageNumbers(printer, m_job), [&] {
        if (wantNotice)
            NotifyPrinted(PrintNotice::Printed, NotifyWholeSet);
    });
    // A failure is reported and a successful print closes the window with mrOk. Any other result
    // leaves the window open.
    if (result == TWynikDruku::Failed)
        m_services.Messages.ShowInformation(QStringLiteral("Nie udało się wydrukować deklaracji."), 0);
    if (result == TWynikDruku::Printed)
        SetModalResult(mrOk);
}

void TwzDruk::ShowPrintPreview()
{
    if (!PrepareReports())
        return;
    BuildPrintJob(false);
    TfrmDrukPodglad preview(m_services, m_job, this);
    // The preview gets the notification settings and the PDF name callback, so it can notify and
    // name files the same way.
    preview.NotifyWholeSet = NotifyWholeSet;
    preview.OutputName = OutputName;
    preview.NotifyPrinted = NotifyPrinted;
    preview.ProposePdfName = ProposePdfName;
    preview.ShowModal();
}

bool TwzDruk::ExportPdf(const QString& name, bool askForFile, bool openAfter)
{
    if (!PrepareReports())
        return false;
    BuildPrintJob(false);
    return SavePrintJobAsPdf(m_job, m_services, this, name, askForFile, openAfter, [this] {
        if (NotifyPrinted)
            NotifyPrinted(PrintNotice::Pdf, NotifyWholeSet);
    });
}

void TwzDruk::actDuplexExecute()
{
    TfrmDrukDuplex duplex(m_services, this);
    TDrukDuplex values;
    values.Duplex = !btnDuplex->isChecked(); // the click has already flipped the toggle
    values.Printer = m_printerDuplex;
    values.OddFirst = m_job.Options.DuplexOddFirst;
    values.FromStart = m_job.Options.DuplexFromStart;
    // The toggle goes back to its state before the click while the dialog is open. A cancelled
    // dialog therefore leaves the duplex choice as it was.
    btnDuplex->setChecked(values.Duplex);
    duplex.SetValues(values);
    if (duplex.ShowModal() != mrOk)
        return;
    const TDrukDuplex chosen = duplex.Values();
    // Only a confirmed dialog changes the toggle, the printer-duplex value and the two order
    // choices.
    btnDuplex->setChecked(chosen.Duplex);
    m_printerDuplex = chosen.Printer;
    m_job.Options.DuplexOddFirst = chosen.OddFirst;
    m_job.Options.DuplexFromStart = chosen.FromStart;
}

namespace {
// The folder of the last PDF file saved in this run: the next save starts
// there.
QString& lastPdfFolder()
{
    // The folder is a function-local static: it starts empty in each run and is shared by every
    // export.
    static QString folder;
    return folder;
}
} // namespace

bool SavePrintJobAsPdf(TDrukZadanie& job, TProgramServices& services, QWidget* parent, const QString& name,
                       bool askForFile, bool openAfter, const std::function<void()>& written)
{
    // A proposed name is made fit for a file as a whole ("PIT/B" gives
    // "PIT-B"); a file named without asking keeps its folder.
    const QFileInfo given(name);
    // When asking, the whole proposed name is made safe for a file. Otherwise only the file part
    // is, and the folder is kept.
    QString fileName =
        askForFile ? SafeFileName(name) : QDir(given.path()).filePath(SafeFileName(given.fileName()));
    if (askForFile) {
        // The dialog falls back to the user's documents folder when no folder is remembered or the
        // remembered one is no longer a directory.
        const QString folder = lastPdfFolder().isEmpty() || !QFileInfo(lastPdfFolder()).isDir()
            ? QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation)
            : lastPdfFolder();
        QFileDialog dialog(parent, QStringLiteral("Zapisz jako"), folder, QStringLiteral("Pliki PDF (*.pdf)"));
        dialog.setObjectName(QStringLiteral("dlgExport"));
        dialog.setOption(QFileDialog::DontUseNativeDialog);
        dialog.setAcceptMode(QFileDialog::AcceptSave);
        dialog.setDefaultSuffix(QStringLiteral("pdf"));
        dialog.selectFile(fileName);
        // Cancelling, or accepting with no file selected, returns false and writes nothing.
        if (services.Modal->ShowModal(dialog) != QDialog::Accepted || dialog.selectedFiles().isEmpty())
            return false;
        fileName = dialog.selectedFiles().constFirst();
    }
    QString error;
    // The exporter's error text is appended to the message shown to the user.
    if (!ExportPrintJobToPdf(job, fileName, &error, written)) {
        services.Messages.ShowInformation(QStringLiteral("Nie udało się zapisać pliku PDF.\r\n\r\n") + error, 0);
        return false;
    }
    if (askForFile) {
        // The folder is remembered only for exports where the user chose the file.
        lastPdfFolder() = QFileInfo(fileName).absolutePath();
        // The user is told where the file went (a file opened afterwards
        // may find no program to show it).
        services.Messages.ShowInformation(
            QStringLiteral("Plik PDF został zapisany:\r\n\r\n") + QDir::toNativeSeparators(fileName), 3);
    }
    // The file is opened after a successful write whenever openAfter is set, whether or not the
    // user was asked for the name.
    if (openAfter)
        QDesktopServices::openUrl(QUrl::fromLocalFile(fileName));
    return true;
}
