#pragma once
// Calls to the maker's web services (usage notices, news, update check). The
// services' base address is an installation option; while it is empty every
// call is skipped and reports failure, quietly. Calls are synchronous, with
// a time-out, and never show anything to the user.
#include "ProgramServices_U.h"

#include <QByteArray>
#include <QList>
#include <QPair>
#include <QString>
#include <QUrl>

#include <functional>

namespace MakerService {

// How long one call may take before it counts as failed.
constexpr int TimeoutMs = 4000;
// After a call could not reach the service (no network, no answer), calls to
// the same address are skipped for this long, so that the start, which makes
// several calls, is not held up once per call.
constexpr int UnreachablePauseMs = 60000;

// Whether calls to the address are being skipped after a failed connection.
bool IsPaused(const QString& base);
// Forgets every paused address.
void ClearPauses();

// Certificates (PEM) trusted beside the system's when verifying the maker's
// services over HTTPS; the program itself adds none (tests add the
// authority of their stand-in).
void SetExtraCaCertificates(const QList<QByteArray>& pem);
// The same certificates, for the maker's mail server.
QList<QByteArray> ExtraCaCertificates();

// Downloads the address (http or https only) into the file, overwriting it;
// `progress` is told the bytes received so far. False, with the file
// removed, when the address is refused, cannot be reached, answers with an
// error or the file cannot be written.
bool Download(const QUrl& address, const QString& fileName, const std::function<void(qint64 received)>& progress);

// The base address joined with the path ("/uruchom/" and "usage/..." alike)
// and the query fields; an invalid URL when the base is empty.
QUrl Address(const QString& base, const QString& path, const TFormFields& query = {});

// GET: true and the body when the server answered with success.
bool Get(const QString& base, const QString& path, const TFormFields& query, QByteArray* body);
// POST of form fields (values percent-encoded); the reply is ignored.
bool PostForm(const QString& base, const QString& path, const TFormFields& fields);
// POST of a form body already encoded, waiting at most `timeoutMs`: true
// and the reply's body when the server answered with success. Never
// skipped after an earlier failure: the user asked for this call.
bool PostFormBody(const QString& base, const QString& path, const QByteArray& body, int timeoutMs, QByteArray* reply);
// Opens a page of the maker's site in the default browser; nothing while
// the base is empty.
void OpenPage(const QString& base, const QString& path, const TFormFields& query = {});

} // namespace MakerService

// The maker's services as the program's services hand them out: the calls
// above at the service address of the installation's options.
class TUslugiProducenta : public TMakerServices {
public:
    explicit TUslugiProducenta(const TOpcjeProgramu& options) : m_options(options) {}

    bool HasAddress() const override;
    QUrl Address(const QString& path, const TFormFields& query = {}) const override;
    bool Get(const QString& path, const TFormFields& query, QByteArray* body) override;
    bool PostForm(const QString& path, const TFormFields& fields) override;
    void OpenPage(const QString& path, const TFormFields& query = {}) override;

private:
    const TOpcjeProgramu& m_options;
};

// The version service's reply: lines of name=value ("^" also ends a line).
struct TUpdateReply {
    bool pfrGiven = false; // "czyPfr" present and not empty
    int czyPfr = -1;
    QString czyPfrInfo;
    QList<QPair<QString, QString>> options; // "opcjeLojalki", in order
    QString version;                        // "nr_wersji", trimmed
    QString downloadUrl;                    // "adres_url" as received
    QString size;                           // "wielkosc"
    // "sha256": the archive's SHA-256 digest in hexadecimal. The reply comes
    // over the verified connection to the maker's service; the archive,
    // wherever it is downloaded from, is unpacked only when it has this
    // digest.
    QString sha256;
};
TUpdateReply ParseUpdateReply(const QString& body);
// True when a field of the offered version, compared as a whole number left
// to right, is greater than the own one; empty or non-numeric fields are
// passed over.
bool IsNewerVersion(const QString& offered, const QString& own);
// The news number of the newest-news reply; -1 for none (a failure page,
// no number).
int ParseNewsNumber(const QString& body);
