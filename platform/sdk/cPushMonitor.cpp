/*
 * Registers the push monitor as a component under its unqualified name.
 */
#include "platform/sdk/cPushMonitor.h"

#include "engine/objects/ComponentType.h"

JETRACE_COMPONENT_NAMED(VmSDKResponse::cPushMonitor, "cPushMonitor")
