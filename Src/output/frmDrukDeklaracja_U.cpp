#include "frmDrukDeklaracja_U.h"

#include <QPushButton>

TfrmDrukDeklaracja::TfrmDrukDeklaracja(TProgramServices& services, QWidget* parent) : TwzDruk(services, parent)
{
    setObjectName(QStringLiteral("frmDrukDeklaracja"));
    setWindowTitle(QStringLiteral("Wydruk deklaracji"));
    for (int group : {DrukGrupa::MarginesOprawa, DrukGrupa::DataDruku, DrukGrupa::Szarosci, DrukGrupa::Komentarz,
                      DrukGrupa::OpcjeDodatkowe})
        SetVisibleRamka(group, false);
    // Paper size and orientation still apply with their stored values; only
    // their panel is out of sight.
    panRozmiarOrientacja->hide();
    FitHeight();
    // The margins are stored after printing and after the preview, also
    // when the print dialog was cancelled.
    connect(btnDruk, &QPushButton::clicked, this, [this] { SaveMargins(); });
    connect(btnPodglad, &QPushButton::clicked, this, [this] { SaveMargins(); });
}

void TfrmDrukDeklaracja::AfterReportHook(TQvrReport& report) { ShowDeclarationName(report); }
