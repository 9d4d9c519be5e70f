/*
 * Builds the form editor's message list on a two-column QTreeWidget and draws a 16-pixel picture
 * for each message kind. m_rows owns every message row for the list's whole life. In flat view the
 * rows are top-level items. In group view they hang under one bold header per kind; the headers
 * are created once in the constructor and are in the tree only while they have children. PlaceRows
 * takes every item out and hangs it in again when the mode changes, restyling each row, because
 * caption fonts, colours and icons depend on the mode. Column 0 carries the kind, the attached
 * data pointer, the full text and a row marker in custom data roles.
 */
#include "TorvanMessagesList.h"

#include <QHeaderView>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QPixmap>
#include <QStyledItemDelegate>

namespace {

// Only message rows set RowRole. Group headers carry just KindRole, which lets double clicks tell
// the two apart.
enum Roles { KindRole = Qt::UserRole, DataRole, FullTextRole, RowRole };

// Draws on a transparent, antialiased pixmap. Any kind without a case of its own gets the star.
QPixmap drawKindPicture(int kind)
{
    QPixmap pm(16, 16);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    QFont f(QStringLiteral("Arial"));
    f.setPixelSize(12);
    f.setBold(true);
    p.setFont(f);
    switch (kind) {
    case MKERROR: // red disc with an exclamation mark
        p.setPen(QPen(QColor(150, 0, 0), 1));
        p.setBrush(QColor(220, 30, 30));
        p.drawEllipse(QRectF(0.5, 0.5, 15, 15));
        p.setPen(QPen(Qt::white, 2.2, Qt::SolidLine, Qt::RoundCap));
        p.drawLine(QPointF(8, 3.5), QPointF(8, 9.5));
        p.drawPoint(QPointF(8, 12.5));
        break;
    case MKWARNING: { // yellow triangle with an exclamation mark
        QPainterPath tri;
        tri.moveTo(8, 0.8);
        tri.lineTo(15.4, 14.8);
        tri.lineTo(0.6, 14.8);
        tri.closeSubpath();
        p.setPen(QPen(QColor(150, 110, 0), 1));
        p.setBrush(QColor(255, 210, 0));
        p.drawPath(tri);
        p.setPen(QPen(Qt::black, 2, Qt::SolidLine, Qt::RoundCap));
        p.drawLine(QPointF(8, 5.5), QPointF(8, 10));
        p.drawPoint(QPointF(8, 12.8));
        break;
    }
    case MKINFO: // blue disc with an "i"
        p.setPen(QPen(QColor(0, 50, 140), 1));
        p.setBrush(QColor(40, 110, 220));
        p.drawEllipse(QRectF(0.5, 0.5, 15, 15));
        p.setPen(QPen(Qt::white, 2.2, Qt::SolidLine, Qt::RoundCap));
        p.drawPoint(QPointF(8, 4));
        p.drawLine(QPointF(8, 7), QPointF(8, 12.5));
        break;
    case MKHINT: { // speech bubble
        QPainterPath bubble;
        bubble.addRoundedRect(QRectF(0.5, 1.5, 15, 10), 3, 3);
        QPainterPath tail;
        tail.moveTo(4, 11);
        tail.lineTo(3.5, 15.5);
        tail.lineTo(8, 11);
        tail.closeSubpath();
        p.setPen(QPen(QColor(90, 90, 90), 1));
        p.setBrush(QColor(245, 245, 235));
        p.drawPath(bubble.united(tail));
        p.setPen(QPen(QColor(90, 90, 90), 1));
        for (int y : { 5, 8 })
            p.drawLine(QPointF(4, y), QPointF(12, y));
        break;
    }
    default: { // small yellow star
        QPainterPath star;
        // Ten points alternate between radius 6.5 and 2.8, 36 degrees apart, starting straight up
        // from the centre.
        for (int i = 0; i < 10; ++i) {
            const double r = (i % 2 == 0) ? 6.5 : 2.8;
            const double a = -M_PI / 2 + i * M_PI / 5;
            const QPointF pt(8 + r * std::cos(a), 8.5 + r * std::sin(a));
            if (i == 0)
                star.moveTo(pt);
            else
                star.lineTo(pt);
        }
        star.closeSubpath();
        p.setPen(QPen(QColor(170, 130, 0), 1));
        p.setBrush(QColor(255, 220, 40));
        p.drawPath(star);
        break;
    }
    }
    return pm;
}

// Rows whose texts wrap: the height for the width of the row's column
// (the view's own measure takes the text as one unbroken line).
class WrappingDelegate : public QStyledItemDelegate {
public:
    explicit WrappingDelegate(QTreeView* view) : QStyledItemDelegate(view), m_view(view) {}
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        QStyleOptionViewItem o(option);
        // A rectangle of the column's width (a valid one: the style wraps only then).
        o.rect = QRect(0, 0, m_view->columnWidth(index.column()), 1);
        return QStyledItemDelegate::sizeHint(o, index);
    }

private:
    QTreeView* m_view;
};

int clampKind(int kind)
{
    // Out-of-range kinds map to MKNONE, which keeps every per-kind table lookup in bounds.
    return kind >= 0 && kind < TorvanMessageKindCount ? kind : MKNONE;
}

} // namespace

QIcon TorvanMessageKindIcon(int kind)
{
    // Each picture is drawn on its first request and cached. Every out-of-range kind shares
    // MKNONE's slot.
    static QIcon icons[TorvanMessageKindCount];
    QIcon& icon = icons[clampKind(kind)];
    if (icon.isNull())
        icon = QIcon(drawKindPicture(clampKind(kind)));
    return icon;
}

QColor TorvanMessageKindColor(int kind)
{
    switch (kind) {
    case MKERROR: return QColor(0xFF, 0x00, 0x00);
    case MKWARNING: return QColor(0x00, 0x00, 0xFF);
    case MKINFO: return QColor(0x00, 0x80, 0x00);
    case MKHINT: return QColor(0x80, 0x80, 0x80);
    default: return QColor(Qt::black);
    }
}

QString TorvanMessageKindGroupHeader(int kind)
{
    static const char* headers[] = { "None", "Error", "Warning", "Info", "Hint" };
    // The clamped kind indexes the table, so it needs one entry for every kind below
    // TorvanMessageKindCount.
    return QString::fromLatin1(headers[clampKind(kind)]);
}

TTorvanMessagesList::TTorvanMessagesList(QWidget* parent) : QTreeWidget(parent)
{
    setColumnCount(2);
    setHeaderLabels({ QString(), QString() });
    header()->setStretchLastSection(true);
    // Column 0 has a fixed width of 160 that resizeEvent puts back, and the last column takes the
    // rest.
    header()->resizeSection(0, 160);
    setRootIsDecorated(false);
    setUniformRowHeights(true);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setSelectionBehavior(QAbstractItemView::SelectItems);
    setMouseTracking(true);
    setExpandsOnDoubleClick(false);
    setIconSize(QSize(16, 16));
    // Headers are created here but added only when they receive rows. Being enabled but not
    // selectable, they never become the selected item.
    for (int k = 0; k < TorvanMessageKindCount; ++k) {
        auto* g = new QTreeWidgetItem;
        g->setText(0, TorvanMessageKindGroupHeader(k));
        g->setIcon(0, TorvanMessageKindIcon(k));
        g->setData(0, KindRole, k);
        g->setFlags(Qt::ItemIsEnabled);
        QFont f = font();
        f.setBold(true);
        g->setFont(0, f);
        m_groups[k] = g;
    }
}

TTorvanMessagesList::~TTorvanMessagesList()
{
    // Groups that are not in the tree hold no rows and belong to nobody else.
    for (QTreeWidgetItem* g : m_groups)
        if (indexOfTopLevelItem(g) < 0)
            delete g;
    // Rows still in the tree are deleted with it. Only detached ones are freed here.
    for (QTreeWidgetItem* row : m_rows)
        if (!row->treeWidget())
            delete row;
}

int TTorvanMessagesList::RowKind(const QTreeWidgetItem* row)
{
    // A group header answers with its own kind too. A null row gives MKNONE.
    return row ? row->data(0, KindRole).toInt() : MKNONE;
}

TTorvanMessageData* TTorvanMessagesList::RowData(const QTreeWidgetItem* row)
{
    // The pointer is stored as an integer. A row without data yields 0 and so nullptr.
    return row ? reinterpret_cast<TTorvanMessageData*>(row->data(0, DataRole).value<quintptr>()) : nullptr;
}

QString TTorvanMessagesList::RowShortText(const QTreeWidgetItem* row)
{
    return row ? row->text(1) : QString();
}

QString TTorvanMessagesList::RowToolTip(const QTreeWidgetItem* row)
{
    if (!row)
        return QString();
    const QVariant full = row->data(0, FullTextRole);
    // Trimming drops the two blanks that AddMessage appends to the shown text.
    return (full.isValid() ? full.toString() : row->text(1)).trimmed();
}

void TTorvanMessagesList::StyleRow(QTreeWidgetItem* row) const
{
    // Flat view shows a bold caption in the kind's colour with the kind's picture. Group view
    // shows a plain caption and no picture, since the header carries them.
    const int kind = RowKind(row);
    QFont captionFont = font();
    captionFont.setBold(!m_groupView);
    row->setFont(0, captionFont);
    row->setForeground(0, m_groupView ? palette().color(QPalette::Text) : TorvanMessageKindColor(kind));
    QFont textFont = font();
    textFont.setItalic(true);
    row->setFont(1, textFont);
    // The text column takes the kind's colour only when the caption is blank, so the message still
    // shows its kind.
    row->setForeground(1, row->text(0).trimmed().isEmpty() ? TorvanMessageKindColor(kind)
                                                            : palette().color(QPalette::Text));
    row->setIcon(0, m_groupView ? QIcon() : TorvanMessageKindIcon(kind));
}

void TTorvanMessagesList::AddMessage(int kind, const QString& caption, const QString& text, TTorvanMessageData* data)
{
    auto* row = new QTreeWidgetItem;
    row->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
    row->setData(0, KindRole, kind);
    row->setData(0, RowRole, true);
    // Example: "abc\r\ndef" finds the break at 3, so p becomes 4 and the short text is "abc...  ".
    // With no break, indexOf gives -1 and p becomes 0. A break at 150 is capped to 100, which
    // keeps 99 characters.
    row->setText(0, caption + QStringLiteral("  "));
    // The position of the first line break counts from 1, as the list's
    // short text keeps the characters in front of it, 99 at most.
    int p = int(text.indexOf(QLatin1String("\r\n"))) + 1;
    if (p > 100)
        p = 100;
    // The full text is stored only when trimming or joining line breaks changed it. Otherwise the
    // shown text already serves as the tool tip.
    if (m_wholeTexts) {
        QString whole = text.trimmed();
        whole.replace(QLatin1String("\r\n"), QLatin1String("\n"));
        row->setText(1, whole);
        if (whole != text)
            row->setData(0, FullTextRole, text);
    } else if (p > 0) {
        row->setText(1, text.left(p - 1) + QStringLiteral("...  "));
        row->setData(0, FullTextRole, text);
    } else {
        row->setText(1, text + QStringLiteral("  "));
    }
    // Only the pointer is kept; the caller stays the owner.
    if (data)
        row->setData(0, DataRole, QVariant::fromValue(reinterpret_cast<quintptr>(data)));
    const QString tip = RowToolTip(row);
    row->setToolTip(0, tip);
    row->setToolTip(1, tip);
    StyleRow(row);
    m_rows.append(row);
    // A header that is not yet in the tree brings on a full rebuild, which inserts it among the
    // other headers in kind order.
    if (m_groupView) {
        QTreeWidgetItem* g = m_groups[clampKind(kind)];
        g->addChild(row);
        if (indexOfTopLevelItem(g) < 0)
            PlaceRows();
    } else {
        addTopLevelItem(row);
    }
}

void TTorvanMessagesList::SetWholeTexts(bool on)
{
    // Wrapped rows take their heights from the column's width: laid out
    // again whenever the column changes.
    if (on && !m_wholeTexts) {
        // The delegate and the connection are set up only on the first switch on. Switching off
        // keeps them, and later switches on do not add them again.
        setItemDelegate(new WrappingDelegate(this));
        connect(header(), &QHeaderView::sectionResized, this, [this] { scheduleDelayedItemsLayout(); });
    }
    m_wholeTexts = on;
    setWordWrap(on);
    // Wrapped rows differ in height, so uniform row heights must be off.
    setUniformRowHeights(!on);
    setTextElideMode(on ? Qt::ElideNone : Qt::ElideRight);
}

void TTorvanMessagesList::ClearMessages()
{
    // Items are taken out of the tree before deletion, so neither the tree nor a header holds a
    // freed row. The headers survive for reuse.
    for (QTreeWidgetItem* g : m_groups)
        while (g->childCount() > 0)
            g->takeChild(0);
    while (topLevelItemCount() > 0)
        takeTopLevelItem(0);
    qDeleteAll(m_rows);
    m_rows.clear();
}

void TTorvanMessagesList::PlaceRows()
{
    // Take every row and group out, then hang them in again in the current view.
    for (QTreeWidgetItem* g : m_groups)
        while (g->childCount() > 0)
            g->takeChild(0);
    while (topLevelItemCount() > 0)
        takeTopLevelItem(0);
    for (QTreeWidgetItem* row : m_rows)
        StyleRow(row);
    // Flat view restores the rows in the order they were added.
    if (!m_groupView) {
        addTopLevelItems(m_rows);
        return;
    }
    for (QTreeWidgetItem* row : m_rows)
        m_groups[clampKind(RowKind(row))]->addChild(row);
    // Headers are added in kind order, and only those with rows. Each is expanded so its messages
    // show.
    for (QTreeWidgetItem* g : m_groups)
        if (g->childCount() > 0) {
            addTopLevelItem(g);
            g->setExpanded(true);
        }
}

void TTorvanMessagesList::SetGroupView(bool on)
{
    // Returning on the same mode avoids a needless rebuild of the whole tree.
    if (m_groupView == on)
        return;
    m_groupView = on;
    setRootIsDecorated(on);
    PlaceRows();
}

void TTorvanMessagesList::SetRowSelect(bool on)
{
    m_rowSelect = on;
    // Row selection highlights both columns and draws the focus across the whole row.
    setSelectionBehavior(on ? QAbstractItemView::SelectRows : QAbstractItemView::SelectItems);
    setAllColumnsShowFocus(on);
}

void TTorvanMessagesList::resizeEvent(QResizeEvent* event)
{
    QTreeWidget::resizeEvent(event);
    header()->resizeSection(0, 160);
}

void TTorvanMessagesList::mouseDoubleClickEvent(QMouseEvent* event)
{
    // The base class runs first, so the selection reflects this click before the current item is
    // checked.
    QTreeWidget::mouseDoubleClickEvent(event);
    QTreeWidgetItem* hit = itemAt(event->position().toPoint());
    // Only rows count: empty space and group headers call nothing.
    if (!hit || !hit->data(0, RowRole).toBool() || !OnItemDblClick)
        return;
    QTreeWidgetItem* selected = currentItem();
    // The current item must be a selected message row, not a header, before the callback gets it.
    if (!selected || !selected->isSelected() || !selected->data(0, RowRole).toBool())
        return;
    OnItemDblClick(this, selected);
}
