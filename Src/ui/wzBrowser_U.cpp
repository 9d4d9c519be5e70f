/*
 * Shows a dataset's records in a grid that the user can browse, filter, edit and pick from, either
 * as a window or as the drop-down of a text, integer or float combo. The grid sits above an
 * optional filter bar and an add, edit and delete bar, both chosen by a bit mask, with a confirm
 * and cancel bar below. UpdateActions keeps each button's enabled state in step with whether data
 * is open and has rows. It runs after every action and after every reset, insert or remove the
 * dataset reports. A pick goes from the confirm button or a double-click through EndPick to the
 * combo, which hands the result back through DropDownClosing.
 */
#include "wzBrowser_U.h"

#include "HouseLook_U.h"
#include "ProgramServices_U.h"
#include "TorvanButton.h"
#include "TorvanCombo.h"
#include "TorvanDBGrid.h"
#include "TorvanDataSet.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QSqlRecord>
#include <QVBoxLayout>

namespace {

TTorvanButton* Button(QWidget* parent, const char* name, const QString& caption, int width)
{
    auto* b = new TTorvanButton(caption, parent);
    b->setObjectName(QString::fromLatin1(name));
    // Every button is 23 pixels high; only the width varies.
    b->setFixedSize(width, 23);
    return b;
}

} // namespace

TwzBrowser::TwzBrowser(TModalWindows* modal, TMessageBox& messages, const QString& title, QWidget* parent)
    : TwzForma(modal, parent), m_messages(messages)
{
    setObjectName(QStringLiteral("wzBrowser"));
    BuildFrame(title);
    resize(701, 529 + 26);

    auto* content = new QVBoxLayout(panCenter);
    content->setContentsMargins(0, 0, 0, 0);
    content->setSpacing(0);
    pnlGrid = HouseLook::Panel(panCenter, "pnlGrid", HouseLook::Body);
    auto* grid = new QVBoxLayout(pnlGrid);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->setSpacing(0);

    pnlFiltr = HouseLook::Panel(pnlGrid, "pnlFiltr", HouseLook::ButtonBar);
    pnlFiltr->setFixedHeight(29);
    auto* filter = new QHBoxLayout(pnlFiltr);
    filter->setContentsMargins(8, 3, 8, 3);
    lblFiltr = new QLabel(QStringLiteral("Filtr:"), pnlFiltr);
    lblFiltr->setObjectName(QStringLiteral("lblFiltr"));
    lblFiltr->setFont(HouseLook::Font(QStringLiteral("Tahoma"), 13, true));
    lblFiltr->setStyleSheet(QStringLiteral("color:#132852"));
    edtFiltr = new QLineEdit(pnlFiltr);
    edtFiltr->setObjectName(QStringLiteral("edtFiltr"));
    edtFiltr->setFixedWidth(322);
    edtFiltr->installEventFilter(this);
    filter->addWidget(lblFiltr);
    filter->addWidget(edtFiltr);
    filter->addStretch(1);
    grid->addWidget(pnlFiltr);
    // The filter bar starts hidden; SetButtons shows it only when mask bit 8 is set.
    pnlFiltr->hide();

    grdDane = new TTorvanDBGrid(pnlGrid);
    grdDane->setObjectName(QStringLiteral("grdDane"));
    grid->addWidget(grdDane, 1);

    pnlSzczegoly = HouseLook::Panel(pnlGrid, "pnlSzczegoly", HouseLook::ButtonBar);
    pnlSzczegoly->setFixedHeight(86);
    grid->addWidget(pnlSzczegoly);
    // Nothing here shows the details panel.
    pnlSzczegoly->hide();

    pnlAkcje = HouseLook::Panel(pnlGrid, "pnlAkcje", HouseLook::Body);
    pnlAkcje->setFixedHeight(34);
    auto* actions = new QHBoxLayout(pnlAkcje);
    actions->setContentsMargins(8, 5, 8, 5);
    actions->setSpacing(6);
    btnDodaj = Button(pnlAkcje, "btnDodaj", QStringLiteral("+ DODAJ"), 84);
    btnEdytuj = Button(pnlAkcje, "btnEdytuj", QStringLiteral("EDYTUJ"), 92);
    btnUsun = Button(pnlAkcje, "btnUsun", QStringLiteral("− USUŃ"), 84);
    actions->addWidget(btnDodaj);
    actions->addWidget(btnEdytuj);
    actions->addWidget(btnUsun);
    actions->addStretch(1);
    grid->addWidget(pnlAkcje);
    content->addWidget(pnlGrid, 1);

    pnlPrzyciskiWybor = HouseLook::Panel(panCenter, "pnlPrzyciskiWybor", HouseLook::ButtonBar);
    pnlPrzyciskiWybor->setFixedHeight(40);
    auto* pick = new QHBoxLayout(pnlPrzyciskiWybor);
    pick->setContentsMargins(8, 8, 8, 8);
    pick->setSpacing(8);
    pick->addStretch(1);
    btnZatwierdz = Button(pnlPrzyciskiWybor, "btnZatwierdz", QStringLiteral("ZATWIERDŹ"), 112);
    btnZatwierdz->setDefault(true);
    btnAnuluj = Button(pnlPrzyciskiWybor, "btnAnuluj", QStringLiteral("ANULUJ"), 112);
    pick->addWidget(btnZatwierdz);
    pick->addWidget(btnAnuluj);
    pick->addStretch(1);
    content->addWidget(pnlPrzyciskiWybor);

    connect(btnDodaj, &QPushButton::clicked, this, &TwzBrowser::actDodajExecute);
    connect(btnEdytuj, &QPushButton::clicked, this, &TwzBrowser::actEdytujExecute);
    connect(btnUsun, &QPushButton::clicked, this, &TwzBrowser::actUsunExecute);
    connect(btnZatwierdz, &QPushButton::clicked, this, &TwzBrowser::actWyborZatwierdzExecute);
    connect(btnAnuluj, &QPushButton::clicked, this, &TwzBrowser::actWyborAnulujExecute);
    connect(edtFiltr, &QLineEdit::textChanged, this, &TwzBrowser::edtFiltrChange);
    connect(grdDane, &TTorvanDBGrid::rowDoubleClicked, this, &TwzBrowser::grdDaneDblClick);

    // Up and Down move through the list wherever the keyboard is, also on a
    // button, where they would move the focus to the next button (and
    // Enter would then press that one).
    for (TTorvanButton* b : {btnDodaj, btnEdytuj, btnUsun, btnZatwierdz, btnAnuluj})
        b->installEventFilter(this);
    // Mask 7 shows add, edit and delete and keeps the filter bar hidden.
    SetButtons(7);
    // With no dataset yet, every action button comes up disabled.
    UpdateActions();
}

void TwzBrowser::SetDataSet(TTorvanDataSet* dataSet)
{
    m_dataSet = dataSet;
    grdDane->SetDataSet(dataSet);
    // A null dataset empties the grid and connects nothing.
    if (!dataSet)
        return;
    auto update = [this] { UpdateActions(); };
    // Reset, insert and remove in the dataset keep the buttons in step.
    connect(dataSet, &QAbstractItemModel::modelReset, this, update);
    connect(dataSet, &QAbstractItemModel::rowsInserted, this, update);
    connect(dataSet, &QAbstractItemModel::rowsRemoved, this, update);
    UpdateActions();
}

// Bits are 1 add, 2 edit, 4 delete and 8 filter bar. The action bar shows if any of the first
// three is set, so mask 9 shows it with only the add button, plus the filter.
void TwzBrowser::SetButtons(int mask)
{
    ButtonMask = quint8(mask);
    btnDodaj->setVisible(mask & 1);
    btnEdytuj->setVisible(mask & 2);
    btnUsun->setVisible(mask & 4);
    pnlAkcje->setVisible(mask & 7);
    pnlFiltr->setVisible(mask & 8);
}

bool TwzBrowser::HasDataSet() const { return m_dataSet != nullptr; }
bool TwzBrowser::IsDataOpen() const { return m_dataSet && m_dataSet->IsOpen(); }

// -1 whenever no dataset is open, so callers that check for a row cover that case as well.
int TwzBrowser::CurrentRow() const { return IsDataOpen() ? grdDane->CurrentRow() : -1; }

QSqlRecord TwzBrowser::CurrentRecord() const
{
    const int row = CurrentRow();
    // With no current row this is an empty record, and CurrentValue then returns an invalid
    // QVariant.
    return row >= 0 ? m_dataSet->RecordAt(row) : QSqlRecord();
}

QVariant TwzBrowser::CurrentValue(const QString& field) const { return CurrentRecord().value(field); }

void TwzBrowser::UpdateActions()
{
    const bool open = IsDataOpen();
    // Add needs an editor class and open data, and edit needs both plus a row. Delete needs only a
    // row, and confirm needs a dataset with rows.
    const bool rows = open && !m_dataSet->IsEmpty();
    btnDodaj->setEnabled(EditorClass && open);
    btnEdytuj->setEnabled(EditorClass && rows);
    btnUsun->setEnabled(rows);
    btnZatwierdz->setEnabled(HasDataSet() && !m_dataSet->IsEmpty());
}

void TwzBrowser::DeleteRecord()
{
    // Nothing is asked when there is no current row or CanDelete refuses.
    if (CurrentRow() < 0 || !CanDelete())
        return;
    if (!m_messages.AskYesNo(QStringLiteral("Czy na pewno usunąć zestaw deklaracji?"), 2))
        return;
    // A failed delete is reported with the dataset's last error; the list is refreshed either way.
    if (!m_dataSet->DeleteRow(CurrentRow()))
        m_messages.ShowInformation(QStringLiteral("Nie udało się usunąć zestawu deklaracji.\r\n") + m_dataSet->LastError(), 0);
    RefreshData();
}

void TwzBrowser::RefreshData()
{
    if (!IsDataOpen())
        return;
    const int row = grdDane->CurrentRow();
    m_dataSet->Refresh();
    // The old position is kept in range: row 5 with five rows left becomes 4, row -1 becomes 0,
    // and an empty set gives -1.
    grdDane->SetCurrentRow(qMin(qMax(row, 0), m_dataSet->rowCount() - 1));
    UpdateActions();
}

void TwzBrowser::OpenData()
{
    // Only a dataset that is set and closed is opened; an open one is left as it is.
    if (!m_dataSet || m_dataSet->IsOpen())
        return;
    m_dataSet->Open();
    grdDane->SetCurrentRow(0);
    // Filter text already typed is applied to the newly opened data.
    edtFiltrChange();
    UpdateActions();
}

void TwzBrowser::CloseData()
{
    if (m_dataSet)
        m_dataSet->Close();
    UpdateActions();
}

void TwzBrowser::FormShow() { OpenData(); }

void TwzBrowser::actDodajExecute()
{
    // Each action checks again what UpdateActions checked, then refreshes the buttons.
    if (EditorClass && IsDataOpen())
        AddRecord();
    UpdateActions();
}

void TwzBrowser::actEdytujExecute()
{
    if (EditorClass && CurrentRow() >= 0)
        EditRecord();
    UpdateActions();
}

void TwzBrowser::actUsunExecute()
{
    if (CurrentRow() >= 0)
        DeleteRecord();
    UpdateActions();
}

void TwzBrowser::actWyborZatwierdzExecute()
{
    // An empty list, or no current row, picks nothing.
    if (CurrentRow() < 0)
        return;
    // Picked is set before EndPick, so it already holds while the combo hands the result back.
    Picked = true;
    EndPick(mrOk);
}

void TwzBrowser::actWyborAnulujExecute()
{
    Picked = false;
    EndPick(mrCancel);
}

void TwzBrowser::EndPick(TModalResult result)
{
    // A drop-down window lets its combo close it: the combo hands the result
    // back through DropDownClosing once, while the picked row is current.
    TTorvanCombo* combo = DropDownCombo();
    if (combo && isVisible()) {
        // The result is recorded before the combo closes the drop-down.
        PrepareModalResult(result);
        combo->CloseDropDown();
    }
    // The result is set directly while the window is still showing, as when there is no combo, or
    // when the stored result differs; otherwise it already holds this result.
    if (isVisible() || ModalResult() != result)
        SetModalResult(result);
}

void TwzBrowser::edtFiltrChange()
{
    // The filter uses the trimmed text, and the first row becomes current even when no data is
    // open.
    if (IsDataOpen())
        ApplyFilter(edtFiltr->text().trimmed());
    grdDane->SetCurrentRow(0);
    UpdateActions();
}

void TwzBrowser::grdDaneDblClick(int row)
{
    if (row < 0)
        return;
    grdDane->SetCurrentRow(row);
    // isVisibleTo measures the bar against this window, so the choice works before the window
    // itself is shown: with the pick bar, a double-click confirms; without it, it edits.
    if (pnlPrzyciskiWybor->isVisibleTo(this))
        actWyborZatwierdzExecute();
    else
        actEdytujExecute();
}

bool TwzBrowser::eventFilter(QObject* watched, QEvent* e)
{
    const bool listKeys = watched == edtFiltr || watched == btnDodaj || watched == btnEdytuj || watched == btnUsun
                          || watched == btnZatwierdz || watched == btnAnuluj;
    // Only keys from the filter field or the buttons are handled here, and only while data is
    // open.
    if (listKeys && e->type() == QEvent::KeyPress && IsDataOpen()) {
        const int key = static_cast<QKeyEvent*>(e)->key();
        if (key == Qt::Key_Down || key == Qt::Key_Up) {
            const int row = grdDane->CurrentRow();
            // Down from the last loaded row fetches more rows first: at row 9 of 10 loaded, with
            // more available, it fetches and moves to row 10. Up stops at row 0.
            if (key == Qt::Key_Down && m_dataSet->canFetchMore() && row + 1 >= m_dataSet->rowCount())
                m_dataSet->fetchMore();
            grdDane->SetCurrentRow(key == Qt::Key_Down ? row + 1 : qMax(row - 1, 0));
            // The key is consumed, so focus stays on the field or button.
            return true;
        }
    }
    return TwzForma::eventFilter(watched, e);
}

void TwzBrowser::DropDownOpening()
{
    if (auto* combo = qobject_cast<TTorvanComboString*>(DropDownCombo())) {
        // Signals are blocked while the combo's text goes into the filter, so the filter is
        // applied once, by the explicit call below; the cursor goes to the end so typing continues
        // the text.
        const QSignalBlocker quiet(edtFiltr);
        edtFiltr->setText(combo->Value());
        edtFiltr->setCursorPosition(int(edtFiltr->text().size()));
        edtFiltrChange();
    }
}

void TwzBrowser::DropDownClosing(bool accepted)
{
    TTorvanCombo* combo = DropDownCombo();
    if (auto* text = qobject_cast<TTorvanComboString*>(combo)) {
        // An accepted pick writes the picked text back to the combo.
        if (accepted)
            text->SetValue(GetPickedText());
        // The list shows every row again at its next use, also after a
        // cancelled drop-down.
        if (m_dataSet)
            m_dataSet->ClearFilter();
        return;
    }
    // Integer and float combos change only on an accepted pick, and each takes the picked value of
    // its own type.
    if (!accepted)
        return;
    if (auto* integer = qobject_cast<TTorvanComboInteger*>(combo))
        integer->SetValue(GetPickedInteger());
    else if (auto* number = qobject_cast<TTorvanComboFloat*>(combo))
        number->SetValue(GetPickedFloat());
}
