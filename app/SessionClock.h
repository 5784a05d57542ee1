#pragma once
// The wall clock of `jetrace play`'s sessions: fixed, in UTC, moving with the frames alone. A run
// of seed N starts it N seconds after 2024-01-01 00:00 UTC, so a run without a seed takes the
// real time as its seed (SeedNow) and any run is repeated by its seed. It never starts before
// the end of the last session on the same data folder, which each session leaves in the
// folder's file "session-end" (its ticks and the date as text): a session that played ahead of
// the real time does not leave the next launch's clock behind the game's own time stamps.
#include <cstdint>
#include <filesystem>
#include <string>

namespace app {

class SessionClock {
public:
    static constexpr const char* kFileName = "session-end";
    static constexpr int kLargestSeed = 2'147'483'647;

    // The seed of the real time: seconds since 2024-01-01 00:00 UTC (0 before it).
    static int SeedNow();

    struct Start {
        std::int64_t ticks = 0;        // UTC
        bool afterLastSession = false;  // later than the seed's time: the last session ended there
        std::string note;               // a session-end file that could not be read, and why
    };
    static Start StartOf(int seed, const std::filesystem::path& dataDir);

    // Keeps the clock's time now as the end of the last session; false with the reason.
    static bool KeepSessionEnd(const std::filesystem::path& dataDir, std::string& error);
};

}  // namespace app
