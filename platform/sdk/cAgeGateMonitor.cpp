/*
 * Registers the age-gate monitor as a component under its unqualified name.
 */
#include "platform/sdk/cAgeGateMonitor.h"

#include "engine/objects/ComponentType.h"

JETRACE_COMPONENT_NAMED(VmSDKResponse::cAgeGateMonitor, "cAgeGateMonitor")
