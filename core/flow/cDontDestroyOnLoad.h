#pragma once
// Lives on a scene object that survives scene loads. While the application is in
// the background it mutes the music (unless the player switched audio off); on
// return it switches the music back on under the same condition and always brings
// vitality up to date (Main::InitVitalityData).
//
// The game scene is loaded again after a wipe of the save data, which would create a
// second survivor each time: an instance created while another one survives stays an
// ordinary scene object and ignores the pause events, so the events are handled once.
#include "engine/objects/Component.h"

class cDontDestroyOnLoad : public engine::Component {
public:
    void Awake() override;
    void OnApplicationPause(bool paused) override;

    // True for the instance that survives scene loads and handles the events.
    bool IsActiveInstance() const;

private:
    // The player has not switched audio off and the audio manager is live.
    static bool MusicFollowsPause();
};
