#include "core/json.h"

#include <QDebug>

namespace {

// One step of a path: the key before the first "." or "[", the rest after it, and the number
// of the first bracket pair of the remaining path.
struct PathStep
{
    QString key;
    QString rest;
    int n = 0;
    bool bracket = false;
};

PathStep splitPath(const QString &path)
{
    PathStep step;
    const int dot = path.indexOf(QLatin1Char('.'));
    const int open = path.indexOf(QLatin1Char('['));
    const int close = open >= 0 ? path.indexOf(QLatin1Char(']'), open) : -1;
    if (open >= 0 && close >= open + 2)
        step.n = path.mid(open + 1, close - open - 1).toInt();

    step.bracket = open >= 0 && !(dot >= 0 && dot < open);
    if (!step.bracket) {
        step.key = dot >= 0 ? path.left(dot) : path;
        if (dot > 0)
            step.rest = path.mid(dot + 1);
        return step;
    }
    step.key = path.left(open);
    if (close >= 0 && close < path.size() - 1) {
        int from = close + 1;
        if (path.at(from) == QLatin1Char('.'))
            ++from;
        step.rest = path.mid(from);
    }
    return step;
}

// Element an array root addresses: a numeric key ("1") names the element itself, otherwise
// the bracket number does ("[1]").
int arrayRootIndex(const PathStep &step)
{
    if (step.key.isEmpty())
        return step.n;
    bool ok = false;
    const int index = step.key.toInt(&ok);
    return ok ? index : step.n;
}

QJsonValue arrayElement(const QJsonValue &array, int index)
{
    const QJsonArray a = array.toArray();
    if (index < 0 || index >= a.size())
        return QJsonValue(QJsonValue::Null);
    return a.at(index);
}

// The expansion of one written value: text that as a whole is a JSON array or object becomes
// that array or object; everything else is kept exactly.
QJsonValue expandValue(const QJsonValue &value, bool expandText, bool forceExpand)
{
    if (!value.isString())
        return value;
    const QString text = value.toString();
    if (!forceExpand && !(expandText && text.contains(QLatin1Char('['))))
        return value;
    QJsonParseError error;
    const QJsonDocument doc = QJsonDocument::fromJson(text.toUtf8(), &error);
    if (error.error != QJsonParseError::NoError || doc.isNull())
        return value;
    if (doc.isArray())
        return doc.array();
    return doc.object();
}

} // namespace

Json::Json() = default;

Json::Json(const QJsonArray &array)
    : m_doc(array)
{
}

Json::Json(const QJsonObject &object)
    : m_doc(object)
{
}

Json::Json(const QString &text)
    : m_doc(parse(text.toUtf8()))
{
}

QJsonDocument Json::parse(const QByteArray &bytes, QJsonParseError *error)
{
    // Outside a string the character is no JSON at all: written as its escape, it is the same
    // text to every other reader, and the parser keeps it.
    static const QByteArray mark("\xEF\xBB\xBF");
    qsizetype at = bytes.indexOf(mark, 1);
    if (at < 0)
        return QJsonDocument::fromJson(bytes, error);
    QByteArray kept;
    kept.reserve(bytes.size() + 16);
    qsizetype from = 0;
    for (; at >= 0; at = bytes.indexOf(mark, from)) {
        kept.append(bytes.constData() + from, at - from);
        kept.append("\\ufeff");
        from = at + mark.size();
    }
    kept.append(bytes.constData() + from, bytes.size() - from);
    return QJsonDocument::fromJson(kept, error);
}

bool Json::isValid() const
{
    return !m_doc.isNull();
}

bool Json::isArray() const
{
    return m_doc.isArray();
}

QString Json::toString() const
{
    if (m_doc.isNull())
        return QString();
    return QString::fromUtf8(m_doc.toJson(QJsonDocument::Compact));
}

QList<Json> Json::toList() const
{
    QList<Json> list;
    if (!m_doc.isArray())
        return list;
    const QJsonArray array = m_doc.array();
    list.reserve(array.size());
    for (const QJsonValue &element : array)
        list.append(Json(element.toObject()));
    return list;
}

QJsonObject Json::object() const
{
    return m_doc.object();
}

QJsonArray Json::array() const
{
    return m_doc.array();
}

QVariant Json::toVariant(const QJsonValue &value)
{
    switch (value.type()) {
    case QJsonValue::Object:
        return QJsonDocument(value.toObject()).toJson(QJsonDocument::Compact);
    case QJsonValue::Array:
        return value.toArray().toVariantList();
    case QJsonValue::Null:
    case QJsonValue::Undefined:
        return QVariant();
    default:
        return value.toVariant();
    }
}

QJsonValue Json::getJsonValue(const QJsonValue &root, const QString &path)
{
    const PathStep step = splitPath(path);
    QJsonValue value;
    // An array root spends the bracket number on choosing its element.
    bool indexUsed = false;
    if (root.isArray()) {
        value = arrayElement(root, arrayRootIndex(step));
        indexUsed = step.bracket && step.key.isEmpty();
    } else if (root.isObject()) {
        value = root.toObject().value(step.key);
        if (value.isUndefined())
            value = QJsonValue(QJsonValue::Null);
    } else {
        qWarning() << Q_FUNC_INFO << "Error: unknown destination type:" << root;
        value = QJsonValue(QJsonValue::Null);
    }

    if (step.rest.isEmpty()) {
        if (step.bracket && !indexUsed && value.isArray())
            return arrayElement(value, step.n);
        return value;
    }
    if (value.isArray() && !indexUsed)
        return getJsonValue(arrayElement(value, step.n), step.rest);
    if (value.isArray() || value.isObject())
        return getJsonValue(value, step.rest);
    return value;
}

void Json::setJsonValue(QJsonValue &root, const QString &path, const QJsonValue &value)
{
    const PathStep step = splitPath(path);
    const bool arrayRoot = root.isArray();
    const bool objectRoot = root.isObject();
    // An array root spends the bracket number on choosing its element.
    const bool indexUsed = arrayRoot && step.bracket && step.key.isEmpty();
    const int index = arrayRoot ? arrayRootIndex(step) : -1;
    if (arrayRoot && index < 0)
        return;
    if (step.rest.isEmpty() && step.bracket && !indexUsed && step.n < 0)
        return;

    // Containers are taken out of their parent while they are changed, so that a write
    // changes them in place instead of copying every level of a large document.
    QJsonArray rootArray;
    QJsonObject rootObject;
    QJsonValue current;
    if (arrayRoot) {
        rootArray = root.toArray();
        root = QJsonValue();
        if (index < rootArray.size()) {
            current = rootArray.at(index);
            rootArray.replace(index, QJsonValue());
        } else {
            current = QJsonValue(QJsonValue::Null);
        }
    } else if (objectRoot) {
        rootObject = root.toObject();
        root = QJsonValue();
        current = rootObject.take(step.key);
        if (current.isUndefined() || current.isNull())
            current = QJsonObject();
    } else {
        qWarning() << Q_FUNC_INFO << "Error: unknown destination type:" << root;
        current = QJsonValue(QJsonValue::Null);
    }

    if (!step.rest.isEmpty()) {
        if (current.isArray() && !indexUsed) {
            QJsonArray array = current.toArray();
            current = QJsonValue();
            // Only existing elements are written through.
            if (step.n >= 0 && step.n < array.size()) {
                QJsonValue element = array.at(step.n);
                array.replace(step.n, QJsonValue());
                if (element.isNull())
                    element = QJsonObject();
                setJsonValue(element, step.rest, value);
                array.replace(step.n, element);
            }
            current = array;
        } else if (current.isArray() || current.isObject()) {
            setJsonValue(current, step.rest, value);
        } else if (current.isNull() && arrayRoot) {
            current = QJsonObject();
            setJsonValue(current, step.rest, value);
        } else {
            current = value;
        }
    } else if (step.bracket && !indexUsed) {
        QJsonArray array = current.toArray();
        current = QJsonValue();
        while (array.size() <= step.n)
            array.append(QJsonValue(QJsonValue::Null));
        array.replace(step.n, value);
        current = array;
    } else {
        current = value;
    }

    if (arrayRoot) {
        if (index < rootArray.size()) {
            if (current.isNull())
                rootArray.removeAt(index);
            else
                rootArray.replace(index, current);
        } else if (!current.isNull()) {
            while (rootArray.size() < index)
                rootArray.append(QJsonValue(QJsonValue::Null));
            rootArray.append(current);
        }
        root = rootArray;
    } else if (objectRoot) {
        if (!current.isNull())
            rootObject.insert(step.key, current);
        root = rootObject;
    } else {
        root = value;
    }
}

QVariant Json::getValue(const QString &path, bool *found) const
{
    // A bare key of an object document: the member itself, without splitting a path. Rule
    // and element readers ask for thousands of these.
    if (!m_doc.isArray() && !path.contains(QLatin1Char('.')) && !path.contains(QLatin1Char('['))) {
        const QVariant result = toVariant(m_doc.object().value(path));
        if (found)
            *found = !result.isNull();
        return result;
    }
    QJsonValue root;
    if (m_doc.isArray())
        root = m_doc.array();
    else
        root = m_doc.object();
    const QVariant result = toVariant(getJsonValue(root, path));
    if (found)
        *found = !result.isNull();
    return result;
}

QVariant Json::getValueOr(const QString &path, const QVariant &defaultValue) const
{
    bool found = false;
    const QVariant result = getValue(path, &found);
    return found ? result : defaultValue;
}

bool Json::contains(const QString &path) const
{
    bool found = false;
    getValue(path, &found);
    return found;
}

QStringList Json::keys(const QString &path) const
{
    if (path.isEmpty())
        return m_doc.isObject() ? m_doc.object().keys() : QStringList();
    if (m_doc.isNull())
        return QStringList();
    QJsonValue root;
    if (m_doc.isArray())
        root = m_doc.array();
    else
        root = m_doc.object();
    const QJsonValue value = getJsonValue(root, path);
    if (value.isObject())
        return value.toObject().keys();
    if (value.isString()) {
        const QJsonDocument doc = QJsonDocument::fromJson(value.toString().toUtf8());
        if (doc.isObject())
            return doc.object().keys();
    }
    return QStringList();
}

void Json::setValue(const QString &path, const QJsonValue &value, bool expandText, bool forceExpand)
{
    // A bare key of an object (or null) document: the member itself, as the path walk below
    // would write it (a null value removes it). Element records write thousands of these.
    if (!m_doc.isArray() && !path.contains(QLatin1Char('.')) && !path.contains(QLatin1Char('['))) {
        QJsonObject object = m_doc.object();
        m_doc = QJsonDocument(); // the object is changed in place, not copied
        const QJsonValue written = expandValue(value, expandText, forceExpand);
        if (written.isNull())
            object.remove(path);
        else
            object.insert(path, written);
        m_doc = QJsonDocument(object);
        return;
    }
    QJsonValue root;
    if (m_doc.isArray())
        root = m_doc.array();
    else
        root = m_doc.object();
    m_doc = QJsonDocument(); // the root is changed in place, not copied
    setJsonValue(root, path, expandValue(value, expandText, forceExpand));
    if (root.isArray())
        m_doc = QJsonDocument(root.toArray());
    else
        m_doc = QJsonDocument(root.toObject());
}

void Json::setText(const QString &path, const QString &text)
{
    setValue(path, text, false, false);
}

void Json::setJson(const QString &path, const Json &other)
{
    if (other.m_doc.isArray())
        setValue(path, other.m_doc.array(), true, false);
    else
        setValue(path, other.m_doc.object(), true, false);
}

void Json::merge(const Json &other)
{
    if (!other.m_doc.isObject() || other.m_doc.object().isEmpty())
        return;
    if (m_doc.isArray())
        return;
    // On a shared key this document's own value is kept. The smaller side is inserted into
    // the larger (an element's address into its record, thousands of times in a save).
    QJsonObject own = m_doc.object();
    const QJsonObject added = other.m_doc.object();
    if (own.size() >= added.size()) {
        m_doc = QJsonDocument(); // own is changed in place, not copied
        for (auto it = added.constBegin(); it != added.constEnd(); ++it) {
            if (!own.contains(it.key()))
                own.insert(it.key(), it.value());
        }
        m_doc = QJsonDocument(own);
        return;
    }
    QJsonObject result = added;
    for (auto it = own.constBegin(); it != own.constEnd(); ++it)
        result.insert(it.key(), it.value());
    m_doc = QJsonDocument(result);
}

bool Json::compare(Json pattern, const Json *target) const
{
    const Json &other = target ? *target : *this;
    const QStringList patternKeys = pattern.keys();
    for (const QString &key : patternKeys) {
        bool found = false;
        const QVariant targetValue = other.getValue(key, &found);
        const QVariant patternValue = pattern.getValue(key);
        if (qstrcmp(targetValue.typeName(), patternValue.typeName()) != 0)
            return false;
        if (targetValue.typeId() != QMetaType::QVariantList) {
            const Json nestedTarget(targetValue.toString());
            const Json nestedPattern(patternValue.toString());
            // Only objects are compared member by member; any other value as a whole.
            if (nestedTarget.m_doc.isObject() && nestedPattern.m_doc.isObject()) {
                if (!compare(nestedPattern, &nestedTarget))
                    return false;
                continue;
            }
        }
        if (!found || targetValue != patternValue) {
            qWarning() << Q_FUNC_INFO << "key:" << key << "doesn't exists or value" << targetValue
                       << "doesn't match";
            return false;
        }
    }
    return true;
}
