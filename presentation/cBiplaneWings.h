#pragma once
// The biplane wings of a BIPLANE jetski model: the charging display while the racer runs straight
// and the wings out while it flies. Nothing is drawn on this platform: the last trigger of each
// pair is kept.
#include "engine/objects/Component.h"

class cBiplaneWings : public engine::Component {
public:
    bool m_bTimerActive = false;  // the charging display
    bool m_bActive = false;       // the wings out

    void TriggerTimerActivate() { m_bTimerActive = true; }
    void TriggerTimerDeactivate() { m_bTimerActive = false; }
    void TriggerActivate() { m_bActive = true; }
    void TriggerDeactivate() { m_bActive = false; }
};
