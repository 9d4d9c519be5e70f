#pragma once
// The grid of the e-declarations list: the rows' stored values read once per
// reload, their shown texts worked out only for the rows the view paints; a
// list of thousands of rows opens about as fast as a short one.
#include <QSqlRecord>
#include <QStringList>
#include <QTableView>
#include <QVariantList>

#include <functional>
#include <vector>

class TEDeklaracjeGrid : public QTableView {
    Q_OBJECT
public:
    // The shown texts of a row, one a column, from its stored values.
    using TCellTexts = std::function<QStringList(const QSqlRecord&)>;

    TEDeklaracjeGrid(const QStringList& titles, TCellTexts cellTexts, QWidget* parent = nullptr);

    // The rows' values in the columns of `shape`, whose "ID" names each row.
    void SetRows(const QSqlRecord& shape, std::vector<QVariantList> rows);
    void SetHeaderText(int column, const QString& text);
    QString HeaderText(int column) const;

    int rowCount() const;
    int columnCount() const;
    int currentRow() const;
    void setCurrentCell(int row, int column);
    // The text the row shows in the column.
    QString text(int row, int column) const;
    qint64 rowId(int row) const;
    // A stored value of the row by its column name ("DEKL_GL"); empty for a
    // row or name the grid does not hold.
    QString value(int row, const QString& name) const;
    // Changes a stored value of the row as the grid holds it (after the
    // database got it); the row's texts are worked out again.
    void SetValue(int row, const QString& name, const QVariant& value);
    // The column shows a check box, ticked while the row's `field` is 1.
    void SetCheckColumn(int column, const QString& field);

signals:
    void CurrentRowChanged();

private:
    class TModel;
    TModel* m_model;
};
