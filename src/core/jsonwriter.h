#pragma once

#include <QJsonValue>
#include <QLatin1String>
#include <QString>

// Writes compact JSON text straight from values, byte for byte as QJsonDocument's compact
// form writes the same document: no object tree is built first, which halves the cost of
// writing a large document. The caller writes each object's keys in QJsonObject's order
// (sorted, "10" before "9") and each key once.
class JsonWriter
{
public:
    explicit JsonWriter(qsizetype expectedSize = 0);

    void beginObject();
    void endObject();
    void beginArray();
    void endArray();
    // An object member's key; its value follows.
    void key(QLatin1String name);
    void key(const QString& name);

    void value(int n);
    void value(qint64 n);
    void value(bool b);
    void value(const QString& text);
    // Any value, objects and arrays included, as QJsonDocument writes it.
    void value(const QJsonValue& json);
    // Leaves the place of a value that another writer makes later, possibly on another
    // thread: the position in text() where that value's text goes. Writing goes on as after
    // a value.
    qsizetype valueLeftOpen();

    const QString& text() const { return out; }

    // text as a JSON string, quotes included, escaped as QJsonDocument escapes it.
    static void appendString(QString& out, const QString& text);

private:
    void separate();

    QString out;
    bool needsComma = false;
};
