/*
 * Runs the wizard step that assigns 1% of the tax due on one main return to a public-benefit
 * organisation chosen by KRS. The installation options, the proposals window and the organisation
 * list decide how the KRS field, the goal field, the proposal tiles and the more-information
 * button behave. PrepareControls, SetDefaults, KrsExit, ApplyOrganisationKrs and OpenProposals
 * each end by re-running the same chain: ApplyGoalRules, LayoutGoalPhrase, RefreshAmountAndName,
 * ApplyMoreButton and ApplyConsentCaption. m_krsAtEntry holds the KRS to fall back to when a typed
 * one is refused. TransferToForms writes the KRS, goal, amount and consent into the cells named by
 * the table for the step's form kind.
 */
#include "fmKreatorKrok_1ProcPodatku_U.h"

#include "FormKinds_U.h"
#include "OppSlownik_U.h"
#include "KreatorDane_U.h"
#include "OpcjeProgramu_U.h"
#include "ProgramServices_U.h"
#include "QvrCustomCell.h"
#include "QvrReport.h"
#include "StepBuild_U.h"
#include "TorvanButton.h"
#include "TorvanCombo.h"
#include "Validators_U.h"
#include "dmBazaDanych_U.h"
#include "frmKomunikat1ProcWiecejShow_U.h"
#include "frmKomunikatZmianaKRSShow_U.h"
#include "frmMorowyWyborKRS_U.h"
#include "frmOPPBrow_U.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QPixmap>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QSqlQuery>

#include <cmath>

using namespace steps;

namespace {

// Starts the object name of every control built here, so each control's name carries the step's
// name.
const QString Prefix = QStringLiteral("fmKreatorKrok_1ProcPodatku_");
// Placed inside the names of the controls that match same-named cells across all the returns in
// the table.
const QString Family = QStringLiteral("pit36_36L_37_28_38_39_");

// The 1% cells of a main return.
struct OnePercentCells {
    // Matched against the step's FormKind by cellsOf.
    TFormKind kind;
    // Builds the tax-due cell name, e.g. "pit37" gives "kom_pit37_podatek_nalezny".
    const char* code;
    // The remaining four are the names of the cells that TransferToForms writes: goal, KRS, amount
    // and consent.
    const char* goal;
    const char* krs;
    const char* amount;
    const char* consent;
};

// One row per supported return. A kind that has no row here gets no amount and no writes.
const OnePercentCells Cells[] = {
    {FormKind::PIT36, "pit36", "kom_pit36_cel", "kom_pit36_krs", "kom_pit36_jeden_procent", "kom_pit36_zgoda"},
    {FormKind::PIT37, "pit37", "kom_pit37_cel", "kom_pit37_krs", "kom_pit37_kwta_1_procent", "cb_pit37_zgoda"},
    {FormKind::PIT36L, "pit36L", "kom_pit36L_cel", "kom_pit36L_krs", "kom_pit36L_jeden_procent", "cb_pit36L_zgoda"},
    {FormKind::PIT28, "pit28", "kom_pit28_cel_szczegolowy", "kom_pit28_krs", "kom_pit28_kwota_1procent", "kom_pit28_zgoda"},
    {FormKind::PIT38, "pit38", "kom_pit38_cel", "kom_pit38_krs", "kom_pit38_jeden_procent", "cb_pit38_zgoda"},
    {FormKind::PIT39, "pit39", "kom_pit39_cel_szczegolowy", "kom_pit39_krs", "kom_pit39_jeden_procent", "cb_pit39_zgoda"},
};

// Linear search. A kind that is not in Cells gives nullptr, and every caller then skips the form.
const OnePercentCells* cellsOf(int kind)
{
    for (const OnePercentCells& c : Cells)
        if (c.kind == kind)
            return &c;
    return nullptr;
}

// The goal field's standard width.
constexpr int GoalWidth = 550;

// Used when the oppJedenProcentNaglowek option is empty.
const QString DefaultHeading = QStringLiteral("Wpłata 1% podatku na rzecz organizacji pożytku publicznego z deklaracji");

} // namespace

double TfmKreatorKrok_1ProcPodatku::OnePercentOfTax(double taxDue)
{
    const auto grosze = std::llround(taxDue * 100);
    return double(grosze / 1000) / 10.0;
}

// Builds every panel in page order. The proposal, name, more-button and no-amount panels start
// hidden, and PrepareControls decides later what shows.
TfmKreatorKrok_1ProcPodatku::TfmKreatorKrok_1ProcPodatku()
{
    pan_organizacja = QuestionPanel(*this, Prefix + QStringLiteral("pan_organizacja"));
    fmKreatorKrok_lab_naglowek = Label(pan_organizacja, DefaultHeading, QStringLiteral("fmKreatorKrok_lab_naglowek"));
    QFont bold = fmKreatorKrok_lab_naglowek->font();
    bold.setBold(true);
    fmKreatorKrok_lab_naglowek->setFont(bold);
    QWidget* krsRow = Row(pan_organizacja);
    Label(krsRow, QStringLiteral("Organizacja:"))->setFixedWidth(110);
    // The combo's exit and its line edit's focus and key events are watched so that KrsExit and
    // m_krsAtEntry can react.
    kom_organizacja = Add<TTorvanComboString>(krsRow, Prefix + QStringLiteral("kom_") + Family + QStringLiteral("organizacja"));
    kom_organizacja->setFixedSize(200, 24);
    kom_organizacja->SetButtonVisible(false);
    kom_organizacja->OnExitControl = [this](TTorvanCombo*) { KrsExit(); };
    kom_organizacja->LineEdit()->installEventFilter(this);
    kom_organizacja->installEventFilter(this);
    ster_morowa_strzalka = Add<TTorvanButton>(krsRow, Prefix + QStringLiteral("ster_morowa_strzalka"), QStringLiteral("▼"));
    ster_morowa_strzalka->setFixedSize(24, 24);
    ster_morowa_strzalka->hide();
    connect(ster_morowa_strzalka, &QPushButton::clicked, this, &TfmKreatorKrok_1ProcPodatku::OpenProposals);
    // The stretch keeps the label, field and arrow packed to the left.
    static_cast<QHBoxLayout*>(krsRow->layout())->addStretch();
    // Over the KRS field (disabled while the proposals stand in for it):
    // a click is noted, a double click opens the proposals.
    ster_morowy_dwuklik = new QWidget(krsRow);
    // eventFilter keeps this overlay's geometry equal to kom_organizacja's. A disabled field
    // receives no mouse events, so the overlay catches them instead.
    ster_morowy_dwuklik->setObjectName(Prefix + QStringLiteral("ster_morowy_dwuklik"));
    ster_morowy_dwuklik->setCursor(Qt::PointingHandCursor);
    ster_morowy_dwuklik->installEventFilter(this);
    ster_morowy_dwuklik->hide();
    QWidget* goalRow = Row(pan_organizacja);
    Label(goalRow, QStringLiteral("Cel szczegółowy:"))->setFixedWidth(110);
    lab_cel_fraza = Label(goalRow, QString(), Prefix + QStringLiteral("lab_cel_fraza"));
    lab_cel_fraza->setWordWrap(false);
    lab_cel_fraza->hide();
    kom_cel = Add<QComboBox>(goalRow, Prefix + QStringLiteral("kom_") + Family + QStringLiteral("cel"));
    kom_cel->setEditable(true);
    kom_cel->setMinimumWidth(200);
    kom_cel->setMaximumWidth(GoalWidth);
    kom_cel->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    // Both the combo and its line edit are filtered: clicks are tracked and keys are screened when
    // the alphanumeric option is set.
    kom_cel->installEventFilter(this);
    kom_cel->lineEdit()->installEventFilter(this);
    static_cast<QHBoxLayout*>(goalRow->layout())->addStretch();
    lab_cel_alfanumeryczny = Label(
        pan_organizacja,
        QStringLiteral("Dla szybszej weryfikacji i księgowania bardzo prosimy nie wpisywać zdrobnień ani słów odmienionych "
                       "przez przypadki jak również słów: dla, na, leczenie, rehabilitacja, itp."),
        Prefix + QStringLiteral("lab_cel_alfanumeryczny"));

    // Shows the dictionary name of the KRS. RefreshAmountAndName decides whether it is visible.
    pan_nazwa_organizacji = QuestionPanel(*this, Prefix + QStringLiteral("pan_") + Family + QStringLiteral("nazwa_organizacji"));
    Label(pan_nazwa_organizacji, QStringLiteral("Nazwa organizacji:"));
    ster_nazwa_organizacji = Label(pan_nazwa_organizacji, QString(), Prefix + QStringLiteral("ster_") + Family + QStringLiteral("nazwa_organizacji"));
    ster_nazwa_organizacji->setFixedWidth(500);
    ster_nazwa_organizacji->setWordWrap(true);
    pan_nazwa_organizacji->hide();

    pan_morowy = QuestionPanel(*this, Prefix + QStringLiteral("pan_morowy"));
    QWidget* tileRow = Row(pan_morowy);
    ster_morowy_obrazek = Label(tileRow, QString(), Prefix + QStringLiteral("ster_morowy_obrazek"));
    ster_morowy_obrazek->setFixedSize(130, 75);
    ster_morowy_obrazek->setScaledContents(true);
    ster_morowy_opis = Label(tileRow, QString(), Prefix + QStringLiteral("ster_morowy_opis"));
    ster_morowy_opis->setWordWrap(true);
    ster_morowy_opis->setFixedWidth(520);
    static_cast<QHBoxLayout*>(tileRow->layout())->addStretch();
    ster_morowy_link_wiecej = Label(pan_morowy, QStringLiteral("więcej"), Prefix + QStringLiteral("ster_morowy_link_wiecej"));
    ster_morowy_link_wiecej->hide();
    // The same link text serves the proposal tile and the free-position panel, and both open the
    // proposals window.
    const QString otherLink = QStringLiteral("<a href=\"#\">Przekaż 1% na inną Organizację Pożytku Publicznego</a>");
    ster_morowy_link_inna = Label(pan_morowy, otherLink, Prefix + QStringLiteral("ster_morowy_link_inna"));
    connect(ster_morowy_link_inna, &QLabel::linkActivated, this, &TfmKreatorKrok_1ProcPodatku::OpenProposals);
    pan_morowy->hide();
    pan_morowy_swobodny = QuestionPanel(*this, Prefix + QStringLiteral("pan_morowy_swobodny"));
    QLabel* freeLink = Label(pan_morowy_swobodny, otherLink);
    connect(freeLink, &QLabel::linkActivated, this, &TfmKreatorKrok_1ProcPodatku::OpenProposals);
    pan_morowy_swobodny->hide();

    pan_wiecej = QuestionPanel(*this, Prefix + QStringLiteral("pan_wiecej"));
    btn_wiecej = Add<TTorvanButton>(pan_wiecej, Prefix + QStringLiteral("btn_wiecej"), QStringLiteral("Więcej"));
    btn_wiecej->setFixedSize(100, 23);
    connect(btn_wiecej, &QPushButton::clicked, this, &TfmKreatorKrok_1ProcPodatku::btnWiecejClick);
    pan_wiecej->hide();

    pan_kwota_zgoda = QuestionPanel(*this, Prefix + QStringLiteral("pan_") + Family + QStringLiteral("kwota_zgoda"));
    QWidget* amountRow = Row(pan_kwota_zgoda);
    Label(amountRow, QStringLiteral("Kwota 1% podatku:"));
    // Holds the computed 1% as formatted text. PrepareControls and TransferToForms parse it back,
    // so this label is the single source of the amount.
    kom_jeden_procent = Label(amountRow, QStringLiteral("0"), Prefix + QStringLiteral("kom_") + Family + QStringLiteral("jeden_procent"));
    Label(amountRow, QStringLiteral("zł"));
    static_cast<QHBoxLayout*>(amountRow->layout())->addStretch();
    // ApplyConsentCaption replaces this caption when the KRS is one that IsValkorKrs accepts.
    kom_zgoda = Add<QCheckBox>(pan_kwota_zgoda, Prefix + QStringLiteral("kom_") + Family + QStringLiteral("zgoda"), ConsentCaption);

    pan_nie_ma_kwoty = QuestionPanel(*this, Prefix + QStringLiteral("pan_") + Family + QStringLiteral("nie_ma_kwoty"));
    Label(pan_nie_ma_kwoty, QStringLiteral("Masz 0zł do przekazania, stąd nie jest dostępny wybór organizacji i numer KRS."));
    pan_wspolfinansowano = QuestionPanel(*this, Prefix + QStringLiteral("pan_") + Family + QStringLiteral("wspolfinansowano"));
    Label(pan_wspolfinansowano, QStringLiteral("Współfinansowano ze środków 1% podatku. "));
    Label(pan_wspolfinansowano, QStringLiteral("Podstawa prawna: Zgodnie z Rozporządzeniem  MRPiPS z dnia 22 czerwca 2016 "
                                               "roku – Dz. U. z 4 lipca 2016 .poz. 973"));
}

QString TfmKreatorKrok_1ProcPodatku::GetStepCaption() const
{
    // Person 1 gets " podatnika" and any other value gets " małżonka". PIT-36 and PIT-37 captions
    // never take either.
    const QString who = Person == 1 ? QStringLiteral(" podatnika") : QStringLiteral(" małżonka");
    switch (FormKind) {
    case FormKind::PIT36:
        return QStringLiteral("1% podatku dla PIT-36");
    case FormKind::PIT37:
        return QStringLiteral("1% podatku dla PIT-37");
    case FormKind::PIT36L:
        return QStringLiteral("1% podatku dla PIT-36L") + who;
    case FormKind::PIT28:
        return QStringLiteral("1% podatku dla PIT-28") + who;
    case FormKind::PIT38:
        return QStringLiteral("1% podatku dla PIT-38") + who;
    case FormKind::PIT39:
        return QStringLiteral("1% podatku dla PIT-39") + who;
    default:
        // Kinds outside the table give an empty caption.
        return {};
    }
}

TQvrReport* TfmKreatorKrok_1ProcPodatku::TargetForm() const
{
    // PIT-36 and PIT-37 are always read from person 1's return. The other kinds use the step's
    // Person.
    const std::uint8_t person = FormKind == FormKind::PIT36 || FormKind == FormKind::PIT37 ? 1 : Person;
    return steps::FormOf(*this, FormKind, person);
}

QString TfmKreatorKrok_1ProcPodatku::FormKrs() const { return PadKrs(kom_organizacja->Value()); }

void TfmKreatorKrok_1ProcPodatku::WireControls()
{
    // After the base wiring, the drop-down is created only once, and only while services have a
    // database. PrepareControls later reads frmOPPBrow to choose the list mode.
    TwzfmKreatorKrok::WireControls();
    // The organisation list drops down from the KRS field; a pick shows the
    // organisation's name and the consent for it.
    if (!frmOPPBrow && Data && Data->Services().Database) {
        frmOPPBrow = TwzForma::CreateDropDown<TfrmOPPBrow>(this, QString(), kom_organizacja, Data->Services());
        kom_organizacja->SetDropDownForm(frmOPPBrow);
    }
    // Reassigned on every call. Each computed value refreshes the amount, name and consent
    // caption.
    kom_organizacja->OnCalculateValue = [this](TTorvanCombo*) {
        RefreshAmountAndName();
        ApplyConsentCaption();
    };
}

void TfmKreatorKrok_1ProcPodatku::PrepareControls()
{
    TwzfmKreatorKrok::PrepareControls();
    TOpcjeProgramu& o = Data->Services().Options;
    // The typing hint shows only where eventFilter also blocks other characters.
    lab_cel_alfanumeryczny->setVisible(o.oppCelCzyAlphaNumericWithSpace);
    QString heading = o.oppJedenProcentNaglowek.isEmpty() ? DefaultHeading : o.oppJedenProcentNaglowek;
    if (const OnePercentCells* c = cellsOf(FormKind)) {
        // Example: kind PIT28 with Person 2 gives the heading, a space, PIT28's display name and "
        // małżonka".
        heading += u' ' + FormDisplayNames[c->kind];
        if (FormKind != FormKind::PIT36 && FormKind != FormKind::PIT37)
            heading += Person == 1 ? QStringLiteral(" podatnika") : QStringLiteral(" małżonka");
    }
    fmKreatorKrok_lab_naglowek->setText(heading);
    RefreshAmountAndName();

    // The KRS field: typed and checked on leaving it in the modes that
    // keep returning to the installation's organisation; else the list
    // drops down from it, typed into where the installation lets the user;
    // one organisation of the installation stands fixed.
    const bool returning = o.oppCzyKRSEdytowalnyWracajacyResztaUkryta
                           || o.oppCzyKRSEdytowalnyWracajacyUpartyResztaUkrytaZKreatorem
                           || o.oppCzyKRSEdytowalnyWracajacyNieupartyResztaUkrytaZKreatorem;
    // If WireControls made no list, the field falls back to typing in every mode.
    const bool list = frmOPPBrow != nullptr;
    // Returning modes: a plain editable field with no button and no drop-down. KrsExit checks the
    // number on exit.
    if (returning) {
        kom_organizacja->setEnabled(true);
        kom_organizacja->SetButtonVisible(false);
        kom_organizacja->AutoDropDown = false;
        kom_organizacja->SetEditReadOnly(false);
    } else if (!OppSingleFixed(o)) {
        // Example: with a list and typing not allowed, the field is read-only and drops the list
        // down by itself. Without a list it is always typed.
        const bool typed = OppKrsTypable(o) || !list;
        kom_organizacja->setEnabled(true);
        kom_organizacja->SetButtonVisible(list);
        kom_organizacja->SetEditReadOnly(!typed);
        kom_organizacja->AutoDropDown = list && !typed;
    } else {
        kom_organizacja->setEnabled(false);
        kom_organizacja->SetButtonVisible(false);
    }

    // The goal field and its list: the installation's goals, or with
    // flexible goals those of the KRS shown.
    kom_cel->setEnabled(o.oppRodzajCel != QLatin1String("staly"));
    const QString krs = kom_organizacja->Value();
    const bool flexibleList = o.oppListKRSCzyElastyczneCele && o.GetKrsFlexibleGoalKind(krs) == QLatin1String("lista");
    // Captured before clear() so the goal survives the rebuild. The blocker keeps the rebuild's
    // index and text changes from emitting signals.
    const QString goal = kom_cel->currentText();
    {
        const QSignalBlocker quiet(kom_cel);
        kom_cel->clear();
        if (o.oppCelCzyLista || flexibleList) {
            if (o.oppListKRSCzyElastyczneCele)
                o.oppCelLista = o.GetKrsGoals(krs);
            kom_cel->addItems(o.oppCelLista);
        }
        SetGoal(goal);
    }

    // The proposals of the rotation stand in for the field.
    pan_morowy->hide();
    pan_morowy_swobodny->hide();
    ster_morowy_link_inna->hide();
    ster_morowa_strzalka->hide();
    ster_morowy_dwuklik->hide();
    if (o.oppCzyMorowyWyborKRS) {
        // With proposals the field is disabled, and the arrow and overlay become the way to change
        // it.
        kom_organizacja->setEnabled(false);
        kom_organizacja->SetButtonVisible(false);
        ster_morowa_strzalka->setVisible(o.oppCzyMorowaStrzalkaKRS);
    }
    if (o.oppCzyMoroweOpisyKRS) {
        pan_morowy->show();
        if (o.oppCzyMorowyWyborKRS) {
            ster_morowy_link_inna->show();
            // The overlay is moved over the field and raised above it, so a double click on the
            // disabled field reaches eventFilter.
            ster_morowy_dwuklik->setGeometry(kom_organizacja->geometry());
            ster_morowy_dwuklik->show();
            ster_morowy_dwuklik->raise();
        }
        ShowProposalTile();
    }
    // A single-KRS installation with a description shows it with kreator.bmp from the options
    // folder. The picture is hidden when that file is missing.
    if (o.oppRodzajKRS != QLatin1String("wiele") && !o.oppCzyListaKRS && !o.oppPojedynczyOpisKRS.isEmpty()) {
        pan_morowy->show();
        const QString picture = QDir(o.OptionsFolder).filePath(QStringLiteral("img/kreator.bmp"));
        ster_morowy_obrazek->setPixmap(QFileInfo(picture).isFile() ? QPixmap(picture) : QPixmap());
        ster_morowy_obrazek->setVisible(QFileInfo(picture).isFile());
        ster_morowy_opis->setText(o.oppPojedynczyOpisKRS);
    }

    // The order matters: the phrase layout reads the KRS the rules leave, and ApplyMoreButton,
    // when its option and link are set, sets the goal field's enabled state last.
    ApplyGoalRules(false);
    LayoutGoalPhrase();
    ApplyMoreButton();
    ApplyConsentCaption();

    pan_nie_ma_kwoty->hide();
    // The label was refreshed at 231. An amount of zero or less hides the organisation, amount,
    // name, more and proposal panels and shows the no-amount note.
    const double amount = ParseAmount(kom_jeden_procent->text());
    const bool something = amount > 0;
    pan_organizacja->setVisible(something);
    pan_kwota_zgoda->setVisible(something);
    pan_wspolfinansowano->setVisible(something && o.czyInformacjaProgramWspolfinansowanoKreator);
    if (!something) {
        pan_nazwa_organizacji->hide();
        pan_wiecej->hide();
        pan_morowy->hide();
    }
    pan_nie_ma_kwoty->setVisible(!something);
    // The KRS shown when preparation ends is the one KrsExit restores to.
    m_krsAtEntry = kom_organizacja->Value();
}

void TfmKreatorKrok_1ProcPodatku::SetDefaults()
{
    TwzfmKreatorKrok::SetDefaults();
    TOpcjeProgramu& o = Data->Services().Options;
    TOpenSetState& openSet = Data->Services().OpenSet;
    TKreatorDaneNode* g = Data->GetGlobalNode();
    // Three cases. Outside the returning-hidden mode, options seed the values every time. In that
    // mode, the first visit stores the defaults in the global node, and later visits restore from
    // it.
    if (!o.oppCzyKRSEdytowalnyWracajacyResztaUkryta) {
        if (o.oppCzyMorowyWyborKRS)
            kom_organizacja->SetValue(o.oppMorowyCzyDomyslnyNieNaLiscie ? o.oppNrKRS : openSet.RotatedKrs);
        else if (o.oppCzyLosowyKRSInicjujacy)
            kom_organizacja->SetValue(openSet.NewSetKrs);
        else if (!o.oppNrKRS.trimmed().isEmpty())
            kom_organizacja->SetValue(o.oppNrKRS);
        kom_zgoda->setChecked(o.oppCzyZgoda);
        if (!o.oppCel.trimmed().isEmpty())
            SetGoal(o.oppCel);
    } else if (!openSet.OnePercentStored) {
        // The installation keeps the choice in the set: the default
        // organisation, stored at once.
        if (!o.oppNrKRS.trimmed().isEmpty())
            kom_organizacja->SetValue(o.oppNrKRS);
        kom_zgoda->setChecked(o.oppCzyZgoda);
        // The phrase goes in front of the stored goal only when the shown KRS equals oppNrKRS
        // exactly, without padding.
        const bool phrase = !o.oppCelFraza.isEmpty() && kom_organizacja->Value() == o.oppNrKRS;
        g->SetString(QStringLiteral("procentInforValkorKRS"), kom_organizacja->Value());
        g->SetString(QStringLiteral("procentInforValkorCel"),
                     phrase ? o.oppCelFraza + u' ' + kom_cel->currentText() : kom_cel->currentText());
        g->SetBool(QStringLiteral("procentInforValkorZgoda"), kom_zgoda->isChecked());
        // Set once, so every later visit in this set takes the third branch.
        openSet.OnePercentStored = true;
    } else {
        kom_organizacja->SetValue(g->GetString(QStringLiteral("procentInforValkorKRS")));
        QString goal = g->GetString(QStringLiteral("procentInforValkorCel"));
        // Removes the phrase and its space added at 348. Example: with phrase "ABC", the stored
        // "ABC goal" becomes "goal".
        if (!o.oppCelFraza.isEmpty() && goal.startsWith(o.oppCelFraza + u' '))
            goal = goal.mid(o.oppCelFraza.size() + 1);
        SetGoal(goal);
        kom_zgoda->setChecked(g->GetBool(QStringLiteral("procentInforValkorZgoda")));
    }
    ApplyGoalRules(true);
    LayoutGoalPhrase();
    RefreshAmountAndName();
    ApplyMoreButton();
    ApplyConsentCaption();
    // The same fallback rule as at the end of PrepareControls.
    m_krsAtEntry = kom_organizacja->Value();
}

void TfmKreatorKrok_1ProcPodatku::SetGoal(const QString& goal)
{
    // Editable: the text is set as is, and the item list is not touched.
    if (kom_cel->isEditable()) {
        kom_cel->setEditText(goal);
        return;
    }
    // Not editable: a goal missing from the list is appended and selected. An empty goal that is
    // not found gives index -1, which clears the selection.
    int i = kom_cel->findText(goal);
    if (i < 0 && !goal.isEmpty()) {
        kom_cel->addItem(goal);
        i = kom_cel->count() - 1;
    }
    kom_cel->setCurrentIndex(i);
}

void TfmKreatorKrok_1ProcPodatku::ApplyGoalRules(bool clearGoal)
{
    TOpcjeProgramu& o = Data->Services().Options;
    const QString krs = kom_organizacja->Value();
    // Rotation with the goals as phrases: a goal the organisation fixes is
    // locked empty.
    if (o.oppCzyMorowyWyborKRS && o.oppListKRSCzyCeleJakoFrazy) {
        if (o.oppCzyMoroweStanyCelow) {
            kom_cel->setEnabled(true);
            if (o.GetKrsGoalState(krs) == QLatin1String("staly")) {
                SetGoal(QString());
                kom_cel->setEnabled(false);
            }
        }
        return;
    }
    // No list of organisations: only the fixed goal of the default one.
    if (!o.oppCzyListaKRS) {
        // Only the combination of "wiele" with "staly" is handled. Any other KRS unlocks the goal,
        // clearing it only when clearGoal is set. The default KRS gets oppCel, locked.
        if (o.oppRodzajKRS == QLatin1String("wiele") && o.oppRodzajCel == QLatin1String("staly")) {
            if (krs != o.oppNrKRS) {
                kom_cel->setEnabled(true);
                if (clearGoal)
                    SetGoal(QString());
            } else {
                SetGoal(o.oppCel);
                kom_cel->setEnabled(false);
            }
        }
        return;
    }
    // This option leaves the goal field untouched.
    if (o.oppCzyListaKRSLosowaWstawianaNaStaleWazonaFrazyZamiastCelow)
        return;
    // The list's goals: typed freely, chosen from the KRS's own goals, or
    // the KRS's goal.
    if (o.oppListKRSCzyElastyczneCele) {
        const bool fromList = o.GetKrsFlexibleGoalKind(krs) == QLatin1String("lista");
        const QString goal = kom_cel->currentText();
        // Switched before SetGoal, which picks by editability: typed text for free goals, a list
        // entry for list goals.
        kom_cel->setEditable(!fromList);
        if (fromList) {
            // An empty goal is filled with one of the KRS's goals chosen by GetRandomKrsGoal, and
            // the method returns here.
            SetGoal(goal.isEmpty() ? o.GetRandomKrsGoal(krs) : goal);
            return;
        }
        SetGoal(goal);
    }
    // Reached for lists without flexible goals, and after the free-typing case: the goal becomes
    // the one GetKrsGoal gives for this KRS.
    SetGoal(o.GetKrsGoal(krs));
}

void TfmKreatorKrok_1ProcPodatku::LayoutGoalPhrase()
{
    const TOpcjeProgramu& o = Data->Services().Options;
    const QString krs = kom_organizacja->Value();
    // With rotation and phrases the reference is the shown KRS itself, so a nonempty phrase always
    // applies. Otherwise only the default KRS gets it, unless oppCzyFrazaDlaWszystkich is set.
    const QString reference = o.oppCzyMorowyWyborKRS && o.oppListKRSCzyCeleJakoFrazy ? krs : o.oppNrKRS;
    // The reset comes first, so each early return leaves no phrase and the full width.
    kom_cel->setMaximumWidth(GoalWidth);
    lab_cel_fraza->clear();
    lab_cel_fraza->hide();
    if (o.oppCelFraza.isEmpty())
        return;
    if (PadKrs(krs) != PadKrs(reference) && !o.oppCzyFrazaDlaWszystkich)
        return;
    lab_cel_fraza->setText(o.oppCelFraza);
    lab_cel_fraza->show();
    lab_cel_fraza->adjustSize();
    // Example: a 150-pixel phrase leaves 550 - 150 - 10 = 390. A 400-pixel phrase would leave 140,
    // which is raised to 200.
    kom_cel->setMaximumWidth(qMax(200, GoalWidth - lab_cel_fraza->sizeHint().width() - 10));
}

void TfmKreatorKrok_1ProcPodatku::ApplyMoreButton()
{
    const TOpcjeProgramu& o = Data->Services().Options;
    // Hidden unless the option is on and a link is set. In that case the goal field's enabled
    // state is also left alone.
    pan_wiecej->hide();
    if (!o.oppCzyPrzyciskWiecej || o.oppLinkPrzyciskuWiecej.isEmpty())
        return;
    btn_wiecej->setText(o.oppNazwaPrzyciskuWiecej.isEmpty() ? QStringLiteral("Więcej") : o.oppNazwaPrzyciskuWiecej);
    // Defaults are the caption "Więcej" and a width of 100.
    btn_wiecej->setFixedWidth(o.oppSzerokoscPrzyciskuWiecej > 0 ? o.oppSzerokoscPrzyciskuWiecej : 100);
    // Compared as ten digits: a number typed without its zeros is the
    // default organisation too.
    if (PadLeft(kom_organizacja->Value(), u'0', 10) != PadLeft(o.oppNrKRS, u'0', 10)) {
        kom_cel->setEnabled(true);
        return;
    }
    pan_wiecej->show();
    // The button shows for the default organisation only. The goal is locked to oppCel only when
    // oppRodzajCel is "staly".
    if (o.oppRodzajCel != QLatin1String("staly")) {
        kom_cel->setEnabled(true);
        return;
    }
    kom_cel->setEnabled(false);
    if (!o.oppCel.trimmed().isEmpty())
        SetGoal(o.oppCel);
}

void TfmKreatorKrok_1ProcPodatku::btnWiecejClick()
{
    const TOpcjeProgramu& o = Data->Services().Options;
    // The same gate as in ApplyMoreButton, so a button shown under other options opens nothing.
    if (!o.oppCzyPrzyciskWiecej || o.oppLinkPrzyciskuWiecej.isEmpty())
        return;
    TfrmKomunikat1ProcWiecejShow window(Data->Services().Modal, o.oppLinkPrzyciskuWiecej, this);
    window.ShowModal();
}

void TfmKreatorKrok_1ProcPodatku::ApplyConsentCaption()
{
    // Recomputed after every KRS change, because the caption depends on the KRS alone.
    kom_zgoda->setText(IsValkorKrs(kom_organizacja->Value()) ? ValkorConsentCaption : ConsentCaption);
}

void TfmKreatorKrok_1ProcPodatku::RefreshAmountAndName()
{
    // The amount is recomputed only when the kind is in the table and its return exists. Otherwise
    // the label keeps its previous text.
    const OnePercentCells* c = cellsOf(FormKind);
    if (TQvrReport* form = c ? TargetForm() : nullptr) {
        const double tax = form->FindCell(QStringLiteral("kom_%1_podatek_nalezny").arg(QString::fromLatin1(c->code)))->GetValueAsFloat();
        kom_jeden_procent->setText(FormatAmount(OnePercentOfTax(tax), 2, false));
    }
    const TOpcjeProgramu& o = Data->Services().Options;
    // The name is looked up with the padded KRS that FormKrs gives.
    const QString krs = FormKrs();
    QString name;
    if (krs.isEmpty()) {
        pan_nazwa_organizacji->hide();
    } else if (FindOppName(Data->Services().Database, krs, &name)) {
        // Precedence: in single-KRS mode a nonempty oppKRSNazwaWyswietlana wins, then a nonempty
        // name from GetKrsName, then the dictionary's name.
        const bool single = o.oppRodzajKRS != QLatin1String("wiele");
        if (single && !o.oppKRSNazwaWyswietlana.trimmed().isEmpty())
            name = o.oppKRSNazwaWyswietlana;
        else if (const QString configured = o.GetKrsName(krs); !configured.isEmpty())
            name = configured;
        ster_nazwa_organizacji->setText(name);
        pan_nazwa_organizacji->show();
    } else {
        // A number the dictionary does not know has no name: the name of the
        // organisation chosen before must not stand beside it.
        pan_nazwa_organizacji->hide();
    }
    // Applied last, so this option hides the name in every case.
    if (o.czyUkrycNazweOPP)
        pan_nazwa_organizacji->hide();
}

void TfmKreatorKrok_1ProcPodatku::KrsExit()
{
    TOpcjeProgramu& o = Data->Services().Options;
    TMessageBox& messages = Data->Services().Messages;
    TdmBazaDanych* db = Data->Services().Database;
    // The trimmed text as typed. Each branch decides whether it is looked up as typed or padded.
    const QString typed = kom_organizacja->Value().trimmed();
    QString name;
    // First mode: an unknown number falls back to m_krsAtEntry. A known one stays as typed, unless
    // the confirmation below applies.
    if (o.oppCzyKRSEdytowalnyWracajacyResztaUkryta) {
        if (!typed.isEmpty()) {
            // Looked up as typed: the number must be the dictionary's.
            if (!FindOppName(db, typed, &name)) {
                messages.ShowInformation(UnknownKrsRestorePrevious, 1);
                kom_organizacja->SetValue(m_krsAtEntry.trimmed());
            } else if (m_krsAtEntry == o.oppNrKRS && typed != m_krsAtEntry.trimmed()
                       && !o.oppCzyKRSEdytowalnyWracajacyResztaUkrytaKomunikat.isEmpty()) {
                // Leaving the installation's organisation is confirmed first.
                TfrmKomunikatZmianaKRSShow confirm(Data->Services().Modal,
                                                   o.oppCzyKRSEdytowalnyWracajacyResztaUkrytaKomunikat, this);
                confirm.ShowModal();
                // Keep stores the padded number and reports the dictionary's name. Declining
                // returns to the default KRS.
                if (confirm.Keep) {
                    kom_organizacja->SetValue(PadKrs(typed));
                    messages.ShowInformation(OrganisationChangedTo + name, 1);
                } else {
                    kom_organizacja->SetValue(o.oppNrKRS);
                }
            }
        } else if (o.oppCzyKRSPustyNieprawidlowy) {
            messages.ShowInformation(EmptyKrsRestorePrevious, 1);
            kom_organizacja->SetValue(m_krsAtEntry);
        }
    } else if (o.oppCzyKRSEdytowalnyWracajacyUpartyResztaUkrytaZKreatorem) {
        // Second mode: a known number is stored padded. An empty or unknown one falls back to the
        // default KRS rather than the previous one.
        if (!typed.isEmpty() && FindOppName(db, PadKrs(typed), &name)) {
            kom_organizacja->SetValue(PadKrs(typed));
            messages.ShowInformation(OrganisationChangedTo + name, 1);
        } else {
            messages.ShowInformation(UnknownKrsRestoreDefault, 1);
            kom_organizacja->SetValue(o.oppNrKRS.trimmed());
        }
    } else if (o.oppCzyKRSEdytowalnyWracajacyNieupartyResztaUkrytaZKreatorem) {
        // Third mode: an empty field is accepted, and only an unknown number falls back to the
        // previous KRS.
        if (!typed.isEmpty() && !FindOppName(db, PadKrs(typed))) {
            messages.ShowInformation(UnknownKrsRestorePrevious, 1);
            kom_organizacja->SetValue(m_krsAtEntry);
        }
    } else if (o.oppCzyKRSListaLosowaCzyszczonyFiltr) {
        // Example: leaving the field on oppNrKRS restores oppCel. Any other number empties the
        // goal.
        SetGoal(typed == o.oppNrKRS.trimmed() ? o.oppCel : QString());
    }
    if (o.oppListKRSCzyElastyczneCele)
        PrepareControls();
    ApplyGoalRules(true);
    LayoutGoalPhrase();
    RefreshAmountAndName();
    ApplyMoreButton();
    ApplyConsentCaption();
    // The KRS left in the field becomes the fallback for the next exit.
    m_krsAtEntry = kom_organizacja->Value();
}

void TfmKreatorKrok_1ProcPodatku::ApplyOrganisationKrs(const QString& krs)
{
    TOpcjeProgramu& o = Data->Services().Options;
    TMessageBox& messages = Data->Services().Messages;
    QString name;
    // An empty or unknown KRS only shows a message and leaves everything as it was.
    if (krs.trimmed().isEmpty() || !FindOppName(Data->Services().Database, krs, &name)) {
        messages.ShowInformation(InvalidKrsTryAgain, 1);
        return;
    }
    // Checked after validation, so choosing the KRS already shown changes nothing and shows no
    // message.
    if (krs == kom_organizacja->Value())
        return;
    kom_organizacja->SetValue(krs);
    // Empties the shared phrase option, which LayoutGoalPhrase reads next.
    if (o.oppListKRSCzyCeleJakoFrazy)
        o.oppCelFraza.clear();
    if (o.oppCzyMorowyWyborKRS)
        ShowProposalTile();
    ApplyGoalRules(true);
    LayoutGoalPhrase();
    RefreshAmountAndName();
    ApplyMoreButton();
    ApplyConsentCaption();
    m_krsAtEntry = kom_organizacja->Value();
    messages.ShowInformation(OrganisationChangedTo + name, 1);
}

void TfmKreatorKrok_1ProcPodatku::ShowProposalTile()
{
    const TOpcjeProgramu& o = Data->Services().Options;
    const QString krs = kom_organizacja->Value();
    // -1 when the KRS is not on the proposal list.
    const int c = int(o.oppListaKRS.indexOf(krs));
    // A KRS not on the list shows a tile only when a free position or the help KRS is allowed.
    if (c < 0 && !o.oppMorowyKRSCzyDodatkowaPozycjaSwobodna && !o.czyWstawiacKRSHelpowy)
        return;
    QString picture;
    // The default KRS outside the list gets the list's general description and kreator.bmp.
    if (o.oppMorowyCzyDomyslnyNieNaLiscie && krs == o.oppNrKRS) {
        pan_morowy->show();
        pan_morowy_swobodny->hide();
        ster_morowy_opis->setText(o.oppListaKRSOpis);
        picture = QStringLiteral("img/kreator.bmp");
    } else if (c < 0) {
        pan_morowy->hide();
        pan_morowy_swobodny->show();
    } else {
        pan_morowy->show();
        pan_morowy_swobodny->hide();
        ster_morowy_opis->setText(o.oppListaKRSOpisy.value(c));
        // Example: index 2 with picture entry "7" gives img/kreator7.bmp. A missing entry gives
        // "img/kreator.bmp", because value() returns an empty string out of range.
        picture = QStringLiteral("img/kreator") + o.oppListaKRSObrazki.value(c) + QStringLiteral(".bmp");
    }
    // A picture file that is not there only hides the picture.
    const QString file = QDir(o.OptionsFolder).filePath(picture);
    // An empty picture from the free branch also hides the picture.
    const bool present = !picture.isEmpty() && QFileInfo(file).isFile();
    ster_morowy_obrazek->setPixmap(present ? QPixmap(file) : QPixmap());
    ster_morowy_obrazek->setVisible(present);
    ArrangePanels();
}

void TfmKreatorKrok_1ProcPodatku::OpenProposals()
{
    TOpcjeProgramu& o = Data->Services().Options;
    const QString krs = kom_organizacja->Value();
    // The same gate as ShowProposalTile: outside the list, the window opens only with a free
    // position or the help KRS.
    if (!o.oppListaKRS.contains(krs) && !o.oppMorowyKRSCzyDodatkowaPozycjaSwobodna && !o.czyWstawiacKRSHelpowy)
        return;
    TfrmMorowyWyborKRS window(Data->Services(), krs, this);
    window.ShowModal();
    // An unchanged choice, including a cancelled window if it leaves ChosenKrs at the passed KRS,
    // changes nothing.
    if (window.ChosenKrs == krs)
        return;
    kom_organizacja->SetValue(window.ChosenKrs);
    if (o.oppListKRSCzyCeleJakoFrazy)
        o.oppCelFraza = o.oppListaKRS.contains(window.ChosenKrs) ? o.GetKrsGoal(window.ChosenKrs) : QString();
    ShowProposalTile();
    ApplyGoalRules(true);
    LayoutGoalPhrase();
    RefreshAmountAndName();
    ApplyMoreButton();
    ApplyConsentCaption();
}

bool TfmKreatorKrok_1ProcPodatku::eventFilter(QObject* watched, QEvent* e)
{
    // Events come while the controls are still being made.
    if (!kom_organizacja || !kom_cel || !ster_morowy_dwuklik)
        return TwzfmKreatorKrok::eventFilter(watched, e);
    // Keeps the overlay on top of the field as the layout moves or resizes it.
    if (watched == kom_organizacja && (e->type() == QEvent::Move || e->type() == QEvent::Resize))
        ster_morowy_dwuklik->setGeometry(kom_organizacja->geometry());
    // Consumed, so the double click goes no further than opening the proposals.
    if (watched == ster_morowy_dwuklik && e->type() == QEvent::MouseButtonDblClick) {
        OpenProposals();
        return true;
    }
    // The usage trail: a click on the proposals' panel, a click into the goal.
    if (Data && e->type() == QEvent::MouseButtonPress) {
        if (watched == ster_morowy_dwuklik)
            Data->Services().TrackAction(QStringLiteral("kreator_klik_krs"));
        else if (watched == kom_cel || watched == kom_cel->lineEdit())
            Data->Services().TrackAction(QStringLiteral("kreator_klik_cel"));
    }
    // The user entering the field (not the focus coming back from the
    // organisation list after a pick) marks the KRS at entry.
    if (watched == kom_organizacja->LineEdit() && e->type() == QEvent::FocusIn && UserFocus(static_cast<QFocusEvent*>(e)))
        m_krsAtEntry = kom_organizacja->Value();
    if ((watched == kom_cel || watched == kom_cel->lineEdit()) && e->type() == QEvent::KeyPress && Data
        && Data->Services().Options.oppCelCzyAlphaNumericWithSpace) {
        // Letters, digits and blanks only, Backspace to mend.
        auto* key = static_cast<QKeyEvent*>(e);
        const QString text = key->text();
        // Only the first character is tested. Keys that carry no text pass. Example: '-' is
        // swallowed, while 'ż' and '7' pass.
        if (key->key() != Qt::Key_Backspace && !text.isEmpty()) {
            static const QString polish = QStringLiteral("ąęśćńółżźĄĘŚĆŃÓŁŻŹ");
            const QChar c = text.at(0);
            const bool allowed = c == u' ' || (c >= u'0' && c <= u'9') || (c >= u'a' && c <= u'z')
                                 || (c >= u'A' && c <= u'Z') || polish.contains(c);
            if (!allowed)
                return true;
        }
    }
    return TwzfmKreatorKrok::eventFilter(watched, e);
}

void TfmKreatorKrok_1ProcPodatku::TransferToForms()
{
    // The base transfer runs first. Without a table row or a return, nothing is written here.
    TwzfmKreatorKrok::TransferToForms();
    const OnePercentCells* c = cellsOf(FormKind);
    TQvrReport* form = c ? TargetForm() : nullptr;
    if (!form)
        return;
    // The returning-hidden mode writes even when the panels are hidden, and saves the form at the
    // end.
    const bool passOver = Data->Services().Options.oppCzyKRSEdytowalnyWracajacyResztaUkryta;
    // Refreshed first, so the amount parsed at 699 is current.
    RefreshAmountAndName();
    QString goal;
    // The goal stays empty when the organisation panel is hidden, as it is for a zero amount,
    // unless in passOver. The phrase label carries text only when LayoutGoalPhrase applied it, and
    // then it goes in front of the goal with a space.
    if (!pan_organizacja->isHidden() || passOver)
        goal = lab_cel_fraza->text().trimmed().isEmpty() ? kom_cel->currentText()
                                                         : lab_cel_fraza->text() + u' ' + kom_cel->currentText();
    WriteText(form, QString::fromLatin1(c->goal), goal);
    // The KRS is written in every case, padded by FormKrs.
    WriteText(form, QString::fromLatin1(c->krs), FormKrs());
    form->FindCell(QString::fromLatin1(c->amount))->SetValueAsFloat(ParseAmount(kom_jeden_procent->text()));
    // Consent is written as set only when checked and its panel shows, or in passOver.
    WriteFlag(form, QString::fromLatin1(c->consent), kom_zgoda->isChecked() && (!pan_kwota_zgoda->isHidden() || passOver));
    if (passOver)
        form->SaveData();
}

ZEN_REGISTER_STEP_CLASS(TfmKreatorKrok_1ProcPodatku);
