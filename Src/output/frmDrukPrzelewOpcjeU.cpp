/*
 * The payment slip options window. Its constructor builds a grid of group boxes on pnlZawartosc
 * and inserts a confirm button into the button panel. The owner, which must be the slip print
 * window, supplies the paper kind, the list of print kinds and the payment kind. SetFromSlip and
 * WriteToSlip move every other value between the controls and a TPrzelew. Confirming writes only
 * the owner's three choices back, leaving WriteToSlip to the caller. The print kind and the copy
 * count decide the copy maximum and which of the four slip part rows are enabled.
 */
#include "frmDrukPrzelewOpcjeU.h"

#include "DrukPrzelew_U.h"
#include "TorvanButton.h"
#include "frmDrukPrzelewU.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QSpinBox>
#include <QVBoxLayout>

#include <stdexcept>

namespace {

// A spin box named for lookup by object name, limited to low..high; setting a value outside the
// range clamps it.
QSpinBox* numberEdit(QWidget* parent, const char* name, int low, int high)
{
    auto* e = new QSpinBox(parent);
    e->setObjectName(QString::fromLatin1(name));
    e->setRange(low, high);
    return e;
}

QCheckBox* checkBox(QWidget* parent, const QString& name, const QString& caption)
{
    auto* c = new QCheckBox(caption, parent);
    c->setObjectName(name);
    return c;
}

} // namespace

// qobject_cast gives null for a null owner or for any other window class, so the check below
// throws before any control is built.
TfrmDrukPrzelewOpcje::TfrmDrukPrzelewOpcje(TModalWindows* modal, QWidget* owner)
    : TwzShow(modal, QStringLiteral("Opcje"), owner), m_owner(qobject_cast<TfrmDrukPrzelew*>(owner))
{
    if (!m_owner)
        throw std::invalid_argument("Nieoczekiwany typ właściciela dla okna <TfrmDrukPrzelewOpcje>.");
    setObjectName(QStringLiteral("frmDrukPrzelewOpcje"));
    auto* grid = new QGridLayout(pnlZawartosc);

    rgRodzajPapieru = new QGroupBox(QStringLiteral("Rodzaj papieru"), pnlZawartosc);
    rgRodzajPapieru->setObjectName(QStringLiteral("rgRodzajPapieru"));
    auto* paper = new QVBoxLayout(rgRodzajPapieru);
    // The button ids are the list indexes, 0 and 1. The owner's checkedId is used as an id here
    // and back in actZatwierdzExecute.
    PaperKindItems = new QButtonGroup(this);
    const QStringList paperKinds{QStringLiteral("Oryginalny formularz"), QStringLiteral("Czysta kartka")};
    for (int i = 0; i < paperKinds.size(); ++i) {
        auto* r = new QRadioButton(paperKinds[i], rgRodzajPapieru);
        PaperKindItems->addButton(r, i);
        paper->addWidget(r);
    }
    grid->addWidget(rgRodzajPapieru, 0, 0);

    gbRodzajPrzelewu = new QGroupBox(QStringLiteral("Rodzaj przelewu"), pnlZawartosc);
    gbRodzajPrzelewu->setObjectName(QStringLiteral("gbRodzajPrzelewu"));
    auto* kind = new QVBoxLayout(gbRodzajPrzelewu);
    edtRodzajDruku = new QComboBox(gbRodzajPrzelewu);
    edtRodzajDruku->setObjectName(QStringLiteral("edtRodzajDruku"));
    kind->addWidget(edtRodzajDruku);
    auto* payment = new QHBoxLayout;
    rbTypWplata = new QRadioButton(QStringLiteral("Wpłata"), gbRodzajPrzelewu);
    rbTypWplata->setObjectName(QStringLiteral("rbTypWplata"));
    rbTypPrzelew = new QRadioButton(QStringLiteral("Przelew"), gbRodzajPrzelewu);
    rbTypPrzelew->setObjectName(QStringLiteral("rbTypPrzelew"));
    payment->addWidget(rbTypWplata);
    payment->addWidget(rbTypPrzelew);
    kind->addLayout(payment);
    grid->addWidget(gbRodzajPrzelewu, 0, 1);

    gbSzarosci = new QGroupBox(QStringLiteral("Blankiety dla:"), pnlZawartosc);
    gbSzarosci->setObjectName(QStringLiteral("gbSzarosci"));
    auto* parts = new QGridLayout(gbSzarosci);
    // Four part rows, each with a combo box filled with the default part names, a stamp box and a
    // marks box, labelled "1." to "4.".
    for (int i = 0; i < 4; ++i) {
        const QString n = QString::number(i + 1);
        edtBlankietDla[i] = new QComboBox(gbSzarosci);
        edtBlankietDla[i]->setObjectName(QStringLiteral("edtBlankietDla") + n);
        edtBlankietDla[i]->addItems(DefaultSlipPartNames());
        cbPodpisIPieczec[i] =
            checkBox(gbSzarosci, QStringLiteral("cbPodpisIPieczec") + n, QStringLiteral("Drukuj \"podpis i pieczęć\""));
        cbPasery[i] = checkBox(gbSzarosci, QStringLiteral("cbPasery") + n, QStringLiteral("Drukuj pasery"));
        parts->addWidget(new QLabel(n + QLatin1Char('.'), gbSzarosci), i, 0);
        parts->addWidget(edtBlankietDla[i], i, 1);
        parts->addWidget(cbPodpisIPieczec[i], i, 2);
        parts->addWidget(cbPasery[i], i, 3);
    }
    grid->addWidget(gbSzarosci, 1, 0, 1, 2);

    auto* copies = new QGroupBox(QStringLiteral("Ilość egzemplarzy"), pnlZawartosc);
    auto* copiesRow = new QHBoxLayout(copies);
    // The limit of 4 is only the start; PrintKindChanged replaces the maximum according to the
    // print kind.
    edtIloscEgzemplarzy = numberEdit(copies, "edtIloscEgzemplarzy", 1, 4);
    copiesRow->addWidget(edtIloscEgzemplarzy);
    grid->addWidget(copies, 2, 0);

    auto* print = new QGroupBox(QStringLiteral("Drukuj"), pnlZawartosc);
    auto* printRow = new QHBoxLayout(print);
    cbKosteczki = checkBox(print, QStringLiteral("cbKosteczki"), QStringLiteral("\"kosteczki\""));
    cbABCD = checkBox(print, QStringLiteral("cbABCD"), QStringLiteral("ABCD"));
    printRow->addWidget(cbKosteczki);
    printRow->addWidget(cbABCD);
    grid->addWidget(print, 2, 1);

    auto* margins = new QGroupBox(QStringLiteral("Marginesy"), pnlZawartosc);
    auto* marginRow = new QHBoxLayout(margins);
    edtMarginLewo = numberEdit(margins, "edtMarginLewo", 0, 100);
    edtMarginGora = numberEdit(margins, "edtMarginGora", 0, 100);
    edtMarginOdstep = numberEdit(margins, "edtMarginOdstep", 0, 100);
    for (auto [caption, edit] : {std::pair{QStringLiteral("Lewy:"), edtMarginLewo},
                                 std::pair{QStringLiteral("Górny:"), edtMarginGora},
                                 std::pair{QStringLiteral("Odstęp:"), edtMarginOdstep}}) {
        marginRow->addWidget(new QLabel(caption, margins));
        marginRow->addWidget(edit);
    }
    grid->addWidget(margins, 3, 0);

    auto* other = new QGroupBox(QStringLiteral("Inne opcje"), pnlZawartosc);
    auto* otherRows = new QGridLayout(other);
    cbZadrukWP = checkBox(other, QStringLiteral("cbZadrukWP"), QStringLiteral("Zadruk W/P"));
    cdGwiazdkiPrzyKwocie =
        checkBox(other, QStringLiteral("cdGwiazdkiPrzyKwocie"), QStringLiteral("Gwiazdki przy kwocie"));
    otherRows->addWidget(cbZadrukWP, 0, 0);
    otherRows->addWidget(cdGwiazdkiPrzyKwocie, 0, 1);
    edtWaluta1 = new QLineEdit(other);
    edtWaluta1->setObjectName(QStringLiteral("edtWaluta1"));
    edtWaluta2 = new QLineEdit(other);
    edtWaluta2->setObjectName(QStringLiteral("edtWaluta2"));
    otherRows->addWidget(new QLabel(QStringLiteral("Symbol waluty na formularzu"), other), 1, 0);
    otherRows->addWidget(edtWaluta1, 1, 1);
    otherRows->addWidget(new QLabel(QStringLiteral("Na czystej kartce"), other), 2, 0);
    otherRows->addWidget(edtWaluta2, 2, 1);
    edtFormatDaty = new QComboBox(other);
    edtFormatDaty->setObjectName(QStringLiteral("edtFormatDaty"));
    edtFormatDaty->addItems({QStringLiteral("dd-mm-rrrr"), QStringLiteral("rrrr-mm-dd")});
    otherRows->addWidget(new QLabel(QStringLiteral("Format drukowania daty na przelewie"), other), 3, 0);
    otherRows->addWidget(edtFormatDaty, 3, 1);
    grid->addWidget(other, 3, 1);

    btnZatwierdz = new TTorvanButton(QStringLiteral("ZATWIERDŹ"), pnlPrzyciski);
    btnZatwierdz->setObjectName(QStringLiteral("btnZatwierdz"));
    btnZatwierdz->setFixedSize(90, 23);
    // The button goes in at position 1 of the button panel's layout; the static_cast requires that
    // layout to be a QHBoxLayout.
    static_cast<QHBoxLayout*>(pnlPrzyciski->layout())->insertWidget(1, btnZatwierdz);
    connect(btnZatwierdz, &QPushButton::clicked, this, &TfrmDrukPrzelewOpcje::actZatwierdzExecute);

    // The owner's choices, then the start values of the rest.
    PaperKindItems->button(std::max(0, m_owner->PaperKindItems->checkedId()))->setChecked(true);
    // The print kinds are copied by text from the owner, so the owner's current index selects the
    // same entry here.
    for (int i = 0; i < m_owner->edtRodzajDruku->count(); ++i)
        edtRodzajDruku->addItem(m_owner->edtRodzajDruku->itemText(i));
    edtRodzajDruku->setCurrentIndex(m_owner->edtRodzajDruku->currentIndex());
    (m_owner->rbTypWplata->isChecked() ? rbTypWplata : rbTypPrzelew)->setChecked(true);
    // Start values: row i shows default name i with both flags off. SetFromSlip can override them
    // later.
    for (int i = 0; i < 4; ++i) {
        edtBlankietDla[i]->setCurrentIndex(i);
        cbPodpisIPieczec[i]->setChecked(false);
        cbPasery[i]->setChecked(false);
    }
    // The print kind's maximum is set before the copy count so that the value 1 is checked against
    // it. CopiesChanged runs after all defaults so the rows' enabling matches them.
    PrintKindChanged();
    edtIloscEgzemplarzy->setValue(1);
    edtMarginLewo->setValue(5);
    edtMarginGora->setValue(5);
    edtMarginOdstep->setValue(5);
    edtWaluta1->setText(QStringLiteral("PLN"));
    edtWaluta2->setText(QStringLiteral("PLN"));
    edtFormatDaty->setCurrentIndex(0);
    CopiesChanged();

    // The handlers are connected only after the start values are set, so they do not fire during
    // construction. A lower maximum clamps the copy count, which may also fire valueChanged and
    // run CopiesChanged again.
    connect(edtRodzajDruku, &QComboBox::currentIndexChanged, this, [this] {
        PrintKindChanged();
        CopiesChanged();
    });
    connect(edtIloscEgzemplarzy, &QSpinBox::valueChanged, this, [this] { CopiesChanged(); });
    resize(620, 470);
}

void TfrmDrukPrzelewOpcje::SetFromSlip(const TPrzelew& slip)
{
    for (int i = 0; i < 4; ++i) {
        // A part name that is not among the items makes findText return -1, which leaves the combo
        // box with no selection.
        edtBlankietDla[i]->setCurrentIndex(edtBlankietDla[i]->findText(slip.GetPartName(i)));
        cbPodpisIPieczec[i]->setChecked(slip.GetStampFlag(i));
        cbPasery[i]->setChecked(slip.GetMarksFlag(i));
    }
    cbKosteczki->setChecked(slip.GetOption(PrzelewOpcja::Kosteczki));
    cbABCD->setChecked(slip.GetOption(PrzelewOpcja::DuzeLitery));
    cbZadrukWP->setChecked(slip.GetOption(PrzelewOpcja::ZadrukWP));
    cdGwiazdkiPrzyKwocie->setChecked(slip.GetOption(PrzelewOpcja::Gwiazdki));
    const QString pattern = slip.GetField(PrzelewPole::FormatDaty);
    // A date pattern missing from the list is appended so it can be selected; "dd.mm.rrrr", for
    // example, would become the third item.
    if (edtFormatDaty->findText(pattern) < 0)
        edtFormatDaty->addItem(pattern);
    edtFormatDaty->setCurrentIndex(edtFormatDaty->findText(pattern));
    edtWaluta1->setText(slip.GetField(PrzelewPole::Waluta));
    edtWaluta2->setText(slip.GetField(PrzelewPole::WalutaCzysta));
    edtMarginLewo->setValue(slip.GetNumber(PrzelewLiczba::MarginesLewy));
    edtMarginGora->setValue(slip.GetNumber(PrzelewLiczba::MarginesGorny));
    edtMarginOdstep->setValue(slip.GetNumber(PrzelewLiczba::Odstep));
    // The copy count is clamped to the current print kind's maximum. If the value changes,
    // CopiesChanged runs through valueChanged.
    edtIloscEgzemplarzy->setValue(slip.GetNumber(PrzelewLiczba::Egzemplarze));
}

void TfrmDrukPrzelewOpcje::WriteToSlip(TPrzelew& slip) const
{
    for (int i = 0; i < 4; ++i) {
        slip.SetPartName(i, edtBlankietDla[i]->currentText());
        slip.SetStampFlag(i, cbPodpisIPieczec[i]->isChecked());
        slip.SetMarksFlag(i, cbPasery[i]->isChecked());
    }
    slip.SetOption(PrzelewOpcja::Kosteczki, cbKosteczki->isChecked());
    slip.SetOption(PrzelewOpcja::DuzeLitery, cbABCD->isChecked());
    slip.SetOption(PrzelewOpcja::ZadrukWP, cbZadrukWP->isChecked());
    slip.SetOption(PrzelewOpcja::Gwiazdki, cdGwiazdkiPrzyKwocie->isChecked());
    slip.SetField(PrzelewPole::FormatDaty, edtFormatDaty->currentText());
    slip.SetField(PrzelewPole::Waluta, edtWaluta1->text());
    slip.SetField(PrzelewPole::WalutaCzysta, edtWaluta2->text());
    slip.SetNumber(PrzelewLiczba::MarginesLewy, edtMarginLewo->value());
    slip.SetNumber(PrzelewLiczba::MarginesGorny, edtMarginGora->value());
    slip.SetNumber(PrzelewLiczba::Odstep, edtMarginOdstep->value());
    slip.SetNumber(PrzelewLiczba::Egzemplarze, edtIloscEgzemplarzy->value());
}

void TfrmDrukPrzelewOpcje::actZatwierdzExecute()
{
    // With no paper kind checked, checkedId is -1, and max turns it into the first kind, id 0.
    m_owner->PaperKindItems->button(std::max(0, PaperKindItems->checkedId()))->setChecked(true);
    m_owner->edtRodzajDruku->setCurrentIndex(edtRodzajDruku->currentIndex());
    (rbTypWplata->isChecked() ? m_owner->rbTypWplata : m_owner->rbTypPrzelew)->setChecked(true);
    SetModalResult(mrOk);
}

void TfrmDrukPrzelewOpcje::PrintKindChanged()
{
    // The maximum depends only on the print kind's index. If it drops below the current value, the
    // spin box clamps the copy count.
    edtIloscEgzemplarzy->setMaximum(MaxSlipCopies(edtRodzajDruku->currentIndex()));
}

void TfrmDrukPrzelewOpcje::CopiesChanged()
{
    const int copies = edtIloscEgzemplarzy->value();
    // Index 1 is the two-per-sheet print kind. Example: with two per sheet, 1 copy enables rows
    // 1–2 and 2 copies enable all four; otherwise, 3 copies enable rows 1–3.
    const bool twoPerSheet = edtRodzajDruku->currentIndex() == 1;
    for (int i = 0; i < 4; ++i) {
        const bool on = twoPerSheet ? copies >= (i < 2 ? 1 : 2) : copies >= i + 1;
        edtBlankietDla[i]->setEnabled(on);
        cbPodpisIPieczec[i]->setEnabled(on);
        cbPasery[i]->setEnabled(on);
    }
}
