// The text of a saved declaration set (DEKLARACJA.DANE): whatever opens
// can be read value by value, and saves to a text that opens again equal.
#include "FuzzSupport.h"
#include "KreatorDane_U.h"
#include "TestServices.h"

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    zen::fuzz::StartApplication();
    return 0;
}

namespace {

// Calls every typed getter on each child element of the node, so each value is read as text,
// number, integer, flag and date whatever it holds; the components of a value are read the same
// way.
void readEveryValue(TKreatorDaneNode& node)
{
    for (zen::xml::XmlElement e = node.Element().firstChild(); e; e = e.nextSibling()) {
        const QString key = e.name();
        node.GetString(key);
        node.GetFloat(key);
        node.GetInt(key);
        node.GetBool(key);
        node.GetDate(key);
        for (const QString& part : node.ComponentNames(key)) {
            node.GetComponentString(key, part);
            node.GetComponentFloat(key, part);
        }
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    // Made once for the run and shared by every input; each set below is built over its services.
    static zen::test::TestServices services;
    TKreatorDane set(services.services);
    if (!set.LoadFromText(QString::fromUtf8(zen::fuzz::Bytes(data, size))))
        return 0;
    set.GetMethod();
    const QString saved = set.SaveToText();
    readEveryValue(*set.GetGlobalNode());
    // Each child of C_XMLKroki names a step; that step's node is looked up by the name and read
    // like the global one.
    for (zen::xml::XmlElement e = set.Document().root().firstChild(QStringLiteral("C_XMLKroki")).firstChild(); e;
         e = e.nextSibling())
        readEveryValue(*set.GetStepNode(e.name()));

    TKreatorDane again(services.services);
    QString error;
    // The round trip: the saved text must load without error and save again to the very same text,
    // or the run stops with the input kept.
    zen::fuzz::Require(again.LoadFromText(saved, &error), "a saved set opens again", error);
    zen::fuzz::Require(again.SaveToText() == saved, "a saved set opens again equal");
    return 0;
}
