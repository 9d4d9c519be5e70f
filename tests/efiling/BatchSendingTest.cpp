// The batch's own pieces without its window: the document with
// authorisation data put together from a row, the receipt statuses, and the
// states a row goes through while it is sent.
#include "FilingFixture.h"
#include "WysylkaMasowa_U.h"
#include "XmlDom.h"

#include <gtest/gtest.h>

using zen::xml::XmlDocument;

namespace {

// Base address passed to BatchAuthorisationDocument; the element's namespace, expected to equal
// PodpNs, is derived from it.
const QString Portal = QStringLiteral("http://e-deklaracje.mf.gov.pl/");
const QString PodpNs = QStringLiteral("http://e-deklaracje.mf.gov.pl/Repozytorium/Definicje/Podpis/");

// Builds a PIT-37 identity with fixed names and birth date; only the identifier and amount vary.
// In the cases below, the eleven-digit identifier is written as PESEL and the ten-digit one as
// NIP.
TBatchIdentity identity(const QString& id, double amount)
{
    TBatchIdentity i;
    i.FormName = QStringLiteral("PIT-37");
    i.PeselNip = id;
    i.FirstName = QStringLiteral("Jan");
    i.Surname = QStringLiteral("Kowalski");
    i.BirthDate = QStringLiteral("1980-01-01");
    i.Amount = amount;
    return i;
}

} // namespace

// The input has line breaks and a comment after the root; the output must be a single line,
// rewritten with standalone="no", with everything after the root dropped and the element last
// inside the root.
TEST(BatchAuthorisation, ElementBeforeTheRootsEndOnOneLine)
{
    const QString document = QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<Deklaracja xmlns=\"urn:f\">\n"
                                            "<Naglowek/><Zalaczniki/></Deklaracja>\n<!-- after -->");
    struct Case {
        const char* id;
        double amount;
        const char* idElement;
        const char* amountText;
    };
    // Batch amounts carry no fixed decimals: 52000 stays "52000", 52000.5 gives "52000.5" and 0.25
    // gives "0.25", unlike the two-decimal Kwota of AuthorisationElement.
    const Case cases[] = {
        { "80010112345", 52000, "<podp:PESEL>80010112345</podp:PESEL>", "<podp:Kwota>52000</podp:Kwota>" },
        { "5260001246", 52000.5, "<podp:NIP>5260001246</podp:NIP>", "<podp:Kwota>52000.5</podp:Kwota>" },
        { "80010112345", 0.25, "<podp:PESEL>", "<podp:Kwota>0.25</podp:Kwota>" },
    };
    for (const Case& c : cases) {
        // SCOPED_TRACE attaches the identifier to every failure inside this iteration.
        SCOPED_TRACE(c.id);
        const QByteArray out = BatchAuthorisationDocument(document, identity(QString::fromLatin1(c.id), c.amount), Portal);
        EXPECT_TRUE(out.startsWith("<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"no\" ?><Deklaracja"));
        EXPECT_FALSE(out.contains('\n'));
        EXPECT_TRUE(out.endsWith("</podp:DaneAutoryzujace></Deklaracja>")) << out.constData();
        EXPECT_FALSE(out.contains("after"));
        EXPECT_TRUE(out.contains(c.idElement));
        EXPECT_TRUE(out.contains(c.amountText));
        const XmlDocument parsed = XmlDocument::parse(out);
        ASSERT_FALSE(parsed.isNull());
        // The element is looked up by local name, so its prefix does not matter; its namespace is
        // checked on its own line.
        const auto element = parsed.root().firstChildByLocalName(QStringLiteral("DaneAutoryzujace"));
        ASSERT_TRUE(element);
        EXPECT_EQ(element.namespaceUri(), PodpNs);
    }
}

TEST(BatchAuthorisation, RootsOfPayersAndRegistrationsAndMarkupInNames)
{
    // A payer's form: the element goes before the prefixed root's end.
    const QString pit11 = QStringLiteral("<?xml version=\"1.0\"?><tns:Deklaracja xmlns:tns=\"urn:p\"><tns:Naglowek/>"
                                         "</tns:Deklaracja>");
    // A prefixed root: the element must land before </tns:Deklaracja>, and the result must still
    // parse.
    const QByteArray payer = BatchAuthorisationDocument(pit11, identity(QStringLiteral("5260001246"), 1), Portal);
    EXPECT_TRUE(payer.endsWith("</podp:DaneAutoryzujace></tns:Deklaracja>"));
    EXPECT_FALSE(XmlDocument::parse(payer).isNull());

    TBatchIdentity zap = identity(QStringLiteral("80010112345"), 1);
    zap.FormName = QStringLiteral("ZAP-3");
    // The registration root ZgloszenieNIP is accepted too, and the element closes just before its
    // end tag.
    const QByteArray registration =
        BatchAuthorisationDocument(QStringLiteral("<ZgloszenieNIP xmlns=\"urn:z\"><A/></ZgloszenieNIP>"), zap, Portal);
    EXPECT_TRUE(registration.endsWith("</podp:DaneAutoryzujace></ZgloszenieNIP>"));

    // A name with markup characters stays text: the document still reads.
    TBatchIdentity odd = identity(QStringLiteral("80010112345"), 1);
    odd.Surname = QStringLiteral("Kowalski & <Syn>");
    // Markup characters in the surname must be escaped as text, so the document parses and the
    // surname reads back unchanged.
    const QByteArray escaped = BatchAuthorisationDocument(QStringLiteral("<Deklaracja><A/></Deklaracja>"), odd, Portal);
    const XmlDocument parsed = XmlDocument::parse(escaped);
    ASSERT_FALSE(parsed.isNull()) << escaped.constData();
    EXPECT_EQ(parsed.root().firstChildByLocalName(QStringLiteral("DaneAutoryzujace"))
                  .firstChildByLocalName(QStringLiteral("Nazwisko"))
                  .text(),
              odd.Surname);

    // No root: nothing to send.
    EXPECT_TRUE(BatchAuthorisationDocument(QStringLiteral("<Inny/>"), identity(QStringLiteral("1"), 1), Portal).isEmpty());
    // An end tag before any start tag also gives an empty result, so nothing is sent.
    EXPECT_TRUE(BatchAuthorisationDocument(QStringLiteral("</Deklaracja><Deklaracja>"), identity(QStringLiteral("1"), 1), Portal)
                    .isEmpty());
}

// The status is the text between the first two asterisks. 200 is a receipt; 302 and 306 are still
// processing; 408, 300 and 465 are refused; other codes such as 999 and 430 are unknown. An answer
// with no status gives an empty status, classified as refused.
TEST(BatchReceipts, StatusOfAnAnswerAndWhatItMeans)
{
    struct Case {
        const char* answer;
        const char* status;
        TBatchUpoKind kind;
    };
    const Case cases[] = {
        { "<upo/>*200*Przetwarzanie zakończone*", "200", TBatchUpoKind::Receipt },
        { "*302*Dokument w trakcie*", "302", TBatchUpoKind::Processing },
        { "*306*x*", "306", TBatchUpoKind::Processing },
        { "*408*Dokument zawiera błędy*", "408", TBatchUpoKind::Refused },
        { "*300*Brak dokumentu*", "300", TBatchUpoKind::Refused },
        { "*465*x*", "465", TBatchUpoKind::Refused },
        { "*999*x*", "999", TBatchUpoKind::Unknown },
        { "*430*x*", "430", TBatchUpoKind::Unknown },
        { "no asterisk at all", "", TBatchUpoKind::Refused },
        { "one*only", "", TBatchUpoKind::Refused },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.answer);
        const QString status = ExtractUpoStatus(QString::fromUtf8(c.answer));
        EXPECT_EQ(status, QString::fromLatin1(c.status));
        EXPECT_EQ(ClassifyUpoStatus(status), c.kind);
    }
}

TEST(BatchRowState, MarkedWhileSentNeverTwice)
{
    zen::test::FilingFixture f;
    ASSERT_TRUE(f.error.isEmpty()) << qPrintable(f.error);
    // AddPit37Row inserts one declaration row and returns its key; every state change below acts
    // on that row only.
    const qint64 row = f.AddPit37Row();
    TBatchRowState state(f.database.Database());

    // BeginSending marks the row by writing BatchSendingStatus into KOD_BLEDU.
    ASSERT_TRUE(state.BeginSending(row));
    EXPECT_EQ(f.Column(row, "KOD_BLEDU").toString(), BatchSendingStatus);
    // A refusal takes the mark away and nothing else.
    f.SetColumn(row, "NR_REF_UPO", QStringLiteral("keep"));
    // EndWithoutSending clears only the sending mark; NR_REF_UPO set just before is left as it
    // was.
    ASSERT_TRUE(state.EndWithoutSending(row));
    EXPECT_TRUE(f.Column(row, "KOD_BLEDU").isNull());
    EXPECT_EQ(f.Column(row, "NR_REF_UPO").toString(), QStringLiteral("keep"));

    ASSERT_TRUE(state.BeginSending(row));
    // StoreSent writes the reference number, clears the mark, sets CZY_TESTOWY from the last
    // argument (true gives 1) and fills DATA_WYS.
    ASSERT_TRUE(state.StoreSent(row, QStringLiteral("ref-1"), true));
    EXPECT_EQ(f.Column(row, "NR_REF").toString(), QStringLiteral("ref-1"));
    EXPECT_TRUE(f.Column(row, "KOD_BLEDU").isNull());
    EXPECT_EQ(f.Column(row, "CZY_TESTOWY").toInt(), 1);
    EXPECT_FALSE(f.Column(row, "DATA_WYS").toString().isEmpty());
    // A row with a reference number is never marked for sending again, and
    // ending without sending does not touch another status.
    EXPECT_FALSE(state.BeginSending(row));
    // With another status such as 408 in KOD_BLEDU, EndWithoutSending still succeeds and leaves
    // that status in place.
    f.SetColumn(row, "KOD_BLEDU", QStringLiteral("408"));
    ASSERT_TRUE(state.EndWithoutSending(row));
    EXPECT_EQ(f.Column(row, "KOD_BLEDU").toString(), QStringLiteral("408"));
}
