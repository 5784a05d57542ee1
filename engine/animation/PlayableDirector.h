#pragma once
// A timeline player: plays an authored timeline of m_Duration seconds on scaled game time
// (pausing the time scale pauses it) and stops at its end. What the timeline drives (cameras,
// animations, content) is part of the template that carries the player.
#include "engine/objects/Component.h"
#include "engine/objects/FieldTable.h"

namespace engine {

class PlayableDirector : public Component {
public:
    enum class PlayState { Paused, Playing };

    // The timeline's length in seconds (set in the template as "duration").
    double m_Duration = 0.0;
    // Starts playing when the object wakes.
    bool m_PlayOnAwake = false;

    double duration() const { return m_Duration; }
    // Seconds played since the last Play.
    double time() const { return m_Time; }
    PlayState state() const { return m_State; }

    // Plays from the start (again, when already playing).
    void Play();
    // Stops and goes back to the start.
    void Stop();

    void Awake() override;
    void Update() override;

    static void DeclareFields(FieldTable<PlayableDirector>& f);

private:
    double m_Time = 0.0;
    PlayState m_State = PlayState::Paused;
};

}  // namespace engine
