/*
 * Tests whether a JSON value may be read as a required object or list node, and words the refusal
 * naming it.
 */
#include "core/jsonnode.h"

#include "core/documentway.h"

bool JsonNode::holds(const QJsonValue &value, Shape shape, Absent absent)
{
    if (value.isUndefined())
        return absent == Absent::Allowed;
    return shape == Shape::Object ? value.isObject() : value.isArray();
}

QString JsonNode::notAnObject(const QString &key, const QString &under)
{
    return tr("%1 is not an object.").arg(DocumentWay::entry(key, under));
}
