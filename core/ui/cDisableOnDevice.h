#pragma once
// Removes an object on the platforms it is not meant for (this build: Android, store build).
#include "engine/objects/Component.h"
#include "engine/objects/FieldTable.h"

namespace Brakken::UI {

class cDisableOnDevice : public engine::Component {
public:
    bool m_DisableOnAndroid = false;
    bool m_DisableOniOS = false;
    bool m_DisableOnStoreBuild = false;

    void Awake() override;

    static void DeclareFields(engine::FieldTable<cDisableOnDevice>& f);
};

}  // namespace Brakken::UI
