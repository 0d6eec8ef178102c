#pragma once

#include "core/entitysource.h"

// Where the element of a rule may lie. A maneuver's records name an element as [loop, id],
// which the panel holding the maneuver reads as its own; only a cause names another panel,
// through its remote panel. Every maker of rules and the upload check ask here, so that what
// is made is what a file, a workbook and a panel carry back.
namespace RulePlacement {

enum class Role { Cause, Effect };

struct Placement
{
    // Whether the element can be a rule of this role in the maneuver at all.
    bool allowed = true;
    // For a cause: the remote panel its record carries, 0 for the maneuver's own panel.
    int remote = 0;
};

Placement place(Role role, const EntitySource &element, int maneuverPanel);

} // namespace RulePlacement
