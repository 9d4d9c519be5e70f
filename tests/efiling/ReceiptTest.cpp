// Receipts read by their schema as trees, their signature checked where the
// Ministry signs them, and the status message cut to a sane length.
#include "TestReceipts.h"
#include "TestSupport.h"
#include "UPO_U.h"

#include <QLocale>
#include <gtest/gtest.h>

using namespace zen::test;

namespace {

// Each test in the suite shares one PKI and one signer bundle. Both are static and are made once
// for the suite. The bundle is a signer "upo" issued by the authority "ca", so a test can trust
// "ca" and expect the bundle's signatures to chain to it.
class Receipts : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        pki = new TestPki;
        ASSERT_TRUE(pki->makeAuthority(QStringLiteral("ca"), QStringLiteral("Test CA")));
        // receiptSigner returns an empty array when the PKI cannot make the signer, so the next
        // assertion is what catches a failed setup and shows pki->error().
        bundle = receiptSigner(*pki, QStringLiteral("upo"), QStringLiteral("ca"));
        ASSERT_FALSE(bundle.isEmpty()) << qPrintable(pki->error());
    }
    static void TearDownTestSuite()
    {
        // pki comes from new in SetUpTestSuite. It is deleted after the last test and set to null
        // so that nothing keeps a dangling pointer.
        delete pki;
        pki = nullptr;
    }
    static TestPki* pki;
    static QByteArray bundle;
};
// Static data members that are not inline need these definitions outside the class.
TestPki* Receipts::pki = nullptr;
QByteArray Receipts::bundle;

} // namespace

TEST_F(Receipts, SignatureCheckedWhereTheReceiptIsSigned)
{
    const QByteArray signedXml = signedReceipt(receiptXml(), bundle);
    ASSERT_FALSE(signedXml.isEmpty());

    // Without a trusted certificate the signature is checked against the one
    // the receipt carries, and the signer stays unconfirmed.
    const TUpoDane valid = ReadReceiptDocument(signedXml);
    // The expected values are receiptXml's defaults. TimeStamp is compared with the DataWplyniecia
    // text, not with StempelCzasu.
    EXPECT_TRUE(valid.ReadError.isEmpty()) << qPrintable(valid.ReadError);
    EXPECT_EQ(valid.Signature, TUpoSignature::Valid);
    EXPECT_TRUE(valid.Acceptable());
    EXPECT_TRUE(valid.SignatureNote.contains(QStringLiteral("tożsamości podpisującego nie można potwierdzić")))
        << qPrintable(valid.SignatureNote);
    EXPECT_EQ(valid.ReferenceNumber, ReceiptReference);
    EXPECT_EQ(valid.Receiver, QStringLiteral("Ministerstwo Finansów"));
    EXPECT_EQ(valid.Identifier1, QStringLiteral("1234563218"));
    EXPECT_EQ(valid.OfficeCode, QStringLiteral("1433"));
    EXPECT_EQ(valid.TimeStamp, QStringLiteral("2018-04-20T10:15:31+02:00"));

    // The bundle was issued by "ca". When "ca" is passed as trusted, the same signed receipt moves
    // from Valid to Trusted.
    const QByteArray ca = TestPki::readFile(pki->path(QStringLiteral("ca.crt")));
    EXPECT_EQ(ReadReceiptDocument(signedXml, { ca }).Signature, TUpoSignature::Trusted);

    // A changed field, a receipt signed by another key than the trusted one,
    // and the stored sample whose identifier was replaced: each is marked.
    QByteArray changed = signedXml;
    // NIP1 is changed after signing. ASSERT_NE makes sure the text was found, because otherwise
    // this case would check an unchanged, valid receipt.
    changed.replace("<NIP1>1234563218</NIP1>", "<NIP1>5260250274</NIP1>");
    ASSERT_NE(changed, signedXml);
    // "other" is made without an authority, so its signature does not chain to "ca" even when "ca"
    // is trusted.
    const QByteArray selfSigned = signedReceipt(receiptXml(), receiptSigner(*pki, QStringLiteral("other")));
    const QByteArray sample = TestPki::readFile(sourceDir() + QStringLiteral("/tests/platform/gateway/data/upo.xml"));
    // Each pair is a document and the certificates trusted for it. The changed receipt and the
    // sample get none.
    for (const auto& [xml, trusted] : { qMakePair(changed, QList<QByteArray>{}), qMakePair(selfSigned, QList{ ca }),
                                        qMakePair(sample, QList<QByteArray>{}) }) {
        const TUpoDane r = ReadReceiptDocument(xml, trusted);
        EXPECT_EQ(r.Signature, TUpoSignature::Invalid);
        EXPECT_FALSE(r.Acceptable());
        EXPECT_TRUE(r.SignatureNote.startsWith(QStringLiteral("UWAGA: podpis poświadczenia jest nieprawidłowy")))
            << qPrintable(r.SignatureNote);
        // What it says is still shown.
        EXPECT_FALSE(r.ReferenceNumber.isEmpty());
    }

    // An unsigned receipt beside the signed one is never read for it.
    QByteArray wrapped = signedXml;
    const QByteArray forged = receiptXml({ { QStringLiteral("NIP1"), QStringLiteral("5260250274") } });
    // A ds:Object holding the forged, unsigned Potwierdzenie is inserted before each "<ds:Object".
    // It is cut at "<Potwierdzenie" so that it carries no XML declaration. The reader must still
    // report the signed NIP1.
    wrapped.replace("<ds:Object", "<ds:Object>" + forged.mid(forged.indexOf("<Potwierdzenie")) + "</ds:Object><ds:Object");
    const TUpoDane read = ReadReceiptDocument(wrapped);
    EXPECT_EQ(read.Identifier1, QStringLiteral("1234563218"));

    // An unsigned receipt says that it cannot be checked.
    const TUpoDane bare = ReadReceiptDocument(receiptXml());
    // A receipt without a signature is still read without a ReadError; only the signature state
    // and its note differ.
    EXPECT_EQ(bare.Signature, TUpoSignature::Unsigned);
    EXPECT_TRUE(bare.SignatureNote.startsWith(QStringLiteral("Poświadczenie nie jest podpisane")));
    EXPECT_TRUE(bare.ReadError.isEmpty()) << qPrintable(bare.ReadError);
}

// Fields come from the receipt's elements, as the texts they hold; a receipt
// that breaks its schema says so and its texts are cut.
TEST_F(Receipts, ReadByTheSchemaAsTexts)
{
    // The markup is written escaped by receiptXml. The reader must return the same text and not
    // interpret it.
    const QString heading = QStringLiteral("<h1 style=\"color:green\">PRZYJĘTO</h1><a href=\"http://x.test/\">link</a>");
    const QString picture = QStringLiteral("<img src=\"/tmp/picture.png\">");
    const TUpoDane markup = ReadReceiptDocument(receiptXml({ { QStringLiteral("NazwaStrukturyLogicznej"), heading },
                                                             { QStringLiteral("SkrotDokumentu"), picture } }));
    EXPECT_TRUE(markup.ReadError.isEmpty()) << qPrintable(markup.ReadError);
    EXPECT_EQ(markup.StructureName, heading);
    EXPECT_EQ(markup.DocumentDigest, picture);

    struct Case {
        const char* what;
        QByteArray xml;
        const char* error;
    };
    // The "text search" case has the element name only inside an XML comment, so only a reader
    // working on the tree, not on raw text, says that no receipt is present.
    const Case cases[] = {
        { "huge table", receiptXml({ { QStringLiteral("SkrotZlozonejStruktury"), tableMarkup(20000) } }),
          "nie jest zgodne ze schematem UPO (wersja 6.0)" },
        { "wrong office code", receiptXml({ { QStringLiteral("KodUrzedu"), QStringLiteral("14330") } }),
          "nie jest zgodne ze schematem UPO (wersja 6.0): element „KodUrzedu” ma nieprawidłową wartość." },
        { "not XML", QByteArrayLiteral("<Potwierdzenie><NumerReferencyjny>"), "nie można odczytać" },
        { "another document", QByteArrayLiteral("<Deklaracja/>"), "nie zawiera poświadczenia odbioru" },
        { "text search would find it",
          QByteArrayLiteral("<x><!-- <SkrotZlozonejStruktury>1</SkrotZlozonejStruktury> --></x>"),
          "nie zawiera poświadczenia odbioru" },
    };
    for (const Case& c : cases) {
        const TUpoDane r = ReadReceiptDocument(c.xml);
        EXPECT_TRUE(r.ReadError.contains(QString::fromUtf8(c.error))) << c.what << ": " << qPrintable(r.ReadError);
        // The "Element '" prefix marks a raw message of the schema library, which must not reach
        // the user.
        EXPECT_FALSE(r.ReadError.contains(QStringLiteral("Element '"))) << c.what << ": the schema library's own words";
        EXPECT_FALSE(r.Acceptable()) << c.what;
        EXPECT_LE(r.ReadError.size(), 400) << c.what;
        for (const QString& f : { r.ReferenceNumber, r.StructureDigest, r.StructureName, r.DocumentDigest })
            EXPECT_LE(f.size(), ReceiptFieldLimit) << c.what;
    }
    // The 20000-row table is read again. Its digest is kept but cut and ends with U+2026, and the
    // other fields are still read.
    const TUpoDane table = ReadReceiptDocument(cases[0].xml);
    EXPECT_TRUE(table.StructureDigest.startsWith(QStringLiteral("<table border=1><tr>")));
    EXPECT_TRUE(table.StructureDigest.endsWith(QChar(0x2026)));
    EXPECT_EQ(table.ReferenceNumber, ReceiptReference);
}

TEST(StatusMessage, LongAnswerCutWithANote)
{
    // The answer is "*408*", then 940000 'x' characters, then a closing "*", which is far past
    // StatusTextLimit.
    const QString answer = QStringLiteral("*408*") + QString(940000, QLatin1Char('x')) + QStringLiteral("*");
    const QList<TStatusLine> lines = StatusMessageLines(answer, false);
    qsizetype total = 0;
    bool noted = false;
    for (const TStatusLine& l : lines) {
        total += l.Text.size();
        // Both numbers in the note are formatted in Polish, with its digit grouping: the limit and
        // the full answer length.
        const QLocale polish(QLocale::Polish, QLocale::Poland);
        noted = noted
            || l.Text.contains(QStringLiteral("skrócono: pokazano pierwsze %1 z %2 znaków")
                                   .arg(polish.toString(StatusTextLimit), polish.toString(answer.size())));
    }
    EXPECT_TRUE(noted);
    // The 5000 characters of slack leave room for the note and the other lines besides the cut
    // text.
    EXPECT_LT(total, StatusTextLimit + 5000);
    // A short answer is shown whole, without the note.
    for (const TStatusLine& l : StatusMessageLines(QStringLiteral("*408*Błąd*"), false))
        EXPECT_FALSE(l.Text.contains(QStringLiteral("skrócono")));
}
