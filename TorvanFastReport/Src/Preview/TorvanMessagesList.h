#pragma once
// The list of messages at the bottom of the form editor: one row per message
// with the kind's picture, a short caption and the first line of the text; the
// whole text is the row's tool tip, and a double-click hands the row to the
// owner.
#include "TorvanMessageKinds.h"

#include <QColor>
#include <QIcon>
#include <QString>
#include <QTreeWidget>
#include <functional>

// The data a caller attaches to a row; the list never frees it.
class TTorvanMessageData {
public:
    virtual ~TTorvanMessageData() = default;
};

// The picture of a message kind (16 by 16 pixels, drawn), and its colour and
// group header.
QIcon TorvanMessageKindIcon(int kind);
QColor TorvanMessageKindColor(int kind);
QString TorvanMessageKindGroupHeader(int kind);

class TTorvanMessagesList : public QTreeWidget {
    Q_OBJECT
public:
    explicit TTorvanMessagesList(QWidget* parent = nullptr);
    ~TTorvanMessagesList() override;

    // Adds a row: the caption followed by two blanks; the text up to its first
    // line break (at most 99 characters, then "...  "), or the whole text and
    // two blanks when it has no line break.
    void AddMessage(int kind, const QString& caption, const QString& text, TTorvanMessageData* data = nullptr);
    // Removes every row (the attached data is left to its owner).
    void ClearMessages();

    int RowCount() const { return int(m_rows.size()); }
    QTreeWidgetItem* Row(int index) const { return m_rows.at(index); }
    static int RowKind(const QTreeWidgetItem* row);
    static TTorvanMessageData* RowData(const QTreeWidgetItem* row);
    // The text the row shows in its second column and its tool tip.
    static QString RowShortText(const QTreeWidgetItem* row);
    static QString RowToolTip(const QTreeWidgetItem* row);

    bool GroupView() const { return m_groupView; }
    void SetGroupView(bool on);
    bool ShowColumnHeaders() const { return !isHeaderHidden(); }
    void SetShowColumnHeaders(bool on) { setHeaderHidden(!on); }
    bool RowSelect() const { return m_rowSelect; }
    void SetRowSelect(bool on);
    // Rows added afterwards show their whole text, line breaks kept and
    // long lines wrapped at the column's edge, instead of the first line.
    bool WholeTexts() const { return m_wholeTexts; }
    void SetWholeTexts(bool on);

    // A double click that hits a row while a row is selected.
    std::function<void(TTorvanMessagesList* list, QTreeWidgetItem* row)> OnItemDblClick;

protected:
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void StyleRow(QTreeWidgetItem* row) const;
    void PlaceRows();
    QList<QTreeWidgetItem*> m_rows;
    QTreeWidgetItem* m_groups[TorvanMessageKindCount] = {};
    bool m_groupView = false;
    bool m_rowSelect = false;
    bool m_wholeTexts = false;
};
