/*
 * Passes audio events to subscribers. Report fills an event from the source's present state and
 * calls each listener in turn, in order of subscription, before it returns.
 */
#include "engine/audio/AudioLog.h"

#include <utility>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/objects/GameObject.h"
#include "engine/objects/Time.h"

namespace engine {
namespace {

struct Listeners {
    std::vector<std::pair<int, AudioLog::Listener>> list;
    int next = 1;
};
Listeners& All() {
    static auto* listeners = new Listeners();  // never destroyed: components alive at exit still reach it
    return *listeners;
}

}  // namespace

const char* AudioEventKindName(AudioEvent::Kind kind) {
    switch (kind) {
        case AudioEvent::Kind::Play: return "play";
        case AudioEvent::Kind::Stop: return "stop";
        case AudioEvent::Kind::Pause: return "pause";
        case AudioEvent::Kind::UnPause: return "resume";
        case AudioEvent::Kind::End: return "end";
    }
    return "?";
}

int AudioLog::Subscribe(Listener listener) {
    // Tokens count up from 1 and are not reused after Unsubscribe, so an old token cannot remove a
    // newer listener.
    const int token = All().next++;
    All().list.emplace_back(token, std::move(listener));
    return token;
}

void AudioLog::Unsubscribe(int token) {
    std::erase_if(All().list, [token](const auto& entry) { return entry.first == token; });
}

bool AudioLog::HasListeners() { return !All().list.empty(); }

void AudioLog::Report(AudioEvent::Kind kind, const AudioSource& source, float delay) {
    // Skips building the event, with its string copies, when nobody listens.
    if (All().list.empty()) return;
    AudioEvent event;
    event.kind = kind;
    event.time = Time::unscaledTime();
    event.source = &source;
    event.object = source.gameObject().name();
    // A source without a clip reports an empty clip name.
    event.clip = source.clip() ? source.clip()->name() : std::string();
    event.volume = source.volume();
    event.pitch = source.pitch();
    event.delay = delay;
    // Changes made to the list during the loop take effect from the next report, so a listener
    // removed by an earlier one still gets this event.
    const auto listeners = All().list;  // a listener may unsubscribe while it runs
    for (const auto& [token, listener] : listeners) listener(event);
}

}  // namespace engine
