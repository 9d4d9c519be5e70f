#pragma once
// The 41 form kinds (0 = no form) and what the program knows of each kind:
// one row per kind. The tables the rest of the program indexes by kind
// (FormDisplayNames[kind] ...) are columns of these rows.
#include <QString>
#include <QStringList>
#include <array>
#include <cstddef>
#include <cstdint>
#include <iterator>
#include <vector>

using TFormKind = std::uint8_t;

constexpr int FormKindCount = 42; // 0 .. 41

namespace FormKind {
enum : TFormKind {
    None = 0, PIT36 = 1, PIT36L = 2, PIT37 = 3, PIT38 = 4, PIT39 = 5, PIT28 = 6, PITB = 7, PITD = 8,
    PIT2K = 9, PITM = 10, PITO = 11, PITZG = 12, PITZ = 13, SSER = 14, NIP1 = 15, NIP3 = 16, PIT28A = 17,
    PIT28B = 18, CFR1 = 19, NIPB = 20, NIPC = 21, NIP2 = 22, NIP2A = 23, NIPD = 24, NIP7 = 25, ZAP3 = 26,
    ORDZU = 27, PITUZ = 28, PIT11 = 29, PIT40 = 30, PIT4R = 31, PIT8AR = 32, PITDS = 33, PITBR = 34,
    PITWZ = 35, PITWZO = 36, PITOP = 37, IFT1 = 38, IFT1R = 39, PITTP = 40, SPRMT = 41
};
}

// The last day of April on which PIT-WZ could be filed electronically.
constexpr int PitWzDeadlineDay = 16;

// An annex kind that a main return carries in its e-declaration.
struct TAnnexKindInfo {
    TFormKind Kind = FormKind::None;
    // Prefix of the annex document's elements under this main return ("zo3x");
    // empty while the program knows no namespace of that annex.
    QString Prefix;
    // System code of the annex document under this main return; empty: the
    // annex's form code.
    QString SystemCode;
};

// Everything the program knows of one form kind.
struct TFormKindInfo {
    TFormKind Kind = FormKind::None;
    // The form's name everywhere: report name, form key, captions, and the
    // name by which annex lists count and sum annexes.
    QString DisplayName;
    // The report template resource is "QVR_" + code; the code is the display
    // name without "-" and "/".
    QString TemplateCode;
    // Official variant number of the return (0: none).
    int Variant = 0;
    // Cell of a main return holding the amount to pay (empty: the slip gets 0).
    QString AmountDueCell;
    // Symbol of the form on the transfer slip (the display name).
    QString SlipSymbol;
    // Whether the kind can be picked by its name (FormNameToKind).
    bool PickedByName = false;
    // Number of the position that holds the income in a signed e-declaration
    // of this main return (0: none).
    int IncomePosition = 0;
    // Cells of a main return whose allowed amounts add up to its income (the
    // income limit of the child relief).
    QStringList IncomeCells;
    // The main return's "correction" purpose box (empty: none).
    QString CorrectionBox;
    // The annex kinds of the main return's e-declaration, in the order their
    // documents follow one another.
    std::vector<TAnnexKindInfo> Annexes;
    // Namespace prefixes declared on the root of the main return's
    // e-declaration, in the order they are declared.
    QStringList RootPrefixes;
    // The main return's own namespace, below the template repository address.
    QString NamespacePath;
    // Name of the calculation class registered for the kind ("TQvrCalcData"
    // followed by the template code); empty while the kind has none.
    QString CalcClass;
    // Name of the e-declaration builder registered for the kind; empty while
    // the kind has none.
    QString Builder;
};

// The row of a kind; any value outside 0 .. 41 gets the row of kind 0.
const TFormKindInfo& FormKindInfo(int kind);
// The rows of kinds 0 to 41, in kind order.
const std::array<TFormKindInfo, FormKindCount>& FormKindRows();
// The annex entry of `annexKind` under `mainKind`, or nullptr when the main
// return does not carry that annex.
const TAnnexKindInfo* FindAnnexKind(int mainKind, int annexKind);

// One column of the rows, read by kind like a table: X[kind], and iterable
// over kinds 0 to 41.
template <class T>
class TFormKindColumn {
public:
    using Member = T TFormKindInfo::*;

    class const_iterator {
    public:
        using iterator_category = std::forward_iterator_tag;
        using value_type = T;
        using difference_type = std::ptrdiff_t;
        using pointer = const T*;
        using reference = const T&;

        const_iterator() = default;
        const_iterator(Member member, int kind) : m_member(member), m_kind(kind) {}
        reference operator*() const { return FormKindInfo(m_kind).*m_member; }
        pointer operator->() const { return &**this; }
        const_iterator& operator++()
        {
            ++m_kind;
            return *this;
        }
        const_iterator operator++(int)
        {
            const_iterator before = *this;
            ++m_kind;
            return before;
        }
        bool operator==(const const_iterator& other) const { return m_kind == other.m_kind; }
        difference_type operator-(const const_iterator& other) const { return m_kind - other.m_kind; }

    private:
        Member m_member = nullptr;
        int m_kind = 0;
    };

    constexpr explicit TFormKindColumn(Member member) : m_member(member) {}
    const T& operator[](int kind) const { return FormKindInfo(kind).*m_member; }
    const_iterator begin() const { return const_iterator(m_member, 0); }
    const_iterator end() const { return const_iterator(m_member, FormKindCount); }
    static constexpr std::size_t size() { return FormKindCount; }

private:
    Member m_member;
};

// Display name: the form's name everywhere (report name, form key, captions).
inline constexpr TFormKindColumn<QString> FormDisplayNames{ &TFormKindInfo::DisplayName };
// Template code: the report template resource is "QVR_" + code.
inline constexpr TFormKindColumn<QString> FormTemplateCodes{ &TFormKindInfo::TemplateCode };
// Official variant number of the return.
inline constexpr TFormKindColumn<int> FormVariantNumbers{ &TFormKindInfo::Variant };
// Cell of a main return holding the amount to pay (empty: the slip gets 0).
inline constexpr TFormKindColumn<QString> AmountDueCellNames{ &TFormKindInfo::AmountDueCell };
// Symbol of the form on the transfer slip (same texts as the display names).
inline constexpr TFormKindColumn<QString> FormSlipSymbols{ &TFormKindInfo::SlipSymbol };

// Indexed by the person byte: 0 none, 1 taxpayer, 2 spouse.
extern const std::array<QString, 3> PersonRoleNames;

// Indexed by the filing action: 0 sending, 1 receipt, 2 printing, 3 PDF.
extern const std::array<QString, 4> UsageNoticeSources;
extern const std::array<QString, 4> UsageEventNames;

// name=value list: display name of a main return -> number of the position that
// holds the income in a signed e-declaration of it.
const QStringList& IncomeFieldNumbers();
// The value for one name of IncomeFieldNumbers, empty when the name is not listed.
QString IncomeFieldNumber(const QString& formDisplayName);

// The kind of one of the fifteen forms a user can pick by name; 0 for any
// other text (exact, case-sensitive).
TFormKind FormNameToKind(const QString& name);

// A namespace prefix of the e-declarations and its namespace, below the
// template repository address.
struct TEDeclarationPrefixInfo {
    QString Prefix;
    QString Path;
};
// Every prefix the main returns and annexes use ("etd", "zo3x", "zd" ...).
const std::vector<TEDeclarationPrefixInfo>& EDeclarationPrefixes();
// The namespace path of a prefix; empty for a prefix the builders do not know.
QString EDeclarationNamespacePath(const QString& prefix);
