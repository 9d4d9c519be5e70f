#include "Application_U.h"

#include "CalcHost_U.h"
#include "ProgramServices_U.h"
#include "UslugiProducenta_U.h"
#include "dmBazaDanych_U.h"
#include "frmGlowna_U.h"
#include "frmOtwieranieBazyU.h"
#include "u_newmess.h"

#include <QApplication>
#include <QTimer>

#include <memory>

int StartProgram(const QString& programFolder, const std::function<void(TfrmGlowna&)>& onShown)
{
    SetProgramFolder(programFolder);
    // The run ends when the main window closes, not when a message box does.
    QApplication::setQuitOnLastWindowClosed(false);
    QGuiApplication::setApplicationDisplayName(ApplicationTitleText);

    // The program's services, made once and handed to the main window. The
    // calculation classes read the options and the open set's state through
    // their own registration until they get them through their set.
    TMainWindowServices optionsAndState;
    TProgramMessageBox messages;
    TUslugiProducenta maker(optionsAndState);
    auto db = std::make_unique<TdmBazaDanych>(programFolder);
    TProgramServices services(optionsAndState, optionsAndState, messages, maker, db.get(), ProgramVersion());
    services.DataUiHooks.CreateProgress = []() -> std::unique_ptr<TDatabaseProgress> {
        auto window = std::make_unique<TfrmOtwieranieBazy>();
        window->show();
        return window;
    };
    const TProgramServicesRegistration registration(&services);

    // The database first: everything else reads it.
    const TDatabaseOpenResult opened = db->Open();
    if (!opened.ok) {
        messages.ShowInformation(opened.message, 0);
        return 1;
    }
    if (!opened.message.isEmpty())
        messages.ShowInformation(opened.message, 3);
    services.ReadSettings();
    dmBazaDanych = db.get();

    int exitCode = 0;
    {
        const bool optionsPresent = optionsAndState.ReadOptions(programFolder);
        SetMainWindowServices(&optionsAndState);
        auto window = std::make_unique<TfrmGlowna>(services);
        frmGlowna = window.get();

        if (!optionsPresent)
            messages.ShowInformation(MissingOptionsMessage, 1);

        // The start window comes with a later version; its option is off by default.
        window->CheckForProgramUpdate(false, false);

        // With the options missing the end was requested: the message loop
        // would end at once, so it is not entered and no question is asked.
        if (optionsPresent) {
            window->show();
            if (onShown)
                QTimer::singleShot(0, window.get(), [&window, &onShown] { onShown(*window); });
            exitCode = QApplication::exec();
        }
        frmGlowna = nullptr;
    }
    SetMainWindowServices(nullptr);
    dmBazaDanych = nullptr;
    db->Close();
    return exitCode;
}

int RunApplication(QApplication& app)
{
    Q_UNUSED(app);
    return StartProgram(QCoreApplication::applicationDirPath());
}
