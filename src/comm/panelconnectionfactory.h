#pragma once

#include "core/defines.h"

class PanelConnection;

// The one place that knows which link class serves which connection type; managers own the result.
// Gives nullptr for a type without a link (UNKNOWN or out of range).
PanelConnection* createPanelConnection(Defines::ConnectionType type);
