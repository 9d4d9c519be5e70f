/*
 * A dictionary browser over SLOW_DZIAROL showing number, name and unit, filtered by name or
 * number. The constructor sets up the data source at once. The picked value is the name when the
 * owner's WizardMethod returns true, and the number otherwise.
 */
#include "frmDzialyRolneBrow_U.h"

#include "TorvanDBGrid.h"
#include "TorvanDataSet.h"

TfrmDzialyRolneBrow::TfrmDzialyRolneBrow(TModalWindows* modal, TMessageBox& messages, TdmBazaDanych& database,
                                         QWidget* parent)
    : TDictionaryBrowser(modal, messages, database, QStringLiteral("Działy specjalne produkcji rolnej"), parent)
{
    setObjectName(QStringLiteral("frmDzialyRolneBrow"));
    SetupDataSource();
}

void TfrmDzialyRolneBrow::SetupDataSource()
{
    SetupDictionary(QStringLiteral("SLOW_DZIAROL"),
                    {QStringLiteral("ID"), QStringLiteral("NUMER"), QStringLiteral("NAZWA"), QStringLiteral("JEDNOSTKA")});
    grdDane->SetColumn(QStringLiteral("ID"), QString(), 0);
    grdDane->SetColumn(QStringLiteral("NUMER"), QStringLiteral("Numer"), 56);
    grdDane->SetColumn(QStringLiteral("NAZWA"), QStringLiteral("Nazwa działu"), 524);
    grdDane->SetColumn(QStringLiteral("JEDNOSTKA"), QStringLiteral("Jednostka"), 82);
    FilterFields = {QStringLiteral("NAZWA"), QStringLiteral("NUMER")};
    PickedField = QStringLiteral("NUMER");
}

QString TfrmDzialyRolneBrow::GetPickedText()
{
    // An unset WizardMethod counts as false, so the number is picked.
    return CurrentValue(WizardMethod && WizardMethod() ? QStringLiteral("NAZWA") : QStringLiteral("NUMER")).toString();
}
