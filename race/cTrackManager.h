#pragma once
// The race track: what the race and the game flow set and call. Registers itself in Main when
// created. It holds no track sets yet, so generating places nothing: the racers ride on their
// own water floors and the race's track length stays as it is.
#include "engine/objects/Component.h"
#include "engine/objects/FieldTable.h"

class cTrackManager : public engine::Component {
public:
    // Width of the track; the racers' lateral positions run from -half to +half of it.
    float m_fTrackWidth = 9;
    // How far ahead of the player the track is built.
    float m_fTrackLengthTarget = 160.0f;
    bool m_bInfiniteTrack = false;
    bool m_bGeneratingTrack = false;
    bool m_bInvestorAbilityEnabled = false;
    bool m_bMovingObjects = false;
    // The first tutorial race: the player's first long touch ends its introduction loop.
    bool m_bFTUEInputReceived = false;

    static void DeclareFields(engine::FieldTable<cTrackManager>& f);
    void Awake() override;

    // Builds a whole new track and starts streaming it.
    void GenerateInitialTrack() { m_bGeneratingTrack = true; }
    void StopGeneratingTrack() { m_bGeneratingTrack = false; }
    // Removes the track.
    void ClearTrack() { m_bGeneratingTrack = false; }
    // Switches the track's moving objects on or off.
    void MovingObjects(bool enable) { m_bMovingObjects = enable; }
    void FTUEInputReceived() { m_bFTUEInputReceived = true; }
};
