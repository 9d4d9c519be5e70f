/*
 * Dialog for double-sided printing whose two checkboxes and two radio pairs map one-to-one onto
 * the fields of TDrukDuplex through SetValues and Values. Each click on a checkbox reads the
 * values, normalises them and sets the printer box and the enabled state of the groups from the
 * result. Showing the window first loads the printer's stored choice, and closing it by either
 * button stores the current values in the database.
 */
#include "frmDrukDuplex_U.h"

#include "HouseLook_U.h"
#include "ProgramServices_U.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

TfrmDrukDuplex::TfrmDrukDuplex(TProgramServices& services, QWidget* parent)
    : TwzForma(services.Modal, parent), m_services(services)
{
    setObjectName(QStringLiteral("frmDrukDuplex"));
    setWindowTitle(QStringLiteral("Wydruk dwustronny"));
    BuildFrame(QStringLiteral("Druk dwustronny"));
    auto* column = new QVBoxLayout(panCenter);
    column->setContentsMargins(10, 10, 10, 10);
    cbDuplexStosuj = new QCheckBox(QStringLiteral("Stosuj druk dwustronny"), panCenter);
    cbDuplexStosuj->setObjectName(QStringLiteral("cbDuplexStosuj"));
    column->addWidget(cbDuplexStosuj);
    cbZDrukarki = new QCheckBox(QStringLiteral("Moja drukarka obsługuje druk dwustronny DUPLEX"), panCenter);
    cbZDrukarki->setObjectName(QStringLiteral("cbZDrukarki"));
    column->addWidget(cbZDrukarki);
    // Each pair of buttons shares one group box as its parent, so checking one unchecks the other;
    // the pointers come back through the references, so the members are set before the defaults
    // below.
    const auto pair = [&](const char* name, const QString& title, const QString& first, const QString& second,
                          QRadioButton*& a, QRadioButton*& b) {
        auto* box = new QGroupBox(title, panCenter);
        box->setObjectName(QString::fromLatin1(name));
        auto* row = new QHBoxLayout(box);
        a = new QRadioButton(first, box);
        b = new QRadioButton(second, box);
        row->addWidget(a);
        row->addWidget(b);
        column->addWidget(box);
        return box;
    };
    rgDuplexStronaZadruku = pair("rgDuplexStronaZadruku", QStringLiteral("Strona zadruku"),
                                 QStringLiteral("nieparzyste"), QStringLiteral("parzyste"), rbNieparzyste, rbParzyste);
    rgDuplexKolejnosc = pair("rgDuplexKolejnosc", QStringLiteral("Kolejność ułożenia stron po wydruku"),
                             QStringLiteral("od początku"), QStringLiteral("od końca"), rbOdPoczatku, rbOdKonca);
    SCCheckbox1 = new QLabel(QStringLiteral("Więcej informacji o ustawieniu parametrów wydruku dwustronnego"),
                             panCenter);
    SCCheckbox1->setObjectName(QStringLiteral("SCCheckbox1"));
    column->addWidget(SCCheckbox1);
    auto* bar = HouseLook::Panel(panCenter, "panPrzyciski", HouseLook::ButtonBar);
    auto* buttons = new QHBoxLayout(bar);
    buttons->addStretch(1);
    btnZatwierdz = new QPushButton(QStringLiteral("Zatwierdź"), bar);
    btnZatwierdz->setObjectName(QStringLiteral("btnZatwierdz"));
    btnZatwierdz->setDefault(true);
    btnAnuluj = new QPushButton(QStringLiteral("Anuluj"), bar);
    btnAnuluj->setObjectName(QStringLiteral("btnAnuluj"));
    buttons->addWidget(btnZatwierdz);
    buttons->addWidget(btnAnuluj);
    column->addWidget(bar);
    // Both boxes use one handler, since either change can alter which of the other choices apply.
    connect(cbDuplexStosuj, &QCheckBox::clicked, this, [this] { cbDuplexStosujClick(); });
    connect(cbZDrukarki, &QCheckBox::clicked, this, [this] { cbDuplexStosujClick(); });
    connect(btnZatwierdz, &QPushButton::clicked, this, [this] { SetModalResult(mrOk); });
    connect(btnAnuluj, &QPushButton::clicked, this, [this] { SetModalResult(mrCancel); });
    // These defaults hold until SetValues or the stored choice replaces them.
    rbNieparzyste->setChecked(true);
    rbOdPoczatku->setChecked(true);
    resize(440, 300);
}

void TfrmDrukDuplex::SetValues(const TDrukDuplex& v)
{
    cbDuplexStosuj->setChecked(v.Duplex);
    cbZDrukarki->setChecked(v.Printer);
    (v.OddFirst ? rbNieparzyste : rbParzyste)->setChecked(true);
    (v.FromStart ? rbOdPoczatku : rbOdKonca)->setChecked(true);
}

TDrukDuplex TfrmDrukDuplex::Values() const
{
    TDrukDuplex v;
    v.Duplex = cbDuplexStosuj->isChecked();
    v.Printer = cbZDrukarki->isChecked();
    // OddFirst and FromStart are true only when the first button of their pair is checked.
    v.OddFirst = rbNieparzyste->isChecked();
    v.FromStart = rbOdPoczatku->isChecked();
    return v;
}

void TfrmDrukDuplex::cbDuplexStosujClick()
{
    TDrukDuplex v = Values();
    // Whatever Normalise leaves in Printer is written back to its checkbox, so the box shows the
    // value the enabled states were worked out from.
    v.Normalise();
    cbZDrukarki->setChecked(v.Printer);
    cbZDrukarki->setEnabled(v.PrinterChoiceEnabled());
    rgDuplexStronaZadruku->setEnabled(v.ManualChoicesEnabled());
    rgDuplexKolejnosc->setEnabled(v.ManualChoicesEnabled());
}

void TfrmDrukDuplex::showEvent(QShowEvent* e)
{
    TDrukDuplex v = Values();
    // Only the loaded printer choice is applied here; the enabled states are then set from it
    // before the window appears.
    LoadPrinterDuplex(m_services.Database, v);
    cbZDrukarki->setChecked(v.Printer);
    cbDuplexStosujClick();
    TwzForma::showEvent(e);
}

void TfrmDrukDuplex::done(int result)
{
    // Confirmed or not, the printer's choice is kept.
    SavePrinterDuplex(m_services.Database, Values());
    TwzForma::done(result);
}
