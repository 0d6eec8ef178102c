/*
 * Builds incident rows and renders the text the simulation log shows for them.
 */
#include "maneuvers/incident.h"

#include "maneuvers/cause.h"
#include "maneuvers/maneuvermanager.h"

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
    // Type 0 (Cause::Undefined) is a pause row: only its delay is printed, as in "delay: 5".
    if (type == Cause::Undefined)
        return QStringLiteral("delay: %1").arg(delay);
    const ManeuverManager *rules = ManeuverManager::instance();
    // Event texts come from the rule tables; a subtype of -1 leaves its slot empty.
    return QStringLiteral("%1 %2 %3 %4; delay: %5")
        .arg(source.toDisplayString(true), logicNot ? tr("not") : QString(), rules->causeEvtToString(type, -1, false),
             subType == -1 ? QString() : rules->causeEvtToString(type, subType, false), QString::number(delay));
}
