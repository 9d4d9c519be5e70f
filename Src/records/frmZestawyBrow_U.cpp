/*
 * Lists the saved DEKLARACJA rows in the browser's grid, with a read-only memo under it for the
 * current row's NOTATKA text. The constructor builds the memo panel, sets up and opens the data,
 * and then wires two updates. The memo text follows every change of the current row. The panel's
 * visibility is recomputed only on clicks and once at start. Confirming the pick copies the
 * current row's name and ID into PickedName and PickedId.
 */
#include "frmZestawyBrow_U.h"

#include "HouseLook_U.h"
#include "TorvanDBGrid.h"
#include "TorvanDataSet.h"
#include "dmBazaDanych_U.h"

#include <QHBoxLayout>
#include <QItemSelectionModel>
#include <QLabel>
#include <QPlainTextEdit>
#include <QVBoxLayout>

TfrmZestawyBrow::TfrmZestawyBrow(TModalWindows* modal, TMessageBox& messages, TdmBazaDanych& database,
                                 QWidget* parent)
    : TwzBrowser(modal, messages, QStringLiteral("Otwórz wybraną deklarację"), parent), m_database(database)
{
    setObjectName(QStringLiteral("frmZestawyBrow"));
    resize(591, 385 + 26);
    // The note of the current set under its heading.
    auto* details = new QVBoxLayout(pnlSzczegoly);
    details->setContentsMargins(8, 0, 8, 6);
    details->setSpacing(0);
    pnlSzczegolyNaglowek = HouseLook::Panel(pnlSzczegoly, "pnlSzczegolyNaglowek", HouseLook::ButtonBar);
    auto* heading = new QHBoxLayout(pnlSzczegolyNaglowek);
    heading->setContentsMargins(0, 2, 0, 2);
    heading->addWidget(new QLabel(QStringLiteral("Opis:"), pnlSzczegolyNaglowek));
    details->addWidget(pnlSzczegolyNaglowek);
    DBMemo1 = new QPlainTextEdit(pnlSzczegoly);
    DBMemo1->setObjectName(QStringLiteral("DBMemo1"));
    DBMemo1->setReadOnly(true);
    DBMemo1->setFrameShape(QFrame::NoFrame);
    DBMemo1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    details->addWidget(DBMemo1);
    pnlSzczegoly->show();
    // The data must be set up and opened before CurrentValue is read below, because the first memo
    // fill and visibility check use the row that is current after opening.
    SetupDataSource();
    OpenData();
    connect(grdDane, &QAbstractItemView::clicked, this, &TfrmZestawyBrow::ShowNoteOfCurrent);
    // The memo shows the current set's note; its panel follows clicks only.
    connect(grdDane->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this] { DBMemo1->setPlainText(CurrentValue(QStringLiteral("NOTATKA")).toString()); });
    DBMemo1->setPlainText(CurrentValue(QStringLiteral("NOTATKA")).toString());
    // Hides the heading and memo at start when the first row's note is blank.
    ShowNoteOfCurrent();
}

void TfrmZestawyBrow::SetupDataSource()
{
    EditorClass = nullptr;
    auto* sets = new TTorvanDataSet(m_database.Database(), QStringLiteral("DEKLARACJA"),
                                    {QStringLiteral("ID"), QStringLiteral("NAZWA"), QStringLiteral("METODA"),
                                     QStringLiteral("NOTATKA")},
                                    this);
    sets->SetDisplayText(QStringLiteral("METODA"),
                         [](const QVariant& v) { return TdmBazaDanych::tblDeklaracjeMETODAGetText(v.toInt()); });
    sets->SetFieldAlignment(QStringLiteral("METODA"), Qt::AlignHCenter);
    SetDataSet(sets);
    // ID and NOTATKA get zero width, so they are out of sight in the grid but still fetched, which
    // lets CurrentValue read the row's ID and note.
    grdDane->SetColumn(QStringLiteral("ID"), QString(), 0);
    grdDane->SetColumn(QStringLiteral("NAZWA"), QStringLiteral("Nazwa"), 439);
    grdDane->SetColumn(QStringLiteral("METODA"), QStringLiteral("Metoda"), 120);
    grdDane->SetColumn(QStringLiteral("NOTATKA"), QString(), 0);
    SetButtons(4);
}

void TfrmZestawyBrow::ShowNoteOfCurrent()
{
    // A note of only whitespace counts as blank, so the heading and memo are hidden together for
    // it.
    const bool shown = !DBMemo1->toPlainText().trimmed().isEmpty();
    pnlSzczegoly->setVisible(shown);
    pnlSzczegolyNaglowek->setVisible(shown);
}

void TfrmZestawyBrow::actWyborZatwierdzExecute()
{
    // Name and ID are read from the current row before the base handler runs. They are stored only
    // if that handler set Picked; otherwise PickedName and PickedId keep their earlier values, -1
    // for the ID at first.
    const QString name = CurrentValue(QStringLiteral("NAZWA")).toString();
    const QVariant id = CurrentValue(QStringLiteral("ID"));
    TwzBrowser::actWyborZatwierdzExecute();
    if (!Picked)
        return;
    PickedName = name;
    PickedId = id.toLongLong();
}
