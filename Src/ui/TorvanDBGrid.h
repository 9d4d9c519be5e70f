#pragma once
// The data grid of the program's list windows: every second row shaded,
// column titles with a sort marker, sorting by a click on a title (several
// columns with Shift), and double-clicks only on data rows.
#include <QColor>
#include <QHeaderView>
#include <QStringList>
#include <QTableView>
#include <QVector>

class TTorvanDataSet;

// A column of the grid: the data set's field of the same position.
struct TTorvanColumn {
    QString FieldName;
    bool AllowSort = true;
    // 0 none, 1 ascending, 2 descending.
    quint8 Direction = 0;
    // Width in pixels; 0 hides the column, -1 leaves the platform's width.
    int Width = -1;
};

class TTorvanDBGrid : public QTableView {
    Q_OBJECT
public:
    explicit TTorvanDBGrid(QWidget* parent = nullptr);

    void SetDataSet(TTorvanDataSet* dataSet);
    TTorvanDataSet* DataSet() const { return m_dataSet; }

    // Shade every second row (the first, third ... of the list).
    bool RowShadow() const { return m_rowShadow; }
    void SetRowShadow(bool on);
    // The shade of a colour: each channel 20 darker from 128 up, else 20 lighter.
    static QColor ShadeColour(const QColor& c);
    QColor Colour() const { return m_colour; }
    void SetColour(const QColor& c);

    // Lays out a column: its title, width (0 hides it) and whether a title
    // click sorts by it.
    void SetColumn(const QString& field, const QString& title, int width, bool allowSort = true);
    // The first column whose field name is exactly this one; -1 for none.
    int ColumnIndexOfField(const QString& field) const;
    const TTorvanColumn& Column(int index) const { return m_columns[index]; }
    int ColumnCount() const { return int(m_columns.size()); }
    // Key fields of the sort in order.
    const QStringList& SortKeys() const { return m_sortKeys; }

    // A click on a column's title, with or without Shift. Nothing happens
    // while the data set is closed.
    void TitleClick(int column, bool shift);

    // The current row, -1 for none; setting it selects the whole row.
    int CurrentRow() const;
    void SetCurrentRow(int row);

signals:
    // A double click on a data row (never on a title or below the rows).
    void rowDoubleClicked(int row);
    // After a title click was handled.
    void titleClicked(int column);

protected:
    void mouseDoubleClickEvent(QMouseEvent* e) override;

private:
    void SyncColumns();
    // The columns' widths and hiding, again after the rows were read anew
    // (the platform forgets them when the data set's columns come and go).
    void ApplyLayout();
    void ApplySort();
    void UpdatePalette();

    TTorvanDataSet* m_dataSet = nullptr;
    QVector<TTorvanColumn> m_columns;
    QStringList m_sortKeys;
    bool m_rowShadow = true;
    QColor m_colour = Qt::white;
};

// The grid's title row: the platform's titles with the sort marker of each
// sortable column and its place in a sort of several columns.
class TTorvanGridHeader : public QHeaderView {
    Q_OBJECT
public:
    explicit TTorvanGridHeader(TTorvanDBGrid* grid);
    // The marker of a direction: a grey circle, an up or a down triangle.
    static QPixmap SortMarker(quint8 direction, int position);

protected:
    void paintSection(QPainter* painter, const QRect& rect, int logicalIndex) const override;

private:
    TTorvanDBGrid* m_grid;
};
