// What the form editor does with text it cannot keep and with files it
// cannot read or write: a text XML cannot carry, typed or pasted into a cell,
// is refused with a warning and the cell keeps its value; every other text
// is stored and opens again equal; a damaged prepared-pages file, or one that
// cannot be written, gives a warning instead of ending the program.
#include "Cells_PIT37.h"
#include "EditorFixture.h"
#include "QvrCalcDataBaza_U.h"
#include "QvrCell.h"
#include "TypedTexts.h"

#include <QApplication>
#include <QDir>
#include <QLineEdit>
#include <QMessageBox>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

using namespace cells::PIT37;
using zen::test::EditorFixture;

namespace {

// Closes each message box the code under test opens and keeps its text.
class MessageCatcher : public QObject {
public:
    MessageCatcher()
    {
        connect(&m_timer, &QTimer::timeout, this, [this] {
            if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
                texts << box->text();
                box->accept();
            }
        });
        m_timer.start(5);
    }
    QStringList texts;

private:
    QTimer m_timer;
};

class PreviewFilesAndText : public ::testing::Test {
protected:
    void SetUp() override
    {
        f.addPit37();
        f.view->SetQvrReport(&f.pit37());
    }
    // Pastes into the cell's editor and commits with Enter.
    void enter(const QString& cell, const QString& text)
    {
        // A message box of the text before took the window's activation.
        QApplication::setActiveWindow(f.view.get());
        f.click(cell);
        ASSERT_EQ(f.view->EditorWidget(), f.editors->edtString);
        f.editors->edtString->clear();
        f.editors->edtString->insert(text);
        QTest::keyClick(f.editors->edtString, Qt::Key_Return);
    }
    EditorFixture f;
};

} // namespace

TEST_F(PreviewFilesAndText, TypedTextIsStoredEqualOrRefusedWithAWarning)
{
    auto* cell = dynamic_cast<TQvrCellString*>(f.pit37().FindCell(kom_pit37_inne));
    ASSERT_NE(cell, nullptr);
    ASSERT_FALSE(cell->ValueUpperCase);
    MessageCatcher messages;
    enter(kom_pit37_inne, QStringLiteral("poprzednia"));
    ASSERT_EQ(cell->GetValueAsString(), QStringLiteral("poprzednia"));

    for (const zen::test::TypedText& t : zen::test::RefusedTexts()) {
        // The editor itself takes at most 32767 characters: the longer texts
        // never reach the cell.
        if (t.text.size() > f.editors->edtString->maxLength())
            continue;
        SCOPED_TRACE(t.what);
        messages.texts.clear();
        enter(kom_pit37_inne, t.text);
        EXPECT_EQ(cell->GetValueAsString(), QStringLiteral("poprzednia"));
        EXPECT_EQ(messages.texts, QStringList{ zen::xml::TextFaultMessage(zen::xml::CheckText(t.text)) })
            << messages.texts.join("|").toStdString();
    }

    for (const zen::test::TypedText& t : zen::test::KeptTexts()) {
        const QString typed = t.text.left(f.editors->edtString->maxLength());
        // The editor holds one line; what it keeps is stored and read back.
        if (typed.contains(QLatin1Char('\n')) || typed.contains(QLatin1Char('\r')))
            continue;
        SCOPED_TRACE(t.what);
        messages.texts.clear();
        enter(kom_pit37_inne, typed);
        EXPECT_TRUE(messages.texts.isEmpty());
        const QString stored = typed.trimmed();
        EXPECT_EQ(cell->GetValueAsString(), stored);

        // The form saved and opened again (as the store of an e-declaration keeps it).
        TQvrReport again;
        again.SetScript(f.pit37().SaveScript());
        EXPECT_EQ(again.FindCell(kom_pit37_inne)->GetValueAsString(), stored);
        // The set saved and opened again.
        f.pit37().SaveData();
        TKreatorDane reopened(f.services.services);
        ASSERT_TRUE(reopened.LoadFromText(f.store.SaveToText()));
        const QString key = TQvrCalcDataBaza::GetFormKey(f.pit37(), false);
        EXPECT_EQ(reopened.GetStepNode(key)->GetString(kom_pit37_inne), stored);
    }
}

TEST_F(PreviewFilesAndText, DamagedPreparedPagesFileGivesAWarning)
{
    QTemporaryDir dir;
    const int pages = f.view->GetPageCount();
    ASSERT_GT(pages, 0);
    const QString good = dir.filePath(QStringLiteral("dobry.fp3"));
    ASSERT_TRUE(f.view->SavePreparedPages(good));

    QFile original(good);
    ASSERT_TRUE(original.open(QIODevice::ReadOnly));
    const QByteArray bytes = original.readAll();
    const QList<QPair<const char*, QByteArray>> damaged{
        { "cut short", bytes.left(bytes.size() / 2) },
        { "not XML", QByteArray(5000, '\x01') },
        { "empty", QByteArray() },
        { "another root", "<TfrxReport/>" },
        { "entities", "<!DOCTYPE preparedreport [<!ENTITY a \"aaaa\">]><preparedreport>&a;</preparedreport>" },
    };
    MessageCatcher messages;
    for (const auto& [what, content] : damaged) {
        SCOPED_TRACE(what);
        const QString path = dir.filePath(QString::fromLatin1(what) + QStringLiteral(".fp3"));
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(content);
        file.close();
        messages.texts.clear();
        EXPECT_FALSE(f.view->LoadPreparedPages(path));
        ASSERT_EQ(messages.texts.size(), 1);
        EXPECT_TRUE(messages.texts.first().startsWith(QStringLiteral("Nie udało się wczytać przygotowanego raportu.\n\n")))
            << messages.texts.first().toStdString();
        EXPECT_EQ(f.view->GetPageCount(), pages);
    }
    messages.texts.clear();
    EXPECT_FALSE(f.view->LoadPreparedPages(dir.filePath(QStringLiteral("brak.fp3"))));
    EXPECT_EQ(messages.texts.size(), 1);

    // The good file still loads.
    messages.texts.clear();
    EXPECT_TRUE(f.view->LoadPreparedPages(good));
    EXPECT_TRUE(messages.texts.isEmpty());
    EXPECT_EQ(f.view->GetPageCount(), pages);
}

TEST_F(PreviewFilesAndText, PreparedPagesThatCannotBeWrittenGiveAWarning)
{
    QTemporaryDir dir;
    MessageCatcher messages;
    EXPECT_FALSE(f.view->SavePreparedPages(dir.filePath(QStringLiteral("brak/folderu/raport.fp3"))));
    ASSERT_EQ(messages.texts.size(), 1);
    EXPECT_TRUE(messages.texts.first().startsWith(QStringLiteral("Nie udało się zapisać przygotowanego raportu.\n\n")))
        << messages.texts.first().toStdString();
}
