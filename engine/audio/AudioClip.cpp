/*
 * Loads clip descriptions and counts the clips that are loaded. LoadAsync only queues a request;
 * the end-of-frame hook runs StepAsyncLoads, which counts requests down and passes the due ones to
 * Load. The queue, the count and the frame delay share one ClipState.
 */
#include "engine/audio/AudioClip.h"

#include <cmath>
#include <vector>

#include "engine/audio/AudioClipRequest.h"
#include "engine/objects/Resources.h"
#include "engine/objects/World.h"
#include "engine/utilities/Log.h"

namespace engine {
namespace {

struct ClipState {
    int loaded = 0;
    int asyncFrames = 1;
    std::vector<std::weak_ptr<AudioClipRequest>> pending;
};
ClipState& State() {
    static auto* state = new ClipState();  // never destroyed: components alive at exit still reach it
    return *state;
}

[[maybe_unused]] const bool g_Hooks = [] {
    World::Get().AddServiceHook(FramePhase::EndOfFrame, [] { AudioClip::StepAsyncLoads(); });
    World::Get().AddServiceHook(FramePhase::WorldReset, [] {
        State().asyncFrames = 1;
        State().pending.clear();
    });
    return true;
}();

}  // namespace

AudioClip::AudioClip(std::string name, float length) : m_Name(std::move(name)), m_Length(length) { ++State().loaded; }

// An unloaded clip has already left the count, so only one still loaded is taken off here.
AudioClip::~AudioClip() {
    if (m_Loaded) --State().loaded;
}

std::shared_ptr<AudioClip> AudioClip::Load(const std::string& path) {
    if (!Resources::Exists(path)) return nullptr;
    auto doc = Resources::LoadJson(path);
    if (!doc) return nullptr;  // malformed: LoadJson has logged it
    // On JSON that is not an object find gives end(), so it can run ahead of the is_object test.
    const auto it = doc->find("length");
    if (!doc->is_object() || it == doc->end() || !it->is_number()) {
        Log::Error("Audio clip '" + path + "': expected {\"length\": seconds}");
        return nullptr;
    }
    const float length = it->get<float>();
    if (!std::isfinite(length) || length <= 0.0f) {
        Log::Error("Audio clip '" + path + "': length must be a positive number of seconds");
        return nullptr;
    }
    return std::make_shared<AudioClip>(path, length);
}

std::shared_ptr<AudioClipRequest> AudioClip::LoadAsync(const std::string& path) {
    // The request takes its own copy of the delay, so a later SetAsyncLoadFrames affects new
    // requests only.
    auto request = std::make_shared<AudioClipRequest>(path, State().asyncFrames);
    State().pending.push_back(request);
    return request;
}

void AudioClip::Unload(AudioClip& clip) {
    if (!clip.m_Loaded) return;
    clip.m_Loaded = false;
    --State().loaded;
}

std::shared_ptr<AudioClip> AudioClip::Create(const std::string& name, float length) {
    return std::make_shared<AudioClip>(name, length);
}

int AudioClip::LoadedCount() { return State().loaded; }

void AudioClip::SetAsyncLoadFrames(int frames) { State().asyncFrames = frames < 1 ? 1 : frames; }

void AudioClip::StepAsyncLoads() {
    auto& pending = State().pending;
    if (pending.empty()) return;
    // Holds strong references, so a due request lives until its result is set, and loading starts
    // only once the queue has been updated.
    std::vector<std::shared_ptr<AudioClipRequest>> due;
    std::erase_if(pending, [&](const std::weak_ptr<AudioClipRequest>& weak) {
        auto request = weak.lock();
        if (!request) return true;  // nobody waits for it any more
        // With a delay of 2, the first frame end leaves 1 and waits; the second reaches 0 and
        // loads.
        if (--request->m_FramesLeft > 0) return false;
        due.push_back(std::move(request));
        return true;
    });
    for (auto& request : due) {
        request->m_Asset = Load(request->m_Path);
        request->m_Done = true;
    }
}

}  // namespace engine
