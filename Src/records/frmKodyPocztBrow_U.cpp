/*
 * A dictionary browser over SLOW_KODYPOCZT showing each postal code with its town, street, numbers
 * and administrative units, filtered by code or town. Unlike the other dictionaries, its pick is
 * the row's numeric key turned into text, not a shown column.
 */
#include "frmKodyPocztBrow_U.h"

#include "TorvanDBGrid.h"
#include "TorvanDataSet.h"

#include <QLineEdit>

TfrmKodyPocztBrow::TfrmKodyPocztBrow(TModalWindows* modal, TMessageBox& messages, TdmBazaDanych& database,
                                     QWidget* parent)
    : TDictionaryBrowser(modal, messages, database, QStringLiteral("Kody pocztowe"), parent)
{
    setObjectName(QStringLiteral("frmKodyPocztBrow"));
    SetupDataSource();
}

void TfrmKodyPocztBrow::SetupDataSource()
{
    SetupDictionary(QStringLiteral("SLOW_KODYPOCZT"),
                    {QStringLiteral("ID"), QStringLiteral("PNA"), QStringLiteral("MIEJSCOWOSC"), QStringLiteral("ULICA"),
                     QStringLiteral("NUMERY"), QStringLiteral("GMINA"), QStringLiteral("POWIAT"),
                     QStringLiteral("WOJEWODZTWO")});
    grdDane->SetColumn(QStringLiteral("ID"), QString(), 0);
    grdDane->SetColumn(QStringLiteral("PNA"), QStringLiteral("KOD"), 56);
    // The six place columns share one width of 130 and are set from a table of field and title
    // pairs.
    for (const auto& [field, title] : {std::pair{"MIEJSCOWOSC", "Miejscowość"}, std::pair{"ULICA", "Ulica"},
                                       std::pair{"NUMERY", "Numery"}, std::pair{"GMINA", "Gmina"},
                                       std::pair{"POWIAT", "Powiat"}, std::pair{"WOJEWODZTWO", "Województwo"}})
        grdDane->SetColumn(QString::fromLatin1(field), QString::fromUtf8(title), 130);
    FilterFields = {QStringLiteral("PNA"), QStringLiteral("MIEJSCOWOSC")};
    PickedField = QStringLiteral("ID");
}

void TfrmKodyPocztBrow::FormShow()
{
    TDictionaryBrowser::FormShow();
    // The list always opens unfiltered, whatever the combo held.
    edtFiltr->clear();
}

QString TfrmKodyPocztBrow::GetPickedText()
{
    const QVariant id = CurrentValue(QStringLiteral("ID"));
    // An invalid value, as when no row is current, gives an empty text. Otherwise the key is
    // returned in decimal, for example 1234 as "1234".
    return id.isValid() ? QString::number(id.toLongLong()) : QString();
}
