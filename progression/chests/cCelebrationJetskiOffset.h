#pragma once
// The place of the jetski model on the chest-opening page's pop-up of a jetski already owned:
// the holder's own pose (captured at creation) plus the jetski's display offset from the table
// "Data/JetskiOffset", which the metagame manager reads once at creation (all zeros for a jetski
// without an entry, or without the manager). Applied on every enable, so the pop-up is shown
// again after its type changed.
#include "core/Enums.h"
#include "engine/objects/Component.h"
#include "engine/utilities/Math.h"

class cCelebrationJetskiOffset : public engine::Component {
public:
    engine::Vector3 m_BasePosition{0, 0, 0}, m_BaseRotation{0, 0, 0}, m_BaseScale{1, 1, 1};
    Enums::eJetski m_Type = Enums::eJetski::JETSKI_1;

    void Awake() override;
    void OnEnable() override { Refresh(); }
    void ChangeType(Enums::eJetski type) { m_Type = type; }
    // Position and rotation angles: base + the type's offsets; scale: base + the offset's scale
    // on each axis.
    void Refresh();

private:
    bool m_bCaptured = false;
};
