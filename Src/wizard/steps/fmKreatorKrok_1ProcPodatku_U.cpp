#include "fmKreatorKrok_1ProcPodatku_U.h"

#include "FormKinds_U.h"
#include "KreatorDane_U.h"
#include "OpcjeProgramu_U.h"
#include "ProgramServices_U.h"
#include "QvrCustomCell.h"
#include "QvrReport.h"
#include "StepBuild_U.h"
#include "TorvanCombo.h"
#include "Validators_U.h"
#include "dmBazaDanych_U.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QSqlQuery>

#include <cmath>

using namespace steps;

namespace {

const QString Prefix = QStringLiteral("fmKreatorKrok_1ProcPodatku_");
const QString Family = QStringLiteral("pit36_36L_37_28_38_39_");

// The 1% cells of a main return.
struct OnePercentCells {
    TFormKind kind;
    const char* code;
    const char* goal;
    const char* krs;
    const char* amount;
    const char* consent;
};

const OnePercentCells Cells[] = {
    {FormKind::PIT36, "pit36", "kom_pit36_cel", "kom_pit36_krs", "kom_pit36_jeden_procent", "kom_pit36_zgoda"},
    {FormKind::PIT37, "pit37", "kom_pit37_cel", "kom_pit37_krs", "kom_pit37_kwta_1_procent", "cb_pit37_zgoda"},
    {FormKind::PIT36L, "pit36L", "kom_pit36L_cel", "kom_pit36L_krs", "kom_pit36L_jeden_procent", "cb_pit36L_zgoda"},
    {FormKind::PIT28, "pit28", "kom_pit28_cel_szczegolowy", "kom_pit28_krs", "kom_pit28_kwota_1procent", "kom_pit28_zgoda"},
    {FormKind::PIT38, "pit38", "kom_pit38_cel", "kom_pit38_krs", "kom_pit38_jeden_procent", "cb_pit38_zgoda"},
    {FormKind::PIT39, "pit39", "kom_pit39_cel_szczegolowy", "kom_pit39_krs", "kom_pit39_jeden_procent", "cb_pit39_zgoda"},
};

const OnePercentCells* cellsOf(int kind)
{
    for (const OnePercentCells& c : Cells)
        if (c.kind == kind)
            return &c;
    return nullptr;
}

const QString DefaultHeading = QStringLiteral("Wpłata 1% podatku na rzecz organizacji pożytku publicznego z deklaracji");

// Whether the organisation dictionary knows the number.
bool krsKnown(TdmBazaDanych* db, const QString& krs)
{
    if (!db || !db->IsOpen())
        return false;
    QSqlQuery q(db->Database());
    q.prepare(QStringLiteral("SELECT 1 FROM SLOW_OPP WHERE KRS = ?"));
    q.addBindValue(krs);
    return q.exec() && q.next();
}

} // namespace

double TfmKreatorKrok_1ProcPodatku::OnePercentOfTax(double taxDue)
{
    const auto grosze = std::llround(taxDue * 100);
    return double(grosze / 1000) / 10.0;
}

TfmKreatorKrok_1ProcPodatku::TfmKreatorKrok_1ProcPodatku()
{
    pan_organizacja = QuestionPanel(*this, Prefix + QStringLiteral("pan_organizacja"));
    fmKreatorKrok_lab_naglowek = Label(pan_organizacja, DefaultHeading, QStringLiteral("fmKreatorKrok_lab_naglowek"));
    QFont bold = fmKreatorKrok_lab_naglowek->font();
    bold.setBold(true);
    fmKreatorKrok_lab_naglowek->setFont(bold);
    QWidget* krsRow = Row(pan_organizacja);
    Label(krsRow, QStringLiteral("Organizacja:"));
    kom_organizacja = Add<TTorvanComboString>(krsRow, Prefix + QStringLiteral("kom_") + Family + QStringLiteral("organizacja"));
    kom_organizacja->setFixedSize(200, 24);
    kom_organizacja->SetButtonVisible(false);
    kom_organizacja->OnExitControl = [this](TTorvanCombo*) { KrsExit(); };
    static_cast<QHBoxLayout*>(krsRow->layout())->addStretch();
    QWidget* goalRow = Row(pan_organizacja);
    Label(goalRow, QStringLiteral("Cel szczegółowy:"));
    lab_cel_fraza = Label(goalRow, QString(), Prefix + QStringLiteral("lab_cel_fraza"));
    lab_cel_fraza->setWordWrap(false);
    kom_cel = Add<QComboBox>(goalRow, Prefix + QStringLiteral("kom_") + Family + QStringLiteral("cel"));
    kom_cel->setEditable(true);
    kom_cel->setMinimumWidth(300);
    static_cast<QHBoxLayout*>(goalRow->layout())->addStretch();
    lab_cel_alfanumeryczny = Label(
        pan_organizacja,
        QStringLiteral("Dla szybszej weryfikacji i księgowania bardzo prosimy nie wpisywać zdrobnień ani słów odmienionych "
                       "przez przypadki jak również słów: dla, na, leczenie, rehabilitacja, itp."),
        Prefix + QStringLiteral("lab_cel_alfanumeryczny"));

    pan_nazwa_organizacji = QuestionPanel(*this, Prefix + QStringLiteral("pan_") + Family + QStringLiteral("nazwa_organizacji"));
    Label(pan_nazwa_organizacji, QStringLiteral("Nazwa organizacji:"));
    ster_nazwa_organizacji = Label(pan_nazwa_organizacji, QString(), Prefix + QStringLiteral("ster_") + Family + QStringLiteral("nazwa_organizacji"));
    ster_nazwa_organizacji->setFixedWidth(500);
    pan_nazwa_organizacji->hide();

    pan_kwota_zgoda = QuestionPanel(*this, Prefix + QStringLiteral("pan_") + Family + QStringLiteral("kwota_zgoda"));
    QWidget* amountRow = Row(pan_kwota_zgoda);
    Label(amountRow, QStringLiteral("Kwota 1% podatku:"));
    kom_jeden_procent = Label(amountRow, QStringLiteral("0"), Prefix + QStringLiteral("kom_") + Family + QStringLiteral("jeden_procent"));
    Label(amountRow, QStringLiteral("zł"));
    static_cast<QHBoxLayout*>(amountRow->layout())->addStretch();
    kom_zgoda = Add<QCheckBox>(pan_kwota_zgoda, Prefix + QStringLiteral("kom_") + Family + QStringLiteral("zgoda"),
                               QStringLiteral("Wyrażam zgodę na przekazanie OPP swojego imienia, nazwiska i adresu wraz z "
                                              "informacją o kwocie 1%."));

    pan_nie_ma_kwoty = QuestionPanel(*this, Prefix + QStringLiteral("pan_") + Family + QStringLiteral("nie_ma_kwoty"));
    Label(pan_nie_ma_kwoty, QStringLiteral("Masz 0zł do przekazania, stąd nie jest dostępny wybór organizacji i numer KRS."));
    pan_wspolfinansowano = QuestionPanel(*this, Prefix + QStringLiteral("pan_") + Family + QStringLiteral("wspolfinansowano"));
    Label(pan_wspolfinansowano, QStringLiteral("Współfinansowano ze środków 1% podatku. "));
    Label(pan_wspolfinansowano, QStringLiteral("Podstawa prawna: Zgodnie z Rozporządzeniem  MRPiPS z dnia 22 czerwca 2016 "
                                               "roku – Dz. U. z 4 lipca 2016 .poz. 973"));
}

QString TfmKreatorKrok_1ProcPodatku::GetStepCaption() const
{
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
        return {};
    }
}

TQvrReport* TfmKreatorKrok_1ProcPodatku::TargetForm() const
{
    const std::uint8_t person = FormKind == FormKind::PIT36 || FormKind == FormKind::PIT37 ? 1 : Person;
    return steps::FormOf(*this, FormKind, person);
}

QString TfmKreatorKrok_1ProcPodatku::FormKrs() const
{
    const QString krs = kom_organizacja->Value().trimmed();
    return krs.isEmpty() ? QString() : PadLeft(krs, u'0', 10);
}

void TfmKreatorKrok_1ProcPodatku::PrepareControls()
{
    TwzfmKreatorKrok::PrepareControls();
    const TOpcjeProgramu& o = Data->Services().Options;
    lab_cel_alfanumeryczny->setVisible(o.oppCelCzyAlphaNumericWithSpace);
    QString heading = o.oppJedenProcentNaglowek.isEmpty() ? DefaultHeading : o.oppJedenProcentNaglowek;
    if (const OnePercentCells* c = cellsOf(FormKind)) {
        heading += u' ' + FormDisplayNames[c->kind];
        if (FormKind != FormKind::PIT36 && FormKind != FormKind::PIT37)
            heading += Person == 1 ? QStringLiteral(" podatnika") : QStringLiteral(" małżonka");
    }
    fmKreatorKrok_lab_naglowek->setText(heading);
    RefreshAmountAndName();

    // One organisation of the installation: its number stands fixed. Any
    // other installation lets the user type the number of the organisation.
    const bool single = o.oppRodzajKRS != QLatin1String("wiele") && !o.oppNrKRS.trimmed().isEmpty();
    const bool editable = o.oppCzyKRSEdytowalnyWracajacyResztaUkryta
                          || o.oppCzyKRSEdytowalnyWracajacyUpartyResztaUkrytaZKreatorem
                          || o.oppCzyKRSEdytowalnyWracajacyNieupartyResztaUkrytaZKreatorem;
    kom_organizacja->setEnabled(editable || !single);
    kom_cel->setEnabled(o.oppRodzajCel != QLatin1String("staly"));
    if (o.oppCelCzyLista) {
        const QString goal = kom_cel->currentText();
        kom_cel->clear();
        kom_cel->addItems(o.oppCelLista);
        kom_cel->setEditText(goal);
    }
    const bool phrase = !o.oppCelFraza.isEmpty()
                        && (o.oppCzyFrazaDlaWszystkich || FormKrs() == PadLeft(o.oppNrKRS, u'0', 10, true));
    lab_cel_fraza->setText(phrase ? o.oppCelFraza : QString());
    lab_cel_fraza->setVisible(phrase);

    pan_nie_ma_kwoty->hide();
    const double amount = ParseAmount(kom_jeden_procent->text());
    const bool something = amount > 0;
    pan_organizacja->setVisible(something);
    pan_kwota_zgoda->setVisible(something);
    pan_wspolfinansowano->setVisible(something && o.czyInformacjaProgramWspolfinansowanoKreator);
    if (!something)
        pan_nazwa_organizacji->hide();
    pan_nie_ma_kwoty->setVisible(!something);
    m_krsAtEntry = kom_organizacja->Value();
}

void TfmKreatorKrok_1ProcPodatku::SetDefaults()
{
    TwzfmKreatorKrok::SetDefaults();
    const TOpcjeProgramu& o = Data->Services().Options;
    const TOpenSetState& openSet = Data->Services().OpenSet;
    TKreatorDaneNode* g = Data->GetGlobalNode();
    if (!o.oppCzyKRSEdytowalnyWracajacyResztaUkryta) {
        if (o.oppCzyMorowyWyborKRS)
            kom_organizacja->SetValue(o.oppMorowyCzyDomyslnyNieNaLiscie ? o.oppNrKRS : openSet.RotatedKrs);
        else if (o.oppCzyLosowyKRSInicjujacy)
            kom_organizacja->SetValue(openSet.NewSetKrs);
        else if (!o.oppNrKRS.trimmed().isEmpty())
            kom_organizacja->SetValue(o.oppNrKRS);
        kom_zgoda->setChecked(o.oppCzyZgoda);
        if (!o.oppCel.trimmed().isEmpty())
            kom_cel->setEditText(o.oppCel);
    } else if (g->GetString(QStringLiteral("procentInforValkorKRS")).isEmpty()) {
        // The installation keeps the choice in the set: the default
        // organisation, stored at once.
        if (!o.oppNrKRS.trimmed().isEmpty())
            kom_organizacja->SetValue(o.oppNrKRS);
        kom_zgoda->setChecked(o.oppCzyZgoda);
        const bool phrase = !o.oppCelFraza.isEmpty() && kom_organizacja->Value() == o.oppNrKRS;
        g->SetString(QStringLiteral("procentInforValkorKRS"), kom_organizacja->Value());
        g->SetString(QStringLiteral("procentInforValkorCel"),
                     phrase ? o.oppCelFraza + u' ' + kom_cel->currentText() : kom_cel->currentText());
        g->SetBool(QStringLiteral("procentInforValkorZgoda"), kom_zgoda->isChecked());
    } else {
        kom_organizacja->SetValue(g->GetString(QStringLiteral("procentInforValkorKRS")));
        QString goal = g->GetString(QStringLiteral("procentInforValkorCel"));
        if (!o.oppCelFraza.isEmpty() && goal.startsWith(o.oppCelFraza + u' '))
            goal = goal.mid(o.oppCelFraza.size() + 1);
        kom_cel->setEditText(goal);
        kom_zgoda->setChecked(g->GetBool(QStringLiteral("procentInforValkorZgoda")));
    }
    RefreshAmountAndName();
}

void TfmKreatorKrok_1ProcPodatku::RefreshAmountAndName()
{
    const OnePercentCells* c = cellsOf(FormKind);
    if (TQvrReport* form = c ? TargetForm() : nullptr) {
        const double tax = form->FindCell(QStringLiteral("kom_%1_podatek_nalezny").arg(QString::fromLatin1(c->code)))->GetValueAsFloat();
        kom_jeden_procent->setText(FormatAmount(OnePercentOfTax(tax), 2, false));
    }
    const QString krs = FormKrs();
    if (krs.isEmpty()) {
        pan_nazwa_organizacji->hide();
    } else if (TdmBazaDanych* db = Data->Services().Database; db && db->IsOpen()) {
        QSqlQuery q(db->Database());
        q.prepare(QStringLiteral("SELECT NAZWA FROM SLOW_OPP WHERE KRS = ?"));
        q.addBindValue(krs);
        if (q.exec() && q.next()) {
            const TOpcjeProgramu& o = Data->Services().Options;
            const bool single = o.oppRodzajKRS != QLatin1String("wiele");
            ster_nazwa_organizacji->setText(single && !o.oppKRSNazwaWyswietlana.trimmed().isEmpty()
                                                ? o.oppKRSNazwaWyswietlana
                                                : q.value(0).toString());
            pan_nazwa_organizacji->show();
        }
    }
    if (Data->Services().Options.czyUkrycNazweOPP)
        pan_nazwa_organizacji->hide();
}

void TfmKreatorKrok_1ProcPodatku::KrsExit()
{
    const TOpcjeProgramu& o = Data->Services().Options;
    TMessageBox& messages = Data->Services().Messages;
    TdmBazaDanych* db = Data->Services().Database;
    const QString typed = kom_organizacja->Value().trimmed();
    const bool known = !typed.isEmpty() && krsKnown(db, PadLeft(typed, u'0', 10));
    if (o.oppCzyKRSEdytowalnyWracajacyUpartyResztaUkrytaZKreatorem) {
        if (!known) {
            messages.ShowInformation(QStringLiteral("Wpisano nieistniejący nr KRS.\r\n\r\nZostanie przywrócony domyślny."), 1);
            kom_organizacja->SetValue(o.oppNrKRS.trimmed());
        } else {
            kom_organizacja->SetValue(PadLeft(typed, u'0', 10));
        }
    } else if ((o.oppCzyKRSEdytowalnyWracajacyResztaUkryta || o.oppCzyKRSEdytowalnyWracajacyNieupartyResztaUkrytaZKreatorem)
               && !typed.isEmpty() && !known) {
        messages.ShowInformation(QStringLiteral("Wpisano nieistniejący nr KRS.\r\n\r\nZostanie przywrócony poprzedni."), 1);
        kom_organizacja->SetValue(m_krsAtEntry.trimmed());
    } else if (o.oppCzyKRSEdytowalnyWracajacyResztaUkryta && typed.isEmpty() && o.oppCzyKRSPustyNieprawidlowy) {
        messages.ShowInformation(QStringLiteral("Nie podano numeru KRS.\r\n\r\nZostanie przywrócony poprzedni."), 1);
        kom_organizacja->SetValue(m_krsAtEntry);
    } else if (o.oppCzyKRSListaLosowaCzyszczonyFiltr) {
        kom_cel->setEditText(typed == o.oppNrKRS.trimmed() ? o.oppCel : QString());
    }
    m_krsAtEntry = kom_organizacja->Value();
    RefreshAmountAndName();
}

void TfmKreatorKrok_1ProcPodatku::ApplyOrganisationKrs(const QString& krs)
{
    TMessageBox& messages = Data->Services().Messages;
    if (krs.trimmed().isEmpty() || !krsKnown(Data->Services().Database, krs)) {
        messages.ShowInformation(QStringLiteral("Wpisano nieprawidłowy nr KRS.\r\n\r\nSpróbuj ponownie lub przekaż swój "
                                                "1% na rzecz Organizacji z proponowanej listy."),
                                 1);
        return;
    }
    if (krs == kom_organizacja->Value())
        return;
    kom_organizacja->SetValue(krs);
    RefreshAmountAndName();
    messages.ShowInformation(QStringLiteral("Zmieniono organizację na: ") + ster_nazwa_organizacji->text(), 1);
}

void TfmKreatorKrok_1ProcPodatku::TransferToForms()
{
    TwzfmKreatorKrok::TransferToForms();
    const OnePercentCells* c = cellsOf(FormKind);
    TQvrReport* form = c ? TargetForm() : nullptr;
    if (!form)
        return;
    const bool passOver = Data->Services().Options.oppCzyKRSEdytowalnyWracajacyResztaUkryta;
    RefreshAmountAndName();
    QString goal;
    if (!pan_organizacja->isHidden() || passOver)
        goal = lab_cel_fraza->text().trimmed().isEmpty() ? kom_cel->currentText()
                                                         : lab_cel_fraza->text() + u' ' + kom_cel->currentText();
    WriteText(form, QString::fromLatin1(c->goal), goal);
    WriteText(form, QString::fromLatin1(c->krs), FormKrs());
    form->FindCell(QString::fromLatin1(c->amount))->SetValueAsFloat(ParseAmount(kom_jeden_procent->text()));
    WriteFlag(form, QString::fromLatin1(c->consent), kom_zgoda->isChecked() && (!pan_kwota_zgoda->isHidden() || passOver));
    if (passOver)
        form->SaveData();
}

ZEN_REGISTER_STEP_CLASS(TfmKreatorKrok_1ProcPodatku);
