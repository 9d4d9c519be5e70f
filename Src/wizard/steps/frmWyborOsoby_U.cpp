/*
 * A modal list of the PODATNIK rows sorted by surname, first name and ID. A hidden column holds
 * each row's ID, which confirming stores in Picked and PickedId. ChoosePerson shows the window and
 * refuses a pick equal to the other person's DBID. CopyPersonToSet then copies the row and its
 * ADRES row into the "pod_" or "mal_" keys of the global node, filling an empty PESEL_NIP from the
 * PESEL or NIP and writing that value back to the table.
 */
#include "frmWyborOsoby_U.h"

#include "HouseLook_U.h"
#include "KreatorDane_U.h"
#include "ProgramServices_U.h"
#include "TaxScale_U.h"
#include "TorvanButton.h"
#include "dmBazaDanych_U.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QSqlQuery>
#include <QTableWidget>
#include <QVBoxLayout>

namespace {

// ColId shows PESEL_NIP. ColCode is hidden, carries the database ID and is what the confirm action
// reads.
enum Column { ColSurname = 0, ColName = 1, ColId = 2, ColCode = 3 };

// The address columns and the keys after the person's prefix.
const std::pair<const char*, const char*> AddressKeys[] = {
    {"KRAJ", "kraj"},         {"WOJEWODZTWO", "wojewodztwo"}, {"POWIAT", "powiat"},
    {"GMINA", "gmina"},       {"ULICA", "ulica"},             {"NRDOMU", "nrdomu"},
    {"NRLOKALU", "nrlokalu"}, {"MIEJSCOWOSC", "miejscowosc"}, {"KODPOCZTOWY", "kodpocztowy"},
    {"POCZTA", "poczta"},
};

} // namespace

// The table is filled once, here; rows added to the database later do not appear in an open
// window.
TfrmWyborOsoby::TfrmWyborOsoby(TModalWindows* modal, TdmBazaDanych& database, QWidget* parent)
    : TwzForma(modal, parent), m_database(database)
{
    setObjectName(QStringLiteral("frmWyborOsoby"));
    BuildFrame(QStringLiteral("Lista podatników"));
    resize(560, 380);
    auto* content = new QVBoxLayout(panCenter);
    content->setContentsMargins(0, 0, 0, 0);
    grdDane = new QTableWidget(0, 4, panCenter);
    grdDane->setObjectName(QStringLiteral("grdDane"));
    grdDane->setHorizontalHeaderLabels(
        {QStringLiteral("Nazwisko"), QStringLiteral("Imię"), QStringLiteral("PESEL / NIP"), QStringLiteral("ID")});
    grdDane->setColumnWidth(ColSurname, 200);
    grdDane->setColumnWidth(ColName, 160);
    grdDane->setColumnHidden(ColCode, true);
    // A read-only table that selects single whole rows, so currentRow() alone identifies the
    // person.
    grdDane->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grdDane->setSelectionBehavior(QAbstractItemView::SelectRows);
    grdDane->setSelectionMode(QAbstractItemView::SingleSelection);
    content->addWidget(grdDane, 1);
    QFrame* buttons = HouseLook::Panel(panCenter, "pnlPrzyciskiWybor", HouseLook::ButtonBar);
    buttons->setFixedHeight(40);
    auto* row = new QHBoxLayout(buttons);
    row->setContentsMargins(8, 8, 8, 8);
    row->addStretch(1);
    btnZatwierdz = new TTorvanButton(QStringLiteral("ZATWIERDŹ"), buttons);
    btnZatwierdz->setObjectName(QStringLiteral("btnZatwierdz"));
    btnZatwierdz->setFixedSize(112, 23);
    btnAnuluj = new TTorvanButton(QStringLiteral("ANULUJ"), buttons);
    btnAnuluj->setObjectName(QStringLiteral("btnAnuluj"));
    btnAnuluj->setFixedSize(112, 23);
    row->addWidget(btnZatwierdz);
    row->addWidget(btnAnuluj);
    row->addStretch(1);
    content->addWidget(buttons);
    connect(btnZatwierdz, &QPushButton::clicked, this, &TfrmWyborOsoby::actWyborZatwierdzExecute);
    // Cancel leaves Picked false, which ChoosePerson reads as nothing picked.
    connect(btnAnuluj, &QPushButton::clicked, this, [this] { SetModalResult(mrCancel); });
    // A double click confirms like the button; the slot takes no arguments, so the row and column
    // are ignored and the current row is used.
    connect(grdDane, &QTableWidget::cellDoubleClicked, this, &TfrmWyborOsoby::actWyborZatwierdzExecute);

    QSqlQuery q(m_database.Database());
    // The query's result is not checked; a query that returns no rows leaves the table empty and
    // the button disabled.
    q.exec(QStringLiteral("SELECT ID, NAZWISKO, IMIE1, PESEL_NIP FROM PODATNIK ORDER BY NAZWISKO, IMIE1, ID"));
    while (q.next()) {
        const int r = grdDane->rowCount();
        grdDane->insertRow(r);
        grdDane->setItem(r, ColSurname, new QTableWidgetItem(q.value(1).toString()));
        grdDane->setItem(r, ColName, new QTableWidgetItem(q.value(2).toString()));
        grdDane->setItem(r, ColId, new QTableWidgetItem(q.value(3).toString()));
        grdDane->setItem(r, ColCode, new QTableWidgetItem(q.value(0).toString()));
    }
    // With the first row current, confirming without a click picks the first person in sort order.
    if (grdDane->rowCount() > 0)
        grdDane->setCurrentCell(0, ColSurname);
    btnZatwierdz->setEnabled(grdDane->rowCount() > 0);
}

void TfrmWyborOsoby::actWyborZatwierdzExecute()
{
    const int r = grdDane->currentRow();
    // -1 means no current row; the window then stays open and Picked stays false.
    if (r < 0)
        return;
    Picked = true;
    // The ID text from the hidden column; text that is not a number converts to 0.
    PickedId = grdDane->item(r, ColCode)->text().toLongLong();
    SetModalResult(mrOk);
}

bool CopyPersonToSet(TdmBazaDanych& database, qint64 id, TKreatorDaneNode& global, bool spouse)
{
    QSqlQuery q(database.Database());
    q.prepare(QStringLiteral("SELECT URZAD_SK, NIP, NAZWISKO, IMIE1, IMIE_OJCA, IMIE_MATKI, MIEJSCE_UR, DATA_UR, "
                             "PESEL, PESEL_NIP, CZY_RACHUNEK, RACHUNEK, CZY_TELEFON_EMAIL, TELEFON, EMAIL, ID_ADRES "
                             "FROM PODATNIK WHERE ID = ?"));
    q.addBindValue(id);
    // A failed query or a missing row returns false before any key is written.
    if (!q.exec() || !q.next())
        return false;
    const QString p = spouse ? QStringLiteral("mal_") : QStringLiteral("pod_");
    auto text = [&](int column) { return q.value(column).toString(); };
    global.SetInt(QStringLiteral("rok_deklaracyjny"), TaxConstants::TaxYear);
    global.SetString(p + QStringLiteral("urzad_skarbowy"), text(0));
    // Only the taxpayer also sets the key without a prefix.
    if (!spouse)
        global.SetString(QStringLiteral("urzad_skarbowy"), text(0));
    // DBID is stored as a number; ChoosePerson compares it as text with the other person's key.
    global.SetInt(p + QStringLiteral("DBID"), int(id));
    // Dashes are dropped, so "123-45-67-890" becomes "1234567890".
    global.SetString(p + QStringLiteral("NIP"), text(1).remove(u'-'));
    global.SetString(p + QStringLiteral("Nazwisko"), text(2));
    global.SetString(p + QStringLiteral("Imie1"), text(3));
    global.SetString(p + QStringLiteral("ImieOjca"), text(4));
    global.SetString(p + QStringLiteral("ImieMatki"), text(5));
    global.SetString(p + QStringLiteral("MiejsceUr"), text(6));
    global.SetDate(p + QStringLiteral("dataur"), q.value(7).toDateTime());
    global.SetString(p + QStringLiteral("PESEL"), text(8));
    QString code = text(9);
    if (code.trimmed().isEmpty()) {
        // A row without its identifier gets the PESEL, else the NIP.
        code = !text(8).trimmed().isEmpty() ? text(8) : !text(1).trimmed().isEmpty() ? text(1) : code;
        QSqlQuery repair(database.Database());
        repair.prepare(QStringLiteral("UPDATE PODATNIK SET PESEL_NIP = ? WHERE ID = ?"));
        repair.addBindValue(code);
        repair.addBindValue(id);
        // The UPDATE's result is not checked; the set gets the code either way.
        repair.exec();
    }
    global.SetString(p + QStringLiteral("PESEL_NIP"), code);
    global.SetInt(p + QStringLiteral("czy_rachunek"), q.value(10).toInt());
    global.SetString(p + QStringLiteral("rachunek"), text(11));
    global.SetInt(p + QStringLiteral("czy_telefon_email"), q.value(12).toInt());
    global.SetString(p + QStringLiteral("telefon"), text(13));
    global.SetString(p + QStringLiteral("email"), text(14));

    QSqlQuery address(database.Database());
    address.prepare(QStringLiteral("SELECT KRAJ, WOJEWODZTWO, POWIAT, GMINA, ULICA, NRDOMU, NRLOKALU, MIEJSCOWOSC, "
                                   "KODPOCZTOWY, POCZTA FROM ADRES WHERE ID = ?"));
    // Column 15 is ID_ADRES. With no matching address row the address keys are left as they were,
    // and the copy still returns true.
    address.addBindValue(q.value(15));
    if (address.exec() && address.next())
        for (int c = 0; c < 10; ++c)
            global.SetString(p + QString::fromLatin1(AddressKeys[c].second), address.value(c).toString());
    return true;
}

bool ChoosePerson(TKreatorDane& set, bool spouse)
{
    TProgramServices& services = set.Services();
    // Without a database no window is shown.
    if (!services.Database)
        return false;
    TfrmWyborOsoby window(services.Modal, *services.Database);
    // Blocks until the window is closed by confirming or cancelling.
    window.ShowModal();
    if (!window.Picked)
        return false;
    TKreatorDaneNode& global = *set.GetGlobalNode();
    const QString other = spouse ? QStringLiteral("pod_DBID") : QStringLiteral("mal_DBID");
    // Example: if the taxpayer's DBID is 7 and the user picks ID 7 for the spouse, "7" equals "7",
    // so the message is shown and nothing is copied.
    if (global.GetString(other) == QString::number(window.PickedId)) {
        services.Messages.ShowInformation(spouse ? QStringLiteral("Wybrano te same dane co u podatnika. Zdefiniuj lub wybierz inne.")
                                                 : QStringLiteral("Wybrano te same dane co u małżonka. Zdefiniuj lub wybierz inne."),
                                          1);
        return false;
    }
    return CopyPersonToSet(*services.Database, window.PickedId, global, spouse);
}
