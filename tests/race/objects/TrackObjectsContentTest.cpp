// The track objects' templates as shipped fit what their behaviours need; a jellyfish wobble range
// that is no range is named.
#include <gtest/gtest.h>

#include "data/tuning/cTweakablesManager.h"
#include "race/track/cTrackObjectsValidator.h"
#include "tests/race/objects/TrackObjectsFixture.h"

using namespace track_test;

namespace {

class ObjectContent : public TrackObjectsFixture {
protected:
    void SetUp() override {
        TrackObjectsFixture::SetUp();
        BuildObjects();
    }
};

}  // namespace

TEST_F(ObjectContent, TheShippedTemplatesFitTheirBehaviours) {
    EXPECT_EQ(cTrackObjectsValidator::Validate(Main::TweakablesManager.get()), std::vector<std::string>{});
}

TEST_F(ObjectContent, AWobbleRangeThatIsNoRangeIsNamed) {
    cTweakablesManager& tuning = *Main::TweakablesManager;
    for (engine::Vector2 range : {engine::Vector2{0, 0}, engine::Vector2{2, 1}}) {
        tuning.m_JellyfishWobbleTimeRange = range;
        const auto problems = cTrackObjectsValidator::Validate(&tuning);
        ASSERT_EQ(problems.size(), 1u);
        EXPECT_NE(problems[0].find("the jellyfish wobble range"), std::string::npos);
    }
}
