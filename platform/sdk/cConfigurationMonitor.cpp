/*
 * Registers the configuration monitor as a component under its unqualified name.
 */
#include "platform/sdk/cConfigurationMonitor.h"

#include "engine/objects/ComponentType.h"

JETRACE_COMPONENT_NAMED(VmSDKResponse::cConfigurationMonitor, "cConfigurationMonitor")
