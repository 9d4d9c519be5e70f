#pragma once
// Modal windows answered by the test: each window the code under test shows
// modally is shown without a modal loop, handed to the next queued answer
// (or the default one), and closed unless the answer closed it. No test can
// wait in a modal loop. Link Qt Widgets to use it.
#include "ProgramServices_U.h"

#include <QApplication>
#include <QDialog>
#include <QStringList>

#include <deque>
#include <functional>

namespace zen::test {

class AnsweringModalWindows : public TModalWindows {
public:
    using Answer = std::function<void(QDialog& window)>;

    int ShowModal(QDialog& window) override
    {
        shown << window.objectName();
        QWidget* before = QApplication::activeWindow();
        window.show();
        QApplication::processEvents();
        Answer answer = defaultAnswer;
        if (!answers.empty()) {
            answer = std::move(answers.front());
            answers.pop_front();
        }
        if (answer)
            answer(window);
        // A window the answer left open is closed as the user would close it.
        if (window.isVisible())
            window.hide();
        // The window that was active gets the activation back, as after a
        // modal loop.
        if (before)
            QApplication::setActiveWindow(before);
        return window.result();
    }

    // Names of the windows shown, in order.
    QStringList shown;
    std::deque<Answer> answers;
    // For a window with no queued answer; nothing: the window is closed.
    Answer defaultAnswer;
};

} // namespace zen::test
