#include "core/jsonnode.h"

bool JsonNode::holds(const QJsonValue &value, Shape shape, Absent absent)
{
    if (value.isUndefined())
        return absent == Absent::Allowed;
    return shape == Shape::Object ? value.isObject() : value.isArray();
}

QString JsonNode::notAnObject(const QString &key, const QString &under)
{
    if (under.isEmpty())
        return tr("The entry \"%1\" is not an object.").arg(key);
    return tr("The entry \"%1\" under \"%2\" is not an object.").arg(key, under);
}
