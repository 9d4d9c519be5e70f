/*
 * Lists the rows of the DEKLARACJA table in a three-column grid and shows the current row's note
 * in a panel below it. Each row keeps its note on the name cell and its ID in a hidden column.
 * RefreshData reloads the grid and selects the first row, and every reload is followed by
 * ShowNoteOfCurrent so the note panel matches the new current row. Deleting asks first, removes
 * the row by its ID and reloads. Confirming copies the current row's name and ID into the Picked
 * fields and closes with mrOk; cancelling clears Picked.
 */
#include "frmZestawyBrow_U.h"

#include "HouseLook_U.h"
#include "ProgramServices_U.h"
#include "TorvanButton.h"
#include "dmBazaDanych_U.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPlainTextEdit>
#include <QSqlQuery>
#include <QTableWidget>
#include <QVBoxLayout>

namespace {

// Grid column indices. ColId is hidden and holds the row's ID as text, which deleting and
// confirming parse back.
enum Column { ColName = 0, ColMethod = 1, ColId = 2 };

// A button of the given width and a fixed height of 23, carrying the object name and caption,
// parented to the panel it goes on.
TTorvanButton* button(QWidget* parent, const char* name, const QString& caption, int width)
{
    auto* b = new TTorvanButton(caption, parent);
    b->setObjectName(QString::fromLatin1(name));
    b->setFixedSize(width, 23);
    return b;
}

} // namespace

TfrmZestawyBrow::TfrmZestawyBrow(TModalWindows* modal, TMessageBox& messages, TdmBazaDanych& database,
                                 QWidget* parent)
    : TwzForma(modal, parent), m_messages(messages), m_database(database)
{
    setObjectName(QStringLiteral("frmZestawyBrow"));
    BuildFrame(QStringLiteral("Otwórz wybraną deklarację"));
    resize(591, 385 + 26);

    auto* content = new QVBoxLayout(panCenter);
    content->setContentsMargins(0, 0, 0, 0);
    content->setSpacing(0);
    grdDane = new QTableWidget(0, 3, panCenter);
    grdDane->setObjectName(QStringLiteral("grdDane"));
    grdDane->setHorizontalHeaderLabels({QStringLiteral("Nazwa"), QStringLiteral("Metoda"), QStringLiteral("ID")});
    grdDane->setColumnWidth(ColName, 439);
    grdDane->setColumnWidth(ColMethod, 120);
    grdDane->setColumnHidden(ColId, true);
    grdDane->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grdDane->setSelectionBehavior(QAbstractItemView::SelectRows);
    grdDane->setSelectionMode(QAbstractItemView::SingleSelection);
    grdDane->verticalHeader()->setDefaultSectionSize(20);
    content->addWidget(grdDane, 1);

    pnlSzczegolyNaglowek = HouseLook::Panel(panCenter, "pnlSzczegolyNaglowek", HouseLook::ButtonBar);
    auto* heading = new QHBoxLayout(pnlSzczegolyNaglowek);
    heading->setContentsMargins(8, 2, 8, 2);
    heading->addWidget(new QLabel(QStringLiteral("Opis:"), pnlSzczegolyNaglowek));
    content->addWidget(pnlSzczegolyNaglowek);
    pnlSzczegoly = HouseLook::Panel(panCenter, "pnlSzczegoly", HouseLook::ButtonBar);
    pnlSzczegoly->setFixedHeight(86);
    auto* details = new QVBoxLayout(pnlSzczegoly);
    details->setContentsMargins(8, 0, 8, 6);
    DBMemo1 = new QPlainTextEdit(pnlSzczegoly);
    DBMemo1->setObjectName(QStringLiteral("DBMemo1"));
    DBMemo1->setReadOnly(true);
    DBMemo1->setFrameShape(QFrame::NoFrame);
    DBMemo1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    details->addWidget(DBMemo1);
    content->addWidget(pnlSzczegoly);

    pnlAkcje = HouseLook::Panel(panCenter, "pnlAkcje", HouseLook::Body);
    pnlAkcje->setFixedHeight(34);
    auto* actions = new QHBoxLayout(pnlAkcje);
    actions->setContentsMargins(8, 5, 8, 5);
    btnUsun = button(pnlAkcje, "btnUsun", QStringLiteral("USUŃ"), 84);
    actions->addWidget(btnUsun);
    actions->addStretch(1);
    content->addWidget(pnlAkcje);

    pnlPrzyciskiWybor = HouseLook::Panel(panCenter, "pnlPrzyciskiWybor", HouseLook::ButtonBar);
    pnlPrzyciskiWybor->setFixedHeight(40);
    auto* pick = new QHBoxLayout(pnlPrzyciskiWybor);
    pick->setContentsMargins(8, 8, 8, 8);
    pick->addStretch(1);
    btnZatwierdz = button(pnlPrzyciskiWybor, "btnZatwierdz", QStringLiteral("ZATWIERDŹ"), 112);
    btnZatwierdz->setDefault(true);
    btnAnuluj = button(pnlPrzyciskiWybor, "btnAnuluj", QStringLiteral("ANULUJ"), 112);
    pick->addWidget(btnZatwierdz);
    pick->addWidget(btnAnuluj);
    pick->addStretch(1);
    content->addWidget(pnlPrzyciskiWybor);

    connect(btnUsun, &QPushButton::clicked, this, &TfrmZestawyBrow::DeleteRecord);
    connect(btnZatwierdz, &QPushButton::clicked, this, &TfrmZestawyBrow::actWyborZatwierdzExecute);
    connect(btnAnuluj, &QPushButton::clicked, this, &TfrmZestawyBrow::actWyborAnulujExecute);
    // A click shows that row's note; a double click confirms that row as the pick.
    connect(grdDane, &QTableWidget::cellClicked, this, [this] { ShowNoteOfCurrent(); });
    connect(grdDane, &QTableWidget::cellDoubleClicked, this, [this] { actWyborZatwierdzExecute(); });
    // The first fill selects row 0, so at opening the note shown is the first set's. With no rows
    // both note panels hide and the delete and confirm buttons are disabled.
    RefreshData();
    ShowNoteOfCurrent();
}

void TfrmZestawyBrow::RefreshData()
{
    // Emptying the grid first means a reload after a delete leaves no stale rows.
    grdDane->setRowCount(0);
    QSqlQuery q(m_database.Database());
    // The columns are read by index below: 0 ID, 1 NAZWA, 2 METODA, 3 NOTATKA.
    q.exec(QStringLiteral("SELECT ID, NAZWA, METODA, NOTATKA FROM DEKLARACJA ORDER BY ID"));
    while (q.next()) {
        const int row = grdDane->rowCount();
        grdDane->insertRow(row);
        auto* name = new QTableWidgetItem(q.value(1).toString());
        // The note is stored on the name cell under Qt::UserRole, so ShowNoteOfCurrent needs no
        // query of its own.
        name->setData(Qt::UserRole, q.value(3).toString());
        grdDane->setItem(row, ColName, name);
        // METODA is stored as an integer; the shown text comes from the data module's converter.
        auto* method = new QTableWidgetItem(TdmBazaDanych::tblDeklaracjeMETODAGetText(q.value(2).toInt()));
        method->setTextAlignment(Qt::AlignCenter);
        grdDane->setItem(row, ColMethod, method);
        grdDane->setItem(row, ColId, new QTableWidgetItem(q.value(0).toString()));
    }
    // Each reload, including the one after a delete, moves the selection back to the first row.
    if (grdDane->rowCount() > 0)
        grdDane->setCurrentCell(0, ColName);
    UpdateButtons();
}

void TfrmZestawyBrow::UpdateButtons()
{
    // Deleting and confirming both need a current row, so an empty list disables both buttons.
    const bool rows = grdDane->rowCount() > 0;
    btnUsun->setEnabled(rows);
    btnZatwierdz->setEnabled(rows);
}

void TfrmZestawyBrow::ShowNoteOfCurrent()
{
    const int row = grdDane->currentRow();
    // currentRow is -1 when no row is current, which gives an empty note.
    const QString note = row >= 0 ? grdDane->item(row, ColName)->data(Qt::UserRole).toString() : QString();
    DBMemo1->setPlainText(note);
    // A note of only blanks hides both panels. The memo still holds those blanks.
    const bool shown = !note.trimmed().isEmpty();
    pnlSzczegoly->setVisible(shown);
    pnlSzczegolyNaglowek->setVisible(shown);
}

void TfrmZestawyBrow::DeleteRecord()
{
    const int row = grdDane->currentRow();
    // With no current row, or when the user does not answer yes, nothing is deleted.
    if (row < 0 || !m_messages.AskYesNo(QStringLiteral("Czy na pewno usunąć zestaw deklaracji?"), 2))
        return;
    QSqlQuery q(m_database.Database());
    q.prepare(QStringLiteral("DELETE FROM DEKLARACJA WHERE ID = ?"));
    // The ID is passed as a bound 64-bit value, not spliced into the SQL text.
    q.addBindValue(grdDane->item(row, ColId)->text().toLongLong());
    q.exec();
    // The grid is rebuilt from the table, so it shows what the database holds after the delete.
    RefreshData();
    ShowNoteOfCurrent();
}

void TfrmZestawyBrow::actWyborZatwierdzExecute()
{
    const int row = grdDane->currentRow();
    if (row < 0)
        return;
    // The pick is stored before the modal result is set, so the caller can read it once the window
    // has closed.
    Picked = true;
    PickedName = grdDane->item(row, ColName)->text();
    PickedId = grdDane->item(row, ColId)->text().toLongLong();
    SetModalResult(mrOk);
}

void TfrmZestawyBrow::actWyborAnulujExecute()
{
    // Only Picked is cleared; PickedName and PickedId keep any earlier values, so callers test
    // Picked first.
    Picked = false;
    SetModalResult(mrCancel);
}
