// A race in the game scene with the racers' authored sounds: what the audio service and the
// human's jetski play, in order, and the engine's revs following the racer's speed.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "RaceSceneFixture.h"
#include "engine/audio/AudioSource.h"
#include "presentation/cJetskiEngineSound.h"
#include "presentation/cJetskiSounds.h"
#include "support/AudioFeed.h"

namespace {

using namespace race_scene;
using engine::AudioEvent;
using engine::AudioSource;

class RaceSounds : public RaceSceneFixture {
protected:
    // The sound effects started by the audio service and by the sources in `own`, by name: a
    // group's source number is cut ("STEER_SMALL_1": "STEER_SMALL"), the engine's bands read
    // as one "ENGINE", and the spend sound of the race's energy is left out.
    static std::vector<std::string> Heard(const testing_support::AudioFeed& feed, const std::set<const AudioSource*>& own) {
        std::vector<std::string> out;
        for (const AudioEvent& e : feed.Of(AudioEvent::Kind::Play)) {
            if (!own.count(e.source) && e.clip.rfind("Audio/Sounds/", 0) != 0) continue;
            std::string name = testing_support::AudioFeed::SoundName(e.clip);
            if (name.rfind("ENGINE_", 0) == 0) name = "ENGINE";
            if (name == "SPEND" || (name == "ENGINE" && !out.empty() && out.back() == name)) continue;
            out.push_back(name);
        }
        return out;
    }
};

TEST_F(RaceSounds, TheCountdownStartSteeringEngineAndFinishSoundInOrder) {
    testing_support::AudioFeed feed;
    PrepareRace();
    cPlayerController& human = Human();
    cJetskiSounds* sounds = human.m_JetskiSounds.get();
    ASSERT_NE(sounds, nullptr);
    const cJetskiEngineSound* engine = sounds->m_EngineSound.get();
    ASSERT_NE(engine, nullptr);
    std::set<const AudioSource*> own;
    for (const AudioSource* s : sounds->GetComponentsInChildren<AudioSource>(true)) own.insert(s);
    for (eAIPlayers ai : {eAIPlayers::AI_1, eAIPlayers::AI_2}) {
        const cJetskiSounds* theirs = Opponent(ai).m_JetskiSounds.get();
        ASSERT_NE(theirs, nullptr);
        EXPECT_NE(theirs, sounds);
        EXPECT_TRUE(theirs->m_EngineSound);
    }

    // A press in the countdown's great window, then a swing to the right once racing.
    for (int i = 0; i < 600 && CountdownTime() < 3.5f; ++i) RunFrames(1);
    engine::InputInjector::TouchDown(0, At(0.5f));
    ASSERT_TRUE(RunUntilRacing());
    // Invincible, so no hazard on the way ends the race before the line.
    human.m_bPerpetualInvincibility = true;
    EXPECT_TRUE(engine->IsRunning());
    RunFrames(30);
    engine::InputInjector::TouchMove(0, At(0.9f));

    // On the water the revs aim at the speed's share of the cap and follow it: lower at the
    // slowest moment than at the fastest, and on the aim once the speed holds.
    const auto aim = [&] {
        const float share = std::clamp(human.GetSpeed() / engine->m_SpeedCap, 0.0f, 1.0f);
        return engine->m_RevRange.x + share * (engine->m_RevRange.y - engine->m_RevRange.x);
    };
    float slowest = 1e9f, fastest = -1.0f, revsSlowest = 0, revsFastest = 0, lastRevs = 0, lastAim = 1;
    for (double t = 0; t < 90; t += 1.0 / 60.0) {
        RunFrames(1);
        if (human.m_bCrossedFinishLine) break;  // the racer stops there
        if (!human.IsOnWater()) continue;
        EXPECT_NEAR(engine->GetTargetRevs(), aim(), 1e-3f) << t;
        if (t < 1.0) continue;  // past the start's rise
        const float speed = human.GetSpeed();
        if (speed < slowest) slowest = speed, revsSlowest = engine->GetRevs();
        if (speed > fastest) fastest = speed, revsFastest = engine->GetRevs();
        lastRevs = engine->GetRevs();
        lastAim = aim();
    }
    ASSERT_TRUE(human.m_bCrossedFinishLine);
    ASSERT_GT(fastest, slowest + 2.0f);
    EXPECT_LT(revsSlowest, revsFastest);
    EXPECT_NEAR(lastRevs, lastAim, 0.04f);  // the variance wobbles a little
    engine::InputInjector::TouchUp(0);
    for (double t = 0; t < 10 && Race().m_RaceState != RaceState::FINISHED; t += 1.0 / 60.0) RunFrames(1);
    EXPECT_FALSE(engine->IsRunning());

    // The countdown, the engine and the start boost in order, the swing's steer, then the finish
    // once, and last the finish page's sound of the place won; what the racer meets on the way
    // (coins, bumps) sounds in between.
    const std::vector<std::string> heard = Heard(feed, own);
    const std::vector<std::string> start{"PRE_RACE_REV", "COUNTDOWN_READY", "COUNTDOWN_READY", "COUNTDOWN_READY",
                                         "COUNTDOWN_GO", "ENGINE", "RACE_BOOST"};
    ASSERT_GT(heard.size(), start.size());
    EXPECT_EQ(std::vector<std::string>(heard.begin(), heard.begin() + static_cast<std::ptrdiff_t>(start.size())), start);
    const auto steer = std::find(heard.begin() + static_cast<std::ptrdiff_t>(start.size()), heard.end(), "STEER_SMALL");
    EXPECT_NE(steer, heard.end());
    EXPECT_NE(std::find(steer, heard.end(), "FINISH_LINE"), heard.end());
    EXPECT_EQ(std::count(heard.begin(), heard.end(), "FINISH_LINE"), 1);
    EXPECT_EQ(heard.back().rfind("RESULTS_", 0), 0u) << heard.back();
}

}  // namespace
