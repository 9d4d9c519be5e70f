/*
 * A dictionary browser over SLOW_NACZUS holding only the names of the heads of tax offices,
 * filtered by name and picking the name. The key column is given no width and the name column is
 * 660 wide.
 */
#include "frmNaczelinicyUrzedySkarboweBrow_U.h"

#include "TorvanDBGrid.h"
#include "TorvanDataSet.h"

TfrmNaczelinicyUrzedySkarboweBrow::TfrmNaczelinicyUrzedySkarboweBrow(TModalWindows* modal, TMessageBox& messages,
                                                                     TdmBazaDanych& database, QWidget* parent)
    : TDictionaryBrowser(modal, messages, database, QStringLiteral("Naczelnicy Urzędów Skarbowych"), parent)
{
    setObjectName(QStringLiteral("frmNaczelinicyUrzedySkarboweBrow"));
    SetupDataSource();
}

void TfrmNaczelinicyUrzedySkarboweBrow::SetupDataSource()
{
    SetupDictionary(QStringLiteral("SLOW_NACZUS"), {QStringLiteral("ID"), QStringLiteral("NAZWA")});
    grdDane->SetColumn(QStringLiteral("ID"), QString(), 0);
    grdDane->SetColumn(QStringLiteral("NAZWA"), QStringLiteral("Naczelnik Urzędu Skarbowego"), 660);
    FilterFields = {QStringLiteral("NAZWA")};
    PickedField = QStringLiteral("NAZWA");
}
