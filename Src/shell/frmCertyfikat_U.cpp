/*
 * One window serves both signature questions: with askPassword it shows a masked field for the
 * password of the given file, otherwise a path field with a file dialog. TCertificateQuestions
 * opens it modally once per question and reads the field after OK. For the password it wipes the
 * field before returning, and the destructor wipes it again.
 */
#include "frmCertyfikat_U.h"

#include "FilingWindowParts_U.h"

#include <QFileDialog>
#include <QLineEdit>

TfrmCertyfikat::TfrmCertyfikat(TModalWindows* modal, bool askPassword, const QString& file, QWidget* parent)
    : TwzForma(modal, parent)
{
    setObjectName(askPassword ? QStringLiteral("frmCertyfikatHaslo") : QStringLiteral("frmCertyfikat"));
    BuildFrame(askPassword ? QStringLiteral("Hasło certyfikatu") : QStringLiteral("Certyfikat do podpisu"));
    resize(520, 190);
    const filing::TWindowParts p = filing::MakeParts(*this);
    if (askPassword) {
        filing::AddLabel(p.body, p.bodyLayout, "lPlik", QStringLiteral("Podaj hasło do pliku certyfikatu:\n") + file);
        edHaslo = new QLineEdit(p.body);
        edHaslo->setObjectName(QStringLiteral("edHaslo"));
        edHaslo->setEchoMode(QLineEdit::Password);
        p.bodyLayout->addWidget(edHaslo);
    } else {
        filing::AddLabel(p.body, p.bodyLayout, "lPlik",
                         QStringLiteral("Wskaż plik certyfikatu kwalifikowanego (PKCS#12, *.p12 lub *.pfx):"));
        auto* line = new QHBoxLayout;
        edPlik = new QLineEdit(file, p.body);
        edPlik->setObjectName(QStringLiteral("edPlik"));
        line->addWidget(edPlik, 1);
        btnWybierz = filing::AddButton(p.body, line, "btnWybierz", QStringLiteral("Wybierz..."), 90);
        p.bodyLayout->addLayout(line);
        connect(btnWybierz, &QPushButton::clicked, this, [this] {
            // The dialog opens without blocking and deletes itself when closed; a chosen file
            // replaces the path in edPlik.
            auto* dialog = new QFileDialog(this, QStringLiteral("Plik certyfikatu"), edPlik->text(),
                                           QStringLiteral("Certyfikaty (*.p12 *.pfx)"));
            dialog->setAttribute(Qt::WA_DeleteOnClose);
            dialog->setFileMode(QFileDialog::ExistingFile);
            connect(dialog, &QFileDialog::fileSelected, edPlik, &QLineEdit::setText);
            dialog->open();
        });
    }
    p.bodyLayout->addStretch(1);
    bDalej = filing::AddButton(p.bar, p.barLayout, "bDalej", QStringLiteral("Dalej"), 100);
    bDalej->setDefault(true);
    bAnuluj = filing::AddButton(p.bar, p.barLayout, "bAnuluj", QStringLiteral("Anuluj"), 100);
    connect(bDalej, &QPushButton::clicked, this, [this] { SetModalResult(mrOk); });
    connect(bAnuluj, &QPushButton::clicked, this, [this] { SetModalResult(mrCancel); });
}

// The serial number is not used. Cancel gives an empty path; OK gives the field's text trimmed,
// which may have been typed by hand and is not checked to exist here.
QString TCertificateQuestions::chooseCertificateFile(const QString&)
{
    TfrmCertyfikat window(m_modal, false, {}, m_parent);
    if (window.ShowModal() != mrOk)
        return {};
    return window.edPlik->text().trimmed();
}

// Every way the window goes wipes the password field.
TfrmCertyfikat::~TfrmCertyfikat() { WipePassword(); }

void TfrmCertyfikat::WipePassword()
{
    // A window asking for the file has no password field.
    if (!edHaslo)
        return;
    // The copy shares the field's buffer: overwritten here, the password
    // is gone from the field's memory before the field lets the buffer go.
    const QString text = edHaslo->text();
    // volatile keeps the zero stores from being dropped as writes that nothing reads.
    volatile char16_t* chars = reinterpret_cast<char16_t*>(const_cast<QChar*>(text.constData()));
    for (qsizetype i = 0; i < text.size(); ++i)
        chars[i] = 0;
    edHaslo->clear();
}

bool TCertificateQuestions::askPassword(const QString& certificateFile, QByteArray& password)
{
    TfrmCertyfikat window(m_modal, true, certificateFile, m_parent);
    const bool ok = window.ShowModal() == mrOk;
    // The password reaches the caller's buffer, as UTF-8, only on OK; after Cancel the buffer is
    // left untouched.
    if (ok)
        password = window.edHaslo->text().toUtf8();
    // The field is wiped whatever the answer, so the password lives only in
    // the caller's buffer, which wipes it after the signature.
    window.WipePassword();
    return ok;
}
