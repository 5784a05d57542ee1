#pragma once
// Removes an object when the native social service it needs is not there.
#include "engine/objects/Component.h"
#include "engine/objects/FieldTable.h"

namespace Brakken::UI {

class cDisableWithoutNativeSocial : public engine::Component {
public:
    bool m_DisableWithoutAny = false;
    bool m_DisableWithoutGameCenter = false;

    void Awake() override;

    static void DeclareFields(engine::FieldTable<cDisableWithoutNativeSocial>& f);
};

}  // namespace Brakken::UI
