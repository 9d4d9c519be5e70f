/*
 * Builds the payment-slip print window on top of the general print window. It adds a return
 * chooser above the option groups, the slip's layout and payment kind in the extra-options group,
 * and an Opcje button in the button bar, then hides the groups the slip does not use. Choice
 * gathers the slip's own settings with the base window's paper kind and print date.
 * PrepareReports, which the base runs before printing, preview and PDF export, passes them with
 * the chosen return and the set to PrepareSlipJob. LoadOptions and SaveOptions handle the base's
 * stored options first and the slip's own after them.
 */
#include "frmDrukPrzelewU.h"

#include "ProgramServices_U.h"
#include "frmDrukPrzelewOpcjeU.h"
#include "QvrReport.h"

#include <QAction>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

TfrmDrukPrzelew::TfrmDrukPrzelew(TProgramServices& services, TKreatorDane& set,
                                 const QList<QPair<QString, TQvrReport*>>& returns, QWidget* parent)
    : TwzDruk(services, parent), m_set(set)
{
    setObjectName(QStringLiteral("frmDrukPrzelew"));
    gbDeklaracja = new QGroupBox(QStringLiteral("Deklaracja"), panCenter);
    gbDeklaracja->setObjectName(QStringLiteral("gbDeklaracja"));
    auto* row = new QHBoxLayout(gbDeklaracja);
    cbDeklaracja = new QComboBox(gbDeklaracja);
    cbDeklaracja->setObjectName(QStringLiteral("cbDeklaracja"));
    for (const auto& [caption, report] : returns)
        cbDeklaracja->addItem(caption, QVariant::fromValue<void*>(report));
    // With an empty list no item becomes current, so PrepareReports gets a null report and returns
    // false without any output.
    cbDeklaracja->setCurrentIndex(0);
    row->addWidget(cbDeklaracja);
    // Index 0 puts the chooser above every group the base window placed in the central panel's
    // column.
    static_cast<QVBoxLayout*>(panCenter->layout())->insertWidget(0, gbDeklaracja);

    // The slip's own choices in the group of the derived window.
    auto* own = static_cast<QVBoxLayout*>(gbOpcjeDodatkowe->layout());
    auto* kindRow = new QHBoxLayout;
    Label1 = new QLabel(QStringLiteral("Rodzaj:"), gbOpcjeDodatkowe);
    Label1->setObjectName(QStringLiteral("Label1"));
    edtRodzajDruku = new QComboBox(gbOpcjeDodatkowe);
    edtRodzajDruku->setObjectName(QStringLiteral("edtRodzajDruku"));
    edtRodzajDruku->addItems({QStringLiteral("Blankiet pojedynczy"), QStringLiteral("Arkusz 2 blankiety")});
    edtRodzajDruku->setCurrentIndex(0);
    kindRow->addWidget(Label1);
    kindRow->addWidget(edtRodzajDruku, 1);
    own->addLayout(kindRow);
    auto* payment = new QHBoxLayout;
    rbTypWplata = new QRadioButton(QStringLiteral("Wpłata"), gbOpcjeDodatkowe);
    rbTypWplata->setObjectName(QStringLiteral("rbTypWplata"));
    rbTypPrzelew = new QRadioButton(QStringLiteral("Przelew"), gbOpcjeDodatkowe);
    rbTypPrzelew->setObjectName(QStringLiteral("rbTypPrzelew"));
    rbTypWplata->setChecked(true);
    payment->addWidget(rbTypWplata);
    payment->addWidget(rbTypPrzelew);
    own->addLayout(payment);

    // The options button sits in the button bar beside the print buttons.
    actOpcje = new QAction(QStringLiteral("Opcje"), this);
    actOpcje->setObjectName(QStringLiteral("actOpcje"));
    // The button is parented to the bar that holds btnDuplex and is inserted right after that
    // button.
    btnOpcje = new QPushButton(actOpcje->text(), btnDuplex->parentWidget());
    btnOpcje->setObjectName(QStringLiteral("btnOpcje"));
    btnOpcje->setAutoDefault(false);
    auto* bar = static_cast<QBoxLayout*>(btnDuplex->parentWidget()->layout());
    bar->insertWidget(bar->indexOf(btnDuplex) + 1, btnOpcje);
    connect(actOpcje, &QAction::triggered, this, [this] { actOpcjeExecute(); });
    // The button only triggers the action, so a click and the action both end in actOpcjeExecute.
    connect(btnOpcje, &QPushButton::clicked, actOpcje, &QAction::trigger);

    // One margin row for every page; paper kind, quality, print date and the
    // slip's choices stay; no duplex.
    SetGlobalMargins(true);
    // SetVisibleRamka also records each group in the job's group set, so the job sees these groups
    // as off too. Paper kind, quality and print date stay in view.
    for (int group : {DrukGrupa::RozmiarPapieru, DrukGrupa::Orientacja, DrukGrupa::Marginesy,
                      DrukGrupa::MarginesOprawa, DrukGrupa::Szarosci, DrukGrupa::Komentarz})
        SetVisibleRamka(group, false);
    SetVisibleRamka(DrukGrupa::OpcjeDodatkowe, true);
    SetDuplexAvailable(false);
    // The window holds the slip's report from its creation on.
    m_slip.SetPrintKind(0);
    // A report must be added before ShowModal, which throws on a job without reports. The slip is
    // set to print kind 0 first, matching the first item of edtRodzajDruku.
    AddReport(m_slip.Report());
    FitHeight();
}

TDrukPrzelewWybor TfrmDrukPrzelew::Choice() const
{
    TDrukPrzelewWybor c;
    c.PrintKind = edtRodzajDruku->currentIndex();
    c.Cash = rbTypWplata->isChecked();
    // Button id 1 of the base's paper-kind group is the blank-sheet item (Czysta kartka).
    c.BlankSheet = PaperKindItems->checkedId() == 1;
    // The date goes out as whole days counted from the fixed base date in the code. An unticked
    // print date gives 0.
    c.PrintDate = cbDataDruku->isChecked() ? double(QDate(1899, 12, 30).daysTo(edtDataDruku->date())) : 0;
    return c;
}

bool TfrmDrukPrzelew::PrepareReports()
{
    auto* form = static_cast<TQvrReport*>(cbDeklaracja->currentData().value<void*>());
    if (!form)
        return false;
    try {
        // An EPrzelewError is shown as information and returns false, so the caller prints or
        // exports nothing.
        PrepareSlipJob(Job(), m_slip, m_set, *form, Choice());
    } catch (const EPrzelewError& e) {
        Services().Messages.ShowInformation(e.Message(), 0);
        return false;
    }
    return true;
}

void TfrmDrukPrzelew::LoadOptions()
{
    TwzDruk::LoadOptions();
    // Choice is read after the base has written the stored general options into the controls.
    // LoadSlipOptions then gets that choice, and its PrintKind and Cash set the slip's controls.
    TDrukPrzelewWybor choice = Choice();
    LoadSlipOptions(Services().Database, m_slip, choice);
    edtRodzajDruku->setCurrentIndex(choice.PrintKind);
    (choice.Cash ? rbTypWplata : rbTypPrzelew)->setChecked(true);
}

void TfrmDrukPrzelew::SaveOptions()
{
    TwzDruk::SaveOptions();
    // The slip options are saved from the controls as they stand at closing, after the base
    // options.
    SaveSlipOptions(Services().Database, m_slip, Choice());
}

void TfrmDrukPrzelew::actOpcjeExecute()
{
    TfrmDrukPrzelewOpcje options(Services().Modal, this);
    options.SetFromSlip(m_slip);
    if (options.ShowModal() == mrOk)
        options.WriteToSlip(m_slip);
}
