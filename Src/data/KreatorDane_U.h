#pragma once
// The data tree of the open declaration set: one XML document with the global
// node, one node per wizard step and one node per form (stored cells).
#include "FormKinds_U.h"
#include "QvrReportHost.h"
#include "XmlDom.h"

#include <QDateTime>
#include <QHash>
#include <QtGlobal>
#include <QString>
#include <array>
#include <memory>
#include <vector>

class TProgramServices;

// Dates are kept as day counts from 30 December 1899 with the time of day as
// the fraction (1 January 2017 is 42736), from 1 January of the year 1 to
// 31 December 9999; a count outside that range (or no number) is no date.
inline constexpr double MinDateSerial = -693593.0;
inline constexpr double MaxDateSerial = 2958465.0;
double DateTimeToSerial(const QDateTime& dt);
double DateToSerial(const QDate& d);
QDateTime SerialToDateTime(double serial);

// Number text in the data tree: one fixed form with "." whatever the user's
// locale; reading accepts "." or "," and gives 0 for a text that is no number.
QString FloatToDataText(double value);
double DataTextToFloat(const QString& text, bool* ok = nullptr);
int DataTextToInt(const QString& text, bool* ok = nullptr);

// A node's value as a type; a node without a value gives "", 0 or false.
QString XmlNodeText(const zen::xml::XmlElement& node);
int XmlNodeInt(const zen::xml::XmlElement& node);
double XmlNodeFloat(const zen::xml::XmlElement& node);
QDateTime XmlNodeDate(const zen::xml::XmlElement& node);
bool XmlNodeBool(const zen::xml::XmlElement& node);
zen::xml::XmlElement XmlFindOrAddChild(zen::xml::XmlElement element, const QString& name);
// Ensures the attribute exists (empty when it was missing) and returns its value.
QString XmlFindOrAddAttribute(zen::xml::XmlElement element, const QString& name);

// How a set is filled. The number is what the set's document keeps (root
// attribute "C_XMLMetoda") and what the saved set's row keeps (METODA).
enum class TFillMethod : std::uint8_t {
    None = 0,               // none chosen yet
    Wizard = 1,             // the wizard's questions
    ActiveDeclarations = 2, // typing straight into the forms
    Employer = 3,           // an employer's forms
};

// The display texts of the fill methods, indexed by their numbers.
extern const std::array<QString, 4> FillMethodNames;

class TDeklaracjeLista;
class IFormPreview;
class TWizardHostServices;

// Texts are kept as typed, so that a saved set opens again equal. A text XML
// cannot carry (a control character, NUL, a lone surrogate, more than
// zen::xml::MaxTextLength characters; XmlText.h) is refused where it is
// typed: the setters throw zen::xml::XmlTextError, whose message is the one
// to show, and the value stays as it was. Entry fields check their text
// first with zen::xml::CheckText.
class TKreatorDaneNode {
public:
    // Wraps the child element of that name, creating it when missing.
    TKreatorDaneNode(zen::xml::XmlElement parent, const QString& name);
    static std::unique_ptr<TKreatorDaneNode> CreateForElement(zen::xml::XmlElement element);

    QString GetName() const { return m_element.name(); }
    zen::xml::XmlElement Element() const { return m_element; }

    bool GetBool(const QString& key);
    QDateTime GetDate(const QString& key);
    double GetFloat(const QString& key);
    int GetInt(const QString& key);
    QString GetString(const QString& key);

    void SetBool(const QString& key, bool value);
    void SetDate(const QString& key, const QDateTime& value);
    void SetDate(const QString& key, const QDate& value) { SetDate(key, value.startOfDay()); }
    void SetFloat(const QString& key, double value);
    void SetInt(const QString& key, int value);
    void SetString(const QString& key, const QString& value);

    double GetComponentFloat(const QString& key, const QString& part);
    int GetComponentInt(const QString& key, const QString& part);
    QString GetComponentString(const QString& key, const QString& part);
    void SetComponentFloat(const QString& key, const QString& part, double value);
    void SetComponentInt(const QString& key, const QString& part, int value);
    void SetComponentString(const QString& key, const QString& part, const QString& value);
    void ClearComponents(const QString& key);
    // The part names stored under a key, in document order.
    QStringList ComponentNames(const QString& key);

    void SetAttribute(const QString& name, const QString& text);

    // While one lives, the node's keys are found through a table of its
    // children made once, not by a search of all of them for each key: a
    // form's cells are read or written one after another, a few hundred keys
    // among as many children. Keys missing are added as without it. Nothing
    // may remove a child of the node while one lives; an inner one of the
    // same node leaves the table to the outer.
    class TKeyTable {
    public:
        explicit TKeyTable(TKreatorDaneNode& node);
        ~TKeyTable();
        TKeyTable(const TKeyTable&) = delete;
        TKeyTable& operator=(const TKeyTable&) = delete;

    private:
        TKreatorDaneNode* m_node = nullptr;
    };

private:
    explicit TKreatorDaneNode(zen::xml::XmlElement element) : m_element(element) {}
    zen::xml::XmlElement valueElement(const QString& key, const QString& part = {});
    // The child of the key, added when missing.
    zen::xml::XmlElement keyElement(const QString& key);

    zen::xml::XmlElement m_element;
    // The first child of each unprefixed name, while a TKeyTable lives.
    std::unique_ptr<QHash<QString, zen::xml::XmlElement>> m_keys;
};

// The set is the host of every form report its form list creates: the
// calculation classes reach the set's data, form editor and the program's
// services through it, and so do the e-declaration builders made for them.
class TKreatorDane : public TQvrReportHost {
public:
    // The services are the creator's and must outlive the set.
    explicit TKreatorDane(TProgramServices& services);
    ~TKreatorDane() override;
    TKreatorDane(const TKreatorDane&) = delete;
    TKreatorDane& operator=(const TKreatorDane&) = delete;

    // Empties the set and starts a new document.
    virtual void Clear();
    void NewDocument();
    void ReleaseDocument();

    TKreatorDaneNode* GetGlobalNode();
    TKreatorDaneNode* GetStepNode(const QString& key);
    bool HasStepNode(const QString& key) const;
    void RebuildStepNodes();

    TFillMethod GetMethod();
    void SetMethod(TFillMethod method);

    // The program's services the set was given.
    TProgramServices& Services() const { return m_services; }

    // Saving the set as a row of DEKLARACJA and opening it again (bodies in
    // KreatorDaneBaza_U.cpp), in the database of the set's services. Saving
    // asks for the set's name and note through the services' user-interface
    // hooks (DataUi_U.h) and answers whether the set was saved; without the
    // name window's hook the offered name is used as it is.
    bool SaveToDatabase();
    // Reads the set of that DEKLARACJA row; false (and the set's name and
    // note cleared) when the row is missing or its document cannot be read.
    bool LoadFromDatabase(qint64 setId);
    // The default name of a saved set, as offered when it is saved for the
    // first time; today is the date the name ends with.
    QString DefaultSetName(const QDate& today);
    // The set's forms joined for that name (for example "PIT-37_PIT/O").
    virtual QString SetFormsLabel() const;

    // The whole document as UTF-8 text, and back. Loading replaces the
    // document and the step wrappers; broken text leaves the set unchanged.
    QString SaveToText() const;
    bool LoadFromText(const QString& text, QString* error = nullptr);
    // The text a saved set keeps (what SaveToDatabase stores): the document
    // without the values that read as empty, which every read makes again as
    // it reads them, so that it opens to the same readings as the whole
    // document. Kept are every text (a space too), every attribute (a step's
    // "Stan"), and an annex's node under its full key even when empty: its
    // presence is what tells the annex to read that node rather than the one
    // under its short key.
    QString SaveToStoredText() const;

    const zen::xml::XmlDocument& Document() const { return m_document; }

    // The set's forms; owned by the store and emptied with it.
    TDeklaracjeLista& Forms() const { return *m_forms; }

    // The form editor that shows the set's forms, as given when a form or an
    // annex was last added (nullptr: none); not owned.
    IFormPreview* FormPreview() const { return m_formPreview; }
    void SetFormPreview(IFormPreview* preview) { m_formPreview = preview; }

    // The wizard window that shows the set, as it gave itself when it made
    // the set (nullptr: none); not owned.
    TWizardHostServices* WizardHost() const { return m_wizardHost; }
    void SetWizardHost(TWizardHostServices* host) { m_wizardHost = host; }

    TFormKind EmployerFormKind = 0;
    bool MassImport = false;

protected:
    // Called by Clear and before a load replaces the document: empties the
    // form list first.
    virtual void ClearForms();

private:
    zen::xml::XmlElement stepsElement();

    TProgramServices& m_services;
    std::vector<std::unique_ptr<TKreatorDaneNode>> m_nodes;
    std::unique_ptr<TKreatorDaneNode> m_global;
    std::unique_ptr<TDeklaracjeLista> m_forms;
    IFormPreview* m_formPreview = nullptr;
    TWizardHostServices* m_wizardHost = nullptr;
    zen::xml::XmlDocument m_document;
};
