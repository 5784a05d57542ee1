/*
 * Registers the cross-promotion monitor as a component under its unqualified name.
 */
#include "platform/sdk/cCrossPromoMonitor.h"

#include "engine/objects/ComponentType.h"

JETRACE_COMPONENT_NAMED(VmSDKResponse::cCrossPromoMonitor, "cCrossPromoMonitor")
