#include "maneuvers/ruleplacement.h"

#include "entities/sourcepanel.h"

RulePlacement::Placement RulePlacement::place(Role role, const EntitySource &element, int maneuverPanel)
{
    const int panel = panelOfSource(element);
    const bool onOwnPanel = panel < 0 || panel == maneuverPanel;
    Placement placement;
    if (role == Role::Cause)
        placement.remote = onOwnPanel ? 0 : panel;
    else
        placement.allowed = onOwnPanel; // an effect's record has no way to name another panel
    return placement;
}
