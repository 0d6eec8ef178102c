#pragma once

#include <QtGlobal>

#include "core/entitysource.h"

// The panel on which the element an address names lies, as a panel's records read it: a
// device's or zone's own panel (0 when the address leaves it out, as [loop, id] does), for the
// other kinds only a panel the address names outright; -1 when it names none (nor any
// element). A panel takes such records as naming its own elements, so one naming another
// panel must not reach it.
inline int panelOfSource(const EntitySource &source)
{
    if (!source.isValid())
        return -1;
    if (EntitySource::isTopLevelType(source.type))
        return source.panel > 0 ? source.panel : -1;
    return qMax(source.panel, 0);
}
