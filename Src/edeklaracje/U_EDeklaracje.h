#pragma once
// The base of the e-declaration builders. A builder reads one filled form
// report (and, for main returns, its annexes) and writes the Ministry's XML
// document of that form; main returns then keep the document in E_DEKLARACJA.
//
// A builder lives for one operation: it is made with MakeBuilder (which runs the
// virtual set-up the constructor cannot), built once and freed.
#include "CellFacts.h"
#include "XmlDom.h"

#include <QString>
#include <QStringList>
#include <memory>
#include <span>
#include <stdexcept>

class TQvrReport;
class TKreatorDane;
class TQvrCustomCell;
class TProgramServices;
class QSqlDatabase;

// A database failure while storing a document; it travels to the caller of
// the factory, and nothing is stored.
class EEDeklaracjaStoreError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// A document that cannot be made as a whole (an annex of the return has no
// document); the factory shows the text and stores nothing.
class EEDeklaracjaBuildError : public std::runtime_error {
public:
    explicit EEDeklaracjaBuildError(const QString& text) : std::runtime_error(text.toStdString()), Text(text) {}
    QString Text;
};

// The message of an annex of the form's name that has no document.
QString MissingAnnexBuilderMessage(const QString& annexName);

// ---- Writing elements ------------------------------------------------------
// Every element written by name goes through GetOrAddChild: writing the same
// name twice under one parent changes the first element's text and keeps its
// place, unless a new node is forced (repeating rows). A prefixed name needs
// its prefix declared in the parent's scope (the builder declares every
// prefix on its root first); std::logic_error otherwise.

zen::xml::XmlElement GetOrAddChild(zen::xml::XmlElement parent, const QString& name, bool forceNew = false);
// Ensures the attribute exists (empty when new) and returns the element, so the
// caller can set its value with setAttribute.
zen::xml::XmlElement GetOrAddAttribute(zen::xml::XmlElement element, const QString& name);
// "1" for true; for false "0" when writeWhenFalse, otherwise nothing (null result).
zen::xml::XmlElement WriteBoolNode(zen::xml::XmlElement parent, const QString& name, bool value, bool writeWhenFalse);
// The value with exactly `decimals` digits after a "." (none for 0), rounded half
// away from zero after taking 14 significant digits.
zen::xml::XmlElement WriteDecimalNode(zen::xml::XmlElement parent, const QString& name, int decimals, double value);
zen::xml::XmlElement WriteIntNode(zen::xml::XmlElement parent, const QString& name, int value);
// Sets an element's text; characters XML 1.0 cannot carry are left out so the
// document always parses back.
void SetNodeText(zen::xml::XmlElement element, const QString& text);

// The number text WriteDecimalNode writes.
QString FormatDecimal(double value, int decimals);

// ---- Positions from the form's description ---------------------------------
// The description of a form gives each cell the number of its position,
// which the document writes as the element P_<number> (in a row, P_D<number>
// and the like), and the decimals of an amount.

// The facts of a cell in a form's facts table (cells::<code>::CellFacts());
// std::logic_error for a cell the table does not hold.
const cells::TCellFact& CellFact(std::span<const cells::TCellFact> facts, const cells::TCellName& cell);
// The element of a cell's position: the stem followed by the cell's number.
QString PositionElement(const cells::TCellFact& fact, const QString& stem = QStringLiteral("P_"));

// ---- The builder base ------------------------------------------------------

// A person as the identification blocks write it.
struct TOsobaDane {
    QString Identifier; // PESEL (eleven characters) or NIP, as typed
    QString FirstName;
    QString Surname;
    double BirthDate = 0; // day count
};

// An address of residence as the address blocks write it.
struct TAdresDane {
    QString Country;
    QString Province;
    QString County;
    QString Commune;
    QString Street;
    QString House;
    QString Flat;
    QString Town;
    QString PostalCode;
    QString PostOffice;
};

// What a return's builder stores with its document (SaveToStore): the
// filer's names and identifier as the form holds them, the tax office, the
// form's name, whether the spouse files, the 1 % data, the amount for signing
// by authorisation data and, on payers' forms, the employer. The employer
// texts stay empty on the returns of one person; they choose the key by which
// an existing row is found.
struct TEDeklaracjaStoredValues {
    QString FirstName;
    QString Surname;
    QString PeselNip;
    QString TaxOffice;
    QString FormName;
    bool FilerIsSpouse = false;
    QString Krs;
    double Amount1Percent = 0;
    double AuthorisationAmount = 0;
    QString EmployerName;
    QString EmployerNip;
};

// A builder reaches the program's services (messages, the database, the
// outside addresses) through the set it writes for, WizardData.
class TEDeklaracja {
public:
    TEDeklaracja(TQvrReport* formReport, TKreatorDane* wizardData);
    virtual ~TEDeklaracja();
    TEDeklaracja(const TEDeklaracja&) = delete;
    TEDeklaracja& operator=(const TEDeklaracja&) = delete;

    // Virtual operations, in the order every builder knows them.
    virtual void SetFormInfo() = 0;
    virtual void Build() {}
    virtual void ShowNotes();
    virtual void GetFileName(QString& name) {}
    virtual void TaxOfficeNameByCode(const QString& code, QString& name);
    virtual void TaxOfficeCodeByName(const QString& name, QString& code);
    virtual void OfficeHeadCodeByName(const QString& name, QString& code);
    // The head of office's code, " - " and the name in capitals, from the
    // program's own table of heads of offices (OfficeHeadTable).
    QString OfficeHeadNameToCode(const QString& name) const;
    virtual void AfterBuild() {}
    virtual void FillHeader(zen::xml::XmlElement header);

    // The program's services of the set the builder writes for.
    TProgramServices& Services() const;
    // The connection of the services' database module; an invalid one
    // without a module.
    QSqlDatabase Database() const;
    // Shows a message with the program's information box (picture kind 1
    // information, 2 question, 3 exclamation).
    void ShowInformation(const QString& text, int picture) const;
    // The namespace of an e-declaration prefix on the services' template
    // repository address (EDeklaracjaNamespace).
    QString Namespace(const QString& prefix) const;

    // Text helpers the builders share.
    bool IsValidKRS(const QString& text) const;
    QString CleanText(const QString& text, int maxLength) const;
    QString StripDashes(const QString& text) const;
    // A day count (30 December 1899 = 0) as "yyyy-mm-dd".
    QString DateToIsoText(double date) const;

    // The two-letter code of a country name (the country dictionary), empty
    // when the dictionary does not hold the name.
    virtual QString CountryCodeByName(const QString& name);

    // etd:PESEL (eleven characters once trimmed) or etd:NIP, then the names and
    // the birth date, appended under `parent`.
    void WritePersonIdentity(zen::xml::XmlElement parent, const TOsobaDane& person);
    // etd:AdresPol for the country "POLSKA" (any case, blanks around), otherwise
    // etd:AdresZagr with the country's code, appended under `parent`. With
    // `houseAlways` a Polish address has NrDomu even when it is empty.
    void WriteResidenceAddress(zen::xml::XmlElement parent, const TAdresDane& address, bool houseAlways = false);

    // Runs Build.
    void Generate();
    // Appends the documents of the main report's annexes under `annexes`, in
    // the fixed order of annex kinds of the main form.
    void BuildAnnexes(zen::xml::XmlElement annexes, TQvrReport* mainReport);
    // Keeps the document as a row of E_DEKLARACJA (new, replaced or refused)
    // with those values.
    void SaveToStore(const TEDeklaracjaStoredValues& values);

    // The document as the store keeps it: UTF-8 XML in which every element
    // written without a prefix belongs to the default namespace of the root.
    QString DocumentText() const;
    const zen::xml::XmlDocument& Document() const { return XmlDocument; }

    // Builds the document frame: SetFormInfo, the root element and the header.
    // With a host element (the main document's Zalaczniki) the root is written
    // straight into the host's document, so an annex shares the namespace
    // declarations of its main return instead of carrying its own.
    void CreateFrame(zen::xml::XmlElement host = {});

    TQvrReport* FormReport = nullptr;
    zen::xml::XmlDocument XmlDocument;
    QString NotesText;
    bool IsCorrection = false;
    TKreatorDane* WizardData = nullptr;
    QString RootName;
    QString SystemCode;
    QString FormCode;
    QString FormVariant;
    QString TaxCode;
    QString ObligationKind;
    QString SchemaVersion;
    QString ElementPrefix;
    zen::xml::XmlElement RootElement;
    zen::xml::XmlElement HeaderElement;
    QStringList* ResultList = nullptr;
    // The E_DEKLARACJA row that SaveToStore stored or found (-1 before).
    qint64 StoredRowId = -1;

protected:
    // Declares the form's namespace as the root's default namespace and puts
    // the root and every element written so far without a prefix into it.
    void SetDefaultNamespace(const QString& uri);
    // Declares a prefix on the root (its namespace from Namespace).
    void DeclarePrefix(const QString& prefix);

    // Cells of the builder's report (or of another report), read through the
    // cell getters; a missing cell raises the report's missing-cell error.
    TQvrCustomCell* Cell(const QString& name) const;
    bool CellBool(const QString& name) const;
    double CellFloat(const QString& name) const;
    int CellInt(const QString& name) const;
    QString CellText(const QString& name) const;
    double CellDate(const QString& name) const;
    static TQvrCustomCell* Cell(const TQvrReport* report, const QString& name);

    // Appends one annex document (the annex builder writes into our document).
    void AppendAnnex(zen::xml::XmlElement annexes, TQvrReport* annex);
};

// Makes a builder of type T for the report and builds its frame.
template <class T>
std::unique_ptr<T> MakeBuilder(TQvrReport* report, TKreatorDane* data, zen::xml::XmlElement host = {})
{
    auto builder = std::make_unique<T>(report, data);
    builder->CreateFrame(host);
    return builder;
}

// Namespace of an e-declaration prefix used by the main returns and annexes
// ("etd", "zo3x", "zd" ...), built on the template repository address; empty
// for a prefix the builders do not know.
QString EDeklaracjaNamespace(const QString& templateRepositoryAddress, const QString& prefix);
inline const QString XsiNamespace = QStringLiteral("http://www.w3.org/2001/XMLSchema-instance");

class QSqlRecord;
// Rebuilds a stored row's main report from DANE and adds its annexes from
// DANE_ZAL; false when anything fails (what was loaded before stays).
bool LoadStoredEDeklaracja(TQvrReport* report, const QSqlRecord& row);

// Separator of the annex report texts in DANE_ZAL.
inline const QString AnnexTextSeparator = QStringLiteral("##########");
