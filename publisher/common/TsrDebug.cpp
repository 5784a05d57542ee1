/*
 * Gates the publisher's log texts on one flag, shared by all the calls and off at start; a text
 * sent while it is off is dropped, not kept for later.
 */
#include "publisher/common/TsrDebug.h"

#include "engine/objects/World.h"
#include "engine/utilities/Log.h"

namespace {

bool g_Enabled = false;

// The constant is there for its initialiser, which registers the hook once, during static
// initialisation.
[[maybe_unused]] const bool g_OffAtReset = [] {
    engine::World::Get().AddServiceHook(engine::FramePhase::WorldReset, [] { g_Enabled = false; });
    return true;
}();

}  // namespace

void TsrDebug::Log(std::string_view message) {
    if (g_Enabled) engine::Log::Info(message);
}

void TsrDebug::LogError(std::string_view message, bool write) {
    (void)write;
    if (g_Enabled) engine::Log::Error(message);
}

void TsrDebug::LogColor(std::string_view message) {
    if (g_Enabled) engine::Log::Info(message);
}

void TsrDebug::LogWarning(std::string_view message) {
    if (g_Enabled) engine::Log::Warning(message);
}

void TsrDebug::SetEnabled(bool enabled) { g_Enabled = enabled; }

bool TsrDebug::IsEnabled() { return g_Enabled; }
