// The replies of the maker's version and news services.
#include "FuzzSupport.h"
#include "UslugiProducenta_U.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QString body = QString::fromUtf8(zen::fuzz::Bytes(data, size));
    const TUpdateReply reply = ParseUpdateReply(body);
    IsNewerVersion(reply.version, QStringLiteral("0.1.0.0"));
    IsNewerVersion(QStringLiteral("0.1.0.0"), reply.version);
    ParseNewsNumber(body);
    return 0;
}
