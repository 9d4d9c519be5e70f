/*
 * Builds the receipt print window from the common print window: it hides five option groups that
 * do not apply to a receipt, then fits the height.
 */
#include "frmDrukPotwierdzenieU.h"

TfrmDrukPotwierdzenie::TfrmDrukPotwierdzenie(TProgramServices& services, QWidget* parent) : TwzDruk(services, parent)
{
    setObjectName(QStringLiteral("frmDrukPotwierdzenie"));
    setWindowTitle(QStringLiteral("Wydruk potwierdzenia"));
    for (int group : { DrukGrupa::OpcjeDodatkowe, DrukGrupa::Komentarz, DrukGrupa::Szarosci, DrukGrupa::DataDruku,
                       DrukGrupa::Marginesy })
        SetVisibleRamka(group, false);
    FitHeight();
}
