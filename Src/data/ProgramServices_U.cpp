/*
 * Builds the message box's fixed button sets on top of the one virtual ShowMessageBox, reads the
 * gateway and outside addresses from the settings table with the defaults as fallback, and lets
 * TProgramServices pass help, maker pages, error reports and usage notices on to the callbacks the
 * shell fills in. Each forwarding method first checks its callback or address. When it is missing,
 * the method either does nothing or shows a message that explains why. ReadSettings must run after
 * the database is open, or the defaults stay.
 */
#include "ProgramServices_U.h"

#include "dmBazaDanych_U.h"

namespace {

// "a.b.c.d" without ".d".
QString withoutLastPart(const QString& version)
{
    const int dot = version.lastIndexOf(QLatin1Char('.'));
    return dot < 0 ? version : version.left(dot);
}

} // namespace

void TMessageBox::ShowInformation(const QString& text, TMessagePicture picture)
{
    // The single button is both the focus button and the escape button; the result is not used.
    ShowMessageBox(picture, ApplicationTitle(), text, QStringLiteral("OK"), {}, {}, {}, 1, 1, false, {});
}

bool TMessageBox::AskYesNo(const QString& text, TMessagePicture picture)
{
    // Escape answers button 2 ("Nie"), so closing the box reads as no; only button 1 counts as
    // yes.
    return ShowMessageBox(picture, ApplicationTitle(), text, QStringLiteral("Tak"), QStringLiteral("Nie"), {}, {}, 1,
                          2, false, {}) == 1;
}

bool TMessageBox::AskSendOrAbort(const QString& text, TMessagePicture picture)
{
    return ShowMessageBox(picture, ApplicationTitle(), text, QStringLiteral("Wyślij"), QStringLiteral("Przerwij"), {},
                          {}, 1, 2, false, {}) == 1;
}

bool TMessageBox::AskTwoChoices(const QString& text, const QString& caption1, const QString& caption2,
                                TMessagePicture picture, bool fixedFont)
{
    return ShowMessageBox(picture, ApplicationTitle(), text, caption1, caption2, {}, {}, 1, 2, fixedFont, {}) == 1;
}

int TMessageBox::ConfirmByTypedWord(const QString& text, const QString& expectedWord, TMessagePicture picture)
{
    // The result is not turned into a yes or no here: the code that ShowMessageBox returns with an
    // expected word is passed on as it is.
    return ShowMessageBox(picture, ApplicationTitle(), text, QStringLiteral("OK"), QStringLiteral("Anuluj"), {}, {}, 1,
                          2, false, expectedWord);
}

void TMessageBox::ShowWarningWithBeep(const QString& text)
{
    Beep();
    ShowInformation(text, 4);
}

QString ReadAddressSetting(TdmBazaDanych* database, const QString& key, const QString& fallback)
{
    if (!database || !database->IsOpen())
        return fallback;
    // The fallback is also ReadSetting's default, and a value that is blank after trimming gives
    // the fallback; for example " abc " becomes "abc/".
    QString value = database->ReadSetting(key, fallback).trimmed();
    if (value.isEmpty())
        return fallback;
    // Only a value read from the table gets the slash; a fallback is returned unchanged.
    if (!value.endsWith(QLatin1Char('/')))
        value += QLatin1Char('/');
    return value;
}

TGatewaySettings ReadGatewaySettings(TdmBazaDanych* database)
{
    TGatewaySettings s;
    // Each default from the struct's initialisers is the fallback for its own key.
    s.GatewayAddress = ReadAddressSetting(database, GatewayAddressKey, s.GatewayAddress);
    s.TestGatewayAddress = ReadAddressSetting(database, TestGatewayAddressKey, s.TestGatewayAddress);
    if (database && database->IsOpen()) {
        bool ok = false;
        // A text that is not a whole number, or a number of 0 or less, leaves the default of 60
        // seconds.
        const int seconds = database->ReadSetting(GatewayTimeoutKey).trimmed().toInt(&ok);
        if (ok && seconds > 0)
            s.TimeoutSeconds = seconds;
    }
    return s;
}

TOutsideAddresses ReadOutsideAddresses(TdmBazaDanych* database)
{
    TOutsideAddresses a;
    a.TemplateRepositoryAddress = ReadAddressSetting(database, TemplateRepositoryAddressKey, a.TemplateRepositoryAddress);
    a.EDeclarationPortalAddress = ReadAddressSetting(database, EDeclarationPortalAddressKey, a.EDeclarationPortalAddress);
    a.MakerRelayAddress = ReadAddressSetting(database, MakerRelayAddressKey, a.MakerRelayAddress);
    return a;
}

void TOpenSetState::MarkEveryFormInitialised()
{
    // Clearing first means each call leaves the result of exactly 42 * 3 * 11 = 1386 appends,
    // however often it runs.
    InitialisedForms.clear();
    for (int kind = 0; kind <= 41; ++kind)
        for (int person = 0; person <= 2; ++person)
            for (int number = 0; number <= 10; ++number)
                InitialisedForms << QString::number(kind) + QString::number(person) + QString::number(number);
}

TProgramServices::TProgramServices(TOpcjeProgramu& options, TOpenSetState& openSet, TMessageBox& messages,
                                   TMakerServices& maker, TdmBazaDanych* database, const QString& programVersion)
    : Options(options), OpenSet(openSet), Messages(messages), Maker(maker), Database(database),
      ProgramVersionText(programVersion), ProgramVersionShort(withoutLastPart(programVersion))
{
    // The hooks capture this; copying TProgramServices is deleted, so the captured pointer stays
    // that of the one object. Information uses picture 1 and the question uses picture 2.
    DataUiHooks.ShowInformation = [this](const QString& text) { Messages.ShowInformation(text, 1); };
    DataUiHooks.AskYesNo = [this](const QString& text) { return Messages.AskYesNo(text, 2); };
}

void TProgramServices::ReadSettings()
{
    Gateway = ReadGatewaySettings(Database);
    Addresses = ReadOutsideAddresses(Database);
}

void TProgramServices::ShowHelp(const QString& topic)
{
    // An empty std::function tests false, so a shell that never set ShowHelp gets the message
    // instead of a call that would throw std::bad_function_call.
    if (Support.ShowHelp)
        Support.ShowHelp(topic);
    else
        Messages.ShowInformation(HelpUnavailableMessage, 1);
}

void TProgramServices::OpenMakerPage(const QString& path, const TFormFields& query)
{
    // HasAddress is tested first, so the user is told why the page is missing instead of OpenPage
    // skipping quietly.
    if (Maker.HasAddress())
        Maker.OpenPage(path, query);
    else
        Messages.ShowInformation(MakerAddressMissingMessage, 1);
}

void TProgramServices::SendErrorReport(const TErrorReportRequest& request)
{
    if (Support.SendErrorReport)
        Support.SendErrorReport(request);
    else
        Messages.ShowInformation(ErrorReportUnavailableMessage, 1);
}

void TProgramServices::NotifyFirstStrongRun()
{
    // Unlike help and error reports, a missing usage callback is skipped with no message to the
    // user.
    if (Usage.NotifyFirstStrongRun)
        Usage.NotifyFirstStrongRun();
}

void TProgramServices::TrackAction(const QString& action)
{
    if (Usage.TrackAction)
        Usage.TrackAction(action);
}

void TProgramServices::NotifyDeclarationUsage(const QString& formName, const QString& krs, int where,
                                              const QString& machine, const QString& person, int correction,
                                              double amount)
{
    if (Usage.NotifyDeclarationUsage)
        Usage.NotifyDeclarationUsage(formName, krs, where, machine, person, correction, amount);
}

void TProgramServices::SendWzOpMail(const QString& formName, const QString& email, const QString& machine)
{
    if (Usage.SendWzOpMail)
        Usage.SendWzOpMail(formName, email, machine);
}
