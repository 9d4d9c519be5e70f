#pragma once
// What the returns of one person share (PIT-36L, PIT-38, PIT-39, PIT-OP,
// PIT-28): the root with the form's namespaces, the header with the purpose,
// the year and the tax office, the taxpayer as Podmiot1, positions written by
// table, and the stored row. Each of these returns names its filer Podmiot1
// "Podatnik", whether the form is the taxpayer's or the spouse's; only the
// stored row tells the spouse's apart.
#include "CellFacts.h"
#include "FormKinds_U.h"
#include "U_EDeklaracje.h"

// The cells of a person's identification and address on one form.
struct TOsobaKomorki {
    cells::TCellName Id, FirstName, Surname, BirthDate;
    cells::TCellName Country, Province, County, Commune, Street, House, Flat, Town, PostalCode, PostOffice;
};

// A position written from one cell: the element, the cell, and the decimals
// of an amount (TEDeklaracjaOsoby::Integer for a whole number).
struct TPozycja {
    const char* Element;
    cells::TCellName Cell;
    int Decimals;
};

class TEDeklaracjaOsoby : public TEDeklaracja {
public:
    using TEDeklaracja::TEDeklaracja;
    static constexpr int Integer = -1;

protected:
    // The form's own namespace as the default one, the prefixes of its row
    // (FormKindInfo(kind).RootPrefixes) and, with `schemaLocation`, the
    // schema's location.
    void DeclareRoot(TFormKind kind, bool schemaLocation);
    // CelZlozenia ("2" for a correction; with the attribute poz when `poz` is
    // given), Rok and KodUrzedu (the office's code; empty for an office the
    // dictionary does not hold).
    void WriteHeader(const QString& poz, const cells::TCellName& year, const cells::TCellName& office);
    // Podmiot1 "Podatnik": etd:OsobaFizyczna, then etd:AdresZamieszkania
    // "RAD". With `houseAlways` a Polish address carries NrDomu even when the
    // cell is empty.
    void WriteTaxpayer(const TOsobaKomorki& person, bool houseAlways = false);
    // The person of the form is the spouse (the form report's person byte).
    bool FiledBySpouse() const;

    // Position writers; the element is written under `positions`.
    void WritePosition(zen::xml::XmlElement positions, const TPozycja& row);
    void WritePositions(zen::xml::XmlElement positions, std::span<const TPozycja> rows);
    void WriteText(zen::xml::XmlElement positions, const QString& element, const cells::TCellName& cell, int maxLength);
    void WriteCode(zen::xml::XmlElement positions, const QString& element, const QString& code);
    // The choice of the first ticked box ("1" for the first box ...); nothing
    // when none is ticked.
    void WriteFirstTicked(zen::xml::XmlElement positions, const QString& element,
                          std::initializer_list<cells::TCellName> boxes);
    // Amounts read with the cell getter are never negative here.
    bool NonNegative(std::initializer_list<cells::TCellName> amounts) const;
    // The 1 % allocation is written: not a correction, an amount above zero
    // and a KRS number that names an organisation.
    bool AllocatesOnePercent(const cells::TCellName& amount, const cells::TCellName& krs) const;
    // Appends the annex documents under Zalaczniki (always written).
    void WriteAnnexes();
};
