// The receipt window on screen with hostile receipts and answers: every text
// from the gateway is shown as plain text, a long one does not grow the
// window, the check of the receipt is said plainly, and a long status text is
// cut, with a note, in a scrolling plain-text area; the message's printout
// takes the texts as plain text too.
#include "QvrReport.h"
#include "TestModalWindows.h"
#include "TestReceipts.h"
#include "TestServices.h"
#include "TestSupport.h"
#include "frmUPOShow_U.h"
#include "frxClass.h"

#include <QLabel>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QTest>
#include <QTextDocument>
#include <gtest/gtest.h>

using namespace zen::test;

namespace {

// Heading mixes a styled heading with a link, so a label that rendered rich text would show
// something other than the raw string the test expects back character for character.
const QString Heading = QStringLiteral("<h1 style=\"color:green;font-size:72pt\">PRZYJĘTO</h1><a href=\"http://x.test/\">link</a>");
// Picture is an image tag pointing at a local file; shown as plain text it appears as the tag
// itself and no image is loaded.
const QString Picture = QStringLiteral("<img src=\"/tmp/zen-receipt-picture.png\">");

class ReceiptWindow : public ::testing::Test {
protected:
    // Modal windows are routed through the answering stub in the constructor, before any
    // TfrmUPOShow is built from these services.
    ReceiptWindow() { services.services.Modal = &modal; }

    // show waits for the window to be exposed and paints it; the ASSERT inside returns only from
    // this helper, so the calling test goes on after it.
    void show(TfrmUPOShow& window)
    {
        window.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
        // Painting the whole window lays out every text.
        EXPECT_FALSE(window.grab().isNull());
    }

    AnsweringModalWindows modal;
    TestServices services;
};

// shoot saves a grab of the widget under the "efiling" artefact folder with the given file name.
void shoot(QWidget& w, const char* name)
{
    w.grab().save(artefactDir(QStringLiteral("efiling")) + QLatin1Char('/') + QLatin1String(name));
}

// valueLabels lists the labels whose texts come from the receipt or the answer; the first test
// checks every one of them for plain-text format.
QList<QLabel*> valueLabels(TfrmUPOShow& w)
{
    return { w.lblTytul,  w.lblInfoPodatnik, w.lblInfoDeklaracja, w.lblInfoData, w.lblIdentzfikator,
             w.lblNazwaPodmiotu, w.lblSkrot1, w.lblSkrot2, w.lblNazwa, w.lbldnia, w.lblStempel, w.lblNIP1,
             w.lblNIP2, w.lblUrzadSkarbowy, w.lblPodpis };
}

} // namespace

TEST_F(ReceiptWindow, MarkupPictureAndHugeTableShownAsPlainText)
{
    // Three receipt fields carry hostile markup; the 20000-row table is far longer than
    // ReceiptFieldLimit, so the text shown for it must be cut.
    const TUpoDane receipt = ReadReceiptDocument(receiptXml({ { QStringLiteral("NazwaStrukturyLogicznej"), Heading },
                                                              { QStringLiteral("SkrotDokumentu"), Picture },
                                                              { QStringLiteral("SkrotZlozonejStruktury"), tableMarkup(20000) } }));
    TfrmUPOShow window(services.services);
    // The extra texts put Picture and Heading into further labels, and lblInfoPodatnik is later
    // expected to show Picture exactly as given.
    window.ShowReceipt(receipt, { Picture, Heading, QStringLiteral("2018-04-20T10:15:00") }, false);
    show(window);

    for (QLabel* label : valueLabels(window))
        EXPECT_EQ(label->textFormat(), Qt::PlainText) << qPrintable(label->objectName());
    EXPECT_EQ(window.lblNazwa->text(), Heading);
    EXPECT_EQ(window.lblSkrot1->text(), Picture);
    EXPECT_EQ(window.lblInfoPodatnik->text(), Picture);
    EXPECT_TRUE(window.lblSkrot2->text().startsWith(QStringLiteral("<table border=1><tr><td>wiersz")));
    // The cut keeps the start of the table markup, as the check above shows, and stays within
    // ReceiptFieldLimit characters.
    EXPECT_LE(window.lblSkrot2->text().size(), ReceiptFieldLimit);
    // The window keeps a size a screen holds.
    EXPECT_LE(window.width(), 1600);
    EXPECT_LE(window.height(), 1200);
    // The receipt breaks its schema, carries no signature, and says both.
    EXPECT_TRUE(window.lblPodpis->isVisible());
    // The unsigned receipt with overridden fields must get both notes in the one signature label,
    // which has to be visible.
    EXPECT_TRUE(window.lblPodpis->text().contains(QStringLiteral("nie jest zgodne ze schematem UPO")))
        << qPrintable(window.lblPodpis->text());
    EXPECT_TRUE(window.lblPodpis->text().contains(QStringLiteral("Poświadczenie nie jest podpisane")));
    shoot(window, "receipt_markup.png");
}

TEST_F(ReceiptWindow, TheCheckOfTheSignatureIsShown)
{
    TestPki pki;
    // receiptSigner gives an empty bundle on failure, with the reason in pki.error().
    const QByteArray bundle = receiptSigner(pki, QStringLiteral("upo"));
    ASSERT_FALSE(bundle.isEmpty()) << qPrintable(pki.error());
    const QByteArray signedXml = signedReceipt(receiptXml(), bundle);
    QByteArray changed = signedXml;
    // Changing one element after signing leaves the signature over other content, so this case
    // expects the invalid-signature warning in bold.
    changed.replace("<KodUrzedu>1433</KodUrzedu>", "<KodUrzedu>1471</KodUrzedu>");

    struct Case {
        QByteArray xml;
        const char* says;
        bool marked;
    };
    const Case cases[] = {
        { signedXml, "tożsamości podpisującego nie można potwierdzić", false },
        { changed, "UWAGA: podpis poświadczenia jest nieprawidłowy", true },
    };
    for (const Case& c : cases) {
        TfrmUPOShow window(services.services);
        // Each case builds its own window, so the bold font of the second cannot come from the
        // first.
        window.ShowReceipt(ReadReceiptDocument(c.xml), {}, true);
        show(window);
        EXPECT_TRUE(window.lblPodpis->text().contains(QString::fromUtf8(c.says))) << qPrintable(window.lblPodpis->text());
        EXPECT_EQ(window.lblPodpis->font().bold(), c.marked);
        EXPECT_EQ(window.lblIdentzfikator->text(), ReceiptReference);
    }
}

TEST_F(ReceiptWindow, LongStatusTextCutInAScrollingPlainTextArea)
{
    const QString markup = Heading + Picture + tableMarkup(3);
    QString text = markup;
    // Padding grows the text past 940000 characters, far over StatusTextLimit, so the memo must
    // cut it, add the "skrócono" note and stay under the limit plus 5000.
    while (text.size() < 940000)
        text += QStringLiteral("Dokument zawiera błędy. ");
    // The same answer string feeds the window and StatusMessageLines, so the screen and the
    // printout start from one text.
    const QString answer = QStringLiteral("*408*") + text + QStringLiteral("*");
    TfrmUPOShow window(services.services);
    window.ShowStatus(QStringLiteral("8636dfe903fa6b820000003f7b28f7e8"), answer, {}, true);
    show(window);

    ASSERT_TRUE(window.memoBlad->isVisible());
    const QString shown = window.memoBlad->toPlainText();
    EXPECT_TRUE(shown.contains(markup));
    EXPECT_TRUE(shown.contains(QStringLiteral("skrócono")));
    EXPECT_LT(shown.size(), StatusTextLimit + 5000);
    EXPECT_GT(window.memoBlad->verticalScrollBar()->maximum(), 0);
    // The first line keeps its colour.
    EXPECT_TRUE(window.memoBlad->document()->toHtml().contains(QStringLiteral("#d00000"), Qt::CaseInsensitive));

    // The message's printout renders the markup as the text it is.
    TQvrReport report;
    QString error;
    ASSERT_TRUE(FillStatusReport(StatusMessageLines(answer, true), QStringLiteral("UPO"), report, &error))
        << qPrintable(error);
    // The printout's rich view is looked up by its object name; a null result stops the test here.
    auto* rich = dynamic_cast<TfrxRichView*>(report.EngineReport()->FindObject(QStringLiteral("richTresc")));
    ASSERT_NE(rich, nullptr);
    const QString printed = rich->PlainText();
    // PlainText still holds the tags as characters, which shows the markup went into the printout
    // as text and was not parsed.
    EXPECT_TRUE(printed.contains(Heading + Picture)) << qPrintable(printed.left(400));
    EXPECT_TRUE(printed.contains(QStringLiteral("skrócono")));
    shoot(window, "receipt_long_status.png");
}
