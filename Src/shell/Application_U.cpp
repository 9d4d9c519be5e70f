#include "Application_U.h"

#include "KreatorGrafika_U.h"
#include "BazaStruktura_U.h"
#include "ProgramInstance_U.h"
#include "ProgramLocale_U.h"
#include "ProgramServices_U.h"
#include "SecureMemory.h"
#include "U_SzyfrowanyIni.h"
#include "UslugiProducenta_U.h"
#include "dmBazaDanych_U.h"
#include "frmGlowna_U.h"
#include "frmOtwieranieBazyU.h"
#include "u_newmess.h"

#include <QApplication>
#include <QDialog>
#include <QLayout>
#include <QScreen>
#include <QTimer>

#include <algorithm>
#include <memory>

bool PrepareProgramProcess()
{
    // The embedded browser of the help and web page windows shares the
    // application's graphics contexts; this must be said before the
    // application object exists.
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    return zen::xmlsign::WipeMemoryOpenSslFrees();
}

int TExecModalWindows::ShowModal(QDialog& window)
{
    // Centred on the window it belongs to (or the active one), whole on its
    // screen; a window that placed itself keeps its place.
    if (!window.testAttribute(Qt::WA_Moved)) {
        QWidget* owner = window.parentWidget() ? window.parentWidget()->window() : QApplication::activeWindow();
        if (owner && owner != &window && owner->isVisible()) {
            window.ensurePolished();
            if (window.layout())
                window.layout()->activate();
            QRect r(QPoint(0, 0), window.size());
            r.moveCenter(owner->frameGeometry().center());
            if (const QScreen* screen = owner->screen()) {
                const QRect area = screen->availableGeometry();
                r.moveLeft(std::clamp(r.left(), area.left(), std::max(area.left(), area.right() - r.width() + 1)));
                r.moveTop(std::clamp(r.top(), area.top(), std::max(area.top(), area.bottom() - r.height() + 1)));
            }
            window.move(r.topLeft());
        }
    }
    return window.exec();
}

int StartProgram(const QString& programFolder, const std::function<void(TfrmGlowna&)>& onShown)
{
    SetProgramFolder(programFolder);
    // Polish numbers, dates and Qt dialogs whatever the machine's locale.
    InstallProgramLocale();
    // The run ends when the main window closes, not when a message box does.
    QApplication::setQuitOnLastWindowClosed(false);
    QGuiApplication::setApplicationDisplayName(ApplicationTitleText);

    TProgramMessageBox messages;

    // One program per database: a second start says so and may bring the
    // first one to the front.
    const QString databasePath = DatabaseFilePath(programFolder);
    TProgramInstance instance(databasePath);
    if (instance.Claim() == TProgramInstance::TClaim::HeldElsewhere) {
        const int answer = messages.ShowMessageBox(3, messages.ApplicationTitle(), SecondInstanceMessage(databasePath),
                                                   QStringLiteral("Przejdź do programu"), QStringLiteral("Zakończ"),
                                                   QString(), QString(), 1, 2, false, QString());
        if (answer == 1)
            instance.AskOwnerToShowItself();
        return 0;
    }

    // The program's services, made once and handed to the main window, which
    // hands them on to the sets it makes.
    TOpcjeProgramu options;
    TOpenSetState openSet;
    TUslugiProducenta maker(options);
    auto db = std::make_unique<TdmBazaDanych>(programFolder);
    TProgramServices services(options, openSet, messages, maker, db.get(), ProgramVersion());
    TExecModalWindows modal;
    services.Modal = &modal;
    services.DataUiHooks.CreateProgress = []() -> std::unique_ptr<TDatabaseProgress> {
        auto window = std::make_unique<TfrmOtwieranieBazy>();
        window->show();
        return window;
    };
    db->SetUiHooks(&services.DataUiHooks);

    // Working copies of settings files left by a run that was killed.
    TZaszyfrowaneIni::RemoveLeftoverWorkingCopies();

    // The database first: everything else reads it.
    TDatabaseOpenResult opened = db->Open();
    // Another program holding the file may let go: the user may try again.
    while (!opened.ok && opened.busy) {
        const int answer = messages.ShowMessageBox(3, messages.ApplicationTitle(), opened.message, QStringLiteral("Ponów"),
                                                   QStringLiteral("Zakończ"), QString(), QString(), 1, 2, false, QString());
        if (answer != 1)
            return 1;
        opened = db->Open();
    }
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
        const bool optionsPresent = options.ReadOptions(programFolder);
        auto window = std::make_unique<TfrmGlowna>(services);
        frmGlowna = window.get();
        // The wizard's template window, never shown, made before any step
        // can copy its looks.
        const auto grafika = std::make_unique<TfrmKreatorGrafika>();
        frmKreatorGrafika = grafika.get();
        instance.OnShowRequested = [w = window.get()] {
            if (w->isMinimized())
                w->showNormal();
            w->raise();
            w->activateWindow();
        };

        if (!optionsPresent)
            messages.ShowInformation(MissingOptionsMessage, 1);

        // The start window, when the installation asks for it (off by default).
        if (optionsPresent && options.czyWyswietlamySplashNaStarcie)
            window->ShowSplash(true);
        window->CheckForProgramUpdate(false, false, true);

        // With the options missing the end was requested: the message loop
        // would end at once, so it is not entered and no question is asked.
        if (optionsPresent) {
            window->show();
            if (onShown)
                QTimer::singleShot(0, window.get(), [&window, &onShown] { onShown(*window); });
            exitCode = QApplication::exec();
        }
        instance.OnShowRequested = nullptr;
        frmGlowna = nullptr;
    }
    dmBazaDanych = nullptr;
    db->SetUiHooks(nullptr);
    db->Close();
    return exitCode;
}

int RunApplication(QApplication& app)
{
    Q_UNUSED(app);
    return StartProgram(QCoreApplication::applicationDirPath());
}
