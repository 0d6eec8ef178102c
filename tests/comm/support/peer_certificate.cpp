/*
 * Makes a throw-away certificate by running the openssl command into a temporary directory and
 * loading what it wrote. create() must succeed before either configuration is used, since both
 * read cert and privateKey. Every failing step stores its reason in failure and returns false.
 */
#include "peer_certificate.h"

#include <QFile>
#include <QProcess>

bool PeerCertificate::create()
{
    if (!dir.isValid()) {
        failure = QStringLiteral("no temporary folder");
        return false;
    }
    const QString keyPath = dir.filePath(QStringLiteral("key.pem"));
    const QString certPath = dir.filePath(QStringLiteral("cert.pem"));
    QProcess openssl;
    // An EC P-256 key without a passphrase (-nodes), valid two days, with localhost and both
    // loopback addresses as alternative names, so a client connecting by name or by address finds
    // a match.
    openssl.start(QStringLiteral("openssl"),
                  { QStringLiteral("req"), QStringLiteral("-x509"), QStringLiteral("-newkey"), QStringLiteral("ec"),
                    QStringLiteral("-pkeyopt"), QStringLiteral("ec_paramgen_curve:prime256v1"), QStringLiteral("-nodes"),
                    QStringLiteral("-keyout"), keyPath, QStringLiteral("-out"), certPath, QStringLiteral("-days"),
                    QStringLiteral("2"), QStringLiteral("-subj"), QStringLiteral("/CN=localhost"),
                    QStringLiteral("-addext"), QStringLiteral("subjectAltName=DNS:localhost,IP:127.0.0.1,IP:::1") });
    // A time-out after 30 s, a crash or a nonzero exit code all count as failure, reported with
    // openssl's error output.
    if (!openssl.waitForFinished(30000) || openssl.exitStatus() != QProcess::NormalExit || openssl.exitCode() != 0) {
        failure = QStringLiteral("openssl failed: ") + QString::fromLocal8Bit(openssl.readAllStandardError());
        return false;
    }
    QFile certFile(certPath);
    QFile keyFile(keyPath);
    if (!certFile.open(QIODevice::ReadOnly) || !keyFile.open(QIODevice::ReadOnly)) {
        failure = QStringLiteral("cannot read the certificate files");
        return false;
    }
    cert = QSslCertificate(&certFile, QSsl::Pem);
    // Read as an EC key in PEM, matching the -newkey ec and -keyout used above.
    privateKey = QSslKey(&keyFile, QSsl::Ec, QSsl::Pem);
    if (cert.isNull() || privateKey.isNull()) {
        failure = QStringLiteral("certificate or key not readable");
        return false;
    }
    return true;
}

QSslConfiguration PeerCertificate::serverConfiguration() const
{
    QSslConfiguration config = QSslConfiguration::defaultConfiguration();
    config.setLocalCertificate(cert);
    config.setPrivateKey(privateKey);
    // The server asks no certificate of the client.
    config.setPeerVerifyMode(QSslSocket::VerifyNone);
    return config;
}

QSslConfiguration PeerCertificate::trustingConfiguration() const
{
    QSslConfiguration config = QSslConfiguration::defaultConfiguration();
    // Added to a copy of the default configuration, so only sockets given this configuration trust
    // the self-signed certificate.
    config.addCaCertificate(cert);
    return config;
}
