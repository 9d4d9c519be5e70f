// The bulk import of e-declarations from the main window's start page.
#include "frmGlowna_U.h"

#include "KreatorDane_U.h"
#include "ProgramServices_U.h"
#include "frmEdeklaracjeMasoweImport_U.h"
#include "frmKreator_U.h"

void TfrmGlowna::ImportEDeclarationsInBulk()
{
    // The tile shows only on the start page, with no set open.
    if (frmKreator && !CloseCurrentSet())
        return;
    TfrmEdeklaracjeMasoweImport window(m_services, nullptr, this);
    // The import's forms are filled in a wizard host that is never shown:
    // the current host while the import window is open.
    frmKreator = new TfrmKreator(m_services, *this, pnlZawartosc);
    frmKreator->hide();
    frmKreator->StartMode(TFillMethod::ActiveDeclarations);
    frmKreator->SetMassImportMode(true);
    m_services.OpenSet.InitialisedForms.clear();
    // The hidden host goes without a question (it was never visible), also
    // when the import fails.
    struct TCloseSet {
        TfrmGlowna* window;
        ~TCloseSet() { window->CloseCurrentSet(); }
    } closeSet{this};
    window.SetHost(frmKreator);
    window.ShowModal();
}
