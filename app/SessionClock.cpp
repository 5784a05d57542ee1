/*
 * Turns a seed into a session's starting time and keeps the time the last session ended in a small
 * file. A seed counts seconds from the start of 2024, UTC. KeepSessionEnd writes what a later
 * StartOf reads from the same directory, so time does not run backwards between sessions.
 */
#include "app/SessionClock.h"

#include <algorithm>
#include <charconv>
#include <fstream>
#include <sstream>
#include <system_error>

#include "engine/utilities/Clock.h"
#include "engine/utilities/DateTime.h"

namespace app {
namespace {

namespace fs = std::filesystem;
using engine::DateTime;

std::int64_t EpochTicks() { return DateTime::FromParts(2024, 1, 1, 0, 0, 0, 0, engine::DateTimeKind::Utc)->Ticks(); }

}  // namespace

int SessionClock::SeedNow() {
    const std::int64_t seconds = (engine::Clock::UtcNow().Ticks() - EpochTicks()) / DateTime::TicksPerSecond;
    // Clamped before narrowing to int: a clock set before 2024 gives seed 0.
    return static_cast<int>(std::clamp<std::int64_t>(seconds, 0, kLargestSeed));
}

SessionClock::Start SessionClock::StartOf(int seed, const fs::path& dataDir) {
    Start start;
    // Seed 60 starts at 00:01:00 on 1 January 2024.
    start.ticks = EpochTicks() + static_cast<std::int64_t>(seed) * DateTime::TicksPerSecond;
    const fs::path file = dataDir / kFileName;
    std::error_code ec;
    if (!fs::exists(file, ec)) return start;
    std::ifstream in(file);
    std::string text;
    std::getline(in, text);
    std::int64_t ticks = 0;
    const char* first = text.data();
    const char* last = text.data() + text.size();
    // Parsing stops at the space after the ticks, so the ISO text behind them is ignored.
    const auto [end, error] = std::from_chars(first, last, ticks);
    if (error != std::errc() || end == first || !DateTime::FromTicks(ticks)) {
        start.note = file.string() + " holds no time (\"" + text.substr(0, 40) + "\"); it is not taken into account";
        return start;
    }
    // The later time wins; an equal one leaves afterLastSession unset.
    if (ticks > start.ticks) {
        start.ticks = ticks;
        start.afterLastSession = true;
    }
    return start;
}

bool SessionClock::KeepSessionEnd(const fs::path& dataDir, std::string& error) {
    const DateTime now = engine::Clock::UtcNow();
    const fs::path file = dataDir / kFileName;
    fs::path copy = file;
    copy += ".update";
    {
        std::ofstream out(copy, std::ios::trunc);
        out << now.Ticks() << " " << now.ToIsoString() << "\n";
        out.flush();
        if (!out) {
            error = "cannot write " + copy.string();
            return false;
        }
    }
    std::error_code ec;
    fs::rename(copy, file, ec);
    if (ec) {
        error = "cannot replace " + file.string() + ": " + ec.message();
        // Overwrites ec, so the message is built first.
        fs::remove(copy, ec);
        return false;
    }
    return true;
}

}  // namespace app
