#include "Application_U.h"

#include "CalcHost_U.h"
#include "DataUi_U.h"
#include "EDeklaracjeUslugi_U.h"
#include "dmBazaDanych_U.h"
#include "frmGlowna_U.h"
#include "frmOtwieranieBazyU.h"
#include "u_newmess.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QTimer>

#include <memory>

void InstallDataUiHooks()
{
    TDataUiHooks& hooks = DataUi();
    hooks.ShowInformation = [](const QString& text) { ShowInformation(text, 1); };
    hooks.AskYesNo = [](const QString& text) { return AskYesNo(text, 2); };
    SetEDeklaracjeInformationHandler(
        [](const QString& text, int picture) { ShowInformation(text, TMessagePicture(picture)); });
    hooks.CreateProgress = []() -> std::unique_ptr<TDatabaseProgress> {
        auto window = std::make_unique<TfrmOtwieranieBazy>();
        window->show();
        return window;
    };
}

int StartProgram(const QString& programFolder, const std::function<void(TfrmGlowna&)>& onShown)
{
    SetProgramFolder(programFolder);
    // The run ends when the main window closes, not when a message box does.
    QApplication::setQuitOnLastWindowClosed(false);
    QGuiApplication::setApplicationDisplayName(ApplicationTitleText);
    InstallDataUiHooks();

    // The database first: everything else reads it.
    auto db = std::make_unique<TdmBazaDanych>(programFolder);
    const TDatabaseOpenResult opened = db->Open();
    if (!opened.ok) {
        ShowInformation(opened.message, 0);
        return 1;
    }
    if (!opened.message.isEmpty())
        ShowInformation(opened.message, 3);
    dmBazaDanych = db.get();

    int exitCode = 0;
    {
        auto window = std::make_unique<TfrmGlowna>();
        frmGlowna = window.get();
        SetMainWindowServices(window.get());

        const bool optionsMissing = !QFile::exists(QDir(programFolder).filePath(QStringLiteral("opcje.ini")));
        if (optionsMissing)
            ShowInformation(MissingOptionsMessage, 1);

        // The start window comes with a later version; its option is off by default.
        window->CheckForProgramUpdate(false, false);

        // With the options missing the end was requested: the message loop
        // would end at once, so it is not entered and no question is asked.
        if (!optionsMissing) {
            window->show();
            if (onShown)
                QTimer::singleShot(0, window.get(), [&window, &onShown] { onShown(*window); });
            exitCode = QApplication::exec();
        }
        SetMainWindowServices(nullptr);
        frmGlowna = nullptr;
    }
    dmBazaDanych = nullptr;
    db->Close();
    return exitCode;
}

int RunApplication(QApplication& app)
{
    Q_UNUSED(app);
    return StartProgram(QCoreApplication::applicationDirPath());
}
