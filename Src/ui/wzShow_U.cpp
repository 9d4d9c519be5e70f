#include "wzShow_U.h"

#include "TorvanButton.h"

#include <QHBoxLayout>

TwzShow::TwzShow(TModalWindows* modal, const QString& title, QWidget* parent) : TwzForma(modal, parent)
{
    setObjectName(QStringLiteral("wzShow"));
    QHBoxLayout* bar = BuildContentFrame(title, pnlZawartosc, pnlPrzyciski);
    btnZamknij = new TTorvanButton(QStringLiteral("ZAMKNIJ"), pnlPrzyciski);
    btnZamknij->setObjectName(QStringLiteral("btnZamknij"));
    btnZamknij->setFixedSize(90, 23);
    btnZamknij->setDefault(true);
    bar->addWidget(btnZamknij);
    bar->addStretch(1);
    connect(btnZamknij, &QPushButton::clicked, this, &TwzShow::actZamknijExecute);
}

void TwzShow::actZamknijExecute()
{
    // Asking a modally shown window to close leaves it the Cancel result,
    // whatever it set before.
    SetModalResult(mrCancel);
}
