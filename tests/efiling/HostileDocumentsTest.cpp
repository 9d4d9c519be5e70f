// Every reader of documents from outside the program refuses a document
// whose shape would keep the parser busy for minutes or grow a tree many
// times its size, before it builds anything, and says why in its own words:
// the gateway's answers, receipts, dictionaries, templates, saved sets and
// stored e-declaration reports.
#include "DictionaryDocument_U.h"
#include "GateService.h"
#include "HostileDocuments.h"
#include "KreatorDane_U.h"
#include "QvrReport.h"
#include "TestServices.h"
#include "U_EDeklaracje.h"
#include "XadesSigner.h"

#include <QSqlField>
#include <QSqlRecord>
#include <functional>
#include <gtest/gtest.h>

namespace {

struct Reader {
    const char* name;
    // Reads the document; false with what the reader says, or true when it took it.
    std::function<bool(const QByteArray&, QString*)> read;
};

QList<Reader> Readers(zen::test::TestServices& services)
{
    return {
        { "gateway answer",
          [](const QByteArray& xml, QString* message) {
              try {
                  zen::gateway::GateServicePortType::readAnswer(QStringLiteral("requestUPO"), xml,
                                                                 QStringLiteral("upo"));
              } catch (const zen::gateway::GatewayError& e) {
                  *message = e.message();
                  return e.kind() != zen::gateway::GatewayError::Kind::BadAnswer;
              }
              return true;
          } },
        { "receipt",
          [](const QByteArray& xml, QString* message) {
              const zen::xmlsign::VerifyResult result = zen::xmlsign::verifyDeclaration(xml);
              *message = result.error;
              return result.valid;
          } },
        { "dictionary",
          [](const QByteArray& xml, QString* message) {
              TDictionaryDocument dictionary({ "PNA", "Miejscowosc" });
              return dictionary.Parse(xml, message);
          } },
        { "template",
          [](const QByteArray& xml, QString* message) {
              TQvrReport report;
              try {
                  report.SetScript(xml);
              } catch (const EfrxError& e) {
                  *message = e.Message();
                  return false;
              }
              return true;
          } },
        { "saved set",
          [&services](const QByteArray& xml, QString* message) {
              TKreatorDane set(services.services);
              return set.LoadFromText(QString::fromUtf8(xml), message);
          } },
        { "stored report",
          [](const QByteArray& xml, QString* message) {
              QSqlRecord row;
              row.append(QSqlField(QStringLiteral("DANE"), QMetaType(QMetaType::QString)));
              row.append(QSqlField(QStringLiteral("DANE_ZAL"), QMetaType(QMetaType::QString)));
              row.setValue(0, QString::fromUtf8(xml));
              row.setValue(1, QString());
              TQvrReport report;
              // The stored report says no more than that it cannot be read.
              message->clear();
              return LoadStoredEDeklaracja(&report, row);
          } },
    };
}

TEST(HostileDocuments, EveryReaderOfOutsideDocumentsRefusesThemBeforeBuildingAnything)
{
    zen::test::TestServices services;
    const QList<zen::test::HostileDocument> documents = zen::test::HostileDocuments();
    for (const Reader& reader : Readers(services)) {
        for (const auto& [what, xml, refusal] : documents) {
            QString message;
            EXPECT_FALSE(reader.read(xml, &message)) << reader.name << ", " << what;
            if (QLatin1String(reader.name) != QLatin1String("stored report"))
                EXPECT_TRUE(message.contains(QString::fromUtf8(refusal)))
                    << reader.name << ", " << what << ": " << message.left(300).toStdString();
        }
    }
}

} // namespace
