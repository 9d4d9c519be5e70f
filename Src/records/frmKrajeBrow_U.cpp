/*
 * Two country browsers over SLOW_KRAJE. The first filters by name and picks the name. The second
 * reuses the same data source but filters by the two-letter code first and picks the code.
 */
#include "frmKrajeBrow_U.h"

#include "TorvanDBGrid.h"
#include "TorvanDataSet.h"

TfrmKrajeBrow::TfrmKrajeBrow(TModalWindows* modal, TMessageBox& messages, TdmBazaDanych& database, QWidget* parent)
    : TDictionaryBrowser(modal, messages, database, QStringLiteral("Lista krajów"), parent)
{
    setObjectName(QStringLiteral("frmKrajeBrow"));
    SetupDataSource();
}

void TfrmKrajeBrow::SetupDataSource()
{
    SetupDictionary(QStringLiteral("SLOW_KRAJE"), {QStringLiteral("ID"), QStringLiteral("NAZWA"), QStringLiteral("SKROT")});
    grdDane->SetColumn(QStringLiteral("ID"), QString(), 0);
    grdDane->SetColumn(QStringLiteral("NAZWA"), QStringLiteral("Nazwa"), 480);
    grdDane->SetColumn(QStringLiteral("SKROT"), QStringLiteral("Skrót"), 139);
    FilterFields = {QStringLiteral("NAZWA")};
    PickedField = QStringLiteral("NAZWA");
}

TfrmKrajeWymusSkrotBrow::TfrmKrajeWymusSkrotBrow(TModalWindows* modal, TMessageBox& messages, TdmBazaDanych& database,
                                                 QWidget* parent)
    : TfrmKrajeBrow(modal, messages, database, parent)
{
    setObjectName(QStringLiteral("frmKrajeWymusSkrotBrow"));
    // The base constructor has already run SetupDataSource, so these assignments replace its
    // filter fields and picked field rather than being overwritten by them.
    FilterFields = {QStringLiteral("SKROT"), QStringLiteral("NAZWA")};
    PickedField = QStringLiteral("SKROT");
}
