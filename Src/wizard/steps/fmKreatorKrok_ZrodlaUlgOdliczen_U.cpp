/*
 * Asks which expenses give deductions from income or tax, with counters for donees and children,
 * and warns when a single child's relief is out of reach because the set's total income exceeds
 * the limit. Other steps find this one with Of and read its answers through Ticked, Donees,
 * Children and WantsPitO. Click handlers keep the dependent controls consistent, and
 * PrepareControls shows the panels that the taxpayer's returns allow, then reapplies those rules.
 * InsertFollowUpSteps inserts either the annex-placement step or the summary steering step
 * directly. The relief namespace holds helpers for amount rows and for finding the returns that
 * carry a given annex.
 */
#include "fmKreatorKrok_ZrodlaUlgOdliczen_U.h"

#include "AmountSpinBox_U.h"
#include "DeklaracjeLista_U.h"
#include "FormKinds_U.h"
#include "KreatorDane_U.h"
#include "QvrReport.h"
#include "StepBuild_U.h"
#include "TorvanButton.h"
#include "TorvanCombo.h"
#include "TaxScale_U.h"
#include "Validators_U.h"
#include "fmKreatorKrokSterujacy_ZrodlaUlgOdliczenPodsumowanie_U.h"
#include "fmKreatorKrok_ZrodlaUlgOdliczenInformacje_U.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QRadioButton>
#include <QSpinBox>

using namespace steps;

namespace {

// Shared by the constructor's check boxes and box(), so a box is found by its name with this
// prefix removed.
const QString Prefix = QStringLiteral("kre_ZrodlaUlgOdliczen_ster_");

// A counter of 0 to 20 changed with its arrows only.
QSpinBox* arrowCounter(QWidget* panel, const QString& name, const QString& caption)
{
    QWidget* row = Row(panel);
    Label(row, caption)->setWordWrap(false);
    auto* spin = Add<QSpinBox>(row, name);
    spin->setRange(0, 20);
    spin->setFixedWidth(70);
    // The read-only editor leaves the arrows as the only way to change the value, which keeps it
    // within 0 to 20.
    if (auto* edit = spin->findChild<QLineEdit*>())
        edit->setReadOnly(true);
    static_cast<QHBoxLayout*>(row->layout())->addStretch();
    return spin;
}

// The guide's pages about the reliefs (link buttons, by number) and the
// partner portal's (partner buttons, by number, with their hints).
const char* const GuidePages[14] = {
    nullptr, "/ulgi/darowizny", "/ulgi/nowe-technologie", "/ulgi/rehabilitacyjna", "/ulgi/zwrot-swiadczen",
    "/ulgi/internet", "/ulgi/ikze", "/ulgi/mieszkaniowa", "/ulgi/odsetkowa", "/ulgi/wyszkolenie-uczniow",
    "/ulgi/pomoc-domowa", "/ulgi/na-dzieci", "/ulgi/inne-od-dochodu", "/ulgi/inne-od-podatku"};
// Both tables are indexed by the link and partner numbers passed to check(). Slot 0 is never read
// because 0 means no button, so link numbers must stay below 14 and partner numbers below 11.
struct Partner {
    const char* path;
    const char* hint;
};
const Partner PartnerPages[11] = {
    {nullptr, nullptr},
    {"/przepisy/ulga-rehabilitacyjna", "Sprawdź, co możesz odliczyć\nw ramach ulgi rehabilitacyjnej"},
    {"/przepisy/zwrot-swiadczen", "Sprawdź, czy przysługuje Ci odliczenie\nz tytułu nienależnie pobranych świadczeń"},
    {"/przepisy/ulga-internetowa",
     "Sprawdź, czy ostatnie zmiany w rozliczaniu ulgi\ninternetowej nie wpłynęły na Twoje prawo do ulgi"},
    {"/przepisy/nowe-technologie",
     "Ulga na zakup nowych technologii\nprzysługuje tylko niektórym podatnikom.\nSprawdź, czy masz do niej prawo"},
    {"/przepisy/ikze", "Składka IKZE: sprawdź,\njaką kwotę możesz odliczyć"},
    {"/przepisy/wyszkolenie-uczniow",
     "Uwaga! Od 2004 r. ulga ta działa jedynie\nna zasadzie praw nabytych.\nSprawdź, czy możesz nadal z niej skorzystać"},
    {"/przepisy/pomoc-domowa",
     "W rozliczeniu za 2016 r. odliczenie z tytułu\nzatrudnionych obecnie niań nie funkcjonuje.\nObecnie polega ona na…"},
    {"/przepisy/ulga-prorodzinna", "Uwaga! Sprawdź, czy zmiany w uldze prorodzinnej\nobowiązującej w rocznym rozliczeniu "
                                   "PIT za 2016 rok\nnie wpłynęły na Twoje prawo do zastosowania ulgi"},
    {"/przepisy/ulgi-mieszkaniowe", "Na zasadzie praw nabytych podatnik może korzystać\nz przysługujących mu dawnych "
                                    "ulg mieszkaniowych.\nSprawdź, czy nadal masz do nich prawo"},
    {"/przepisy/ulga-odsetkowa", "Sprawdź, czy przysługuje Ci prawo\ndo odliczenia w ramach ulgi odsetkowej"},
};

} // namespace

TfmKreatorKrok_ZrodlaUlgOdliczen::TfmKreatorKrok_ZrodlaUlgOdliczen()
{
    // A relief's check box in a row with the guide's link button about it
    // and the partner portal's button (0: none).
    auto check = [](QWidget* panel, const char* rest, const char* caption, int link = 0, int partner = 0) {
        // Each relief is a fresh row whose first widget is the check box, followed by the optional
        // buttons and a closing stretch.
        QWidget* row = Row(panel);
        auto* box = Add<QCheckBox>(row, Prefix + QString::fromLatin1(rest), QString::fromUtf8(caption));
        if (link > 0)
            MakerLinkButton(row, QStringLiteral("kre_ZrodlaUlgOdliczen_link_numer_%1").arg(link),
                            QString::fromLatin1(GuidePages[link]));
        if (partner > 0) {
            TTorvanButton* b = Add<TTorvanButton>(row, QStringLiteral("kre_ZrodlaUlgOdliczen_kalmora_%1").arg(partner),
                                                  QStringLiteral("Sprawdź"));
            // The partner button keeps its page path as a dynamic property instead of a link
            // target.
            b->setProperty("makerPath", QString::fromLatin1(PartnerPages[partner].path));
            b->setToolTip(QString::fromUtf8(PartnerPages[partner].hint));
            b->setFixedSize(70, 22);
        }
        static_cast<QHBoxLayout*>(row->layout())->addStretch();
        return box;
    };
    QFrame* income = QuestionPanel(*this, QStringLiteral("kre_ZrodlaUlgOdliczen_pan_pitO_liczba_obdarowanych_pit36_37_28"),
                                   QStringLiteral("Wybierz poniesione wydatki uprawniające do odliczeń od dochodu:"));
    // The donations, housing and children boxes are kept because their clicks drive the dependent
    // controls below.
    QCheckBox* donations = check(income, "dochod_darowizny", "darowizny", 1);
    kre_ZrodlaUlgOdliczen_ster_pitO_liczba_obdarowanych_pit36_37_28 = arrowCounter(
        income, Prefix + QStringLiteral("pitO_liczba_obdarowanych_pit36_37_28"), QStringLiteral("Podaj liczbę obdarowanych:"));

    QFrame* tax = QuestionPanel(*this, QStringLiteral("kre_ZrodlaUlgOdliczen_pan_odliczenia"),
                                QStringLiteral("Wybierz poniesione wydatki uprawniające do odliczeń od podatku:"));
    check(tax, "dochod_cele_rehabilitacyjne", "wydatki na cele rehabilitacyjne", 3, 1);
    check(tax, "dochod_zwrot_swiadczen", "zwrot nienależnie pobranych świadczeń", 4, 2);
    check(tax, "dochod_internet", "wydatki na internet", 5, 3);
    check(tax, "dochod_inne_ulgi", "inne ulgi od dochodu", 12);
    check(tax, "podatek_wyszkolenie_uczniow", "ulga na wyszkolenie uczniów", 9, 6);
    check(tax, "podatek_pomoc_domowa", "ulga na pomoc domową", 10, 7);
    check(tax, "dochod_IKZE", "wpłaty na indywidualne konto zabezpieczenia emerytalnego (IKZE)", 6, 5);
    QCheckBox* housing = check(tax, "podatek_oszczednosci", "ulga mieszkaniowa (PIT/D)", 7, 9);
    check(tax, "podatek_ulga_odsetkowa", "ulga odsetkowa (PIT/2K)", 8, 10);

    QFrame* other = QuestionPanel(*this, QStringLiteral("kre_ZrodlaUlgOdliczen_pan_inne"));
    check(other, "podatek_inne_odliczenia", "inne odliczenia od podatku", 13);
    QCheckBox* art27g = check(other, "podatek_ulga_art27g", "ulga, o której mowa w art.27g");
    // Index 1 places the help button straight after the check box, which is the row's first
    // widget.
    auto* art27gRow = static_cast<QHBoxLayout*>(art27g->parentWidget()->layout());
    art27gRow->insertWidget(1, HelpButton(art27g->parentWidget(), QStringLiteral("kre_ZrodlaUlgOdliczen_par_Art_27g")));

    kre_ZrodlaUlgOdliczen_pan_pitO_liczba_dzieci_pit36_37
        = QuestionPanel(*this, QStringLiteral("kre_ZrodlaUlgOdliczen_pan_pitO_liczba_dzieci_pit36_37"));
    QCheckBox* children = check(kre_ZrodlaUlgOdliczen_pan_pitO_liczba_dzieci_pit36_37, "podatek_wychowanie_dzieci",
                                "ulga z tytułu wychowywania dzieci", 11, 8);
    kre_ZrodlaUlgOdliczen_ster_pitO_liczba_dzieci_pit36_37_28
        = arrowCounter(kre_ZrodlaUlgOdliczen_pan_pitO_liczba_dzieci_pit36_37,
                       Prefix + QStringLiteral("pitO_liczba_dzieci_pit36_37_28"), QStringLiteral("Podaj liczbę dzieci:"));

    kre_ZrodlaUlgOdliczen_pan_pitO_liczba_dzieci_pit36_37_ograniczenie
        = QuestionPanel(*this, QStringLiteral("kre_ZrodlaUlgOdliczen_pan_pitO_liczba_dzieci_pit36_37_ograniczenie"));
    Label(kre_ZrodlaUlgOdliczen_pan_pitO_liczba_dzieci_pit36_37_ograniczenie,
          QStringLiteral("Jeżeli posiadasz jedno dziecko i przekraczasz w danym roku dochód ze wszystkich źródeł w "
                         "wysokości 56 000 zł (dla nie pozostających w związku małżeńskim) lub 112 000 zł (dla małżonków "
                         "lub osób samotnie wychowujących dzieci) - ulga ta nie przysługuje ci."),
          QStringLiteral("kre_ZrodlaUlgOdliczen_imgwykrzyknik_1"));
    QWidget* sum = Row(kre_ZrodlaUlgOdliczen_pan_pitO_liczba_dzieci_pit36_37_ograniczenie);
    Label(sum, QStringLiteral(" Dochód ze wszystkich deklaracji wynosi w tym momencie:"))->setWordWrap(false);
    // The sum field only displays a value; it is disabled, has no buttons, and has a range wide
    // enough for any total, including a negative one.
    fmKreatorKrok_ZrodlaUlgOdliczen_ster_suma_dochodu
        = Add<TAmountSpinBox>(sum, QStringLiteral("fmKreatorKrok_ZrodlaUlgOdliczen_ster_suma_dochodu"));
    fmKreatorKrok_ZrodlaUlgOdliczen_ster_suma_dochodu->setRange(-1e12, 1e12);
    fmKreatorKrok_ZrodlaUlgOdliczen_ster_suma_dochodu->setDecimals(2);
    fmKreatorKrok_ZrodlaUlgOdliczen_ster_suma_dochodu->setAlignment(Qt::AlignRight);
    fmKreatorKrok_ZrodlaUlgOdliczen_ster_suma_dochodu->setButtonSymbols(QAbstractSpinBox::NoButtons);
    fmKreatorKrok_ZrodlaUlgOdliczen_ster_suma_dochodu->setFixedWidth(140);
    fmKreatorKrok_ZrodlaUlgOdliczen_ster_suma_dochodu->setEnabled(false);
    static_cast<QHBoxLayout*>(sum->layout())->addStretch();

    kre_ZrodlaUlgOdliczen_pan_pitO_nowe_technologie_pit36
        = QuestionPanel(*this, QStringLiteral("kre_ZrodlaUlgOdliczen_pan_pitO_nowe_technologie_pit36"));
    check(kre_ZrodlaUlgOdliczen_pan_pitO_nowe_technologie_pit36, "dochod_technologie",
          "wydatki na nabycie nowych technologii", 2, 4);

    // Shown by PrepareControls where they apply.
    kre_ZrodlaUlgOdliczen_pan_pitO_liczba_dzieci_pit36_37_ograniczenie->hide();
    kre_ZrodlaUlgOdliczen_pan_pitO_nowe_technologie_pit36->hide();

    // QCheckBox::clicked fires only on user clicks, not on setChecked, so any state set in code is
    // brought into line by PrepareControls calling the same rules.
    connect(donations, &QCheckBox::clicked, this, [this] { ApplyClickRules(); });
    connect(housing, &QCheckBox::clicked, this, [this] { ApplyClickRules(); });
    connect(children, &QCheckBox::clicked, this, [this] {
        ApplyClickRules();
        UpdateChildLimitPanel();
        ArrangePanels();
    });
    // Changing the child count can move the count to or away from exactly one child, so the limit
    // notice is recomputed.
    connect(kre_ZrodlaUlgOdliczen_ster_pitO_liczba_dzieci_pit36_37_28, &QSpinBox::valueChanged, this, [this] {
        UpdateChildLimitPanel();
        ArrangePanels();
    });
}

QString TfmKreatorKrok_ZrodlaUlgOdliczen::GetStepCaption() const { return QStringLiteral("Źródła ulg i odliczeń"); }

QCheckBox* TfmKreatorKrok_ZrodlaUlgOdliczen::box(const char* rest) const
{
    // Returns null when no box has that name, which Ticked treats as unticked.
    return findChild<QCheckBox*>(Prefix + QString::fromLatin1(rest));
}

bool TfmKreatorKrok_ZrodlaUlgOdliczen::Ticked(const char* rest) const
{
    QCheckBox* b = box(rest);
    return b && b->isChecked();
}

int TfmKreatorKrok_ZrodlaUlgOdliczen::Donees() const
{
    // The counter counts only while donations is ticked; for example, ticked with 3 gives 3, and
    // unticked with 3 gives 0.
    return Ticked("dochod_darowizny") ? kre_ZrodlaUlgOdliczen_ster_pitO_liczba_obdarowanych_pit36_37_28->value() : 0;
}

bool TfmKreatorKrok_ZrodlaUlgOdliczen::ChildLimitShown() const
{
    return !kre_ZrodlaUlgOdliczen_pan_pitO_liczba_dzieci_pit36_37_ograniczenie->isHidden();
}

int TfmKreatorKrok_ZrodlaUlgOdliczen::Children() const
{
    // While the income-limit notice is showing, the relief counts as giving no children, even
    // though the box stays ticked.
    return Ticked("podatek_wychowanie_dzieci") && !ChildLimitShown()
               ? kre_ZrodlaUlgOdliczen_ster_pitO_liczba_dzieci_pit36_37_28->value()
               : 0;
}

// The flags widen the test: withIkze counts IKZE, pit36 counts new technologies, and mainReturn
// counts the child relief. For example, only IKZE ticked with withIkze false gives false, and only
// children ticked with a count of 2 and mainReturn true gives true. The child test reads the
// counter directly, so it ignores the limit notice.
bool TfmKreatorKrok_ZrodlaUlgOdliczen::WantsPitO(bool withIkze, bool mainReturn, bool pit36) const
{
    if (Donees() > 0)
        return true;
    for (const char* rest : {"dochod_cele_rehabilitacyjne", "dochod_zwrot_swiadczen", "dochod_internet",
                             "dochod_inne_ulgi", "podatek_wyszkolenie_uczniow", "podatek_pomoc_domowa",
                             "podatek_ulga_art27g", "podatek_inne_odliczenia"})
        if (Ticked(rest))
            return true;
    if (withIkze && Ticked("dochod_IKZE"))
        return true;
    if (Ticked("dochod_technologie") && pit36)
        return true;
    return mainReturn && Ticked("podatek_wychowanie_dzieci")
           && kre_ZrodlaUlgOdliczen_ster_pitO_liczba_dzieci_pit36_37_28->value() > 0;
}

TfmKreatorKrok_ZrodlaUlgOdliczen* TfmKreatorKrok_ZrodlaUlgOdliczen::Of(const TwzfmKreatorKrok& step)
{
    // Null when the list has no step of that name or the step is of another class.
    return qobject_cast<TfmKreatorKrok_ZrodlaUlgOdliczen*>(
        FindStep(step, QStringLiteral("fmKreatorKrok_ZrodlaUlgOdliczen"), 0));
}

void TfmKreatorKrok_ZrodlaUlgOdliczen::PrepareControls()
{
    TwzfmKreatorKrok::PrepareControls();
    const bool pit36 = HasForm(*this, FormKind::PIT36, 1);
    kre_ZrodlaUlgOdliczen_pan_pitO_nowe_technologie_pit36->setVisible(pit36);
    kre_ZrodlaUlgOdliczen_pan_pitO_liczba_dzieci_pit36_37->setVisible(pit36 || HasForm(*this, FormKind::PIT37, 1));
    // The notice is hidden first so that ApplyClickRules and UpdateChildLimitPanel start from a
    // clean state; UpdateChildLimitPanel then decides whether to show it again.
    kre_ZrodlaUlgOdliczen_pan_pitO_liczba_dzieci_pit36_37_ograniczenie->hide();
    ApplyClickRules();
    UpdateChildLimitPanel();
}

// Enables the donee counter with donations; the interest relief is unticked and disabled whenever
// housing is not ticked. The child counter is touched only while its panel is visible.
void TfmKreatorKrok_ZrodlaUlgOdliczen::ApplyClickRules()
{
    kre_ZrodlaUlgOdliczen_ster_pitO_liczba_obdarowanych_pit36_37_28->setEnabled(Ticked("dochod_darowizny"));
    // The interest relief is never chosen without the housing relief.
    QCheckBox* interest = box("podatek_ulga_odsetkowa");
    const bool housing = Ticked("podatek_oszczednosci");
    if (!housing)
        interest->setChecked(false);
    interest->setEnabled(housing);
    if (!kre_ZrodlaUlgOdliczen_pan_pitO_liczba_dzieci_pit36_37->isHidden())
        kre_ZrodlaUlgOdliczen_ster_pitO_liczba_dzieci_pit36_37_28->setEnabled(Ticked("podatek_wychowanie_dzieci"));
}

void TfmKreatorKrok_ZrodlaUlgOdliczen::SetDefaults()
{
    TwzfmKreatorKrok::SetDefaults();
    // Both counters start at 1, so ticking a relief counts one donee or one child without any
    // further input.
    kre_ZrodlaUlgOdliczen_ster_pitO_liczba_obdarowanych_pit36_37_28->setValue(1);
    kre_ZrodlaUlgOdliczen_ster_pitO_liczba_dzieci_pit36_37_28->setValue(1);
}

void TfmKreatorKrok_ZrodlaUlgOdliczen::UpdateChildLimitPanel()
{
    QFrame* notice = kre_ZrodlaUlgOdliczen_pan_pitO_liczba_dzieci_pit36_37_ograniczenie;
    // The notice applies only to exactly one child; two or more children, an unticked box, or no
    // data hides it.
    if (!Data || !Ticked("podatek_wychowanie_dzieci")
        || kre_ZrodlaUlgOdliczen_ster_pitO_liczba_dzieci_pit36_37_28->value() != 1) {
        notice->hide();
        return;
    }
    double income = 0;
    const TDeklaracjeLista& forms = Data->Forms();
    // Income is summed over every form in the set and each of its annexes.
    for (int i = 0; i < forms.Count(); ++i) {
        TQvrReport* form = forms.GetForm(i);
        income += GetDeclarationIncome(form);
        for (int a = 0; a < form->Annexes()->Count(); ++a)
            income += GetDeclarationIncome(form->Annexes()->GetItem(a));
    }
    TwzfmKreatorKrok* method = FindStep(*this, QStringLiteral("fmKreatorKrok_SposobOpodatkowania"), 0);
    // The single limit applies only to method option 1 with no relationship flag; otherwise the
    // limit is doubled. For example, with limit L, an income of 1.5L shows the notice for a single
    // person but not for a couple.
    const bool single = ControlChecked(method, QStringLiteral("kre_SposobOpodatkowania_kom_pit36_37_sposob_1"))
                        && !Data->GetGlobalNode()->GetBool(QStringLiteral("czy_pozostaje_w_zwiazku"));
    const double limit = single ? TaxConstants::ChildReliefIncomeLimit : 2 * TaxConstants::ChildReliefIncomeLimit;
    if (income > limit) {
        notice->show();
        // The field is disabled again after the value is set, so it stays display-only.
        fmKreatorKrok_ZrodlaUlgOdliczen_ster_suma_dochodu->setEnabled(true);
        fmKreatorKrok_ZrodlaUlgOdliczen_ster_suma_dochodu->setValue(income);
        fmKreatorKrok_ZrodlaUlgOdliczen_ster_suma_dochodu->setEnabled(false);
    } else {
        notice->hide();
    }
}

int TfmKreatorKrok_ZrodlaUlgOdliczen::InsertFollowUpSteps(bool passThrough)
{
    TwzfmKreatorKrok::InsertFollowUpSteps(passThrough);
    int count = 1;
    const bool main = HasForm(*this, FormKind::PIT36, 1) || HasForm(*this, FormKind::PIT37, 1);
    const bool p28 = HasForm(*this, FormKind::PIT28, 1), s28 = HasForm(*this, FormKind::PIT28, 2);
    // Two returns can carry the reliefs when a main return meets a PIT-28 or both persons file a
    // PIT-28. For example, a taxpayer PIT-37 with a spouse PIT-28 gives true, and a lone taxpayer
    // PIT-28 gives false.
    const bool twoReturns = (main && (p28 || s28)) || (p28 && s28);
    bool anyButIkze = false;
    // IKZE is left out of this list, so ticking only IKZE never asks where the annexes go.
    for (const char* rest : {"dochod_darowizny", "dochod_cele_rehabilitacyjne", "dochod_zwrot_swiadczen",
                             "dochod_internet", "dochod_technologie", "dochod_inne_ulgi", "podatek_wyszkolenie_uczniow",
                             "podatek_pomoc_domowa", "podatek_wychowanie_dzieci", "podatek_oszczednosci",
                             "podatek_ulga_odsetkowa", "podatek_ulga_art27g", "podatek_inne_odliczenia"})
        anyButIkze = anyButIkze || Ticked(rest);
    const int at = IndexInList() + 1;
    // The placement step is shown to the user, while the summary steering step is inserted as
    // pass-through; either way the count is 1 plus, with passThrough set, the steps the inserted
    // one adds.
    if (twoReturns && anyButIkze) {
        List->InsertStep(at, StepClassOf<TfmKreatorKrok_ZrodlaUlgOdliczenInformacje>(), -1, 0, 0, 0);
    } else {
        List->InsertStep(at, StepClassOf<TfmKreatorKrokSterujacy_ZrodlaUlgOdliczenPodsumowanie>(), -1, 0, 0, 0);
        List->SetPassThrough(at, true);
    }
    if (passThrough)
        count += List->GetStep(at)->CallInsertFollowUpSteps(true);
    return count;
}

void TfmKreatorKrok_ZrodlaUlgOdliczen::RemoveFollowUpSteps()
{
    TwzfmKreatorKrok::RemoveFollowUpSteps();
    // Either step may follow this one, so both names are cleared, each after its own follow-ups
    // are removed.
    for (const char* name : {"fmKreatorKrok_ZrodlaUlgOdliczenInformacje", "fmKreatorKrokSterujacy_ZrodlaUlgOdliczenPodsumowanie"}) {
        const int i = List->FindStep(QString::fromLatin1(name), 0, 0, 0);
        if (i >= 0)
            List->GetStep(i)->RemoveFollowUpSteps();
        List->RemoveStepsByName(QString::fromLatin1(name));
    }
}

ZEN_REGISTER_STEP_CLASS(TfmKreatorKrok_ZrodlaUlgOdliczen);

namespace relief {

TTorvanComboFloat* AmountRow(QWidget* parent, const QString& name, const QString& caption)
{
    // The amount field's row labels are kept on a single line.
    TTorvanComboFloat* field = Amount(parent, name, caption);
    for (QLabel* label : field->parentWidget()->findChildren<QLabel*>(Qt::FindDirectChildrenOnly))
        label->setWordWrap(false);
    return field;
}

TQvrReport* AnnexOf(TQvrReport* form, std::uint8_t kind, std::uint8_t person, int number)
{
    if (!form)
        return nullptr;
    // Find returns a negative index when the form has no annex of that kind, person and number.
    const int i = form->Annexes()->Find(kind, person, number);
    return i < 0 ? nullptr : form->Annexes()->GetItem(i);
}

QList<Carrier> Carriers(const TwzfmKreatorKrok& step, std::uint8_t annexKind, int number)
{
    // Checked in a fixed order: taxpayer's PIT-28, spouse's PIT-28, PIT-36, then PIT-37. The
    // result has one entry for each return that exists and holds the annex under its own person,
    // and is empty when none does.
    QList<Carrier> out;
    const std::pair<std::uint8_t, std::uint8_t> returns[] = {
        {FormKind::PIT28, 1}, {FormKind::PIT28, 2}, {FormKind::PIT36, 1}, {FormKind::PIT37, 1}};
    for (const auto& [kind, person] : returns) {
        TQvrReport* form = steps::FormOf(step, kind, person);
        if (TQvrReport* annex = AnnexOf(form, annexKind, person, number))
            out.append({form, kind, person, annex});
    }
    return out;
}

} // namespace relief
