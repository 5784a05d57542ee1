/*
 * Resets the shared world before and after a test, with a new data folder and a fixed frame step
 * set up in between for the test body.
 */
#include "tests/support/WorldFixture.h"

#include "engine/objects/Resources.h"
#include "tests/support/TestDataFolder.h"

namespace testing_support {

void WorldFixture::SetUp() {
    TestDataFolder::UseFreshSubfolder();
    engine::World::Get().Reset();
    engine::World::Get().SetDeterministic(true, 1.0f / 60.0f);
}

void WorldFixture::TearDown() {
    engine::World::Get().Reset();
    engine::Resources::ClearCache();
}

}  // namespace testing_support
