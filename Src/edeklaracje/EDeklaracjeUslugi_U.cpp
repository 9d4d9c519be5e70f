/*
 * Gives the e-declaration code its outside addresses, message box and database, all reached
 * through ProgramServices(). Each function asks for the services afresh on every call, so none of
 * them keeps state. An address is read from the database module's settings under its key, and the
 * value passed as the fallback applies when no setting gives one.
 */
#include "EDeklaracjeUslugi_U.h"

#include "ProgramServices_U.h"
#include "dmBazaDanych_U.h"

#include <QDebug>

namespace {

QString address(const QString& key, const QString& fallback)
{
    return ReadAddressSetting(EDeklaracjeDatabaseModule(), key, fallback);
}

} // namespace

QString TemplateRepositoryAddress()
{
    return address(QStringLiteral("TemplateRepositoryAddress"), QStringLiteral("http://crd.gov.pl/"));
}
QString EDeclarationPortalAddress()
{
    return address(QStringLiteral("EDeclarationPortalAddress"), QStringLiteral("http://e-deklaracje.mf.gov.pl/"));
}
// The gateway fallbacks are the initial values of a freshly made TGatewaySettings, so changing
// those initial values changes these defaults too.
QString GatewayAddress() { return address(GatewayAddressKey, TGatewaySettings().GatewayAddress); }
QString TestGatewayAddress() { return address(TestGatewayAddressKey, TGatewaySettings().TestGatewayAddress); }
QString MakerServiceAddress() { return address(QStringLiteral("MakerServiceAddress"), QString()); }
QString MakerRelayAddress() { return address(QStringLiteral("MakerRelayAddress"), QString()); }

void EDeklaracjaShowInformation(const QString& text, int picture)
{
    if (TProgramServices* services = ProgramServices())
        services->Messages.ShowInformation(text, TMessagePicture(picture));
    else
        qInfo().noquote() << text;
}

TdmBazaDanych* EDeklaracjeDatabaseModule()
{
    TProgramServices* services = ProgramServices();
    return services ? services->Database : nullptr;
}

QSqlDatabase EDeklaracjeDatabase()
{
    TdmBazaDanych* module = EDeklaracjeDatabaseModule();
    return module ? module->Database() : QSqlDatabase();
}
