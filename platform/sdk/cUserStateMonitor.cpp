/*
 * Registers the monitor component under its name without the namespace.
 */
#include "platform/sdk/cUserStateMonitor.h"

#include "engine/objects/ComponentType.h"

JETRACE_COMPONENT_NAMED(VmSDKResponse::cUserStateMonitor, "cUserStateMonitor")
