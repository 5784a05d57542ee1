/*
 * Writes a message as an error whether or not TsrDebug is enabled.
 */
#include "publisher/common/Zo_DebugTest.h"

#include <string>

#include "engine/utilities/Log.h"

void Zo_DebugTest::Zo_DebugErrorException(std::string_view message) {
    engine::Log::Error("<color=yellow>" + std::string(message) + "......................Zo</color>");
}
