// Receipts (UPO): the signed document the gateway returns in its answer to
// requestUPO, checked as a signature; both as the whole input and as the
// receipt field of an answer.
#include "FuzzSupport.h"
#include "GateService.h"
#include "XadesSigner.h"

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    zen::fuzz::StartApplication();
    zen::fuzz::StartLibraryOnce([] { zen::xmlsign::verifyDeclaration(QByteArray()); });
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QByteArray input = zen::fuzz::Bytes(data, size);
    const zen::xmlsign::VerifyResult direct = zen::xmlsign::verifyDeclaration(input);
    zen::fuzz::Require(direct.valid || !direct.error.isEmpty(), "a refused receipt says why");
    try {
        const auto answer = zen::gateway::GateServicePortType::readAnswer(QStringLiteral("requestUPO"), input,
                                                                           QStringLiteral("upo"));
        if (answer.first.present())
            zen::xmlsign::verifyDeclaration(answer.first.value().toUtf8());
    } catch (const zen::gateway::GatewayError&) {
    }
    return 0;
}
