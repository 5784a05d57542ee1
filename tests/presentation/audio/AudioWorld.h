#pragma once
// A clean deterministic world with an empty registry, for the audio tests.
#include "core/Main.h"
#include "engine/utilities/Random.h"
#include "tests/support/WorldFixture.h"

namespace audio_tests {

class AudioWorld : public testing_support::WorldFixture {
protected:
    void SetUp() override {
        WorldFixture::SetUp();
        Main::ResetForTests();
        engine::Random::InitState(7);
    }
    void TearDown() override {
        Main::ResetForTests();
        WorldFixture::TearDown();
    }
};

}  // namespace audio_tests
