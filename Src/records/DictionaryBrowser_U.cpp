#include "DictionaryBrowser_U.h"

#include "PorownanieTekstu_U.h"
#include "TorvanDBGrid.h"
#include "TorvanDataSet.h"
#include "dmBazaDanych_U.h"

TDictionaryBrowser::TDictionaryBrowser(TModalWindows* modal, TMessageBox& messages, TdmBazaDanych& database,
                                       const QString& title, QWidget* parent)
    : TwzBrowser(modal, messages, title, parent), m_database(database)
{
}

void TDictionaryBrowser::SetupDictionary(const QString& table, const QStringList& fields)
{
    EditorClass = nullptr;
    SetDataSet(new TTorvanDataSet(m_database.Database(), table, fields, this));
    SetButtons(8);
}

void TDictionaryBrowser::ApplyFilter(const QString& text)
{
    if (text.isEmpty()) {
        DataSet()->ClearFilter();
        return;
    }
    // Each column is compared with the same bound pattern, letter case
    // folded on both sides (Polish letters too); the text itself never
    // becomes part of the statement.
    QStringList parts;
    QVariantList values;
    const QString pattern = TTorvanDataSet::ContainsPattern(text);
    for (const QString& f : std::as_const(FilterFields)) {
        parts << FoldedLikeCondition(f);
        values << pattern;
    }
    DataSet()->SetFilter(parts.join(QStringLiteral(" OR ")), values);
}

QString TDictionaryBrowser::GetPickedText() { return CurrentValue(PickedField).toString(); }
