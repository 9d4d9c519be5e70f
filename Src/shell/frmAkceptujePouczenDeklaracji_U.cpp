/*
 * Builds the caution window: the caution text, a bold question, the remember box, and Tak and Nie
 * buttons that end the window with mrOk or mrCancel. The texts depend on the form kind and are set
 * by SetKind, so SetKind has to run before the window is shown.
 */
#include "frmAkceptujePouczenDeklaracji_U.h"

#include "FilingWindowParts_U.h"
#include "Pouczenia_U.h"

#include <QCheckBox>

TfrmAkceptujePouczenDeklaracji::TfrmAkceptujePouczenDeklaracji(TModalWindows* modal, QWidget* parent)
    : TwzForma(modal, parent)
{
    setObjectName(QStringLiteral("frmAkceptujePouczenDeklaracji"));
    BuildFrame(QStringLiteral("Pouczenie"));
    resize(560, 330);
    const filing::TWindowParts p = filing::MakeParts(*this);
    // Empty until SetKind puts the kind's caution in it.
    lblPouczenie = filing::AddLabel(p.body, p.bodyLayout, "lblPouczenie", {});
    p.bodyLayout->addStretch(1);
    lblAkceptacja = filing::AddLabel(p.body, p.bodyLayout, "lblAkceptacja", QStringLiteral("Akceptujesz?"));
    QFont bold = lblAkceptacja->font();
    bold.setBold(true);
    lblAkceptacja->setFont(bold);
    cbZapamietaj = new QCheckBox(p.body);
    cbZapamietaj->setObjectName(QStringLiteral("cbZapamietaj"));
    p.bodyLayout->addWidget(cbZapamietaj);
    bDalej = filing::AddButton(p.bar, p.barLayout, "bDalej", QStringLiteral("Tak"), 100);
    bDalej->setDefault(true);
    SCButton1 = filing::AddButton(p.bar, p.barLayout, "SCButton1", QStringLiteral("Nie"), 100);
    p.barLayout->addStretch(1);
    connect(bDalej, &QPushButton::clicked, this, [this] { SetModalResult(mrOk); });
    connect(SCButton1, &QPushButton::clicked, this, [this] { SetModalResult(mrCancel); });
}

void TfrmAkceptujePouczenDeklaracji::SetKind(TFormKind kind)
{
    m_kind = kind;
    cbZapamietaj->setText(CautionRememberCaption(kind));
    setWindowTitle(CautionCaption(kind));
    // Set only when the frame has a title label; adjustSize lets a longer caption fit.
    if (labTytulOkna) {
        labTytulOkna->setText(CautionCaption(kind));
        labTytulOkna->adjustSize();
    }
    lblPouczenie->setText(CautionText(kind));
}
