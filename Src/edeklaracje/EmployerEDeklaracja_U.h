#pragma once
// What the documents of the payer's forms (PIT-11, PIT-40, PIT-4R, PIT-8AR,
// IFT-1 and IFT-1R) share: their root namespaces, the header's purpose,
// year and office, the payer as a natural person or a firm, the employee's
// foreign identification, and the values stored with the document.
//
// These forms take the shared types of 2011/06/21 (etd) and, for the
// ORD-ZU annex, the namespace of 2011/10/07 (zzu); their own elements are
// written in the form's namespace, declared as the root's default.
#include "U_EDeklaracje.h"

class TEmployerEDeklaracja : public TEDeklaracja {
public:
    using TEDeklaracja::TEDeklaracja;

    // The shared types and the ORD-ZU annex of these forms, below the
    // template repository address.
    static QString SharedTypesPath() { return QStringLiteral("xml/schematy/dziedzinowe/mf/2011/06/21/eD/DefinicjeTypy/"); }
    static QString OrdZuPath() { return QStringLiteral("xml/schematy/dziedzinowe/mf/2011/10/07/eD/ORDZU/"); }
    // The form's namespace: the repository address and the kind's path.
    static QString FormNamespace(const QString& templateRepositoryAddress, int kind);

    // The payer's cells: the natural-person box, NIP, a natural person's
    // names and birth date, a firm's full name.
    struct TPayerCells {
        QString NaturalPerson, Nip, FirstName, Surname, BirthDate, FullName;
    };
    // The employee's cells and the position attributes of the elements that
    // carry one.
    struct TEmployeeCells {
        cells::TCellName Identifier, FirstName, Surname, BirthDate, ForeignNumber, ForeignKind, ForeignCountry;
        cells::TCellName Country, Province, County, Commune, Street, House, Flat, Town, PostalCode, PostOffice;
    };
    struct TEmployeePositions {
        const char* NrId;
        const char* RodzajNrId;
        const char* KodKrajuWydania;
        const char* KodKraju;
        const char* Ulica;
        const char* NrDomu;
        const char* NrLokalu;
        const char* Miejscowosc;
        const char* KodPocztowy;
    };

    // The code of a kind of foreign identification document ("1" to "9"),
    // empty for a text that is none of them.
    static QString ForeignDocumentCode(const QString& kind);

protected:
    // The root's namespaces: the form's as default, with its schema
    // location when asked, etd, the schema instance when asked, and zzu.
    void DeclareRoot(int kind, bool schemaLocation, bool schemaInstance, bool ordZu);
    // CelZlozenia ("2" for a correction) with its position, then Rok (when
    // a year cell is given) and KodUrzedu.
    void WriteHeader(const QString& purposePosition, const QString& yearCell, const QString& officeCell);
    // The payer under Podmiot1 with its role: OsobaFizyczna (NIP, names,
    // birth date) when the natural-person box is ticked, else
    // OsobaNiefizyczna with NIP and full name, prefixed by `firmPrefix`.
    zen::xml::XmlElement WritePayer(const QString& role, const TPayerCells& cells, const QString& firmPrefix);
    // The employee under Podmiot2 (role "Podatnik"): PESEL (eleven characters
    // once trimmed) or NIP, names, birth date and, with a foreign number, the
    // number, the kind of its document and the issuing country; then the
    // address of residence, its elements under AdresZamieszkania or, when
    // `wrapped`, inside AdresPol or AdresZagr.
    void WriteEmployee(const TEmployeeCells& cells, const TEmployeePositions& positions, bool wrapped);
    // The child of that name (made when missing) holding the text, with its
    // position attribute when one is given.
    zen::xml::XmlElement WriteText(zen::xml::XmlElement parent, const QString& name, const QString& value,
                                   const char* position = nullptr);
    // Whether a country text is Poland (letters a to z taken as capitals).
    static bool IsPoland(const QString& country);

    // The employer's NIP and name as the store keeps them.
    void FillStoredEmployer(TEDeklaracjaStoredValues& values, const TPayerCells& cells);
};
