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
    static const QRegularExpression pattern(QStringLiteral(R"re("(%1)"(\s*):(\s*)("(?:[^"\\]|\\.)*"?|[^,}\]\s]*))re")
                                                .arg(secretKeys().join(QLatin1Char('|'))));
    QString s = QString::fromUtf8(text);
    s.replace(pattern, QStringLiteral("\"\\1\"\\2:\\3\"***\""));
    return s;
}

QString SecretMask::mask(const QString& text)
{
    return mask(text.toUtf8());
}
