#pragma once
// The questions of a signature: the PKCS#12 file of the certificate, chosen
// by the user, and its password, asked afresh for every signature. The
// password leaves the window only for that one use and is never kept.
#include "CertificateProvider.h"
#include "wzForma_U.h"

class QLineEdit;

class TfrmCertyfikat : public TwzForma {
    Q_OBJECT
public:
    // Without a password field the window asks for the file; with it, for
    // the password of `file`.
    TfrmCertyfikat(TModalWindows* modal, bool askPassword, const QString& file, QWidget* parent = nullptr);
    ~TfrmCertyfikat() override;

    // Overwrites the password field's text where it lies and empties the
    // field; also done when the window goes.
    void WipePassword();

    QLineEdit* edPlik = nullptr;
    QLineEdit* edHaslo = nullptr;
    TTorvanButton* btnWybierz = nullptr;
    TTorvanButton* bDalej;
    TTorvanButton* bAnuluj;
};

// Asks both questions through the program's modal windows.
class TCertificateQuestions : public zen::xmlsign::CertificateProvider {
public:
    explicit TCertificateQuestions(TModalWindows* modal, QWidget* parent) : m_modal(modal), m_parent(parent) {}
    QString chooseCertificateFile(const QString& serialNumber) override;
    bool askPassword(const QString& certificateFile, QByteArray& password) override;

private:
    TModalWindows* m_modal;
    QWidget* m_parent;
};
