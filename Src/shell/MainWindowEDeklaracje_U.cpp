// The main window's way to the e-declarations window, and the checks made
// before an e-declaration.
#include "frmGlowna_U.h"

#include "EDeklaracje_okno_U.h"
#include "KreatorDane_U.h"
#include "ProgramServices_U.h"
#include "QvrPreview.h"
#include "frmEdeklaracjeMasowe_U.h"
#include "frmKreator_U.h"
#include "sprawdzaczInfo_U.h"

bool TfrmGlowna::CheckForEDeclaration()
{
    // An outdated program stops here, before the wizard host or the checker is looked at, so no
    // check runs on an old version.
    if (!VersionCurrent) {
        m_services.Messages.ShowInformation(QStringLiteral("Posiadasz nieaktualną wersję programu!\r\n\r\nZaktualizuj "
                                                           "program używając opcji POMOC / Aktualizacja"),
                                            1);
        return false;
    }
    if (!frmKreator)
        return false;
    // Checks only the current declaration (false) in e-declaration mode. CheckDeclarations clears
    // both result flags before the run, so the flags read below hold this run's result alone.
    CheckDeclarations(false, TCheckMode::EDeclaration);
    if (m_services.OpenSet.CheckFoundErrors) {
        m_services.Messages.ShowInformation(QStringLiteral("E-Deklaracji nie utworzono!\r\nW bieżącej deklaracji wykryto "
                                                           "błędy. \r\nPopraw je najpierw a następnie utwórz e-Deklaracje."),
                                            1);
        return false;
    }
    // Information rows are shown first; the user may go back to them.
    if (m_services.OpenSet.CheckFoundWarnings)
        return ShowCheckerInfo(m_services, *frmKreator->qvrEdytor->Messages(), this);
    // Reached with neither errors nor warnings: the e-declaration may go ahead.
    return true;
}

void TfrmGlowna::OpenEDeclarations(bool createForShownForm)
{
    // The window gets the check as a callback, so it can run CheckForEDeclaration itself each time
    // it is about to make an e-declaration.
    TfrmEDeklaracje_okno window(m_services, frmKreator, [this] { return CheckForEDeclaration(); }, this);
    // When asked to create for the shown form, a creation that fails or is refused returns at once
    // and the window is never shown.
    if (createForShownForm && !window.CreateEDeklaracjaForCurrent(true))
        return;
    window.ShowModal();
}

void TfrmGlowna::OpenBatchFiling(QWidget* owner)
{
    TfrmEdeklaracjeMasowe window(m_services, owner);
    window.ShowModal();
}
