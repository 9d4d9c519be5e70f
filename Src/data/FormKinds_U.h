#pragma once
// The 41 form kinds (0 = no form) and the constant tables indexed by them.
#include <QString>
#include <QStringList>
#include <array>
#include <cstdint>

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

// Display name: the form's name everywhere (report name, form key, captions).
extern const std::array<QString, FormKindCount> FormDisplayNames;
// Template code: the report template resource is "QVR_" + code.
extern const std::array<QString, FormKindCount> FormTemplateCodes;
// Official variant number of the return.
extern const std::array<int, FormKindCount> FormVariantNumbers;
// Cell of a main return holding the amount to pay (empty: the slip gets 0).
extern const std::array<QString, FormKindCount> AmountDueCellNames;
// Symbol of the form on the transfer slip (same texts as the display names).
extern const std::array<QString, FormKindCount> FormSlipSymbols;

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
