// The e-declaration gateway's answers, read as each of its three operations
// reads them: anything but an answer of the operation is a bad answer.
#include "FuzzSupport.h"
#include "GateService.h"

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    zen::fuzz::StartApplication();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    using zen::gateway::GatewayError;
    using zen::gateway::GateServicePortType;
    const QByteArray answer = zen::fuzz::Bytes(data, size);
    static const std::pair<const char*, const char*> operations[] = {
        { "sendDocument", "refId" }, { "sendUnsignDocument", "refId" }, { "requestUPO", "upo" } };
    for (const auto& [operation, first] : operations) {
        try {
            GateServicePortType::readAnswer(QString::fromLatin1(operation), answer, QString::fromLatin1(first));
        } catch (const GatewayError& e) {
            zen::fuzz::Require(e.kind() == GatewayError::Kind::BadAnswer, "an unreadable answer is a bad answer");
        }
    }
    return 0;
}
