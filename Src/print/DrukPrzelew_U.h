#pragma once
// Printing the payment slip for the tax due on a main return of the open
// set: the slip print window's settings, the slip filled from the set (the
// tax office from the dictionary, the payer from the set's data, the amount
// due from the return) and the pages of the slip that are printed.
#include "Przelew_U.h"

#include <QString>
#include <QStringList>

class TDrukZadanie;
class TdmBazaDanych;
class TKreatorDane;
class TQvrReport;

// The slip print window's own choices beside those of every print window.
struct TDrukPrzelewWybor {
    int PrintKind = 0;      // 0 one slip per page, 1 two slips per sheet
    bool Cash = true;       // "Wpłata" (otherwise "Przelew")
    bool BlankSheet = true; // paper kind "Czysta kartka"
    double PrintDate = 0;   // the print date as a day count from 30 December 1899
};

// The slip print window's settings, under "frmDrukPrzelew_<name>".
inline const QString SlipWindowName = QStringLiteral("frmDrukPrzelew");
// Reads the print kind, the payment kind and the slip's options; the copies
// come from the key of the print kind read. Without a database, the defaults.
void LoadSlipOptions(TdmBazaDanych* database, TPrzelew& slip, TDrukPrzelewWybor& choice);
// Stores them; the copies under the key of the print kind chosen now.
void SaveSlipOptions(TdmBazaDanych* database, const TPrzelew& slip, const TDrukPrzelewWybor& choice);

// The text shown when the slip cannot name its recipient.
QString SlipOfficeUnknownText(const QString& office);
QString SlipOfficeWithoutAccountText(const QString& office);

// Fills the slip for the main return `form` of the set before every print,
// preview and export: reloads the template of the print kind, takes the
// payment kind, date and paper, refreshes the return and writes the
// recipient, payer, identifier, period, symbol and amount due. The recipient
// is the set's tax office from the dictionary with its account for personal
// income tax; an office that is not there, or has no account, leaves the
// recipient and account empty and the user is told through the set's
// message box. Throws EPrzelewError when the template cannot be read.
void PrepareSlip(TPrzelew& slip, TKreatorDane& set, TQvrReport& form, const TDrukPrzelewWybor& choice);

// The slip print window's preparation of its print job before every print,
// preview and export: the slip filled (PrepareSlip), one margin row of the
// slip's left and top margins for every page, and the job's one report a
// copy of the slip with as many parts or sheets as the copies asked. The
// job's report step keeps the slip's choices of field 14 and of the marks
// (the slip must outlive the job's builds).
void PrepareSlipJob(TDrukZadanie& job, TPrzelew& slip, TKreatorDane& set, TQvrReport& form,
                    const TDrukPrzelewWybor& choice);

// The report pages of a copy of the slip that are printed: page i when i is
// below the number of copies (slip parts on one per page, sheets on two).
void LimitSlipCopies(TQvrReport& copy, int copies);
// The most copies of a print kind: 4 parts, or 2 sheets.
int MaxSlipCopies(int printKind);
// The names of the slip's four parts, in the order of the parts.
const QStringList& DefaultSlipPartNames();

// The two lines of a name-and-address field of the slip (meant for 54
// characters each) from a name in two parts, a street line and a town.
QStringList SplitAddressLines(const QString& first, const QString& second, const QString& third,
                              const QString& fourth);
// Words of a text separated by any of the delimiter characters, and where
// word n (from 1) starts (1-based; 0 when there is no such word).
int WordCount(const QString& text, const QString& delimiters);
int WordPosition(int n, const QString& text, const QString& delimiters);
