#ifndef VYR_CORE_SECRETSTORE_H
#define VYR_CORE_SECRETSTORE_H

#include <QObject>
#include <QString>

// Keeps secrets (the cloud password) in the system keychain, never in our own files.
// Every call answers later, exactly once, through its signal; a keychain that does not
// answer within the time-out counts as unavailable, so a missing service never blocks.
class SecretStore : public QObject
{
    Q_OBJECT

public:
    explicit SecretStore(const QString &service, QObject *parent = nullptr);

    void setTimeout(int ms) { timeoutMs = ms; }
    int timeout() const { return timeoutMs; }

    virtual void read(const QString &key);
    // An empty secret removes the entry.
    virtual void write(const QString &key, const QString &secret);

signals:
    // available false: no keychain service answered; secret is then empty.
    void readFinished(const QString &key, const QString &secret, bool available);
    // stored false: the keychain did not take it (no service, refused, or timed out).
    void writeFinished(const QString &key, bool stored);

private:
    QString service;
    int timeoutMs = 5000;
};

#endif
