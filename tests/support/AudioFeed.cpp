#include "tests/support/AudioFeed.h"

#include <cctype>

namespace testing_support {

AudioFeed::AudioFeed()
    : m_Token(engine::AudioLog::Subscribe([this](const engine::AudioEvent& e) { events.push_back(e); })) {}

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

std::vector<std::string> AudioFeed::Started() const {
    std::vector<std::string> out;
    for (const auto& e : Of(engine::AudioEvent::Kind::Play)) out.push_back(e.clip.substr(e.clip.rfind('/') + 1));
    return out;
}

std::string AudioFeed::SoundName(const std::string& clip) {
    std::string name = clip.substr(clip.rfind('/') + 1);
    const auto cut = name.rfind('_');
    if (cut != std::string::npos && cut + 2 == name.size() && std::isdigit(static_cast<unsigned char>(name[cut + 1])))
        name.erase(cut);
    return name;
}

}  // namespace testing_support
