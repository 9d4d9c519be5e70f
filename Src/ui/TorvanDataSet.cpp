/*
 * Reads the chosen columns of one table into a query model. SelectSql joins the fields, the table,
 * the base condition and the filter (each in parentheses, joined by AND) and the sort. Run binds
 * the base values and then the filter values to its question marks in that same order. Open, Close
 * and Refresh keep m_open, and each setter runs the query again only while the data set is open.
 * data and headerData lay the program's titles, display texts and alignments over the raw values.
 */
#include "TorvanDataSet.h"

#include "dmBazaDanych_U.h"

#include <QSqlError>
#include <QSqlQuery>

TTorvanDataSet::TTorvanDataSet(QSqlDatabase database, const QString& table, const QStringList& fields,
                               QObject* parent)
    : QSqlQueryModel(parent), m_database(std::move(database)), m_table(table), m_fields(fields)
{
}

int TTorvanDataSet::FieldIndex(const QString& field) const
{
    // Field names match without regard to case.
    for (int i = 0; i < m_fields.size(); ++i)
        if (m_fields[i].compare(field, Qt::CaseInsensitive) == 0)
            return i;
    return -1;
}

QString TTorvanDataSet::ContainsPattern(const QString& text)
{
    QString escaped;
    escaped.reserve(text.size() + 2);
    // A backslash, % or _ gets a backslash put before it, and the result is wrapped in %: "5%_a"
    // becomes "%5\%\_a%".
    for (QChar c : text) {
        if (c == u'\\' || c == u'%' || c == u'_')
            escaped += u'\\';
        escaped += c;
    }
    return u'%' + escaped + u'%';
}

QString TTorvanDataSet::SelectSql() const
{
    QString sql = QStringLiteral("SELECT ") + m_fields.join(QStringLiteral(", ")) + QStringLiteral(" FROM ") + m_table;
    QStringList conditions;
    if (!m_baseCondition.isEmpty())
        conditions << u'(' + m_baseCondition + u')';
    if (!m_filter.isEmpty())
        conditions << u'(' + m_filter + u')';
    if (!conditions.isEmpty())
        sql += QStringLiteral(" WHERE ") + conditions.join(QStringLiteral(" AND "));
    if (!m_sort.isEmpty())
        sql += QStringLiteral(" ORDER BY ") + m_sort;
    return sql;
}

bool TTorvanDataSet::Run()
{
    QSqlQuery q(m_database);
    if (!q.prepare(SelectSql())) {
        m_lastError = q.lastError().text();
        return false;
    }
    // Values are bound by position, so the base values must come first, just as the base condition
    // comes first in the WHERE.
    for (const QVariant& v : std::as_const(m_baseValues))
        q.addBindValue(v);
    for (const QVariant& v : std::as_const(m_filterValues))
        q.addBindValue(v);
    // On a failure setQuery is not called, so the rows of the last good run stay shown.
    if (!q.exec()) {
        m_lastError = q.lastError().text();
        return false;
    }
    setQuery(std::move(q));
    m_lastError.clear();
    return true;
}

bool TTorvanDataSet::Open()
{
    m_open = Run();
    return m_open;
}

void TTorvanDataSet::Close()
{
    m_open = false;
    clear();
}

bool TTorvanDataSet::Refresh() { return m_open ? Run() : false; }

void TTorvanDataSet::SetBaseCondition(const QString& condition, const QVariantList& values)
{
    m_baseCondition = condition;
    m_baseValues = values;
    Refresh();
}

void TTorvanDataSet::SetFilter(const QString& condition, const QVariantList& values)
{
    // An unchanged filter does not run the query again. An empty condition keeps no values, so no
    // value is ever bound without a question mark to take it.
    if (condition == m_filter && values == m_filterValues)
        return;
    m_filter = condition;
    m_filterValues = condition.isEmpty() ? QVariantList() : values;
    Refresh();
}

void TTorvanDataSet::SetSort(const QString& sort)
{
    m_sort = sort;
    Refresh();
}

QVariant TTorvanDataSet::Value(int row, const QString& field) const { return record(row).value(field); }

bool TTorvanDataSet::DeleteRow(int row)
{
    // A field that is not in the row gives an invalid value, and nothing is deleted.
    const QVariant id = Value(row, QStringLiteral("ID"));
    if (!id.isValid())
        return false;
    QSqlQuery q(m_database);
    q.prepare(QStringLiteral("DELETE FROM ") + m_table + QStringLiteral(" WHERE ID = ?"));
    q.addBindValue(id);
    if (!q.exec()) {
        m_lastError = DatabaseWriteErrorText(q.lastError(), m_database.databaseName());
        return false;
    }
    Refresh();
    return true;
}

void TTorvanDataSet::FetchAll()
{
    while (canFetchMore())
        fetchMore();
}

int TTorvanDataSet::FindRow(const QString& field, const QVariant& value)
{
    const int column = FieldIndex(field);
    if (column < 0)
        return -1;
    // Rows arrive in batches. At the end of the fetched rows the next batch is fetched, and the
    // result is -1 when none is left or a fetch brings no new row.
    for (int row = 0;; ++row) {
        if (row >= rowCount()) {
            if (!canFetchMore())
                return -1;
            fetchMore();
            if (row >= rowCount())
                return -1;
        }
        // The raw value is compared, not the text made by SetDisplayText.
        if (QSqlQueryModel::data(index(row, column)) == value)
            return row;
    }
}

// Titles are stored under the upper-case name, as headerData looks them up, so the case of the
// field name does not matter.
void TTorvanDataSet::SetFieldTitle(const QString& field, const QString& title) { m_titles.insert(field.toUpper(), title); }

void TTorvanDataSet::SetDisplayText(const QString& field, std::function<QString(const QVariant&)> text)
{
    // Entries are keyed by column position. An unknown field gives the key -1, which no column
    // has, so its text is never used.
    m_displayTexts.insert(FieldIndex(field), std::move(text));
}

void TTorvanDataSet::SetFieldAlignment(const QString& field, Qt::Alignment alignment)
{
    m_alignments.insert(FieldIndex(field), alignment);
}

QVariant TTorvanDataSet::data(const QModelIndex& index, int role) const
{
    if (role == Qt::DisplayRole) {
        const auto text = m_displayTexts.constFind(index.column());
        if (text != m_displayTexts.constEnd())
            return (*text)(QSqlQueryModel::data(index, role));
    }
    if (role == Qt::TextAlignmentRole) {
        const auto a = m_alignments.constFind(index.column());
        if (a != m_alignments.constEnd())
            return QVariant::fromValue(*a | Qt::AlignVCenter);
    }
    return QSqlQueryModel::data(index, role);
}

QVariant TTorvanDataSet::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation == Qt::Horizontal && role == Qt::DisplayRole && section >= 0 && section < m_fields.size()) {
        const auto t = m_titles.constFind(m_fields[section].toUpper());
        return t != m_titles.constEnd() ? *t : m_fields[section];
    }
    // The row header is the grid's narrow row indicator: no row numbers,
    // which would not fit it.
    if (orientation == Qt::Vertical && role == Qt::DisplayRole)
        return {};
    return QSqlQueryModel::headerData(section, orientation, role);
}
