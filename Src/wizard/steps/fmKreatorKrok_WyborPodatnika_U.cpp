/*
 * Builds and runs the wizard step where the user picks the taxpayer and, if any, the spouse,
 * keeping both choices in the data's global node. The page has a notice about prefilled PFR data,
 * the taxpayer panel, a panel for the spouse's name, birth date and identifier when filing alone
 * while married, and a panel for a jointly filed spouse picked from the list. The "married but
 * alone" box and cbMalzonek exclude each other: a click on one clears the other, and
 * UpdateSpousePanel then shows the matching panel. RefreshNames reads the pod_ and mal_ keys into
 * the labels and re-highlights the list buttons. CommitChoices writes the boxes and the
 * alone-spouse fields back into the node, and IsComplete decides whether the user may go on.
 */
#include "fmKreatorKrok_WyborPodatnika_U.h"

#include "KreatorDane_U.h"
#include "KreatorGrafika_U.h"
#include "ProgramServices_U.h"
#include "StepBuild_U.h"
#include "TorvanButton.h"
#include "Validators_U.h"
#include "frmKreator_U.h"

#include <QCheckBox>
#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>

using namespace steps;

namespace {

// Put before the object names of most of the page's own controls; the list buttons, their labels
// and cbMalzonek keep bare names.
const QString Prefix = QStringLiteral("fmKreatorKrok_WyborPodatnika_");

// The spouse's keys emptied when the spouse box is cleared; the others of
// the spouse (the record's id, office, parents, birthplace and choices)
// keep their values.
const char* const ClearedSpouseKeys[] = {
    "mal_NIP",      "mal_Nazwisko", "mal_Imie1",       "mal_PESEL",    "mal_PESEL_NIP",  "mal_rachunek",
    "mal_telefon",  "mal_email",    "mal_kraj",        "mal_wojewodztwo", "mal_powiat",  "mal_gmina",
    "mal_ulica",    "mal_nrdomu",   "mal_nrlokalu",    "mal_miejscowosc", "mal_kodpocztowy", "mal_poczta",
};

// Fills an editable combo with every whole number from `from` to `to`, both included, counting
// down when `from` is larger. For 2017 and 1911 the step is -1, giving 107 items with 2017 first;
// equal bounds give one item.
QComboBox* dateCombo(QWidget* row, const QString& name, int from, int to, int maxLength)
{
    auto* combo = Add<QComboBox>(row, name);
    combo->setEditable(true);
    const int step = from <= to ? 1 : -1;
    // The end test runs after the item is added, so `to` itself is always in the list and the loop
    // cannot step past it.
    for (int v = from;; v += step) {
        combo->addItem(QString::number(v));
        if (v == to)
            break;
    }
    combo->lineEdit()->setMaxLength(maxLength);
    // A four-character field (the year) gets the wider combo; day and month get the narrow one.
    combo->setFixedWidth(maxLength == 4 ? 74 : 54);
    return combo;
}

} // namespace

// The widgets are created in page order, and the handlers are connected at the end, once every
// widget they touch exists.
TfmKreatorKrok_WyborPodatnika::TfmKreatorKrok_WyborPodatnika()
{
    kre_WyborPodatnika_pan_pfr_info = QuestionPanel(*this, QStringLiteral("kre_WyborPodatnika_pan_pfr_info"));
    Label(kre_WyborPodatnika_pan_pfr_info, QStringLiteral("Zostały już pobrane dane PFR. Przejdź dalej lub w razie "
                                                          "potrzeby zmień dane podatnika lub małżonka."));

    pan_dane_podatnika = QuestionPanel(*this, Prefix + QStringLiteral("pan_dane_podatnika"), QStringLiteral("Dane PODATNIKA"));
    Label(pan_dane_podatnika, QStringLiteral("Wybierz podatnika, dla którego tworzone będą deklaracje podatkowe."));
    QWidget* chosen = Row(pan_dane_podatnika);
    lblWybranyPodatnik = Label(chosen, QStringLiteral("Wybrany podatnik:"), QStringLiteral("lblWybranyPodatnik"));
    lblNazwaPodatnika = Label(chosen, QString(), QStringLiteral("lblNazwaPodatnika"));
    btnListaPodatnik = Add<TTorvanButton>(chosen, QStringLiteral("btnListaPodatnik"), QStringLiteral("LISTA PODATNIKÓW"));
    btnListaPodatnik->setFixedSize(150, 26);
    ster_czy_pozostaje_w_zwiazku
        = Add<QCheckBox>(pan_dane_podatnika, Prefix + QStringLiteral("ster_czy_pozostaje_w_zwiazku"),
                         QStringLiteral("pozostaję w związku małżeńskim, ale rozliczam się indywidualnie"));
    Label(pan_dane_podatnika, QStringLiteral("Zaznacz w przypadku, gdy chcesz wykazać:\r\n- wyższy limit dochodów, aby "
                                             "móc odliczyć jedno dziecko,\r\n- dane małżonka PIT-O lub PIT-D."));

    pan_dane_malzonka_przy_pojedynczym = QuestionPanel(*this, Prefix + QStringLiteral("pan_dane_malzonka_przy_pojedynczym"));
    QWidget* first = Row(pan_dane_malzonka_przy_pojedynczym);
    Label(first, QStringLiteral("Imię małżonka:"));
    kom_PITUZ_imie_malzonek = Add<QLineEdit>(first, Prefix + QStringLiteral("kom_PITUZ_imie_malzonek"));
    kom_PITUZ_imie_malzonek->setMaxLength(20);
    QWidget* last = Row(pan_dane_malzonka_przy_pojedynczym);
    Label(last, QStringLiteral("Nazwisko małżonka:"));
    kom_PITUZ_nazwisko_malzonek = Add<QLineEdit>(last, Prefix + QStringLiteral("kom_PITUZ_nazwisko_malzonek"));
    kom_PITUZ_nazwisko_malzonek->setMaxLength(30);
    QWidget* born = Row(pan_dane_malzonka_przy_pojedynczym);
    Label(born, QStringLiteral("Data urodzenia małżonka:"));
    data_ur_dzien_malz = dateCombo(born, Prefix + QStringLiteral("ster_indywidualnie_data_ur_dzien_malz"), 1, 31, 2);
    data_ur_miesiac_malz = dateCombo(born, Prefix + QStringLiteral("ster_indywidualnie_data_ur_miesiac_malz"), 1, 12, 2);
    // The years run downward, so index 0, which SetDefaults selects, is 2017, while day and month
    // start at 1.
    data_ur_rok_malz = dateCombo(born, Prefix + QStringLiteral("ster_indywidualnie_data_ur_rok_malz"), 2017, 1911, 4);
    Label(born, QStringLiteral("(dd-mm-rrrr)"));
    QWidget* code = Row(pan_dane_malzonka_przy_pojedynczym);
    Label(code, QStringLiteral("PESEL lub NIP małżonka:"));
    kom_PITUZ_nipopesel_malzonek = Add<QLineEdit>(code, Prefix + QStringLiteral("kom_PITUZ_nipopesel_malzonek"));
    kom_PITUZ_nipopesel_malzonek->setMaxLength(11);
    // The page's eventFilter screens the keys typed into this field.
    kom_PITUZ_nipopesel_malzonek->installEventFilter(this);

    pan_dane_malzonka = QuestionPanel(*this, Prefix + QStringLiteral("pan_dane_malzonka"));
    // An inner frame holds the spouse's caption, name and list button, so UpdateSpousePanel can
    // hide them while cbMalzonek, added to the outer panel, stays visible.
    pnlDaneMalzonka = new QFrame(pan_dane_malzonka);
    pnlDaneMalzonka->setObjectName(QStringLiteral("pnlDaneMalzonka"));
    pnlDaneMalzonka->setLayout(new QVBoxLayout);
    pnlDaneMalzonka->layout()->setContentsMargins(0, 0, 0, 0);
    pan_dane_malzonka->layout()->addWidget(pnlDaneMalzonka);
    Label(pnlDaneMalzonka, QStringLiteral("Wybierz małżonka, który dopisany będzie do deklaracji rozliczanych wspólnie."));
    QWidget* spouse = Row(pnlDaneMalzonka);
    lblWybranyMalzonek = Label(spouse, QStringLiteral("Wybrany małżonek:"), QStringLiteral("lblWybranyMalzonek"));
    lblNazwaMalzonka = Label(spouse, QString(), QStringLiteral("lblNazwaMalzonka"));
    btnListaMalzonek = Add<TTorvanButton>(spouse, QStringLiteral("btnListaMalzonek"), QStringLiteral("LISTA PODATNIKÓW"));
    btnListaMalzonek->setFixedSize(150, 26);
    cbMalzonek = Add<QCheckBox>(pan_dane_malzonka, QStringLiteral("cbMalzonek"), QStringLiteral("Rozliczam się z MAŁŻONKIEM"));

    connect(btnListaPodatnik, &QPushButton::clicked, this, &TfmKreatorKrok_WyborPodatnika::btnListaPodatnikClick);
    connect(btnListaMalzonek, &QPushButton::clicked, this, &TfmKreatorKrok_WyborPodatnika::btnListaMalzonekClick);
    // The boxes use clicked, which Qt emits only for user actions, so the setChecked calls in the
    // other handlers do not re-enter these slots.
    connect(cbMalzonek, &QCheckBox::clicked, this, &TfmKreatorKrok_WyborPodatnika::cbMalzonekClick);
    connect(ster_czy_pozostaje_w_zwiazku, &QCheckBox::clicked, this,
            &TfmKreatorKrok_WyborPodatnika::czyPozostajeWZwiazkuClick);
    // editingFinished fires on Return or when the field loses focus, and the identifier is checked
    // then.
    connect(kom_PITUZ_nipopesel_malzonek, &QLineEdit::editingFinished, this,
            &TfmKreatorKrok_WyborPodatnika::nipopeselMalzonekExit);
    // Next follows the choices at once.
    for (QLineEdit* e : {kom_PITUZ_imie_malzonek, kom_PITUZ_nazwisko_malzonek, kom_PITUZ_nipopesel_malzonek})
        connect(e, &QLineEdit::textChanged, this, [this] {
            // Host may be null, so the refresh of the wizard's actions is guarded.
            if (Host)
                Host->UpdateActions();
        });
}

// False when no data is attached, so the other methods then take the non-wizard branches.
bool TfmKreatorKrok_WyborPodatnika::WizardMethod() const { return Data && Data->GetMethod() == TFillMethod::Wizard; }

bool TfmKreatorKrok_WyborPodatnika::eventFilter(QObject* watched, QEvent* e)
{
    // Only Backspace, digits and Latin letters go into the identifier.
    if (watched == kom_PITUZ_nipopesel_malzonek && e->type() == QEvent::KeyPress) {
        const QString text = static_cast<QKeyEvent*>(e)->text();
        // Only keys that produce exactly one character are judged; keys with no text, such as
        // arrows, pass on.
        if (text.size() == 1) {
            const QChar c = text.at(0);
            const bool allowed = c == u'\b' || (c >= u'0' && c <= u'9') || (c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z');
            // A disallowed character is swallowed only when printable, so "-" or a Polish letter
            // is eaten while control characters such as Tab still reach the field.
            if (!allowed && c.isPrint())
                return true;
        }
    }
    return TwzfmKreatorKrok::eventFilter(watched, e);
}

// For each person, the shown name is "first name surname" only when the surname is set: first name
// A with surname B gives "A B", and an empty surname blanks the name and hides the "chosen"
// caption even when a first name exists.
void TfmKreatorKrok_WyborPodatnika::RefreshNames()
{
    TKreatorDaneNode* g = Data->GetGlobalNode();
    for (const auto& [p, name, chosen] : {std::tuple{"pod_", lblNazwaPodatnika, lblWybranyPodatnik},
                                          std::tuple{"mal_", lblNazwaMalzonka, lblWybranyMalzonek}}) {
        const QString prefix = QString::fromLatin1(p);
        const QString surname = g->GetString(prefix + QStringLiteral("Nazwisko"));
        name->setText(surname.isEmpty() ? QString()
                                        : QStringLiteral("%1 %2").arg(g->GetString(prefix + QStringLiteral("Imie1")), surname));
        chosen->setVisible(!name->text().isEmpty());
    }
    UpdateButtonPictures();
}

void TfmKreatorKrok_WyborPodatnika::UpdateButtonPictures()
{
    // The highlight (the template window's green look) shows the user which
    // button to press next.
    TKreatorDaneNode* g = Data->GetGlobalNode();
    // Going by the surname alone, a person counts as chosen only when that key holds text.
    const bool noTaxpayer = g->GetString(QStringLiteral("pod_Nazwisko")).isEmpty();
    const bool noSpouse = g->GetString(QStringLiteral("mal_Nazwisko")).isEmpty();
    // The spouse button lights up only when joint filing is ticked, the taxpayer is chosen and no
    // spouse is yet; the taxpayer button lights up while no taxpayer is chosen.
    const bool spouseNext = cbMalzonek->isChecked() && noSpouse && !noTaxpayer;
    LendButtonLook(*btnListaPodatnik, noTaxpayer ? QStringLiteral("btnListaPodatnik_green") : QStringLiteral("btnListaPodatnik"));
    LendButtonLook(*btnListaMalzonek, spouseNext ? QStringLiteral("btnListaMalzonek_green") : QStringLiteral("btnListaMalzonek"));
}

void TfmKreatorKrok_WyborPodatnika::UpdateSpousePanel()
{
    pnlDaneMalzonka->setVisible(cbMalzonek->isChecked());
    // Each call with joint filing off empties the listed spouse keys and the birth date, including
    // the calls from PrepareControls, and RefreshNames then blanks the spouse's label.
    if (!cbMalzonek->isChecked()) {
        TKreatorDaneNode* g = Data->GetGlobalNode();
        for (const char* key : ClearedSpouseKeys)
            g->SetString(QString::fromLatin1(key), QString());
        g->SetDate(QStringLiteral("mal_dataur"), QDateTime());
        RefreshNames();
    }
    // The alone-spouse panel shows only when "married but alone" is ticked and joint filing is
    // not.
    pan_dane_malzonka_przy_pojedynczym->setVisible(ster_czy_pozostaje_w_zwiazku->isChecked() && !cbMalzonek->isChecked());
    ArrangePanels();
    if (Host)
        Host->UpdateActions();
}

void TfmKreatorKrok_WyborPodatnika::btnListaPodatnikClick()
{
    // The meaning of ChoosePerson's flags is not shown here; the names are re-read only when it
    // returns true, but the actions are refreshed either way.
    if (Host && Host->ChoosePerson(false, false, false))
        RefreshNames();
    if (Host)
        Host->UpdateActions();
}

void TfmKreatorKrok_WyborPodatnika::btnListaMalzonekClick()
{
    // The spouse can be picked only after the taxpayer; here a surname of only spaces also counts
    // as missing.
    if (Data->GetGlobalNode()->GetString(QStringLiteral("pod_Nazwisko")).trimmed().isEmpty()) {
        Data->Services().Messages.ShowInformation(QStringLiteral("Najpierw wybierz podatnika, klikając powyżej\r\nw "
                                                                 "danych podatnika przycisk LISTA PODATNIKÓW"),
                                                  1);
        return;
    }
    if (Host && Host->ChoosePerson(true, false, false))
        RefreshNames();
    if (Host)
        Host->UpdateActions();
}

void TfmKreatorKrok_WyborPodatnika::cbMalzonekClick()
{
    // The two boxes exclude each other; the counterpart mirrors this.
    if (cbMalzonek->isChecked())
        ster_czy_pozostaje_w_zwiazku->setChecked(false);
    UpdateSpousePanel();
    UpdateButtonPictures();
}

void TfmKreatorKrok_WyborPodatnika::czyPozostajeWZwiazkuClick()
{
    if (ster_czy_pozostaje_w_zwiazku->isChecked())
        cbMalzonek->setChecked(false);
    UpdateSpousePanel();
}

void TfmKreatorKrok_WyborPodatnika::ApplyPrefilledData()
{
    TwzfmKreatorKrok::ApplyPrefilledData();
    // The PFR notice is always shown once prefilled data is applied; PrepareControls hides it
    // again when neither pfr flag is set.
    kre_WyborPodatnika_pan_pfr_info->show();
    // Outside the wizard method, a spouse in the PFR data ticks joint filing and refreshes the
    // panels as a click would.
    if (!WizardMethod() && Data->GetGlobalNode()->GetBool(QStringLiteral("pfr_CzyMalzonek"))) {
        cbMalzonek->setChecked(true);
        UpdateSpousePanel();
        UpdateButtonPictures();
    }
    RefreshNames();
}

void TfmKreatorKrok_WyborPodatnika::PrepareControls()
{
    TwzfmKreatorKrok::PrepareControls();
    TKreatorDaneNode* g = Data->GetGlobalNode();
    if (!g->GetBool(QStringLiteral("pfr_CzyPodatnik")) && !g->GetBool(QStringLiteral("pfr_CzyMalzonek")))
        kre_WyborPodatnika_pan_pfr_info->hide();
    RefreshNames();
    // Hidden first, then shown again by UpdateSpousePanel below if "married but alone" is ticked.
    pan_dane_malzonka_przy_pojedynczym->hide();
    // In the wizard method the node's malzonek_wybr decides joint filing and cbMalzonek is hidden;
    // the "married but alone" box is then offered only when the filing is not joint.
    if (WizardMethod()) {
        const bool joint = g->GetBool(QStringLiteral("malzonek_wybr"));
        cbMalzonek->setChecked(joint);
        ster_czy_pozostaje_w_zwiazku->setVisible(!joint);
    } else {
        ster_czy_pozostaje_w_zwiazku->setVisible(true);
    }
    cbMalzonek->setVisible(!WizardMethod());
    pnlDaneMalzonka->setVisible(cbMalzonek->isChecked());
    UpdateSpousePanel();
    UpdateButtonPictures();
}

void TfmKreatorKrok_WyborPodatnika::SetDefaults()
{
    TwzfmKreatorKrok::SetDefaults();
    // The date combos go back to their first items: day 1, month 1, year 2017.
    kre_WyborPodatnika_pan_pfr_info->hide();
    for (QComboBox* c : {data_ur_dzien_malz, data_ur_miesiac_malz, data_ur_rok_malz})
        c->setCurrentIndex(0);
}

bool TfmKreatorKrok_WyborPodatnika::IsComplete()
{
    TKreatorDaneNode* g = Data->GetGlobalNode();
    if (g->GetString(QStringLiteral("pod_Nazwisko")).isEmpty())
        return false;
    if (cbMalzonek->isChecked() && g->GetString(QStringLiteral("mal_Nazwisko")).isEmpty())
        return false;
    // isHidden reads the panel's own flag, so the check holds even while the page itself is not on
    // screen, where isVisible would return false.
    if (!pan_dane_malzonka_przy_pojedynczym->isHidden())
        for (QLineEdit* e : {kom_PITUZ_nipopesel_malzonek, kom_PITUZ_imie_malzonek, kom_PITUZ_nazwisko_malzonek})
            if (e->text().trimmed().isEmpty())
                return false;
    return true;
}

// The combos are editable, so text that is not a number reads as 0 and the date comes out invalid;
// 31, 2 and 2000 also give an invalid date.
QDate TfmKreatorKrok_WyborPodatnika::SpouseBirthDate() const
{
    return QDate(data_ur_rok_malz->currentText().toInt(), data_ur_miesiac_malz->currentText().toInt(),
                 data_ur_dzien_malz->currentText().toInt());
}

void TfmKreatorKrok_WyborPodatnika::nipopeselMalzonekExit()
{
    const QString t = kom_PITUZ_nipopesel_malzonek->text().trimmed();
    if (t.isEmpty())
        return;
    TMessageBox& messages = Data->Services().Messages;
    bool invalid = false;
    // Eleven characters are checked as a PESEL against the birth date in the combos and then on
    // its own, ten as a NIP, and any other length is invalid at once.
    if (t.size() == 11) {
        // A date the combos do not make counts as one the number does not
        // match.
        const QDate born = SpouseBirthDate();
        if (!born.isValid() || !PeselMatchesBirthDate(t, born)) {
            // After this message the general question below is still asked.
            messages.ShowInformation(QStringLiteral("Numer PESEL małżonka nie odpowiada dacie urodzenia."), 1);
            invalid = true;
        } else {
            invalid = CheckPesel(t) == -1;
        }
    } else if (t.size() == 10) {
        invalid = CheckNip(t) == -1;
    } else {
        invalid = true;
    }
    if (!invalid)
        return;
    // When AskTwoChoices returns true, a snapshot is taken and focus returns to the field;
    // otherwise the text stays as typed.
    if (messages.AskTwoChoices(QStringLiteral("Numer PESEL lub NIP małżonka jest niepoprawny."), QStringLiteral("Poprawię"),
                               QStringLiteral("Zapisz jak jest"), 1)) {
        TakeSnapshot();
        kom_PITUZ_nipopesel_malzonek->setFocus();
    }
}

void TfmKreatorKrok_WyborPodatnika::CommitChoices()
{
    TwzfmKreatorKrok::CommitChoices();
    TKreatorDaneNode* g = Data->GetGlobalNode();
    // In the wizard method the node's flag is the master and the box follows it; otherwise the box
    // writes the flag.
    if (WizardMethod())
        cbMalzonek->setChecked(g->GetBool(QStringLiteral("malzonek_wybr")));
    else
        g->SetBool(QStringLiteral("malzonek_wybr"), cbMalzonek->isChecked());
    // The alone-spouse fields are stored trimmed only while the box is ticked; unticking it
    // empties them in the node, and the date becomes an empty QDateTime.
    const bool alone = ster_czy_pozostaje_w_zwiazku->isChecked();
    g->SetBool(QStringLiteral("czy_pozostaje_w_zwiazku"), alone);
    g->SetString(QStringLiteral("mal_zwiazek_NIPPESEL"), alone ? kom_PITUZ_nipopesel_malzonek->text().trimmed() : QString());
    g->SetString(QStringLiteral("mal_zwiazek_nazwisko"), alone ? kom_PITUZ_nazwisko_malzonek->text().trimmed() : QString());
    g->SetString(QStringLiteral("mal_zwiazek_imie"), alone ? kom_PITUZ_imie_malzonek->text().trimmed() : QString());
    g->SetDate(QStringLiteral("mal_zwiazek_dataur"), alone ? SpouseBirthDate().startOfDay() : QDateTime());
}

ZEN_REGISTER_STEP_CLASS(TfmKreatorKrok_WyborPodatnika);
