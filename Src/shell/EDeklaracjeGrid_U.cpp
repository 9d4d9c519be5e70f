/*
 * A table view over a read-only model that holds rows as value lists, in the field order of a
 * QSqlRecord shape. Display texts are not stored with the rows. Instead, a TCellTexts callback
 * turns a row, rebuilt as a record, into one text per column. The result is cached per row until
 * SetRows or SetValue drops it. One column may show a check box read from a field equal to 1. The
 * view's accessors take row numbers and return -1 or empty text outside the row range.
 */
#include "EDeklaracjeGrid_U.h"

#include <QAbstractTableModel>
#include <QItemSelectionModel>

class TEDeklaracjeGrid::TModel : public QAbstractTableModel {
public:
    TModel(const QStringList& titles, TCellTexts cellTexts, QObject* parent)
        : QAbstractTableModel(parent), Titles(titles), m_cellTexts(std::move(cellTexts))
    {
    }

    int rowCount(const QModelIndex& parent = {}) const override { return parent.isValid() ? 0 : int(Rows.size()); }
    int columnCount(const QModelIndex& parent = {}) const override { return parent.isValid() ? 0 : int(Titles.size()); }
    QVariant data(const QModelIndex& index, int role) const override
    {
        if (!index.isValid() || index.row() >= int(Rows.size()))
            return {};
        switch (role) {
        case Qt::DisplayRole:
        case Qt::ToolTipRole:
            // The tooltip shows the same text; a column beyond the callback's list gives an empty
            // string.
            return Texts(index.row()).value(index.column());
        case Qt::CheckStateRole:
            if (index.column() != CheckColumn)
                return {};
            // Unchecked when the field is missing from the shape, because the lookup then yields
            // an invalid value that reads as 0.
            return Rows[size_t(index.row())].value(Shape.indexOf(CheckField)).toInt() == 1 ? Qt::Checked : Qt::Unchecked;
        case Qt::TextAlignmentRole:
            // The first two columns are left aligned; every column from the third on is centred.
            return index.column() >= 2 ? QVariant(int(Qt::AlignCenter)) : QVariant(int(Qt::AlignLeft | Qt::AlignVCenter));
        default:
            return {};
        }
    }
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override
    {
        if (orientation == Qt::Horizontal && role == Qt::DisplayRole)
            return Titles.value(section);
        return QAbstractTableModel::headerData(section, orientation, role);
    }

    void Reset(const QSqlRecord& shape, std::vector<QVariantList> rows)
    {
        beginResetModel();
        Shape = shape;
        Rows = std::move(rows);
        // Resets the cache to one empty text list per row and looks up the ID column again, since
        // the new shape may order its fields differently.
        m_texts.assign(Rows.size(), QStringList());
        m_idColumn = Shape.indexOf(QStringLiteral("ID"));
        endResetModel();
    }
    const QStringList& Texts(int row) const
    {
        QStringList& texts = m_texts[size_t(row)];
        // An empty list means "not yet computed", so a callback that returns an empty list is
        // called again on each request.
        if (texts.isEmpty() && m_cellTexts) {
            QSqlRecord r = Shape;
            const QVariantList& values = Rows[size_t(row)];
            // Values beyond the shape's fields are ignored.
            for (int c = 0; c < r.count() && c < values.size(); ++c)
                r.setValue(c, values[c]);
            texts = m_cellTexts(r);
        }
        return texts;
    }
    void SetValue(int row, const QString& name, const QVariant& value)
    {
        const int c = Shape.indexOf(name);
        if (c < 0 || row < 0 || row >= int(Rows.size()))
            return;
        Rows[size_t(row)][c] = value;
        // Drops the row's cached texts so the next paint asks the callback again. The whole row is
        // signalled, since any of its texts may depend on the changed field.
        m_texts[size_t(row)].clear();
        emit dataChanged(index(row, 0), index(row, columnCount() - 1));
    }
    // -1 for every row when the shape has no ID field.
    qint64 Id(int row) const { return m_idColumn < 0 ? -1 : Rows[size_t(row)].value(m_idColumn).toLongLong(); }

    QStringList Titles;
    int CheckColumn = -1;
    QString CheckField;
    QSqlRecord Shape;
    std::vector<QVariantList> Rows;

private:
    TCellTexts m_cellTexts;
    mutable std::vector<QStringList> m_texts;
    int m_idColumn = -1;
};

TEDeklaracjeGrid::TEDeklaracjeGrid(const QStringList& titles, TCellTexts cellTexts, QWidget* parent)
    : QTableView(parent), m_model(new TModel(titles, std::move(cellTexts), this))
{
    setModel(m_model);
    // Forwards the change of current row without its indexes.
    connect(selectionModel(), &QItemSelectionModel::currentRowChanged, this, [this] { emit CurrentRowChanged(); });
}

void TEDeklaracjeGrid::SetRows(const QSqlRecord& shape, std::vector<QVariantList> rows)
{
    m_model->Reset(shape, std::move(rows));
}

void TEDeklaracjeGrid::SetHeaderText(int column, const QString& text)
{
    if (column < 0 || column >= m_model->Titles.size())
        return;
    m_model->Titles[column] = text;
    // The header repaints only on this signal; an out-of-range column was already ignored above.
    emit m_model->headerDataChanged(Qt::Horizontal, column, column);
}

QString TEDeklaracjeGrid::HeaderText(int column) const { return m_model->Titles.value(column); }
int TEDeklaracjeGrid::rowCount() const { return m_model->rowCount(); }
int TEDeklaracjeGrid::columnCount() const { return m_model->columnCount(); }
int TEDeklaracjeGrid::currentRow() const { return currentIndex().isValid() ? currentIndex().row() : -1; }

void TEDeklaracjeGrid::setCurrentCell(int row, int column)
{
    if (row < 0 || row >= rowCount()) {
        // An out-of-range row clears the current cell, so currentRow then reports -1.
        setCurrentIndex(QModelIndex());
        return;
    }
    setCurrentIndex(m_model->index(row, column));
}

QString TEDeklaracjeGrid::text(int row, int column) const
{
    return row >= 0 && row < rowCount() ? m_model->Texts(row).value(column) : QString();
}

qint64 TEDeklaracjeGrid::rowId(int row) const { return row >= 0 && row < rowCount() ? m_model->Id(row) : -1; }

QString TEDeklaracjeGrid::value(int row, const QString& name) const
{
    if (row < 0 || row >= rowCount())
        return {};
    // An unknown field name gives an empty string.
    return m_model->Rows[size_t(row)].value(m_model->Shape.indexOf(name)).toString();
}

void TEDeklaracjeGrid::SetValue(int row, const QString& name, const QVariant& value) { m_model->SetValue(row, name, value); }

void TEDeklaracjeGrid::SetCheckColumn(int column, const QString& field)
{
    // -1 turns the check box off, since no column index equals it. No dataChanged is emitted here.
    m_model->CheckColumn = column;
    m_model->CheckField = field;
}
