/*
 * A modal editor for one organisation's name, up to 128 characters, and its KRS, up to 10 digits.
 * CanConfirm and Validate both treat a text of blanks as empty. Validate checks the name first, so
 * with both fields empty only the name is refused.
 */
#include "frmOPPEdytor_U.h"

#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QRegularExpressionValidator>

TfrmOPPEdytor::TfrmOPPEdytor(TModalWindows* modal, TMessageBox& messages, QWidget* parent)
    : TwzEdytor(modal, messages, QStringLiteral("Dane OPP"), parent)
{
    setObjectName(QStringLiteral("frmOPPEdytor"));
    resize(575, 170 + 26);
    auto* fields = new QFormLayout(pnlZawartosc);
    fields->setContentsMargins(16, 16, 16, 12);
    fields->setVerticalSpacing(10);
    edtNazwa = new QLineEdit(pnlZawartosc);
    edtNazwa->setObjectName(QStringLiteral("edtNazwa"));
    edtNazwa->setMaxLength(128);
    edtKRS = new QLineEdit(pnlZawartosc);
    edtKRS->setObjectName(QStringLiteral("edtKRS"));
    edtKRS->setMaxLength(10);
    edtKRS->setFixedWidth(120);
    // Digits only: a KRS number is ten digits.
    edtKRS->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), edtKRS));
    fields->addRow(new QLabel(QStringLiteral("Nazwa:"), pnlZawartosc), edtNazwa);
    fields->addRow(new QLabel(QStringLiteral("KRS:"), pnlZawartosc), edtKRS);
}

bool TfrmOPPEdytor::CanConfirm() const
{
    return !edtNazwa->text().trimmed().isEmpty() && !edtKRS->text().trimmed().isEmpty();
}

bool TfrmOPPEdytor::Validate()
{
    if (edtNazwa->text().trimmed().isEmpty())
        return Refuse(edtNazwa, QStringLiteral("Pole \"Nazwa\" nie może być puste."));
    if (edtKRS->text().trimmed().isEmpty())
        return Refuse(edtKRS, QStringLiteral("Pole \"KRS\" nie może być puste."));
    return true;
}
