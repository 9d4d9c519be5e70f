/*
 * Implements the form report and its helper lists. TQvrReport owns an engine report loaded from
 * template or script text, indexes its cells by name for fast look-up, and drives calculation
 * through its events, passing each Calculate down to its annexes and up to its parent.
 * TQvrAnnexList owns the annexes and recalculates the owner whenever one is added, deleted or
 * taken out. TQvrReportOptions mirrors its four version parts into the engine options, and
 * TQvrCellColorList records view colours by name so that ApplyColorMode can restore them after an
 * economical printout. Nested calculations share one round number, kept on the root report.
 */
#include "QvrReport.h"

#include <QFile>
#include <QIODevice>
#include <algorithm>
#include <atomic>
#include <mutex>
#include <vector>

// ---------------------------------------------------------------- options

void TQvrReportOptions::SetVersionMajor(const QString& v) { m_major = v; CopyToEngine(); }
void TQvrReportOptions::SetVersionMinor(const QString& v) { m_minor = v; CopyToEngine(); }
void TQvrReportOptions::SetVersionRelease(const QString& v) { m_release = v; CopyToEngine(); }
void TQvrReportOptions::SetVersionBuild(const QString& v) { m_build = v; CopyToEngine(); }

void TQvrReportOptions::CopyToEngine()
{
    // Without an owner or engine the part is only stored here; the engine gets it at a later
    // setter call, since each call copies all four parts.
    if (!m_owner || !m_owner->EngineReport())
        return;
    TfrxReportOptions& o = m_owner->EngineReport()->ReportOptions;
    o.VersionMajor = m_major;
    o.VersionMinor = m_minor;
    o.VersionRelease = m_release;
    o.VersionBuild = m_build;
}

QString TQvrReportOptions::Version() const
{
    // Example: major "2", minor "1", release "" and build "7" give "2.1"; the empty release ends
    // the walk, so the build is dropped.
    QString v = m_major;
    if (v.isEmpty())
        return v;
    for (const QString* part : { &m_minor, &m_release, &m_build }) {
        if (part->isEmpty())
            break;
        v += QLatin1Char('.') + *part;
    }
    return v;
}

// ---------------------------------------------------------------- annex list

TQvrAnnexList::~TQvrAnnexList()
{
    // Annexes go before their owner; each forgets its parent first so that
    // nothing reaches back into a report being destroyed.
    for (auto& a : m_items)
        a->ParentReport = nullptr;
    m_items.clear();
}

int TQvrAnnexList::Add(TQvrReport* annex)
{
    // A report cannot be its own annex, nor an annex twice.
    if (!annex || annex == m_owner)
        return -1;
    // Duplicates are found by pointer, so a different report with the same Tag, person and number
    // is still accepted.
    for (const auto& a : m_items)
        if (a.get() == annex)
            return -1;
    m_items.emplace_back(annex);
    // ParentReport is set before LoadData, so the Calculate inside LoadData already reaches the
    // owner; the owner then computes once more over all annexes.
    annex->ParentReport = m_owner;
    if (annex->AutoLoadData)
        annex->LoadData();
    m_owner->Calculate(nullptr);
    return Count() - 1;
}

void TQvrAnnexList::Delete(int index)
{
    if (index < 0 || index >= Count())
        return;
    // Erasing the unique_ptr destroys the annex report.
    m_items.erase(m_items.begin() + index);
    m_owner->Calculate(nullptr);
}

std::unique_ptr<TQvrReport> TQvrAnnexList::Take(int index)
{
    if (index < 0 || index >= Count())
        return nullptr;
    std::unique_ptr<TQvrReport> annex = std::move(m_items[size_t(index)]);
    m_items.erase(m_items.begin() + index);
    // The parent link is cleared before the owner recalculates, so a later Calculate of the taken
    // annex no longer reaches its former owner.
    annex->ParentReport = nullptr;
    m_owner->Calculate(nullptr);
    return annex;
}

int TQvrAnnexList::Find(int formKind, int person, int annexNumber) const
{
    for (int i = 0; i < Count(); ++i) {
        const TQvrReport* a = m_items[i].get();
        if (a->Tag == formKind && a->Person == person && a->AnnexNumber == annexNumber)
            return i;
    }
    return -1;
}

bool TQvrAnnexList::Selected(const TQvrReport* a, const QString& formName, int person, const TQvrReport* excluded) const
{
    // An annex is selected when it is not the excluded one, its ReportName matches exactly and,
    // unless person is 0, its Person matches.
    return a != excluded && a->ReportName == formName && (person == 0 || a->Person == person);
}

int TQvrAnnexList::CountByName(const QString& formName, int person) const
{
    // An empty form name counts every annex and ignores the person as well.
    if (formName.isEmpty())
        return Count();
    int n = 0;
    for (const auto& a : m_items)
        if (Selected(a.get(), formName, person, nullptr))
            ++n;
    return n;
}

double TQvrAnnexList::SumFloat(const QString& formName, const QString& cellName, int person,
                               const TQvrReport* excluded) const
{
    double sum = 0;
    for (const auto& a : m_items)
        if (Selected(a.get(), formName, person, excluded))
            sum += a->FindCell(cellName)->GetValueAsFloat();
    return sum;
}

int TQvrAnnexList::SumInteger(const QString& formName, const QString& cellName, int person,
                              const TQvrReport* excluded) const
{
    int sum = 0;
    for (const auto& a : m_items)
        if (Selected(a.get(), formName, person, excluded))
            sum += a->FindCell(cellName)->GetValueAsInteger();
    return sum;
}

void TQvrAnnexList::Calculate(TQvrCustomCell* cell)
{
    // By index: a handler may add or delete annexes while we walk.
    for (int i = 0; i < Count(); ++i)
        m_items[i]->Calculate(cell);
}

void TQvrAnnexList::SaveData()
{
    // Runs after the owner's OnSaveData, in list order (see TQvrReport::SaveData).
    for (int i = 0; i < Count(); ++i)
        m_items[i]->SaveData();
}

// ---------------------------------------------------------------- colour list

int TQvrCellColorList::IndexOf(const QString& name) const
{
    return m_index.value(name, -1);
}

int TQvrCellColorList::Add(const QString& name, TColor color)
{
    m_items.append({ name, color });
    const int i = int(m_items.size()) - 1;
    // Add always appends, even for a listed name; the index keeps the earlier position, so
    // IndexOf, SetColor and GetColor only ever see the first entry.
    if (!m_index.contains(name))
        m_index.insert(name, i);
    return i;
}

int TQvrCellColorList::SetColor(const QString& name, TColor color)
{
    const int i = IndexOf(name);
    if (i >= 0) {
        m_items[i].Color = color;
        return i;
    }
    return Add(name, color);
}

TColor TQvrCellColorList::GetColor(const QString& name, TColor def)
{
    const int i = IndexOf(name);
    if (i >= 0)
        return m_items[i].Color;
    // A miss records the default, so the first look-up of a name fixes the colour that later
    // look-ups return.
    Add(name, def);
    return def;
}

void TQvrCellColorList::Delete(int index)
{
    if (index < 0 || index >= m_items.size())
        return;
    m_items.removeAt(index);
    // Removing an entry shifts every later index down by one, so the name index is rebuilt, again
    // keeping the first position of each name.
    m_index.clear();
    for (int i = 0; i < m_items.size(); ++i)
        if (!m_index.contains(m_items[i].Name))
            m_index.insert(m_items[i].Name, i);
}

void TQvrCellColorList::Clear()
{
    m_items.clear();
    m_index.clear();
}

// ---------------------------------------------------------------- report

TQvrReport::TQvrReport()
    : m_engine(std::make_unique<TfrxReport>()),
      m_annexes(std::make_unique<TQvrAnnexList>(this)),
      m_options(std::make_unique<TQvrReportOptions>(this)),
      m_colorList(std::make_unique<TQvrCellColorList>())
{
    // Registration comes before any template is loaded, because the engine creates cells by
    // element name while reading one.
    RegisterQvrClasses();
    m_engine->PreviewOptions.OutlineVisible = false;
    m_engine->PreviewOptions.OutlineWidth = 200;
    m_engine->PreviewOptions.ThumbnailVisible = false;
}

TQvrReport::~TQvrReport()
{
    // Annexes are destroyed first, while their owner's engine, options and colour list still
    // exist.
    m_annexes.reset();
}

TQvrReportHost* TQvrReport::ReportHost() const
{
    if (Host)
        return Host;
    // Walks up the parent chain to the first report with a Host; null when no report in the chain
    // has one.
    return ParentReport ? ParentReport->ReportHost() : nullptr;
}

void TQvrReport::SetScript(const QString& text)
{
    m_script = text;
    LoadScript();
}

void TQvrReport::LoadScript()
{
    // Blank text leaves the engine and colour list as they were, though SetScript has already
    // replaced the script text.
    if (m_script.trimmed().isEmpty())
        return;
    m_engine->LoadFromBytes(m_script.toUtf8());
    RebuildColorList();
}

namespace {

// Whether a text is empty or only white space, read in place (a template is
// a quarter megabyte, and trimming it copied the whole of it).
bool isBlank(const QString& text)
{
    return std::all_of(text.cbegin(), text.cend(), [](QChar c) { return c.isSpace(); });
}

// The UTF-8 bytes of a template text. The forms of one kind share one text
// (the form list reads each template once), so its bytes are made once too:
// a text is known by the block of characters it shares, which stays as it is
// while the kept copy holds it.
QByteArray templateBytes(const QString& text)
{
    struct TMade {
        QString Text;
        QByteArray Bytes;
    };
    constexpr size_t kMostKept = 16;
    static std::mutex lock;
    static std::vector<TMade> made;
    // A text of static or borrowed characters has no block of its own.
    const bool ownBlock = text.isSharedWith(text);
    const std::lock_guard guard(lock);
    // A hit needs the same shared block, start address and length, so an edited or reallocated
    // text is encoded again.
    if (ownBlock) {
        for (const TMade& m : made)
            if (m.Text.isSharedWith(text) && m.Text.constData() == text.constData() && m.Text.size() == text.size())
                return m.Bytes;
    }
    QByteArray bytes = text.toUtf8();
    if (ownBlock) {
        // At most 16 texts are kept; the oldest is dropped when a new one arrives.
        if (made.size() >= kMostKept)
            made.erase(made.begin());
        made.push_back({ text, bytes });
    }
    return bytes;
}

} // namespace

void TQvrReport::SetTemplateScript(const QString& text)
{
    m_script = text;
    if (isBlank(m_script))
        return;
    m_engine->LoadTemplate(templateBytes(m_script));
    RebuildColorList();
}

void TQvrReport::LoadScript(QIODevice& device)
{
    SetScript(QString::fromUtf8(device.readAll()));
}

void TQvrReport::LoadScriptFromFile(const QString& path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        throw EfrxError(QStringLiteral("Nie można otworzyć szablonu \"%1\"").arg(path));
    LoadScript(f);
}

QString TQvrReport::SaveScript()
{
    m_script = QString::fromUtf8(m_engine->SaveToBytes());
    return m_script;
}

void TQvrReport::RebuildColorList()
{
    m_colorList->Clear();
    // Colours come from every view, cells included, keyed by exact name; with a repeated name the
    // last view's colour wins, since SetColor overwrites.
    for (TfrxComponent* c : m_engine->AllObjects())
        if (auto* v = dynamic_cast<TfrxView*>(c))
            m_colorList->SetColor(v->Name(), v->Color);
}

void TQvrReport::refreshCellIndex() const
{
    // The index is rebuilt only when the engine's object generation has changed since the last
    // build, so look-ups between edits reuse it.
    if (m_cellIndexValid && m_cellIndexGeneration == m_engine->ObjectsGeneration())
        return;
    m_cellIndex.clear();
    // The address cache is cleared with the index, since its cells belong to the old objects.
    m_cellByFixedName.clear();
    const QList<TfrxComponent*> objects = m_engine->AllObjects();
    for (TfrxComponent* c : objects) {
        const QString name = c->Name();
        // The first object of a name is the one a look-up finds; when it is
        // no cell, the name names no cell.
        if (!name.isEmpty())
            m_cellIndex.try_emplace(frxAsciiLower(name), dynamic_cast<TQvrCustomCell*>(c));
    }
    m_cellList = CollectCells(objects, QvrAllCellTypes, false);
    m_cellIndexGeneration = m_engine->ObjectsGeneration();
    m_cellIndexValid = true;
}

TQvrCustomCell* TQvrReport::FindCell(const QString& name) const
{
    refreshCellIndex();
    // Literals and names wrapped with fromRawData own no data.
    const bool fixed = !name.data_ptr().isMutable() && !name.isEmpty();
    if (fixed) {
        const auto hit = m_cellByFixedName.find(name.constData());
        // The stored copy of the text is compared too, so other text at the same address is no
        // hit.
        if (hit != m_cellByFixedName.end() && hit->second.text.size() == name.size()
            && std::equal(name.cbegin(), name.cend(), hit->second.text.cbegin()))
            return hit->second.cell;
    }
    const auto it = m_cellIndex.find(QStringView(name));
    // A name missing from the index, or whose first object is not a cell, throws.
    if (it == m_cellIndex.end() || !it->second)
        throw EAssertionFailed(QStringLiteral("Cell \"%1\" doesn't exist!").arg(name), QStringLiteral("QvrReport"));
    if (fixed) {
        // Bounded by the names the program spells; anything beyond starts over.
        if (m_cellByFixedName.size() >= 8192)
            m_cellByFixedName.clear();
        // Only names that resolved to a cell are cached; the key is the caller's address and the
        // value holds an owned copy of the text.
        m_cellByFixedName.insert_or_assign(name.constData(), TFixedName{ QString(name.constData(), name.size()), it->second });
    }
    return it->second;
}

TfrxMemoView* TQvrReport::FindMemo(const QString& name) const
{
    return dynamic_cast<TfrxMemoView*>(m_engine->FindObject(name));
}

QList<TQvrCustomCell*> TQvrReport::CellList() const
{
    refreshCellIndex();
    return m_cellList;
}

void TQvrReport::Calculate(TQvrCustomCell* cell)
{
    // A report already calculating ignores nested calls on itself, which stops the loop between an
    // annex and its parent.
    if (Calculating)
        return;
    Calculating = true;
    TQvrReport* root = this;
    while (root->ParentReport)
        root = root->ParentReport;
    // Only the outermost Calculate of the set starts a round; nested calls raise the depth and
    // keep the number. Example: the main form calculates at depth 1 with round 5, its annex
    // calculates inside it at depth 2, still round 5, and when both return the depth is 0 and the
    // round is 0.
    if (root->m_calcDepth++ == 0) {
        static std::atomic<quint64> rounds{ 0 };
        root->m_calcRound = ++rounds;
    }
    // Cleared also when a handler throws, so that the form computes again
    // on the next change.
    struct Guard {
        bool& flag;
        TQvrReport& root;
        ~Guard()
        {
            flag = false;
            if (--root.m_calcDepth == 0)
                root.m_calcRound = 0;
        }
    } guard{ Calculating, *root };
    if (OnCalcData)
        OnCalcData(this, cell);
    m_annexes->Calculate(cell);
    if (OnCalcDataExtended)
        DoCalcDataExtended();
    if (OnCalcData)
        OnCalcData(this, nullptr);
    // An annex computed on its own passes the change up to its parent; when the parent started
    // this pass it is still Calculating and is skipped.
    if (ParentReport && !ParentReport->Calculating)
        ParentReport->Calculate(cell);
}

quint64 TQvrReport::CalculationRound() const
{
    const TQvrReport* root = this;
    while (root->ParentReport)
        root = root->ParentReport;
    return root->m_calcRound;
}

void TQvrReport::DoCalcDataExtended()
{
    if (!OnCalcDataExtended)
        return;
    // A cell takes part when its extended text holds more than white space
    // (the lines are joined by line breaks, themselves white space).
    auto hasText = [](const QStringList& lines) {
        return std::any_of(lines.begin(), lines.end(), [](const QString& l) { return !l.trimmed().isEmpty(); });
    };
    // CellList refreshes the index first, so only cells of the current objects are visited.
    for (TQvrCustomCell* c : CellList())
        if (hasText(c->CellValueExt))
            OnCalcDataExtended(this, c);
}

void TQvrReport::LoadData()
{
    if (OnLoadData)
        OnLoadData(this);
    Calculate(nullptr);
    Calculating = false;
    // Modified flags are cleared after loading and computing, so values set by either are not left
    // marked Modified.
    ClearModified();
}

void TQvrReport::SaveData()
{
    if (OnSaveData)
        OnSaveData(this);
    m_annexes->SaveData();
    ClearModified();
}

void TQvrReport::ClearModified()
{
    for (TQvrCustomCell* c : CellList())
        c->Modified = false;
}

void TQvrReport::ResetCellStates()
{
    for (TQvrCustomCell* c : CellList())
        c->SetStateIndex(0);
}

void TQvrReport::DoPrint()
{
    if (OnPrint)
        OnPrint(this);
}

void TQvrReport::DoCellSelect(TQvrCustomCell* cell)
{
    if (OnCellSelect)
        OnCellSelect(this, cell);
}

void TQvrReport::DoSaveCell(TQvrCustomCell* cell)
{
    if (OnSaveCell)
        OnSaveCell(this, cell);
}

void TQvrReport::ApplyColorMode(TfrxPrintMode mode)
{
    // Economical and Full both keep the views shown; only ValuesOnly hides them.
    const bool shown = mode != TfrxPrintMode::ValuesOnly;
    auto apply = [&](const QList<TfrxComponent*>& objects) {
        for (TfrxComponent* c : objects) {
            auto* v = dynamic_cast<TfrxView*>(c);
            if (!v || dynamic_cast<TQvrCustomCell*>(c))
                continue;
            // Economical sets no fill; otherwise the recorded colour is restored, and a name not
            // yet recorded first stores the view's current colour, since GetColor adds misses.
            v->Color = mode == TfrxPrintMode::Economical ? clNone : m_colorList->GetColor(v->Name(), v->Color);
            v->Printable = shown;
            v->Visible = shown;
        }
    };
    apply(m_engine->AllObjects());
    const TfrxPreviewPages& pages = m_engine->PreviewPages();
    // The prepared pages hold their own copies of the views, so they are updated as well as the
    // template.
    for (int i = 0; i < pages.Count(); ++i)
        apply(pages.Page(i)->AllObjects());
}
