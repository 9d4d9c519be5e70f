#pragma once
// What the user chooses for a printout (paper kind, print quality, paper
// size and orientation, margins per form page, binding margin, duplex,
// print date, comment) and how these choices are kept in the settings table
// between runs. The print windows show and edit these values; the print job
// reads them.
#include "frxClass.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>

#include <array>
#include <bitset>
#include <vector>

class TdmBazaDanych;
class TQvrReport;

// A paper size the print window offers.
struct TStronaParams {
    QString Name;
    int Width = 0;  // mm
    int Height = 0; // mm
    int Code = 0;   // the paper code of the report pages
};
// A3 and A4, in that order.
const std::array<TStronaParams, 2>& PaperSizes();

// The option groups of a print window by number; a derived window hides
// those it does not offer, and the print job applies only the visible ones.
namespace DrukGrupa {
enum : int {
    RodzajPapieru = 0,  // paper kind
    JakoscDruku = 1,    // print quality
    RozmiarPapieru = 2, // paper size
    Orientacja = 3,     // orientation
    Marginesy = 4,      // margins per form page
    MarginesOprawa = 5, // binding margin
    DataDruku = 6,      // print date
    Szarosci = 7,       // greys
    Komentarz = 8,      // own comment
    OpcjeDodatkowe = 9, // the derived window's own controls
};
}
using TDrukGrupy = std::bitset<10>;
// Every group but the derived window's own, as the base window shows them.
TDrukGrupy AllPrintGroups();

// The choices of a print window.
struct TDrukOpcje {
    int PaperKind = 1;  // 0 the pre-printed official form, 1 a blank sheet
    int Quality = 0;    // 0 full (greys), 1 economical (no greys), 2 values only
    int PaperSize = 1;  // index into PaperSizes()
    bool Portrait = true;
    int BindingLeft = 0; // mm
    int BindingTop = 0;  // mm
    bool Duplex = false;        // "2-stronny" down
    bool PrinterDuplex = false; // the printer prints both sides itself
    bool DuplexOddFirst = true;
    bool DuplexFromStart = true;
    bool PrintDateOn = false;
    QDate PrintDate;
    bool Greys = false;
    QStringList Comments;
    QString Comment;

    // The print quality as a print mode: item 1 economical, 2 values only,
    // anything else full.
    TfrxPrintMode PrintMode() const;
    // What a printer draws: onto the pre-printed form or onto blank paper.
    TfrxDrawPurpose PrinterPurpose() const;
    // Choosing the paper kind: the pre-printed form takes the values only.
    void ChoosePaperKind(int kind);
    // The full and economical qualities are offered on blank paper only.
    bool QualityOffered(int item) const;
};

// The settings of a print window are kept under "<window>_<control>": the
// window's name followed by the control's ("frmDrukDeklaracja_rgJakoscDruku").
QString PrintSettingKey(const QString& windowName, const QString& control);

// The printer's own duplex, kept for every print window under one key.
inline const QString PrinterDuplexSettingKey = QStringLiteral("frmDrukDuplex_cbZDrukarki");

// Reads the choices the window stored (defaults for what is missing); the
// database may be missing, then everything has its default.
void LoadPrintOptions(TdmBazaDanych* database, const QString& windowName, TDrukOpcje& options);
// Stores the choices as the window does when it closes. The printer's own
// duplex is not stored here (the duplex settings store it), nor the margins.
void SavePrintOptions(TdmBazaDanych* database, const QString& windowName, const TDrukOpcje& options);

// The duplex settings window: the printer's own duplex is offered only with
// duplex on and unticked without it; the manual-duplex choices only with
// duplex on and the printer's own duplex off.
struct TDrukDuplex {
    bool Duplex = false;
    bool Printer = false;
    bool OddFirst = true;
    bool FromStart = true;

    bool PrinterChoiceEnabled() const { return Duplex; }
    bool ManualChoicesEnabled() const { return Duplex && !Printer; }
    // Applies the rule after a change of either check box.
    void Normalise();
};
// Opening the duplex settings: the stored printer choice overrides the one
// given; closing, confirmed or not, stores it.
void LoadPrinterDuplex(TdmBazaDanych* database, TDrukDuplex& duplex);
void SavePrinterDuplex(TdmBazaDanych* database, const TDrukDuplex& duplex);

// One row of the margins group: a form's header, the one global row, or a
// form page with its left and top margins in millimetres.
struct TDrukMarginesWiersz {
    int PageNumber = 0;   // -1 a header, 0 the global row, n the form's page n
    QString Caption;      // a header's form name
    int ReportIndex = -1; // the form's index in the print job
    int Left = 10;
    int Top = 10;
};

// The margins per form page of a print job, read from and stored into the
// settings table under "marginLeft_<form>_<page>" and "marginTop_<form>_<page>"
// (or "..._global" for the one row of all pages), <form> being the first line
// of the form report's description with its first blank made "_".
class TDrukMarginesy {
public:
    bool Global = false;
    std::vector<TDrukMarginesWiersz> Rows;

    // The rows for the reports in print order: one global row, or per form a
    // header (when there are several forms) and a row per form page.
    void Rebuild(TdmBazaDanych* database, const std::vector<const TQvrReport*>& reports);
    void Save(TdmBazaDanych* database, const std::vector<const TQvrReport*>& reports) const;
    // The row giving the margins of a form's page n: the global row with
    // Global; nullptr when there is none.
    const TDrukMarginesWiersz* Find(int reportIndex, int pageNumber) const;

    // The name a form's margins are stored under.
    static QString FormName(const TQvrReport& report);
    static QString LeftKey(const QString& formName, int pageNumber);
    static QString TopKey(const QString& formName, int pageNumber);
};

// The pages of a form report that are printed (its report pages; the data
// page is none of them).
int FormPageCount(const TQvrReport& report);
