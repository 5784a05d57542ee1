/*
 * Sends four entries through the shared log and checks that they are captured in order while the
 * crash hook runs once.
 */
#include <gtest/gtest.h>

#include "engine/utilities/Log.h"
#include "tests/support/LogCapture.h"

TEST(Log, ListenersSeeExactLinesAndCrashHookFiresOnce) {
    testing_support::LogCapture capture;
    int crashes = 0;
    engine::Log::ResetCrashLatch();
    engine::Log::SetCrashHook([&](const engine::LogEntry&) { ++crashes; });
    engine::Log::Info("hello");
    engine::Log::Warning("careful");
    engine::Log::Exception("boom", "at somewhere");
    engine::Log::Assert("second");
    // The hook refers to a local counter, so it must be removed before the test returns.
    engine::Log::SetCrashHook(nullptr);
    ASSERT_EQ(capture.Entries().size(), 4u);
    EXPECT_EQ(capture.Entries()[0].message, "hello");
    EXPECT_EQ(capture.Entries()[1].type, engine::LogType::Warning);
    EXPECT_EQ(capture.Entries()[2].stackTrace, "at somewhere");
    EXPECT_EQ(crashes, 1);
}
