/*
 * Builds an in-memory declaration set for the printing tests: taxpayer data on the set's global
 * node, one PIT-37 with amounts and a tick typed into its cells, and a PIT/O annex attached to
 * that form. The constructor keeps a strict order: the form is added and its data loaded before
 * typing, the annex is added through the form's index before its cells are filled, and Calculate
 * runs before SaveData so the stored data holds the computed cells. `services` is declared before
 * `set`, so it is already built when `set` is constructed from `services.services`.
 */
#pragma once
// A declaration set as the program makes it, with a computed PIT-37 of the
// taxpayer and a PIT/O annex, for the printing tests.
#include "Cells_PIT37.h"
#include "Cells_PITO.h"
#include "DeklaracjeLista_U.h"
#include "FormKinds_U.h"
#include "KreatorDane_U.h"
#include "QvrReport.h"
#include "TestServices.h"
#include "Typing.h"

#include <QDate>
#include <gtest/gtest.h>

class PrintTestSet {
public:
    // The database pointer, which may be null, is only handed to the test services.
    explicit PrintTestSet(TdmBazaDanych* database = nullptr) : services(database)
    {
        set.SetMethod(TFillMethod::ActiveDeclarations);
        TKreatorDaneNode& g = *set.GetGlobalNode();
        g.SetInt(QStringLiteral("rok_deklaracyjny"), 2017);
        g.SetString(QStringLiteral("pod_Imie1"), QStringLiteral("Jan"));
        g.SetString(QStringLiteral("pod_Nazwisko"), QStringLiteral("Kowalski"));
        g.SetString(QStringLiteral("pod_PESEL_NIP"), QStringLiteral("80010112345"));
        g.SetDate(QStringLiteral("pod_dataur"), QDate(1980, 1, 1));
        g.SetString(QStringLiteral("pod_ulica"), QStringLiteral("Puławska"));
        g.SetString(QStringLiteral("pod_nrdomu"), QStringLiteral("12"));
        g.SetString(QStringLiteral("pod_nrlokalu"), QStringLiteral("3"));
        g.SetString(QStringLiteral("pod_miejscowosc"), QStringLiteral("Warszawa"));
        g.SetString(QStringLiteral("pod_kodpocztowy"), QStringLiteral("02-515"));
        g.SetString(QStringLiteral("pod_rachunek"), QStringLiteral("12 1020 1026 0000 1102 0123 4567"));
        g.SetString(QStringLiteral("urzad_skarbowy"), QStringLiteral("URZĄD SKARBOWY WARSZAWA-MOKOTÓW"));

        // AddForm returns a negative index on failure. That failure is only reported, and
        // construction goes on.
        const int index = set.Forms().AddForm(FormKind::PIT37, 1, nullptr);
        EXPECT_GE(index, 0);
        pit37 = set.Forms().GetForm(index);
        pit37->LoadData();
        using namespace cells::PIT37;
        zen::test::TypeAmount(*pit37, kom_pit37_doch_przych_praca, 85432.10);
        zen::test::TypeAmount(*pit37, kom_pit37_doch_koszt_praca, 1335);
        zen::test::TypeAmount(*pit37, kom_pit37_doch_zaliczka_praca, 9876);
        zen::test::TypeAmount(*pit37, kom_pit37_ub_spol, 7654.32);
        zen::test::TypeAmount(*pit37, kom_pit37_ub_zdr, 1234.56);
        zen::test::TypeTick(*pit37, kom_pit37_sposob_1);

        const int annex = set.Forms().AddAnnex(index, FormKind::PITO, 1, nullptr, 0);
        EXPECT_GE(annex, 0);
        // The annex index counts within the PIT-37's own list of annexes.
        pitO = pit37->Annexes()->GetItem(annex);
        using namespace cells::PITO;
        zen::test::TypeAmount(*pitO, kom_pitO_internet_podatnik, 760);
        pitO->FindCell(kom_pitO_pesel_dziecko1)->SetValueAsString(QStringLiteral("10230112345"));
        pitO->FindCell(kom_pitO_imie_dziecko1)->SetValueAsString(QStringLiteral("Zofia"));
        zen::test::TypeTick(*pitO, cb_caly_rok_podatnik_dziecko1);
        // Calculation must come before SaveData so that the stored form holds computed cells, such
        // as the amount due the slip tests read.
        pit37->Calculate(nullptr);
        // Stored in the set, as the wizard host stores the edited form.
        pit37->SaveData();
    }

    zen::test::TestServices services;
    TKreatorDane set{ services.services };
    // Both forms are owned inside `set` and stay valid only as long as this object lives.
    TQvrReport* pit37 = nullptr;
    TQvrReport* pitO = nullptr;
};
