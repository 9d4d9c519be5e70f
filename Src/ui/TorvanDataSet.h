#pragma once
// The rows a list window shows: the chosen columns of one table of the
// database, narrowed by a fixed condition and by a filter and put in order
// by a sort, all as one SELECT whose values are bound. Column names come
// from the program, never from what the user typed; a filter's values (the
// text typed into a filter field) are always bound parameters.
#include <QHash>
#include <QSqlDatabase>
#include <QSqlQueryModel>
#include <QSqlRecord>
#include <QStringList>
#include <QVariantList>

#include <functional>

class TTorvanDataSet : public QSqlQueryModel {
    Q_OBJECT
public:
    TTorvanDataSet(QSqlDatabase database, const QString& table, const QStringList& fields, QObject* parent = nullptr);

    const QString& Table() const { return m_table; }
    const QStringList& Fields() const { return m_fields; }
    int FieldIndex(const QString& field) const;

    // Runs the SELECT; false (LastError says why) when the database refuses it.
    bool Open();
    // Drops the rows; the data set shows nothing until opened again.
    void Close();
    bool IsOpen() const { return m_open; }
    bool IsEmpty() const { return rowCount() == 0; }
    // Runs the SELECT again when open.
    bool Refresh();
    QString LastError() const { return m_lastError; }

    // A condition that always applies (a part of a WHERE clause with "?"
    // for each value).
    void SetBaseCondition(const QString& condition, const QVariantList& values);
    // The filter: a condition like the base one, or none for an empty
    // condition. Applied at once when open.
    void SetFilter(const QString& condition, const QVariantList& values);
    void ClearFilter() { SetFilter(QString(), {}); }
    bool Filtered() const { return !m_filter.isEmpty(); }
    QString Filter() const { return m_filter; }
    // The sort: fields of this data set, each followed by " ASC" or " DESC",
    // joined by ", "; empty for the table's own order. Applied at once when open.
    void SetSort(const QString& sort);
    QString Sort() const { return m_sort; }
    // The statement as it is run.
    QString SelectSql() const;

    // The row's record, a field's value; every row, fetched when needed.
    QSqlRecord RecordAt(int row) const { return record(row); }
    QVariant Value(int row, const QString& field) const;
    // The first row whose field equals value, -1 for none.
    int FindRow(const QString& field, const QVariant& value);
    void FetchAll();
    // Deletes the row's record from the table by its "ID" (the data set
    // must show that field); the rows are read again.
    bool DeleteRow(int row);

    // Column titles and how a field is shown.
    void SetFieldTitle(const QString& field, const QString& title);
    void SetDisplayText(const QString& field, std::function<QString(const QVariant&)> text);
    void SetFieldAlignment(const QString& field, Qt::Alignment alignment);

    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

    // A LIKE pattern that finds the text anywhere, with the pattern's own
    // characters escaped (for "LIKE ? ESCAPE '\'").
    static QString ContainsPattern(const QString& text);

private:
    bool Run();

    QSqlDatabase m_database;
    QString m_table;
    QStringList m_fields;
    QString m_baseCondition;
    QVariantList m_baseValues;
    QString m_filter;
    QVariantList m_filterValues;
    QString m_sort;
    bool m_open = false;
    QString m_lastError;
    QHash<QString, QString> m_titles;
    QHash<int, std::function<QString(const QVariant&)>> m_displayTexts;
    QHash<int, Qt::Alignment> m_alignments;
};
