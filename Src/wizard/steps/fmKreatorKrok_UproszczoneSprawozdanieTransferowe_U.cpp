/*
 * Builds the PIT/TP annex page entirely from two static tables: sections() gives the panels and
 * rows, and profiles() the check boxes of the function-profile rows. Every input control is
 * appended to m_controls as it is made, and that order sets both the tab order and the order of
 * writing. A control's object name without P is its annex cell name, which TransferToForms uses to
 * write each value. Ticking a box in a yes/no or value-range group unticks the rest of its group.
 * Code fields open a lookup list created once per kind.
 */
#include "fmKreatorKrok_UproszczoneSprawozdanieTransferowe_U.h"

#include "FormKinds_U.h"
#include "ProgramServices_U.h"
#include "QvrCustomCell.h"
#include "QvrReport.h"
#include "StepBuild_U.h"
#include "TorvanCombo.h"
#include "fmKreatorKrok_OdliczenieKosztowBadawczych_U.h"
#include "frmKodyEkdBrow_U.h"
#include "frmKrajeBrow_U.h"
#include "frmKreator_U.h"
#include "wzForma_U.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QLabel>

using namespace steps;

namespace {

const QString P = QStringLiteral("kre_UproszczoneSprawozdanieTransferowe_");
// Every cell name starts with this. Stem "udzial25" with "_tak" gives the cell
// kom_pitTP_udzial25_tak and the control P + that cell.
const QString CellPrefix = QStringLiteral("kom_pitTP_");

// The family sets a row's controls. YesNo has two boxes, Count a whole-number field and Code an
// activity-code field. Profile has the boxes from profiles(). Full has three value ranges, yes/no,
// a percent and country codes. Short has the ranges and codes only.
enum class Family { YesNo, Count, Code, Profile, Full, Short };

struct ReportRow {
    Family family;
    const char* stem;
    const char* text;
    // Full rows: the suffix of the country codes ("_kod" or "_kody").
    const char* codes = nullptr;
};

// The title's first word names the panel, the note stands above the grid and the closing text
// below it.
struct Section {
    const char* title;
    const char* note;
    QList<ReportRow> rows;
    const char* closing = nullptr;
};

struct Profile {
    const char* stem;
    // Each pair is a cell suffix and the caption of its box, in display order.
    QList<std::pair<const char*, const char*>> boxes;
};

const QList<Profile>& profiles()
{
    static const QList<Profile> list = {
        {"produkcja", {{"_rozbudowa", "o rozbudowanych funkcjach i ryzykach"}, {"_ograniczone", "o ograniczonym ryzyku"}, {"_prosta", "prosta, usługowa"}}},
        {"dystrybucja", {{"_rozbudowa", "o rozbudowanych funkcjach i ryzykach"}, {"_ograniczone", "o ograniczonym ryzyku"}, {"_komisant", "komisant"}}},
        {"badania", {{"_rozbudowa", "o rozbudowanych funkcjach i ryzykach"}, {"_ograniczone", "o ograniczonym ryzyku"}}},
        {"finanse", {{"_bank", "bankowa"}, {"_pozabankowa", "pozabankowa"}, {"_ubezpieczenia", "ubezpieczeniowa"}, {"_posrednictwo", "pośrednictwo finansowe"}}},
        {"uslugi", {{"_rozbudowa", "o rozbudowanych funkcjach i ryzykach"}, {"_ograniczone", "o ograniczonym ryzyku"}, {"_niskawartosc", "o niskiej wartości dodanej"}}},
    };
    return list;
}

// The order of sections and rows fixes the page layout, the tab order and the order of writing.
const QList<Section>& sections()
{
    using F = Family;
    static const QList<Section> list = {
        {"B. IDENTYFIKACJA POWIĄZAŃ PODATNIKA", "Czy podatnik:",
         {{F::YesNo, "udzial25", "8. posiada bezpośrednio lub pośrednio co najmniej 25% udziału w kapitale innego podmiotu?"},
          {F::YesNo, "udzial50", "9. posiada bezpośrednio lub pośrednio co najmniej 50% udziału w kapitale innego podmiotu?"},
          {F::YesNo, "kontrolazagranica", "10. bierze udział bezpośrednio lub pośrednio w zarządzaniu lub kontroli podmiotów krajowych lub przedsiębiorstw za granicą?"},
          {F::YesNo, "rodzinne", "11. pomiędzy podmiotami krajowymi a osobami pełniącymi w nich funkcje zarządcze, kontrolne lub nadzorcze występują powiązania o charakterze rodzinnym?"},
          {F::YesNo, "zagranicznyzaklad", "12. posiada zagraniczny zakład?"},
          {F::YesNo, "zagranicznypodmiot", "13. jest zagranicznym zakładem podmiotu zagranicznego?"}}},
        {"C. PODMIOTY POWIĄZANE", nullptr,
         {{F::Count, "liczba_terytorium", "14. Liczba podmiotów powiązanych mających siedzibę na terytorium Rzeczypospolitej Polskiej, z którymi podatnik dokonał transakcji lub innych zdarzeń"},
          {F::Count, "liczba_poza", "15. Liczba podmiotów powiązanych mających siedzibę poza terytorium Rzeczypospolitej Polskiej, z którymi podatnik dokonał transakcji lub innych zdarzeń"}}},
        {"D. PODSTAWOWY RODZAJ DZIAŁALNOŚCI I PROFIL FUNKCJONALNY", nullptr,
         {{F::Code, "kod1", "16. Kod rodzaju przeważającej działalności (PKD)"},
          {F::Code, "kod2", "17. Kod rodzaju działalności (PKD)"},
          {F::Profile, "produkcja", "18. Produkcja"},
          {F::Profile, "dystrybucja", "19. Dystrybucja"},
          {F::Profile, "badania", "20. Badania i rozwój"},
          {F::Profile, "finanse", "21. Działalność finansowa"},
          {F::Profile, "uslugi", "22. Usługi"}}},
        {"E. RESTRUKTURYZACJA", "Czy w roku podatkowym:",
         {{F::YesNo, "zmiana_struktury", "23. podmiot lub podmiot, w którym podatnik posiada udziały, dokonał zmiany struktury lub formy prawnej w wyniku łączenia, podziału lub przejęcia?"},
          {F::YesNo, "zmiana_funkcji", "24. nastąpiła zmiana wykonywanych funkcji, ponoszonych ryzyk lub angażowanych aktywów?"},
          {F::YesNo, "otrzymana_rekompensata_pieniezna", "25. podatnik otrzymał rekompensatę pieniężną za przeniesione do podmiotu powiązanego funkcje, aktywa, ryzyka lub prawa?"},
          {F::YesNo, "otrzymana_rekompensata_jakakolwiek", "26. podatnik otrzymał rekompensatę w innej formie niż pieniężna?"},
          {F::YesNo, "wyplacona_rekompensata_pieniezna", "27. podatnik wypłacił rekompensatę pieniężną za przejęte od podmiotu powiązanego funkcje, aktywa, ryzyka lub prawa?"},
          {F::YesNo, "wyplacona_rekompensata_jakakolwiek", "28. podatnik wypłacił rekompensatę w innej formie niż pieniężna?"}},
         "Poz. 25 – 28 wypełnia się w przypadku zaznaczenia „tak” w poz. 24."},
        {"F.1. TRANSAKCJE LUB INNE ZDARZENIA", nullptr,
         {{F::Full, "sprzedaz", "29-32. Sprzedaż towarów, wyrobów gotowych, surowców lub półproduktów", "_kod"},
          {F::Full, "nabycie", "33-36. Nabycie towarów, wyrobów gotowych, surowców lub półproduktów", "_kod"},
          {F::Full, "komisant", "37-40. Wynagrodzenie otrzymane za pełnienie funkcji komisanta lub dystrybutora o ograniczonym ryzyku", "_kod"},
          {F::Full, "kontrakt", "41-44. Wynagrodzenie otrzymane za pełnienie funkcji producenta kontraktowego lub usługowego", "_kod"},
          {F::Full, "rozwoj", "45-48. Wynagrodzenie otrzymane za pełnienie funkcji kontraktowego badania i rozwoju", "_kod"},
          {F::Full, "komisant_wyplacone", "49-52. Wynagrodzenie wypłacone za pełnienie funkcji komisanta lub dystrybutora o ograniczonym ryzyku", "_kod"},
          {F::Full, "kontrakt_wyplacone", "53-56. Wynagrodzenie wypłacone za pełnienie funkcji producenta kontraktowego lub usługowego", "_kod"},
          {F::Full, "rozwoj_wyplacone", "57-60. Wynagrodzenie wypłacone za pełnienie funkcji kontraktowego badania i rozwoju", "_kod"},
          {F::Full, "najem", "61-64. Wynagrodzenie otrzymane z tytułu usług najmu, dzierżawy i leasingu", "_kod"},
          {F::Full, "najem_wplacone", "65-68. Wynagrodzenie wypłacone z tytułu usług najmu, dzierżawy i leasingu", "_kod"},
          {F::Full, "uslugi", "69-72. Wynagrodzenie otrzymane z tytułu usług wewnątrzgrupowych", "_kod"},
          {F::Full, "uslugi_wplacone", "73-76. Wynagrodzenie wypłacone z tytułu usług wewnątrzgrupowych", "_kod"}}},
        {"F.2. TRANSAKCJE FINANSOWE", nullptr,
         {{F::Full, "przychody", "77-80. Przychody z tytułu należności (otrzymane)", "_kod"},
          {F::Full, "koszty", "81-84. Koszty z tytułu zobowiązań (zapłacone)", "_kod"},
          {F::Full, "przychody_zoplat", "85-88. Przychody z tytułu opłat za udzielone gwarancje, poręczenia lub ubezpieczenia", "_kod"},
          {F::Full, "koszty_zoplat", "89-92. Koszty z tytułu opłat za otrzymane gwarancje, poręczenia lub ubezpieczenia", "_kod"}}},
        {"F.3. TRANSAKCJE DOTYCZĄCE AKTYWÓW", nullptr,
         {{F::Short, "sprzedaz_aktywow", "93-94. Sprzedaż środków trwałych"},
          {F::Short, "nabycie_aktywow", "95-96. Nabycie środków trwałych"},
          {F::Short, "sprzedaz_aktywow_niemat", "97-98. Sprzedaż wartości niematerialnych i prawnych"},
          {F::Short, "nabycie_aktywow_niemat", "99-100. Nabycie wartości niematerialnych i prawnych"},
          {F::Short, "otrzymane_franczyza", "101-102. Opłaty licencyjne lub franczyzowe otrzymane"},
          {F::Short, "wplacane_franczyza", "103-104. Opłaty licencyjne lub franczyzowe wypłacone"},
          {F::Short, "zbycie_akcji", "105-106. Zbycie udziałów (akcji) długo- i krótkoterminowych"},
          {F::Short, "nabycie_czesci_przeds", "107-108. Nabycie zorganizowanej części przedsiębiorstwa"},
          {F::Short, "sprzedaz_czesci_przeds", "109-110. Zbycie zorganizowanej części przedsiębiorstwa"},
          {F::Short, "objecie_udzialow", "111-112. Objęcie udziałów (akcji) w podmiotach"},
          {F::Short, "sprzedaz_aktywow_dlugo", "113-114. Sprzedaż długoterminowych aktywów finansowych"},
          {F::Short, "nabycie_aktywow_dlugo", "115-116. Nabycie długoterminowych aktywów finansowych"}}},
        {"F.4. UMOWY O WSPÓLNYCH PRZEDSIĘWZIĘCIACH (CCA) PROWADZĄCE DO WYTWORZENIA WARTOŚCI NIEMATERIALNYCH", nullptr,
         {{F::Short, "wartosc_cca", "117-118. Wartość umowy"},
          {F::Short, "wysokosc_cca", "119-120. Wysokość wkładu podatnika w umowę"},
          {F::Short, "przychody_cca", "121-122. Przychody z tytułu udziału w umowie"},
          {F::Short, "doplaty_cca", "123-124. Dopłaty wyrównawcze zapłacone przez podatnika innym uczestnikom umowy"},
          {F::Short, "doplaty_inne_cca", "125-126. Dopłaty wyrównawcze otrzymane przez podatnika od innych uczestników umowy"}}},
        {"F.5. INNE TRANSAKCJE LUB ZDARZENIA", nullptr,
         {{F::Full, "otrzymane_inne", "127-130. Wynagrodzenie otrzymane z tytułu transakcji lub zdarzeń innych niż wymienione w częściach F.1 – F.4", "_kody"},
          {F::Full, "wyplacone_inne", "131-134. Wynagrodzenie wypłacone z tytułu transakcji lub zdarzeń innych niż wymienione w częściach F.1 – F.4", "_kody"}}},
        {"F.6. POZOSTAŁE INFORMACJE", "Czy w roku podatkowym:",
         {{F::YesNo, "podatnik_wykonal", "135. podatnik wykonał na rzecz podmiotu powiązanego usługę bez wynagrodzenia?"},
          {F::YesNo, "podmiot_wykonal", "136. podmiot powiązany wykonał na rzecz podatnika usługę bez wynagrodzenia?"},
          {F::YesNo, "podatnik_dokonal_rzepkazania_towaru", "137. podatnik przekazał podmiotowi powiązanemu towary, wyroby gotowe, surowce lub półprodukty bez wynagrodzenia?"},
          {F::YesNo, "podmiot_powiazany_przekazal_towar", "138. podmiot powiązany przekazał podatnikowi towary, wyroby gotowe, surowce lub półprodukty bez wynagrodzenia?"},
          {F::YesNo, "otrzymane_nieodplatnie_rzeczowe_aktywa", "139. podatnik otrzymał nieodpłatnie środki trwałe lub wartości niematerialne i prawne?"},
          {F::YesNo, "przekazane_nieodplatnie_rzeczowe_aktywa", "140. podatnik przekazał nieodpłatnie środki trwałe lub wartości niematerialne i prawne?"}}},
    };
    return list;
}

// The suffix order is also the column order. BoxClicked uses these same arrays to find a box's
// group.
const char* const Ranges[] = {"_do10", "_do50", "_ponad50"};
const char* const YesNo[] = {"_tak", "_nie"};

// Builds a centred, word-wrapped label one point smaller than the parent font, in bold when asked.
QLabel* small(QWidget* parent, const QString& text, bool bold = false)
{
    auto* label = new QLabel(text, parent);
    label->setWordWrap(true);
    label->setAlignment(Qt::AlignCenter);
    QFont f = label->font();
    f.setPointSizeF(f.pointSizeF() - 1);
    f.setBold(bold);
    label->setFont(f);
    return label;
}

} // namespace

TfmKreatorKrok_UproszczoneSprawozdanieTransferowe::TfmKreatorKrok_UproszczoneSprawozdanieTransferowe()
{
    // Activity-code fields are gathered here and joined to m_controls only after all sections.
    QList<QWidget*> activityCodes;
    // Each box is registered as it is created, so creation order is tab and transfer order.
    auto box = [this](QWidget* parent, const QString& cell) {
        auto* b = new QCheckBox(parent);
        b->setObjectName(P + cell);
        m_controls << b;
        return b;
    };
    // The code field is read-only: values come only from the list opened on drop-down, 120 px for
    // activity codes and 100 px for country codes. It does not register itself; its caller does.
    auto codeField = [this](QWidget* parent, const QString& cell, bool activity) {
        auto* c = new TTorvanComboString(parent);
        c->setObjectName(P + cell);
        c->SetEditReadOnly(true);
        c->setFixedSize(activity ? 120 : 100, 24);
        c->OnDropDown = [this, activity](TTorvanCombo* combo) {
            OpenCodeList(static_cast<TTorvanComboString*>(combo), activity);
        };
        return c;
    };
    // An amount field with no button and the given decimals: 0 for counts, 2 for percents.
    auto amount = [this](QWidget* parent, const QString& cell, int decimals) {
        auto* a = new TTorvanComboFloat(parent);
        a->setObjectName(P + cell);
        a->SetDecimalPlaces(decimals);
        a->SetButtonVisible(false);
        a->SpinEdit()->Increment = 1;
        a->SpinEdit()->LargeIncrement = 10;
        a->setFixedSize(80, 24);
        m_controls << a;
        return a;
    };

    for (const Section& section : sections()) {
        // The panel is named from the title's first word without dots: "F.1. TRANSAKCJE…" gives
        // pan_F1, and "B. …" gives pan_B.
        QFrame* panel = QuestionPanel(*this, P + QStringLiteral("pan_") + QString::fromUtf8(section.title).section(u' ', 0, 0).remove(u'.'),
                                      QString::fromUtf8(section.title));
        if (section.note)
            Label(panel, QString::fromUtf8(section.note));
        auto* grid = new QWidget(panel);
        auto* g = new QGridLayout(grid);
        g->setContentsMargins(0, 0, 0, 0);
        g->setHorizontalSpacing(6);
        g->setColumnStretch(0, 1);
        panel->layout()->addWidget(grid);
        const Family first = section.rows.first().family;
        // The first row decides the layout of the whole section. Section D starts with Code rows,
        // so it gets neither table heads nor yes/no heads.
        const bool table = first == Family::Full || first == Family::Short;
        int r = 0;
        // Column heads of the transaction tables and of the questions. A
        // transaction's text takes the whole width, its answers the line
        // below it.
        if (table) {
            // The value-range head spans columns 1 to 3. Full tables add the yes/no head over
            // columns 4 and 5 and the percent head in column 6. Codes always take column 7.
            g->addWidget(small(grid, QStringLiteral("Wartość transakcji (w mln zł, od 0,5)"), true), r, 1, 1, 3);
            if (first == Family::Full) {
                g->addWidget(small(grid, QStringLiteral("Wyłącznie z podmiotami powiązanymi"), true), r, 4, 1, 2);
                g->addWidget(small(grid, QStringLiteral("Udział w przychodach (%)"), true), r, 6);
            }
            g->addWidget(small(grid, QStringLiteral("Kody krajów siedzib stron"), true), r, 7);
            ++r;
            for (int c = 0; c < 3; ++c)
                g->addWidget(small(grid, QStringList{QStringLiteral("do 10"), QStringLiteral("do 50"), QStringLiteral("pow. 50")}[c]), r, 1 + c);
            if (first == Family::Full) {
                g->addWidget(small(grid, QStringLiteral("tak")), r, 4);
                g->addWidget(small(grid, QStringLiteral("nie")), r, 5);
            }
            ++r;
        } else if (first == Family::YesNo) {
            g->addWidget(small(grid, QStringLiteral("tak"), true), r, 1);
            g->addWidget(small(grid, QStringLiteral("nie"), true), r, 2);
            ++r;
        }
        for (const ReportRow& row : section.rows) {
            const QString stem = CellPrefix + QString::fromLatin1(row.stem);
            QLabel* text = new QLabel(QString::fromUtf8(row.text), grid);
            text->setWordWrap(true);
            if (table) {
                // In tables the text fills its own grid row of eight columns, and r++ puts the
                // row's controls on the row below. Other sections keep text and controls on one
                // row.
                g->addWidget(text, r++, 0, 1, 8);
            } else {
                text->setMinimumWidth(160);
                g->addWidget(text, r, 0);
            }
            switch (row.family) {
            case Family::YesNo:
                for (int c = 0; c < 2; ++c)
                    g->addWidget(box(grid, stem + QLatin1String(YesNo[c])), r, 1 + c, Qt::AlignCenter);
                break;
            case Family::Count:
                g->addWidget(amount(grid, stem, 0), r, 1, 1, 2);
                break;
            case Family::Code:
                activityCodes << codeField(grid, stem, true);
                g->addWidget(activityCodes.last(), r, 1, 1, 2);
                break;
            case Family::Profile: {
                auto* boxes = new QWidget(grid);
                auto* column = new QVBoxLayout(boxes);
                column->setContentsMargins(0, 0, 0, 0);
                column->setSpacing(2);
                // Only the profile whose stem matches the row supplies boxes. For example,
                // "finanse" gives four boxes and "badania" two.
                for (const Profile& p : profiles())
                    if (QLatin1String(p.stem) == QLatin1String(row.stem))
                        for (const auto& [suffix, caption] : p.boxes) {
                            QCheckBox* b = box(boxes, stem + QLatin1String(suffix));
                            b->setText(QString::fromUtf8(caption));
                            column->addWidget(b);
                        }
                g->addWidget(boxes, r, 1, 1, 2);
                break;
            }
            case Family::Full:
            case Family::Short:
                for (int c = 0; c < 3; ++c)
                    g->addWidget(box(grid, stem + QLatin1String(Ranges[c])), r, 1 + c, Qt::AlignCenter);
                if (row.family == Family::Full) {
                    for (int c = 0; c < 2; ++c)
                        g->addWidget(box(grid, stem + QLatin1String(YesNo[c])), r, 4 + c, Qt::AlignCenter);
                    g->addWidget(amount(grid, stem + QStringLiteral("_procent"), 2), r, 6);
                }
                {
                    TTorvanComboString* codes
                        = codeField(grid, stem + QLatin1String(row.family == Family::Full ? row.codes : "_kody"), false);
                    m_controls << codes;
                    g->addWidget(codes, r, 7);
                }
                break;
            }
            // In tables this moves past the controls' row, so each transaction uses two grid rows.
            ++r;
        }
        if (section.closing)
            Label(panel, QString::fromUtf8(section.closing));
    }
    // The activity codes come last, as on the keyboard's way through the page.
    m_controls << activityCodes;
    // Each control is chained to the next, so Tab follows the creation order and ends with the
    // activity codes.
    for (int i = 1; i < m_controls.size(); ++i)
        setTabOrder(m_controls[i - 1], m_controls[i]);

    // Every check box, profile boxes included, reports user clicks to BoxClicked.
    for (QWidget* w : m_controls)
        if (auto* b = qobject_cast<QCheckBox*>(w))
            connect(b, &QCheckBox::clicked, this, [this, b] { BoxClicked(b); });
}

QString TfmKreatorKrok_UproszczoneSprawozdanieTransferowe::GetStepCaption() const
{
    return QStringLiteral("Ceny transferowe ") + PersonPrefix(*this) + u'(' + FormDisplayNames[FormKind] + u')';
}

void TfmKreatorKrok_UproszczoneSprawozdanieTransferowe::BoxClicked(QCheckBox* box)
{
    // Unticking changes nothing else. A group may be left with no box ticked.
    if (!box->isChecked())
        return;
    const QString name = box->objectName();
    QStringList group;
    // A name ending in a yes/no or range suffix gives its whole group. Ticking ..._sprzedaz_do50
    // lists _do10, _do50 and _ponad50, and ticking ..._tak lists _tak and _nie.
    for (const char* const* family : {YesNo, Ranges}) {
        const int size = family == YesNo ? 2 : 3;
        for (int i = 0; i < size; ++i)
            if (name.endsWith(QLatin1String(family[i]))) {
                const QString stem = name.chopped(int(qstrlen(family[i])));
                for (int j = 0; j < size; ++j)
                    group << stem + QLatin1String(family[j]);
            }
    }
    // A function profile has no partners.
    for (const QString& other : group)
        if (other != name)
            if (auto* partner = findChild<QCheckBox*>(other))
                partner->setChecked(false);
}

void TfmKreatorKrok_UproszczoneSprawozdanieTransferowe::OpenCodeList(TTorvanComboString* field, bool activity)
{
    // Without a host or a database the drop-down opens nothing.
    if (!Host || !Host->Services().Database)
        return;
    // The reference makes the assignment below store the new list in m_activities or m_countries.
    // Each list is made once and then reused for every field of its kind.
    TwzForma*& list = activity ? m_activities : m_countries;
    if (!list) {
        const auto& s = Host->Services();
        if (activity)
            list = TwzForma::CreateDropDown<TfrmKodyEkdBrow>(this, QString(), field, s.Modal, s.Messages, *s.Database);
        else
            list = TwzForma::CreateDropDown<TfrmKrajeWymusSkrotBrow>(this, QString(), field, s.Modal, s.Messages, *s.Database);
    }
    // The shared list is bound to the asking field on every opening, so the chosen code lands in
    // that field.
    list->SetDropDownCombo(field);
    field->SetDropDownForm(list);
}

void TfmKreatorKrok_UproszczoneSprawozdanieTransferowe::TransferToForms()
{
    TwzfmKreatorKrok::TransferToForms();
    TQvrReport* annex = TfmKreatorKrok_OdliczenieKosztowBadawczych::BusinessAnnex(*this, FormKind::PITTP, 0);
    // Without the business PIT/TP annex nothing is written.
    if (!annex)
        return;
    const int cut = P.size();
    for (QWidget* w : m_controls) {
        // Removing P gives the cell name. For example, P + "kom_pitTP_kod1" writes cell
        // kom_pitTP_kod1.
        const QString cell = w->objectName().mid(cut);
        // Boxes are written as flags, code fields as text and amounts as numbers.
        if (auto* b = qobject_cast<QCheckBox*>(w))
            WriteFlag(annex, cell, b->isChecked());
        else if (auto* code = qobject_cast<TTorvanComboString*>(w))
            WriteText(annex, cell, code->Value());
        else if (auto* a = qobject_cast<TTorvanComboFloat*>(w))
            WriteCell(annex, cell, a->Value());
    }
}

ZEN_REGISTER_STEP_CLASS(TfmKreatorKrok_UproszczoneSprawozdanieTransferowe);
