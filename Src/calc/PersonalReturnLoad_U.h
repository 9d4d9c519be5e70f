#pragma once
// Loading and printing of the returns that one person files alone (PIT-36L,
// PIT-38, PIT-39): the identification from the person's own global keys, the
// one-time initial values of a new form, the 1 % cells as the installation's
// options want them, and the printed year and correction of a printout. Each
// return describes its cells once; the steps are the same for all of them.
#include "CellFacts.h"

#include <array>
#include <functional>
#include <optional>
#include <vector>

class QString;
class TCalcForm;
class TKreatorDane;
class TKreatorDaneNode;
class TQvrReport;

// A person's surname, first name, birth date and, on a form with one,
// address: country, voivodeship, district, commune, street, house, flat,
// town, postal code and post office, in this order.
struct TPersonHeaderCells {
    cells::TCellName Surname;
    cells::TCellName FirstName;
    cells::TCellName BirthDate;
    std::optional<std::array<cells::TCellName, 10>> Address = std::nullopt;
};

// Fills a person's header from the set's global keys of that person
// (prefix "pod_" for the taxpayer, "mal_" for the spouse).
void FillPersonHeader(const TCalcForm& f, TKreatorDaneNode& global, const QString& prefix,
                      const TPersonHeaderCells& cells);

// The contact a person agreed to give on the form: the phone, the e-mail or
// both, joined by a comma.
QString ContactText(const QString& phone, const QString& mail);

struct TPersonalReturnCells {
    cells::TCellName Year;
    cells::TCellName Office;
    cells::TCellName Identifier;
    // PIT-36L names its person by NIP alone: the identifier is written only
    // when it has the ten characters of a NIP and its caption stays as drawn.
    bool NipOnly = false;
    cells::TCellName Surname;
    cells::TCellName FirstName;
    cells::TCellName BirthDate;
    // Country, voivodeship, district, commune, street, house, flat, town,
    // postal code and post office, in this order; none for a form without an
    // address.
    std::optional<std::array<cells::TCellName, 10>> Address = std::nullopt;
    cells::TCellName OtherInformation;
    cells::TCellName PurposeBox;
    cells::TCellName CorrectionBox;
    cells::TCellName Krs;
    cells::TCellName OnePercent;
    cells::TCellName Goal;
    cells::TCellName Consent;
};

// The form's own steps around the shared ones: after the identification
// (editability that depends on annexes), the pre-filled return data of a new
// form, and the form's save operation.
struct TPersonalReturnSteps {
    std::function<void(TQvrReport&)> AfterIdentification = nullptr;
    std::function<void(TQvrReport&, TKreatorDane&)> Prefill = nullptr;
    std::function<void(TQvrReport&)> Save;
};

// The load operation after the base load: nothing for a report outside a set.
void LoadPersonalReturn(TQvrReport& report, const TPersonalReturnCells& cells, const TPersonalReturnSteps& steps);

// The cells the print operation of a return changes: the year the user chose
// to print and, on a correction, the 1 % allocation it must not repeat.
struct TReturnPrintCells {
    cells::TCellName Year;
    cells::TCellName CorrectionBox;
    cells::TCellName Krs;
    cells::TCellName OnePercent;
    cells::TCellName Goal;
    cells::TCellName Consent;
};

// The print operation on the print window's copy of a return (PIT-28, PIT-36
// and PIT-37 too).
void PrintReturn(TQvrReport& report, const TReturnPrintCells& cells);
void PrintPersonalReturn(TQvrReport& report, const TPersonalReturnCells& cells);
