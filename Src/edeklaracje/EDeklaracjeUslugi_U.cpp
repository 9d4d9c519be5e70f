#include "EDeklaracjeUslugi_U.h"

#include "dmBazaDanych_U.h"

#include <QDebug>

namespace {

TSettingReader& settingReader()
{
    static TSettingReader reader;
    return reader;
}

TInformationHandler& informationHandler()
{
    static TInformationHandler handler;
    return handler;
}

QString address(const char* key, const char* fallback)
{
    const QString def = QString::fromLatin1(fallback);
    QString value;
    if (settingReader())
        value = settingReader()(QString::fromLatin1(key), def);
    else if (TdmBazaDanych* module = EDeklaracjeDatabaseModule(); module && module->IsOpen())
        value = module->ReadSetting(QString::fromLatin1(key), def);
    value = value.trimmed();
    if (value.isEmpty())
        return def;
    // The paths behind an address are appended to it.
    if (!value.endsWith(QLatin1Char('/')))
        value += QLatin1Char('/');
    return value;
}

TdmBazaDanych*& databaseModule()
{
    static TdmBazaDanych* module = nullptr;
    return module;
}

} // namespace

QString TemplateRepositoryAddress() { return address("TemplateRepositoryAddress", "http://crd.gov.pl/"); }
QString EDeclarationPortalAddress() { return address("EDeclarationPortalAddress", "http://e-deklaracje.mf.gov.pl/"); }
QString GatewayAddress() { return address("GatewayAddress", "https://bramka.e-deklaracje.mf.gov.pl/"); }
QString TestGatewayAddress() { return address("TestGatewayAddress", "https://test-bramka.edeklaracje.gov.pl/"); }
QString MakerServiceAddress() { return address("MakerServiceAddress", ""); }
QString MakerRelayAddress() { return address("MakerRelayAddress", ""); }

void SetEDeklaracjeSettingReader(TSettingReader reader) { settingReader() = std::move(reader); }

void SetEDeklaracjeInformationHandler(TInformationHandler handler) { informationHandler() = std::move(handler); }

void EDeklaracjaShowInformation(const QString& text, int picture)
{
    if (informationHandler())
        informationHandler()(text, picture);
    else
        qInfo().noquote() << text;
}

void SetEDeklaracjeDatabaseModule(TdmBazaDanych* module) { databaseModule() = module; }

TdmBazaDanych* EDeklaracjeDatabaseModule() { return databaseModule() ? databaseModule() : dmBazaDanych; }

QSqlDatabase EDeklaracjeDatabase()
{
    TdmBazaDanych* module = EDeklaracjeDatabaseModule();
    return module ? module->Database() : QSqlDatabase();
}
