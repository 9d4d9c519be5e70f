/*
 * The print preview window: a toolbar, a page list beside a scroll area showing one rendered page,
 * and a status bar with the page and zoom labels. Two values drive it, m_page and m_zoom;
 * SetPageNo and SetZoom clamp and store them, update their label, then call Redraw, which renders
 * the job's current page at that zoom into imgStrona. Showing the window resets it to page 1 at
 * whole-page zoom. Wheel events over the page are filtered here to zoom or turn pages. Printing
 * uses the window's own QPrinter through a print dialog, and PDF saving goes through
 * SavePrintJobAsPdf.
 */
#include "frmDrukPodglad_U.h"

#include "DrukExportPDF_U.h"
#include "DrukZadanie_U.h"
#include "DrukarkaQt_U.h"
#include "HouseLook_U.h"
#include "ProgramServices_U.h"
#include "wzDruk_U.h"

#include <QDate>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QLocale>
#include <QPageSetupDialog>
#include <QPixmap>
#include <QPrintDialog>
#include <QPrinter>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QToolButton>
#include <QVBoxLayout>
#include <QWheelEvent>

#include <algorithm>
#include <cmath>

// The printer lives as long as the window, so changes made in the Ustawienia page setup dialog
// carry over to the next Drukuj.
TfrmDrukPodglad::TfrmDrukPodglad(TProgramServices& services, TDrukZadanie& job, QWidget* parent)
    : TwzForma(services.Modal, parent), m_services(services), m_job(job), m_printer(std::make_unique<QPrinter>())
{
    setObjectName(QStringLiteral("frmDrukPodglad"));
    setWindowTitle(QStringLiteral("Podgląd wydruku"));
    BuildFrame(QStringLiteral("Podgląd wydruku"));
    auto* column = new QVBoxLayout(panCenter);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    auto* bar = HouseLook::Panel(panCenter, "ToolBar1", HouseLook::ButtonBar);
    auto* tools = new QHBoxLayout(bar);
    tools->setContentsMargins(4, 2, 16, 2);
    tools->setSpacing(2);
    const auto button = [&](const char* name, const QString& text, const QString& hint) {
        auto* b = new QToolButton(bar);
        b->setObjectName(QString::fromLatin1(name));
        b->setText(text);
        b->setToolTip(hint);
        tools->addWidget(b);
        return b;
    };
    btnZoom100 = button("btnZoom100", QStringLiteral("100"), QStringLiteral("100 %"));
    btnZoomIn = button("btnZoomIn", QStringLiteral("+"), QStringLiteral("+ 10 %"));
    btnZoomOut = button("btnZoomOut", QStringLiteral("-"), QStringLiteral("- 10 %"));
    btnZoomPageWidth = button("btnZoomPageWidth", QStringLiteral("↔"), QStringLiteral("Szerokość strony"));
    btnZoomWholePage = button("btnZoomWholePage", QStringLiteral("▭"), QStringLiteral("Cała strona"));
    btnFirst = button("btnFirst", QStringLiteral("|◀"), QStringLiteral("Pierwsza strona"));
    btnPrev = button("btnPrev", QStringLiteral("◀"), QStringLiteral("Poprzednia strona"));
    btnNext = button("btnNext", QStringLiteral("▶"), QStringLiteral("Następna strona"));
    btnLast = button("btnLast", QStringLiteral("▶|"), QStringLiteral("Ostatnia strona"));
    btnOutline = button("btnOutline", QStringLiteral("≡"), QStringLiteral("Nawigator"));
    btnOutline->setCheckable(true);
    btnPrint = button("btnPrint", QStringLiteral("Drukuj"), QStringLiteral("Wydruk"));
    btnSettings = button("btnSettings", QStringLiteral("Ustawienia"), QStringLiteral("Ustawienia"));
    btnPDF = button("btnPDF", QStringLiteral("PDF"), QStringLiteral("Zapisz PDF"));
    tools->addStretch(1);
    btnZamknij = button("btnZamknij", QStringLiteral("Zamknij"), QString());
    column->addWidget(bar);

    auto* middle = new QHBoxLayout;
    middle->setSpacing(0);
    lstStrony = new QListWidget(panCenter);
    lstStrony->setObjectName(QStringLiteral("lstStrony"));
    lstStrony->setFixedWidth(212);
    middle->addWidget(lstStrony);
    frxPodglad = new QScrollArea(panCenter);
    frxPodglad->setObjectName(QStringLiteral("frxPodglad"));
    frxPodglad->setAlignment(Qt::AlignCenter);
    frxPodglad->setBackgroundRole(QPalette::Dark);
    imgStrona = new QLabel;
    imgStrona->setObjectName(QStringLiteral("imgStrona"));
    frxPodglad->setWidget(imgStrona);
    // The filter sits on the viewport because a scroll area receives wheel events there;
    // eventFilter compares against this same viewport.
    frxPodglad->viewport()->installEventFilter(this);
    middle->addWidget(frxPodglad, 1);
    column->addLayout(middle, 1);

    auto* status = HouseLook::Panel(panCenter, "StatusBar1", HouseLook::ButtonBar);
    auto* panels = new QHBoxLayout(status);
    panels->setContentsMargins(6, 2, 6, 2);
    lblStrona = new QLabel(status);
    lblStrona->setObjectName(QStringLiteral("lblStrona"));
    lblStrona->setFixedWidth(160);
    lblZoom = new QLabel(status);
    lblZoom->setObjectName(QStringLiteral("lblZoom"));
    panels->addWidget(lblStrona);
    panels->addWidget(lblZoom);
    panels->addStretch(1);
    column->addWidget(status);

    // The list is filled once here, so it only matches the job's pages if they were built before
    // construction; row r stands for page r + 1.
    for (int p = 1; p <= PageCount(); ++p)
        lstStrony->addItem(QStringLiteral("Strona %1").arg(p));
    // Row -1, which occurs when the list has no current item, is ignored. SetPageNo sets the row
    // back only when it differs, so this signal and SetPageNo stop after one round.
    connect(lstStrony, &QListWidget::currentRowChanged, this, [this](int row) {
        if (row >= 0)
            SetPageNo(row + 1);
    });
    connect(btnZoom100, &QToolButton::clicked, this, [this] { SetZoom(1); });
    // Steps of 0.1 (10 %); SetZoom clamps, so repeated clicks stop at 10 % and 1000 %.
    connect(btnZoomIn, &QToolButton::clicked, this, [this] { SetZoom(m_zoom + 0.1); });
    connect(btnZoomOut, &QToolButton::clicked, this, [this] { SetZoom(m_zoom - 0.1); });
    connect(btnZoomPageWidth, &QToolButton::clicked, this, [this] { ZoomPageWidth(); });
    connect(btnZoomWholePage, &QToolButton::clicked, this, [this] { ZoomWholePage(); });
    connect(btnFirst, &QToolButton::clicked, this, [this] { SetPageNo(1); });
    connect(btnPrev, &QToolButton::clicked, this, [this] { SetPageNo(m_page - 1); });
    connect(btnNext, &QToolButton::clicked, this, [this] { SetPageNo(m_page + 1); });
    connect(btnLast, &QToolButton::clicked, this, [this] { SetPageNo(PageCount()); });
    connect(btnOutline, &QToolButton::toggled, lstStrony, &QWidget::setVisible);
    connect(btnPrint, &QToolButton::clicked, this, [this] { btnPrintClick(); });
    connect(btnSettings, &QToolButton::clicked, this, [this] {
        QPageSetupDialog settings(m_printer.get(), this);
        m_services.Modal->ShowModal(settings);
    });
    connect(btnPDF, &QToolButton::clicked, this, [this] { btnPDFClick(); });
    connect(btnZamknij, &QToolButton::clicked, this, [this] { SetModalResult(mrCancel); });

    // The screen's work area.
    if (QScreen* screen = QGuiApplication::primaryScreen())
        setGeometry(screen->availableGeometry());
}

TfrmDrukPodglad::~TfrmDrukPodglad() = default;

int TfrmDrukPodglad::PageCount() const { return m_job.Pages().Count(); }

void TfrmDrukPodglad::showEvent(QShowEvent* e)
{
    TwzForma::showEvent(e);
    // Checking the button shows the list through the toggled connection. When it is already
    // checked, no toggled signal fires, so the list is shown explicitly as well.
    btnOutline->setChecked(true);
    lstStrony->show();
    // The page is set before zooming because ZoomWholePage measures the current page.
    SetPageNo(1);
    ZoomWholePage();
}

void TfrmDrukPodglad::SetZoom(double zoom)
{
    // Example: a zoom of 12.0 is stored as 10.0, and 0.05 is stored as 0.1.
    m_zoom = std::clamp(zoom, 0.1, 10.0);
    // The rounding keeps two decimals of the percentage: 1.125 gives 11250, then 112.5 %, shown as
    // "112,50 %"; 1.0 gives 100, shown as "100 %".
    const double percent = std::round(m_zoom * 10000) / 100;
    // A whole percentage without decimals, any other with two, written the
    // Polish way ("112,50 %").
    lblZoom->setText(percent == std::floor(percent) ? QStringLiteral("%1 %").arg(int(percent))
                                                    : QLocale(QLocale::Polish).toString(percent, 'f', 2) + QStringLiteral(" %"));
    Redraw();
}

bool TfrmDrukPodglad::eventFilter(QObject* watched, QEvent* e)
{
    // Events that arrive before frxPodglad is built fail this check and go to the base filter.
    if (e->type() == QEvent::Wheel && frxPodglad && watched == frxPodglad->viewport()) {
        auto* wheel = static_cast<QWheelEvent*>(e);
        // Only the direction counts: any positive delta is one notch up, whatever its size.
        // Returning true consumes the event; false lets the scroll area scroll.
        const int delta = wheel->angleDelta().y();
        if (delta != 0)
            return wheelOverPage(delta > 0 ? 1 : -1, wheel->modifiers() & Qt::ControlModifier);
    }
    return TwzForma::eventFilter(watched, e);
}

bool TfrmDrukPodglad::wheelOverPage(int notches, bool zoom)
{
    if (zoom) {
        SetZoom(m_zoom + 0.1 * notches);
        return true;
    }
    // Within the page the scroll area scrolls as usual; at its edge the
    // next notch turns the page, showing the new page from the side the
    // reader comes from.
    QScrollBar* bar = frxPodglad->verticalScrollBar();
    // A negative notch means the wheel turned down. At the bottom of the scroll range, and unless
    // this is the last page, it turns to the next page and jumps to that page's top.
    if (notches < 0 && bar->value() >= bar->maximum() && m_page < PageCount()) {
        SetPageNo(m_page + 1);
        bar->setValue(bar->minimum());
        return true;
    }
    // The mirror case: an upward notch at the top of a page opens the previous page at its bottom.
    if (notches > 0 && bar->value() <= bar->minimum() && m_page > 1) {
        SetPageNo(m_page - 1);
        bar->setValue(bar->maximum());
        return true;
    }
    return false;
}

void TfrmDrukPodglad::SetPageNo(int page)
{
    // With no pages nothing changes, and m_page keeps its last value.
    if (PageCount() == 0)
        return;
    // Example: Next on page 5 of 5 asks for 6 and stays on 5; Prev on page 1 asks for 0 and stays
    // on 1.
    m_page = std::clamp(page, 1, PageCount());
    lblStrona->setText(QStringLiteral("Strona %1 z %2").arg(m_page).arg(PageCount()));
    // The row is set only when it differs, to stop the currentRowChanged handler from calling back
    // again.
    if (lstStrony->currentRow() != m_page - 1)
        lstStrony->setCurrentRow(m_page - 1);
    Redraw();
}

void TfrmDrukPodglad::ZoomPageWidth()
{
    if (PageCount() == 0)
        return;
    // Rendering at zoom 1 gives the page's size at 100 %. The zoom is the viewport width minus a
    // 20-pixel allowance divided by that width: a viewport of 820 and a page of 800 give 1.0.
    // max(1, …) avoids dividing by zero for an empty image.
    const QImage page = RenderPreparedPage(m_job.Pages(), m_page - 1, 1, m_job.OutputDrawing());
    SetZoom(double(frxPodglad->viewport()->width() - 20) / std::max(1, page.width()));
}

void TfrmDrukPodglad::ZoomWholePage()
{
    if (PageCount() == 0)
        return;
    const QImage page = RenderPreparedPage(m_job.Pages(), m_page - 1, 1, m_job.OutputDrawing());
    // The smaller of the two ratios makes the whole page fit: a view of 780×580 and a page of
    // 800×1130 give min(0.975, 0.513), so 0.513.
    const QSize view = frxPodglad->viewport()->size() - QSize(20, 20);
    SetZoom(std::min(double(view.width()) / std::max(1, page.width()), double(view.height()) / std::max(1, page.height())));
}

void TfrmDrukPodglad::Redraw()
{
    if (PageCount() == 0)
        return;
    // As on paper: the drawing of PDF files and the print quality chosen.
    const QImage page = RenderPreparedPage(m_job.Pages(), m_page - 1, m_zoom, m_job.OutputDrawing());
    // The label is resized to the image so that the scroll area's ranges, which wheelOverPage
    // relies on, follow the page's size.
    imgStrona->setPixmap(QPixmap::fromImage(page));
    imgStrona->resize(page.size());
}

void TfrmDrukPodglad::btnPrintClick()
{
    QPrintDialog dialog(m_printer.get(), this);
    dialog.setObjectName(QStringLiteral("dlgPrint"));
    // The dialog offers a page range, preset to the whole job, 1 to PageCount.
    dialog.setOption(QAbstractPrintDialog::PrintPageRange, true);
    dialog.setMinMax(1, PageCount());
    m_printer->setFromTo(1, PageCount());
    if (m_services.Modal->ShowModal(dialog) != QDialog::Accepted)
        return;
    TDrukarkaQt device(*m_printer, m_job);
    // The pages chosen in the dialog go to the device; a false result only shows the information
    // message.
    if (!device.PrintPages(ChosenPageNumbers(*m_printer, m_job), false))
        m_services.Messages.ShowInformation(QStringLiteral("Nie udało się wydrukować deklaracji."), 0);
}

bool TfrmDrukPodglad::SavePdf(const QString& name, bool askForFile, bool openAfter)
{
    // The callback passed to the PDF routine reports the save through NotifyPrinted, but only when
    // a handler has been set.
    return SavePrintJobAsPdf(m_job, m_services, this, name, askForFile, openAfter, [this] {
        if (NotifyPrinted)
            NotifyPrinted(PrintNotice::Pdf, NotifyWholeSet);
    });
}

void TfrmDrukPodglad::btnPDFClick()
{
    // ProposePdfName is used only when OutputName is empty and a proposer is set; otherwise the
    // name comes from OutputName through PdfNameForPreview.
    const QString name = !OutputName.isEmpty() || !ProposePdfName
                             ? PdfNameForPreview(OutputName, false, QString(), QString(), QString(), QDate::currentDate())
                             : ProposePdfName();
    // The user is asked for the file, starting from this name, and the PDF is opened afterwards.
    SavePdf(name, true, true);
}
