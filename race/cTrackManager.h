#pragma once
// The race track: what the game flow sets and calls before a race. Registers itself in Main when
// created. It holds no track sets, so GenerateInitialTrack builds nothing.
#include "engine/objects/Component.h"

class cTrackManager : public engine::Component {
public:
    // How far ahead of the player the track is built.
    float m_fTrackLengthTarget = 160.0f;

    void Awake() override;

    // Builds a whole new track and starts streaming it.
    void GenerateInitialTrack() {}
    // Removes the track once the results page covers the screen.
    void ClearTrack() {}
};
