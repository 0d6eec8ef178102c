/*
 * Fills a rule's JSON with what the screens show about the entity that a source names, using blank
 * texts, class 0 and not-disabled when no entity is found.
 */
#include "maneuvers/ruledisplay.h"

#include "entities/device.h"
#include "entities/entity.h"
#include "entities/entitymanager.h"

namespace RuleDisplay {

void writeSource(Json* json, const EntitySource& src, bool humanWithPanel)
{
    // The kind comes from json itself rather than from the entity, so it is written even when src
    // names nothing.
    const Defines::EntityType kind = EntityManager::getTypeFromJson(json->object());
    const Entity* entity = EntityManager::instance()->getEntity(src);
    // Only a device carries a class; for any other entity, or none, class 0 is written.
    const Device* device = entity && entity->getType() == Defines::DEVICE ? static_cast<const Device*>(entity) : nullptr;

    json->setValue(QStringLiteral("extra.source.type"), int(kind));
    json->setValue(QStringLiteral("extra.source.class"), device ? device->getClass() : 0);
    json->setText(QStringLiteral("extra.source.src"), src.toString(true, true, true, false));
    json->setText(QStringLiteral("extra.source.srcHuman"), src.toDisplayString(humanWithPanel));
    json->setText(QStringLiteral("extra.source.txt"), entity ? entity->getDescription() : QString());
    json->setValue(QStringLiteral("extra.source.disabled"), entity ? entity->isDisabled() : false);
    json->setText(QStringLiteral("extra.source.icon"), entity ? entity->getIcon() : QString());
}

} // namespace RuleDisplay
