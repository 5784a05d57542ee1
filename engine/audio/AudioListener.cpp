/*
 * Tracks living listeners in a list that the constructor and destructor maintain, and resets the
 * shared pause and volume with the world.
 */
#include "engine/audio/AudioListener.h"

#include <algorithm>
#include <vector>

#include "engine/objects/ComponentType.h"
#include "engine/objects/World.h"
#include "engine/utilities/Math.h"

namespace engine {
namespace {

// Every listener component alive, oldest first.
std::vector<AudioListener*>& Listeners() {
    static auto* listeners = new std::vector<AudioListener*>();  // never destroyed: components alive at exit still reach it
    return *listeners;
}

[[maybe_unused]] const bool g_Installed = [] {
    World::Get().AddServiceHook(FramePhase::WorldReset, [] {
        AudioListener::setPause(false);
        AudioListener::setVolume(1.0f);
    });
    return true;
}();

}  // namespace

AudioListener::AudioListener() { Listeners().push_back(this); }
AudioListener::~AudioListener() { std::erase(Listeners(), this); }

// NaN fails the comparison and becomes 0, so it never reaches s_Volume.
void AudioListener::setVolume(float volume) { s_Volume = volume >= 0.0f ? Mathf::Clamp01(volume) : 0.0f; }

// The list is in order of construction, so the oldest usable listener wins. One already marked for
// destruction is passed over although it is still listed.
AudioListener* AudioListener::Find() {
    for (AudioListener* listener : Listeners())
        if (listener->isActiveAndEnabled() && !listener->IsDestroyRequested()) return listener;
    return nullptr;
}

}  // namespace engine

JETRACE_COMPONENT_NAMED(engine::AudioListener, "AudioListener")
