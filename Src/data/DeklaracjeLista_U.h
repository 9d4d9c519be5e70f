#pragma once
// The list of the open set's forms: the main forms as form reports, each with
// its annexes in its own annex list. Every form of a set is created here.
#include "FormCalcRegistry_U.h"
#include "FormKinds_U.h"

#include <QString>
#include <functional>
#include <memory>
#include <vector>

class TQvrReport;
class TKreatorDane;

// Told after every change of the list (the wizard host refreshes its caption
// of the set's forms).
class IDeklaracjeListaListener {
public:
    virtual ~IDeklaracjeListaListener() = default;
    virtual void DeclarationsChanged() = 0;
};

// Reads the template text of a resource name ("QVR_PIT37"); empty when there
// is no such template.
using TTemplateSource = std::function<QString(const QString& resourceName)>;
// The program's own templates (Qt resources).
QString ReadTemplateResource(const QString& resourceName);

class TDeklaracjeLista {
public:
    explicit TDeklaracjeLista(TKreatorDane* owner);
    ~TDeklaracjeLista();
    TDeklaracjeLista(const TDeklaracjeLista&) = delete;
    TDeklaracjeLista& operator=(const TDeklaracjeLista&) = delete;

    TKreatorDane* Owner() const { return m_owner; }
    void SetListener(IDeklaracjeListaListener* listener) { m_listener = listener; }
    // Where the list's forms take their templates from: the program's own
    // unless another source is given (tests).
    void SetTemplateSource(TTemplateSource source) { m_templateSource = std::move(source); }

    // Every report the list creates has the list's set as its host. Once the
    // template has loaded, the set keeps `editor` as its form editor.

    // Index of the new main form; -1 when the kind exists for that person or
    // its template does not load.
    int AddForm(TFormKind kind, std::uint8_t person, IFormPreview* editor);
    // Index in the main form's annex list; -1 for a duplicate or a template
    // that does not load.
    int AddAnnex(int formIndex, TFormKind kind, std::uint8_t person, IFormPreview* editor, int annexNumber);
    // AddAnnex in two steps, for a caller that keeps annexes to use again
    // (the bulk creation): an annex made from its template and in no list
    // yet (null when the template does not load), and the attaching of an
    // annex outside any list as AddAnnex attaches a new one: its number, the
    // set as its host, `editor` as the set's form editor, its calculation
    // class, then loaded into the main form's annex list. The list takes the
    // annex (`annex` becomes null) and gives its index; -1, leaving it with
    // the caller, for a duplicate.
    std::unique_ptr<TQvrReport> NewAnnex(TFormKind kind, std::uint8_t person);
    int AttachAnnex(int formIndex, std::unique_ptr<TQvrReport>& annex, int annexNumber, IFormPreview* editor);
    // Appends a report the caller created (the list keeps it, and the set
    // becomes its host) and refreshes.
    int AddReport(std::unique_ptr<TQvrReport> report);
    static bool LoadTemplate(TQvrReport& report, TFormKind kind,
                             const TTemplateSource& source = ReadTemplateResource);

    int Count() const { return int(m_forms.size()); }
    TQvrReport* GetForm(int index) const;
    int IndexOfForm(TFormKind kind, std::uint8_t person) const;
    int IndexOfAnnex(int formIndex, TFormKind kind, std::uint8_t person, int annexNumber) const;
    int CountAnnexes(int formIndex, TFormKind kind, std::uint8_t person) const;

    void DeleteForm(int index);
    void DeleteFormByKind(TFormKind kind, std::uint8_t person);
    // Removes a form and frees it at once: only for a form that no form
    // editor shows (the bulk creation's forms, one per employee).
    void FreeForm(int index);
    void DeleteAnnexAt(int formIndex, int annexIndex);
    void DeleteAnnex(int formIndex, TFormKind kind, std::uint8_t person, int annexNumber);
    void DeleteAnnexesOfKind(int formIndex, TFormKind kind);
    // Takes the main form's annexes of the kind out of its list without
    // freeing them, the last first, as DeleteAnnexesOfKind would delete them.
    std::vector<std::unique_ptr<TQvrReport>> TakeAnnexesOfKind(int formIndex, TFormKind kind);
    void Clear();

private:
    void Refresh();
    TQvrReport& formAt(int index) const;
    std::unique_ptr<TQvrReport> createReport(TFormKind kind, std::uint8_t person);

    TKreatorDane* m_owner;
    IDeklaracjeListaListener* m_listener = nullptr;
    TTemplateSource m_templateSource = ReadTemplateResource;
    std::vector<TQvrReport*> m_forms;
    // A form taken out of the list may still be shown by the form editor,
    // which saves it when it is given another one; so removed forms are kept
    // alive until the list itself goes with its set.
    std::vector<std::unique_ptr<TQvrReport>> m_owned;
};

// Whether a main return's "correction" purpose box is ticked.
bool IsCorrectionForm(TQvrReport& report);
// Names of the set's forms and annexes joined by "_" (the default name of a
// saved set), e.g. "PIT-37_PIT/O_PIT/D".
QString BuildSetFormsLabel(const TDeklaracjeLista& list);
