#pragma once
// A form report: one filled official form built from its template, with its
// typed cells, its annexes and the events through which its calculation class
// computes, loads, saves and prints it.
#include "QvrCell.h"
#include "QvrCommon.h"
#include "QvrCustomCell.h"
#include "QvrRegister.h"
#include "QvrReportHost.h"
#include "frxClass.h"

#include <QByteArray>
#include <QHash>
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>
#include <vector>

class QIODevice;
class TQvrReport;

// Events; plain functions and stateless class operations fit them.
using TQvrReportNotifyEvent = std::function<void(TQvrReport* report)>;
using TQvrReportCellNotifyEvent = std::function<void(TQvrReport* report, TQvrCustomCell* cell)>;

class TQvrReportOptions {
public:
    explicit TQvrReportOptions(TQvrReport* owner) : m_owner(owner) {}
    QString Title;
    QString Author;
    QStringList Description;

    QString VersionMajor() const { return m_major; }
    QString VersionMinor() const { return m_minor; }
    QString VersionRelease() const { return m_release; }
    QString VersionBuild() const { return m_build; }
    // Each setter copies all four parts into the engine report's options.
    void SetVersionMajor(const QString& v);
    void SetVersionMinor(const QString& v);
    void SetVersionRelease(const QString& v);
    void SetVersionBuild(const QString& v);
    // "Major[.Minor[.Release[.Build]]]", each part only while all before it
    // were non-empty; empty without a major part.
    QString Version() const;

private:
    void CopyToEngine();
    TQvrReport* m_owner;
    QString m_major, m_minor, m_release, m_build;
};

// The annexes of a report, in the order they were added; owns them.
class TQvrAnnexList {
public:
    explicit TQvrAnnexList(TQvrReport* owner) : m_owner(owner) {}
    ~TQvrAnnexList();
    TQvrAnnexList(const TQvrAnnexList&) = delete;
    TQvrAnnexList& operator=(const TQvrAnnexList&) = delete;

    TQvrReport* Owner() const { return m_owner; }
    int Count() const { return int(m_items.size()); }
    TQvrReport* GetItem(int index) const { return m_items.at(index).get(); }
    TQvrReport* operator[](int index) const { return GetItem(index); }

    // Takes ownership, sets the annex's ParentReport, loads it when its
    // AutoLoadData is set, then recalculates the owner; gives the new index
    // (-1, taking nothing, for the owner itself or an annex already listed).
    int Add(TQvrReport* annex);
    int Add(std::unique_ptr<TQvrReport> annex) { return Add(annex.release()); }
    // Frees the annex at the index, then recalculates the owner.
    void Delete(int index);
    // Takes the annex at the index out of the list without freeing it (it
    // forgets its parent), then recalculates the owner; null for an index
    // outside the list.
    std::unique_ptr<TQvrReport> Take(int index);
    // Index of the first annex of that form kind (Tag), person and number, or -1.
    int Find(int formKind, int person, int annexNumber) const;
    // Annexes named `formName` (all annexes for an empty name) of `person`
    // (any person for 0).
    int CountByName(const QString& formName, int person) const;
    double SumFloat(const QString& formName, const QString& cellName, int person,
                    const TQvrReport* excluded = nullptr) const;
    int SumInteger(const QString& formName, const QString& cellName, int person,
                   const TQvrReport* excluded = nullptr) const;
    void Calculate(TQvrCustomCell* cell);
    void SaveData();

private:
    bool Selected(const TQvrReport* annex, const QString& formName, int person, const TQvrReport* excluded) const;
    TQvrReport* m_owner;
    std::vector<std::unique_ptr<TQvrReport>> m_items;
};

struct TQvrCellColorObject {
    QString Name;
    TColor Color = clNone;
};

// The template colours of the views by view name (names compared exactly).
class TQvrCellColorList {
public:
    int SetColor(const QString& name, TColor color);
    // The colour stored under the name; a missing name is added with `def`.
    TColor GetColor(const QString& name, TColor def);
    int IndexOf(const QString& name) const;
    int Add(const QString& name, TColor color);
    const TQvrCellColorObject& GetItem(int index) const { return m_items.at(index); }
    int Count() const { return int(m_items.size()); }
    void Delete(int index);
    void Clear();

private:
    QList<TQvrCellColorObject> m_items;
    QHash<QString, int> m_index;
};

class TQvrReport {
public:
    TQvrReport();
    ~TQvrReport();
    TQvrReport(const TQvrReport&) = delete;
    TQvrReport& operator=(const TQvrReport&) = delete;

    bool AutoLoadData = true;
    bool AutoSaveData = true;
    QString ReportName;          // display name of the form kind ("PIT-37", "PIT/B" ...)
    int Tag = 0;                 // form kind
    QString TemplateCode;
    int AnnexNumber = 0;
    int Person = 0;              // 1 taxpayer, 2 spouse, 0 unset
    TQvrReport* ParentReport = nullptr; // not owned
    TQvrReportHost* Host = nullptr;     // the set that made the report; not owned
    bool Calculating = false;

    TQvrReportNotifyEvent OnLoadData, OnSaveData, OnPrint;
    TQvrReportCellNotifyEvent OnCalcData, OnCalcDataExtended, OnCalcSingleCell, OnSaveCell, OnCellSelect,
        OnCheckCellState;

    // The report's host, or for an annex without one its main form's.
    TQvrReportHost* ReportHost() const;

    TfrxReport* EngineReport() const { return m_engine.get(); }
    TQvrAnnexList* Annexes() const { return m_annexes.get(); }
    TQvrReportOptions* ReportOptions() const { return m_options.get(); }
    TQvrCellColorList* ColorList() const { return m_colorList.get(); }

    // The template or filled report as XML text.
    QString Script() const { return m_script; }
    // Assigns the text and loads it.
    void SetScript(const QString& text);
    void SetScript(const QByteArray& utf8) { SetScript(QString::fromUtf8(utf8)); }
    // SetScript with a template of the program's, which the engine parses
    // once for every form made from it (TfrxReport::LoadTemplate).
    void SetTemplateScript(const QString& text);
    // Loads Script into the engine report (nothing for blank text) and
    // rebuilds the colour list; throws EfrxError for unreadable text.
    void LoadScript();
    // SetScript from a device, or from a file or Qt resource path.
    void LoadScript(QIODevice& device);
    void LoadScriptFromFile(const QString& path);
    // Writes the engine report into Script (and returns the text).
    QString SaveScript();

    void RebuildColorList();
    // The cell of that name (letters a to z without regard to case); throws
    // EAssertionFailed "Cell "<name>" doesn't exist!" when there is none.
    TQvrCustomCell* FindCell(const QString& name) const;
    // The memo view of that name, or nullptr.
    TfrxMemoView* FindMemo(const QString& name) const;
    // Every cell of the template in object order.
    QList<TQvrCustomCell*> CellList() const;

    void Calculate(TQvrCustomCell* cell = nullptr);
    // The calculation the report's set is working through: one number on the
    // main form and its annexes from the first Calculate until the last one
    // returns, never the same for two calculations, 0 between them. Nothing
    // the user entered changes during one, so what is worked out from the
    // entries alone can be kept for its length.
    quint64 CalculationRound() const;
    void DoCalcDataExtended();
    void LoadData();
    void SaveData();
    void ClearModified();
    void ResetCellStates();
    void DoPrint();
    void DoCellSelect(TQvrCustomCell* cell);
    void DoSaveCell(TQvrCustomCell* cell);
    // Prepares the views that are not cells (template and prepared pages) for
    // a printout in `mode`: economical drops their fills, values only hides
    // them, full gives back their template colours. Cells follow the mode
    // passed with each drawing instead.
    void ApplyColorMode(TfrxPrintMode mode);

private:
    std::unique_ptr<TfrxReport> m_engine;
    std::unique_ptr<TQvrAnnexList> m_annexes;
    std::unique_ptr<TQvrReportOptions> m_options;
    std::unique_ptr<TQvrCellColorList> m_colorList;
    QString m_script;
    // Kept on the set's main form (the report without a parent).
    int m_calcDepth = 0;
    quint64 m_calcRound = 0;

    // Cells by name and in object order, kept while the engine's objects stay
    // as they are: the calculations look cells up thousands of times per change.
    void refreshCellIndex() const;
    mutable std::unordered_map<QString, TQvrCustomCell*, TfrxReport::AsciiCaseHash, TfrxReport::AsciiCaseEqual> m_cellIndex;
    mutable QList<TQvrCustomCell*> m_cellList;
    // Names the program spells in its code are text that owns no memory and
    // stays where it is: found once, they are found again by where they lie.
    // The text is kept too, so that other text at the same place is no hit.
    struct TFixedName {
        QString text;
        TQvrCustomCell* cell;
    };
    mutable std::unordered_map<const QChar*, TFixedName> m_cellByFixedName;
    mutable quint64 m_cellIndexGeneration = 0;
    mutable bool m_cellIndexValid = false;
};
