/*
 * An information window: a title frame, a content panel and a centred close button that always
 * reports Cancel.
 */
#include "wzShow_U.h"

#include "HouseLook_U.h"
#include "TorvanButton.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

TwzShow::TwzShow(TModalWindows* modal, const QString& title, QWidget* parent) : TwzForma(modal, parent)
{
    setObjectName(QStringLiteral("wzShow"));
    BuildFrame(title);
    // The height includes 26 pixels more than the 395 given.
    resize(575, 395 + 26);
    auto* content = new QVBoxLayout(panCenter);
    content->setContentsMargins(0, 0, 0, 0);
    content->setSpacing(0);
    pnlZawartosc = HouseLook::Panel(panCenter, "pnlZawartosc", HouseLook::Body);
    content->addWidget(pnlZawartosc, 1);
    pnlPrzyciski = HouseLook::Panel(panCenter, "pnlPrzyciski", HouseLook::ButtonBar);
    pnlPrzyciski->setFixedHeight(40);
    auto* bar = new QHBoxLayout(pnlPrzyciski);
    bar->setContentsMargins(8, 8, 8, 8);
    // The stretches on both sides keep the single button centred.
    bar->addStretch(1);
    btnZamknij = new TTorvanButton(QStringLiteral("ZAMKNIJ"), pnlPrzyciski);
    btnZamknij->setObjectName(QStringLiteral("btnZamknij"));
    btnZamknij->setFixedSize(90, 23);
    btnZamknij->setDefault(true);
    bar->addWidget(btnZamknij);
    bar->addStretch(1);
    content->addWidget(pnlPrzyciski);
    connect(btnZamknij, &QPushButton::clicked, this, &TwzShow::actZamknijExecute);
}

// Overwrites any result set earlier.
void TwzShow::actZamknijExecute()
{
    // Asking a modally shown window to close leaves it the Cancel result,
    // whatever it set before.
    SetModalResult(mrCancel);
}
