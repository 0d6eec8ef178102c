#include "maneuvers/incident.h"

#include "maneuvers/cause.h"

Incident::Incident(QObject *parent)
    : QObject(parent)
{
}

Incident::Incident(const EntitySource &source, int type, int subType, bool logicNot, bool enabled,
                   QObject *parent)
    : QObject(parent)
    , source(source)
    , type(type)
    , subType(subType)
    , logicNot(logicNot)
    , enabled(enabled)
{
}

Incident::~Incident() = default;

QString Incident::toString() const
{
    if (type == Cause::Undefined)
        return QStringLiteral("delay: %1").arg(delay);
    return QStringLiteral("%1 %2 %3 %4; delay: %5")
        .arg(source.toDisplayString(true), logicNot ? tr("not") : QString(), Cause::typeToString(type),
             Cause::subTypeToString(type, subType), QString::number(delay));
}
