// `jetrace play` where the maker's SDK asks the age gate's questions: the story tells each question
// and the scripted player's answer, the answers reach the SDK, and the tutorial goes on; on the
// default stand-in nothing is asked.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "app/PlayCommand.h"
#include "tests/support/TempDir.h"

namespace {

// The story of one fresh session of 40 s (the intro takes 30).
std::string Play(bool ageGate) {
    testing_support::TempDir dir;
    app::PlayOptions options;
    options.seconds = 40;
    options.sessions = 1;
    options.dataDir = dir.Path() / "data";
    options.seed = 7;
    options.ageGate = ageGate;
    std::ostringstream out, err;
    EXPECT_EQ(app::RunPlay(options, out, err, nullptr), 0) << err.str();
    return out.str();
}

TEST(AgeGateStory, TheQuestionsAndAnswersComeFirstThenTheTutorialGoesOn) {
    const std::string story = Play(true);
    std::size_t at = 0;
    for (const char* line : {"the age gate asks for the birth year", "the scripted player gives the birth year 20",
                             "the scripted player presses AGEGATE_SELECT", "the age gate asks for the gender",
                             "the scripted player presses GENDER_SELECT_FEMALE", "the age gate asks for consent to personalised adverts",
                             "the scripted player presses GDPR_CONSENT_YES", "game state TRANSITION", "game state PLAYING"}) {
        const std::size_t found = story.find(line, at);
        ASSERT_NE(found, std::string::npos) << "after position " << at << ": " << line << "\n" << story;
        at = found;
    }
}

TEST(AgeGateStory, TheDefaultStandInAsksNothing) {
    const std::string story = Play(false);
    EXPECT_EQ(story.find("age gate"), std::string::npos) << story;
    EXPECT_NE(story.find("game state PLAYING"), std::string::npos) << story;
}

}  // namespace
