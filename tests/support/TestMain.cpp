#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "engine/objects/Application.h"
#include "engine/utilities/Log.h"
#include "tests/support/TestDataFolder.h"

int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    // Tests read log lines through LogCapture; only errors and worse reach the terminal.
    engine::Log::SetEchoMinimum(engine::LogType::Error);
    // Saves, preferences and caches of a test run live in a folder of its own, never in the
    // user's data folder, and tests running in parallel processes do not meet.
    testing_support::TestDataFolder folder;
    int result = RUN_ALL_TESTS();
    return result;
}
