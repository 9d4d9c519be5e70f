#pragma once
// What the e-declaration builders need from the rest of the program: the six
// outside addresses (settings with the public values as defaults) and the
// program's information box, which lives in the window layer above us.
#include <QSqlDatabase>
#include <QString>
#include <functional>

// Settings keys of the addresses are the names of these functions.
QString TemplateRepositoryAddress();   // "http://crd.gov.pl/"
QString EDeclarationPortalAddress();   // "http://e-deklaracje.mf.gov.pl/"
QString GatewayAddress();              // "https://bramka.e-deklaracje.mf.gov.pl/"
QString TestGatewayAddress();          // "https://test-bramka.edeklaracje.gov.pl/"
QString MakerServiceAddress();         // empty: no service
QString MakerRelayAddress();           // empty: no relay

// Where the settings come from: the settings table of the database module,
// unless a reader is set. A missing or empty setting gives the default.
using TSettingReader = std::function<QString(const QString& key, const QString& fallback)>;
void SetEDeklaracjeSettingReader(TSettingReader reader);

// Shows a message with the program's information box (picture kind 1
// information, 2 question, 3 exclamation). The window layer installs the
// handler at start; without one the message is only logged.
using TInformationHandler = std::function<void(const QString& text, int picture)>;
void SetEDeklaracjeInformationHandler(TInformationHandler handler);
void EDeklaracjaShowInformation(const QString& text, int picture);

// The database module holding E_DEKLARACJA and the dictionaries: the
// process-wide one, unless another is set (tests, the benchmark).
class TdmBazaDanych;
void SetEDeklaracjeDatabaseModule(TdmBazaDanych* module);
TdmBazaDanych* EDeklaracjeDatabaseModule();
// Its connection; an invalid one without a module.
QSqlDatabase EDeklaracjeDatabase();
