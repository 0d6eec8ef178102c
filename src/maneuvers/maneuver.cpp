#include "maneuvers/maneuver.h"

#include <QAtomicInt>
#include <QJsonObject>

#include "core/tools.h"
#include "maneuvers/cause.h"
#include "maneuvers/effect.h"
#include "maneuvers/maneuvermanager.h"

namespace {
QAtomicInt liveManeuvers;
}

Maneuver::Maneuver(QObject* parent) : QObject(parent)
{
    liveManeuvers.ref();
}

Maneuver::Maneuver(int id, int reserved, const QString& description, int flags, int type, QObject* parent)
    : QObject(parent), id(id), description(description), flags(flags), type(type)
{
    Q_UNUSED(reserved)
    liveManeuvers.ref();
}

Maneuver::Maneuver(const Json& json, QObject* parent) : QObject(parent)
{
    liveManeuvers.ref();
    id = json.getValue(QStringLiteral("id")).toInt();
    flags = json.getValue(QStringLiteral("flags")).toInt();
    type = json.getValueOr(QStringLiteral("type"), int(Or)).toInt();
    description = json.getValue(QStringLiteral("txt")).toString();
}

Maneuver::~Maneuver()
{
    liveManeuvers.deref();
}

bool Maneuver::isDisabled() const
{
    return !Tools::testBit(enabledBit, flags);
}

void Maneuver::setDisabled(bool disabled)
{
    Tools::setBit(enabledBit, !disabled, &flags);
}

bool Maneuver::isActive() const
{
    return Tools::testBit(activeBit, flags);
}

void Maneuver::setActive(bool active)
{
    Tools::setBit(activeBit, active, &flags);
}

int Maneuver::getInstanceCounter()
{
    return liveManeuvers.loadRelaxed();
}

bool Maneuver::update(const Maneuver& other)
{
    if (other.id != id)
        return false;
    description = other.description;
    flags = other.flags;
    type = other.type;
    panel = other.panel;
    hits = other.hits;
    return true;
}

void Maneuver::reset()
{
    hits = 0;
    setActive(false);
    const ManeuverManager* manager = ManeuverManager::instance();
    for (Cause* cause : manager->getCauses(id, false))
        cause->resetHits();
    for (Effect* effect : manager->getEffects(id, true))
        effect->resetActivated();
}

Json Maneuver::toJson() const
{
    // User text ("txt") is stored exactly, never read as JSON.
    return Json(QJsonObject{{QStringLiteral("id"), id},
                            {QStringLiteral("txt"), description},
                            {QStringLiteral("flags"), flags},
                            {QStringLiteral("type"), type},
                            {QStringLiteral("panel"), panel}});
}
