#pragma once

#include "core/entitysource.h"
#include "core/json.h"

class Entity;

// Display data shared by causes and effects for the editors, the rule table and the report.
namespace RuleDisplay {
// Writes "extra.source.*" of json for the entity that src names (empty texts when none).
// The kind comes from json's own kind keys; humanWithPanel adds the panel to the display text.
void writeSource(Json* json, const EntitySource& src, bool humanWithPanel);
}
