/*
 * Turns a refused JSON value into a log line and a running count that only grows, so callers
 * compare two readings instead of resetting it.
 */
#include "data/JsonValueRead.h"

#include <atomic>
#include <optional>

#include "engine/utilities/Log.h"

namespace JsonValueRead {

namespace {
// Atomic, so increments from several threads are not lost.
std::atomic<unsigned long> g_Unreadable{0};
}  // namespace

std::string Text(const engine::JsonReader& value) {
    if (std::optional<std::string> text = value.AsText()) return *text;
    return value.Dump();  // empty for a missing member
}

void LogUnreadable(std::string_view key, std::string_view text) {
    ++g_Unreadable;
    engine::Log::Error("Unable to read -" + std::string(key) + "- from jSON save data file, value read: " +
                       std::string(text));
}

unsigned long UnreadableCount() { return g_Unreadable.load(); }

}  // namespace JsonValueRead
