// A PIT-36 with every business, foreign, children's, zone and relief annex,
// of the taxpayer and of the spouse, saved in the program's database and
// opened again into a fresh form list: every annex computes the same amounts
// and keeps what the user typed.
#include "../edeklaracje/EDekTestDb.h"
#include "Cells_PITB.h"
#include "Cells_PITBR.h"
#include "Cells_PITDS.h"
#include "Cells_PITM.h"
#include "Cells_PITZ.h"
#include "Cells_PITZG.h"
#include "Cells_SSER.h"
#include "DeklaracjeLista_U.h"
#include "KreatorDane_U.h"
#include "QvrCustomCell.h"
#include "QvrReport.h"
#include "Typing.h"

#include <QMap>
#include <gtest/gtest.h>

using namespace zen::test;

namespace {

struct AnnexKey {
    TFormKind kind;
    std::uint8_t person;
    int number;
};

const AnnexKey Annexes[] = {
    { FormKind::PITB, 1, 0 },  { FormKind::PITB, 1, 1 }, { FormKind::PITB, 2, 0 },  { FormKind::PITZ, 1, 0 },
    { FormKind::PITZG, 1, 0 }, { FormKind::PITM, 1, 0 }, { FormKind::SSER, 1, 0 },  { FormKind::PITBR, 1, 0 },
    { FormKind::PITBR, 2, 0 }, { FormKind::PITDS, 1, 0 },
};

// The taxpayer's PIT-36 with the annexes above, loaded as a saved set's forms are.
TQvrReport& buildForms(TKreatorDane& store)
{
    TDeklaracjeLista& forms = store.Forms();
    const int main = forms.AddForm(FormKind::PIT36, 1, nullptr);
    EXPECT_GE(main, 0);
    for (const AnnexKey& a : Annexes)
        EXPECT_GE(forms.AddAnnex(main, a.kind, a.person, nullptr, a.number), 0) << FormDisplayNames[a.kind].toStdString();
    return *forms.GetForm(main);
}

TQvrReport& annexOf(TQvrReport& main, const AnnexKey& a)
{
    return *main.Annexes()->GetItem(main.Annexes()->Find(a.kind, a.person, a.number));
}

void type(TQvrReport& main)
{
    using namespace cells;
    TypeAmounts(annexOf(main, Annexes[0]), { { PITB::kom_pitB_dzial_1_przychod, 120000 }, { PITB::kom_pitB_dzial_1_koszt, 70000 },
                                             { PITB::kom_pitB_spolka_1_udzial, 33.333333 },
                                             { PITB::kom_pitB_spolka_1_przychod, 30000 } });
    TypeAmounts(annexOf(main, Annexes[1]), { { PITB::kom_pitB_dzial_1_przychod, 5000 }, { PITB::kom_pitB_dzial_1_koszt, 9000 } });
    TypeAmounts(annexOf(main, Annexes[2]), { { PITB::kom_pitB_dzial_2_przychod, 20000 } });
    TypeAmounts(annexOf(main, Annexes[3]), { { PITZ::kom_pitZ_przych_b2, 70000 }, { PITZ::kom_pitZ_koszt_b2, 50000 },
                                             { PITZ::kom_pitZ_kwota_zwolnienia_art44_ust7a, 4000 } });
    TypeText(annexOf(main, Annexes[4]), PITZG::kom_pitZG_kraj, QStringLiteral("NIEMCY"));
    TypeAmounts(annexOf(main, Annexes[4]), { { PITZG::kom_pitZG_praca_art27_ust9, 40000 }, { PITZG::kom_pitZG_praca_podatek, 6000 } });
    TypeAmounts(annexOf(main, Annexes[5]), { { PITM::kom_pitM_najem_przychod_2, 9000 }, { PITM::kom_pitM_najem_koszt_2, 1000 },
                                             { PITM::kom_pitM_najem_zaliczka_2, 1021 } });
    TypeAmounts(annexOf(main, Annexes[6]), { { SSER::kom_pitSSER_koszty1_w_roku_skladania, 500000 },
                                             { SSER::kom_pitSSER_maksymalna_intensywnosc_pomocy, 35 },
                                             { SSER::kom_pitSSER_dochod_w_roku_informacji, 60000 },
                                             { SSER::kom_pitSSER_zwolnienie_procent, 50 } });
    TypeTick(annexOf(main, Annexes[7]), PITBR::kom_pitbr_micro_1);
    TypeAmounts(annexOf(main, Annexes[7]), { { PITBR::kom_pitBR_koszty_kwa_26eust2pkt2, 20000 },
                                             { PITBR::kom_pitBR_koszty_kwa_do_odliczenia, 15000 } });
    TypeAmounts(annexOf(main, Annexes[8]), { { PITBR::kom_pitBR_koszty_kwa_26eust8, 30000 } });
    TypeAmounts(annexOf(main, Annexes[9]), { { PITDS::kom_pitDS_udzial_dspr_spo_1, 40 }, { PITDS::kom_pitDS_przychod_l_dspr_spo_1, 10000 } });
}

// Every value of every annex, by annex and cell.
QMap<QString, QString> values(TQvrReport& main)
{
    QMap<QString, QString> all;
    for (int i = 0; i < main.Annexes()->Count(); ++i) {
        TQvrReport& annex = *main.Annexes()->GetItem(i);
        const QString prefix = QStringLiteral("%1/%2/%3:").arg(annex.ReportName).arg(annex.Person).arg(annex.AnnexNumber);
        for (TQvrCustomCell* cell : annex.CellList())
            if (cell->ValueKind != TQvrValueKind::Footer)
                all[prefix + cell->Name()] = cell->GetValueAsString();
    }
    return all;
}

TEST(AnnexSetSaved, OpensAgainWithTheSameAmounts)
{
    TEDekTestDb db;
    QMap<QString, QString> before;
    QString name;
    {
        TKreatorDane set(db.services().services);
        set.GetGlobalNode()->SetInt(QStringLiteral("rok_deklaracyjny"), 2017);
        set.GetGlobalNode()->SetString(QStringLiteral("pod_NIP"), QStringLiteral("5260250274"));
        // A set is saved for a taxpayer of the records.
        set.GetGlobalNode()->SetInt(QStringLiteral("pod_DBID"), 1);
        TQvrReport& main = buildForms(set);
        type(main);
        before = values(main);
        // What was typed took effect: 60,000 of the first PIT/B (its
        // partnership's third of 30,000 included) and the 4,000 added back
        // absorbed by the loss of 4,000 of the second.
        ASSERT_DOUBLE_EQ(annexOf(main, Annexes[3]).FindCell(cells::PITZ::kom_pitZ_dochod)->GetValueAsFloat(), 60000);
        ASSERT_EQ(annexOf(main, Annexes[4]).FindCell(cells::PITZG::kom_pitZG_kod_kraju)->GetValueAsString(), QStringLiteral("DE"));
        for (int i = 0; i < main.Annexes()->Count(); ++i)
            main.Annexes()->GetItem(i)->SaveData();
        ASSERT_TRUE(set.SaveToDatabase());
        name = db.module().CurrentSetName;
    }

    TKreatorDane opened(db.services().services);
    ASSERT_TRUE(opened.LoadFromDatabase(db.module().FindDeclarationSet(name)));
    // Opening a saved set: no form gets its initial values again.
    db.services().openSet.MarkEveryFormInitialised();
    TQvrReport& main = buildForms(opened);
    main.LoadData();
    const QMap<QString, QString> after = values(main);
    ASSERT_EQ(after.keys(), before.keys());
    for (auto it = before.begin(); it != before.end(); ++it)
        EXPECT_EQ(after.value(it.key()), it.value()) << it.key().toStdString();
}

} // namespace
