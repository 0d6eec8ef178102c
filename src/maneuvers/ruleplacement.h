#pragma once

#include <QJsonObject>
#include <QSet>

#include "core/entitysource.h"
#include "maneuvers/rulerecords.h"

// Where the element of a rule may lie. An installation's rules belong to one panel, the one
// an upload carries: its maneuvers name their elements as [loop, id], which that panel reads
// as its own, and only a cause names another panel, through its remote panel (0 standing for
// the rules' own). Every maker of rules, every reader of rule records and the upload check
// ask here, so that what is made is what a file, a workbook and a panel carry back.
namespace RulePlacement {

enum class Role { Cause, Effect };

struct Placement
{
    // Whether the element can be a rule of this role in the maneuver at all.
    bool allowed = true;
    // For a cause: the remote panel its record carries, 0 for the rules' own panel.
    int remote = 0;
};

// The panel the rules of an installation holding these panels belong to: the one an upload
// carries; the lowest of several (which no upload carries), 0 when there is none.
int rulesPanel(const QSet<int> &panels);
// The same of the open installation (on the store's thread).
int rulesPanel();
// The same of a project document, from its panel entries (any thread).
int rulesPanel(const QJsonObject &document);

// The element with its panel named: one of a panel's kinds whose address leaves the panel out
// (as a record does) lies on the rules' own panel.
EntitySource named(EntitySource element, int rulesPanel);

Placement place(Role role, const EntitySource &element, int rulesPanel);

// The rules as a record names them ("remote" 0 and [loop, id] for the rules' own panel),
// with their elements on the installation's panels. A cause recorded with the rules' own
// panel as its remote one (how the previous version wrote them when that was not panel 1)
// is the rules' own.
ManeuverRecord placed(ManeuverRecord record, int rulesPanel);
CauseRecord placed(CauseRecord record, int rulesPanel);
EffectRecord placed(EffectRecord record, int rulesPanel);

} // namespace RulePlacement
