#include "TestPki.h"

#include <QFile>
#include <QProcess>
#include <QProcessEnvironment>

namespace zen::test {

TestPki::TestPki()
{
    if (!m_dir.isValid())
        m_error = QStringLiteral("cannot create a temporary folder");
}

QByteArray TestPki::readFile(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

bool TestPki::writeFile(const QString& file, const QByteArray& data)
{
    QFile f(path(file));
    return f.open(QIODevice::WriteOnly) && f.write(data) == data.size();
}

bool TestPki::openssl(const QStringList& args, const QByteArray& password)
{
    QProcess p;
    p.setWorkingDirectory(m_dir.path());
    // The bundle password goes through the environment, not the command line.
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("ZEN_TEST_P12_PASSWORD"), QString::fromUtf8(password));
    p.setProcessEnvironment(env);
    p.start(QStringLiteral("openssl"), args);
    if (!p.waitForFinished(60000) || p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0) {
        m_error = QStringLiteral("openssl %1 failed: %2")
                      .arg(args.join(QLatin1Char(' ')), QString::fromLocal8Bit(p.readAllStandardError()));
        return false;
    }
    return true;
}

bool TestPki::makeAuthority(const QString& name, const QString& commonName)
{
    return openssl({"req", "-x509", "-newkey", "rsa:2048", "-nodes", "-sha256", "-days", "30",
                    "-keyout", name + ".key", "-out", name + ".crt", "-subj", "/O=Zenobar Test/CN=" + commonName,
                    "-addext", "basicConstraints=critical,CA:TRUE",
                    "-addext", "keyUsage=critical,keyCertSign,cRLSign"});
}

bool TestPki::makeServer(const QString& name, const QString& authority)
{
    return writeFile(name + ".ext", "basicConstraints=CA:FALSE\n"
                                    "keyUsage=critical,digitalSignature,keyEncipherment\n"
                                    "extendedKeyUsage=serverAuth\n"
                                    "subjectAltName=IP:127.0.0.1,DNS:localhost\n")
        && openssl({"req", "-newkey", "rsa:2048", "-nodes", "-keyout", name + ".key", "-out", name + ".csr",
                    "-subj", "/CN=127.0.0.1"})
        && openssl({"x509", "-req", "-in", name + ".csr", "-CA", authority + ".crt", "-CAkey", authority + ".key",
                    "-set_serial", QString::number(++m_serial), "-days", "30", "-sha256", "-extfile", name + ".ext",
                    "-out", name + ".crt"});
}

bool TestPki::makeSigner(const QString& name, const QString& commonName, const QByteArray& password,
                         const QString& authority)
{
    const QString subject = "/C=PL/O=Zenobar Test/CN=" + commonName;
    bool ok;
    if (authority.isEmpty()) {
        ok = openssl({"req", "-x509", "-newkey", "rsa:2048", "-nodes", "-sha256", "-days", "30", "-keyout",
                      name + ".key", "-out", name + ".crt", "-subj", subject, "-set_serial",
                      QString::number(++m_serial)});
    } else {
        ok = openssl({"req", "-newkey", "rsa:2048", "-nodes", "-keyout", name + ".key", "-out", name + ".csr",
                      "-subj", subject})
            && openssl({"x509", "-req", "-in", name + ".csr", "-CA", authority + ".crt", "-CAkey",
                        authority + ".key", "-set_serial", QString::number(++m_serial), "-days", "30", "-sha256",
                        "-out", name + ".crt"});
    }
    return ok
        && openssl({"pkcs12", "-export", "-inkey", name + ".key", "-in", name + ".crt", "-name", commonName,
                    "-out", name + ".p12", "-passout", "env:ZEN_TEST_P12_PASSWORD"},
                   password);
}

} // namespace zen::test
