/*
 * Builds the window where a declaration set's name and note are typed, with a confirm and a cancel
 * button. The confirm button is enabled only while the trimmed name is not empty. That state is
 * checked at construction and again on every change of the name. actZatwierdzExecute runs the same
 * check before it sets Confirmed and closes with mrOk. Cancelling, or closing the window, clears
 * Confirmed and closes with mrCancel.
 */
#include "frmZestawyEdytor_U.h"

#include "HouseLook_U.h"
#include "TorvanButton.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QVBoxLayout>

TfrmZestawyEdytor::TfrmZestawyEdytor(TModalWindows* modal, QWidget* parent) : TwzForma(modal, parent)
{
    setObjectName(QStringLiteral("frmZestawyEdytor"));
    setWindowTitle(QStringLiteral("Zestaw deklaracji"));
    BuildFrame(QStringLiteral("Zapisz deklarację"));
    resize(578, 238 + 26);

    auto* content = new QVBoxLayout(panCenter);
    content->setContentsMargins(0, 0, 0, 0);
    content->setSpacing(0);
    auto* pnlZawartosc = HouseLook::Panel(panCenter, "pnlZawartosc", HouseLook::Body);
    auto* fields = new QVBoxLayout(pnlZawartosc);
    fields->setContentsMargins(16, 12, 16, 8);
    fields->addWidget(new QLabel(QStringLiteral("Nazwa:"), pnlZawartosc));
    edtNazwa = new QLineEdit(pnlZawartosc);
    edtNazwa->setObjectName(QStringLiteral("edtNazwa"));
    // The line edit itself refuses input past 150 characters.
    edtNazwa->setMaxLength(150);
    fields->addWidget(edtNazwa);
    fields->addWidget(new QLabel(QStringLiteral("Opis:"), pnlZawartosc));
    edtOpis = new QPlainTextEdit(pnlZawartosc);
    edtOpis->setObjectName(QStringLiteral("edtOpis"));
    edtOpis->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    QFont italic = edtOpis->font();
    italic.setItalic(true);
    edtOpis->setFont(italic);
    fields->addWidget(edtOpis, 1);
    content->addWidget(pnlZawartosc, 1);

    auto* pnlPrzyciski = HouseLook::Panel(panCenter, "pnlPrzyciski", HouseLook::ButtonBar);
    pnlPrzyciski->setFixedHeight(40);
    auto* buttons = new QHBoxLayout(pnlPrzyciski);
    buttons->setContentsMargins(8, 8, 8, 8);
    buttons->addStretch(1);
    btnZatwierdz = new TTorvanButton(QStringLiteral("ZATWIERDŹ"), pnlPrzyciski);
    btnZatwierdz->setObjectName(QStringLiteral("btnZatwierdz"));
    btnZatwierdz->setFixedSize(112, 23);
    // A green fill with white text sets the confirm button apart from cancel.
    btnZatwierdz->setColours(QColor(0x2E, 0x9A, 0x3C), Qt::white);
    btnZatwierdz->setDefault(true);
    btnAnuluj = new TTorvanButton(QStringLiteral("ANULUJ"), pnlPrzyciski);
    btnAnuluj->setObjectName(QStringLiteral("btnAnuluj"));
    btnAnuluj->setFixedSize(112, 23);
    buttons->addWidget(btnZatwierdz);
    buttons->addWidget(btnAnuluj);
    buttons->addStretch(1);
    content->addWidget(pnlPrzyciski);

    connect(btnZatwierdz, &QPushButton::clicked, this, &TfrmZestawyEdytor::actZatwierdzExecute);
    connect(btnAnuluj, &QPushButton::clicked, this, &TfrmZestawyEdytor::actAnulujExecute);
    // The confirm button follows the name.
    connect(edtNazwa, &QLineEdit::textChanged, this, [this] { btnZatwierdz->setEnabled(CanConfirm()); });
    // At construction the name is empty, so the button starts disabled. When the caller fills
    // edtNazwa afterwards, textChanged enables it again.
    btnZatwierdz->setEnabled(CanConfirm());
}

// Trimming makes a name of only blanks count as empty: "  " gives false, " A " gives true.
bool TfrmZestawyEdytor::CanConfirm() const { return !edtNazwa->text().trimmed().isEmpty(); }

void TfrmZestawyEdytor::actZatwierdzExecute()
{
    // Confirmed is cleared first, so a refused confirm, such as a name of "   ", leaves it false
    // and the window open.
    Confirmed = false;
    if (!CanConfirm())
        return;
    Confirmed = true;
    SetModalResult(mrOk);
}

void TfrmZestawyEdytor::actAnulujExecute()
{
    Confirmed = false;
    SetModalResult(mrCancel);
}
