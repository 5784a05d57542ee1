/*
 * Switches its object off on waking when the Android or the store build flag is set, since this
 * build counts as both; an object with only m_DisableOniOS set stays on.
 */
#include "core/ui/cDisableOnDevice.h"

#include "engine/objects/ComponentType.h"
#include "engine/objects/GameObject.h"

JETRACE_COMPONENT_NAMED(Brakken::UI::cDisableOnDevice, "cDisableOnDevice")

namespace Brakken::UI {

void cDisableOnDevice::Awake() {
    // This build runs as the Android store build.
    if (m_DisableOnAndroid || m_DisableOnStoreBuild) gameObject().SetActive(false);
}

void cDisableOnDevice::DeclareFields(engine::FieldTable<cDisableOnDevice>& f) {
    f.Add("m_DisableOnAndroid", &cDisableOnDevice::m_DisableOnAndroid);
    f.Add("m_DisableOniOS", &cDisableOnDevice::m_DisableOniOS);
    f.Add("m_DisableOnStoreBuild", &cDisableOnDevice::m_DisableOnStoreBuild);
}

}  // namespace Brakken::UI
