// The rules of the PIT/DS annex (special branches of agricultural
// production, alone and in partnerships): the taxpayer's identity, the rows
// of branches, their branch numbers and the three statements.
#include "Cells_PITDS.h"
#include "SprawdzaczEDeklaracja_U.h"
#include "SprawdzaczReguly_U.h"

#include <optional>

namespace {

using namespace cells::PITDS;
using cells::TCellName;

struct TSprawdzacz_PITDS {
    static void Check(TAnnexCheck& c);
};

// A row of branches; only a partnership's has a share.
struct TBranchRow {
    TCellName address, kind, number, size;
    std::optional<TCellName> share;
};

constexpr TBranchRow Alone[] = {
    { kom_pitDS_adres_dspr_sam_1, kom_pitDS_rodzaj_dspr_sam_1, kom_pitDS_numer_dspr_sam_1, kom_pitDS_rozmiar_dspr_sam_1 },
    { kom_pitDS_adres_dspr_sam_2, kom_pitDS_rodzaj_dspr_sam_2, kom_pitDS_numer_dspr_sam_2, kom_pitDS_rozmiar_dspr_sam_2 },
    { kom_pitDS_adres_dspr_sam_3, kom_pitDS_rodzaj_dspr_sam_3, kom_pitDS_numer_dspr_sam_3, kom_pitDS_rozmiar_dspr_sam_3 },
};
constexpr TBranchRow Partnerships[] = {
    { kom_pitDS_adres_dspr_spo_1, kom_pitDS_rodzaj_dspr_spo_1, kom_pitDS_numer_dspr_spo_1, kom_pitDS_rozmiar_dspr_spo_1,
      kom_pitDS_udzial_dspr_spo_1 },
    { kom_pitDS_adres_dspr_spo_2, kom_pitDS_rodzaj_dspr_spo_2, kom_pitDS_numer_dspr_spo_2, kom_pitDS_rozmiar_dspr_spo_2,
      kom_pitDS_udzial_dspr_spo_2 },
    { kom_pitDS_adres_dspr_spo_3, kom_pitDS_rodzaj_dspr_spo_3, kom_pitDS_numer_dspr_spo_3, kom_pitDS_rozmiar_dspr_spo_3,
      kom_pitDS_udzial_dspr_spo_3 },
};

// The branches of special agricultural production.
bool branchAllowed(int n)
{
    return (n >= 1 && n <= 8) || (n >= 21 && n <= 23) || (n >= 31 && n <= 34) || n == 41 || n == 42
        || (n >= 51 && n <= 64) || (n >= 71 && n <= 85);
}

const QString& branchText()
{
    static const QString text = QStringLiteral(
        "Podaj numer działu z zakresu: 01, 02, 03, 04, 05, 06, 07, 08, 21, 22, 23, 31, 32, 33, 34, 41, 42, 51, 52, "
        "53, 54, 55, 56, 57, 58, 59, 60, 61, 62, 63, 64, 71, 72, 73, 74, 75, 76, 77, 78, 79, 80, 81, 82, 83, 84, 85");
    return text;
}

// The branch number of a row is tested when it is given (a row carried on
// alone) or when the row has an address (a partnership). A number that is no
// whole number ends the tests of the annex's branch numbers without a row.
bool checkBranches(TAnnexCheck& c, std::span<const TBranchRow> rows, bool partnership, QStringView position)
{
    for (const TBranchRow& r : rows) {
        const QString number = c.Trimmed(r.number);
        if (partnership ? c.Trimmed(r.address).isEmpty() : number.isEmpty())
            continue;
        bool whole = false;
        const int n = number.toInt(&whole);
        if (!whole)
            return false;
        if (!branchAllowed(n))
            c.Error(position, branchText(), r.number);
    }
    return true;
}

void TSprawdzacz_PITDS::Check(TAnnexCheck& c)
{
    constexpr TPositionedCell cells[] = {
        { u"%s poz. 1", kom_pitDS_NIP_podatnik },
        { u"%s poz. 4", kom_pitDS_nazwisko_podatnik },
        { u"%s poz. 5", kom_pitDS_imie_podatnik },
        { u"%s poz. 6", kom_pitDS_data_ur_podatnik },
    };
    RequireFilled(c, cells);
    if (c.ForEDeclaration()) {
        CheckIdentifierForEDeclaration(c, kom_pitDS_NIP_podatnik);
        CheckBirthDateForEDeclaration(c, kom_pitDS_data_ur_podatnik);
    }
    for (const TBranchRow& r : Alone) {
        const TCellName texts[] = { r.address, r.kind, r.number };
        const TCellName amounts[] = { r.size };
        RequireAllOrNone(c, u"%s poz. 7, 8, 9, 10", texts, amounts, {});
    }
    for (const TBranchRow& r : Partnerships) {
        const TCellName texts[] = { r.address, r.kind, r.number };
        const TCellName amounts[] = { r.size, *r.share };
        RequireAllOrNone(c, u"%s poz. 14, 15, 16, 17 i 18", texts, amounts, {});
    }
    if (checkBranches(c, Alone, false, u"%s poz. 9"))
        checkBranches(c, Partnerships, true, u"%s poz. 16");
    RequireYesOrNo(c, u"%s poz. 29", kom_pitds_oswiadczenie_aret25aust7_tak, kom_pitds_oswiadczenie_aret25aust7_nie,
                   YesOrNoText);
    RequireYesOrNo(c, u"%s poz. 30", kom_pitds_dok_art25aust2d_tak, kom_pitds_dok_art25aust2d_nie, YesOrNoText);
    RequireYesOrNo(c, u"%s poz. 31", kom_pitds_dok_art25aust2b_tak, kom_pitds_dok_art25aust2b_nie, YesOrNoText);
}

} // namespace

ZEN_REGISTER_CHECKER_RULES(FormKind::PITDS, TSprawdzacz_PITDS);
