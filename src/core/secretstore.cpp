/*
 * Wraps QtKeychain jobs as asynchronous calls. read and write each create a job for the service,
 * turn off its insecure fallback and hand it to runJob with a handler that maps the job's outcome
 * to one signal. runJob races the job's finished signal against a single-shot timer, both
 * delivered in the store's context. A shared flag lets only the first of the two reach the
 * handler, so a keychain answer arriving after the time-out is dropped.
 */
#include "core/secretstore.h"

#include <QDebug>
#include <QLoggingCategory>
#include <QPointer>
#include <QTimer>

#include <functional>
#include <memory>

#include <qt6keychain/keychain.h>

// A machine without a keyring answers every job with an error; the settings tell the user
// when that costs a password, so the details are for developers only.
Q_LOGGING_CATEGORY(lcSecrets, "vyr.secrets", QtWarningMsg)

namespace {

// Runs one keychain job and calls done exactly once: with the job when it finished, or with
// null when the time-out came first.
void runJob(QKeychain::Job *job, QObject *context, int timeoutMs,
            const std::function<void(QKeychain::Job *)> &done)
{
    // Shared by both lambdas; whichever runs first sets it and the other then returns without
    // calling done.
    auto answered = std::make_shared<bool>(false);
    QObject::connect(job, &QKeychain::Job::finished, context, [answered, done](QKeychain::Job *j) {
        if (*answered)
            return;
        *answered = true;
        done(j);
    });
    // With context as the receiver, neither the timer nor the finished connection calls back once
    // the store is destroyed.
    QTimer::singleShot(timeoutMs, context, [answered, done]() {
        if (*answered)
            return;
        *answered = true;
        done(nullptr);
    });
    job->setAutoDelete(true);
    job->start();
}

} // namespace

SecretStore::SecretStore(const QString &serviceName, QObject *parent)
    : QObject(parent)
    , service(serviceName)
{
}

void SecretStore::read(const QString &key)
{
    auto *job = new QKeychain::ReadPasswordJob(service);
    job->setKey(key);
    // Only the system keychain is asked, with no fallback to QtKeychain's insecure storage.
    job->setInsecureFallback(false);
    runJob(job, this, timeoutMs, [this, key](QKeychain::Job *j) {
        // A time-out counts as no keychain at all.
        if (!j) {
            emit readFinished(key, QString(), false);
            return;
        }
        auto *readJob = static_cast<QKeychain::ReadPasswordJob *>(j);
        // A missing entry is still an answer: the keychain works and holds nothing, so available
        // is true with an empty secret.
        if (j->error() == QKeychain::NoError)
            emit readFinished(key, readJob->textData(), true);
        else if (j->error() == QKeychain::EntryNotFound)
            emit readFinished(key, QString(), true);
        else {
            qCDebug(lcSecrets) << Q_FUNC_INFO << "keychain:" << j->errorString();
            emit readFinished(key, QString(), false);
        }
    });
}

void SecretStore::write(const QString &key, const QString &secret)
{
    QKeychain::Job *job = nullptr;
    if (secret.isEmpty()) {
        // An empty secret deletes the entry instead of storing an empty one.
        job = new QKeychain::DeletePasswordJob(service);
    } else {
        auto *writeJob = new QKeychain::WritePasswordJob(service);
        writeJob->setTextData(secret);
        job = writeJob;
    }
    job->setKey(key);
    job->setInsecureFallback(false);
    const bool removing = secret.isEmpty();
    runJob(job, this, timeoutMs, [this, key, removing](QKeychain::Job *j) {
        if (!j) {
            emit writeFinished(key, false);
            return;
        }
        // Deleting an entry that was never there still counts as stored.
        const bool ok = j->error() == QKeychain::NoError
                        || (removing && j->error() == QKeychain::EntryNotFound);
        if (!ok)
            qCDebug(lcSecrets) << Q_FUNC_INFO << "keychain:" << j->errorString();
        emit writeFinished(key, ok);
    });
}
