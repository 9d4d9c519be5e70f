/*
 * A dictionary browser over SLOW_KODYEKD listing activity names and codes, filtered by name or
 * code and picking the code. The constructor prepares the data source, so the grid is set up
 * before first use.
 */
#include "frmKodyEkdBrow_U.h"

#include "TorvanDBGrid.h"
#include "TorvanDataSet.h"

TfrmKodyEkdBrow::TfrmKodyEkdBrow(TModalWindows* modal, TMessageBox& messages, TdmBazaDanych& database, QWidget* parent)
    : TDictionaryBrowser(modal, messages, database, QStringLiteral("Lista kodów PKD"), parent)
{
    setObjectName(QStringLiteral("frmKodyEkdBrow"));
    SetupDataSource();
}

void TfrmKodyEkdBrow::SetupDataSource()
{
    SetupDictionary(QStringLiteral("SLOW_KODYEKD"), {QStringLiteral("ID"), QStringLiteral("NAZWA"), QStringLiteral("KOD")});
    grdDane->SetColumn(QStringLiteral("ID"), QString(), 0);
    grdDane->SetColumn(QStringLiteral("NAZWA"), QStringLiteral("Nazwa"), 529);
    grdDane->SetColumn(QStringLiteral("KOD"), QStringLiteral("Kod"), 139);
    FilterFields = {QStringLiteral("NAZWA"), QStringLiteral("KOD")};
    PickedField = QStringLiteral("KOD");
}
