#pragma once
// What the payer's forms (PIT-11, PIT-40, PIT-4R, PIT-8AR) share: the purpose
// boxes that follow the employer step's purpose, the payer block filled from
// the employer ("prac_") keys and, where the form concerns an employee, the
// recipient block filled from the "pod_" keys, which in the employer path
// hold the employee.
#include "CellFacts.h"

class TQvrReport;

// The submission and correction boxes of a form.
struct TPurposeCells {
    cells::TCellName Submission;
    cells::TCellName Correction;
};

// Ticks the correction box when the employer step stored exactly "korekta",
// the submission box otherwise (nothing chosen included); both are written.
void SetPurposeFlags(TQvrReport& report, const TPurposeCells& cells);

struct TPayerCells {
    cells::TCellName Year;
    cells::TCellName Nip;
    cells::TCellName NotNaturalPerson;
    cells::TCellName NaturalPerson;
    cells::TCellName FullName;
    cells::TCellName Regon;
    cells::TCellName Surname;
    cells::TCellName FirstName;
    cells::TCellName BirthDate;
    cells::TCellName Office;
};

// Whether filling the payer block also shows the identity cells of the
// payer's kind and hides the others.
enum class TPayerVisibility { AsTemplate, ByPayerKind };

// The year, the payer's identifier (whatever its length), its kind, its
// identity (a natural person's names and birth date, or a firm's name and
// REGON; the other kind's cells emptied) and the tax office.
void FillPayerBlock(TQvrReport& report, const TPayerCells& cells, TPayerVisibility visibility);

struct TRecipientCells {
    cells::TCellName Unlimited;
    cells::TCellName Limited;
    cells::TCellName ForeignNumber;
    cells::TCellName ForeignKind;
    cells::TCellName ForeignCountry;
    cells::TCellName Identifier;
    cells::TCellName Surname;
    cells::TCellName FirstName;
    cells::TCellName BirthDate;
    // Country, voivodeship, district, commune, street, house, flat, town,
    // postal code, post office.
    cells::TCellName Address[10];
};

// The employee: tax liability, foreign identification, identifier with the
// caption that strikes out NIP or PESEL, names, birth date and address.
void FillRecipientBlock(TQvrReport& report, const TRecipientCells& cells);

// The ten address keys of a person ("pod_" or "mal_"), in the order of the
// address cells of a form.
const char* const* AddressKeySuffixes();
