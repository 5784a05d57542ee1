#pragma once
// What the audio layer does, as a feed: every source that starts, stops, pauses, resumes or
// plays its clip to the end is reported to the listeners, in order. Nothing is heard on this
// platform, so this is how tools and tests follow the sound. With no listener nothing is
// built or copied.
//
// Main thread only.
#include <functional>
#include <string>

namespace engine {

class AudioSource;

struct AudioEvent {
    enum class Kind { Play, Stop, Pause, UnPause, End };
    Kind kind = Kind::Play;
    double time = 0;             // unscaled seconds since start-up
    const AudioSource* source = nullptr;  // valid during the call only
    std::string object;          // name of the source's object
    std::string clip;            // the clip's name (its resource path), empty without a clip
    float volume = 1, pitch = 1;
    float delay = 0;             // Play: seconds until the clip starts
};

const char* AudioEventKindName(AudioEvent::Kind kind);

class AudioLog {
public:
    using Listener = std::function<void(const AudioEvent&)>;
    static int Subscribe(Listener listener);
    static void Unsubscribe(int token);
    static bool HasListeners();
    // Sources report here.
    static void Report(AudioEvent::Kind kind, const AudioSource& source, float delay = 0);
};

}  // namespace engine
