#ifndef VYR_CORE_JSON_H
#define VYR_CORE_JSON_H

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QJsonValue>
#include <QList>
#include <QMetaType>
#include <QString>
#include <QStringList>
#include <QVariant>

// A JSON document (null, object or array) addressed by paths such as "panels.0.maneuvers",
// "a[2].c" or "[0].content[1].value". A dotted number names an object member, never an array
// element. Writing creates missing objects, pads arrays with nulls and deletes on a null value.
// A null document reads and writes as an empty object.
//
// Values read come back as QVariant: an object as its compact JSON text (UTF-8 bytes), an array
// as a variant list, strings, numbers and booleans as themselves, JSON null as a null variant.
class Json
{
public:
    Json();
    Json(const QJsonArray &array);
    Json(const QJsonObject &object);
    // Parses UTF-8 JSON text; text that is no JSON object or array gives a null document.
    explicit Json(const QString &text);

    bool isValid() const;
    bool isArray() const;
    // Compact text of the document; empty for a null document.
    QString toString() const;
    // For an array document one Json per element (a non-object element gives an empty object).
    QList<Json> toList() const;

    QJsonObject object() const;
    QJsonArray array() const;

    // found, when given, is set to whether the value is non-null.
    QVariant getValue(const QString &path, bool *found = nullptr) const;
    QVariant getValueOr(const QString &path, const QVariant &defaultValue) const;
    bool contains(const QString &path) const;
    // Keys of the object at the path ("" = the document); a string holding object text counts.
    QStringList keys(const QString &path = QString()) const;

    // Lists given as text ("[1,2]") go through setValue; user text (names, descriptions, passwords) through setText.
    // Expansion (expandText and the text holds "[", or forceExpand) touches only this value: a
    // string that as a whole parses as a JSON array or object is stored as that array/object, any
    // other text exactly as given; the rest of the document is never rewritten.
    void setValue(const QString &path, const QJsonValue &value, bool expandText = true,
                  bool forceExpand = false);
    // Stores text exactly as given, never expanded.
    void setText(const QString &path, const QString &text);
    // Stores the other document's object (or array) at the path.
    void setJson(const QString &path, const Json &other);
    // Adds the other document's object members to this object document.
    void merge(const Json &other);
    // True when every member of pattern is matched, recursively for objects, by target
    // (this document when target is null).
    bool compare(Json pattern, const Json *target = nullptr) const;

    // QJsonDocument::fromJson of UTF-8 JSON text, keeping a U+FEFF that begins a string: the
    // parser would drop it as a byte order mark. A leading byte order mark is still skipped.
    static QJsonDocument parse(const QByteArray &bytes, QJsonParseError *error = nullptr);

    static QJsonValue getJsonValue(const QJsonValue &root, const QString &path);
    // A value as getValue gives it back (see above).
    static QVariant toVariant(const QJsonValue &value);
    static void setJsonValue(QJsonValue &root, const QString &path, const QJsonValue &value);

    bool operator==(const Json &other) const { return m_doc == other.m_doc; }
    bool operator!=(const Json &other) const { return m_doc != other.m_doc; }

private:
    QJsonDocument m_doc;
};

Q_DECLARE_METATYPE(Json)

#endif // VYR_CORE_JSON_H
