/*
 * Keeps characters that the zen::xml checks reject out of text fields. GuardTextEntries hooks each
 * line edit, plain-text edit and rich-text edit under a widget. After a user edit, bad characters
 * are removed on a later event-loop turn and a message names the field by its caption.
 * FindTextEntryFault returns the first field whose text CheckText faults, with a message.
 * TextEntryCaption finds a caption through a buddy label or the surrounding layout.
 */
#include "TextEntryGuard_U.h"

#include "ProgramServices_U.h"
#include "TorvanCombo.h"
#include "XmlText.h"

#include <QAbstractSpinBox>
#include <QComboBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextDocumentFragment>
#include <QTextEdit>
#include <QTimer>

using zen::xml::CheckText;
using zen::xml::TextFault;

namespace {

// Marks a widget as already hooked, so guarding a window again does not connect the handlers twice
// and show each message twice.
const char* const GuardedProperty = "zenTextEntryGuarded";

QString CharacterCode(char32_t c)
{
    // Hexadecimal in upper case, padded to four digits but never cut: 0x1F gives "001F" and
    // 0x1F600 gives "1F600".
    return QString::number(uint(c), 16).toUpper().rightJustified(4, QLatin1Char('0'));
}

QString CleanCaption(const QLabel* label)
{
    // Rich-text captions become plain text, ampersands are removed and trailing colons dropped, so
    // "&Email:" becomes "Email".
    QString text = label->text();
    if (Qt::mightBeRichText(text))
        text = QTextDocumentFragment::fromHtml(text).toPlainText();
    text.remove(QLatin1Char('&'));
    text = text.simplified();
    while (text.endsWith(QLatin1Char(':')))
        text.chop(1);
    return text.trimmed();
}

// "Pole „Email”: " before a message about a field with a caption.
QString FieldPrefix(const QWidget* field)
{
    const QString caption = TextEntryCaption(field);
    return caption.isEmpty() ? QString() : QStringLiteral("Pole „%1”: ").arg(caption);
}

QString TakenOutMessage(const QWidget* field, char32_t character)
{
    const QString prefix = FieldPrefix(field);
    const QString text = QStringLiteral("tekst zawierał niedozwolony znak (kod U+%1), którego program nie może "
                                        "zapisać; znak został usunięty.")
                             .arg(CharacterCode(character));
    // Without a caption the text opens the message, so its first letter is made a capital.
    return prefix.isEmpty() ? text.left(1).toUpper() + text.mid(1) : prefix + text;
}

// The first character a document cannot carry, or 0.
char32_t FirstForbidden(QStringView text)
{
    const TextFault fault = CheckText(text);
    if (fault.kind == TextFault::Kind::Character)
        return fault.character;
    // A length fault can still hide a bad character, so the text is compared with its cleaned
    // form, and the first position where they part holds it; for "abXc" cleaned to "abc" that is
    // index 2.
    if (fault.kind == TextFault::Kind::Length) {
        const QString clean = zen::xml::WithoutNonXmlCharacters(text);
        if (clean.size() != text.size())
            for (qsizetype i = 0; i < text.size(); ++i)
                if (i >= clean.size() || text[i] != clean[i])
                    return text[i].unicode();
    }
    return 0;
}

void GuardLineEdit(QLineEdit* edit, TMessageBox* messages)
{
    // textEdited fires only for the user's own edits and not for setText, so the cleaning below
    // does not start this handler again.
    QObject::connect(edit, &QLineEdit::textEdited, edit, [edit, messages](const QString& text) {
        const char32_t forbidden = FirstForbidden(text);
        if (!forbidden)
            return;
        // Taken out once the edit is over, so that the edit's own signals
        // end first and the last text the field reports is the clean one.
        QTimer::singleShot(0, edit, [edit, messages, forbidden] {
            // The text is read again because it may have changed since the signal; if it is clean
            // by now, nothing happens.
            const QString now = edit->text();
            const QString clean = zen::xml::WithoutNonXmlCharacters(now);
            if (clean.size() == now.size())
                return;
            const int cursor = edit->cursorPosition();
            // The cursor moves back by the characters removed before it: with X forbidden, "abXcd"
            // and the cursor at 4 lose one character before it, and the cursor ends at 3.
            const int removedBefore =
                int(cursor - zen::xml::WithoutNonXmlCharacters(QStringView(now).left(cursor)).size());
            edit->setText(clean);
            edit->setCursorPosition(cursor - removedBefore);
            messages->ShowInformation(TakenOutMessage(edit, forbidden), 1);
        });
    });
}

// Removes from the document every character a document cannot carry, as
// one step of undo; the first one removed, or 0 when there was none.
char32_t TakeOutOfDocument(QTextDocument* document)
{
    const QString text = document->toPlainText();
    char32_t first = 0;
    QTextCursor cursor(document);
    bool editing = false;
    // From the end, so that the places before stay where they are.
    for (qsizetype i = text.size() - 1; i >= 0; --i) {
        const QChar c = text[i];
        char32_t code = c.unicode();
        qsizetype length = 1;
        // A surrogate pair is treated as one code point of length 2; a surrogate without its
        // partner is never accepted and is removed alone.
        if (c.isLowSurrogate() && i > 0 && text[i - 1].isHighSurrogate()) {
            code = QChar::surrogateToUcs4(text[i - 1], c);
            --i;
            length = 2;
        }
        if (!QChar::isSurrogate(code) && zen::xml::IsXmlCharacter(code))
            continue;
        // The edit block opens only at the first removal, so a clean document adds no undo step.
        if (!editing) {
            cursor.beginEditBlock();
            editing = true;
        }
        cursor.setPosition(int(i));
        cursor.setPosition(int(i + length), QTextCursor::KeepAnchor);
        cursor.removeSelectedText();
        // Because the walk runs backwards, the last value stored is the earliest bad character in
        // the text.
        first = code;
    }
    if (editing)
        cursor.endEditBlock();
    return first;
}

void GuardMemo(QWidget* memo, QTextDocument* document, TMessageBox* messages)
{
    QObject::connect(document, &QTextDocument::contentsChange, memo,
                     [memo, document, messages](int from, int, int added) {
                         // Removals add nothing, so the guard's own clean-up does not come back
                         // here.
                         if (added <= 0)
                             return;
                         QTextCursor range(document);
                         range.setPosition(from);
                         // The last cursor position is characterCount() - 1, since the count
                         // includes the closing paragraph separator; a document holding "abc" has
                         // count 4 and end 3.
                         range.setPosition(qMin(from + added, document->characterCount() - 1),
                                           QTextCursor::KeepAnchor);
                         if (!FirstForbidden(range.selectedText()))
                             return;
                         // Only the changed range is checked, but the whole document is cleaned
                         // later, after the change that triggered this is complete.
                         QTimer::singleShot(0, memo, [memo, document, messages] {
                             if (const char32_t first = TakeOutOfDocument(document))
                                 messages->ShowInformation(TakenOutMessage(memo, first), 1);
                         });
                     });
}

bool Guard(QWidget* w)
{
    if (w->property(GuardedProperty).toBool())
        return false;
    w->setProperty(GuardedProperty, true);
    return true;
}

} // namespace

void GuardTextEntries(QWidget* root, TMessageBox& messages)
{
    if (!root)
        return;
    QList<QWidget*> widgets = root->findChildren<QWidget*>();
    // findChildren searches all descendants; the root is added so that a single field can be
    // guarded directly, and line edits inside combo and spin boxes are guarded too.
    widgets.prepend(root);
    for (QWidget* w : widgets) {
        if (auto* edit = qobject_cast<QLineEdit*>(w)) {
            if (Guard(w))
                GuardLineEdit(edit, &messages);
        } else if (auto* plain = qobject_cast<QPlainTextEdit*>(w)) {
            if (Guard(w))
                GuardMemo(plain, plain->document(), &messages);
        } else if (auto* rich = qobject_cast<QTextEdit*>(w)) {
            if (Guard(w))
                GuardMemo(rich, rich->document(), &messages);
        }
    }
}

TTextEntryFault FindTextEntryFault(QWidget* root)
{
    if (!root)
        return {};
    for (QWidget* w : root->findChildren<QWidget*>()) {
        QString text;
        if (auto* edit = qobject_cast<QLineEdit*>(w))
            text = edit->text();
        else if (auto* plain = qobject_cast<QPlainTextEdit*>(w))
            text = plain->toPlainText();
        else if (auto* rich = qobject_cast<QTextEdit*>(w))
            text = rich->toPlainText();
        else
            continue;
        const TextFault fault = CheckText(text);
        if (!fault)
            continue;
        QWidget* field = w;
        // A line edit inside a combo box, spin box or TTorvanCombo is reported as its owner, the
        // widget the user sees.
        if (QWidget* owner = w->parentWidget();
            owner && (qobject_cast<QComboBox*>(owner) || qobject_cast<QAbstractSpinBox*>(owner)
                      || qobject_cast<TTorvanCombo*>(owner)))
            field = owner;
        const QString prefix = FieldPrefix(field);
        QString message = zen::xml::TextFaultMessage(fault);
        if (!prefix.isEmpty())
            message = prefix + message.left(1).toLower() + message.mid(1);
        return { field, message };
    }
    return {};
}

QString TextEntryCaption(const QWidget* field)
{
    if (!field)
        return {};
    const QWidget* w = field;
    if (QWidget* owner = field->parentWidget();
        owner && (qobject_cast<QComboBox*>(owner) || qobject_cast<QAbstractSpinBox*>(owner)
                  || qobject_cast<TTorvanCombo*>(owner)))
        w = owner;
    // A buddy label anywhere in the window takes precedence; the layout is searched only after
    // that.
    for (const QLabel* label : w->window()->findChildren<QLabel*>())
        if (label->buddy() == w)
            return CleanCaption(label);
    QWidget* parent = w->parentWidget();
    QLayout* layout = parent ? parent->layout() : nullptr;
    const int index = layout ? layout->indexOf(const_cast<QWidget*>(w)) : -1;
    if (index < 0)
        return {};
    if (auto* grid = qobject_cast<QGridLayout*>(layout)) {
        int row = 0, column = 0, rows = 0, columns = 0;
        grid->getItemPosition(index, &row, &column, &rows, &columns);
        // In a grid, a field in a later column takes the label in column 0 of its own row; a field
        // in column 0 gets no caption.
        if (column > 0)
            if (QLayoutItem* item = grid->itemAtPosition(row, 0))
                if (auto* label = qobject_cast<QLabel*>(item->widget()))
                    return CleanCaption(label);
        return {};
    }
    if (auto* form = qobject_cast<QFormLayout*>(layout)) {
        if (auto* label = qobject_cast<QLabel*>(form->labelForField(const_cast<QWidget*>(w))))
            return CleanCaption(label);
        return {};
    }
    // Other layouts take the nearest label placed before the field; spacers and nested layouts
    // have no widget and are passed over.
    for (int i = index - 1; i >= 0; --i)
        if (auto* label = qobject_cast<QLabel*>(layout->itemAt(i)->widget()))
            return CleanCaption(label);
    return {};
}
