#pragma once
// The form editor's bottom panel: the selected cell's description on the left
// and the list of messages about the set on the right (either may be hidden;
// alone it takes the whole panel). Each message row carries the form and the
// cell it is about, so that a double-click can bring that cell up.
#include "TorvanMessagesList.h"

#include <QWidget>
#include <functional>
#include <initializer_list>
#include <memory>
#include <vector>

class QTextEdit;
class TQvrCustomCell;
class TQvrReport;

// The data of one message row: the form and the cell it is about.
class TQvrMessageObject : public TTorvanMessageData {
public:
    TQvrMessageObject(const QString& cellName, TQvrReport* report) : CellName(cellName), Report(report) {}
    QString CellName;
    TQvrReport* Report = nullptr; // not owned
};

class TQvrMessagePanel : public QWidget {
    Q_OBJECT
public:
    explicit TQvrMessagePanel(QWidget* parent);
    ~TQvrMessagePanel() override;

    bool ShowMessages() const { return m_showMessages; }
    void SetShowMessages(bool show) { m_showMessages = show; }
    bool ShowCellDescription() const { return m_showCellDescription; }
    void SetShowCellDescription(bool show) { m_showCellDescription = show; }
    // Either part is shown.
    bool Wanted() const { return m_showMessages || m_showCellDescription; }
    // Shows the parts asked for and places them in the panel's rectangle.
    void ArrangePanes();

    bool GroupMessages() const;
    void SetGroupMessages(bool group);
    void ClearMessages();
    void AddMessage(int kind, const QString& caption, const QString& text, const QString& cellName, TQvrReport* report);
    int CountMessages(std::initializer_list<int> kinds) const;
    // The message of a row, or nullptr for a group header.
    static TQvrMessageObject* MessageOf(QTreeWidgetItem* row);
    // A double-click on a row.
    std::function<void(QTreeWidgetItem* row)> OnRowDblClick;

    // Shows the description of a cell (plain text, HTML or RTF); empty for none.
    void LoadCellDescription(const TQvrCustomCell* cell);

    TTorvanMessagesList* Messages() const { return m_messages; }
    QTextEdit* CellDescriptionPane() const { return m_description; }

private:
    QTextEdit* m_description;
    TTorvanMessagesList* m_messages;
    bool m_showMessages = false;
    bool m_showCellDescription = false;
    std::vector<std::unique_ptr<TQvrMessageObject>> m_messageObjects;
};
