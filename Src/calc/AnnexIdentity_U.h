#pragma once
// The identification header of the business and income annexes (PIT/B,
// PIT/Z, PIT/M, PIT/ZG, PIT/BR, PIT/DS): the year and the identity of the
// person the annex belongs to, from the set's global data or from the main
// return's own header.
#include "CellFacts.h"

class TQvrReport;

struct TAnnexIdentityCells {
    cells::TCellName Year;
    cells::TCellName Identifier;
    cells::TCellName Surname;
    cells::TCellName FirstName;
    cells::TCellName BirthDate;
};

// The identification header of a PIT/BR and of a PIT/DS.
extern const TAnnexIdentityCells PitBrIdentity;
extern const TAnnexIdentityCells PitDsIdentity;

// From the global data of the person of the annex ("pod_" for the taxpayer,
// "mal_" for the spouse). The identifier cell takes only a NIP: it is left as
// it is when the person is identified by anything but 10 characters.
void FillNipIdentity(TQvrReport& annex, const TAnnexIdentityCells& cells);

// The same, but the identifier cell takes the person's NIP or PESEL and its
// caption strikes out the kind of identifier that does not apply.
void FillNipOrPeselIdentity(TQvrReport& annex, const TAnnexIdentityCells& cells);

// From the header of the annex's main return: a PIT-36 gives the taxpayer's
// or the spouse's cells by the annex's person, a PIT-36L its own person's.
// The year comes from the global data; the identifier is copied only when it
// is a NIP (10 characters). Nothing without a main return.
void FillIdentityFromMainReturn(TQvrReport& annex, const TAnnexIdentityCells& cells);

// After a main return's header was loaded from the set: every PIT/BR and
// PIT/DS annex of the return takes its person's identity from the header
// again. Such an annex is loaded when it is added, which the wizard does on
// a step, before the return's header is filled: without this it would keep
// an empty identity until the set is opened again.
void RefreshAnnexIdentities(TQvrReport& mainReturn);

// The number of annexes of the annex's own kind its person has under the
// same main return; 0 without a main return.
int CountOwnKind(const TQvrReport& annex);
