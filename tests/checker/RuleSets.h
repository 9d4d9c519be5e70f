/*
 * Shared fixtures for the rule tests. A single database, opened once with in-memory dictionaries,
 * backs every RuleSet. Edits are lambdas that set one cell through CheckerSet, so each
 * recalculates, and all() chains them. MakeCorrect fills in what each kind needs to pass. A case
 * then flows through CorrectSetOf, which adds the form (and annex) and makes it correct, then the
 * case's edit, then run, then ExpectRow. ErrorRows keeps only the error rows of the last run.
 */
#pragma once
// Correct sets for the rules of the returns other than the PIT-37 and their
// annexes, and the table of rule cases run over them: a case starts from the
// correct form (and annex), breaks one thing, and must give exactly its row.
#include "CheckerFixture.h"

#include "Cells_NIP2.h"
#include "Cells_ORDZU.h"
#include "Cells_PIT28.h"
#include "Cells_PIT28A.h"
#include "Cells_PIT28B.h"
#include "Cells_PIT36.h"
#include "Cells_PIT36L.h"
#include "Cells_PIT38.h"
#include "Cells_PIT39.h"
#include "Cells_PITB.h"
#include "Cells_PITBR.h"
#include "Cells_PITDS.h"
#include "Cells_PITTP.h"
#include "Cells_PITWZ.h"
#include "Cells_PITZ.h"
#include "Cells_PITZG.h"
#include "Cells_SPRMT.h"
#include "Cells_SSER.h"
#include "Cells_ZAP3.h"

#include "dmBazaDanych_U.h"

#include <QTemporaryDir>
#include <functional>

namespace zen::test {

// A NIP and a REGON that pass their check digits.
inline const QString ValidNip = QStringLiteral("1234563218");
// The REGON that the failing REGON cases are compared against; it has nine digits.
inline const QString ValidRegon = QStringLiteral("123456785");

inline const QString EmptyText = QStringLiteral("Pole nie może być puste");
inline const QString NipText =
    QStringLiteral("Pole nie może być puste. Należy wypełnić pole NIP na karcie Numer identyfikacyjny");
inline const QString AllOrNone = QStringLiteral("Wszystkie pola muszą być wypełnione lub pozostawione puste");
// Differs from AllOrNone only in "musza" against "muszą". The PIT/B row in the realistic sets uses
// this spelling, while the PIT-36L row uses the other.
inline const QString AllOrNoneMusza = QStringLiteral("Wszystkie pola musza być wypełnione lub pozostawione puste");
// The message given when an income row lacks revenue, costs or advance.
inline QString IncompleteText()
{
    return QStringLiteral(
        "Pole przychód, koszty lub zaliczka jest puste. Upewnij się, że wprowadziłeś wszystkie niezbędne kwoty.");
}
inline const QString SpouseOnlyText = QStringLiteral("Aby wypełnić to pole należy wybrać sposób rozliczenia z małżonkiem.");

// The database of the sets: its dictionaries hold the test's tax office and
// two countries, whose codes the forms and rules look up.
inline TdmBazaDanych& RuleDatabase()
{
    // dir is declared before module, so the directory exists when the module's constructor takes
    // its path and is removed only after the module is destroyed.
    struct TDatabase {
        TDatabase() : module(dir.path())
        {
            // Serves two dictionaries from literal XML: one tax office, and the countries
            // NIEMCY/DE and POLSKA/PL. Any other name gets an empty "<Root/>".
            module.SetDictionarySource([](const QString& name) {
                if (name == QLatin1String("INITSYSTEMSKARBOWKI"))
                    return QByteArray(R"(<?xml version="1.0" encoding="UTF-8"?><SlowUrzedySkarbowe>
<Urzad><Nazwa Odsun="0">URZĄD SKARBOWY W BOLESŁAWCU</Nazwa><PelnaNazwa1/><PelnaNazwa2/><KodPoczt/><Miasto/><Adres/><Bank/><K1/><K2/><K3/><K4/><K5/><Naczelnik/><EDeklNazwa>URZĄD SKARBOWY W BOLESŁAWCU</EDeklNazwa><EdeklNumer>0202</EdeklNumer></Urzad>
</SlowUrzedySkarbowe>)");
                if (name == QLatin1String("INITSYSTEMKRAJE"))
                    return QByteArray(R"(<?xml version="1.0" encoding="UTF-8"?><SlowKraje>
<Kraj><Nazwa>NIEMCY</Nazwa><Skrot>DE</Skrot></Kraj><Kraj><Nazwa>POLSKA</Nazwa><Skrot>PL</Skrot></Kraj>
</SlowKraje>)");
                return QByteArray("<Root/>");
            });
            // A failure to open is reported by the test that first calls RuleDatabase.
            EXPECT_TRUE(module.Open().ok);
        }
        // Runs at static destruction, when the test program ends.
        ~TDatabase() { module.Close(); }
        QTemporaryDir dir;
        TdmBazaDanych module;
    };
    // A function-local static, built on the first call and shared by every RuleSet in the test
    // program.
    static TDatabase database;
    return database.module;
}

// A checker set over that database.
class RuleSet : public CheckerSet {
public:
    // Sets are filed alone by default; the fill method and this database are the same for every
    // rule set.
    explicit RuleSet(bool withSpouse = false)
        : CheckerSet(withSpouse, TFillMethod::ActiveDeclarations, &RuleDatabase())
    {
    }
};

using Edit = std::function<void(TQvrReport&)>;

// Each edit captures its cell name and value by value, so the returned function stays usable after
// the arguments are gone. blank writes an empty string.
inline Edit blank(const QString& cell) { return [cell](TQvrReport& r) { CheckerSet::text(r, cell, QString()); }; }
inline Edit text(const QString& cell, const QString& v) { return [cell, v](TQvrReport& r) { CheckerSet::text(r, cell, v); }; }
inline Edit amount(const QString& cell, double v) { return [cell, v](TQvrReport& r) { CheckerSet::type(r, cell, v); }; }
inline Edit box(const QString& cell, bool on = true) { return [cell, on](TQvrReport& r) { CheckerSet::tick(r, cell, on); }; }
// noDate writes a null QDate, which the ZAP-3 case shows is checked like a date that is too early.
inline Edit noDate(const QString& cell) { return [cell](TQvrReport& r) { CheckerSet::date(r, cell, QDate()); }; }
inline Edit date(const QString& cell, const QDate& d) { return [cell, d](TQvrReport& r) { CheckerSet::date(r, cell, d); }; }
inline Edit integer(const QString& cell, int v)
{
    // integer is the only edit that does not go through a CheckerSet helper. It sets the value and
    // then recalculates from that cell.
    return [cell, v](TQvrReport& r) {
        r.FindCell(cell)->SetValueAsInteger(v);
        r.Calculate(r.FindCell(cell));
    };
}
inline Edit all(std::vector<Edit> edits)
{
    // Applies the edits in list order on the same report, so a later edit sees what the earlier
    // ones wrote.
    return [edits](TQvrReport& r) {
        for (const Edit& e : edits)
            e(r);
    };
}

// Makes a freshly added form or annex of the kind pass its rules, as a user
// would fill it; a form whose fresh state passes is left alone.
inline void MakeCorrect(TQvrReport& r)
{
    // The filling day used for the ZAP-3 and SPR-MT. It lies after 2018-01-01, the earliest date
    // the ZAP-3 rule accepts.
    const QDate day(2018, 3, 15);
    // Dispatches on the form's Tag. Kinds without a case here, such as PIT-36, PIT-38, PIT-39,
    // PIT-OP, NIP-2 and NIP-7, fall to default and keep their fresh state.
    switch (r.Tag) {
    case FormKind::PIT36L:
        text(cells::PIT36L::kom_pit36L_NIP_podatnik, ValidNip)(r);
        break;
    case FormKind::PIT28:
        // Answers the exemption question; unticking it gives the row for poz. 117.
        box(cells::PIT28::kom_pit28_zwolnieni_art21_ust613_3)(r);
        break;
    case FormKind::PITWZ:
        // An address with "@" and a dot after it, so neither e-mail row fires.
        text(cells::PITWZ::kom_pitWZ_email, QStringLiteral("jan.kowalski@poczta.pl"))(r);
        break;
    case FormKind::ZAP3:
        text(cells::ZAP3::kom_zap3_urzad, TaxOffice)(r);
        date(cells::ZAP3::kom_zap3_datawypelnienia, day)(r);
        break;
    case FormKind::PITB: {
        using namespace cells::PITB;
        // A NIP that passes its check digits, plus one ticked answer for each of three statements.
        all({ text(kom_pitB_NIP_podatnik, ValidNip), box(kom_pitB_oswiadczenie_1), box(kom_pitB_oswiadczenie_2d_2),
              box(kom_pitB_oswiadczenie_2b_2) })(r);
        break;
    }
    case FormKind::PITZ:
        text(cells::PITZ::kom_pitZ_NIP_podatnik, ValidNip)(r);
        break;
    case FormKind::PITZG:
        // The code follows the country from the dictionary.
        text(cells::PITZG::kom_pitZG_kraj, QStringLiteral("NIEMCY"))(r);
        break;
    case FormKind::PITDS: {
        using namespace cells::PITDS;
        all({ text(kom_pitDS_NIP_podatnik, ValidNip), box(kom_pitds_oswiadczenie_aret25aust7_tak),
              box(kom_pitds_dok_art25aust2d_nie), box(kom_pitds_dok_art25aust2b_nie) })(r);
        break;
    }
    case FormKind::PITBR: {
        using namespace cells::PITBR;
        all({ text(kom_pitBR_NIP_podatnik, ValidNip), box(kom_pitbr_micro_1), box(kom_pitbr_badania_naukowe_2),
              box(kom_pitbr_prace_rozwojowe_1) })(r);
        break;
    }
    case FormKind::PITTP: {
        using namespace cells::PITTP;
        all({ text(kom_pitTP_NIP_podatnik, ValidNip), box(kom_pitTP_udzial25_tak), box(kom_pitTP_udzial50_nie),
              box(kom_pitTP_kontrolazagranica_nie), box(kom_pitTP_rodzinne_nie), box(kom_pitTP_zagranicznyzaklad_nie),
              box(kom_pitTP_zagranicznypodmiot_nie), text(kom_pitTP_kod1, QStringLiteral("46.90.Z")),
              text(kom_pitTP_kod2, QStringLiteral("PL")), box(kom_pitTP_zmiana_struktury_nie),
              box(kom_pitTP_zmiana_funkcji_nie) })(r);
        break;
    }
    case FormKind::SPRMT: {
        using namespace cells::SPRMT;
        all({ date(kom_sprMT_data_od, QDate(2017, 1, 1)), date(kom_sprMT_data_do, QDate(2017, 12, 31)),
              date(kom_sprMT_decyzja_data, QDate(2016, 5, 10)), text(kom_sprMT_decyzja_numer, QStringLiteral("DAP/12/2016")),
              date(kom_sprMT_decyzja_okres_od, QDate(2016, 1, 1)), date(kom_sprMT_decyzja_okres_do, QDate(2020, 12, 31)),
              box(kom_sprMT_rodzaj_jednostronne), text(kom_sprMT_podmiot_nazwisko, QStringLiteral("NOWAK SP. Z O.O.")),
              text(kom_sprMT_podmiot_NIP, ValidNip), text(kom_sprMT_kraj, QStringLiteral("POLSKA")),
              text(kom_sprMT_miejscowosc, QStringLiteral("WROCŁAW")), text(kom_sprMT_metoda, QStringLiteral("koszt plus")),
              text(kom_sprMT_wielkosc_sprzedazy, QStringLiteral("1 200 000 zł")),
              text(kom_sprMT_ceny, QStringLiteral("ceny rynkowe")), text(kom_sprMT_okres, QStringLiteral("rok 2017")),
              date(kom_sprMT_data_wypelnienia, day) })(r);
        break;
    }
    case FormKind::PIT28A:
        // Sets the kind of activity; the realistic PIT-28 set adds the place and the amount
        // itself.
        text(cells::PIT28A::kom_pit28A_dzial_rodzaj, QStringLiteral("HANDEL DETALICZNY"))(r);
        break;
    case FormKind::PIT28B: {
        using namespace cells::PIT28B;
        all({ text(kom_pit28B_nip_podatnik, ValidNip), text(kom_pit28B_spolka_1_nazwa, QStringLiteral("KOWALSCY S.C.")),
              text(kom_pit28B_spolka_1_nip, ValidNip), amount(kom_pit28B_spolka_1_udzial, 50) })(r);
        break;
    }
    case FormKind::SSER: {
        using namespace cells::SSER;
        all({ text(kom_pitSSER_NIP_podatnik, ValidNip), date(kom_pitSSER_data_od, QDate(2017, 1, 1)),
              date(kom_pitSSER_data_do, QDate(2017, 12, 31)), text(kom_pitSSER_nazwa, QStringLiteral("KOWALSKI JAN")),
              box(cb_pitSSER_fizycznych), text(kom_pitSSER_kod_strefy, QStringLiteral("WAŁBRZYSKA")),
              text(kom_pitSSER_nr_zezwolenia, QStringLiteral("123/2015")),
              date(kom_pitSSER_data_wydania_zezwolenia, QDate(2015, 6, 1)),
              date(kom_pitSSER_data_rozpoczecia_dzialanosci, QDate(2015, 9, 1)), box(cb_pitSSER_motoryzacja_nie) })(r);
        break;
    }
    case FormKind::ORDZU:
        text(cells::ORDZU::kom_ordzu_tresc, QStringLiteral("Korekta kosztów działalności."))(r);
        break;
    default:
        break;
    }
}

// A breaking case: the main form, the annex broken (None: the main form
// itself), whether the set is filed with the spouse, the edit, and the row.
struct RuleCase {
    // Used as the generated test's name and by PrintTo.
    const char* name;
    TFormKind main;
    // None means the edit breaks the main form itself.
    TFormKind annex;
    bool spouse;
    Edit breakIt;
    QString caption;
    QString text;
    // The cell the expected row must point to.
    QString cell;
    // Cases expect an error row unless they set another kind.
    int kind = MKERROR;
    // The person whose form the case breaks; 1 is the taxpayer.
    std::uint8_t person = 1;
};

// GoogleTest prints a parameter with this, so only the name appears and the std::function is never
// printed.
inline void PrintTo(const RuleCase& c, std::ostream* os) { *os << c.name; }

// The correct set of a case: the main form (the taxpayer's when an annex
// goes with it; a correction when that is an ORD-ZU) and the annex of the
// person.
inline TQvrReport& CorrectSetOf(CheckerSet& s, TFormKind main, TFormKind annex, std::uint8_t person = 1)
{
    // The person goes to the main form only when there is no annex. With an annex, the main form
    // is the taxpayer's and the annex gets the person.
    const int index = s.addForm(main, annex == FormKind::None ? person : 1);
    TQvrReport& form = s.form(index);
    MakeCorrect(form);
    if (annex == FormKind::None)
        return form;
    // For an ORD-ZU annex, ticks the correction box of the main form, but only when its kind names
    // one.
    if (annex == FormKind::ORDZU && !FormKindInfo(main).CorrectionBox.isEmpty())
        box(FormKindInfo(main).CorrectionBox)(form);
    TQvrReport& a = s.addAnnexTo(index, annex, person);
    MakeCorrect(a);
    // Returns the annex rather than the main form, so the case's edit breaks the annex.
    return a;
}

inline void RunRuleCase(const RuleCase& c)
{
    // A fresh set per case, so no earlier edit or run leaks into it.
    RuleSet s(c.spouse);
    TQvrReport& target = CorrectSetOf(s, c.main, c.annex, c.person);
    c.breakIt(target);
    s.run();
    ExpectRow(s, c.kind, c.caption, c.text, target, c.cell);
}

// The error rows of the last run.
inline std::vector<CheckerRow> ErrorRows(const CheckerSet& s)
{
    // Keeps the error rows in the order the checker gave them; warnings and other kinds are
    // dropped.
    std::vector<CheckerRow> rows;
    for (const CheckerRow& r : s.ruleRows())
        if (r.kind == MKERROR)
            rows.push_back(r);
    return rows;
}

} // namespace zen::test
