/*
 * A small modal form with one KRS field and confirm and cancel buttons. The field starts with the
 * free KRS from OpenSet; m_remembered keeps its value as it stood when the user last entered the
 * field or a check last passed, so that KrsExit reports a change of organisation only when the
 * number differs from it.
 */
#include "frmWyborKrsSwobodnyShow_U.h"

#include "OppSlownik_U.h"
#include "ProgramServices_U.h"
#include "TorvanButton.h"
#include "TorvanCombo.h"
#include "frmKomunikatZmianaKRSShow_U.h"

#include <QFocusEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

TfrmWyborKrsSwobodnyShow::TfrmWyborKrsSwobodnyShow(TProgramServices& services, QWidget* parent)
    : TwzForma(services.Modal, parent), m_services(services)
{
    setObjectName(QStringLiteral("frmWyborKrsSwobodnyShow"));
    QFrame* content = nullptr;
    QFrame* buttons = nullptr;
    QHBoxLayout* bar = BuildContentFrame(QStringLiteral("Przekaż 1% podatku"), content, buttons);
    resize(560, 170 + 26);
    auto* column = new QVBoxLayout(content);
    column->setContentsMargins(16, 14, 16, 10);
    column->setSpacing(10);
    auto* heading = new QLabel(QStringLiteral("Wybierz nr KRS Organizacji, której chcesz przekazać swój 1%:"), content);
    QFont bold = heading->font();
    bold.setBold(true);
    heading->setFont(bold);
    column->addWidget(heading);
    auto* row = new QHBoxLayout;
    row->addWidget(new QLabel(QStringLiteral("Organizacja:"), content));
    frm1procentShow_organizacja = new TTorvanComboString(content);
    frm1procentShow_organizacja->setObjectName(QStringLiteral("frm1procentShow_organizacja"));
    frm1procentShow_organizacja->setFixedSize(200, 24);
    frm1procentShow_organizacja->SetButtonVisible(false);
    // The filter on the field's line edit is how focus-in reaches eventFilter.
    frm1procentShow_organizacja->LineEdit()->installEventFilter(this);
    frm1procentShow_organizacja->OnExitControl = [this](TTorvanCombo*) { KrsExit(); };
    row->addWidget(frm1procentShow_organizacja);
    labCelFraza = new QLabel(content);
    labCelFraza->setObjectName(QStringLiteral("labCelFraza"));
    row->addWidget(labCelFraza);
    row->addStretch(1);
    column->addLayout(row);
    column->addStretch(1);

    bar->setSpacing(8);
    btnZatwierdz = new TTorvanButton(QStringLiteral("ZATWIERDŹ"), buttons);
    btnZatwierdz->setObjectName(QStringLiteral("btnZatwierdz"));
    btnZatwierdz->setFixedSize(112, 23);
    // As the default button, Enter confirms the form.
    btnZatwierdz->setDefault(true);
    btnAnuluj = new TTorvanButton(QStringLiteral("ANULUJ"), buttons);
    btnAnuluj->setObjectName(QStringLiteral("btnAnuluj"));
    btnAnuluj->setFixedSize(112, 23);
    bar->addWidget(btnZatwierdz);
    bar->addWidget(btnAnuluj);
    bar->addStretch(1);
    connect(btnZatwierdz, &QPushButton::clicked, this, &TfrmWyborKrsSwobodnyShow::actZatwierdzExecute);
    connect(btnAnuluj, &QPushButton::clicked, this, [this] { SetModalResult(mrCancel); });

    frm1procentShow_organizacja->SetValue(m_services.OpenSet.FreeKrs);
    // Remembering the starting value keeps a first check of the unchanged number from reporting a
    // change.
    m_remembered = frm1procentShow_organizacja->Value().trimmed();
}

bool TfrmWyborKrsSwobodnyShow::eventFilter(QObject* watched, QEvent* e)
{
    // Only focus the user gives refreshes the remembered value; the event still goes on to the
    // base filter.
    if (frm1procentShow_organizacja && watched == frm1procentShow_organizacja->LineEdit() && e->type() == QEvent::FocusIn
        && UserFocus(static_cast<QFocusEvent*>(e)))
        m_remembered = frm1procentShow_organizacja->Value().trimmed();
    return TwzForma::eventFilter(watched, e);
}

void TfrmWyborKrsSwobodnyShow::KrsExit()
{
    const QString krs = frm1procentShow_organizacja->Value().trimmed();
    QString name;
    // Looked up as typed: the dictionary's number, all ten digits.
    if (krs.isEmpty() || !FindOppName(m_services.Database, krs, &name)) {
        // A refused number empties the field and leaves m_remembered unchanged.
        m_services.Messages.ShowInformation(InvalidKrsTryAgain, 1);
        frm1procentShow_organizacja->SetValue(QString());
        return;
    }
    // If leaving the field already ran this check, the value now equals m_remembered, so
    // confirming does not repeat the message.
    if (krs != m_remembered)
        m_services.Messages.ShowInformation(OrganisationChangedTo + name, 1);
    m_remembered = frm1procentShow_organizacja->Value().trimmed();
}

void TfrmWyborKrsSwobodnyShow::actZatwierdzExecute()
{
    KrsExit();
    // The form closes with mrOk even after a refusal; the field is then empty and EnterFreeKrs
    // keeps the old free KRS.
    SetModalResult(mrOk);
}
