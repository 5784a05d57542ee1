/*
 * Subscribes to the audio log and keeps each event together with the instance id of its source, in
 * two lists that share their positions. The queries replay these lists: the Started and Count
 * forms go through StartedBy, which picks out the starts, while Playing follows starts, stops and
 * ends to find what is still sounding. Clear empties both lists, so later answers cover only what
 * came after it.
 */
#include "tests/support/AudioFeed.h"

#include <algorithm>
#include <cctype>
#include <map>
#include <set>

#include "engine/audio/AudioSource.h"
#include "engine/objects/GameObject.h"

namespace testing_support {

AudioFeed::AudioFeed()
    : m_Token(engine::AudioLog::Subscribe([this](const engine::AudioEvent& e) {
          events.push_back(e);
          // An event without a source is stored as 0, so that both lists stay the same length.
          m_SourceIds.push_back(e.source ? e.source->GetInstanceID() : 0);
      })) {}

// The callback writes to this object's lists, so it has to be removed before they are destroyed.
AudioFeed::~AudioFeed() { engine::AudioLog::Unsubscribe(m_Token); }

std::vector<std::string> AudioFeed::Lines() const {
    std::vector<std::string> out;
    for (const auto& e : events) out.push_back(std::string(engine::AudioEventKindName(e.kind)) + " " + e.object + " " + e.clip);
    return out;
}

std::vector<engine::AudioEvent> AudioFeed::Of(engine::AudioEvent::Kind kind) const {
    std::vector<engine::AudioEvent> out;
    for (const auto& e : events)
        if (e.kind == kind) out.push_back(e);
    return out;
}

std::vector<std::string> AudioFeed::StartedBy(const engine::Component* under) const {
    // Sources are told apart by their instance: an event's source may be gone by now.
    std::set<std::uint64_t> own;
    if (under)
        for (const engine::AudioSource* s : under->GetComponentsInChildren<engine::AudioSource>(true)) own.insert(s->GetInstanceID());
    std::vector<std::string> out;
    for (std::size_t i = 0; i < events.size(); ++i) {
        const engine::AudioEvent& e = events[i];
        if (e.kind != engine::AudioEvent::Kind::Play || (under && !own.count(m_SourceIds[i]))) continue;
        // For a clip name without a slash, rfind gives npos, and adding 1 wraps to 0, so the whole
        // name is kept.
        out.push_back(e.clip.substr(e.clip.rfind('/') + 1));
    }
    return out;
}

std::vector<std::string> AudioFeed::Started() const { return StartedBy(nullptr); }
std::vector<std::string> AudioFeed::Started(const engine::Component& under) const { return StartedBy(&under); }

int AudioFeed::CountOf(const std::vector<std::string>& started, std::string_view sound) {
    return static_cast<int>(std::count_if(started.begin(), started.end(), [sound](const std::string& clip) { return SoundName(clip) == sound; }));
}

int AudioFeed::Count(std::string_view sound) const { return CountOf(StartedBy(nullptr), sound); }
int AudioFeed::Count(std::string_view sound, const engine::Component& under) const { return CountOf(StartedBy(&under), sound); }

int AudioFeed::Playing(std::string_view sound) const {
    // A source has one entry, so a new start on it replaces the clip it played before.
    std::map<std::uint64_t, std::string> playing;  // each source's clip while it plays
    for (std::size_t i = 0; i < events.size(); ++i) {
        const engine::AudioEvent& e = events[i];
        if (e.kind == engine::AudioEvent::Kind::Play) playing[m_SourceIds[i]] = e.clip;
        else if (e.kind == engine::AudioEvent::Kind::Stop || e.kind == engine::AudioEvent::Kind::End) playing.erase(m_SourceIds[i]);
    }
    return static_cast<int>(std::count_if(playing.begin(), playing.end(), [sound](const auto& p) { return SoundName(p.second) == sound; }));
}

std::string AudioFeed::SoundName(const std::string& clip) {
    std::string name = clip.substr(clip.rfind('/') + 1);
    const auto cut = name.rfind('_');
    // Only an underscore and a single digit at the very end are cut. "STEER_SMALL_1" has 13
    // characters and its last underscore at 11, and 11 + 2 = 13; a name ending in "_12" stays
    // whole.
    if (cut != std::string::npos && cut + 2 == name.size() && std::isdigit(static_cast<unsigned char>(name[cut + 1])))
        name.erase(cut);
    return name;
}

}  // namespace testing_support
