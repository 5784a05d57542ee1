#pragma once
// Records every event of the audio feed while it lives.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/audio/AudioLog.h"
#include "engine/utilities/EnumNames.h"

namespace engine {
class Component;
}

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
    // The clips started, by the last part of their names ("Audio/Sounds/BUTTON": "BUTTON"): of
    // every source, or only of the sources on `under`'s object and below it.
    std::vector<std::string> Started() const;
    std::vector<std::string> Started(const engine::Component& under) const;
    // How often a sound started (a clip whose SoundName it is), of every source or of those
    // below `under`; by its name or by a sound id with a name table (cAudioManager::TICKUP,
    // cJetskiSounds::COIN).
    int Count(std::string_view sound) const;
    int Count(std::string_view sound, const engine::Component& under) const;
    template <class E>
        requires engine::HasEnumNames<E>
    int Count(E sound) const {
        return Count(engine::EnumToString(sound));
    }
    template <class E>
        requires engine::HasEnumNames<E>
    int Count(E sound, const engine::Component& under) const {
        return Count(engine::EnumToString(sound), under);
    }
    // How many sources play a sound at this moment (started and neither stopped nor ended since),
    // by its name or by a sound id with a name table.
    int Playing(std::string_view sound) const;
    template <class E>
        requires engine::HasEnumNames<E>
    int Playing(E sound) const {
        return Playing(engine::EnumToString(sound));
    }
    // A clip's sound: the last part of its name without a group's source number
    // ("Audio/Jetski/STEER_SMALL_1": "STEER_SMALL").
    static std::string SoundName(const std::string& clip);
    void Clear() {
        events.clear();
        m_SourceIds.clear();
    }

    std::vector<engine::AudioEvent> events;

private:
    std::vector<std::string> StartedBy(const engine::Component* under) const;
    static int CountOf(const std::vector<std::string>& started, std::string_view sound);

    int m_Token;
    std::vector<std::uint64_t> m_SourceIds;  // the instance of each event's source, as `events`
};

}  // namespace testing_support
