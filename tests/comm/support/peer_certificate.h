#pragma once

#include <QSslCertificate>
#include <QSslConfiguration>
#include <QSslKey>
#include <QString>
#include <QTemporaryDir>

// A throw-away self-signed certificate for "localhost", 127.0.0.1 and ::1, made with the
// openssl command for one test run.
class PeerCertificate
{
public:
    // Runs openssl; false (with the reason in error()) when it could not.
    bool create();
    QString error() const { return failure; }

    QSslCertificate certificate() const { return cert; }
    QSslKey key() const { return privateKey; }

    // Server side: this certificate and key.
    QSslConfiguration serverConfiguration() const;
    // Client side: the system's settings with this certificate added to the trusted
    // authorities, for this test only.
    QSslConfiguration trustingConfiguration() const;

private:
    QTemporaryDir dir;
    QSslCertificate cert;
    QSslKey privateKey;
    QString failure;
};
