// The names the program proposes for PDF files, and proposed names made fit
// to be a file's name.
#include "DrukExportPDF_U.h"

#include <gtest/gtest.h>

namespace {

// A fixed date rather than the clock, so every expected name ends the same way on each run; it
// shows up in the names as 2018-3-5.
const QDate kToday(2018, 3, 5);

TEST(PdfName, UnsafeCharactersOfAProposedNameAreReplaced)
{
    // Each pair is a proposed name and what SafeFileName must return. Slash, backslash, colon,
    // star, question mark, quote, angle brackets, bar, tab and newline each become a dash. Blanks
    // and dots at either end are dropped, while Polish letters and brackets stay. A name that is
    // left empty becomes "Druk PDF".
    const std::pair<const char*, const char*> cases[] = {
        { "Jan Kowalski - PIT/B za rok 2017 - 2018-3-5", "Jan Kowalski - PIT-B za rok 2017 - 2018-3-5" },
        { "a\\b:c*d?e\"f<g>h|i", "a-b-c-d-e-f-g-h-i" },
        { "tab\there\nnew", "tab-here-new" },
        { "  ..ukryty. ", "ukryty" },
        { "Zażółć gęślą jaźń (kopia)", "Zażółć gęślą jaźń (kopia)" },
        { "", "Druk PDF" },
        { " . ", "Druk PDF" },
    };
    // The proposed name goes into the failure message, so a failing row can be told apart within
    // the loop.
    for (const auto& [proposed, safe] : cases)
        EXPECT_EQ(SafeFileName(QString::fromUtf8(proposed)), QString::fromUtf8(safe)) << proposed;
}

TEST(PdfName, NamesOfTheFormTheSetAndThePreview)
{
    EXPECT_EQ(PdfNameDate(QDate(2018, 12, 31)), QStringLiteral("2018-12-31"));
    // The name of a single form and the name of a set differ only in the middle part: the form's
    // name, or "Deklaracje".
    EXPECT_EQ(PdfNameForForm(QStringLiteral("Jan"), QStringLiteral("Kowalski"), QStringLiteral("PIT-37"), kToday),
              QStringLiteral("Jan Kowalski - PIT-37 za rok 2017 - 2018-3-5"));
    EXPECT_EQ(PdfNameForSet(QStringLiteral("Jan"), QStringLiteral("Kowalski"), kToday),
              QStringLiteral("Jan Kowalski - Deklaracje za rok 2017 - 2018-3-5"));

    const QString none = QStringLiteral("Druk PDF za rok 2017 - 2018-3-5");
    // A name that is given, with the second argument true, is returned as it stands, and the
    // person and form are ignored.
    EXPECT_EQ(PdfNameForPreview(QStringLiteral("UPO"), true, QStringLiteral("Jan"), QStringLiteral("Kowalski"),
                                QStringLiteral("PIT-37"), kToday),
              QStringLiteral("UPO"));
    // With the second argument false, or with the surname missing, the name falls back to the one
    // in none.
    EXPECT_EQ(PdfNameForPreview({}, false, QStringLiteral("Jan"), QStringLiteral("Kowalski"), {}, kToday), none);
    EXPECT_EQ(PdfNameForPreview({}, true, QStringLiteral("Jan"), {}, QStringLiteral("PIT-37"), kToday), none);
    // The slash of PIT/O stays in the proposed name here, unlike in what SafeFileName makes of it.
    EXPECT_EQ(PdfNameForPreview({}, true, QStringLiteral("Jan"), QStringLiteral("Kowalski"), QStringLiteral("PIT/O"), kToday),
              QStringLiteral("Jan Kowalski - PIT/O za rok 2017 - 2018-3-5"));
    // Without a form's name, nothing stands between the first dash and "za rok".
    EXPECT_EQ(PdfNameForPreview({}, true, QStringLiteral("Jan"), QStringLiteral("Kowalski"), {}, kToday),
              QStringLiteral("Jan Kowalski - za rok 2017 - 2018-3-5"));
}

} // namespace
