#pragma once
// Typing any text into a control key by key, Polish letters included (the
// test library's own key clicks take Latin-1 letters only): each character
// is sent as a key press carrying that text, so that the control's key
// filters see it as a typed key. Link Qt Widgets to use it.
#include <QApplication>
#include <QKeyEvent>
#include <QString>
#include <QWidget>

namespace zen::test {

inline void TypeKeys(QWidget* control, const QString& text)
{
    for (QChar c : text) {
        QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(c));
        QApplication::sendEvent(control, &press);
        QKeyEvent release(QEvent::KeyRelease, Qt::Key_unknown, Qt::NoModifier, QString(c));
        QApplication::sendEvent(control, &release);
    }
}

} // namespace zen::test
