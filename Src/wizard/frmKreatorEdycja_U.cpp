// Form editing in the wizard host: the in-place editor chosen for each cell,
// filling it and writing it back, the itemised parts of money cells, the
// input masks, the keys, the 1% organisation and goal cells, and the zoom,
// page and editor options.
#include "FormKinds_U.h"
#include "KreatorDane_U.h"
#include "ProgramServices_U.h"
#include "QvrCell.h"
#include "QvrCellEditors.h"
#include "QvrCustomCell.h"
#include "QvrPreview.h"
#include "QvrReport.h"
#include "TorvanCombo.h"
#include "WizardOwner_U.h"
#include "XmlDom.h"
#include "dmBazaDanych_U.h"
#include "frmDropDownFloat_U.h"
#include "frmKreator_U.h"
#include "frmDzialyRolneBrow_U.h"
#include "frmKodyEkdBrow_U.h"
#include "frmKrajeBrow_U.h"
#include "frmOPPBrow_U.h"
#include "frmNaczelinicyUrzedySkarboweBrow_U.h"
#include "frmUrzedySkarboweBrow_U.h"
#include "wzfmKreatorKrok_U.h"

#include <QComboBox>
#include <QLineEdit>
#include <QSpinBox>
#include <QSqlQuery>
#include <QToolButton>
#include <QTreeWidget>

#include <cmath>
#include <limits>

namespace {

// The 1% cells of each main return: organisation number and goal.
struct OnePercentCells {
    // The form name as the shown-form name is compared with when the main window sets the
    // organisation.
    const char* form;
    const char* krs;
    const char* goal;
};
// One row per main return, eight in all. PIT-28 and PIT-39 name their goal cells
// "_cel_szczegolowy".
const OnePercentCells OnePercent[] = {
    {"PIT-36", "kom_pit36_krs", "kom_pit36_cel"},   {"PIT-37", "kom_pit37_krs", "kom_pit37_cel"},
    {"PIT-36L", "kom_pit36L_krs", "kom_pit36L_cel"}, {"PIT-28", "kom_pit28_krs", "kom_pit28_cel_szczegolowy"},
    {"PIT-38", "kom_pit38_krs", "kom_pit38_cel"},   {"PIT-39", "kom_pit39_krs", "kom_pit39_cel_szczegolowy"},
    {"PIT-WZ", "kom_pitWZ_krs", "kom_pitWZ_cel"},   {"PIT-OP", "kom_pitOP_krs", "kom_pitOP_cel"},
};

// Linear scan by exact name. It returns a pointer into the static table, valid for the whole run,
// or nullptr when the name is no KRS cell.
const OnePercentCells* onePercentByKrs(const QString& cell)
{
    for (const OnePercentCells& c : OnePercent)
        if (cell == QLatin1String(c.krs))
            return &c;
    return nullptr;
}

// As onePercentByKrs, matched against the goal column.
const OnePercentCells* onePercentByGoal(const QString& cell)
{
    for (const OnePercentCells& c : OnePercent)
        if (cell == QLatin1String(c.goal))
            return &c;
    return nullptr;
}

// Exact, case-sensitive match against each name.
bool inList(const QString& name, std::initializer_list<const char*> names)
{
    for (const char* n : names)
        if (name == QLatin1String(n))
            return true;
    return false;
}

// "<base><from>" to "<base><to>" with the number in between (…_1 to …_4).
bool inRange(const QString& name, const char* before, int from, int to, const char* after = "")
{
    // Every candidate is rebuilt and compared. For example, inRange(n, "kom_NIP2A_b", 1, 4,
    // "_regon") matches "kom_NIP2A_b1_regon" through "kom_NIP2A_b4_regon", while
    // "kom_NIP2A_b5_regon" returns false.
    for (int i = from; i <= to; ++i)
        if (name == QLatin1String(before) + QString::number(i) + QLatin1String(after))
            return true;
    return false;
}

bool isHeadOfOfficeCell(const QString& n)
{
    return inList(n, {"kom_nip2_urzad_poprz", "kom_nip7_urzad_poprz", "kom_zap3_urzad", "kom_nip7_urzad"});
}

// The ranged names have the number last. For example, "kom_pitbr_kraj_jn_2" matches and
// "kom_pitbr_kraj_jn_4" does not.
bool isCountryCell(const QString& n)
{
    return inList(n, {"kom_pitZG_kraj", "kom_zap3_korespondencja_kraj", "kom_zap3_krajbank", "kom_sprMT_kraj"})
           || inRange(n, "kom_pitO_kraj_darowizna", 1, 5) || inRange(n, "kom_pitbr_kraj_jn_", 1, 3);
}

bool isTpCountryCodeCell(const QString& n)
{
    return inList(n, {"kom_pitTP_sprzedaz_kod", "kom_pitTP_nabycie_kod", "kom_pitTP_komisant_kod",
                      "kom_pitTP_kontrakt_kod", "kom_pitTP_rozwoj_kod", "kom_pitTP_komisant_wyplacone_kod",
                      "kom_pitTP_kontrakt_wyplacone_kod", "kom_pitTP_rozwoj_wyplacone_kod", "kom_pitTP_najem_kod",
                      "kom_pitTP_najem_wplacone_kod", "kom_pitTP_uslugi_kod", "kom_pitTP_uslugi_wplacone_kod",
                      "kom_pitTP_przychody_kod", "kom_pitTP_koszty_kod", "kom_pitTP_przychody_zoplat_kod",
                      "kom_pitTP_koszty_zoplat_kod", "kom_pitTP_sprzedaz_aktywow_kody", "kom_pitTP_nabycie_aktywow_kody",
                      "kom_pitTP_sprzedaz_aktywow_niemat_kody", "kom_pitTP_nabycie_aktywow_niemat_kody",
                      "kom_pitTP_otrzymane_franczyza_kody", "kom_pitTP_wplacane_franczyza_kody",
                      "kom_pitTP_zbycie_akcji_kody", "kom_pitTP_nabycie_czesci_przeds_kody",
                      "kom_pitTP_sprzedaz_czesci_przeds_kody", "kom_pitTP_objecie_udzialow_kody",
                      "kom_pitTP_sprzedaz_aktywow_dlugo_kody", "kom_pitTP_nabycie_aktywow_dlugo_kody",
                      "kom_pitTP_wartosc_cca_kody", "kom_pitTP_wysokosc_cca_kody", "kom_pitTP_przychody_cca_kody",
                      "kom_pitTP_doplaty_cca_kody", "kom_pitTP_doplaty_inne_cca_kody", "kom_pitTP_otrzymane_inne_kody",
                      "kom_pitTP_wyplacone_inne_kody"});
}

// Six names: "_sam_1" to "_sam_3" and "_spo_1" to "_spo_3".
bool isAgriBranchCell(const QString& n)
{
    return inRange(n, "kom_pitDS_numer_dspr_sam_", 1, 3) || inRange(n, "kom_pitDS_numer_dspr_spo_", 1, 3);
}

// Qt input mask with 26 required digits, in a group of two followed by six groups of four. The
// blanks it shows are stripped again when the value is written back to the cell.
const QString AccountMask = QStringLiteral("99 9999 9999 9999 9999 9999 9999;0; ");

// The input mask of a text cell by its name; empty for none.
QString maskOf(const QString& n)
{
    // The tests run in order and the first match wins. A name matched here gets a 14-digit mask
    // even if a later list also names it.
    if (inList(n, {"kom_pitB_dzial_1_regon", "kom_pitB_dzial2_regon", "kom_pitB_spolka_1_regon",
                   "kom_pitB_spolka_2_regon", "kom_pitB_spolka_3_regon", "kom_pit28B_spolka_2_regon",
                   "kom_nip2_regon", "kom_nip7_regon", "kom_NIPD_b1_regon", "kom_NIPD_b2_regon", "kom_NIPD_b3_regon"})
        || inRange(n, "kom_NIP2A_b", 1, 4, "_regon"))
        return QStringLiteral("99999999999999");
    // Ten-digit mask.
    if (inList(n, {"kom_pitB_spolka_1_nip", "kom_pitB_spolka_2_nip", "kom_pitB_spolka_3_nip", "kom_pitSSER_nip_sp1",
                   "kom_pitSSER_nip_sp2", "kom_pit28B_spolka_1_nip", "kom_pit28B_spolka_2_nip",
                   "kom_nip2_biuro_rach_NIP", "kom_nip2_adresy_prow_dzial_macierzysta_NIP",
                   "kom_NIP2A_nip_jednostki_mac", "kom_NIPD_nip_spolki_grupy", "kom_sprMT_podmiot_NIP"})
        || inRange(n, "kom_NIP2A_b", 1, 4, "_nip"))
        return QStringLiteral("9999999999");
    // Eleven-digit mask.
    if (inRange(n, "kom_pitO_pesel_dziecko", 1, 5)
        || inList(n, {"kom_cfr1_nip", "kom_nip7_biuro_nip", "kom_nip7_podpis_nip", "kom_zap3_peselskladajacego",
                      "kom_nip2_dane_osob_repr_NIP", "kom_nip2_dane_osob_repr_NIP2", "kom_NIPD_b1_nip",
                      "kom_NIPD_b2_nip", "kom_NIPD_b3_nip"})
        || inRange(n, "kom_pitOWZ_pesel_dziecko", 1, 4))
        return QStringLiteral("99999999999");
    if (inList(n, {"kom_nip2_rachunek_zwrot_numer_rach", "kom_nip2_rachunek_zwrot_numer_rach_poprzedni",
                   "kom_nip2_rachunki_dzialalnosc_numer_rach", "kom_nip7_numer_rach_bank",
                   "kom_nip7_zwrot_numer_rachunku", "kom_nip7_zwrot_numer_rachunku_poprzedniego",
                   "kom_nip7_rachunek_dzialanosc1_numer", "kom_nip7_rachunek_dzialanosc2_numer", "kom_zap3_numerrach"})
        || inRange(n, "kom_nipB_rach", 1, 10, "_numer"))
        return AccountMask;
    return {};
}

// Created hidden as a child of the parent, so Qt deletes it together with the parent.
TTorvanComboString* dictionaryCombo(QWidget* parent, const char* name, bool readOnly)
{
    auto* c = new TTorvanComboString(parent);
    c->setObjectName(QString::fromLatin1(name));
    c->SetEditReadOnly(readOnly);
    c->hide();
    return c;
}

} // namespace

// ---------------------------------------------------------------- set-up

void TfrmKreator::BuildEditors()
{
    // Centred, with no arrows and no frame, so it fits inside the cell it covers. It stays hidden
    // until an integer cell chooses it.
    edtInteger = new QSpinBox(qvrEdytor);
    edtInteger->setObjectName(QStringLiteral("edtInteger"));
    edtInteger->setAlignment(Qt::AlignCenter);
    edtInteger->setButtonSymbols(QAbstractSpinBox::NoButtons);
    edtInteger->setFrame(false);
    edtInteger->hide();

    // Its drop-down, close-up and restriction hooks lead to MoneyDropDown, MoneyCloseUp and
    // MoneyCheckRestrictions.
    edtMoney = new TTorvanComboFloat(qvrEdytor);
    edtMoney->setObjectName(QStringLiteral("edtMoney"));
    edtMoney->OnDropDown = [this](TTorvanCombo*) { MoneyDropDown(); };
    edtMoney->OnCloseUp = [this](TTorvanCombo*) { MoneyCloseUp(); };
    edtMoney->OnCheckRestrictions = [this](TTorvanCombo*) { MoneyCheckRestrictions(); };
    // Every amount field shares the owner's one itemised-amount window. That is why
    // LoadCellComponents clears the window's items before filling them for a cell.
    edtMoney->SetDropDownForm(&m_owner.SharedFloatDropDown());
    edtMoney->hide();

    edtString = new QLineEdit(qvrEdytor);
    edtString->setObjectName(QStringLiteral("edtString"));
    edtString->setFrame(false);
    edtString->hide();

    edtDate = new TQvrDateEditor(qvrEdytor);
    edtDate->setObjectName(QStringLiteral("edtDate"));
    edtDate->hide();

    edtCombo = new QComboBox(qvrEdytor);
    edtCombo->setObjectName(QStringLiteral("edtCombo"));
    edtCombo->setEditable(true);
    edtCombo->setFrame(false);
    edtCombo->hide();

    const TOpcjeProgramu& o = m_services.Options;
    ProcPodatku_organizacja = new TTorvanComboString(qvrEdytor);
    ProcPodatku_organizacja->setObjectName(QStringLiteral("ProcPodatku_organizacja"));
    // Under any of these four options the organisation field has neither list button nor automatic
    // list. With oppCzyMorowyWyborKRS it is also read-only. Otherwise the list is offered, and
    // typing is allowed only when oppRodzajKRS is "jedna".
    if (o.oppCzyKRSEdytowalnyWracajacyResztaUkryta || o.oppCzyKRSEdytowalnyWracajacyUpartyResztaUkrytaZKreatorem
        || o.oppCzyKRSEdytowalnyWracajacyNieupartyResztaUkrytaZKreatorem || o.oppCzyMorowyWyborKRS) {
        ProcPodatku_organizacja->AutoDropDown = false;
        ProcPodatku_organizacja->SetButtonVisible(false);
        if (o.oppCzyMorowyWyborKRS)
            ProcPodatku_organizacja->SetEditReadOnly(true);
    } else {
        ProcPodatku_organizacja->AutoDropDown = true;
        ProcPodatku_organizacja->SetButtonVisible(true);
        ProcPodatku_organizacja->SetEditReadOnly(o.oppRodzajKRS != QLatin1String("jedna"));
    }
    ProcPodatku_organizacja->hide();

    // The dictionary fields lie hidden on the step panel until a cell needs
    // one.
    NaczelnikUS = dictionaryCombo(pnlKroki, "NaczelnikUS", true);
    WlasciwyUS = dictionaryCombo(pnlKroki, "WlasciwyUS", true);
    ListaKrajow = dictionaryCombo(pnlKroki, "ListaKrajow", false);
    ListaKrajowSkroty = dictionaryCombo(pnlKroki, "ListaKrajowSkroty", false);
    ListaKodowEkd = dictionaryCombo(pnlKroki, "ListaKodowEkd", false);
    ListaDzialowRolnych = dictionaryCombo(pnlKroki, "ListaDzialowRolnych", false);
    // The lists are attached only when the services hold a database. Without one the dictionary
    // fields have no drop-down.
    if (TdmBazaDanych* db = m_services.Database) {
        // Each dictionary field opens its list, which lives as long as the host.
        TModalWindows* modal = m_services.Modal;
        TMessageBox& messages = m_services.Messages;
        auto attach = [](TTorvanComboString* combo, TwzForma* list) { combo->SetDropDownForm(list); };
        attach(NaczelnikUS,
               TwzForma::CreateDropDown<TfrmNaczelinicyUrzedySkarboweBrow>(this, QString(), NaczelnikUS, modal, messages, *db));
        attach(WlasciwyUS, TwzForma::CreateDropDown<TfrmUrzedySkarboweBrow>(this, QString(), WlasciwyUS, modal, messages,
                                                                            *db, o.proponowanyUSFiltr, o.kodyUSUkryte));
        attach(ListaKrajow, TwzForma::CreateDropDown<TfrmKrajeBrow>(this, QString(), ListaKrajow, modal, messages, *db));
        attach(ListaKrajowSkroty, TwzForma::CreateDropDown<TfrmKrajeWymusSkrotBrow>(this, QString(), ListaKrajowSkroty,
                                                                                   modal, messages, *db));
        attach(ListaKodowEkd, TwzForma::CreateDropDown<TfrmKodyEkdBrow>(this, QString(), ListaKodowEkd, modal, messages, *db));
        auto* branches =
            TwzForma::CreateDropDown<TfrmDzialyRolneBrow>(this, QString(), ListaDzialowRolnych, modal, messages, *db);
        // The lambda asks for the mode each time it is called, so the list follows the host's mode
        // at that moment, not at creation.
        branches->WizardMethod = [this] { return GetMode() == TFillMethod::Wizard; };
        attach(ListaDzialowRolnych, branches);
        // The organisation list under the 1% cells' KRS.
        attach(ProcPodatku_organizacja,
               TwzForma::CreateDropDown<TfrmOPPBrow>(this, QString(), ProcPodatku_organizacja, m_services));
    }

    // These hooks tie the report editor to the choosing, filling and writing back below.
    qvrEdytor->OnGetEditControl = [this](TQvrCustomCell* cell, QWidget*& control) {
        control = qvrEdytorGetEditControl(cell);
    };
    qvrEdytor->OnSetCellValue = [this](TQvrCustomCell* cell) { qvrEdytorSetCellValue(cell); };
    // The filter applies only to goal cells, and only while oppCelCzyAlphaNumericWithSpace is set.
    qvrEdytor->OnKeyPressControl = [this](TQvrCustomCell* cell, QChar& key) {
        // Goal texts may be limited to letters, digits and blanks.
        if (!cell || !onePercentByGoal(cell->Name()) || !m_services.Options.oppCelCzyAlphaNumericWithSpace)
            return;
        static const QString polish = QStringLiteral("ąĄćĆęĘłŁńŃóÓśŚźŹżŻ");
        const bool ascii = (key >= u'0' && key <= u'9') || (key >= u'A' && key <= u'Z') || (key >= u'a' && key <= u'z');
        // A key outside the allowed set is replaced by a null QChar to drop it. Backspace (8), a
        // blank, ASCII letters and digits, and the listed Polish letters pass. For example, '-' is
        // dropped and 'ż' is kept.
        if (!(key == QChar(8) || key == u' ' || ascii || polish.contains(key)))
            key = QChar();
    };
}

// ---------------------------------------------------------------- choosing and filling the editor

int TfrmKreator::CellDecimalPlaces(const TQvrCustomCell* cell) const { return TQvrCellEditors::CellDecimalPlaces(cell); }

void TfrmKreator::ApplyCellMasks(const TQvrCustomCell* cell)
{
    // Only text cells change the mask. For any other cell the text editor keeps its mask as it
    // was.
    if (cell && cell->ValueKind == TQvrValueKind::String)
        edtString->setInputMask(maskOf(cell->Name()));
}

// The tests run in order and the first match wins. KRS cells get the organisation field and goal
// cells the editable combo; any other text cell falls through to the plain line edit. For example,
// "kom_pitO_kraj_darowizna3" gets ListaKrajow.
QWidget* TfrmKreator::TextCellControl(const QString& name)
{
    if (onePercentByKrs(name))
        return ProcPodatku_organizacja;
    if (isHeadOfOfficeCell(name))
        return NaczelnikUS;
    if (name == QLatin1String("kom_ift_urzad"))
        return WlasciwyUS;
    if (isCountryCell(name))
        return ListaKrajow;
    if (name == QLatin1String("kom_pitTP_kod1") || name == QLatin1String("kom_pitTP_kod2"))
        return ListaKodowEkd;
    if (isTpCountryCodeCell(name))
        return ListaKrajowSkroty;
    if (isAgriBranchCell(name))
        return ListaDzialowRolnych;
    if (onePercentByGoal(name))
        return edtCombo;
    return edtString;
}

QWidget* TfrmKreator::qvrEdytorGetEditControl(TQvrCustomCell* cell)
{
    // A null cell gets no editor, and neither does a value kind not handled below.
    if (!cell)
        return nullptr;
    switch (cell->ValueKind) {
    case TQvrValueKind::Date: {
        const double serial = TQvrCellEditors::StoredDate(cell);
        // A stored serial whose whole part is 0, meaning no date, opens on today's date.
        edtDate->SetDate(std::trunc(serial) == 0 ? QDate::currentDate() : QvrSerialToDate(serial));
        edtDate->SetChecked(true);
        return edtDate;
    }
    case TQvrValueKind::Float:
    case TQvrValueKind::Money:
        edtMoney->SetDecimalPlaces(CellDecimalPlaces(cell));
        // The shared itemised-amount window gets the same decimal places as the field, so its
        // items are edited at the cell's precision.
        m_owner.SharedFloatDropDown().SetDecimalPlaces(edtMoney->DecimalPlaces());
        edtMoney->SetMinValue(0);
        edtMoney->SetMaxValue(3.4e38);
        // LoadCellComponents sets the field to the sum of the stored parts. The next line then
        // overwrites it with the cell's stored value, so the cell's own value is shown.
        LoadCellComponents(edtMoney, cell);
        edtMoney->SetValue(TQvrCellEditors::StoredFloat(cell));
        // Remembered so that MoneyCloseUp knows which cell the closed list belongs to.
        m_moneyCell = cell;
        return edtMoney;
    case TQvrValueKind::Integer:
        edtInteger->setRange(0, std::numeric_limits<int>::max());
        // Negative stored values are shown as 0, the lower end of the range set just above.
        edtInteger->setValue(std::max(0, TQvrCellEditors::StoredInteger(cell)));
        return edtInteger;
    case TQvrValueKind::String: {
        // The previous cell's mask is cleared before this cell's is applied.
        edtString->setInputMask(QString());
        const QString name = cell->Name();
        QWidget* control = TextCellControl(name);
        const QString stored = cell->GetRealAsString();
        if (auto* combo = qobject_cast<TTorvanComboString*>(control))
            combo->SetValue(stored);
        else if (control == edtCombo)
            FillGoalCombo(cell);
        // The mask is set before setText, so the stored text is laid out in this cell's mask.
        ApplyCellMasks(cell);
        if (control == edtString)
            edtString->setText(stored);
        return control;
    }
    default:
        return nullptr;
    }
}

// The organisation number of the form a 1% goal cell belongs to.
QString TfrmKreator::OrganisationOfGoal(const TQvrCustomCell* goalCell) const
{
    // Returns empty when the cell is no goal cell or no report is loaded.
    const OnePercentCells* pair = goalCell ? onePercentByGoal(goalCell->Name()) : nullptr;
    TQvrReport* report = qvrEdytor->QvrReport();
    if (!pair || !report)
        return {};
    // Reads the KRS cell from the same table row as the goal cell, that is, of the same form.
    return report->FindCell(QString::fromLatin1(pair->krs))->GetRealAsString();
}

bool TfrmKreator::GoalPhraseMode(const QString& krs) const
{
    const TOpcjeProgramu& o = m_services.Options;
    // Phrase mode holds for the installation's own KRS, or when the phrase is for every
    // organisation, or when the KRS is chosen from a list whose goals are phrases.
    return krs == o.oppNrKRS || o.oppCzyFrazaDlaWszystkich || (o.oppCzyMorowyWyborKRS && o.oppListKRSCzyCeleJakoFrazy);
}

void TfrmKreator::FillGoalCombo(const TQvrCustomCell* cell)
{
    const TOpcjeProgramu& o = m_services.Options;
    const QString krs = OrganisationOfGoal(cell);
    // Items from the previous goal cell are removed first.
    edtCombo->clear();
    // The goal list is offered when goals are always a list, or when flexible goals are on and
    // this KRS's goal kind is "lista".
    const bool listMode = o.oppCelCzyLista
                          || (o.oppListKRSCzyElastyczneCele && o.GetKrsFlexibleGoalKind(krs) == QLatin1String("lista"));
    if (listMode)
        edtCombo->addItems(o.oppCelLista);
    // With many organisations and fixed goals, only the installation's own KRS locks the goal
    // text.
    if (o.oppRodzajKRS == QLatin1String("wiele") && o.oppRodzajCel == QLatin1String("staly"))
        edtCombo->lineEdit()->setReadOnly(krs == o.oppNrKRS);
    const QString stored = cell->GetRealAsString();
    const QString phrase = o.oppCelFraza + u' ';
    // The phrase is hidden while editing. For example, phrase "Cel" makes the prefix "Cel " (4
    // characters), so a stored "Cel schronisko" shows as "schronisko". Without phrase mode the
    // text is shown as stored.
    if (o.oppRodzajCel == QLatin1String("edytowalny") && GoalPhraseMode(krs) && !o.oppCelFraza.isEmpty()
        && stored.contains(phrase))
        edtCombo->setEditText(stored.mid(phrase.size()));
    else
        edtCombo->setEditText(stored);
}

// ---------------------------------------------------------------- writing back

void TfrmKreator::qvrEdytorSetCellValue(TQvrCustomCell* cell)
{
    if (!cell)
        return;
    const TOpcjeProgramu& o = m_services.Options;
    switch (cell->ValueKind) {
    case TQvrValueKind::Date:
        // An unchecked date editor stores serial 0, the value the editor later opens as today.
        cell->SetValueAsDate(edtDate->Checked() ? QvrDateToSerial(edtDate->Date()) : 0.0);
        break;
    case TQvrValueKind::Float:
    case TQvrValueKind::Money:
        cell->SetValueAsFloat(edtMoney->Value());
        break;
    case TQvrValueKind::Integer:
        cell->SetValueAsInteger(edtInteger->value());
        break;
    case TQvrValueKind::String: {
        const QString name = cell->Name();
        QWidget* control = TextCellControl(name);
        // Writing a KRS also resets its form's goal cell when there are many organisations
        // ("wiele"). The goal becomes empty for another KRS, and oppCel for the installation's own
        // one. In phrase mode the phrase is put before it. For example, phrase "Cel" with own goal
        // "pomoc" gives "Cel pomoc", and another KRS gives "Cel ".
        if (const OnePercentCells* pair = onePercentByKrs(name)) {
            const QString krs = ProcPodatku_organizacja->Value();
            cell->SetValueAsString(krs);
            TQvrReport* report = qvrEdytor->QvrReport();
            if (o.oppRodzajKRS == QLatin1String("wiele") && report) {
                TQvrCustomCell* goal = report->FindCell(QString::fromLatin1(pair->goal));
                QString text = krs != o.oppNrKRS ? QString() : o.oppCel;
                if (o.oppRodzajCel == QLatin1String("edytowalny") && GoalPhraseMode(krs) && !o.oppCelFraza.isEmpty())
                    text = o.oppCelFraza + u' ' + text;
                goal->SetValueAsString(text);
            }
        } else if (auto* combo = qobject_cast<TTorvanComboString*>(control)) {
            cell->SetValueAsString(combo->Value());
        } else if (control == edtCombo) {
            // The phrase removed by FillGoalCombo is put back, so the stored value again begins
            // with "<phrase> ".
            const QString krs = OrganisationOfGoal(cell);
            QString text = edtCombo->currentText();
            if (o.oppRodzajCel == QLatin1String("edytowalny") && GoalPhraseMode(krs) && !o.oppCelFraza.isEmpty())
                text = o.oppCelFraza + u' ' + text;
            cell->SetValueAsString(text);
        } else {
            QString text = edtString->text().trimmed();
            // The blanks of an account number only group its digits.
            if (edtString->inputMask() == AccountMask)
                text.remove(u' ');
            cell->SetValueAsString(text);
        }
        break;
    }
    default:
        break;
    }
}

// ---------------------------------------------------------------- itemised parts of money cells

void TfrmKreator::LoadCellComponents(TTorvanComboFloat* combo, TQvrCustomCell* cell)
{
    // The items live on the shared drop-down. Clearing them drops the parts of whichever cell was
    // edited before.
    TfrmDropDownFloatItems& items = m_owner.SharedFloatDropDown().Items();
    combo->ClearSpinValue();
    items.Clear();
    combo->SetValue(0);
    // The cell's extra lines form one XML text. Each child of its root holds a WARTOSC amount and
    // an OPIS description; a missing amount counts as 0 and a missing description as empty.
    const QString ext = cell->CellValueExt.join(QStringLiteral("\n")).trimmed();
    if (!ext.isEmpty()) {
        const zen::xml::XmlDocument doc = zen::xml::XmlDocument::parse(ext.toUtf8());
        for (zen::xml::XmlElement e = doc.root().firstChild(); !e.isNull(); e = e.nextSibling()) {
            const zen::xml::XmlElement amount = e.firstChild(QStringLiteral("WARTOSC"));
            const zen::xml::XmlElement text = e.firstChild(QStringLiteral("OPIS"));
            items.AddItem(amount.isNull() ? 0 : DataTextToFloat(amount.text()), text.isNull() ? QString() : text.text());
        }
        // With no stored parts the field stays at the 0 set above.
        combo->SetValue(items.Sum());
    }
    // More than one part makes the amount read-only and shows the extra marker. For example, parts
    // 100 and 50 show 150, and the total can only be changed through the list.
    combo->SetEditReadOnly(items.Count() > 1);
    combo->SetAdditionalShow(items.Count() > 1);
}

void TfrmKreator::SaveCellComponents(TTorvanComboFloat* combo, TQvrCustomCell* cell)
{
    // A field without a drop-down window has no parts to save.
    if (!combo->DropDownForm())
        return;
    TfrmDropDownFloatItems& items = m_owner.SharedFloatDropDown().Items();
    zen::xml::XmlDocument doc = zen::xml::XmlDocument::create(QStringLiteral("ELEMENTY"));
    for (int i = 0; i < items.Count(); ++i) {
        const TfrmDropDownFloatItem* row = items.GetItem(i);
        // A row with a zero amount and a blank description is not written.
        if (row->GetAmount() == 0 && row->GetDescription().trimmed().isEmpty())
            continue;
        // Children are named by the row's index, so skipped rows leave gaps: rows 0 and 2 give
        // ELEM_0 and ELEM_2. Loading reads the children in order whatever their names.
        zen::xml::XmlElement part = doc.root().appendChild(QStringLiteral("ELEM_%1").arg(i));
        part.appendChild(QStringLiteral("WARTOSC")).setText(FloatToDataText(row->GetAmount()));
        part.appendChild(QStringLiteral("OPIS")).setText(row->GetDescription());
    }
    combo->SetValue(items.Sum());
    combo->SetEditReadOnly(items.Count() > 1);
    combo->SetAdditionalShow(items.Count() > 1);
    // The whole XML replaces the cell's extra lines as a single entry.
    cell->CellValueExt = QStringList{QString::fromUtf8(doc.root().toUtf8())};
}

void TfrmKreator::MoneyDropDown()
{
    if (TQvrReport* report = qvrEdytor->QvrReport())
        report->Calculate(nullptr);
    // Kept so that a list closed without OK can put the field back to this value.
    m_moneyAtOpening = edtMoney->Value();
    m_owner.SharedFloatDropDown().SetDropDownCombo(edtMoney);
    // Paired with EndPlainPaint in MoneyCloseUp.
    edtMoney->BeginPlainPaint();
}

void TfrmKreator::MoneyCloseUp()
{
    // OK stores the edited parts in the cell. Any other result reloads the parts from the cell and
    // restores the amount from the opening.
    if (edtMoney->DropDownForm() && m_moneyCell) {
        if (edtMoney->DropDownForm()->ModalResult() == mrOk) {
            SaveCellComponents(edtMoney, m_moneyCell);
        } else {
            LoadCellComponents(edtMoney, m_moneyCell);
            edtMoney->SetValue(m_moneyAtOpening);
        }
    }
    edtMoney->EndPlainPaint();
    edtMoney->update();
}

void TfrmKreator::MoneyCheckRestrictions()
{
    if (TQvrReport* report = qvrEdytor->QvrReport())
        report->Calculate(nullptr);
}

// ---------------------------------------------------------------- keys

bool TfrmKreator::HandleEditorKey(int key, bool shift)
{
    // Returns true when the key was used here. Keys other than Tab, Backtab, Return and Enter are
    // never used.
    const bool tab = key == Qt::Key_Tab || key == Qt::Key_Backtab;
    const bool enter = key == Qt::Key_Return || key == Qt::Key_Enter;
    if (!tab && !enter)
        return false;
    if (qvrEdytor->Editing()) {
        TQvrCustomCell* cell = qvrEdytor->GetSelectedCell();
        // The editor is closed with its value kept before any moving.
        qvrEdytor->CloseEditor(cell, true);
        // Enter, and Tab in a text cell, end editing but keep the selection on the same cell. Tab
        // in another cell moves on, and Shift reverses the direction.
        if (enter)
            return true;
        if (cell && cell->ValueKind == TQvrValueKind::String)
            return true;
        return qvrEdytor->SelectNextCell(!shift, true);
    }
    // Outside editing, only Tab while the report editor has focus moves the selection.
    if (tab && qvrEdytor->hasFocus())
        return qvrEdytor->SelectNextCell(!shift, false);
    return false;
}

// ---------------------------------------------------------------- messages, pages, zoom and options

void TfrmKreator::qvrEdytorMessageDblClick(TQvrReport* report)
{
    // The report already shown, or a null report, is ignored.
    if (!report || report == qvrEdytor->QvrReport())
        return;
    for (QTreeWidgetItemIterator it(tvAktywneDrzewko); *it; ++it)
        if ((*it)->data(0, Qt::UserRole).value<void*>() == report) {
            tvAktywneDrzewko->setCurrentItem(*it);
            ShowReport(report);
            return;
        }
}

void TfrmKreator::qvrEdytorPageChanged(int page)
{
    // Page changes during a report switch are not taken as the user's page.
    if (!SwitchingReport)
        ShownPage = page;
}

// For example, 150 percent gives a factor of 1.5.
void TfrmKreator::ApplyZoom() { qvrEdytor->SetZoom(ZoomPercent / 100.0); }

void TfrmKreator::LoadEditorOptions()
{
    TdmBazaDanych* db = m_services.Database;
    // Without an open database each option takes its fallback, so the editor opens with messages
    // 48 high, no outline, outline width 160 and zoom 100.
    const auto read = [&](const char* name, const char* fallback) {
        const QString def = QString::fromLatin1(fallback);
        return db && db->IsOpen() ? db->ReadSetting(SettingKey(QString::fromLatin1(name)), def) : def;
    };
    qvrEdytor->SetMessageHeight(read("OpcEdytorMessageHeight", "48").toInt());
    qvrEdytor->SetOutlineVisible(read("OpcEdytorOutlineVisible", "0") == QLatin1String("1"));
    qvrEdytor->SetOutlineWidth(read("OpcEdytorOutlineWidth", "160").toInt());
    ZoomPercent = read("OpcEdytorZoom", "100").toInt();
    ApplyZoom();
    if (auto* outline = Panel1->findChild<QToolButton*>(QStringLiteral("btnOutline"))) {
        // Blocking signals keeps the outline button's toggle handler from running while its state
        // is synced.
        const QSignalBlocker block(outline);
        outline->setChecked(qvrEdytor->OutlineVisible());
    }
}

void TfrmKreator::SaveEditorOptions()
{
    TdmBazaDanych* db = m_services.Database;
    // Nothing is written without an open database or before m_shownOnce is set.
    if (!db || !db->IsOpen() || !m_shownOnce)
        return;
    db->WriteSetting(SettingKey(QStringLiteral("OpcEdytorMessageHeight")), QString::number(qvrEdytor->GetMessageHeight()));
    db->WriteSetting(SettingKey(QStringLiteral("OpcEdytorOutlineVisible")),
                     qvrEdytor->OutlineVisible() ? QStringLiteral("1") : QStringLiteral("0"));
    db->WriteSetting(SettingKey(QStringLiteral("OpcEdytorOutlineWidth")), QString::number(qvrEdytor->OutlineWidth()));
    db->WriteSetting(SettingKey(QStringLiteral("OpcEdytorZoom")), QString::number(ZoomPercent));
}

// ---------------------------------------------------------------- the main window's 1% organisation

void TfrmKreator::SetOrganisationKrs(const QString& krs)
{
    // In the wizard the KRS goes to the steps. Only active-declarations mode continues below, and
    // every other mode ignores the call.
    switch (GetMode()) {
    case TFillMethod::Wizard:
        m_steps->PassOrganisationKrs(krs);
        return;
    case TFillMethod::ActiveDeclarations:
        break;
    default:
        return;
    }
    QString name;
    bool found = false;
    // A blank KRS, or no open database, counts as not found.
    if (TdmBazaDanych* db = m_services.Database; db && db->IsOpen() && !krs.trimmed().isEmpty()) {
        QSqlQuery q(db->Database());
        q.prepare(QStringLiteral("SELECT NAZWA FROM SLOW_OPP WHERE KRS = ?"));
        q.addBindValue(krs);
        found = q.exec() && q.next();
        if (found)
            name = q.value(0).toString();
    }
    // An unknown KRS only shows the message and leaves every cell as it was.
    if (!found) {
        m_services.Messages.ShowInformation(
            QStringLiteral("Wpisano nieprawidłowy nr KRS.\r\n\r\nSpróbuj ponownie lub przekaż swój 1% na rzecz "
                           "Organizacji z proponowanej listy."),
            1);
        return;
    }
    TQvrReport* report = qvrEdytor->QvrReport();
    if (!report)
        return;
    const QString form = GetShownFormName();
    // Every row whose form is the shown form gets the KRS, and its goal is emptied.
    for (const OnePercentCells& c : OnePercent)
        if (form == QLatin1String(c.form)) {
            report->FindCell(QString::fromLatin1(c.krs))->SetValueAsString(krs);
            report->FindCell(QString::fromLatin1(c.goal))->SetValueAsString(QString());
        }
    if (m_services.Options.oppListKRSCzyCeleJakoFrazy)
        m_services.Options.oppCelFraza.clear();
    // Data is saved and loaded again before the report is recalculated and redrawn with the new
    // organisation.
    report->SaveData();
    report->LoadData();
    report->Calculate(nullptr);
    qvrEdytor->RefreshReport();
    m_services.Messages.ShowInformation(QStringLiteral("Zmieniono organizację na: ") + name, 1);
}
