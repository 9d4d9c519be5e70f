/*
 * One card of a special branch of agricultural production, run alone or in a partnership as chosen
 * at construction: a header with the remove button, a data panel (place, kind of production,
 * branch name with its number and unit, size and, for a partnership, the share) and a panel of
 * income and costs. Cards share the PIT/DS annexes three to an annex, CardNumber choosing both the
 * annex and the row. When the branch table has rows the name is picked from a drop-down list and
 * LookUpBranch shows the number and unit the table gives; without rows the number is typed and
 * written as typed.
 */
#include "DzialRolnyKarta_U.h"

#include "FormKinds_U.h"
#include "IncomeCards_U.h"
#include "ProgramServices_U.h"
#include "QvrReport.h"
#include "StepBuild_U.h"
#include "TorvanButton.h"
#include "TorvanCombo.h"
#include "dmBazaDanych_U.h"
#include "fmKreatorKrok_DzialySpecjalneProdukcjiRolnej_U.h"
#include "frmDzialyRolneBrow_U.h"
#include "frmKreator_U.h"
#include "wzForma_U.h"

#include <QGridLayout>
#include <QLineEdit>
#include <QSpinBox>
#include <QSqlQuery>
#include <QVariant>

using namespace steps;

namespace {

// Example: card 4 goes to annex index 4 / 3 = 1, row 4 % 3 + 1 = 2.
constexpr int BranchesPerAnnex = 3;

// A caption and its field in the next row of the grid.
template <class T>
T* gridField(QGridLayout* g, QWidget* parent, const QString& caption, T* field)
{
    // Each call puts its caption and field in the row after those the grid holds, so rows appear
    // in the order of the calls.
    const int row = g->rowCount();
    g->addWidget(new QLabel(caption, parent), row, 0);
    g->addWidget(field, row, 1);
    return field;
}

TTorvanComboFloat* amountField(QWidget* parent, const QString& name, int decimals)
{
    auto* c = new TTorvanComboFloat(parent);
    c->setObjectName(name);
    c->SetDecimalPlaces(decimals);
    c->setFixedSize(160, 24);
    return c;
}

} // namespace

TDzialRolnyKarta::TDzialRolnyKarta(const QString& prefix, bool partnership) : m_partnership(partnership)
{
    QFrame* header = QuestionPanel(*this, prefix + QStringLiteral("pan_naglowek"));
    QWidget* buttons = Row(header);
    ster_usun_karte = Add<TTorvanButton>(buttons, prefix + QStringLiteral("ster_usun_karte"), QStringLiteral("Usuń kartę"));
    static_cast<QHBoxLayout*>(buttons->layout())->addStretch();

    pan_pitDS_dzial_dane = QuestionPanel(
        *this, prefix + QStringLiteral("pan_pitDS_dzial_dane"),
        partnership ? QStringLiteral("Podaj dane działu specjalnego produkcji rolnej prowadzonego w formie spółki:")
                    : QStringLiteral("Podaj dane działu specjalnego produkcji rolnej prowadzonego indywidualnie:"));
    QWidget* grid = new QWidget(pan_pitDS_dzial_dane);
    auto* g = new QGridLayout(grid);
    g->setContentsMargins(0, 0, 0, 0);
    // Both grids give column 0 at least 230, so the fields of the two panels line up.
    g->setColumnMinimumWidth(0, 230);
    pan_pitDS_dzial_dane->layout()->addWidget(grid);
    auto edit = [&](const QString& rest, int length) {
        auto* e = new QLineEdit(grid);
        e->setObjectName(prefix + rest);
        e->setMaxLength(length);
        e->setMinimumWidth(200);
        e->setMaximumWidth(380);
        return e;
    };
    kom_pitDS_dzial_miejsce = gridField(g, grid, QStringLiteral("Miejsce prowadzenia działu (adres):"),
                                        edit(QStringLiteral("kom_pitDS_dzial_miejsce"), 100));
    kom_pitDS_dzial_rodzaj = gridField(g, grid, QStringLiteral("Rodzaj produkcji:"), edit(QStringLiteral("kom_pitDS_dzial_rodzaj"), 127));

    QWidget* branch = new QWidget(grid);
    auto* branchLine = new QHBoxLayout(branch);
    branchLine->setContentsMargins(0, 0, 0, 0);
    ster_pitDS_dzial_numer = new TTorvanComboString(branch);
    ster_pitDS_dzial_numer->setObjectName(prefix + QStringLiteral("ster_pitDS_dzial_numer"));
    ster_pitDS_dzial_numer->setFixedWidth(220);
    branchLine->addWidget(ster_pitDS_dzial_numer);
    kom_pitDS_dzial_numer = new QLabel(branch);
    kom_pitDS_dzial_numer->setObjectName(prefix + QStringLiteral("kom_pitDS_dzial_numer"));
    branchLine->addWidget(kom_pitDS_dzial_numer);
    branchLine->addStretch();
    gridField(g, grid, QStringLiteral("Numer działu:"), branch);
    lab_pitDS_dzial_numer_brak_slownika = new QLabel(
        QStringLiteral("Program nie zawiera listy działów specjalnych produkcji rolnej: wpisz numer działu."),
        grid);
    lab_pitDS_dzial_numer_brak_slownika->setObjectName(prefix + QStringLiteral("lab_pitDS_dzial_numer_brak_slownika"));
    lab_pitDS_dzial_numer_brak_slownika->setWordWrap(true);
    // The note sits under the number's field, in column 1 of a row of its own; PrepareControls
    // shows it only without a dictionary.
    g->addWidget(lab_pitDS_dzial_numer_brak_slownika, g->rowCount(), 1);

    QWidget* size = new QWidget(grid);
    auto* sizeLine = new QHBoxLayout(size);
    sizeLine->setContentsMargins(0, 0, 0, 0);
    // The size takes 2 decimals, the share below takes 6.
    kom_pitDS_dzial_rozmiar = amountField(size, prefix + QStringLiteral("kom_pitDS_dzial_rozmiar"), 2);
    sizeLine->addWidget(kom_pitDS_dzial_rozmiar);
    ster_pitDS_dzial_rozmiar_jednostka = new QLabel(size);
    ster_pitDS_dzial_rozmiar_jednostka->setObjectName(prefix + QStringLiteral("ster_pitDS_dzial_rozmiar_jednostka"));
    sizeLine->addWidget(ster_pitDS_dzial_rozmiar_jednostka);
    sizeLine->addStretch();
    gridField(g, grid, QStringLiteral("Rozmiar:"), size);

    if (partnership) {
        QWidget* share = new QWidget(grid);
        auto* shareLine = new QHBoxLayout(share);
        shareLine->setContentsMargins(0, 0, 0, 0);
        kom_pitDS_dzial_udzial = amountField(share, prefix + QStringLiteral("kom_pitDS_dzial_udzial"), 6);
        // The share is a percentage, limited to 0..100.
        kom_pitDS_dzial_udzial->SetMinValue(0);
        kom_pitDS_dzial_udzial->SetMaxValue(100);
        shareLine->addWidget(kom_pitDS_dzial_udzial);
        shareLine->addWidget(new QLabel(QStringLiteral("%"), share));
        shareLine->addStretch();
        gridField(g, grid, QStringLiteral("Udział:"), share);
    }
    // Column 2 takes the width left over, keeping captions and fields at the left.
    g->setColumnStretch(2, 1);

    pan_pitDS_dzial_przych_koszt = QuestionPanel(
        *this, prefix + QStringLiteral("pan_pitDS_dzial_przych_koszt"),
        QStringLiteral("Podaj kwoty z ustalenia dochodu wykonanego po zamknięciu księgi przychodów i rozchodów:"));
    QWidget* amounts = new QWidget(pan_pitDS_dzial_przych_koszt);
    auto* a = new QGridLayout(amounts);
    a->setContentsMargins(0, 0, 0, 0);
    a->setColumnMinimumWidth(0, 230);
    a->setColumnStretch(2, 1);
    pan_pitDS_dzial_przych_koszt->layout()->addWidget(amounts);
    kom_pitDS_dzial_przychod = gridField(a, amounts, QStringLiteral("Kwota przychodu:"),
                                         amountField(amounts, prefix + QStringLiteral("kom_pitDS_dzial_przychod"), 2));
    kom_pitDS_dzial_koszt = gridField(a, amounts, QStringLiteral("Kwota kosztów uzyskania przychodu:"),
                                      amountField(amounts, prefix + QStringLiteral("kom_pitDS_dzial_koszt"), 2));

    // Leaving the field looks the name up, so the number and unit follow the name typed or picked.
    ster_pitDS_dzial_numer->OnExitControl = [this](TTorvanCombo*) { LookUpBranch(); };
    // A branch picked in the list shows its number at once.
    ster_pitDS_dzial_numer->OnCalculateValue = [this](TTorvanCombo*) { LookUpBranch(); };
    connect(ster_usun_karte, &QPushButton::clicked, this, [this] { RemoveCard(); });
}

QString TDzialRolnyKarta::CardCaption(const QString& word) const
{
    // CardNumber counts from 0, so card 0 is captioned 1; the person prefix and the return's
    // display name in parentheses follow, and trimmed drops spaces at the ends.
    return (QString::number(CardNumber + 1) + word + PersonPrefix(*this) + u'(' + FormDisplayNames[FormKind] + u')')
        .trimmed();
}

void TDzialRolnyKarta::WireControls()
{
    TwzfmKreatorKrok::WireControls();
    // Without a host or a database no list is made; a list already set is kept, so wiring again
    // does not make a second one.
    if (!Host || !Host->Services().Database || ster_pitDS_dzial_numer->DropDownForm())
        return;
    auto* list = TwzForma::CreateDropDown<TfrmDzialyRolneBrow>(this, QString(), ster_pitDS_dzial_numer,
                                                               Host->Services().Modal, Host->Services().Messages,
                                                               *Host->Services().Database);
    // In the wizard the list hands back the branch's name.
    list->WizardMethod = [] { return true; };
    ster_pitDS_dzial_numer->SetDropDownForm(list);
}

void TDzialRolnyKarta::PrepareControls()
{
    TwzfmKreatorKrok::PrepareControls();
    // Only PIT-36 and PIT-36L cards show the data panels; CardAnnex finds no annex for other kinds
    // either.
    const bool shown = FormKind == FormKind::PIT36 || FormKind == FormKind::PIT36L;
    pan_pitDS_dzial_dane->setVisible(shown);
    pan_pitDS_dzial_przych_koszt->setVisible(shown);
    // Without a dictionary the name is typed; with one it is picked.
    m_dictionary = false;
    if (Host && Host->Services().Database) {
        QSqlQuery q(Host->Services().Database->Database());
        // A failed query and an empty table both count as no dictionary.
        m_dictionary = q.exec(QStringLiteral("SELECT COUNT(*) FROM SLOW_DZIAROL")) && q.next() && q.value(0).toInt() > 0;
    }
    // With a dictionary the name can only be picked from the list, whose button shows only then.
    ster_pitDS_dzial_numer->SetEditReadOnly(m_dictionary);
    ster_pitDS_dzial_numer->SetButtonVisible(m_dictionary);
    lab_pitDS_dzial_numer_brak_slownika->setVisible(!m_dictionary);
    // Refreshes number and unit for the name already in the field.
    LookUpBranch();
}

void TDzialRolnyKarta::LookUpBranch()
{
    // Cleared first, so an empty name, a missing database or a name the table lacks leaves both
    // empty.
    kom_pitDS_dzial_numer->clear();
    ster_pitDS_dzial_rozmiar_jednostka->clear();
    const QString name = ster_pitDS_dzial_numer->Value();
    if (name.isEmpty() || !Host || !Host->Services().Database)
        return;
    QSqlQuery q(Host->Services().Database->Database());
    // Several rows with one name give the one with the lowest ID.
    q.prepare(QStringLiteral("SELECT NUMER, JEDNOSTKA FROM SLOW_DZIAROL WHERE NAZWA = ? ORDER BY ID LIMIT 1"));
    q.addBindValue(name);
    if (q.exec() && q.next()) {
        kom_pitDS_dzial_numer->setText(q.value(0).toString());
        ster_pitDS_dzial_rozmiar_jednostka->setText(q.value(1).toString());
    }
}

TQvrReport* TDzialRolnyKarta::CardAnnex() const
{
    // A PIT-36 card belongs to person 1's PIT-36, the joint return, while a PIT-36L card belongs
    // to its own person's return.
    TQvrReport* form = FormKind == FormKind::PIT36    ? FormOf(FormKind::PIT36, 1)
                       : FormKind == FormKind::PIT36L ? FormOf(FormKind::PIT36L, Person)
                                                      : nullptr;
    if (!form)
        return nullptr;
    // The annex of this card's person and of the card's group of three; a negative index means
    // there is none.
    const int i = form->Annexes()->Find(FormKind::PITDS, Person, CardNumber / BranchesPerAnnex);
    return i < 0 ? nullptr : form->Annexes()->GetItem(i);
}

void TDzialRolnyKarta::TransferToForms()
{
    TwzfmKreatorKrok::TransferToForms();
    TQvrReport* annex = CardAnnex();
    if (!annex)
        return;
    // Example: a partnership card with CardNumber 4 writes row 2, its address into
    // kom_pitDS_adres_dspr_spo_2.
    const QString r = QString::number(CardNumber % BranchesPerAnnex + 1);
    const QString kind = m_partnership ? QStringLiteral("_dspr_spo_") : QStringLiteral("_dspr_sam_");
    auto cell = [&](const char* stem) { return QStringLiteral("kom_pitDS_") + QLatin1String(stem) + kind + r; };
    WriteText(annex, cell("adres"), kom_pitDS_dzial_miejsce->text());
    WriteText(annex, cell("rodzaj"), kom_pitDS_dzial_rodzaj->text());
    // The number the dictionary gives for the name; without a dictionary the
    // number as typed. A name the dictionary does not hold leaves the cell.
    const QString number = m_dictionary ? kom_pitDS_dzial_numer->text() : ster_pitDS_dzial_numer->Value().trimmed();
    if (!number.isEmpty())
        WriteText(annex, cell("numer"), number);
    WriteCell(annex, cell("rozmiar"), kom_pitDS_dzial_rozmiar->Value());
    // A partnership's income and costs go to the cells ending in _l, beside its share.
    if (m_partnership) {
        WriteCell(annex, cell("udzial"), kom_pitDS_dzial_udzial->Value());
        WriteCell(annex, cell("przychod_l"), kom_pitDS_dzial_przychod->Value());
        WriteCell(annex, cell("koszt_l"), kom_pitDS_dzial_koszt->Value());
    } else {
        WriteCell(annex, cell("przychod"), kom_pitDS_dzial_przychod->Value());
        WriteCell(annex, cell("koszt"), kom_pitDS_dzial_koszt->Value());
    }
}

void TDzialRolnyKarta::ClearCardFromForms()
{
    // Every card of the family clears its row before the cards are numbered
    // again; each writes its row anew afterwards, so the row of the highest
    // number no longer keeps the removed card's branch.
    TQvrReport* annex = CardAnnex();
    if (!annex)
        return;
    const QString r = QString::number(CardNumber % BranchesPerAnnex + 1);
    const QString kind = m_partnership ? QStringLiteral("_dspr_spo_") : QStringLiteral("_dspr_sam_");
    for (const char* stem : {"adres", "rodzaj", "numer"})
        WriteText(annex, QStringLiteral("kom_pitDS_") + QLatin1String(stem) + kind + r, QString());
    // The same cells TransferToForms writes, text emptied and amounts zeroed, including the number
    // that TransferToForms skips when empty.
    QStringList amounts = {QStringLiteral("rozmiar")};
    if (m_partnership)
        amounts << QStringLiteral("udzial") << QStringLiteral("przychod_l") << QStringLiteral("koszt_l");
    else
        amounts << QStringLiteral("przychod") << QStringLiteral("koszt");
    for (const QString& stem : amounts)
        WriteCell(annex, QStringLiteral("kom_pitDS_") + stem + kind + r, 0);
    annex->SaveData();
}

void TDzialRolnyKarta::RemoveCard()
{
    // The owning step is looked up at each removal; without it nothing is removed.
    auto* owner = qobject_cast<TfmKreatorKrok_DzialySpecjalneProdukcjiRolnej*>(
        FindStep(*this, QStringLiteral("fmKreatorKrok_DzialySpecjalneProdukcjiRolnej"), 0));
    if (!owner)
        return;
    // The counter passed is that of this card's family: the same partnership flag, form kind and
    // person.
    List->RemoveCard(IndexInList(), owner->IndexInList(), owner->Counter(m_partnership, FormKind, Person), false);
}
