#pragma once
// The payment slip ("Polecenie przelewu / wpłata gotówkowa") for the tax due:
// its texts, amount, flags and numbers, and its own form report built from
// one of the program's slip templates, into whose character boxes it writes
// them, once for each of the slip's four parts (for the payer's bank, the
// recipient's bank, the payer and the recipient).
#include "QvrReport.h"

#include <QString>

#include <array>
#include <memory>
#include <stdexcept>

// A slip template that cannot be read or built.
class EPrzelewError : public std::runtime_error {
public:
    explicit EPrzelewError(const QString& message)
        : std::runtime_error(message.toStdString()), m_message(message) {}
    QString Message() const { return m_message; }

private:
    QString m_message;
};

// Indexes of the slip's text fields.
namespace PrzelewPole {
enum : int {
    Odbiorca = 0,          // recipient (tax office) name, line 1
    OdbiorcaCd = 1,        // recipient name, line 2
    RachunekOdbiorcy = 2,  // recipient's bank account
    Waluta = 3,            // currency on the pre-printed form
    Zobowiazany = 4,       // payer's name and address, line 1
    ZobowiazanyCd = 5,     // payer's name and address, line 2
    RachunekZobowiazanego = 6, // payer's bank account (of a transfer)
    Identyfikator = 7,     // payer's PESEL or NIP
    TypIdentyfikatora = 8, // "P" or "N"
    Okres = 9,             // period
    Symbol = 10,           // form symbol
    IdentyfikacjaZobowiazania = 11,
    FormatDaty = 12,       // date pattern, "r" a year digit ("dd-mm-rrrr")
    WalutaCzysta = 13,     // currency on a blank sheet
};
}

// Indexes of the slip's options.
namespace PrzelewOpcja {
enum : int {
    Kosteczki = 0,  // small markers between the boxes
    DuzeLitery = 1, // capital letters
    Wplata = 2,     // a cash payment (otherwise a transfer)
    ZadrukWP = 3,   // print the W/P mark
    Gwiazdki = 4,   // stars before the amount
};
}

// Indexes of the slip's numbers.
namespace PrzelewLiczba {
enum : int { MarginesLewy = 0, MarginesGorny = 1, Odstep = 2, Egzemplarze = 3 };
}

// The slip templates by print kind: one slip part per page, or two per sheet.
inline const QString SlipTemplateCodes[2] = { QStringLiteral("PRZEL_PODATEK_1"), QStringLiteral("PRZEL_PODATEK_2") };

class TPrzelew {
public:
    TPrzelew();
    ~TPrzelew();
    TPrzelew(const TPrzelew&) = delete;
    TPrzelew& operator=(const TPrzelew&) = delete;

    TQvrReport& Report() const { return *m_report; }
    int PrintKind() const { return m_printKind; }
    bool BlankSheet() const { return m_blankSheet; }
    double Amount() const { return m_amount; }
    double Fee() const { return m_fee; }
    // A date as a day count from 30 December 1899; 0 prints no date.
    double Date = 0;

    // Part names, stamp and marks flags of the parts 0 to 3; an index out of
    // range stands for the nearest part.
    QString GetPartName(int i) const;
    void SetPartName(int i, const QString& name);
    bool GetStampFlag(int i) const;
    void SetStampFlag(int i, bool on);
    bool GetMarksFlag(int i) const;
    void SetMarksFlag(int i, bool on);
    // Options 0 to 4, numbers 0 to 3 and text fields 0 to 13; other indexes
    // read false, 0 or empty and write nothing.
    bool GetOption(int i) const;
    void SetOption(int i, bool on);
    int GetNumber(int i) const;
    void SetNumber(int i, int value);
    QString GetField(int i) const;
    void SetField(int i, const QString& text);
    // k 0 the amount, 1 the fee.
    void SetAmount(int k, double value);

    // Loads the template of the print kind (0 or 1) afresh, then fills it;
    // throws EPrzelewError "Błąd podczas odczytu druku przelewów." when
    // there is no such template or it cannot be built.
    void SetPrintKind(int kind);
    void SetBlankSheet(bool blank);
    // Writes the whole state into the loaded template.
    void FillSlip();
    // Hides in a print copy of the slip (after its colour mode, which shows
    // every printed object again) the field-14 objects and alignment marks
    // that the part's flags leave out.
    void HideUnusedObjects(TQvrReport& copy) const;

private:
    std::unique_ptr<TQvrReport> m_report;
    int m_printKind = 0;
    std::array<QString, 4> m_partNames;
    std::array<bool, 4> m_stamps{ true, false, false, false };
    std::array<bool, 4> m_marks{ true, true, true, true };
    std::array<QString, 14> m_fields;
    double m_amount = 0;
    double m_fee = 0;
    std::array<bool, 5> m_options{ false, false, true, false, false };
    std::array<int, 4> m_numbers{ 0, 0, 5, 0 };
    bool m_blankSheet = true;
};

// The amount in words as bank slips take it, digit by digit: each digit of
// the whole złoty as its three-letter abbreviation followed by "*", then
// "zł*", the grosze and "/100" ("jed*dwa*trz*czt*zł*56/100" for 1234.56).
QString AmountInWords(double amount);
