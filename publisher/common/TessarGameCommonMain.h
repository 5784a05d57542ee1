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
    // The activity buttons' automatic dialogs: whether one waits, and opening the next. None
    // waits until the publisher's activity list arrives.
    virtual bool CanAutoPop() { return false; }
    virtual void OpenAutoDialog() {}
};
