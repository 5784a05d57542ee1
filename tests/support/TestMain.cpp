#include <gtest/gtest.h>

#include "engine/Log.h"

int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    // Tests read log lines through LogCapture; only errors and worse reach the terminal.
    engine::Log::SetEchoMinimum(engine::LogType::Error);
    return RUN_ALL_TESTS();
}
