#pragma once
// The base of the print windows: the user picks the paper kind, the print
// quality, paper size and orientation, margins per form page, a binding
// margin, duplex, a print date, greys and a comment, then prints, previews
// or saves a PDF file. The window keeps private copies of the reports it is
// given in a print job (TDrukZadanie), which prepares the pages for the
// printer, the preview and PDF files alike. Choices are kept in the settings
// table between runs under the window's name.
#include "DrukZadanie_U.h"
#include "wzForma_U.h"

#include <QList>
#include <QString>

#include <array>
#include <functional>

class QAbstractButton;
class QButtonGroup;
class QCheckBox;
class QComboBox;
class QDateEdit;
class QGroupBox;
class QPushButton;
class QRadioButton;
class QScrollArea;
class QSpinBox;
class QVBoxLayout;
class TProgramServices;

// Where a printed-declarations notice comes from: a print, a PDF file.
namespace PrintNotice {
enum : int { Printed = 2, Pdf = 3 };
}

class TwzDruk : public TwzForma {
    Q_OBJECT
public:
    TwzDruk(TProgramServices& services, QWidget* parent = nullptr);
    ~TwzDruk() override;

    TProgramServices& Services() const { return m_services; }
    TDrukZadanie& Job() { return m_job; }

    // Appends a copy of the report as it stands; the number of reports.
    int AddReport(const TQvrReport& report);
    // Shows or hides an option group (DrukGrupa); other numbers change nothing.
    void SetVisibleRamka(int group, bool visible);
    bool IsGroupVisible(int group) const;
    void SetGlobalMargins(bool global);
    void SetDuplexAvailable(bool available);
    void SetPrintQuality(int item);
    void SetPageRangeAllowed(bool allowed) { m_pageRangeAllowed = allowed; }
    bool PageRangeAllowed() const { return m_pageRangeAllowed; }
    // The duplex toggle is shown and down.
    bool IsDuplex() const;
    TfrxPrintMode GetPrintMode() const;

    // Tells the main window after a completed print (and after a PDF file):
    // the caller sets them before showing the window.
    bool NotifyAfterPrint = false;
    bool NotifyWholeSet = false;
    // The printout's name; the preview proposes it as the PDF file's name.
    QString OutputName;
    // The printed-declarations notice (where from, whole set); set by the
    // window's owner, which knows the main window.
    std::function<void(int where, bool wholeSet)> NotifyPrinted;
    // The PDF file name the preview proposes when the printout has no name.
    std::function<QString()> ProposePdfName;

    // Shows the window modally; a window without a report is a programming
    // error.
    int ShowModal();

    // Prints through the print dialog: once, by the printer on both sides,
    // or by hand in two passes. The dialog cancelled prints nothing.
    void Print();
    void ShowPrintPreview();
    // Prepares the printout and writes it into a PDF file: the save dialog
    // proposes `name` (made fit for a file name) when `askForFile`,
    // otherwise `name` is the file. `openAfter` opens the file in the
    // system's viewer. False when nothing was written.
    bool ExportPdf(const QString& name, bool askForFile, bool openAfter);
    void SaveMargins();
    void ClearReports();
    void RebuildMarginPanels();

    // The choices as the controls show them, and back.
    TDrukOpcje ReadControls() const;
    void WriteControls(const TDrukOpcje& options);

    // Controls named as in the window's layout.
    QWidget* panRodzajJakosc;
    QWidget* panRozmiarOrientacja;
    QGroupBox* rgRodzajPapieru;
    QGroupBox* rgJakoscDruku;
    QGroupBox* gbRozmiarPapieru;
    QComboBox* edtRozmiarPapieru;
    QGroupBox* gbOrientacjaPapieru;
    QRadioButton* rbOrientacjaPion;
    QRadioButton* rbOrientacjaPoziom;
    QGroupBox* gbMarginesy;
    QScrollArea* scrollMarginesy;
    QGroupBox* gbMarginesyOprawa;
    QSpinBox* edtMarginOprawaLewo;
    QSpinBox* edtMarginOprawaGora;
    QGroupBox* gbDataDruku;
    QCheckBox* cbDataDruku;
    QDateEdit* edtDataDruku;
    QGroupBox* gbSzarosci;
    QCheckBox* cbSzarosci;
    QGroupBox* gbKomentarz;
    QComboBox* cbKomentarz;
    QGroupBox* gbOpcjeDodatkowe;
    QPushButton* btnDruk;
    QPushButton* btnPodglad;
    QPushButton* btnDuplex;
    QPushButton* btnAnuluj;
    QButtonGroup* PaperKindItems;
    QButtonGroup* QualityItems;
    // The two spin edits (left, top) of each page row of the margins group,
    // by the row's index in the job's margin rows; headers have none.
    QList<std::array<QSpinBox*, 2>> MarginEdits;

protected:
    // The derived windows' steps: once after creation, before every print,
    // preview and export, when shown and when closed, and per copy after the
    // colour mode.
    virtual void InitOptionControls() {}
    // False stops the print, preview or export (the window told the user).
    virtual bool PrepareReports() { return true; }
    virtual void LoadOptions();
    virtual void SaveOptions();
    virtual void ReportHook(TQvrReport&) {}
    virtual void AfterReportHook(TQvrReport&) {}
    void FitHeight();
    // Builds the job's pages with the window's choices.
    void BuildPrintJob(bool forPrinting);

    void showEvent(QShowEvent* e) override;
    void done(int result) override;

private:
    void BuildLayout();
    void rgRodzajPapieruChange();
    void actDuplexExecute();

    TProgramServices& m_services;
    TDrukZadanie m_job;
    bool m_pageRangeAllowed = true;
    bool m_printerDuplex = false;
    QVBoxLayout* m_options = nullptr;
};

// The PDF file of a print job: asks for the file with a save dialog (shown
// through the program's modal windows) when `askForFile`, writes the
// prepared pages, opens the file in the system's viewer when `openAfter`.
// `written` runs only once the file was written. False when nothing was
// written (the dialog cancelled, or the file could not be written, which the
// user is told).
bool SavePrintJobAsPdf(TDrukZadanie& job, TProgramServices& services, QWidget* parent, const QString& name,
                       bool askForFile, bool openAfter, const std::function<void()>& written);
