#pragma once
// What the seven dictionary lists share: a list window over one dictionary
// table with the filter field and the pick buttons and no editor, whose
// filter finds the typed text anywhere in some of its columns, and which
// picks one column of the current row.
#include "wzBrowser_U.h"

#include <QStringList>

class TdmBazaDanych;

class TDictionaryBrowser : public TwzBrowser {
    Q_OBJECT
public:
    // The filter finds the trimmed text anywhere in any of the columns;
    // an empty text switches the filter off.
    void ApplyFilter(const QString& text) override;
    QString GetPickedText() override;

protected:
    TDictionaryBrowser(TModalWindows* modal, TMessageBox& messages, TdmBazaDanych& database, const QString& title,
                       QWidget* parent);
    // The data set over the table with these columns (the first must be the
    // key "ID" where rows are located by it).
    void SetupDictionary(const QString& table, const QStringList& fields);

    TdmBazaDanych& m_database;
    // Columns the filter looks in, and the column picked.
    QStringList FilterFields;
    QString PickedField;
};
