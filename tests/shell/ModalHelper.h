#pragma once
// Lets a test answer the modal windows that the code under test opens: each
// queued handler is called with the next modal window once it is shown.
#include <QApplication>
#include <QPointer>
#include <QTimer>
#include <QWidget>

#include <deque>
#include <functional>

class ModalAnswerer : public QObject {
public:
    using Handler = std::function<void(QWidget*)>;

    ModalAnswerer()
    {
        m_timer.setInterval(5);
        connect(&m_timer, &QTimer::timeout, this, &ModalAnswerer::poll);
    }

    // Queues a handler for the next modal window (one that is not the window
    // handled last).
    void answer(Handler h)
    {
        m_handlers.push_back(std::move(h));
        m_timer.start();
    }

    // Answers every modal window from now on with the same handler.
    void always(Handler h)
    {
        m_always = std::move(h);
        m_timer.start();
    }

    int answered() const { return m_answered; }
    bool pending() const { return !m_handlers.empty(); }
    // Names of the modal windows seen, in order.
    QStringList seen;

private:
    void poll()
    {
        QWidget* w = QApplication::activeModalWidget();
        if (!w || !w->isVisible() || w == m_last || (m_handlers.empty() && !m_always))
            return;
        m_last = w;
        Handler h;
        if (!m_handlers.empty()) {
            h = std::move(m_handlers.front());
            m_handlers.pop_front();
        } else {
            h = m_always;
        }
        if (m_handlers.empty() && !m_always)
            m_timer.stop();
        ++m_answered;
        seen << w->objectName();
        h(w);
    }

    QTimer m_timer;
    std::deque<Handler> m_handlers;
    Handler m_always;
    QPointer<QWidget> m_last; // a deleted window reads as none
    int m_answered = 0;
};
