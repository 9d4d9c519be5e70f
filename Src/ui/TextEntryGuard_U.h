#pragma once
// What the user types or pastes into a text field ends up in a document (a
// saved set, an e-declaration) or in a database row that later goes into
// one, and a document cannot carry most control characters (XmlText.h). So:
//  - GuardTextEntries watches the line edits and text memos of a window or
//    a wizard step: a character a document cannot carry that the user pastes
//    or drops into one is taken out again at once, and the user is told so;
//  - before a window or a step keeps what its fields hold, FindTextEntryFault
//    names the first field whose text still cannot be kept (a text put there
//    by the program, or one too long), and the caller refuses to go on with
//    its message, the field focused. Nothing the user typed is lost: the
//    window stays with its fields as they were.
#include <QString>

class QWidget;
class TMessageBox;

// Guards every line edit (the edits of combos and spin boxes among them)
// and text memo under root that is not guarded yet; called again after new
// fields were made. The message box tells the user what was taken out.
void GuardTextEntries(QWidget* root, TMessageBox& messages);

struct TTextEntryFault {
    QWidget* field = nullptr;
    // Names the field by its caption when it has one.
    QString message;
    explicit operator bool() const { return field != nullptr; }
};

// The first text field under root (in the order of creation) whose text a
// document cannot keep; no field when every one can be kept.
TTextEntryFault FindTextEntryFault(QWidget* root);
// The caption of a field: the label that names it (its buddy, the first
// column of its grid row, or the label before it in its row), without the
// accelerator mark and the closing colon; empty when none does.
QString TextEntryCaption(const QWidget* field);
