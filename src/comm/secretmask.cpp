#include "comm/secretmask.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>

namespace {
const QString Hidden = QStringLiteral("***");
}

const QStringList& SecretMask::secretKeys()
{
    static const QStringList keys = { QStringLiteral("psw"),   QStringLiteral("password"),
                                      QStringLiteral("userPsw"), QStringLiteral("token"),
                                      QStringLiteral("accessToken"), QStringLiteral("refreshToken") };
    return keys;
}

bool SecretMask::isSecretKey(const QString& key)
{
    return secretKeys().contains(key);
}

QJsonValue SecretMask::mask(const QJsonValue& value)
{
    if (value.isObject()) {
        QJsonObject o = value.toObject();
        for (auto it = o.begin(); it != o.end(); ++it) {
            if (isSecretKey(it.key()))
                it.value() = Hidden;
            else if (it.value().isObject() || it.value().isArray())
                it.value() = mask(QJsonValue(it.value()));
        }
        return o;
    }
    if (value.isArray()) {
        QJsonArray a = value.toArray();
        for (auto it = a.begin(); it != a.end(); ++it) {
            if ((*it).isObject() || (*it).isArray())
                *it = mask(QJsonValue(*it));
        }
        return a;
    }
    return value;
}

QString SecretMask::mask(const QByteArray& text)
{
    // Most log lines hold no secret key at all; they need no parsing. A peer may write a
    // key with \u escapes, which only the parser sees through.
    static const char* const fragments[] = { "psw", "Psw", "password", "token", "Token", "\\u" };
    bool suspect = false;
    for (const char* fragment : fragments)
        suspect = suspect || text.contains(fragment);
    if (!suspect)
        return QString::fromUtf8(text);
    QJsonParseError error{};
    const QJsonDocument doc = QJsonDocument::fromJson(text, &error);
    if (error.error == QJsonParseError::NoError && !doc.isNull()) {
        const QJsonValue masked = mask(doc.isArray() ? QJsonValue(doc.array()) : QJsonValue(doc.object()));
        const QJsonDocument out = masked.isArray() ? QJsonDocument(masked.toArray())
                                                   : QJsonDocument(masked.toObject());
        return QString::fromUtf8(out.toJson(QJsonDocument::Compact));
    }
    // Not JSON (a cut or damaged frame): hide "key": value by pattern; a string value
    // that is never closed is hidden up to the end of the text.
    QString s = QString::fromUtf8(text);
    const QString masked = maskByPattern(s);
    return masked.isNull() ? hideAfterFirstKey(s) : masked;
}

QString SecretMask::maskByPattern(const QString& text)
{
    // Longer texts could make the pattern give up part way; they take the blunt way.
    if (text.size() > PatternLimit)
        return QString();
    static const QRegularExpression pattern(QStringLiteral(R"re("(%1)"(\s*):(\s*)("(?:[^"\\]|\\.)*"?|[^,}\]\s]*))re")
                                                .arg(secretKeys().join(QLatin1Char('|'))));
    QString out;
    qsizetype from = 0;
    QRegularExpressionMatchIterator it = pattern.globalMatch(text);
    while (it.hasNext()) {
        const QRegularExpressionMatch m = it.next();
        out += QStringView(text).mid(from, m.capturedStart() - from);
        out += QStringLiteral("\"%1\"%2:%3\"***\"").arg(m.captured(1), m.captured(2), m.captured(3));
        from = m.capturedEnd();
    }
    out += QStringView(text).mid(from);
    // A key left followed by anything but the hidden value means the pattern gave up there.
    static const QRegularExpression keyPattern(QStringLiteral(R"re("(%1)"\s*:)re").arg(secretKeys().join(QLatin1Char('|'))));
    QRegularExpressionMatchIterator keys = keyPattern.globalMatch(out);
    while (keys.hasNext()) {
        const QRegularExpressionMatch m = keys.next();
        qsizetype at = m.capturedEnd();
        while (at < out.size() && out.at(at).isSpace())
            ++at;
        if (!QStringView(out).mid(at).startsWith(QLatin1String("\"***\"")))
            return QString();
    }
    return out;
}

QString SecretMask::hideAfterFirstKey(const QString& text)
{
    qsizetype first = -1;
    for (const QString& key : secretKeys()) {
        const qsizetype at = text.indexOf(QLatin1Char('"') + key + QLatin1Char('"'));
        if (at != -1 && (first == -1 || at < first))
            first = at;
    }
    return first == -1 ? text : text.left(first) + QStringLiteral("***");
}

QString SecretMask::mask(const QString& text)
{
    return mask(text.toUtf8());
}
