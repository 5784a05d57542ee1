#pragma once
// The root object of the publisher layer (its activity buttons, dialogs and templates are built
// on this). Instance is the live root, or null when the scene has none.
#include "engine/objects/Component.h"
#include "engine/objects/Object.h"

class TessarGameCommonMain : public engine::Component {
public:
    static inline engine::ObjectRef<TessarGameCommonMain> Instance;

    // How often the publisher's buttons were removed.
    int m_nRemoveBtnCalls = 0;

    void Awake() override;
    // Removes the publisher's activity buttons (before the game scene is reloaded).
    virtual void RemoveBtn();
};
