/*
 * Builds the wizard step where the user picks the forms and annexes of the return, and keeps the
 * wizard data's form list in step with those checkboxes. A static table of groups gives each
 * form's main box, its annex panels with their boxes and copy limits, the annex kinds removed with
 * the form and the order in which its ticked annexes are applied again; the constructor builds
 * every panel, box and copy spin box from that table. Clicks go through MainBoxClick or
 * AnnexBoxClick into ApplyCheckboxRule, which adds or removes the form and, through
 * ApplyAnnexRule, its annexes, then recalculates unless a load is replaying. LoadFromData replays
 * every box so that the list matches the loaded boxes, with one recalculation at the end, and
 * ArrangeFormPanels shows only the panels that fit the active form and whether a spouse is chosen.
 */
#include "fmKreatorKrok_WyborDeklaracji_U.h"

#include "DeklaracjeLista_U.h"
#include "FormKinds_U.h"
#include "KreatorDane_U.h"
#include "QvrReport.h"
#include "StepBuild_U.h"
#include "frmKreator_U.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QScopeGuard>
#include <QScopedValueRollback>
#include <QSpinBox>
#include <QTabWidget>

using namespace steps;

// An annex box of a panel: the box's name after the panel's prefix, the
// annex kind, the most copies (0: the annex exists once) and whether it is
// indented under the box before it.
struct TAnnexBox {
    const char* suffix;
    TFormKind kind;
    // Also the top of the box's copy spin box, whose bottom is 1; with 0 no spin box is made and
    // the annex is only ever added or deleted as copy 0.
    int copies;
    // The constructor gives an indented row a left margin of 24; in the tables only the PitBR and
    // Pit2K boxes are indented.
    bool indented;
};

struct TfmKreatorKrok_WyborDeklaracji::AnnexPanel {
    // Object name of the annex frame, looked up by StackOrder and ArrangeFormPanels.
    const char* panel;
    // A box is named prefix + suffix, and its count edit is countName of that name.
    const char* prefix;
    // Person whose annexes these are, passed to AddAnnex and DeleteAnnex; for the PIT-36 spouse
    // panel it is 2 while the group's person is 1, so the spouse's annexes go into the taxpayer's
    // PIT-36 form.
    std::uint8_t person;
    // The boxes of the spouse's PIT-36 annexes act only with a spouse chosen.
    bool spouseGate;
    QList<TAnnexBox> boxes;
};

struct TfmKreatorKrok_WyborDeklaracji::Group {
    const char* mainBox;
    // With person, the key by which IndexOfForm finds the form; annexCaption treats person 2 as
    // the spouse.
    TFormKind kind;
    std::uint8_t person;
    const char* mainPanel;
    const char* caption;
    // nullptr makes descriptionOf pick a shared text by kind.
    const char* description;
    QList<AnnexPanel> annexes;
    // The annex kinds removed with the form, in this order.
    QList<TFormKind> removed;
    // The annex boxes in the order in which a click on the main box applies
    // them again.
    QStringList fixedOrder;
};

namespace {

using K = TFormKind;
namespace F = FormKind;

// Shared texts for groups without their own description; PitOpDescription is also the fallback for
// any kind descriptionOf does not list.
const QString Pit36Description = QStringLiteral("Zeznanie o wysokości osiągniętego dochodu / poniesionej straty (dla osób prowadzących działalność gospodarczą).");
const QString Pit36LDescription = QStringLiteral("Zeznanie o wysokości osiągniętego dochodu / poniesionej straty (podatek liniowy 19%).");
const QString Pit38Description = QStringLiteral("Zeznanie o wysokości osiągniętego dochodu (poniesionej straty) z odpłatnego nabycia / zbycia papierów wartościowych.");
const QString Pit39Description = QStringLiteral("Zeznanie o wysokości osiągniętego dochodu (poniesionej straty) z odpłatnego zbycia nieruchomości i praw majątkowych.");
const QString Pit28Description = QStringLiteral("Zeznanie o wysokości uzyskanego dochodu, wysokości dokonanych odliczeń i należnego ryczałtu od przychodów ewidencjonowanych.");
const QString PitOpDescription = QStringLiteral("Oświadczenie o przekazniu 1% podatku Organizacji Pożytku Publicznego.");

// Joins the prefix to each suffix, keeping their order; for example "cbZalPit38Podatnik" with
// {"PitZG", "ORDZU"} gives {"cbZalPit38PodatnikPitZG", "cbZalPit38PodatnikORDZU"}.
QStringList prefixed(const char* prefix, std::initializer_list<const char*> suffixes)
{
    QStringList out;
    for (const char* s : suffixes)
        out << QString::fromLatin1(prefix) + QString::fromLatin1(s);
    return out;
}

// The PIT-36L annex boxes, with only the PIT/ZG and PIT/B copy limits varying: the taxpayer's
// group passes 10 and 10, the spouse's 5 and 5, while PIT/BR and PIT/DS stay at 5.
QList<TAnnexBox> pit36LBoxes(int pitZgCopies, int pitBCopies)
{
    return {{"ORDZU", F::ORDZU, 0, false}, {"PitB", F::PITB, pitBCopies, false}, {"PitBR", F::PITBR, 5, true},
            {"PitZ", F::PITZ, 0, false},   {"PitTP", F::PITTP, 0, false},        {"PitZG", F::PITZG, pitZgCopies, false},
            {"PitDS", F::PITDS, 5, false}, {"SprMT", F::SPRMT, 0, false}};
}

// The PIT-28 annex boxes; only the PIT/28B copy limit varies, 10 for the taxpayer and 5 for the
// spouse.
QList<TAnnexBox> pit28Boxes(int pit28BCopies)
{
    return {{"ORDZU", F::ORDZU, 0, false},  {"PitD", F::PITD, 0, false},     {"Pit2K", F::PIT2K, 0, true},
            {"PitO", F::PITO, 5, false},    {"Pit28A", F::PIT28A, 0, false}, {"Pit28B", F::PIT28B, pit28BCopies, false},
            {"SprMT", F::SPRMT, 0, false}};
}

// Built once, on the first call. Positions in this list are relied on: entry 0 must be PIT-36 and
// entry 3 PIT-37, because ApplyCheckboxRule and MainBoxClick index them directly to keep the two
// forms apart.
const QList<TfmKreatorKrok_WyborDeklaracji::Group>& groups()
{
    using G = TfmKreatorKrok_WyborDeklaracji::Group;
    static const QList<G> list = {
        {"cbPit36Podatnik", F::PIT36, 1, "pnlPit36Podatnik", "PIT-36", nullptr,
         {{"pnlZalacznikiPit36Podatnik", "cbZalPit36Podatnik", 1, false,
           {{"ORDZU", F::ORDZU, 0, false}, {"PitB", F::PITB, 10, false}, {"PitBR", F::PITBR, 5, true},
            {"PitD", F::PITD, 0, false}, {"Pit2K", F::PIT2K, 0, true}, {"PitM", F::PITM, 0, false},
            {"PitO", F::PITO, 5, false}, {"PitZ", F::PITZ, 0, false}, {"PitTP", F::PITTP, 0, false},
            {"PitZG", F::PITZG, 5, false}, {"PitDS", F::PITDS, 5, false}, {"SprMT", F::SPRMT, 0, false},
            {"SSER", F::SSER, 0, false}, {"CFR1", F::CFR1, 0, false}}},
          {"pnlZalacznikiPit36Malzonek", "cbZalPit36Malzonek", 2, true,
           {{"PitB", F::PITB, 10, false}, {"PitBR", F::PITBR, 5, true}, {"PitM", F::PITM, 0, false},
            {"PitZ", F::PITZ, 0, false}, {"PitTP", F::PITTP, 0, false}, {"PitZG", F::PITZG, 5, false},
            {"PitDS", F::PITDS, 5, false}, {"SprMT", F::SPRMT, 0, false}}}},
         {F::PITB, F::PITD, F::PIT2K, F::PITM, F::PITO, F::PITZ, F::PITTP, F::SPRMT, F::PITZG, F::PITBR, F::PITDS,
          F::SSER, F::CFR1, F::ORDZU},
         prefixed("cbZalPit36Podatnik", {"PitB", "PitD", "Pit2K", "PitM", "PitO", "PitZ", "PitTP", "PitZG", "PitBR",
                                         "PitDS", "SSER", "CFR1", "SprMT", "ORDZU"})
             + prefixed("cbZalPit36Malzonek", {"PitB", "PitM", "PitZ", "PitTP", "PitZG", "PitBR", "PitDS", "SprMT"})},
        {"cbPit36LPodatnik", F::PIT36L, 1, "pnlPit36LPodatnik", "PIT-36L - Podatnik", nullptr,
         {{"pnlZalacznikiPit36LPodatnik", "cbZalPit36LPodatnik", 1, false, pit36LBoxes(10, 10)}},
         {F::PITB, F::PITZ, F::PITTP, F::SPRMT, F::PITZG, F::PITBR, F::PITDS, F::ORDZU},
         prefixed("cbZalPit36LPodatnik", {"PitB", "PitZ", "PitTP", "PitZG", "PitBR", "PitDS", "ORDZU", "SprMT"})},
        {"cbPit36LMalzonek", F::PIT36L, 2, "pnlPit36LMalzonek", "PIT-36L - Małżonek", nullptr,
         {{"pnlZalacznikiPit36LMalzonek", "cbZalPit36LMalzonek", 2, false, pit36LBoxes(5, 5)}},
         {F::PITB, F::PITZ, F::PITTP, F::SPRMT, F::PITZG, F::PITBR, F::PITDS, F::ORDZU},
         prefixed("cbZalPit36LMalzonek", {"PitB", "PitZ", "PitTP", "PitZG", "PitBR", "PitDS", "SprMT", "ORDZU"})},
        {"cbPit37Podatnik", F::PIT37, 1, "pnlPit37Podatnik", "PIT-37",
         "Zeznanie o wysokości osiągniętego dochodu / poniesionej straty (dla osób nieprowadzących działalności gospodarczej).",
         {{"pnlZalacznikiPit37Podatnik", "cbZalPit37Podatnik", 1, false,
           {{"ORDZU", F::ORDZU, 0, false}, {"PitD", F::PITD, 0, false}, {"Pit2K", F::PIT2K, 0, true},
            {"PitO", F::PITO, 5, false}, {"PitCFR1", F::CFR1, 0, false}}}},
         {F::PITO, F::PITD, F::PIT2K, F::CFR1, F::ORDZU},
         prefixed("cbZalPit37Podatnik", {"PitD", "Pit2K", "PitO", "PitCFR1", "ORDZU"})},
        {"cbPit38Podatnik", F::PIT38, 1, "pnlPit38Podatnik", "PIT-38 - Podatnik", nullptr,
         {{"pnlZalacznikiPit38Podatnik", "cbZalPit38Podatnik", 1, false,
           {{"ORDZU", F::ORDZU, 0, false}, {"PitZG", F::PITZG, 5, false}}}},
         {F::PITZG, F::ORDZU}, prefixed("cbZalPit38Podatnik", {"PitZG", "ORDZU"})},
        {"cbPit38Malzonek", F::PIT38, 2, "pnlPit38Malzonek", "PIT-38 - Małżonek", nullptr,
         {{"pnlZalacznikiPit38Malzonek", "cbZalPit38Malzonek", 2, false,
           {{"ORDZU", F::ORDZU, 0, false}, {"PitZG", F::PITZG, 5, false}}}},
         {F::PITZG, F::ORDZU}, prefixed("cbZalPit38Malzonek", {"PitZG", "ORDZU"})},
        {"cbPit39Podatnik", F::PIT39, 1, "pnlPit39Podatnik", "PIT-39 - Podatnik", nullptr,
         {{"pnlZalacznikiPit39Podatnik", "cbZalPit39Podatnik", 1, false,
           {{"ORDZU", F::ORDZU, 0, false}, {"PitZG", F::PITZG, 5, false}}}},
         {F::PITZG, F::ORDZU}, prefixed("cbZalPit39Podatnik", {"PitZG", "ORDZU"})},
        {"cbPit39Malzonek", F::PIT39, 2, "pnlPit39Malzonek", "PIT-39 - Małżonek", nullptr,
         {{"pnlZalacznikiPit39Malzonek", "cbZalPit39Malzonek", 2, false,
           {{"ORDZU", F::ORDZU, 0, false}, {"PitZG", F::PITZG, 5, false}}}},
         {F::PITZG, F::ORDZU}, prefixed("cbZalPit39Malzonek", {"PitZG", "ORDZU"})},
        {"cbPit28Podatnik", F::PIT28, 1, "pnlPit28Podatnik", "PIT-28 - Podatnik", nullptr,
         {{"pnlZalacznikiPit28Podatnik", "cbZalPit28Podatnik", 1, false, pit28Boxes(10)}},
         {F::PITO, F::PITD, F::PIT2K, F::PIT28A, F::PIT28B, F::SPRMT, F::ORDZU},
         prefixed("cbZalPit28Podatnik", {"PitD", "Pit2K", "PitO", "Pit28A", "Pit28B", "SprMT", "ORDZU"})},
        {"cbPit28Malzonek", F::PIT28, 2, "pnlPit28Malzonek", "PIT-28 - Małżonek", nullptr,
         {{"pnlZalacznikiPit28Malzonek", "cbZalPit28Malzonek", 2, false, pit28Boxes(5)}},
         {F::PITO, F::PITD, F::PIT2K, F::PIT28A, F::PIT28B, F::SPRMT, F::ORDZU},
         prefixed("cbZalPit28Malzonek", {"PitD", "Pit2K", "PitO", "Pit28A", "Pit28B", "SprMT", "ORDZU"})},
        {"cbPitWZPodatnik", F::PITWZ, 1, "pnlPitWZPodatnik", "PIT-WZ",
         "Wniosek o sporządzenie zeznania podatkowego przez Urząd Skarbowy.",
         {{"pnlZalacznikiPitWZPodatnik", "cbZalPitWZPodatnik", 1, false, {{"WZO", F::PITWZO, 5, false}}}},
         {F::PITWZO}, prefixed("cbZalPitWZPodatnik", {"WZO"})},
        {"cbPitOPPodatnik", F::PITOP, 1, "pnlPitOPPPodatnik", "PIT-OP - Podatnik", nullptr, {}, {}, {}},
        {"cbPitOPMalzonek", F::PITOP, 2, "pnlPitOPMalzonek", "PIT-OP - Małżonek", nullptr, {}, {}, {}},
        {"cbNip7", F::NIP7, 1, "pnlNip7", "NIP-7",
         "Zgłoszenie identyfikacyjne / zgłoszenie aktualizacyjne osoby fizycznej będącej podatnikiem lub płatnikiem.",
         {}, {F::NIPB, F::NIPC}, {}},
        {"cbZap3", F::ZAP3, 1, "pnlZap3", "ZAP-3", "Zgłoszenie aktualizacyjne osoby fizycznej będącej podatnikiem.", {},
         {}, {}},
        {"cbNip2", F::NIP2, 1, "pnlNip2", "NIP-2",
         "Zgłoszenie identyfikacyjne / zgłoszenie aktualizacyjne osoby prawnej lub jednostki organizacyjnej niemającej "
         "osobowości prawnej, będącej podatnikiem lub płatnikiem.",
         {{"pnlZalacznikNip2", "cbZalNip2_", 1, false,
           {{"Nip2A", F::NIP2A, 0, false}, {"NipB", F::NIPB, 0, false}, {"NipC", F::NIPC, 0, false},
            {"NipD", F::NIPD, 0, false}}}},
         {F::NIP2A, F::NIPB, F::NIPC, F::NIPD}, prefixed("cbZalNip2_", {"Nip2A", "NipB", "NipC", "NipD"})},
    };
    return list;
}

// A group's own description wins; otherwise the text comes from its kind, so both PIT-OP groups,
// which have no case of their own, get PitOpDescription.
QString descriptionOf(const TfmKreatorKrok_WyborDeklaracji::Group& g)
{
    if (g.description)
        return QString::fromUtf8(g.description);
    switch (g.kind) {
    case F::PIT36:
        return Pit36Description;
    case F::PIT36L:
        return Pit36LDescription;
    case F::PIT38:
        return Pit38Description;
    case F::PIT39:
        return Pit39Description;
    case F::PIT28:
        return Pit28Description;
    default:
        return PitOpDescription;
    }
}

// The caption of an annex box in a person's panel.
QString annexCaption(const TAnnexBox& box, std::uint8_t person, TFormKind formKind)
{
    // The suffix follows the panel's person, not the group's, so the PIT-36 spouse panel's boxes
    // read " - Małżonek".
    const QString suffix = person == 2 ? QStringLiteral(" - Małżonek") : QStringLiteral(" - Podatnik");
    switch (box.kind) {
    case F::ORDZU:
        return QStringLiteral("ORD-ZU - KOREKTA");
    case F::SSER:
        return QStringLiteral("SSE-R");
    case F::CFR1:
        // Only PIT-37's CFR-1 names the taxpayer; PIT-36's CFR-1 box has a bare caption.
        return formKind == F::PIT37 ? QStringLiteral("CFR-1 - Podatnik") : QStringLiteral("CFR-1");
    case F::PITWZO:
        return QStringLiteral("PIT-WZ/O");
    case F::NIP2A:
        return QStringLiteral("NIP-2/A");
    case F::NIPB:
        return QStringLiteral("NIP-B");
    case F::NIPC:
        return QStringLiteral("NIP-C");
    case F::NIPD:
        return QStringLiteral("NIP-D");
    case F::PIT28A:
        return QStringLiteral("PIT- 28A") + suffix;
    case F::PIT28B:
        return QStringLiteral("PIT- 28B") + suffix;
    case F::PIT2K:
        return QStringLiteral("PIT/2K") + suffix;
    default:
        // For example a PIT/ZG box in a spouse panel reads FormDisplayNames[PITZG] followed by " -
        // Małżonek".
        return FormDisplayNames[box.kind] + suffix;
    }
}

// Kinds not listed give an empty label.
QString annexDescription(TFormKind kind)
{
    switch (kind) {
    case F::ORDZU: return QStringLiteral("Uzasadnienie przyczyn korekty deklaracji.");
    case F::PITB: return QStringLiteral("Informacja o wysokości dochodu (straty) z pozarolniczej działalności gospodarczej.");
    case F::PITBR: return QStringLiteral("Informacja o odliczeniu od podstawy obliczenia podatku kosztów uzyskania przychodów poniesionych na działalność badawczo-rozwojową.");
    case F::PITD: return QStringLiteral("Informacja o odliczeniu wydatków mieszkaniowych.");
    case F::PIT2K: return QStringLiteral("Oświadczenie o wysokości wydatków związanych z inwestycją służącą zaspokojeniu potrzeb mieszkaniowych.");
    case F::PITM: return QStringLiteral("Informacja o dochodach małoletnich dzieci, podlegających łącznemu opodatkowaniu z dochodami rodziców.");
    case F::PITO: return QStringLiteral("Informacja o odliczeniach od dochodu (przychodu) i od podatku.");
    case F::PITZ: return QStringLiteral("Informacja o wysokości dochodu (straty) z pozarolniczej działalności gospodarczej,\r\nprowadzonej przez podatników korzystających ze zwolnienia na podstawie art.44 ust.7a ustawy.");
    case F::PITTP: return QStringLiteral("Uproszczone sprawozdanie za rok podatkowy - dotyczy podatników zobowiązanych do prowadzenia dokumentacji cen transferowych");
    case F::PITZG: return QStringLiteral("Informacja o wysokości dochodów z zagranicy i zapłaconym podatku.");
    case F::PITDS: return QStringLiteral("Informacja o wysokości dochodu (straty) z działów specjalnych produkcji rolnej.");
    case F::SPRMT: return QStringLiteral("Sprawozdanie o realizacji uznanej metody ustalania ceny transakcyjnej dla celów podatku dochodowego.");
    case F::SSER: return QStringLiteral("Rozliczenie podatku dochodowego od dochodów osiąganych z tytułu prowadzonej działalności na terenie specjalnej strefy ekonomicznej na podstawie zezwolenia.");
    case F::CFR1: return QStringLiteral("Zaświadczenie o miejscu zamieszkania lub siedzibie dla celów podatkowych (certyfikat rezydencji).");
    case F::PIT28A: return QStringLiteral("Informacja o przychodach podatnika z działalności prowadzonej na własne nazwisko oraz z najmu, podnajmu, dzierżawy, poddzierżawy lub innych umów o podobnym charakterze.");
    case F::PIT28B: return QStringLiteral("Informacja o przychodach podatnika z działalności prowadzonej w formie spółki (spółek) osób fizycznych.");
    case F::PITWZO: return QStringLiteral("Informacja o odliczeniach z tytułu ulgi na dzieci.");
    case F::NIP2A: return QStringLiteral("Informacja o wyodrębnionych jednostkach wewnętrznych podmiotu podlegających obowiązkowi ewidencyjnemu.");
    case F::NIPB: return QStringLiteral("Informacja o rachunkach.");
    case F::NIPC: return QStringLiteral("Informacja o miejscach prowadzenia działalności.");
    case F::NIPD: return QStringLiteral("Informacja o wspólnikach lub o spółkach tworzących podatkową grupę kapitałową.");
    default: return {};
    }
}

// The panels top-down, as they are stacked.
const char* const StackOrder[] = {
    "pnlPit36Podatnik", "pnlZalacznikiPit36Podatnik", "pnlZalacznikiPit36Malzonek", "pnlPit36LPodatnik",
    "pnlZalacznikiPit36LPodatnik", "pnlPit36LMalzonek", "pnlZalacznikiPit36LMalzonek", "pnlPit37Podatnik",
    "pnlZalacznikiPit37Podatnik", "pnlPit38Podatnik", "pnlZalacznikiPit38Podatnik", "pnlPit38Malzonek",
    "pnlZalacznikiPit38Malzonek", "pnlPit39Podatnik", "pnlZalacznikiPit39Podatnik", "pnlPit39Malzonek",
    "pnlZalacznikiPit39Malzonek", "pnlPit28Podatnik", "pnlZalacznikiPit28Podatnik", "pnlPit28Malzonek",
    "pnlZalacznikiPit28Malzonek", "pnlPitWZPodatnik", "pnlZalacznikiPitWZPodatnik", "pnlPitOPPPodatnik",
    "pnlPitOPMalzonek", "pnlNip7", "pnlZap3", "pnlNip2", "pnlZalacznikNip2",
};

// The order in which a loaded set replays its main boxes.
const char* const ReplayOrder[] = {
    "cbPit36Podatnik", "cbPit36LPodatnik", "cbPit37Podatnik", "cbPit36LMalzonek", "cbPit38Podatnik",
    "cbPit38Malzonek", "cbPit39Podatnik", "cbPit39Malzonek", "cbPit28Podatnik", "cbPit28Malzonek",
    "cbNip2", "cbNip7", "cbZap3", "cbPitWZPodatnik", "cbPitOPPodatnik", "cbPitOPMalzonek",
};

// A dependent annex box and the box it hangs on.
const std::pair<const char*, const char*> Dependencies[] = {
    {"cbZalPit36PodatnikPitB", "cbZalPit36PodatnikPitBR"},   {"cbZalPit36MalzonekPitB", "cbZalPit36MalzonekPitBR"},
    {"cbZalPit36LPodatnikPitB", "cbZalPit36LPodatnikPitBR"}, {"cbZalPit36LMalzonekPitB", "cbZalPit36LMalzonekPitBR"},
    {"cbZalPit36PodatnikPitD", "cbZalPit36PodatnikPit2K"},   {"cbZalPit37PodatnikPitD", "cbZalPit37PodatnikPit2K"},
    {"cbZalPit28PodatnikPitD", "cbZalPit28PodatnikPit2K"},   {"cbZalPit28MalzonekPitD", "cbZalPit28MalzonekPit2K"},
};

// The count edit of a box: "ed" in place of "cb".
QString countName(const QString& boxName) { return QStringLiteral("ed") + boxName.mid(2); }

} // namespace

TfmKreatorKrok_WyborDeklaracji::TfmKreatorKrok_WyborDeklaracji()
{
    // Every panel is made first, then stacked in its order.
    for (const Group& g : groups()) {
        // Each main frame is parented to Content() and later found in m_panels by its object name.
        auto* main = new QFrame(Content());
        main->setObjectName(QString::fromLatin1(g.mainPanel));
        main->setLayout(new QVBoxLayout);
        main->layout()->setContentsMargins(8, 4, 8, 4);
        auto* box = Add<QCheckBox>(main, QString::fromLatin1(g.mainBox), QString::fromUtf8(g.caption));
        QFont bold = box->font();
        bold.setBold(true);
        box->setFont(bold);
        Label(main, descriptionOf(g));
        // m_boxes holds main and annex boxes alike, keyed by object name, which is how Box() and
        // GroupOfBox link a box back to its table entry.
        m_boxes.insert(box->objectName(), box);
        m_panels.insert(main->objectName(), main);
        // clicked fires only on user action, so the setChecked calls elsewhere in this step never
        // reach MainBoxClick; code that must apply a box calls the handler itself.
        connect(box, &QCheckBox::clicked, this, [this, box] { MainBoxClick(box); });
        // Only three groups get a note: PIT-36, PIT-37 and the taxpayer's PIT-38;
        // ApplyPrefilledData shows them by their object names.
        if (g.kind == F::PIT36 || g.kind == F::PIT37 || (g.kind == F::PIT38 && g.person == 1)) {
            // The note shown after pre-filled return data were taken.
            const char* name = g.kind == F::PIT36 ? "panPfrPit36" : g.kind == F::PIT37 ? "panPfrPit37" : "panPfrPit38";
            QLabel* note = Label(main, QStringLiteral("Do deklaracji zostały pobrane wstępnie wypełnione dane PIT (PFR)"),
                                 QString::fromLatin1(name));
            note->hide();
            m_notes.insert(note->objectName(), note);
        }
        for (const AnnexPanel& a : g.annexes) {
            auto* panel = new QFrame(Content());
            panel->setObjectName(QString::fromLatin1(a.panel));
            panel->setLayout(new QVBoxLayout);
            panel->layout()->setContentsMargins(28, 2, 8, 6);
            m_panels.insert(panel->objectName(), panel);
            for (const TAnnexBox& b : a.boxes) {
                QWidget* row = Row(panel);
                // A left margin of 24 sets the PitBR and Pit2K rows under the PitB and PitD rows
                // before them.
                row->layout()->setContentsMargins(b.indented ? 24 : 0, 0, 0, 0);
                const QString name = QString::fromLatin1(a.prefix) + QString::fromLatin1(b.suffix);
                auto* annex = Add<QCheckBox>(row, name, annexCaption(b, a.person, g.kind));
                annex->setMinimumWidth(190);
                m_boxes.insert(name, annex);
                connect(annex, &QCheckBox::clicked, this, [this, annex] { AnnexBoxClick(annex); });
                // A count edit is made only for boxes with a copy limit, so CountEdit and m_counts
                // have no entry for single-copy annexes.
                if (b.copies > 0) {
                    auto* count = Add<QSpinBox>(row, countName(name));
                    count->setRange(1, b.copies);
                    // Set before the signal is connected, so this first value adds no annexes.
                    count->setValue(1);
                    count->setFixedWidth(54);
                    // Only the arrows change the number of copies.
                    count->findChild<QLineEdit*>()->setReadOnly(true);
                    m_counts.insert(name, count);
                    // m_loading holds this off while the base class loads the saved values, so
                    // loading a count does not add or delete annexes on its own.
                    connect(count, &QSpinBox::valueChanged, this, [this, annex] {
                        if (!m_loading)
                            CountEditClick(annex);
                    });
                }
                QLabel* description = Label(row, annexDescription(b.kind));
                description->setStyleSheet(QStringLiteral("color:#4A5A70;"));
            }
        }
    }
    // TabOrder numbers the panels by their place in StackOrder; names with no panel are skipped
    // without using up a number.
    int order = 0;
    for (const char* name : StackOrder)
        if (QFrame* panel = m_panels.value(QString::fromLatin1(name))) {
            panel->setProperty("TabOrder", order++);
            // Each panel goes in before the layout's last item, so the panels keep StackOrder's
            // order ahead of whatever that item is.
            ContentLayout()->insertWidget(ContentLayout()->count() - 1, panel);
        }
    // toggled, unlike clicked, also fires on setChecked, so PitB or PitD boxes changed by loading
    // or by code still enable or disable their dependent boxes.
    for (const auto& [master, dependent] : Dependencies)
        connect(Box(QString::fromLatin1(master)), &QCheckBox::toggled, this, [this] { UpdateDependencies(); });
}

// Finds the group owning a box by name, checking main boxes first and then every annex panel's
// prefix + suffix; *panel is set only for an annex box and left as the caller set it for a main
// box.
const TfmKreatorKrok_WyborDeklaracji::Group* TfmKreatorKrok_WyborDeklaracji::GroupOfBox(const QString& name,
                                                                                       const AnnexPanel** panel) const
{
    // Read once per call; it decides only whether the PIT-36 spouse panel's boxes count as
    // belonging to a group.
    const bool spouse = steps::SpouseChosen(*this);
    for (const Group& g : groups()) {
        if (QLatin1String(g.mainBox) == name)
            return &g;
        for (const AnnexPanel& a : g.annexes)
            for (const TAnnexBox& b : a.boxes)
                if (QString::fromLatin1(a.prefix) + QString::fromLatin1(b.suffix) == name) {
                    // The spouse's annexes of PIT-36 belong to it only with
                    // a spouse chosen.
                    if (a.spouseGate && !spouse)
                        return nullptr;
                    if (panel)
                        *panel = &a;
                    return &g;
                }
    }
    return nullptr;
}

// Shows or hides the host's tsAktywne tab in pcZawartosc; without a host nothing happens.
void TfmKreatorKrok_WyborDeklaracji::ShowDeclarationsTab(bool shown)
{
    if (Host)
        Host->pcZawartosc->setTabVisible(Host->pcZawartosc->indexOf(Host->tsAktywne), shown);
}

// Applies one box: while its group's main box is ticked the form is added and, for an annex box,
// the annex rule runs; otherwise the whole form goes. The final step hides the tab on an empty
// list or recalculates every report.
void TfmKreatorKrok_WyborDeklaracji::ApplyCheckboxRule(QCheckBox* box)
{
    TDeklaracjeLista& forms = Data->Forms();
    const AnnexPanel* panel = nullptr;
    if (const Group* g = GroupOfBox(box->objectName(), &panel)) {
        // The main box decides for annex boxes too: an annex click with the main box unticked
        // removes the form instead of touching the annex.
        if (Box(QString::fromLatin1(g->mainBox))->isChecked()) {
            ShowDeclarationsTab(true);
            forms.AddForm(g->kind, g->person, Host);
            const int index = forms.IndexOfForm(g->kind, g->person);
            // The spouse's PIT/ZG of PIT-38 and PIT-39 acts only with a
            // spouse chosen.
            const bool gated = (g->kind == F::PIT38 || g->kind == F::PIT39) && g->person == 2 && !steps::SpouseChosen(*this);
            // Even a gated spouse's PIT-38 or PIT-39 form is added; only its annexes are held
            // back.
            if (panel && index >= 0 && !gated) {
                // While a loaded set's boxes are replayed, an annex added
                // takes its data without calculating its whole form: the
                // set is loaded and calculated whole once the replay ends.
                TQvrReport* form = forms.GetForm(index);
                // During a replay Calculating is set to true (an existing true stays), and its
                // previous value comes back when this block ends.
                const QScopedValueRollback held(form->Calculating, form->Calculating || m_replaying);
                ApplyAnnexRule(box->objectName(), index, panel->person);
            }
            // PIT-36 and PIT-37 exclude each other: adding one removes the other, groups()[3]
            // being PIT-37 and groups()[0] PIT-36.
            if (g->kind == F::PIT36)
                RemoveForm(groups()[3]);
            else if (g->kind == F::PIT37)
                RemoveForm(groups()[0]);
        } else {
            RemoveForm(*g);
        }
    }
    if (forms.Count() == 0) {
        ShowDeclarationsTab(false);
    } else if (Host && m_replaying) {
        m_recalculationDue = true;
    } else if (Host) {
        Host->ResetAllReports();
        Host->RecalculateAll();
    }
}

// Makes the form at formIndex hold exactly the copies the box says, for the one panel entry named
// boxName; a name outside every annex panel, or a gated spouse box, does nothing.
void TfmKreatorKrok_WyborDeklaracji::ApplyAnnexRule(const QString& boxName, int formIndex, std::uint8_t person)
{
    const AnnexPanel* panel = nullptr;
    GroupOfBox(boxName, &panel);
    if (!panel)
        return;
    TDeklaracjeLista& forms = Data->Forms();
    QCheckBox* box = Box(boxName);
    for (const TAnnexBox& b : panel->boxes) {
        if (QString::fromLatin1(panel->prefix) + QString::fromLatin1(b.suffix) != boxName)
            continue;
        if (b.copies == 0) {
            if (box->isChecked())
                forms.AddAnnex(formIndex, b.kind, person, Host, 0);
            else
                forms.DeleteAnnex(formIndex, b.kind, person, 0);
        } else if (box->isChecked()) {
            // Adds copies 0 up to the spin value less one; for example a PIT/ZG count of 3 adds
            // copies 0, 1 and 2.
            for (int n = 0; n < CountEdit(boxName)->value(); ++n)
                forms.AddAnnex(formIndex, b.kind, person, Host, n);
        } else {
            // Counts the copies the form holds rather than reading the spin box, so unticking
            // removes every copy even if the count was lowered meanwhile.
            const int copies = forms.CountAnnexes(formIndex, b.kind, person);
            for (int n = 0; n < copies; ++n)
                forms.DeleteAnnex(formIndex, b.kind, person, n);
        }
        // The dependency cleanup below runs only when an annex was unticked.
        if (box->isChecked())
            return;
        // Without PIT/D no PIT/2K, without PIT/B no PIT/BR.
        const QString prefix = QString::fromLatin1(panel->prefix);
        if (b.kind == F::PITD) {
            if (QCheckBox* k = Box(prefix + QStringLiteral("Pit2K")))
                k->setChecked(false);
            // setChecked does not emit clicked, so the Pit2K box's own rule never runs; its annex
            // is deleted here instead, as copy 0 since Pit2K has no copy limit.
            forms.DeleteAnnex(formIndex, F::PIT2K, person, 0);
        } else if (b.kind == F::PITB) {
            if (QCheckBox* br = Box(prefix + QStringLiteral("PitBR")))
                br->setChecked(false);
            // PIT/BR has up to 5 copies, so every copy the form holds is deleted, not just the
            // first.
            const int copies = forms.CountAnnexes(formIndex, F::PITBR, person);
            for (int n = 0; n < copies; ++n)
                forms.DeleteAnnex(formIndex, F::PITBR, person, n);
        }
        return;
    }
}

// Deletes the group's annex kinds in the order of removed, then the form; a form not in the list
// is left alone. NIP-7 thus drops NIP-B and NIP-C annexes although it has no annex boxes.
void TfmKreatorKrok_WyborDeklaracji::RemoveForm(const Group& group)
{
    TDeklaracjeLista& forms = Data->Forms();
    const int index = forms.IndexOfForm(group.kind, group.person);
    if (index < 0)
        return;
    for (TFormKind k : group.removed)
        forms.DeleteAnnexesOfKind(index, k);
    forms.DeleteFormByKind(group.kind, group.person);
}

void TfmKreatorKrok_WyborDeklaracji::MainBoxClick(QCheckBox* box)
{
    const Group* g = GroupOfBox(box->objectName());
    if (!g)
        return;
    // Ticking PIT-36 clears PIT-37's main box and its five annex boxes; ApplyCheckboxRule below
    // then removes the PIT-37 form.
    if (box->isChecked() && g->kind == F::PIT36) {
        for (const char* name : {"cbPit37Podatnik", "cbZalPit37PodatnikPitD", "cbZalPit37PodatnikPit2K",
                                 "cbZalPit37PodatnikPitO", "cbZalPit37PodatnikPitCFR1", "cbZalPit37PodatnikORDZU"})
            Box(QString::fromLatin1(name))->setChecked(false);
    } else if (box->isChecked() && g->kind == F::PIT37) {
        // Ticking PIT-37 clears PIT-36 and every box of both PIT-36 annex panels, so those annex
        // choices are lost, unlike a plain untick, which keeps annex boxes ticked.
        Box(QStringLiteral("cbPit36Podatnik"))->setChecked(false);
        for (const AnnexPanel& a : groups()[0].annexes)
            for (const TAnnexBox& b : a.boxes)
                Box(QString::fromLatin1(a.prefix) + QString::fromLatin1(b.suffix))->setChecked(false);
    }
    ApplyCheckboxRule(box);
    // Ticked annexes are applied again in fixedOrder, so ticking a main box back on restores the
    // annexes still ticked under it. With the main box unticked each call only reaches RemoveForm,
    // which then finds no form and returns.
    for (const QString& name : g->fixedOrder)
        if (QCheckBox* annex = Box(name); annex && annex->isChecked())
            ApplyCheckboxRule(annex);
    ArrangeFormPanels();
}

void TfmKreatorKrok_WyborDeklaracji::AnnexBoxClick(QCheckBox* box)
{
    ApplyCheckboxRule(box);
    ArrangeFormPanels();
}

// Runs on a count change; with the box unticked the wanted count is 0.
void TfmKreatorKrok_WyborDeklaracji::CountEditClick(QCheckBox* box)
{
    const AnnexPanel* panel = nullptr;
    const Group* g = GroupOfBox(box->objectName(), &panel);
    if (!g || !panel)
        return;
    TDeklaracjeLista& forms = Data->Forms();
    const int index = forms.IndexOfForm(g->kind, g->person);
    if (index < 0)
        return;
    TFormKind kind = F::None;
    for (const TAnnexBox& b : panel->boxes)
        if (QString::fromLatin1(panel->prefix) + QString::fromLatin1(b.suffix) == box->objectName())
            kind = b.kind;
    const std::uint8_t person = panel->person;
    const int copies = forms.CountAnnexes(index, kind, person);
    // For example 3 copies lowered to 1 deletes copies 1 and 2 and then calls AddAnnex for copy 0;
    // raising 2 to 4 deletes nothing and calls AddAnnex for copies 0 to 3, including those already
    // there. No recalculation follows here.
    const int wanted = box->isChecked() ? CountEdit(box->objectName())->value() : 0;
    for (int n = wanted; n < copies; ++n)
        forms.DeleteAnnex(index, kind, person, n);
    for (int n = 0; n < wanted; ++n)
        forms.AddAnnex(index, kind, person, Host, n);
}

// Each pair's second box is enabled only while its first is ticked; for example
// cbZalPit36PodatnikPitBR stays disabled until cbZalPit36PodatnikPitB is ticked.
void TfmKreatorKrok_WyborDeklaracji::UpdateDependencies()
{
    for (const auto& [master, dependent] : Dependencies)
        Box(QString::fromLatin1(dependent))->setEnabled(Box(QString::fromLatin1(master))->isChecked());
}

// Hides every panel, then shows by the active form read from the global node. For PIT-WZ only its
// own panels show, for PIT-OP only the two PIT-OP panels; otherwise every main panel but NIP-2
// shows, spouse panels only with a spouse chosen, and each annex panel only while its main box is
// ticked.
void TfmKreatorKrok_WyborDeklaracji::ArrangeFormPanels()
{
    for (QFrame* panel : m_panels)
        panel->hide();
    const QString active = Data->GetGlobalNode()->GetString(QStringLiteral("pit_aktywny"));
    const bool spouse = steps::SpouseChosen(*this);
    auto show = [this](const char* name, bool shown = true) { PanelNamed(QString::fromLatin1(name))->setVisible(shown); };
    auto ticked = [this](const char* name) { return Box(QString::fromLatin1(name))->isChecked(); };
    if (active == FormDisplayNames[F::PITWZ]) {
        show("pnlPitWZPodatnik");
        show("pnlZalacznikiPitWZPodatnik", ticked("cbPitWZPodatnik"));
        return;
    }
    if (active == FormDisplayNames[F::PITOP]) {
        show("pnlPitOPPPodatnik");
        show("pnlPitOPMalzonek", spouse);
        return;
    }
    for (const Group& g : groups())
        if (g.kind != F::NIP2)
            show(g.mainPanel);
    show("pnlZalacznikiPit36Podatnik", ticked("cbPit36Podatnik"));
    show("pnlZalacznikiPit36Malzonek", ticked("cbPit36Podatnik") && spouse);
    show("pnlZalacznikiPit36LPodatnik", ticked("cbPit36LPodatnik"));
    // The loop above showed the spouse main panels too; these lines hide them again when no spouse
    // is chosen.
    show("pnlPit36LMalzonek", spouse);
    show("pnlZalacznikiPit36LMalzonek", ticked("cbPit36LMalzonek") && spouse);
    show("pnlZalacznikiPit37Podatnik", ticked("cbPit37Podatnik"));
    show("pnlZalacznikiPit38Podatnik", ticked("cbPit38Podatnik"));
    show("pnlPit38Malzonek", spouse);
    show("pnlZalacznikiPit38Malzonek", ticked("cbPit38Malzonek") && spouse);
    show("pnlZalacznikiPit39Podatnik", ticked("cbPit39Podatnik"));
    show("pnlPit39Malzonek", spouse);
    show("pnlZalacznikiPit39Malzonek", ticked("cbPit39Malzonek") && spouse);
    show("pnlZalacznikiPit28Podatnik", ticked("cbPit28Podatnik"));
    show("pnlPit28Malzonek", spouse);
    show("pnlZalacznikiPit28Malzonek", ticked("cbPit28Malzonek") && spouse);
    show("pnlZalacznikiPitWZPodatnik", ticked("cbPitWZPodatnik"));
    show("pnlPitOPMalzonek", spouse);
}

bool TfmKreatorKrok_WyborDeklaracji::IsComplete()
{
    // Next stays enabled: the host answers an empty choice with its message.
    if (Data->Forms().Count() == 0)
        ShowDeclarationsTab(false);
    return true;
}

// Runs after the base preparation so that panel visibility and enabled boxes match the boxes'
// current state.
void TfmKreatorKrok_WyborDeklaracji::PrepareControls()
{
    TwzfmKreatorKrok::PrepareControls();
    ArrangeFormPanels();
    UpdateDependencies();
}

void TfmKreatorKrok_WyborDeklaracji::LoadFromData()
{
    // Holds off the count edits' handler while saved values, counts included, are put back.
    m_loading = true;
    TwzfmKreatorKrok::LoadFromData();
    m_loading = false;
    // The boxes are the whole choice: replaying them makes the form list
    // exactly what they say, each form with its annexes in the fixed order.
    // Every form is loaded and calculated once, with the whole list made (a
    // calculation after each box made opening a set with many annexes slow).
    m_replaying = true;
    m_recalculationDue = false;
    // Clears m_replaying on any way out of the replay.
    const auto replayed = qScopeGuard([this] { m_replaying = false; });
    for (const char* name : ReplayOrder) {
        QCheckBox* main = Box(QString::fromLatin1(name));
        // Because ticking PIT-36 unticks PIT-37 before PIT-37's turn, a loaded set with both
        // ticked keeps only PIT-36.
        MainBoxClick(main);
        // Never null here: every ReplayOrder name is a group's main box.
        const Group* g = GroupOfBox(main->objectName());
        for (const AnnexPanel& a : g->annexes)
            for (const TAnnexBox& b : a.boxes)
                AnnexBoxClick(Box(QString::fromLatin1(a.prefix) + QString::fromLatin1(b.suffix)));
    }
    m_replaying = false;
    // One recalculation for the whole replay, skipped if no box asked for one or the list ended
    // empty.
    if (m_recalculationDue && Host && Data->Forms().Count() > 0) {
        Host->ResetAllReports();
        Host->RecalculateAll();
    }
    m_recalculationDue = false;
}

// Ticks the form named by the pre-filled data and applies it by hand, since setChecked does not
// emit clicked; any other value changes nothing beyond the base step.
void TfmKreatorKrok_WyborDeklaracji::ApplyPrefilledData()
{
    TwzfmKreatorKrok::ApplyPrefilledData();
    const QString kind = Data->GetGlobalNode()->GetString(QStringLiteral("rodzaj_pfr"));
    if (kind == QLatin1String("PIT-37")) {
        Box(QStringLiteral("cbPit37Podatnik"))->setChecked(true);
        // For PIT-37 the PIT-36 panel's note is shown as well.
        m_notes.value(QStringLiteral("panPfrPit36"))->show();
        m_notes.value(QStringLiteral("panPfrPit37"))->show();
        MainBoxClick(Box(QStringLiteral("cbPit37Podatnik")));
    } else if (kind == QLatin1String("PIT-38")) {
        Box(QStringLiteral("cbPit38Podatnik"))->setChecked(true);
        m_notes.value(QStringLiteral("panPfrPit38"))->show();
        MainBoxClick(Box(QStringLiteral("cbPit38Podatnik")));
    }
}

ZEN_REGISTER_STEP_CLASS(TfmKreatorKrok_WyborDeklaracji);
