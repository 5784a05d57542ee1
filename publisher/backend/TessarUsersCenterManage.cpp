/*
 * Keeps the manager's object alive across scene loads and notes requests for the activity list
 * until ActivityUse is set.
 */
#include "publisher/backend/TessarUsersCenterManage.h"

#include "engine/objects/ComponentType.h"
#include "engine/objects/GameObject.h"
#include "engine/objects/Time.h"
#include "publisher/common/TsrDebug.h"

JETRACE_COMPONENT(TessarUsersCenterManage)

void TessarUsersCenterManage::Awake() {
    s_Instance = this;
    engine::DontDestroyOnLoad(&gameObject());
}

void TessarUsersCenterManage::LoadActivityUsersCenter() {
    if (ActivityUse) return;
    ActivityCount = MaxPostCount;
    // The post-increment is 0 only on the first request, so later ones raise the count but keep
    // the first frame.
    if (m_nActivityListRequests++ == 0) m_nFirstActivityListFrame = engine::Time::frameCount();
    TsrDebug::Log("LoadActivityUsersCenter");
}
