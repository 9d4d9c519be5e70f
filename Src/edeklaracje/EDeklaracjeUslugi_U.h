#pragma once
// What the e-declaration builders need from the rest of the program, taken
// from the registered program services (ProgramServices_U.h): the six outside
// addresses (settings with the public values as defaults), the program's
// message box and the database module. Without registered services the
// defaults hold, messages are only logged and there is no database.
#include <QSqlDatabase>
#include <QString>

// Settings keys of the addresses are the names of these functions.
QString TemplateRepositoryAddress();   // "http://crd.gov.pl/"
QString EDeclarationPortalAddress();   // "http://e-deklaracje.mf.gov.pl/"
QString GatewayAddress();              // "https://bramka.e-deklaracje.mf.gov.pl/"
QString TestGatewayAddress();          // "https://test-bramka.edeklaracje.gov.pl/"
QString MakerServiceAddress();         // empty: no service
QString MakerRelayAddress();           // empty: no relay

// Shows a message with the program's information box (picture kind 1
// information, 2 question, 3 exclamation).
void EDeklaracjaShowInformation(const QString& text, int picture);

// The database module holding E_DEKLARACJA and the dictionaries.
class TdmBazaDanych;
TdmBazaDanych* EDeklaracjeDatabaseModule();
// Its connection; an invalid one without a module.
QSqlDatabase EDeklaracjeDatabase();
