/*
 * Keeps a declaration set's ordered forms and each form's annexes. Reports are built from template
 * text through a template source, bound to their kind's calculation function and hosted by the
 * owner. m_forms is the listed order while m_owned keeps reports alive, so DeleteForm only unlists
 * a form and FreeForm also destroys it. Changes end with Refresh, which tells the listener, if one
 * is set.
 */
#include "DeklaracjeLista_U.h"

#include "KreatorDane_U.h"
#include "QvrCustomCell.h"
#include "QvrReport.h"

#include <QFile>
#include <QHash>

#include <algorithm>
#include <mutex>

namespace {

// A form is identified by the pair of kind and person, so the same kind for person 2 is a separate
// form.
bool matches(const TQvrReport& report, TFormKind kind, std::uint8_t person)
{
    return report.Tag == kind && report.Person == person;
}

} // namespace

QString ReadTemplateResource(const QString& resourceName)
{
    // The program's templates do not change while it runs: each is read and
    // decoded once, and every form of its kind shares that text (a set with
    // five PIT/O read and decoded the same quarter megabyte five times).
    static std::mutex lock;
    // Guarded by the mutex above. A resource that fails to open returns empty and is not stored,
    // so a later call tries it again.
    static QHash<QString, QString> texts;
    const std::lock_guard guard(lock);
    if (const auto known = texts.constFind(resourceName); known != texts.constEnd())
        return *known;
    QFile file(QStringLiteral(":/") + resourceName);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return *texts.insert(resourceName, QString::fromUtf8(file.readAll()));
}

TDeklaracjeLista::TDeklaracjeLista(TKreatorDane* owner) : m_owner(owner) {}

// Clear only unlists the forms; the reports in m_owned are destroyed with the object afterwards.
TDeklaracjeLista::~TDeklaracjeLista()
{
    Clear();
}

void TDeklaracjeLista::Refresh()
{
    if (m_listener)
        m_listener->DeclarationsChanged();
}

// Throws std::out_of_range, so the methods that take a formIndex throw on a bad index rather than
// returning -1.
TQvrReport& TDeklaracjeLista::formAt(int index) const
{
    if (index < 0 || index >= Count())
        throw std::out_of_range("form list index out of range");
    return *m_forms[size_t(index)];
}

TQvrReport* TDeklaracjeLista::GetForm(int index) const { return &formAt(index); }

bool TDeklaracjeLista::LoadTemplate(TQvrReport& report, TFormKind kind, const TTemplateSource& source)
{
    // Refused when the kind is past the table or has no template code; otherwise the resource
    // "QVR_" followed by the code is read.
    if (kind >= FormKindCount || FormTemplateCodes[kind].isEmpty())
        return false;
    const QString text = source(QStringLiteral("QVR_") + FormTemplateCodes[kind]);
    // Read in place: trimming a template copied the whole of it.
    const bool blank = std::all_of(text.cbegin(), text.cend(), [](QChar c) { return c.isSpace(); });
    if (blank)
        return false;
    try {
        report.SetTemplateScript(text);
    } catch (...) {
        // An unreadable template refuses the form; the caller reports nothing.
        return false;
    }
    return true;
}

std::unique_ptr<TQvrReport> TDeklaracjeLista::createReport(TFormKind kind, std::uint8_t person)
{
    // Host, Tag and Person are set before the template is loaded; the names are filled in only on
    // success, otherwise null is returned.
    auto report = std::make_unique<TQvrReport>();
    report->Host = m_owner;
    report->Tag = kind;
    report->Person = person;
    if (!LoadTemplate(*report, kind, m_templateSource))
        return nullptr;
    report->ReportName = FormDisplayNames[kind];
    report->TemplateCode = FormTemplateCodes[kind];
    return report;
}

int TDeklaracjeLista::AddForm(TFormKind kind, std::uint8_t person, IFormPreview* editor)
{
    // A duplicate (kind, person) or a template that fails to load gives -1 without a Refresh;
    // success gives the new last index.
    if (IndexOfForm(kind, person) >= 0)
        return -1;
    std::unique_ptr<TQvrReport> report = createReport(kind, person);
    if (!report)
        return -1;
    m_owner->SetFormPreview(editor);
    if (TFormCalcBinder bind = GetFormCalcClass(kind))
        bind(*report);
    return AddReport(std::move(report));
}

int TDeklaracjeLista::AddAnnex(int formIndex, TFormKind kind, std::uint8_t person, IFormPreview* editor,
                               int annexNumber)
{
    // A duplicate is refused before its template is read.
    std::unique_ptr<TQvrReport> annex;
    // Find is checked before NewAnnex, so a duplicate costs no template read and leaves annex
    // null.
    if (formAt(formIndex).Annexes()->Find(kind, person, annexNumber) < 0)
        annex = NewAnnex(kind, person);
    if (!annex) {
        Refresh();
        return -1;
    }
    return AttachAnnex(formIndex, annex, annexNumber, editor);
}

std::unique_ptr<TQvrReport> TDeklaracjeLista::NewAnnex(TFormKind kind, std::uint8_t person)
{
    return createReport(kind, person);
}

// annex is taken by reference. On success it is left null; when it is null, a duplicate or
// rejected by Add, the caller keeps it. Refresh runs either way.
int TDeklaracjeLista::AttachAnnex(int formIndex, std::unique_ptr<TQvrReport>& annex, int annexNumber,
                                  IFormPreview* editor)
{
    TQvrReport& mainForm = formAt(formIndex);
    int result = -1;
    if (annex && mainForm.Annexes()->Find(annex->Tag, annex->Person, annexNumber) < 0) {
        annex->AnnexNumber = annexNumber;
        annex->Host = m_owner;
        m_owner->SetFormPreview(editor);
        if (TFormCalcBinder bind = GetAnnexCalcClass(TFormKind(annex->Tag)))
            bind(*annex);
        // The list owns the annex from the moment it is listed, also when
        // its loading throws; one it refuses stays with the caller.
        TQvrReport* listed = annex.release();
        result = mainForm.Annexes()->Add(listed);
        if (result < 0)
            annex.reset(listed);
    }
    Refresh();
    return result;
}

int TDeklaracjeLista::AddReport(std::unique_ptr<TQvrReport> report)
{
    // Host is set again here, so a report made elsewhere is also hosted by the owner.
    report->Host = m_owner;
    m_forms.push_back(report.get());
    m_owned.push_back(std::move(report));
    Refresh();
    return Count() - 1;
}

int TDeklaracjeLista::IndexOfForm(TFormKind kind, std::uint8_t person) const
{
    for (int i = 0; i < Count(); ++i) {
        if (matches(*m_forms[size_t(i)], kind, person))
            return i;
    }
    return -1;
}

int TDeklaracjeLista::IndexOfAnnex(int formIndex, TFormKind kind, std::uint8_t person, int annexNumber) const
{
    return formAt(formIndex).Annexes()->Find(kind, person, annexNumber);
}

int TDeklaracjeLista::CountAnnexes(int formIndex, TFormKind kind, std::uint8_t person) const
{
    TQvrAnnexList& annexes = *formAt(formIndex).Annexes();
    int count = 0;
    for (int i = 0; i < annexes.Count(); ++i)
        count += matches(*annexes.GetItem(i), kind, person) ? 1 : 0;
    return count;
}

// An out-of-range index is ignored, e.g. the -1 from DeleteFormByKind when there is no such form,
// but Refresh still runs.
void TDeklaracjeLista::DeleteForm(int index)
{
    // The report stays alive (see m_owned): the form editor may still show it.
    if (index >= 0 && index < Count())
        m_forms.erase(m_forms.begin() + index);
    Refresh();
}

void TDeklaracjeLista::DeleteFormByKind(TFormKind kind, std::uint8_t person) { DeleteForm(IndexOfForm(kind, person)); }

void TDeklaracjeLista::FreeForm(int index)
{
    if (index < 0 || index >= Count())
        return;
    TQvrReport* report = m_forms[size_t(index)];
    m_forms.erase(m_forms.begin() + index);
    // The report is destroyed here, so nothing may keep a pointer to it after FreeForm.
    for (auto it = m_owned.begin(); it != m_owned.end(); ++it) {
        if (it->get() == report) {
            m_owned.erase(it);
            break;
        }
    }
    Refresh();
}

void TDeklaracjeLista::DeleteAnnexAt(int formIndex, int annexIndex)
{
    TQvrAnnexList& annexes = *formAt(formIndex).Annexes();
    if (annexIndex >= 0 && annexIndex < annexes.Count())
        annexes.Delete(annexIndex);
    Refresh();
}

void TDeklaracjeLista::DeleteAnnex(int formIndex, TFormKind kind, std::uint8_t person, int annexNumber)
{
    DeleteAnnexAt(formIndex, IndexOfAnnex(formIndex, kind, person, annexNumber));
}

void TDeklaracjeLista::DeleteAnnexesOfKind(int formIndex, TFormKind kind)
{
    TQvrAnnexList& annexes = *formAt(formIndex).Annexes();
    // Walking backwards keeps the indices still to visit valid: deleting item 3 shifts only items
    // after it.
    for (int i = annexes.Count() - 1; i >= 0; --i) {
        if (annexes.GetItem(i)->Tag == kind)
            annexes.Delete(i);
    }
    Refresh();
}

std::vector<std::unique_ptr<TQvrReport>> TDeklaracjeLista::TakeAnnexesOfKind(int formIndex, TFormKind kind)
{
    TQvrAnnexList& annexes = *formAt(formIndex).Annexes();
    std::vector<std::unique_ptr<TQvrReport>> taken;
    // The result is in reverse list order: the last matching annex comes first.
    for (int i = annexes.Count() - 1; i >= 0; --i) {
        if (annexes.GetItem(i)->Tag == kind)
            taken.push_back(annexes.Take(i));
    }
    Refresh();
    return taken;
}

void TDeklaracjeLista::Clear()
{
    // Refresh runs once for each form removed.
    while (!m_forms.empty())
        DeleteForm(0);
}

bool IsCorrectionForm(TQvrReport& report)
{
    // An empty box name means the kind has no correction box, and the result is false without any
    // cell look-up.
    const QString& box = FormKindInfo(report.Tag).CorrectionBox;
    return !box.isEmpty() && report.FindCell(box)->GetValueAsBoolean();
}

QString BuildSetFormsLabel(const TDeklaracjeLista& list)
{
    QStringList forms;
    // E.g. a form "A" for person 2 marked as a correction, with annexes "B" and "C", gives
    // "AM(k)_B_C"; each form's text is joined to the next with "_".
    for (int i = 0; i < list.Count(); ++i) {
        TQvrReport& form = *list.GetForm(i);
        QString text = form.ReportName;
        if (form.Person == 2)
            text += QLatin1Char('M');
        if (IsCorrectionForm(form))
            text += QStringLiteral("(k)");
        TQvrAnnexList& annexes = *form.Annexes();
        for (int a = 0; a < annexes.Count(); ++a)
            text += QLatin1Char('_') + annexes.GetItem(a)->ReportName;
        forms << text;
    }
    return forms.join(QLatin1Char('_')).trimmed();
}
