#pragma once
// A sound recording as the game sees it: a name and a length, no samples. Clips are
// resources: "Audio/Sounds/BUTTON" is the file Audio/Sounds/BUTTON.json under the assets
// folder, holding {"length": seconds}. Loading is synchronous (Load) or spread over frames
// (LoadAsync); Unload releases a clip's data, after which it no longer counts as loaded.
//
// Main thread only.
#include <memory>
#include <string>

namespace engine {

class AudioClipRequest;

class AudioClip {
public:
    AudioClip(std::string name, float length);
    ~AudioClip();
    AudioClip(const AudioClip&) = delete;
    AudioClip& operator=(const AudioClip&) = delete;

    const std::string& name() const { return m_Name; }
    float length() const { return m_Length; }
    bool loaded() const { return m_Loaded; }

    // The clip at a resource path; null when there is no such file. A file that is there but
    // does not hold a positive, finite length is logged as an error and gives null too.
    static std::shared_ptr<AudioClip> Load(const std::string& path);
    // The same load, done at the end of a later frame (see SetAsyncLoadFrames); the request
    // completes with a null asset when the clip cannot be loaded.
    static std::shared_ptr<AudioClipRequest> LoadAsync(const std::string& path);
    // Releases the clip's data (the object stays valid and keeps its name and length).
    static void Unload(AudioClip& clip);
    // A clip made in memory (tests, generated sounds); it counts as loaded.
    static std::shared_ptr<AudioClip> Create(const std::string& name, float length);

    // Clips alive and loaded.
    static int LoadedCount();
    // How many frame ends an asynchronous load waits (at least 1; a world reset sets 1).
    static void SetAsyncLoadFrames(int frames);
    // The end-of-frame step of the pending asynchronous loads (the frame loop runs it).
    static void StepAsyncLoads();

private:
    std::string m_Name;
    float m_Length;
    bool m_Loaded = true;
};

}  // namespace engine
