// A race in the game scene with the racers' authored sounds: what the audio service and the
// human's jetski play, in order (the countdown, the engine's revs rising with the speed, the
// track's coins and crashes, the finish), and the engine's revs following the racer's speed.
#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "tests/race/RaceSceneFixture.h"
#include "engine/audio/AudioSource.h"
#include "engine/physics/Collider.h"
#include "presentation/audio/cJetskiEngineSound.h"
#include "presentation/audio/cJetskiSounds.h"
#include "race/objects/cFurnitureEffects.h"
#include "race/track/cSpawnableObject.h"
#include "race/track/cTrackManager.h"
#include "tests/support/AudioFeed.h"

namespace {

using namespace race_scene;
using engine::AudioEvent;
using engine::AudioSource;

const int kSeed = 2;

// On the fixed clock and seeded, so the track is the same on every run.
class RaceSounds : public FixedClockRaceScene {
protected:
    // The sound effects started by the audio service and by the sources in `own`, by name: a
    // group's source number is cut ("STEER_SMALL_1": "STEER_SMALL"), the engine's bands read
    // as one "ENGINE", and the spend sound of the race's energy is left out. `mark` is read as
    // a sound of its own, "REVS", placed before the event at that index of the feed.
    static std::vector<std::string> Heard(const testing_support::AudioFeed& feed, const std::set<const AudioSource*>& own,
                                          std::optional<size_t> mark) {
        std::vector<std::string> out;
        for (size_t i = 0; i <= feed.events.size(); ++i) {
            if (mark == i) out.push_back("REVS");
            if (i == feed.events.size()) break;
            const AudioEvent& e = feed.events[i];
            if (e.kind != AudioEvent::Kind::Play) continue;
            if (!own.count(e.source) && e.clip.rfind("Audio/Sounds/", 0) != 0) continue;
            std::string name = testing_support::AudioFeed::SoundName(e.clip);
            if (name.rfind("ENGINE_", 0) == 0) name = "ENGINE";
            // The spend of the race's energy and the footsteps of the title island's rider are
            // not the race's.
            if (name == "SPEND" || name == "ISLAND_CHANGE_FOOTSTEP" || (name == "ENGINE" && !out.empty() && out.back() == name)) continue;
            out.push_back(name);
        }
        return out;
    }
    // The sounds of `heard` that are in `wanted`, in order, each kept at its first time.
    static std::vector<std::string> FirstOf(const std::vector<std::string>& heard, const std::vector<std::string>& wanted) {
        std::vector<std::string> out;
        for (const std::string& name : heard)
            if (std::count(wanted.begin(), wanted.end(), name) && !std::count(out.begin(), out.end(), name)) out.push_back(name);
        return out;
    }
    // A piece of the track (ahead of the racer or just passed) within reach of `at` whose
    // destructible volume's effects have played; null when there is none.
    static const cSpawnableObject* BrokenPieceNear(engine::Vector3 at) {
        const cTrackManager& track = *Main::TrackManager;
        for (const auto* pieces : {&track.m_ActiveFurnitureObjects, &track.m_GhostFurnitureObjects})
            for (const auto& entry : *pieces) {
                const cSpawnableObject* piece = entry.get();
                if (!piece || (piece->transform().position() - at).magnitude() > 8) continue;
                for (const auto& ref : piece->m_Colliders) {
                    const engine::Collider* volume = ref.get();
                    const engine::Transform* holder = volume ? volume->transform().parent() : nullptr;
                    const cFurnitureEffects* fx = holder ? holder->gameObject().GetComponent<cFurnitureEffects>() : nullptr;
                    if (fx && fx->m_bCollisionEffectsTriggered && volume->gameObject().CompareTag("Collision_Destructable"))
                        return piece;
                }
            }
        return nullptr;
    }
};

TEST_F(RaceSounds, TheCountdownEngineRevsPickupCrashAndFinishSoundInOrder) {
    testing_support::AudioFeed feed;
    // A seeded race: the track and what the racer meets on it are the same on every run (with
    // this seed the first crash is a wooden sign).
    PrepareRace(Veteran, kSeed);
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

    // A press in the countdown's great window, then a swing to the right half a second into the
    // race. The seeded track puts coins on the racer's line and destructible pieces later on.
    for (int i = 0; i < 600 && CountdownTime() < 3.5f; ++i) RunFrames(1);
    engine::InputInjector::TouchDown(0, At(0.5f));
    ASSERT_TRUE(RunUntilRacing());
    // Invincible, so no hazard on the way ends the race before the line.
    human.m_bPerpetualInvincibility = true;
    EXPECT_TRUE(engine->IsRunning());
    const float revsAtGo = engine->GetRevs();

    // On the water the revs aim at the speed's share of the cap and follow it: they rise from
    // the go towards the aim, are lower at the slowest moment than at the fastest, and are on
    // the aim once the speed holds. Where the revs have come half way up from the go to the
    // moving racer's aim is marked in the log ("REVS").
    const auto aim = [&] {
        const float share = std::clamp(human.GetSpeed() / engine->m_SpeedCap, 0.0f, 1.0f);
        return engine->m_RevRange.x + share * (engine->m_RevRange.y - engine->m_RevRange.x);
    };
    std::optional<size_t> revsRisen;
    const int coinsAtGo = Race().Coins();
    std::optional<int> coinsAtFirstCoin;
    std::optional<std::string> crashedOn;  // the piece broken at the first crash heard, "" for none
    float slowest = 1e9f, fastest = -1.0f, revsSlowest = 0, revsFastest = 0, lastRevs = 0, lastAim = 1;
    for (int frame = 0; frame < 90 * 60; ++frame) {
        if (frame == 30) engine::InputInjector::TouchMove(0, At(0.9f));
        const size_t before = feed.events.size();
        RunFrames(1);
        // The first coin heard is one the racer took (the race's coins rose in that frame), the
        // first crash heard a destructible piece of the track the racer broke.
        for (size_t i = before; i < feed.events.size(); ++i) {
            const AudioEvent& e = feed.events[i];
            if (e.kind != AudioEvent::Kind::Play || !own.count(e.source)) continue;
            const std::string name = testing_support::AudioFeed::SoundName(e.clip);
            if (name == "COIN" && !coinsAtFirstCoin) coinsAtFirstCoin = Race().Coins();
            if (name == "WOOD_CRASH" && !crashedOn) {
                const cSpawnableObject* piece = BrokenPieceNear(human.transform().position());
                crashedOn = piece ? piece->gameObject().name() : "";
            }
        }
        if (human.m_bCrossedFinishLine) break;  // the racer stops there
        if (!human.IsOnWater()) continue;
        EXPECT_NEAR(engine->GetTargetRevs(), aim(), 1e-3f) << frame;
        if (!revsRisen && human.GetSpeed() > 0 && engine->GetRevs() >= revsAtGo + 0.5f * (aim() - revsAtGo))
            revsRisen = feed.events.size();
        if (frame < 90) continue;  // past the start's rise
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
    ASSERT_TRUE(coinsAtFirstCoin);
    EXPECT_GT(*coinsAtFirstCoin, coinsAtGo);
    ASSERT_TRUE(crashedOn);
    EXPECT_NE(*crashedOn, "") << "the first crash broke no piece of the track";
    engine::InputInjector::TouchUp(0);
    for (double t = 0; t < 10 && Race().m_RaceState != RaceState::FINISHED; t += 1.0 / 60.0) RunFrames(1);
    EXPECT_FALSE(engine->IsRunning());

    // The countdown, the engine and the start boost in order; then the revs rising, the first
    // coin, the first crash and the finish in that order, with the swing's steer on the way and
    // what else the racer meets (more coins and crashes, bumps, landings) in between; the
    // finish once, nothing of the track after it, and last the finish page's sound of the
    // place won.
    const std::vector<std::string> heard = Heard(feed, own, revsRisen);
    const std::vector<std::string> start{"PRE_RACE_REV", "COUNTDOWN_READY", "COUNTDOWN_READY", "COUNTDOWN_READY",
                                         "COUNTDOWN_GO", "ENGINE", "RACE_BOOST"};
    ASSERT_GT(heard.size(), start.size());
    EXPECT_EQ(std::vector<std::string>(heard.begin(), heard.begin() + static_cast<std::ptrdiff_t>(start.size())), start);
    EXPECT_EQ(FirstOf(heard, {"REVS", "COIN", "WOOD_CRASH", "FINISH_LINE"}),
              (std::vector<std::string>{"REVS", "COIN", "WOOD_CRASH", "FINISH_LINE"}));
    const auto steer = std::find(heard.begin() + static_cast<std::ptrdiff_t>(start.size()), heard.end(), "STEER_SMALL");
    EXPECT_NE(steer, heard.end());
    const auto finish = std::find(heard.begin(), heard.end(), "FINISH_LINE");
    EXPECT_LT(steer, finish);
    EXPECT_EQ(std::count(heard.begin(), heard.end(), "FINISH_LINE"), 1);
    EXPECT_EQ(std::count(finish, heard.end(), "COIN") + std::count(finish, heard.end(), "WOOD_CRASH"), 0);
    EXPECT_EQ(heard.back().rfind("RESULTS_", 0), 0u) << heard.back();
}

}  // namespace
