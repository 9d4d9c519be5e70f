#pragma once
// The one entry through which a filled form becomes a stored e-declaration:
// the builder is chosen by the report's form kind.
#include "U_EDeklaracje.h"

// Builds and stores the e-declaration of the report, or says why it cannot.
// With a result list the store's outcome ("ADD" or "EXIST") is appended there
// instead of being shown. Exceptions of the builder (a cell missing from the
// template, a database failure) reach the caller; nothing is stored then.
void CreateEDeklaracja(TQvrReport* report, TKreatorDane* wizardData, QStringList* resultList = nullptr);

// The builder of an annex report, its frame written under `host` (the main
// document's Zalaczniki); none for an annex kind without a document.
std::unique_ptr<TEDeklaracja> CreateAnnexBuilder(TQvrReport* annex, TKreatorDane* wizardData,
                                                 zen::xml::XmlElement host);
