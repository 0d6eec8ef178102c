#pragma once

#include <QProcess>
#include <QString>
#include <QTemporaryDir>

// Two connected pseudo terminals made by socat: what is written to one is read from the
// other, like a serial cable.
class PeerPtyPair
{
public:
    PeerPtyPair() = default;
    ~PeerPtyPair();
    PeerPtyPair(const PeerPtyPair&) = delete;
    PeerPtyPair& operator=(const PeerPtyPair&) = delete;

    // Starts socat and waits until both ends exist.
    bool start();
    QString error() const { return failure; }
    QString linkEnd() const { return dir.filePath(QStringLiteral("ttyLink")); }
    QString panelEnd() const { return dir.filePath(QStringLiteral("ttyPanel")); }

private:
    QTemporaryDir dir;
    QProcess socat;
    QString failure;
};
