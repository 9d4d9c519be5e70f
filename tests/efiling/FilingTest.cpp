// Filing one stored return against the stand-in gateways: signing with a
// test certificate or adding authorisation data, the checks before sending,
// sending, and the receipt or status kept in the row.
#include "EDeklaracjeFabryka_U.h"
#include "EDeklaracjeMagazyn_U.h"
#include "EPodpis_U.h"
#include "FilingFixture.h"
#include "GateService.h"
#include "Pouczenia_U.h"
#include "TestReceipts.h"
#include "UPO_U.h"
#include "XadesSigner.h"

#include <QRegularExpression>
#include <gtest/gtest.h>

using namespace zen::test;

namespace {

// Each test gets its own FilingFixture, so database, servers and request logs start empty in every
// test.
class Filing : public ::testing::Test {
protected:
    // Stops the test before its body when the fixture failed to start, because services may then
    // be null.
    void SetUp() override { ASSERT_TRUE(f.error.isEmpty()) << qPrintable(f.error); }
    TProgramServices& services() { return f.services->services; }
    FilingFixture f;
};

// Needs a loaded TEPodpisWysylka, since the identity is read from its declaration XML; the amount
// 45678.9 is later expected as "45678.90" in the sent document.
TDaneAutoryzujace authorisation(TEPodpisWysylka& w)
{
    TDaneAutoryzujace d = ReadAuthorisationIdentity(w.DeclarationXml().toUtf8());
    d.Amount = 45678.9;
    return d;
}

} // namespace

TEST_F(Filing, SignedDocumentSentToTheTestGatewayAndItsReceipt)
{
    const qint64 row = f.AddPit37Row();
    ASSERT_GE(row, 0) << qPrintable(f.error);
    TEPodpisWysylka w(services(), row);
    // Load reads the row just added; DeclarationXml is empty before it.
    ASSERT_TRUE(w.Load());
    EXPECT_EQ(AttachmentNames(w.DeclarationXml()), QStringList({ "Zalacznik_PIT_O" }));

    QString message;
    // Sign asks the certificate provider for the password, so exactly one question is counted
    // below.
    ASSERT_TRUE(w.Sign(f.certificate, &message)) << qPrintable(message);
    EXPECT_EQ(f.certificate.passwordQuestions, 1);
    // The enveloping signature is taken whole and verifies.
    const zen::xmlsign::VerifyResult verified = zen::xmlsign::verifyDeclaration(w.DocumentToSend());
    EXPECT_TRUE(verified.valid) << qPrintable(verified.error);
    // The signature element is the last thing in the document sent, checked on the trimmed bytes.
    EXPECT_TRUE(w.DocumentToSend().trimmed().endsWith("</ds:Signature>")) << w.DocumentToSend().right(80).constData();

    // Test-mode confirmation text begins with a fixed Polish warning; Send(true) then goes to the
    // test server only.
    EXPECT_TRUE(w.ConfirmationText(true).startsWith(QStringLiteral("TO NIE JEST OFICJALNE")));
    const TSendOutcome sent = w.Send(true);
    ASSERT_TRUE(sent.Sent) << qPrintable(sent.Message);
    ASSERT_EQ(f.test->requests().size(), 1);
    EXPECT_TRUE(f.production->requests().isEmpty());
    EXPECT_EQ(f.test->requests().first().operation, QStringLiteral("sendDocument"));
    // The server receives byte for byte what DocumentToSend holds after signing.
    EXPECT_EQ(f.test->requests().first().document, w.DocumentToSend());
    EXPECT_EQ(f.Column(row, "NR_REF").toString(), sent.Reference);
    // CZY_TESTOWY records which server the row went to; FetchReceiptForRow relies on it below.
    EXPECT_EQ(f.Column(row, "CZY_TESTOWY").toInt(), 1);
    // One sortable form: "yyyy-mm-ddThh:mm:ss".
    EXPECT_TRUE(QRegularExpression(QStringLiteral("^\\d{4}-\\d\\d-\\d\\dT\\d\\d:\\d\\d:\\d\\d$"))
                    .match(f.Column(row, "DATA_WYS").toString()).hasMatch())
        << qPrintable(f.Column(row, "DATA_WYS").toString());
    // Once DATA_WYS is set and there is no status or receipt, sending again is refused, matching
    // the "just sent" case of the rules table.
    EXPECT_EQ(SendPermission(f.Column(row, "DATA_WYS").toString(), QString(), QString()), TSendPermission::RefusedReceipt);

    // The receipt comes from the gateway the row went to.
    const TReceiptResult receipt = FetchReceiptForRow(services(), row);
    ASSERT_TRUE(receipt.IsReceipt) << qPrintable(receipt.Answer);
    EXPECT_EQ(f.test->requests().last().operation, QStringLiteral("requestUPO"));
    EXPECT_EQ(receipt.Receipt.ReferenceNumber, sent.Reference);
    EXPECT_EQ(f.Column(row, "NR_REF_UPO").toString(), sent.Reference);
    // Identifier and time stamp are those of the receipt document the test server returns.
    EXPECT_EQ(receipt.Receipt.Identifier1, QStringLiteral("1234563218"));
    EXPECT_EQ(receipt.Receipt.TimeStamp, QStringLiteral("2017-12-24T02:50:31+01:00"));
    // Read by its schema, its signature verified (the signer unconfirmed).
    EXPECT_TRUE(receipt.Receipt.ReadError.isEmpty()) << qPrintable(receipt.Receipt.ReadError);
    EXPECT_EQ(receipt.Receipt.Signature, TUpoSignature::Valid) << qPrintable(receipt.Receipt.SignatureNote);
    EXPECT_TRUE(f.production->requests().isEmpty());
    // Problems would list anything the server found wrong in the requests it got.
    EXPECT_TRUE(f.test->problems().isEmpty()) << qPrintable(f.test->problems().join('\n'));
}

// A receipt whose signature fails, or that breaks its schema, is shown but
// not kept as the row's receipt; its office is not looked up.
TEST_F(Filing, ReceiptThatFailsItsChecksIsNotKept)
{
    const qint64 row = f.AddPit37Row();
    TEPodpisWysylka w(services(), row);
    ASSERT_TRUE(w.Load());
    ASSERT_TRUE(w.Sign(f.certificate, nullptr));
    // Sent to the test server, so every receipt fetch below goes there too.
    ASSERT_TRUE(w.Send(true).Sent);

    f.test->setReceiptSigner({}, {}); // the stored sample: its signature no longer verifies
    const TReceiptResult changed = FetchReceiptForRow(services(), row);
    // IsReceipt stays true in each case: the receipt is shown even when it is not kept.
    ASSERT_TRUE(changed.IsReceipt);
    EXPECT_EQ(changed.Receipt.Signature, TUpoSignature::Invalid);
    EXPECT_TRUE(f.Column(row, "NR_REF_UPO").toString().isEmpty());

    // Replacing NumerReferencyjny with 100 table markups breaks the receipt's schema, so it gets a
    // ReadError and its office stays unresolved.
    f.test->setReceiptDocument(receiptXml({ { QStringLiteral("NumerReferencyjny"), tableMarkup(100) } }));
    const TReceiptResult broken = FetchReceiptForRow(services(), row);
    ASSERT_TRUE(broken.IsReceipt);
    EXPECT_FALSE(broken.Receipt.ReadError.isEmpty());
    EXPECT_TRUE(broken.Receipt.TaxOffice.isEmpty());
    EXPECT_TRUE(f.Column(row, "NR_REF_UPO").toString().isEmpty());

    // An unsigned receipt that meets its schema is kept, and says it could not be checked.
    f.test->setReceiptDocument(receiptXml());
    const TReceiptResult bare = FetchReceiptForRow(services(), row);
    EXPECT_EQ(bare.Receipt.Signature, TUpoSignature::Unsigned);
    EXPECT_EQ(bare.Receipt.TaxOffice, QStringLiteral("URZĄD SKARBOWY WARSZAWA-MOKOTÓW"));
    // ReceiptReference is the reference inside the receipt document, not the reference of the
    // earlier send.
    EXPECT_EQ(f.Column(row, "NR_REF_UPO").toString(), ReceiptReference);
}

// A failed signature leaves nothing to send, never the document of an
// earlier signature.
TEST_F(Filing, FailedSignatureSendsNothing)
{
    TEPodpisWysylka w(services(), f.AddPit37Row());
    ASSERT_TRUE(w.Load());
    ASSERT_TRUE(w.Sign(f.certificate, nullptr));
    // The first signature succeeded; the wrong password makes the second fail, and its outcome
    // must drop the earlier signed document.
    f.certificate.password = QByteArrayLiteral("zle-haslo");
    QString message;
    EXPECT_FALSE(w.Sign(f.certificate, &message));
    EXPECT_TRUE(message.startsWith(QStringLiteral("Deklaracja nie została opatrzona podpisem.")));
    EXPECT_FALSE(w.HasDocumentToSend());
    // Send(false) targets production, which must see no request at all.
    EXPECT_FALSE(w.Send(false).Sent);
    EXPECT_TRUE(f.production->requests().isEmpty());
}

TEST_F(Filing, AuthorisedDocumentSentUnsigned)
{
    // An ampersand and Polish letters in the surname check escaping in both the stored row and the
    // authorisation data.
    const qint64 row = f.AddPit37Row(QStringLiteral("Żółć & Wąs"));
    TEPodpisWysylka w(services(), row);
    ASSERT_TRUE(w.Load());
    QString message;
    ASSERT_TRUE(w.Authorise(authorisation(w), &message)) << qPrintable(message);
    // Authorise writes the authorisation XML into DANE_AUT, escaped like the declaration.
    EXPECT_TRUE(f.Column(row, "DANE_AUT").toString().contains(QStringLiteral("<podp:Nazwisko>Żółć &amp; Wąs</podp:Nazwisko>")));
    // Production-mode confirmation text ends with the office name from the row.
    EXPECT_TRUE(w.ConfirmationText(false).endsWith(QStringLiteral("URZĄD SKARBOWY WARSZAWA-MOKOTÓW")));
    const TSendOutcome sent = w.Send(false);
    ASSERT_TRUE(sent.Sent) << qPrintable(sent.Message);
    ASSERT_EQ(f.production->requests().size(), 1);
    // Authorised documents use the unsigned operation, not sendDocument.
    EXPECT_EQ(f.production->requests().first().operation, QStringLiteral("sendUnsignDocument"));
    EXPECT_TRUE(f.production->requests().first().document.contains("<podp:Kwota>45678.90</podp:Kwota>"));
    EXPECT_EQ(f.Column(row, "CZY_TESTOWY").toInt(), 0);
}

// Nothing that fails the schema checks goes out; the user learns, in
// Polish, which form, person and field and what to do.
TEST_F(Filing, DocumentFailingTheChecksIsNotSent)
{
    // A 10-digit PESEL, one short of the default 11, fails the schema check for the taxpayer
    // block.
    const qint64 row = f.AddPit37Row(QStringLiteral("Kowalski"), QStringLiteral("8001011234"));
    TEPodpisWysylka w(services(), row);
    ASSERT_TRUE(w.Load());
    TDaneAutoryzujace d = authorisation(w);
    QString message;
    // Authorise refuses, and its message names the form, the role and the field by its Polish
    // label, with no raw element prefix.
    EXPECT_FALSE(w.Authorise(d, &message));
    EXPECT_TRUE(message.contains(QStringLiteral("PIT-37, podatnik: pole „Numer PESEL” ma nieprawidłową wartość. "
                                                "Popraw je i spróbuj ponownie.")))
        << qPrintable(message);
    EXPECT_FALSE(message.contains(QStringLiteral("etd:"))) << qPrintable(message);

    // Signing still succeeds; the checks stop the document at Send, so the test server gets
    // nothing and DATA_WYS stays empty.
    ASSERT_TRUE(w.Sign(f.certificate, nullptr));
    const TSendOutcome sent = w.Send(true);
    EXPECT_FALSE(sent.Sent);
    EXPECT_TRUE(sent.Message.contains(QStringLiteral("PESEL"))) << qPrintable(sent.Message);
    EXPECT_TRUE(f.test->requests().isEmpty());
    EXPECT_TRUE(f.Column(row, "DATA_WYS").toString().isEmpty());
}

// A rejected document (status 4xx): the status is kept, the row is shown as
// rejected and can be made again.
TEST_F(Filing, RejectionKeptAndTheRowCanBeMadeAgain)
{
    const qint64 row = f.AddPit37Row();
    ASSERT_GE(row, 0) << qPrintable(f.error);
    TEPodpisWysylka w(services(), row);
    ASSERT_TRUE(w.Load());
    ASSERT_TRUE(w.Sign(f.certificate, nullptr));
    ASSERT_TRUE(w.Send(true).Sent);

    // Status 408 is not a receipt: its code goes to KOD_BLEDU, NR_REF_UPO stays empty, the first
    // status line is red and resending is refused as rejected.
    f.test->setReceiptStatus(408, QStringLiteral("Dokument zawiera błędy uniemożliwiające jego przetworzenie"));
    const TReceiptResult status = FetchReceiptForRow(services(), row);
    EXPECT_FALSE(status.IsReceipt);
    EXPECT_EQ(status.StatusCode, QStringLiteral("408"));
    EXPECT_EQ(f.Column(row, "KOD_BLEDU").toString(), QStringLiteral("408"));
    EXPECT_TRUE(f.Column(row, "NR_REF_UPO").toString().isEmpty());
    const QList<TStatusLine> lines = StatusMessageLines(status.Answer, false);
    EXPECT_EQ(lines.first().Colour, TStatusColour::Red);
    EXPECT_EQ(SendPermission(f.Column(row, "DATA_WYS").toString(), QStringLiteral("408"), QString()),
              TSendPermission::RefusedRejected);
    EXPECT_FALSE(TEDeklaracjeMagazyn::IsSentAndNotRejected(f.Column(row, "DATA_WYS").toString(), QStringLiteral("408")));

    // While processing, the message is blue and the row is kept.
    f.test->setReceiptStatus(301, QStringLiteral("Dokument w trakcie przetwarzania"));
    // Status 301 answers blue, and with that code the row still counts as sent and not rejected.
    const TReceiptResult processing = FetchReceiptForRow(services(), row);
    EXPECT_EQ(StatusMessageLines(processing.Answer, false).first().Colour, TStatusColour::Blue);
    EXPECT_TRUE(TEDeklaracjeMagazyn::IsSentAndNotRejected(f.Column(row, "DATA_WYS").toString(), QStringLiteral("301")));
}

TEST(SendingRules, WhatTheRowStateAllows)
{
    struct Case {
        const char* sent;
        const char* status;
        const char* receipt;
        TSendPermission expected;
    };
    // Rules traced by the cases: no send date allows sending; any receipt refuses even with 408;
    // no status or 303 refuses while a receipt is awaited; 414 asks for the authorisation amount;
    // 402, 418 and 305 allow resending; 408 and 300 refuse as rejected.
    const Case cases[] = {
        { "", "", "", TSendPermission::Allowed },
        { "2018-04-20T10:15:00", "", "", TSendPermission::RefusedReceipt }, // just sent
        { "2018-04-20T10:15:00", "303", "", TSendPermission::RefusedReceipt },
        { "2018-04-20T10:15:00", "408", "abc", TSendPermission::RefusedReceipt }, // receipt arrived
        { "2018-04-20T10:15:00", "414", "", TSendPermission::AskAuthorisationAmount },
        { "2018-04-20T10:15:00", "402", "", TSendPermission::Allowed },
        { "2018-04-20T10:15:00", "418", "", TSendPermission::Allowed },
        { "2018-04-20T10:15:00", "305", "", TSendPermission::Allowed },
        { "2018-04-20T10:15:00", "408", "", TSendPermission::RefusedRejected },
        { "2018-04-20T10:15:00", "300", "", TSendPermission::RefusedRejected },
    };
    // Each case prints its three inputs on failure so the failing row is identifiable.
    for (const Case& c : cases)
        EXPECT_EQ(SendPermission(QLatin1String(c.sent), QLatin1String(c.status), QLatin1String(c.receipt)), c.expected)
            << c.sent << " " << c.status << " " << c.receipt;
    // Outer spaces are dropped and the result has five fields, the trailing ones empty.
    EXPECT_EQ(SplitByAsterisk(QStringLiteral(" r1*303*opis* ")), QStringList({ "r1", "303", "opis", "", "" }));
    EXPECT_EQ(StatusCodeOfAnswer(QStringLiteral("*414*Weryfikacja negatywna*")), QStringLiteral("414"));
    // With text before the first star no code is taken, so only an answer starting with "*" yields
    // its second field.
    EXPECT_EQ(StatusCodeOfAnswer(QStringLiteral("x*414*")), QString());
    // A closing tag not found gives an empty string, not the rest of the text.
    EXPECT_EQ(ExtractBetweenTags(QStringLiteral("<a>1</a>"), QStringLiteral("<a>"), QStringLiteral("</b>")), QString());
}

// The returns a person e-files are found again by the form name of their
// stored row, and each has its caution and caption.
TEST(Cautions, EveryEFiledReturnOfAPersonHasItsCaution)
{
    // Captions carry a leading and trailing space, compared exactly.
    const std::pair<TFormKind, const char*> returns[] = {
        { FormKind::PIT37, " PIT-37 (24) " },  { FormKind::PIT28, " PIT-28 (20) " }, { FormKind::PIT36L, " PIT-36L (14) " },
        { FormKind::PIT38, " PIT-38 (12) " },  { FormKind::PIT39, " PIT-39 (8) " },  { FormKind::PITOP, " PIT-OP (0) " },
        { FormKind::ZAP3, " ZAP-3 (0) " },
    };
    for (const auto& [kind, caption] : returns) {
        SCOPED_TRACE(caption);
        // Each of these kinds must be built as a main return, map back from its display name, and
        // have a caution.
        const TEDeklaracjaBuilderInfo* builder = FindEDeklaracjaBuilder(kind);
        ASSERT_NE(builder, nullptr);
        EXPECT_EQ(builder->Role, TEDeklaracjaRole::MainReturn);
        EXPECT_EQ(FormNameToKind(FormDisplayNames[kind]), kind);
        EXPECT_TRUE(HasCaution(kind));
        EXPECT_EQ(CautionCaption(kind), QString::fromLatin1(caption));
    }
    // PIT-36L's caution ends with the penal-code clause; ZAP-3's has none.
    EXPECT_TRUE(CautionText(FormKind::PIT36L).endsWith(QStringLiteral("przewidziana w Kodeksie karnym skarbowym.")));
    EXPECT_FALSE(CautionText(FormKind::ZAP3).contains(QStringLiteral("Kodeksie karnym")));
}

TEST(Cautions, TextsKeysAndRememberedAcceptances)
{
    EXPECT_TRUE(CautionText(FormKind::PIT37).endsWith(QStringLiteral("przewidziana w Kodeksie karnym skarbowym.")));
    EXPECT_TRUE(CautionText(FormKind::PIT28).contains(QStringLiteral("Dz. U. z 2014 r. poz. 1619")));
    EXPECT_FALSE(CautionText(FormKind::PITOP).contains(QStringLiteral("Kodeksie karnym")));
    // PIT-11 and PIT/O have no caution.
    EXPECT_FALSE(HasCaution(FormKind::PIT11));
    EXPECT_FALSE(HasCaution(FormKind::PITO));
    EXPECT_EQ(CautionCaption(FormKind::PIT37), QStringLiteral(" PIT-37 (24) "));
    EXPECT_EQ(CautionCaption(FormKind::PITOP), QStringLiteral(" PIT-OP (0) "));
    EXPECT_EQ(CautionRememberCaption(FormKind::PIT37), QStringLiteral("zapamiętaj dla PIT-37"));

    QTemporaryDir folder;
    // Acceptances live in a file in the given folder; a fresh temporary folder starts with none.
    TPouczeniaIni ini(folder.path());
    EXPECT_FALSE(ini.Accepted(QStringLiteral("80010112345"), FormKind::PIT37)); // no file yet
    ASSERT_TRUE(ini.Remember(QStringLiteral("80010112345"), FormKind::PIT37));
    EXPECT_TRUE(ini.Accepted(QStringLiteral("80010112345"), FormKind::PIT37));
    // Another form, or the spouse's identifier, is another key.
    EXPECT_FALSE(ini.Accepted(QStringLiteral("80010112345"), FormKind::PIT38));
    EXPECT_FALSE(ini.Accepted(QStringLiteral("82020254321"), FormKind::PIT37));
    // The file is scrambled, not plain INI.
    QFile file(folder.filePath(QStringLiteral("poucz.ini")));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    // The plain key text must not appear in the file's bytes.
    EXPECT_FALSE(file.readAll().contains("80010112345_PIT-37"));
}
