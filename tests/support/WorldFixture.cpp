#include "support/WorldFixture.h"

#include "engine/Resources.h"

namespace testing_support {

void WorldFixture::SetUp() {
    engine::World::Get().Reset();
    engine::World::Get().SetDeterministic(true, 1.0f / 60.0f);
}

void WorldFixture::TearDown() {
    engine::World::Get().Reset();
    engine::Resources::ClearCache();
}

}  // namespace testing_support
