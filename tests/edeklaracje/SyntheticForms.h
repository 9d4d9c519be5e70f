/*
 * Builds small report templates in the report XML format from a list of named cells of five kinds,
 * and loads them into TQvrReport objects tagged with form kind, person and annex number.
 * Pit37Cells and PitOCells give the cell lists of the two forms, generated from name fragments.
 * The setters then find a cell by name in such a report and write a string, number, tick or date
 * into it. A test picks a cell list, builds a Report from it, then sets values through the
 * helpers.
 */
#pragma once
// Small stand-in forms for the builder tests: one page holding a cell of the
// right kind for every cell a builder reads, and no calculation bound, so a
// value the test sets stays as it is.
#include "FormKinds_U.h"
#include "QvrReport.h"

#include <QByteArray>
#include <QStringList>
#include <memory>

namespace synth {

// Chooses both the cell class written into the template and that cell's starting attributes.
enum class Kind { String, Money, Integer, Check, Date };

// The name is what FindCell looks up later, so the setters only work for names that were in the
// list.
struct CellDef {
    QString name;
    Kind kind;
};

inline QByteArray TemplateText(const QList<CellDef>& cells)
{
    // A fixed head: a data page and one report page whose page header, 1000 high, holds every
    // cell.
    QByteArray xml = "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<TfrxReport Version=\"4.12.1\">\n"
                     "<TfrxDataPage Name=\"Data\" Height=\"1000\" Left=\"0\" Top=\"0\" Width=\"1000\"/>\n"
                     "<TfrxReportPage Name=\"Page1\" PaperWidth=\"210\" PaperHeight=\"297\" PaperSize=\"9\" "
                     "LeftMargin=\"10\" RightMargin=\"10\" TopMargin=\"10\" BottomMargin=\"10\">\n"
                     "<TfrxPageHeader Name=\"PageHeader1\" Height=\"1000\" Top=\"0\" Width=\"718\">\n";
    // Each cell sits 10 below the one before it. top % 900 wraps the positions, so cell 90 gets
    // Top 0 again and cell 95 gets Top 50, keeping every Top below 900 inside the 1000-high
    // header.
    int top = 0;
    for (const CellDef& c : cells) {
        // The switch covers all five kinds, so cls is always set. Each cell starts empty, at 0, or
        // at "False" for a check box.
        const char* cls = nullptr;
        QByteArray extra;
        switch (c.kind) {
        case Kind::String: cls = "TQvrCellString"; extra = "CellValue=\"\""; break;
        case Kind::Money: cls = "TQvrCellMoney"; extra = "CellValue=\"0\" RestrictedValue=\"0\" ValueFormat=\",0.00\""; break;
        case Kind::Integer: cls = "TQvrCellInteger"; extra = "CellValue=\"0\" RestrictedValue=\"0\""; break;
        case Kind::Check: cls = "TQvrCheckBox"; extra = "CellValue=\"False\""; break;
        case Kind::Date: cls = "TQvrCellDate"; extra = "CellValue=\"0\" RestrictedValue=\"0\" ValueFormat=\"ddmmyyyy\""; break;
        }
        // Every cell is written editable with the same width and height; only its class, name, Top
        // and starting attributes differ.
        xml += "<" + QByteArray(cls) + " Name=\"" + c.name.toUtf8() + "\" Left=\"0\" Top=\"" + QByteArray::number(top % 900)
            + "\" Width=\"100\" Height=\"10\" CanEdit=\"True\" CellType=\"etEditable\" " + extra + "/>\n";
        top += 10;
    }
    // Closes the header, page and report in the reverse order of opening.
    xml += "</TfrxPageHeader>\n</TfrxReportPage>\n</TfrxReport>\n";
    return xml;
}

// AutoLoadData is switched off before the script is set. Tag holds the form kind, and ReportName
// is looked up from FormDisplayNames by that kind.
inline std::unique_ptr<TQvrReport> Report(TFormKind kind, int person, int annexNumber, const QList<CellDef>& cells)
{
    auto r = std::make_unique<TQvrReport>();
    r->AutoLoadData = false;
    r->SetScript(TemplateText(cells));
    r->Tag = kind;
    r->ReportName = FormDisplayNames[kind];
    r->Person = person;
    r->AnnexNumber = annexNumber;
    return r;
}

inline QList<CellDef> Pit37Cells()
{
    QList<CellDef> cells;
    // Prefixes "kom_pit37_" to each fragment, so "urzad" becomes "kom_pit37_urzad".
    auto add = [&](Kind k, std::initializer_list<const char*> names) {
        for (const char* n : names)
            cells.append({ QStringLiteral("kom_pit37_") + QString::fromLatin1(n), k });
    };
    // For taxpayer and spouse: 13 string fields and a birth date, with the suffix appended
    // directly, so "imie" gives "kom_pit37_imie_podatnik".
    for (const char* who : { "_podatnik", "_malzonek" }) {
        for (const char* f : { "NIP_PESEL", "imie", "nazwisko", "kraj", "wojew", "powiat", "gmina", "ulica", "dom", "lokal",
                               "miasto", "kod_poczt", "poczta" })
            cells.append({ QStringLiteral("kom_pit37_%1%2").arg(QString::fromLatin1(f), QString::fromLatin1(who)), Kind::String });
        cells.append({ QStringLiteral("kom_pit37_data_ur%1").arg(QString::fromLatin1(who)), Kind::Date });
    }
    add(Kind::String, { "urzad", "krs", "cel", "inne", "nip_naz_do_pitd" });
    add(Kind::Integer, { "rok", "zal_pitO", "zal_pitd", "zal_pit2k", "zal_certyfikat" });
    add(Kind::Check, { "cel_1", "cel_2", "sposob_1", "sposob_2", "sposob_3", "sposob_4", "sposob_art29", "sposob_art29_malz" });
    // These names carry no "kom_pit37_" prefix, so they are appended as they stand.
    for (const char* n : { "cb_pit37_zgoda", "cb_pit37_pitd_podatnik", "cb_pit37_pitd_malzonek", "cb_pit37_pitd_pit28",
                           "cb_pit37_pitd_pit36", "cb_pit37_pitd_pit37" })
        cells.append({ QString::fromLatin1(n), Kind::Check });
    // The money cells; each fragment gets the same "kom_pit37_" prefix.
    add(Kind::Money,
        { "doch_przych_praca", "doch_koszt_praca", "praca_dochod_podatnik", "praca_strata_podatnik", "doch_zaliczka_praca",
          "doch_przych_praca_art22_ust9", "doch_koszt_praca_art22_ust9", "doch_przych_emerytury",
          "emerytura_dochod_podatnik", "doch_zaliczka_emerytury", "doch_przych_dzielo", "doch_koszt_dzielo",
          "dzialalnosc_dochod_podatnik", "dzialalnosc_strata_podatnik", "doch_zaliczka_dzielo", "doch_przych_prawa",
          "doch_koszt_prawa", "prawa_dochod_podatnik", "prawa_strata_podatnik", "doch_zaliczka_prawa",
          "doch_przych_prawa_art22_ust9", "doch_koszt_prawa_art22_ust9", "doch_przych_inne", "doch_koszt_inne",
          "inne_dochod_podatnik", "inne_strata_podatnik", "doch_zaliczka_inne", "razem_przy_podatnik",
          "razem_koszt_podatnik", "razem_dochod_podatnik", "razem_zaliczka_podatnik", "doch_przych_praca_malz",
          "doch_koszt_praca_malz", "praca_dochod_malzonek", "praca_strata_malzonek", "doch_zaliczka_praca_malz",
          "doch_przych_praca_art22_ust9_malz", "doch_koszt_praca_art22_ust9_malz", "doch_przych_emerytury_malz",
          "emerytura_dochod_malzonek", "doch_zaliczka_emerytury_malz", "doch_przych_dzielo_malz",
          "doch_koszt_dzielo_malz", "dzialalnosc_dochod_malzonek", "dzialalnosc_strata_malzonek",
          "doch_zaliczka_dzielo_malz", "doch_przych_prawa_malz", "doch_koszt_prawa_malz", "prawa_dochod_malzonek",
          "prawa_strata_malzonek", "doch_zaliczka_prawa_malz", "doch_przych_prawa_art22_ust9_malz",
          "doch_koszt_prawa_art22_ust9_malz", "doch_przych_inne_malz", "doch_koszt_inne_malz", "inne_dochod_malzonek",
          "inne_strata_malzonek", "doch_zaliczka_inne_malz", "razem_przy_malzonek", "razem_koszt_malzonek",
          "razem_dochod_malzonek", "razem_zaliczka_malzonek", "ub_spol", "ub_spol_wtym", "ub_spol_malz",
          "ub_spol_wtym_malz", "dochod_po_odl_spolecz_podatnik", "dochod_po_odl_spolecz_malzonek",
          "odliczenia_czescb_pito_podatnik", "odliczenia_czescb_pito_malzonek", "ulga_odsetkowa_pitd",
          "doliczneia_od_dochodu_wydatkow_mieszkaniowych_pid", "wydatki_mieszkoaniowe_do_odliczenia_w_roku_podatkowym",
          "wydatki_mieszkaniowe_do_odliczenia_w_latach_nastepnych", "dochod_po_odliczeniach", "podstawa_obl_podatku",
          "obliczenie_podatku", "doliczenie_do_podatku", "podatek_po_doliczeniach", "ub_zdr", "ub_zdr_wtym",
          "ub_zdr_malz", "ub_zdr_wtym_malz", "odliczenia_czescc_pito_podatnik", "odliczenia_czescc_pito_malzonek",
          "podatek_po_odliczeniach", "odliczenia_od_podatku_wydatkow_mieszkaniowych_pitd", "ulgi_ieszkaniowe",
          "ulgi_mieszkaniowe_do_odliczenia_w_latach_nastepnych", "podatek_nalezny", "suma_zaliczek", "do_zaplaty",
          "nadplata", "skladki_na_ub_sp_i_zdr", "roznica_miedzy_kwota_przyslugujaca", "skladki_na_ub_sp_i_zdr_malz",
          "roznica_miedzy_kwota_przyslugujaca_malz", "przyslugujaca_kwota_roznicy", "laczna_kwota_zwrotu",
          "informacja_dochod_art45_ust3c", "kwta_1_procent", "KWOTA_AUT" });
    return cells;
}

inline QList<CellDef> PitOCells()
{
    QList<CellDef> cells;
    // Prefixes "kom_pitO_". The callers below join fragment and person with '_', so "imie" and
    // "podatnik" give "kom_pitO_imie_podatnik".
    auto add = [&](Kind k, const QString& name) { cells.append({ QStringLiteral("kom_pitO_") + name, k }); };
    for (const char* who : { "podatnik", "malzonek" }) {
        const QString w = QString::fromLatin1(who);
        for (const char* f : { "NIP_PESEL", "imie", "nazwisko" })
            add(Kind::String, QString::fromLatin1(f) + QLatin1Char('_') + w);
        add(Kind::Date, QStringLiteral("data_ur_") + w);
        for (const char* f : { "darowizny_art26", "darowizny_kultu", "darowizny_krwiodawstwa", "darowizny", "rehabilitacja",
                               "zwrot_swiadczen", "internet", "nowe_technologie", "IKZE", "inne", "razem_od_dochodu",
                               "uczniowie", "ub_spoleczne", "dzieci", "ulga_art27", "inne_pod", "rzaem_od_podatku" })
            add(Kind::Money, QString::fromLatin1(f) + QLatin1Char('_') + w);
        for (const char* f : { "rok_ubiegly", "rok_poprzedzajacy" })
            add(Kind::Check, QStringLiteral("internet_") + w + QLatin1Char('_') + QString::fromLatin1(f));
        // For each of six children per person: an amount such as
        // "kom_pitO_przyslugujace_odliczenie_podatnik1", a whole-year check box
        // "cb_caly_rok_podatnik_dziecko1", and twelve month check boxes such as
        // "cb_mc_I_podatnik_dziecko1".
        for (int n = 1; n <= 6; ++n) {
            add(Kind::Money, QStringLiteral("przyslugujace_odliczenie_%1%2").arg(w).arg(n));
            cells.append({ QStringLiteral("cb_caly_rok_%1_dziecko%2").arg(w).arg(n), Kind::Check });
            for (const char* m : { "I", "II", "III", "IV", "V", "VI", "VII", "VIII", "IX", "X", "XI", "XII" })
                cells.append({ QStringLiteral("cb_mc_%1_%2_dziecko%3").arg(QString::fromLatin1(m), w).arg(n), Kind::Check });
        }
    }
    add(Kind::Integer, QStringLiteral("rok"));
    add(Kind::Integer, QStringLiteral("dzieci_ile"));
    add(Kind::String, QStringLiteral("inne_rodzaj"));
    add(Kind::String, QStringLiteral("inne_pod_rodzaj"));
    // Five donation recipients, each with nine address strings and one amount for taxpayer and one
    // for spouse, such as "kom_pitO_nazwa_darowizna1".
    for (int n = 1; n <= 5; ++n) {
        for (const char* f : { "nazwa", "kraj", "kod_kraju", "miejscowosc", "ulica", "nr_domu", "nr_lokalu", "kod_poczt", "poczta" })
            add(Kind::String, QStringLiteral("%1_darowizna%2").arg(QString::fromLatin1(f)).arg(n));
        add(Kind::Money, QStringLiteral("kwota_podatnik_darowizna%1").arg(n));
        add(Kind::Money, QStringLiteral("kwota_malzonek_darowizna%1").arg(n));
    }
    // Six children, each with three strings and a birth date, such as "kom_pitO_pesel_dziecko1".
    for (int n = 1; n <= 6; ++n) {
        for (const char* f : { "pesel", "imie", "nazwisko" })
            add(Kind::String, QStringLiteral("%1_dziecko%2").arg(QString::fromLatin1(f)).arg(n));
        add(Kind::Date, QStringLiteral("data_ur_dziecko%1").arg(n));
    }
    return cells;
}

// The overload is chosen by the value's type: text goes through SetValueAsString, a double through
// SetValueAsFloat.
inline void Set(TQvrReport* r, const QString& cell, const QString& text) { r->FindCell(cell)->SetValueAsString(text); }
inline void Set(TQvrReport* r, const QString& cell, double value) { r->FindCell(cell)->SetValueAsFloat(value); }
// Passing false clears the tick.
inline void Tick(TQvrReport* r, const QString& cell, bool on = true) { r->FindCell(cell)->SetValueAsBoolean(on); }
inline void SetDate(TQvrReport* r, const QString& cell, const QDate& d)
{
    // Dates are written as a day count from 1899-12-30, so 1899-12-31 becomes 1 and 1900-01-01
    // becomes 2.
    r->FindCell(cell)->SetValueAsDate(double(QDate(1899, 12, 30).daysTo(d)));
}

} // namespace synth
