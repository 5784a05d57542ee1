#pragma once
// A pending asynchronous clip load (AudioClip::LoadAsync). Polled once per frame by whoever
// asked; dropping the request drops its clip.
#include <memory>
#include <string>

namespace engine {

class AudioClip;

class AudioClipRequest {
public:
    explicit AudioClipRequest(std::string path, int framesLeft) : m_Path(std::move(path)), m_FramesLeft(framesLeft) {}

    const std::string& path() const { return m_Path; }
    bool isDone() const { return m_Done; }
    float progress() const { return m_Done ? 1.0f : 0.0f; }
    // The loaded clip once done; null while loading and when the load failed.
    const std::shared_ptr<AudioClip>& asset() const { return m_Asset; }

private:
    friend class AudioClip;
    std::string m_Path;
    int m_FramesLeft;
    bool m_Done = false;
    std::shared_ptr<AudioClip> m_Asset;
};

}  // namespace engine
