/*
 * Shows a TTorvanDataSet as a read-only table with single whole-row selection, and turns clicks on
 * column titles into a sort order that the data set runs again. The grid keeps one TTorvanColumn
 * per field of the data set (sort permission, direction, width) and a list of sort keys in click
 * order. TitleClick changes both, ApplySort turns them into the data set's sort text, and the
 * header reads them back to draw each marker with its place. After every reset of the model the
 * widths are applied again, and the first row becomes current when none is.
 */
#include "TorvanDBGrid.h"

#include "TorvanDataSet.h"

#include <QApplication>
#include <QCursor>
#include <QMouseEvent>
#include <QPainter>

TTorvanDBGrid::TTorvanDBGrid(QWidget* parent) : QTableView(parent)
{
    setHorizontalHeader(new TTorvanGridHeader(this));
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setShowGrid(true);
    setWordWrap(false);
    verticalHeader()->setDefaultSectionSize(20);
    verticalHeader()->setFixedWidth(12);
    horizontalHeader()->setSectionsClickable(true);
    horizontalHeader()->setHighlightSections(false);
    horizontalHeader()->setStretchLastSection(false);
    // Shift is read when the signal arrives, because the header's signal carries only the column.
    connect(horizontalHeader(), &QHeaderView::sectionClicked, this,
            [this](int column) { TitleClick(column, QApplication::keyboardModifiers() & Qt::ShiftModifier); });
    UpdatePalette();
}

// Example: white (255, 255, 255) becomes (235, 235, 235), and a channel of 100 becomes 120. Only
// red, green and blue are carried over, so the result is opaque.
QColor TTorvanDBGrid::ShadeColour(const QColor& c)
{
    auto shade = [](int v) { return v >= 128 ? v - 20 : v + 20; };
    return QColor(shade(c.red()), shade(c.green()), shade(c.blue()));
}

void TTorvanDBGrid::SetRowShadow(bool on)
{
    m_rowShadow = on;
    UpdatePalette();
}

void TTorvanDBGrid::SetColour(const QColor& c)
{
    m_colour = c;
    UpdatePalette();
}

void TTorvanDBGrid::UpdatePalette()
{
    // The platform shades the second, fourth ... row with the alternate
    // colour; the first row of the list is the shaded one here, so the two
    // colours trade places. The shading stays with the records on scrolling.
    setAlternatingRowColors(m_rowShadow);
    QPalette pal = palette();
    pal.setColor(QPalette::Base, m_rowShadow ? ShadeColour(m_colour) : m_colour);
    pal.setColor(QPalette::AlternateBase, m_colour);
    setPalette(pal);
}

void TTorvanDBGrid::SetDataSet(TTorvanDataSet* dataSet)
{
    m_dataSet = dataSet;
    setModel(dataSet);
    SyncColumns();
    if (dataSet)
        connect(dataSet, &QAbstractItemModel::modelReset, this, [this] {
            ApplyLayout();
            if (currentIndex().row() < 0 && model()->rowCount() > 0)
                SetCurrentRow(0);
        });
}

void TTorvanDBGrid::SyncColumns()
{
    m_columns.clear();
    if (!m_dataSet)
        return;
    for (const QString& f : m_dataSet->Fields())
        m_columns.push_back(TTorvanColumn{f, true, 0, -1});
}

void TTorvanDBGrid::ApplyLayout()
{
    // Only positions found both in m_columns and in the model are touched. For widths 0, 80 and
    // -1, the first column is hidden, the second is shown at 80 pixels and the third is shown at
    // the width it already has.
    const int shown = model() ? model()->columnCount() : 0;
    for (int c = 0; c < m_columns.size() && c < shown; ++c) {
        const int w = m_columns[c].Width;
        setColumnHidden(c, w == 0);
        if (w > 0)
            setColumnWidth(c, w);
    }
}

void TTorvanDBGrid::SetColumn(const QString& field, const QString& title, int width, bool allowSort)
{
    const int c = ColumnIndexOfField(field);
    if (c < 0)
        return;
    m_dataSet->SetFieldTitle(field, title);
    m_columns[c].AllowSort = allowSort;
    m_columns[c].Width = width;
    ApplyLayout();
}

int TTorvanDBGrid::ColumnIndexOfField(const QString& field) const
{
    // The match is case-sensitive, while the data set's FieldIndex ignores case.
    for (int i = 0; i < m_columns.size(); ++i)
        if (m_columns[i].FieldName == field)
            return i;
    return -1;
}

void TTorvanDBGrid::TitleClick(int column, bool shift)
{
    if (!m_dataSet || !m_dataSet->IsOpen() || column < 0 || column >= m_columns.size())
        return;
    TTorvanColumn& col = m_columns[column];
    const QString key = col.FieldName;
    if (col.AllowSort) {
        // Directions go round 0, 1, 2, 0: none, ascending, descending.
        auto advance = [](quint8 d) { return quint8((d + 1) % 3); };
        // With Shift the column becomes the last key and then steps through ascending, descending
        // and off; at off it leaves the list and the other keys keep their places.
        if (shift) {
            if (!m_sortKeys.contains(key))
                m_sortKeys << key;
            col.Direction = advance(col.Direction);
            if (col.Direction == 0)
                m_sortKeys.removeAll(key);
        } else if (m_sortKeys == QStringList{key}) {
            col.Direction = advance(col.Direction);
            if (col.Direction == 0)
                m_sortKeys.clear();
        } else {
            // Any other plain click starts a new sort by this column alone, ascending.
            m_sortKeys.clear();
            for (TTorvanColumn& c : m_columns)
                c.Direction = 0;
            m_sortKeys << key;
            col.Direction = 1;
        }
        ApplySort();
        horizontalHeader()->viewport()->update();
    }
    emit titleClicked(column);
}

void TTorvanDBGrid::ApplySort()
{
    QStringList parts;
    // Keys A (direction 1) and B (direction 2) give "A ASC, B DESC". No keys give an empty text,
    // which means the table's own order.
    for (const QString& key : std::as_const(m_sortKeys)) {
        const int c = ColumnIndexOfField(key);
        parts << key + (c >= 0 && m_columns[c].Direction == 1 ? QStringLiteral(" ASC") : QStringLiteral(" DESC"));
    }
    QApplication::setOverrideCursor(Qt::WaitCursor);
    m_dataSet->SetSort(parts.join(QStringLiteral(", ")));
    QApplication::restoreOverrideCursor();
}

int TTorvanDBGrid::CurrentRow() const { return model() ? currentIndex().row() : -1; }

void TTorvanDBGrid::SetCurrentRow(int row)
{
    if (!model() || row < 0 || row >= model()->rowCount())
        return;
    int column = 0;
    // The current cell is the first visible column, or the last column when all the ones before it
    // are hidden.
    while (column < m_columns.size() - 1 && isColumnHidden(column))
        ++column;
    setCurrentIndex(model()->index(row, column));
    selectRow(row);
}

void TTorvanDBGrid::mouseDoubleClickEvent(QMouseEvent* e)
{
    // A click below the last row gives an invalid index, so no signal is sent.
    const QModelIndex at = indexAt(e->position().toPoint());
    QTableView::mouseDoubleClickEvent(e);
    if (at.isValid())
        emit rowDoubleClicked(at.row());
}

TTorvanGridHeader::TTorvanGridHeader(TTorvanDBGrid* grid) : QHeaderView(Qt::Horizontal, grid), m_grid(grid) {}

// A positive position is written in white, 2 pixels lower for the up triangle and the circle and 1
// pixel higher for the down triangle, so the digit sits in the wide part.
QPixmap TTorvanGridHeader::SortMarker(quint8 direction, int position)
{
    QPixmap pm(15, 15);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    switch (direction) {
    case 1:
        p.setBrush(QColor(0x37, 0x82, 0xBF));
        p.drawPolygon(QPolygonF({QPointF(7.5, 1), QPointF(14, 14), QPointF(1, 14)}));
        break;
    case 2:
        p.setBrush(QColor(0x37, 0x82, 0xBF));
        p.drawPolygon(QPolygonF({QPointF(1, 1), QPointF(14, 1), QPointF(7.5, 14)}));
        break;
    default:
        p.setBrush(QColor(0xC0, 0xC0, 0xC0));
        p.drawEllipse(QRectF(3, 3, 9, 9));
        break;
    }
    if (position > 0) {
        QFont f(QStringLiteral("Arial"));
        f.setPixelSize(10);
        p.setFont(f);
        p.setPen(Qt::white);
        p.drawText(QRect(0, direction == 2 ? -1 : 2, 15, 15), Qt::AlignCenter, QString::number(position));
    }
    return pm;
}

void TTorvanGridHeader::paintSection(QPainter* painter, const QRect& rect, int logicalIndex) const
{
    QHeaderView::paintSection(painter, rect, logicalIndex);
    const TTorvanDataSet* ds = m_grid->DataSet();
    if (!ds || !ds->IsOpen() || logicalIndex >= m_grid->ColumnCount())
        return;
    const TTorvanColumn& c = m_grid->Column(logicalIndex);
    if (!c.AllowSort)
        return;
    // The place is the key's 1-based index in the sort list, so a single sorted column shows 1. A
    // column that is not sorted gives 0, and no digit is drawn.
    const int position = c.Direction != 0 ? int(m_grid->SortKeys().indexOf(c.FieldName)) + 1 : 0;
    const QPixmap marker = SortMarker(c.Direction, position);
    painter->drawPixmap(rect.right() - marker.width() - 2, rect.top() + (rect.height() - marker.height()) / 2, marker);
}
