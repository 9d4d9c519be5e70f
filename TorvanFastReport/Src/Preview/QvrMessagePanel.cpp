/*
 * Builds the bottom panel's two children, a read-only description pane and a message list, and
 * keeps each message's data object alive in a vector so that the list's rows can point at it.
 * AddMessage stores the object first and then hands its raw pointer to the list. ClearMessages and
 * the destructor empty the list before the objects can go. ArrangePanes reads the two show flags,
 * which the setters change without laying anything out, and splits the panel's width between the
 * parts that are shown. LoadCellDescription fills the description pane from a cell's description
 * lines.
 */
#include "QvrMessagePanel.h"

#include "QvrCustomCell.h"

#include <QTextEdit>
#include <algorithm>

TQvrMessagePanel::TQvrMessagePanel(QWidget* parent) : QWidget(parent)
{
    m_description = new QTextEdit(this);
    m_description->setObjectName(QStringLiteral("QvrCellDescription"));
    m_description->setReadOnly(true);
    m_description->setLineWrapMode(QTextEdit::WidgetWidth);
    m_description->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    m_description->hide();
    m_messages = new TTorvanMessagesList(this);
    m_messages->setObjectName(QStringLiteral("QvrMessages"));
    m_messages->SetRowSelect(true);
    m_messages->SetShowColumnHeaders(false);
    // A double-click is passed on only when the owner has set OnRowDblClick; the list argument the
    // lambda receives is dropped.
    m_messages->OnItemDblClick = [this](TTorvanMessagesList*, QTreeWidgetItem* row) {
        if (OnRowDblClick)
            OnRowDblClick(row);
    };
    m_messages->hide();
}

TQvrMessagePanel::~TQvrMessagePanel()
{
    // The rows point at the message objects; they go first.
    m_messages->ClearMessages();
}

void TQvrMessagePanel::ArrangePanes()
{
    const int w = width();
    const int h = height();
    m_description->setVisible(m_showCellDescription);
    m_messages->setVisible(m_showMessages);
    if (m_showMessages) {
        // With both parts shown the width is split and the odd pixel goes to the messages: a width
        // of 301 gives the description 150 and the list 151.
        const int half = w / 2;
        if (m_showCellDescription) {
            m_description->setGeometry(0, 0, half, h);
            m_messages->setGeometry(half, 0, w - half, h);
        } else {
            m_messages->setGeometry(0, 0, w, h);
        }
    } else {
        // Only the description is laid out here; when neither flag is set it is hidden anyway, so
        // its geometry does not matter.
        m_description->setGeometry(0, 0, w, h);
    }
}

bool TQvrMessagePanel::GroupMessages() const
{
    return m_messages->GroupView();
}

void TQvrMessagePanel::SetGroupMessages(bool group)
{
    m_messages->SetGroupView(group);
}

void TQvrMessagePanel::ClearMessages()
{
    // The rows go before the objects they point at, in the same order the destructor uses.
    m_messages->ClearMessages();
    m_messageObjects.clear();
}

void TQvrMessagePanel::AddMessage(int kind, const QString& caption, const QString& text, const QString& cellName,
                                  TQvrReport* report)
{
    // The object is stored before the row is added, so the pointer given to the list stays valid
    // for as long as the vector keeps it.
    m_messageObjects.push_back(std::make_unique<TQvrMessageObject>(cellName, report));
    m_messages->AddMessage(kind, caption, text, m_messageObjects.back().get());
}

// Counts the rows whose kind is any of the given ones; an empty list of kinds counts nothing.
int TQvrMessagePanel::CountMessages(std::initializer_list<int> kinds) const
{
    int n = 0;
    for (int i = 0; i < m_messages->RowCount(); ++i)
        if (std::find(kinds.begin(), kinds.end(), TTorvanMessagesList::RowKind(m_messages->Row(i))) != kinds.end())
            ++n;
    return n;
}

TQvrMessageObject* TQvrMessagePanel::MessageOf(QTreeWidgetItem* row)
{
    // Rows whose data is not a message object, such as group headers, give nullptr.
    return dynamic_cast<TQvrMessageObject*>(TTorvanMessagesList::RowData(row));
}

void TQvrMessagePanel::LoadCellDescription(const TQvrCustomCell* cell)
{
    m_description->clear();
    if (!cell)
        return;
    // The lines are joined with CR LF for the checks; the plain text branch joins them again with
    // LF only.
    const QString text = cell->CellDescription.join(QStringLiteral("\r\n"));
    if (text.trimmed().isEmpty())
        return;
    // RTF is recognised by its prefix after trimming, so leading spaces or blank lines do not hide
    // it.
    if (text.trimmed().startsWith(QLatin1String("{\\rtf"))) {
        // Descriptions written as RTF: shown through the engine's reader of rich text.
        TfrxRichView reader;
        // The reader is given the text as the hexadecimal form of its UTF-8 bytes.
        reader.RichData = QString::fromLatin1(text.toUtf8().toHex());
        m_description->setPlainText(reader.PlainText());
    } else if (Qt::mightBeRichText(text)) {
        m_description->setHtml(text);
    } else {
        m_description->setPlainText(cell->CellDescription.join(QLatin1Char('\n')));
    }
}
