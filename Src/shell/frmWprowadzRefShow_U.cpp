/*
 * Asks for a reference number. It closes with mrOk once a non-blank number is entered, or with
 * mrCancel from Anuluj, and the caller reads edRef afterwards.
 */
#include "frmWprowadzRefShow_U.h"

#include "FilingWindowParts_U.h"
#include "ProgramServices_U.h"

#include <QLineEdit>

TfrmWprowadzRefShow::TfrmWprowadzRefShow(TModalWindows* modal, TMessageBox& messages, QWidget* parent)
    : TwzForma(modal, parent), m_messages(messages)
{
    setObjectName(QStringLiteral("frmWprowadzRefShow"));
    BuildFrame(QStringLiteral("Pobieranie UPO dla dowolnego numeru referencyjnego"));
    resize(560, 300);
    const filing::TWindowParts p = filing::MakeParts(*this);
    filing::AddLabel(p.body, p.bodyLayout, "lWprowadz", QStringLiteral("Wprowadź numer referencyjny do sprawdzenia:"));
    edRef = new QLineEdit(p.body);
    edRef->setObjectName(QStringLiteral("edRef"));
    // At most 32 characters can be typed; the number's format is not checked here.
    edRef->setMaxLength(32);
    p.bodyLayout->addWidget(edRef);
    filing::AddLabel(p.body, p.bodyLayout, "lOpis",
                     QStringLiteral("Korzystając z tej funkcji możesz sprawdzić Urzędowe Potwierdzenie Odbioru (UPO) dla "
                                    "dowolnego numeru referencyjnego, także dla e-Deklaracji złożonej w innym programie niż "
                                    "Zenobar 2017.\r\n\r\nUpewnij się, że numer referencyjny jest wprowadzony prawidłowo. "
                                    "Jeżeli otrzymasz komunikat o błędzie numer 300 to najprawdopodobniej popełniono błąd "
                                    "przy wpisywaniu numeru.\r\n"));
    p.bodyLayout->addStretch(1);
    bSprawdz = filing::AddButton(p.bar, p.barLayout, "bSprawdz", QStringLiteral("Sprawdź numer referencyjny"), 190);
    // Makes the check button the window's default button.
    bSprawdz->setDefault(true);
    bAnuluj = filing::AddButton(p.bar, p.barLayout, "bAnuluj", QStringLiteral("Anuluj"), 100);
    connect(bSprawdz, &QPushButton::clicked, this, &TfrmWprowadzRefShow::bSprawdzClick);
    connect(bAnuluj, &QPushButton::clicked, this, [this] { SetModalResult(mrCancel); });
}

void TfrmWprowadzRefShow::bSprawdzClick()
{
    // Only the trimmed text is tested, so a field holding nothing but spaces is refused. The field
    // itself keeps what was typed, surrounding spaces included.
    if (edRef->text().trimmed().isEmpty()) {
        m_messages.ShowInformation(QStringLiteral("Numer referencyjny e-Deklaracji nie może być pusty."), 1);
        return;
    }
    // The only path that closes with OK, so a caller seeing mrOk can rely on a non-blank number.
    SetModalResult(mrOk);
}
