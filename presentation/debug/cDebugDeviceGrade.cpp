/*
 * Registers the component and deactivates its whole object on Start.
 */
#include "presentation/debug/cDebugDeviceGrade.h"

#include "engine/objects/ComponentType.h"
#include "engine/objects/GameObject.h"

JETRACE_COMPONENT(cDebugDeviceGrade)

void cDebugDeviceGrade::Start() { gameObject().SetActive(false); }
