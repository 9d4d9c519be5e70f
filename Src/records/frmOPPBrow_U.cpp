/*
 * A browser of public-benefit organisations over SLOW_OPP, shaped by the installation options in
 * TProgramServices. Setup may narrow the rows to a configured KRS list, choose the button set and
 * rename organisations in the table. Each showing clears the filter and lands either on the
 * configured KRS or on a random row. Adding and changing rows run TfrmOPPEdytor modally while
 * HoldOpen keeps a dropped-down list open, then write through InsertOpp or UpdateOpp and reselect
 * the row by ID.
 */
#include "frmOPPBrow_U.h"

#include "OppFilter_U.h"
#include "OppSlownik_U.h"
#include "PorownanieTekstu_U.h"
#include "ProgramServices_U.h"
#include "TorvanButton.h"
#include "TorvanCombo.h"
#include "TorvanDBGrid.h"
#include "TorvanDataSet.h"
#include "dmBazaDanych_U.h"
#include "frmOPPEdytor_U.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QRandomGenerator>
#include <QSqlQuery>

TfrmOPPBrow::TfrmOPPBrow(TProgramServices& services, QWidget* parent)
    : TDictionaryBrowser(services.Modal, services.Messages, *services.Database,
                         QStringLiteral("Lista Organizacji Pożytku Publicznego"), parent),
      m_services(services)
{
    setObjectName(QStringLiteral("frmOPPBrow"));
    resize(760, 529 + 26);
    lblBrakOPP = new QLabel(QStringLiteral("W przypadku braku wybranej organizacji na liście skorzystaj z funkcji DODAJ."),
                            pnlFiltr);
    lblBrakOPP->setObjectName(QStringLiteral("lblBrakOPP"));
    lblBrakOPP->setStyleSheet(QStringLiteral("color:#132852"));
    // These casts need the filter and button panels' layouts to be QHBoxLayout. The skip link goes
    // first in the button row and stays hidden until FormShow reads its option.
    static_cast<QHBoxLayout*>(pnlFiltr->layout())->addWidget(lblBrakOPP);
    labPozostawPusty = new QLabel(QStringLiteral("<a href=\"#\">Pomiń wybór KRS i pozostaw pole puste</a>"),
                                  pnlPrzyciskiWybor);
    labPozostawPusty->setObjectName(QStringLiteral("labPozostawPusty"));
    labPozostawPusty->setCursor(Qt::PointingHandCursor);
    static_cast<QHBoxLayout*>(pnlPrzyciskiWybor->layout())->insertWidget(0, labPozostawPusty);
    labPozostawPusty->hide();
    connect(labPozostawPusty, &QLabel::linkActivated, this, &TfrmOPPBrow::labPozostawPustyClick);
    SetupDataSource();
}

void TfrmOPPBrow::SetupDataSource()
{
    const TOpcjeProgramu& o = m_services.Options;
    SetupDictionary(QStringLiteral("SLOW_OPP"),
                    {QStringLiteral("ID"), QStringLiteral("KRS"), QStringLiteral("NAZWA"), QStringLiteral("MIASTO")});
    EditorClass = &TfrmOPPEdytor::staticMetaObject;
    grdDane->SetColumn(QStringLiteral("ID"), QString(), 0);
    grdDane->SetColumn(QStringLiteral("KRS"), QStringLiteral("KRS"), 100);
    grdDane->SetColumn(QStringLiteral("NAZWA"), QStringLiteral("Nazwa"), 470);
    grdDane->SetColumn(QStringLiteral("MIASTO"), QStringLiteral("Miasto"), 150);
    FilterFields = {QStringLiteral("KRS"), QStringLiteral("NAZWA"), QStringLiteral("MIASTO")};
    PickedField = QStringLiteral("KRS");
    // The limited list holds the installation's numbers only; the values
    // are bound, never pasted into the statement.
    if (o.oppRodzajKRS == QLatin1String("wiele") && o.oppCzyListaKRS && !o.oppKRSFilterValues.isEmpty()) {
        QStringList marks;
        QVariantList values;
        for (const QString& krs : o.oppKRSFilterValues) {
            marks << QStringLiteral("?");
            values << krs;
        }
        // For three numbers this gives "KRS IN (?,?,?)" with the three values bound in order.
        DataSet()->SetBaseCondition(QStringLiteral("KRS IN (") + marks.join(u',') + u')', values);
    }
    const bool editable = OppListEditable(o);
    SetButtons(editable ? 11 : 8);
    lblBrakOPP->setVisible(editable);
    if (!o.oppKRSNazwy.isEmpty())
        ApplyConfiguredNames();
}

void TfrmOPPBrow::ApplyConfiguredNames()
{
    TdmBazaDanych* db = m_services.Database;
    if (!db || !db->IsOpen())
        return;
    for (const QString& pair : m_services.Options.oppKRSNazwy.split(u';', Qt::SkipEmptyParts)) {
        // Options hold "KRS#name" pairs separated by semicolons. A pair without exactly one "#",
        // such as "1#a#b", is passed over. Only the KRS is trimmed; the name is written as given.
        const QStringList parts = pair.split(u'#');
        if (parts.size() != 2)
            continue;
        QSqlQuery q(db->Database());
        q.prepare(QStringLiteral("UPDATE SLOW_OPP SET NAZWA = ? WHERE KRS = ?"));
        q.addBindValue(parts[1]);
        q.addBindValue(parts[0].trimmed());
        q.exec();
    }
}

void TfrmOPPBrow::FormShow()
{
    TDictionaryBrowser::FormShow();
    PositionOnShow();
    const TOpcjeProgramu& o = m_services.Options;
    grdDane->SetColumn(QStringLiteral("MIASTO"), QStringLiteral("Miasto"), o.czyOkrycKolumneMiastoNaLiscieOPP ? 0 : 150);
    // Reset on each showing, so a skip chosen last time does not empty the next pick.
    LeaveKrsEmpty = false;
    labPozostawPusty->setVisible(o.oppKRSPominWyborPozostawPusty);
}

void TfrmOPPBrow::PositionOnShow()
{
    const TOpcjeProgramu& o = m_services.Options;
    if (!IsDataOpen())
        OpenData();
    {
        // The blocker keeps the clearing from emitting the edit's signals; the empty filter is
        // then applied once, explicitly.
        const QSignalBlocker quiet(edtFiltr);
        edtFiltr->clear();
    }
    ApplyFilter(QString());
    if (o.oppListaKRSCzyDomyslnaWymuszaZaznaczenieNaLiscie && !o.oppNrKRS.isEmpty()) {
        grdDane->SetCurrentRow(DataSet()->FindRow(QStringLiteral("KRS"), o.oppNrKRS));
        return;
    }
    // The general filter narrows the list where the installation gives one.
    if (o.oppCzyKRSListaLosowaCzyszczonyFiltr && !o.oppKRSFiltrOgolny.isEmpty()
        && !(o.oppRodzajKRS == QLatin1String("wiele") && o.oppCzyListaKRS)) {
        TOppFilter general;
        if (ParseOppGeneralCondition(o.oppKRSFiltrOgolny, general))
            DataSet()->SetBaseCondition(general.sql, general.values);
        DataSet()->Refresh();
    }
    DataSet()->FetchAll();
    const int rows = DataSet()->rowCount();
    // Every row is fetched first, so the draw covers the whole list. With 40 rows any index from 0
    // to 39 can come up; an empty list leaves no row current (-1).
    grdDane->SetCurrentRow(rows > 0 ? int(QRandomGenerator::global()->bounded(rows)) : -1);
}

QString TfrmOPPBrow::GetPickedText()
{
    if (LeaveKrsEmpty)
        return {};
    return TDictionaryBrowser::GetPickedText();
}

void TfrmOPPBrow::labPozostawPustyClick()
{
    // A pick of no organisation: confirmed also on an empty list.
    LeaveKrsEmpty = true;
    Picked = true;
    TTorvanCombo* combo = DropDownCombo();
    // When the list drops down from a combo, the result is prepared before the drop-down closes.
    // The last line then sets mrOk if the window is still shown or no OK result is recorded yet.
    if (combo && isVisible()) {
        PrepareModalResult(mrOk);
        combo->CloseDropDown();
    }
    if (isVisible() || ModalResult() != mrOk)
        SetModalResult(mrOk);
}

bool TfrmOPPBrow::RunEditor(QString& name, QString& krs, bool newRecord)
{
    TfrmOPPEdytor editor(m_services.Modal, m_services.Messages, this);
    editor.IsNewRecord = newRecord;
    editor.edtNazwa->setText(name);
    editor.edtKRS->setText(krs);
    editor.ShowModal();
    // A cancelled editor leaves name and krs exactly as they came in.
    if (!editor.Confirmed)
        return false;
    // The name is trimmed, but the KRS is kept as typed.
    name = editor.edtNazwa->text().trimmed();
    krs = editor.edtKRS->text();
    return true;
}

namespace {

// The list stays open under its editor and its messages when it drops down
// from a field.
struct HoldOpen {
    // The counter stays raised for the object's lifetime, so every return path of AddRecord and
    // EditRecord lowers it again.
    explicit HoldOpen(TwzForma& w) : window(w) { ++window.DropDownHold; }
    ~HoldOpen() { --window.DropDownHold; }
    TwzForma& window;
};

} // namespace

void TfrmOPPBrow::AddRecord()
{
    const HoldOpen hold(*this);
    QString name;
    QString krs;
    if (!RunEditor(name, krs, true))
        return;
    qint64 id = -1;
    QString error;
    // The KRS is padded by PadKrs before storing, unlike in EditRecord. On failure the user sees
    // the error text and the list is left as it was.
    if (!InsertOpp(m_database, name, PadKrs(krs), &id, &error)) {
        m_messages.ShowInformation(QStringLiteral("Nie udało się zapisać danych w bazie.\r\n") + error, 0);
        return;
    }
    // The new organisation is shown whatever the filter held.
    {
        const QSignalBlocker quiet(edtFiltr);
        edtFiltr->clear();
    }
    ApplyFilter(QString());
    RefreshData();
    // Every row is fetched before the new ID is looked up, so the search reaches it.
    DataSet()->FetchAll();
    grdDane->SetCurrentRow(DataSet()->FindRow(QStringLiteral("ID"), id));
}

void TfrmOPPBrow::EditRecord()
{
    const HoldOpen hold(*this);
    // ID, name and KRS are read before the editor opens, from the row current at that moment.
    const qint64 id = CurrentValue(QStringLiteral("ID")).toLongLong();
    QString name = CurrentValue(QStringLiteral("NAZWA")).toString();
    QString krs = CurrentValue(QStringLiteral("KRS")).toString();
    if (!RunEditor(name, krs, false))
        return;
    QString error;
    if (!UpdateOpp(m_database, id, name, krs, &error)) {
        m_messages.ShowInformation(QStringLiteral("Nie udało się zapisać danych w bazie.\r\n") + error, 0);
        return;
    }
    RefreshData();
    DataSet()->FetchAll();
    grdDane->SetCurrentRow(DataSet()->FindRow(QStringLiteral("ID"), id));
}
