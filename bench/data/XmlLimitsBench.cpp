// The check of a document's shape that every reader of outside documents
// runs before its parser: on the largest dictionary (some 20 MB, a million
// elements), beside the stream reader that reads it; and the gateway's
// refusal of an answer of one element with 340,000 attributes (some 4 MB),
// which kept the parser busy for half an hour. Goal: the refusal well under
// a second; the check a small part of the reading.
#include "BenchRuns.h"
#include "GateService.h"
#include "XmlLimits.h"
#include "XmlStream.h"
#include "dmBazaDanych_U.h"

#include <benchmark/benchmark.h>

namespace {

const QByteArray& postalCodes()
{
    static const QByteArray text = TdmBazaDanych::ReadDictionaryResource(QStringLiteral("INITSYSTEMKODYPOCZT"));
    return text;
}

void BM_ShapeCheckOfTheLargestDictionary(benchmark::State& state)
{
    for (auto _ : state) {
        const zen::xml::XmlShapeCheck check = zen::xml::CheckXmlShape(postalCodes(), zen::xml::XmlStreamReader::StreamLimits());
        if (!check.refusal.isEmpty())
            state.SkipWithError(qPrintable(check.refusal));
    }
}
BENCHMARK(BM_ShapeCheckOfTheLargestDictionary)->Unit(benchmark::kMillisecond)->Iterations(zen::bench::Iterations(5));

struct Nothing : zen::xml::XmlStreamHandler {
    void startElement(const zen::xml::XmlStreamElement&) override {}
};

void BM_StreamReadingOfTheLargestDictionary(benchmark::State& state)
{
    for (auto _ : state) {
        Nothing handler;
        zen::xml::XmlStreamReader reader(handler);
        if (!reader.parse(postalCodes()))
            state.SkipWithError(qPrintable(reader.errorMessage()));
    }
}
BENCHMARK(BM_StreamReadingOfTheLargestDictionary)->Unit(benchmark::kMillisecond)->Iterations(zen::bench::Iterations(5));

void BM_GatewayRefusesAnAnswerOfManyAttributes(benchmark::State& state)
{
    QByteArray answer = "<e:Envelope xmlns:e=\"http://schemas.xmlsoap.org/soap/envelope/\"><e:Body><r";
    for (int i = 0; i < 340'000; ++i)
        answer += " a" + QByteArray::number(i) + "=\"\"";
    answer += "/></e:Body></e:Envelope>";
    for (auto _ : state) {
        try {
            zen::gateway::GateServicePortType::readAnswer(QStringLiteral("requestUPO"), answer, QStringLiteral("upo"));
            state.SkipWithError("the answer was taken");
        } catch (const zen::gateway::GatewayError&) {
        }
    }
}
BENCHMARK(BM_GatewayRefusesAnAnswerOfManyAttributes)->Unit(benchmark::kMillisecond)->Iterations(zen::bench::Iterations(5));

} // namespace
