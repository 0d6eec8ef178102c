/*
 * Implements the rule container: its fields, the enabled and active flag bits, conversions to and
 * from ManeuverRecord and Json, and a process-wide count of live instances. Each constructor
 * increments the counter and the destructor decrements it.
 */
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

// Delegates to the record constructor, which does the counting. The parent is set afterwards
// because that constructor takes none.
Maneuver::Maneuver(const Json& json, QObject* parent) : Maneuver(RuleRecords::maneuverFrom(json.object()))
{
    setParent(parent);
}

// A record read in carries no panel (RuleRecords::maneuverFrom): its reader places it.
Maneuver::Maneuver(const ManeuverRecord& record)
    : id(record.id), description(record.description), flags(record.flags), type(record.type), panel(record.panel)
{
    liveManeuvers.ref();
}

ManeuverRecord Maneuver::record() const
{
    return ManeuverRecord{id, description, flags, type, panel};
}

Maneuver::~Maneuver()
{
    liveManeuvers.deref();
}

bool Maneuver::isDisabled() const
{
    // A set enabled bit means enabled; isDisabled reports the inverse.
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
    // A relaxed load: the count at some moment, with no ordering relative to other data.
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
    // The hit count is copied as well, so update also carries simulation state.
    hits = other.hits;
    return true;
}

void Maneuver::reset()
{
    hits = 0;
    setActive(false);
    const ManeuverManager* manager = ManeuverManager::instance();
    // Causes and effects are found through the rule tables by this maneuver's id.
    for (Cause* cause : manager->getCauses(id, false))
        cause->resetHits();
    for (Effect* effect : manager->getEffects(id, true))
        effect->resetActivated();
}

Json Maneuver::toJson() const
{
    return Json(RuleRecords::toJson(record(), true));
}
