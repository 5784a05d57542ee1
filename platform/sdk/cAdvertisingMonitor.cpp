/*
 * Ties the monitor type to its component name for the engine.
 */
#include "platform/sdk/cAdvertisingMonitor.h"

#include "engine/objects/ComponentType.h"

JETRACE_COMPONENT_NAMED(VmSDKResponse::cAdvertisingMonitor, "cAdvertisingMonitor")
