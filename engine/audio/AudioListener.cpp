#include "engine/audio/AudioListener.h"

#include <algorithm>
#include <vector>

#include "engine/objects/ComponentType.h"
#include "engine/objects/World.h"
#include "engine/utilities/Math.h"

namespace engine {
namespace {

struct ListenerState {
    bool paused = false;
    float volume = 1.0f;
    std::vector<AudioListener*> listeners;  // every listener component alive, oldest first
};
ListenerState& State() {
    static auto* state = new ListenerState();  // never destroyed: components alive at exit still reach it
    return *state;
}

[[maybe_unused]] const bool g_Installed = [] {
    World::Get().AddServiceHook(FramePhase::WorldReset, [] {
        State().paused = false;
        State().volume = 1.0f;
    });
    return true;
}();

}  // namespace

AudioListener::AudioListener() { State().listeners.push_back(this); }
AudioListener::~AudioListener() { std::erase(State().listeners, this); }

bool AudioListener::pause() { return State().paused; }
void AudioListener::setPause(bool paused) { State().paused = paused; }
float AudioListener::volume() { return State().volume; }
void AudioListener::setVolume(float volume) { State().volume = volume >= 0.0f ? Mathf::Clamp01(volume) : 0.0f; }

AudioListener* AudioListener::Find() {
    for (AudioListener* listener : State().listeners)
        if (listener->isActiveAndEnabled() && !listener->IsDestroyRequested()) return listener;
    return nullptr;
}

}  // namespace engine

JETRACE_COMPONENT_NAMED(engine::AudioListener, "AudioListener")
