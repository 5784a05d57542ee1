#pragma once
// The tutorial title page. Registers itself in Main when created.
#include "engine/objects/Component.h"

class cTitleFTUEScreen : public engine::Component {
public:
    int m_nRefreshCount = 0;
    // The pointer of the current tutorial stage is showing.
    bool m_bPointerShown = false;

    void Awake() override;
    // Arranges the page's buttons for the current tutorial stage.
    void Refresh();
    // The page has moved in: shows the pointer of the current tutorial stage.
    void OnTransitionInComplete() { m_bPointerShown = true; }
};
