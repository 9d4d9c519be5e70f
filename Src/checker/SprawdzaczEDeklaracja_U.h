#pragma once
// The checks made only before an e-declaration: the identity data of the
// persons a document names that the Ministry's schemas would refuse. Each
// reads a cell as the document's builder writes it and reports an error on
// it, unless a rule of the same run has already put an error on that cell.
// The rules of a form call them where its identity data are checked
// (TCheck::ForEDeclaration tells whether the run is for an e-declaration that
// writes the form).
#include "CellFacts.h"

class TCheck;

// The identifier: a text of eleven characters (trimmed) goes in as a PESEL
// and must pass its check digit; any other, without dashes, as a NIP, which
// must have the form the schemas allow and pass its check digit. Empty is
// refused too.
void CheckIdentifierForEDeclaration(TCheck& c, const cells::TCellName& identifier);
// The birth date must be given.
void CheckBirthDateForEDeclaration(TCheck& c, const cells::TCellName& birthDate);
// The persons of an annex whose document names them: the taxpayer always, the
// spouse only when the annex gives the spouse's identifier and both names.
struct TAnnexPersonCells {
    cells::TCellName TaxpayerIdentifier, TaxpayerBirthDate;
    cells::TCellName SpouseIdentifier, SpouseFirstName, SpouseSurname, SpouseBirthDate;
};
void CheckAnnexPersonsForEDeclaration(TCheck& c, const TAnnexPersonCells& cells);
// An address in Poland needs a house number; any other country must be one of
// the country dictionary, whose code the document writes.
void CheckAddressForEDeclaration(TCheck& c, const cells::TCellName& country, const cells::TCellName& house);
// The tax office must be one of the dictionary, whose code the document writes.
void CheckTaxOfficeForEDeclaration(TCheck& c, const cells::TCellName& office);
