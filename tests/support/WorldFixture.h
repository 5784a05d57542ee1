#pragma once
// A clean, deterministic engine world for each test.
#include <gtest/gtest.h>

#include "engine/objects/World.h"

namespace testing_support {

class WorldFixture : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;
    // Runs frames of 1/60 s until `seconds` of real time have passed.
    void RunSeconds(double seconds) { engine::World::Get().RunSeconds(seconds); }
    void RunFrames(int frames) { engine::World::Get().RunFrames(frames); }
};

}  // namespace testing_support
