#include "maneuvers/ruleplacement.h"

#include <algorithm>

#include "entities/entitymanager.h"
#include "entities/sourcepanel.h"

namespace {

// The panel an element lies on; -1 for one of the whole installation (or none).
int elementPanel(const EntitySource &element, int rulesPanel)
{
    // A panel's number is its id, which its address always carries.
    if (element.type == Defines::PANEL)
        return element.id;
    return panelOfSource(RulePlacement::named(element, rulesPanel));
}

} // namespace

int RulePlacement::rulesPanel(const QSet<int> &panels)
{
    return panels.isEmpty() ? 0 : *std::min_element(panels.cbegin(), panels.cend());
}

int RulePlacement::rulesPanel()
{
    return rulesPanel(EntityManager::instance()->panelsHeld());
}

int RulePlacement::rulesPanel(const QJsonObject &document)
{
    const QJsonObject entries = document.value(QLatin1String("panels")).toObject();
    QSet<int> panels;
    for (auto it = entries.constBegin(); it != entries.constEnd(); ++it) {
        bool isNumber = false;
        const int panel = it.key().toInt(&isNumber);
        if (isNumber && panel >= 0 && !EntityManager::holdsOnlyRuleNode(it.value().toObject()))
            panels.insert(panel);
    }
    return rulesPanel(panels);
}

EntitySource RulePlacement::named(EntitySource element, int rulesPanel)
{
    if (element.isValid() && !EntitySource::isTopLevelType(element.type) && element.panel < 0)
        element.panel = rulesPanel;
    return element;
}

RulePlacement::Placement RulePlacement::place(Role role, const EntitySource &element, int rulesPanel)
{
    const int panel = elementPanel(element, rulesPanel);
    const bool onOwnPanel = panel < 0 || panel == rulesPanel;
    Placement placement;
    if (role == Role::Cause) {
        placement.remote = onOwnPanel ? 0 : panel;
        // Remote 0 is the rules' own panel: panel 0 cannot be named from another.
        placement.allowed = onOwnPanel || panel > 0;
    } else {
        placement.allowed = onOwnPanel; // an effect's record has no way to name another panel
    }
    return placement;
}

ManeuverRecord RulePlacement::placed(ManeuverRecord record, int rulesPanel)
{
    record.panel = rulesPanel;
    return record;
}

CauseRecord RulePlacement::placed(CauseRecord record, int rulesPanel)
{
    if (record.remote > 0 && record.remote == rulesPanel)
        record.remote = 0;
    // A remote cause's source is already on its remote panel (RuleRecords::causeFrom).
    if (record.remote <= 0)
        record.source.panel = rulesPanel;
    return record;
}

EffectRecord RulePlacement::placed(EffectRecord record, int rulesPanel)
{
    record.target = named(record.target, rulesPanel);
    return record;
}
