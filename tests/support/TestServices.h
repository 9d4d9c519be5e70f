#pragma once
// The program's services for tests: a message box that the test answers,
// maker's services that record what was asked of them and reach nobody, and
// default options. Link zen_data to use it.
#include "ProgramServices_U.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <deque>
#include <functional>

namespace zen::test {

// Records every message and answers with the queued button numbers, then
// with the default answer.
class AnsweringMessageBox : public TMessageBox {
public:
    struct Message {
        TMessagePicture picture;
        QString title;
        QString text;
        QStringList captions; // the non-empty ones, in order
    };

    int ShowMessageBox(TMessagePicture picture, const QString& title, const QString& text, const QString& caption1,
                       const QString& caption2, const QString& caption3, const QString& caption4, int, int, bool,
                       const QString&) override
    {
        QStringList captions;
        for (const QString& c : {caption1, caption2, caption3, caption4})
            if (!c.isEmpty())
                captions << c;
        messages << Message{picture, title, text, captions};
        if (onMessage)
            onMessage(messages.constLast());
        if (answers.empty())
            return defaultAnswer;
        const int answer = answers.front();
        answers.pop_front();
        return answer;
    }
    QString ApplicationTitle() const override { return QStringLiteral("Zenobar 2017"); }
    void Beep() override { ++beeps; }

    QStringList texts() const
    {
        QStringList out;
        for (const Message& m : messages)
            out << m.text;
        return out;
    }

    QList<Message> messages;
    // Called with every message as it is shown.
    std::function<void(const Message&)> onMessage;
    std::deque<int> answers;
    int defaultAnswer = 1;
    int beeps = 0;
};

// Maker's services without an address (unless a test sets one): every call
// is recorded and fails.
class RecordingMakerServices : public TMakerServices {
public:
    bool HasAddress() const override { return address; }
    QUrl Address(const QString&, const TFormFields&) const override { return {}; }
    bool Get(const QString& path, const TFormFields&, QByteArray*) override
    {
        calls << QStringLiteral("GET ") + path;
        return false;
    }
    bool PostForm(const QString& path, const TFormFields&) override
    {
        calls << QStringLiteral("POST ") + path;
        return false;
    }
    void OpenPage(const QString& path, const TFormFields&) override { calls << QStringLiteral("PAGE ") + path; }

    QStringList calls;
    bool address = false;
};

// A whole set of services over an optional database module, its settings
// read as the program reads them at start. Hand `services` to what needs them.
class TestServices {
public:
    explicit TestServices(TdmBazaDanych* database = nullptr, const QString& version = QStringLiteral("0.1.0.0"))
        : services(options, openSet, messages, maker, database, version)
    {
        services.ReadSettings();
    }

    TOpcjeProgramu options;
    TOpenSetState openSet;
    AnsweringMessageBox messages;
    RecordingMakerServices maker;
    TProgramServices services;
};

} // namespace zen::test
