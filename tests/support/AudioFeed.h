#pragma once
// Records every event of the audio feed while it lives.
#include <string>
#include <vector>

#include "engine/audio/AudioLog.h"

namespace testing_support {

class AudioFeed {
public:
    AudioFeed();
    ~AudioFeed();
    AudioFeed(const AudioFeed&) = delete;
    AudioFeed& operator=(const AudioFeed&) = delete;

    // Every event as "kind object clip".
    std::vector<std::string> Lines() const;
    // The events of one kind.
    std::vector<engine::AudioEvent> Of(engine::AudioEvent::Kind kind) const;
    // The clips started, by the last part of their names ("Audio/Sounds/BUTTON": "BUTTON").
    std::vector<std::string> Started() const;
    // A clip's sound: the last part of its name without a group's source number
    // ("Audio/Jetski/STEER_SMALL_1": "STEER_SMALL").
    static std::string SoundName(const std::string& clip);
    void Clear() { events.clear(); }

    std::vector<engine::AudioEvent> events;

private:
    int m_Token;
};

}  // namespace testing_support
