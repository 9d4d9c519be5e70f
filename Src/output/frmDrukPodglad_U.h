#pragma once
// The print preview of a print job's prepared pages: zoom, page navigation,
// the list of pages, printing (once, without duplex and without a usage
// notice) and saving as a PDF file. The pages are drawn as for the printout.
#include "wzForma_U.h"

#include <QString>

#include <functional>
#include <memory>

class QLabel;
class QListWidget;
class QPrinter;
class QScrollArea;
class QStatusBar;
class QToolButton;
class TDrukZadanie;
class TProgramServices;

class TfrmDrukPodglad : public TwzForma {
    Q_OBJECT
public:
    // The job's pages must be built (for the preview) before showing.
    TfrmDrukPodglad(TProgramServices& services, TDrukZadanie& job, QWidget* parent = nullptr);
    ~TfrmDrukPodglad() override;

    // Set by the print window before showing.
    bool NotifyWholeSet = false;
    QString OutputName;
    // The printed-declarations notice of a PDF file (where from, whole set).
    std::function<void(int where, bool wholeSet)> NotifyPrinted;
    // The name "Zapisz PDF" proposes when the printout has no name of its own.
    std::function<QString()> ProposePdfName;

    int PageNo() const { return m_page; }
    int PageCount() const;
    double Zoom() const { return m_zoom; }
    void SetZoom(double zoom);
    void SetPageNo(int page);
    // Fits the page's width, or the whole page, into the view.
    void ZoomPageWidth();
    void ZoomWholePage();
    // "Zapisz PDF": the file named as proposed, asked for when `askForFile`.
    bool SavePdf(const QString& name, bool askForFile, bool openAfter);

    QToolButton* btnZoom100;
    QToolButton* btnZoomIn;
    QToolButton* btnZoomOut;
    QToolButton* btnZoomPageWidth;
    QToolButton* btnZoomWholePage;
    QToolButton* btnFirst;
    QToolButton* btnPrev;
    QToolButton* btnNext;
    QToolButton* btnLast;
    QToolButton* btnOutline;
    QToolButton* btnPrint;
    QToolButton* btnSettings;
    QToolButton* btnPDF;
    QToolButton* btnZamknij;
    QListWidget* lstStrony;
    // Null until built: the frame's set-up already routes events here.
    QScrollArea* frxPodglad = nullptr;
    QLabel* imgStrona;
    QLabel* lblStrona;
    QLabel* lblZoom;

protected:
    void showEvent(QShowEvent* e) override;
    // The mouse wheel over the page: scrolls the page and, past its top or
    // bottom, turns to the previous or next page; with Ctrl it zooms by 10 %
    // a notch.
    bool eventFilter(QObject* watched, QEvent* e) override;

private:
    void Redraw();
    bool wheelOverPage(int notches, bool zoom);
    void btnPrintClick();
    void btnPDFClick();

    TProgramServices& m_services;
    TDrukZadanie& m_job;
    std::unique_ptr<QPrinter> m_printer;
    int m_page = 1;
    double m_zoom = 1;
};
