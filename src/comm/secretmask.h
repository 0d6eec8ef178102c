#pragma once

#include <QByteArray>
#include <QJsonValue>
#include <QString>
#include <QStringList>

// Hides secrets (passwords, access codes, tokens) in texts that go to a log line or
// the debug stream. Every place that logs requests, replies or frames passes them
// through here first.
class SecretMask
{
public:
    // Keys whose values are never logged.
    static const QStringList& secretKeys();
    static bool isSecretKey(const QString& key);

    // A JSON document (or any other text, such as a damaged frame) with the value of
    // every secret key replaced by "***". JSON comes back as compact text.
    static QString mask(const QByteArray& text);
    static QString mask(const QString& text);
    // The same for a JSON value, at any depth of objects and arrays.
    static QJsonValue mask(const QJsonValue& value);

    // Texts longer than this are not searched by pattern: everything after the first
    // secret key is hidden instead.
    static constexpr int PatternLimit = 4096;

private:
    // Null when the pattern cannot vouch for every secret in the text.
    static QString maskByPattern(const QString& text);
    static QString hideAfterFirstKey(const QString& text);
};
