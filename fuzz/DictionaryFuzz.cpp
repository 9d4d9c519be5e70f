// Dictionary documents ("INITSYSTEM<NAME>"), streamed row by row: every
// field and attribute of what parses can be read.
#include "DictionaryDocument_U.h"
#include "FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    // The fields of the tax offices (with the attribute of their first
    // field) and those of the postal codes.
    static const std::vector<std::string> offices{ "Nazwa", "PelnaNazwa1", "KodPoczt", "Miasto", "EdeklNumer" };
    static const std::vector<std::string> codes{ "PNA", "Miejscowosc", "Ulica", "Numery", "Gmina", "Powiat",
                                                 "Wojewodztwo" };
    const QByteArray xml = zen::fuzz::Bytes(data, size);
    for (const auto& [fields, attribute] : { std::pair{ &offices, std::string("Odsun") }, std::pair{ &codes, std::string() } }) {
        TDictionaryDocument doc(*fields, attribute);
        QString error;
        if (!doc.Parse(xml, &error))
            continue;
        size_t total = 0;
        for (int row = 0; row < doc.RowCount(); ++row) {
            for (int f = 0; f < int(fields->size()); ++f)
                total += doc.Field(row, f).size() + (doc.Has(row, f) ? 1 : 0);
            bool has = false;
            total += doc.Attribute(row, &has).size();
        }
        zen::fuzz::Require(total <= size_t(xml.size()) * 2 + size_t(doc.RowCount()) * 16,
                           "a dictionary's fields come from its text");
    }
    return 0;
}
