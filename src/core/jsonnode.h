#pragma once

#include <QCoreApplication>
#include <QJsonValue>
#include <QString>

// The one rule by which the readers of project files and of download answers take a node
// that must be an object or a list: a value of any other type, null included, is a hole that
// read would leave the node empty (its elements dropped, its settings made up), so the reader
// refuses the whole, naming the node. Only where files of earlier builds leave a node out may
// it be absent.
class JsonNode
{
    Q_DECLARE_TR_FUNCTIONS(JsonNode)

public:
    enum class Shape { Object, List };
    enum class Absent { Refused, Allowed };

    // Whether value can be read as the node: of shape, or not given at all where absent is Allowed.
    static bool holds(const QJsonValue &value, Shape shape, Absent absent = Absent::Refused);

    // The refusal of the node key, of the object at under (its dotted way from the top; empty
    // for the top itself), that is no object. A list's own reader names the element it belongs to.
    static QString notAnObject(const QString &key, const QString &under = QString());
};
