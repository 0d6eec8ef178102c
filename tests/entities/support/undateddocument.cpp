/*
 * Blanks the date in a store document so that two exports can be compared: the JSON form drops
 * settings.date, and the text forms empty every "date":"..." value.
 */
#include "undateddocument.h"

#include <QRegularExpression>

#include "entities/entitymanager.h"

QJsonObject withoutDate(QJsonObject document)
{
    // A missing settings object comes back as an empty one, which is then inserted.
    QJsonObject settings = document.value(QStringLiteral("settings")).toObject();
    settings.remove(QStringLiteral("date"));
    document.insert(QStringLiteral("settings"), settings);
    return document;
}

QString withoutDate(QString text)
{
    static const QRegularExpression date(QStringLiteral("\"date\":\"[^\"]*\""));
    return text.replace(date, QStringLiteral("\"date\":\"\""));
}

QByteArray withoutDate(const QByteArray& text)
{
    return withoutDate(QString::fromUtf8(text)).toUtf8();
}

QString undatedStoreText()
{
    return withoutDate(EntityManager::instance()->toJsonText());
}
