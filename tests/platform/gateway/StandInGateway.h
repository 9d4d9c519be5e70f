#pragma once
// A stand-in for the Ministry's e-declaration gateway for the tests: an HTTPS
// server on 127.0.0.1 that validates every request envelope against the
// gateway's schema and answers like the gateway does.
#include <QByteArray>
#include <QHash>
#include <QList>
#include <QObject>
#include <QSslServer>
#include <QString>
#include <QStringList>
#include <memory>

namespace zen::xml {
class XmlSchema;
}

namespace zen::test {

class StandInGateway : public QObject {
    Q_OBJECT
public:
    enum class Mode {
        Normal,      // answers every operation
        Fault,       // a SOAP fault with HTTP 500
        Http500,     // HTTP 500 with a plain-text body
        Silent,      // accepts the request and never answers
        EmptyRefId,  // send answers carry an empty refId element
        NoRefId,     // send answers leave refId out
        Oversized,   // answers followed by a comment that takes them past the client's limit
        Entities,    // answers that declare entities expanding to gigabytes
        ManyAttributes, // answers whose status text carries 340,000 attributes (some 4 MB)
        DeepNesting,    // answers whose status text holds elements nested 100,000 deep
        LongText,       // answers whose status text is 3.5 million characters long
    };

    struct Request {
        QString path;
        QByteArray soapAction;
        QByteArray contentType;
        QByteArray body;
        QString operation;   // local name of the body element
        QByteArray document; // decoded document of a send request
        QString refId;       // refId of a receipt request
    };

    // certificate and key are PEM files of the server.
    StandInGateway(const QString& certificatePath, const QString& keyPath, QObject* parent = nullptr);
    ~StandInGateway() override;

    bool start(QString* error = nullptr);
    // "https://127.0.0.1:<port>/"
    QString address() const;

    void setMode(Mode mode) { m_mode = mode; }
    void setSendStatus(int status, const QString& description)
    {
        m_sendStatus = status;
        m_sendDescription = description;
    }

    // Receipt requests for issued numbers answer with this status and no
    // receipt (a rejection or processing) until it is set back to 0.
    void setReceiptStatus(int status, const QString& description = {})
    {
        m_receiptStatus = status;
        m_receiptDescription = description;
    }

    // Receipts signed as the Ministry signs them, with this PKCS#12 bundle
    // (an enveloping XAdES signature over "Potwierdzenie"). Without it the
    // receipt is the stored sample, whose signature no longer verifies.
    void setReceiptSigner(const QByteArray& pkcs12, const QByteArray& password)
    {
        m_receiptSigner = pkcs12;
        m_receiptPassword = password;
    }
    // A receipt document answered as it is for every issued number, until
    // it is set back to empty.
    void setReceiptDocument(const QByteArray& receipt) { m_receiptDocument = receipt; }

    // Send requests from the n-th one on (counted from 1 over the stand-in's
    // life) are read and recorded but never answered, as by a gateway that
    // went silent; 0 answers every one again.
    void holdSendsFrom(int n) { m_holdSendsFrom = n; }
    // Receipt requests for a document that contains `marker` answer with
    // this status and no receipt (a rejection of that document alone).
    void setReceiptStatusForDocument(const QByteArray& marker, int status, const QString& description)
    {
        m_documentStatuses.append({ marker, status, description });
    }
    // The send requests recorded so far.
    int sendCount() const;

    const QList<Request>& requests() const { return m_requests; }
    // Every schema or protocol problem found in the requests so far.
    const QStringList& problems() const { return m_problems; }

private:
    void onConnection();
    void onReadyRead(QSslSocket* socket);
    QByteArray handle(const QByteArray& head, const QByteArray& body, int* httpStatus);
    QByteArray answer(const QString& element, const QList<QPair<QString, QString>>& fields) const;
    QByteArray fault(const QString& code, const QString& text) const;

    QSslServer m_server;
    QString m_certificatePath, m_keyPath;
    std::unique_ptr<xml::XmlSchema> m_schema;
    QByteArray m_upoTemplate;
    QByteArray m_receiptSigner, m_receiptPassword, m_receiptDocument;
    QHash<QSslSocket*, QByteArray> m_buffers;
    QHash<QString, QString> m_issued; // refId -> operation that issued it
    QHash<QString, QByteArray> m_issuedDocuments; // refId -> document
    struct DocumentStatus {
        QByteArray marker;
        int status;
        QString description;
    };
    QList<DocumentStatus> m_documentStatuses;
    int m_holdSendsFrom = 0;
    bool m_holding = false;
    QList<Request> m_requests;
    QStringList m_problems;
    Mode m_mode = Mode::Normal;
    int m_sendStatus = 300;
    int m_receiptStatus = 0;
    QString m_receiptDescription;
    QString m_sendDescription = QStringLiteral("Brak dokumentu");
};

// Folder of the gateway's schema and sample files used by the stand-in.
QString gatewayTestDataDir();

class TestPki;
// Makes the authority "ca", the server certificate "server" it issues and the
// receipt signer "receipts" (password ReceiptSignerPassword) it issues.
bool makeGatewayCertificates(TestPki& pki);
inline constexpr char ReceiptSignerPassword[] = "podpis-upo";
// A stand-in started with the server certificate of makeGatewayCertificates,
// signing its receipts with its receipt signer.
std::unique_ptr<StandInGateway> startStandInGateway(const TestPki& pki, QString* error);

} // namespace zen::test
