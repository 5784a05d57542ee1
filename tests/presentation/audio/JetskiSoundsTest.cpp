// The jetski sound groups, the steering and power-up sound sets, the authored jetski sound
// template, and the order of a race's sounds driven through the racer's calls.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "core/Main.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSource.h"
#include "engine/objects/GameObject.h"
#include "engine/objects/Prefab.h"
#include "engine/utilities/Random.h"
#include "presentation/audio/cAudioManager.h"
#include "presentation/audio/cAudioSources.h"
#include "presentation/audio/cJetskiEngineSound.h"
#include "presentation/audio/cJetskiSounds.h"
#include "race/racer/cPlayerController.h"
#include "tests/presentation/audio/AudioWorld.h"
#include "tests/support/AudioFeed.h"
#include "tests/support/LogCapture.h"

namespace {

using engine::AudioSource;
using S = cJetskiSounds;

// Fixture that builds groups of silent sources to be played by the tests. The frame counts below
// are in sixtieths of a second, so RunFrames(30) passes half a second and 43 frames just pass a
// delay of 0.7 s.
class SoundGroups : public audio_tests::AudioWorld {
protected:
    // A group of `count` sources with clips of `length` seconds, under `parent` when given.
    static cAudioSources& Group(const std::string& name, int count, float length = 1.0f, engine::Transform* parent = nullptr) {
        // The object stays inactive until its sources have their clips, so the group component
        // wakes up with the sources it has to collect already there.
        engine::GameObject* g = engine::GameObject::Create(name, parent);
        g->SetActive(false);
        for (int i = 0; i < count; ++i) {
            auto* s = g->AddComponent<AudioSource>();
            // Without this the sources would start by themselves on activation, and a test could
            // not tell that from a Play of the group.
            s->setPlayOnAwake(false);
            // Clips are numbered from 0 within the group, so "Coin" with two sources gets "Coin0"
            // and "Coin1".
            s->setClip(engine::AudioClip::Create(name + std::to_string(i), length));
        }
        auto* group = g->AddComponent<cAudioSources>();
        g->SetActive(true);
        return *group;
    }
    // The index is not checked, so it must be below the count given to Group.
    static AudioSource& Src(cAudioSources& g, int i) { return *g.m_AudioSources[i]; }
};

// ---------------------------------------------------------------- a group of sources

TEST_F(SoundGroups, PlayTakesAFreeSourceOrTheOneAskedForAndNeverRestartsOne) {
    // One call of Play on a group of three. A variant of -1 leaves the choice to the group, any
    // other value asks for that source.
    struct Case {
        const char* name;
        std::vector<int> playing;  // sources already playing
        int variant;
        int expected;  // the source that starts, -1 none
    };
    const Case cases[] = {
        {"TheOnlyFreeOne", {0, 1}, -1, 2},
        {"AllBusy", {0, 1, 2}, -1, -1},
        {"TheOneAskedFor", {}, 1, 1},
        {"TheOneAskedForIsBusy", {1}, 1, -1},
        {"BeyondTheGroup", {}, 5, -1},
    };
    // Each case gets a new group, so sources left playing by one case cannot occupy those of the
    // next.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        cAudioSources& g = Group(c.name, 3);
        for (int i : c.playing) Src(g, i).Play();
        // A frame moves the busy sources past time 0. A restart would put them back to 0, which
        // the time check below would catch.
        RunFrames(1);
        g.Play(0.0f, c.variant);
        for (int i = 0; i < 3; ++i) {
            const bool was = std::find(c.playing.begin(), c.playing.end(), i) != c.playing.end();
            // The playing sources must be the busy ones plus the expected one and no others. In
            // TheOnlyFreeOne 0 and 1 were busy and 2 starts, so all three play. An expected -1
            // matches no index, so only the busy ones may play.
            EXPECT_EQ(Src(g, i).isPlaying(), was || i == c.expected) << "source " << i;
            if (!was) continue;
            EXPECT_GT(Src(g, i).time(), 0.0f) << "restarted " << i;
        }
    }
}

// The delay of 0.5 s is 30 frames. It is checked at 29 and at 31 frames, so rounding in the frame
// times cannot decide the result.
TEST_F(SoundGroups, ADelayedStartAFadeOutAndTheirCancellation) {
    cAudioSources& g = Group("Boost", 2, 5.0f);
    // The volume heard is the product of the group's volume and the multiplier: 0.8 * 0.5 = 0.4.
    g.m_Volume = 0.8f;
    g.SetVolumeMultiplier(0.5f);
    g.Play(0.5f);
    RunFrames(29);
    EXPECT_FALSE(g.IsPlaying());
    RunFrames(2);
    ASSERT_TRUE(g.IsPlaying());
    // Either of the two free sources may have been picked, so the volume is read from the one that
    // plays.
    EXPECT_FLOAT_EQ(Src(g, 0).isPlaying() ? Src(g, 0).volume() : Src(g, 1).volume(), 0.4f);

    g.Stop(1.0f);
    RunFrames(30);
    EXPECT_TRUE(g.IsPlaying());
    // 30 of the fade's 60 frames have passed, which leaves half of 0.4. The source keeps playing
    // until the fade is over and is stopped only then.
    EXPECT_NEAR(Src(g, 0).volume(), 0.2f, 1e-3f);
    RunFrames(31);
    EXPECT_FALSE(g.IsPlaying());

    g.Play(0.5f);
    g.Stop();  // cancels the pending start
    // 40 frames are well past the 30 of the delay, so a start that was still pending would have
    // been heard by now.
    RunFrames(40);
    EXPECT_FALSE(g.IsPlaying());
    EXPECT_FLOAT_EQ(g.GetLength(), 5.0f);
    EXPECT_EQ(g.GetCount(), 2);
}

TEST_F(SoundGroups, NothingPlaysWhileSoundEffectsAreOff) {
    auto* audio = engine::GameObject::Create("Audio")->AddComponent<cAudioManager>();
    // The test needs only the manager's switch for sound effects, so the manager is kept from
    // attaching itself to a listener.
    audio->m_AutoAttachToAudioListener = false;
    cAudioSources& g = Group("Coin", 2);
    audio->ToggleSoundsGlobal(false);
    g.Play();
    EXPECT_FALSE(g.IsPlaying());
    audio->ToggleSoundsGlobal(true);
    // The same group plays once the switch is back on, which shows that the silence before came
    // from the switch and not from the group.
    g.Play();
    EXPECT_TRUE(g.IsPlaying());
}

// ---------------------------------------------------------------- the jetski's sound sets

class JetskiSoundSets : public SoundGroups {
protected:
    // A racer with a jetski whose sounds have a group for each sound named in `groups`.
    S& Make(std::initializer_list<S::eSounds> groups) {
        racer = engine::GameObject::Create("Racer")->AddComponent<cPlayerController>();
        // The sounds sit below the racer because they depend on its state: the steering sounds ask
        // whether it is in the air and what it last touched.
        engine::GameObject* model = engine::GameObject::Create("Sounds", &racer->transform());
        // Inactive until the list is filled, so the component does not wake up with its groups
        // still absent.
        model->SetActive(false);
        S* sounds = model->AddComponent<S>();
        // The list is indexed by eSounds and needs an entry for each value. Sounds that are not
        // named in `groups` keep an empty entry.
        sounds->m_AudioList.resize(S::COUNT);
        for (S::eSounds s : groups) sounds->m_AudioList[s] = &Group(engine::EnumToString(s), 1, 3.0f, &model->transform());
        model->SetActive(true);
        return *sounds;
    }
    // The racer of the latest Make call; a second call in the same test replaces it.
    cPlayerController* racer = nullptr;
};

// A direction sounds when it is entered and then stays quiet until the jetski goes straight or
// swings to the other side. The sign of the speed is the direction and its size picks the sound: 6
// and 7 give the small one, 11 and 12 the large one.
TEST_F(JetskiSoundSets, SteeringSoundsOncePerDirectionOnTheWater) {
    S& s = Make({S::STEER_SMALL, S::STEER_LARGE});
    enum Ground { WATER, AIR, RAMP };
    struct Step {
        float speed;
        Ground ground;
        S::eSounds expected;  // COUNT: nothing new
    };
    // The rows are one continuous ride and depend on their order. At 11 nothing sounds although it
    // is fast, because the right turn already sounded at 6. The rows in the air and on the ramp
    // must not use up the left trigger, or the same -11 on the water after them would be silent.
    const Step steps[] = {
        {-12.0f, WATER, S::STEER_LARGE},  // left, fast
        {-12.0f, WATER, S::COUNT},        // staying left
        {-3.0f, WATER, S::COUNT},
        {6.0f, WATER, S::STEER_SMALL},    // swinging right past 5
        {11.0f, WATER, S::COUNT},
        {-11.0f, AIR, S::COUNT},          // left again, but in the air
        {-11.0f, RAMP, S::COUNT},         // ... or on a ramp
        {-11.0f, WATER, S::STEER_LARGE},
        {0.0f, WATER, S::COUNT},          // straight resets the left trigger ...
        {-7.0f, WATER, S::STEER_SMALL},   // ... so left sounds again
    };
    for (const Step& step : steps) {
        // No time passes between the rows, so a sound of an earlier row would still be playing and
        // would look like a new one.
        s.StopSound(S::STEER_SMALL);
        s.StopSound(S::STEER_LARGE);
        // What the racer's ground ray leaves behind: in the air the last contact stays.
        racer->m_bInAir = step.ground == AIR;
        // The row in the air follows one on the water and keeps its layer, so only m_bInAir can be
        // what silences it.
        if (step.ground != AIR) racer->m_HitLayer = step.ground == WATER ? racer->m_FloorLayerMask : racer->m_EnvironmentLayerMask;
        s.SetHorizontalSpeed(step.speed);
        // With COUNT as the expected sound both comparisons are false, so neither sound may play.
        EXPECT_EQ(s.IsSoundPlaying(S::STEER_SMALL), step.expected == S::STEER_SMALL) << step.speed;
        EXPECT_EQ(s.IsSoundPlaying(S::STEER_LARGE), step.expected == S::STEER_LARGE) << step.speed;
    }
}

TEST_F(JetskiSoundSets, AMagnetStoppedAndStartedAgainRestartsItsLoopAfterTheDelay) {
    S& s = Make({S::MAGNET_INTRO, S::MAGNET_LOOP});
    s.StartMagnet();
    EXPECT_TRUE(s.IsSoundPlaying(S::MAGNET_INTRO));
    // 43 frames are about 0.717 s, just past the delay of the loop. The intro has a clip of 3 s
    // and would still be playing too.
    RunFrames(43);  // 0.7 s
    EXPECT_TRUE(s.IsSoundPlaying(S::MAGNET_LOOP));
    s.StopMagnet();
    // The two parts end differently: the intro is cut at once while the loop fades.
    EXPECT_FALSE(s.IsSoundPlaying(S::MAGNET_INTRO));
    // 12 frames are 0.2 s, so the restart below comes in the middle of the fade.
    RunFrames(12);  // the loop fades over 0.5 s
    EXPECT_TRUE(s.IsSoundPlaying(S::MAGNET_LOOP));
    // The restart has to deal with a loop that still plays. If the old fade were left running, it
    // could silence the new loop later.
    s.StartMagnet();
    EXPECT_FALSE(s.IsSoundPlaying(S::MAGNET_LOOP));  // stopped at once ...
    // 41 frames are about 0.683 s, just short of the delay; the two frames after them pass it.
    RunFrames(41);
    EXPECT_FALSE(s.IsSoundPlaying(S::MAGNET_LOOP));
    RunFrames(2);
    EXPECT_TRUE(s.IsSoundPlaying(S::MAGNET_LOOP));  // ... and back after 0.7 s
    EXPECT_TRUE(s.IsMagnetPlaying());
}

TEST_F(JetskiSoundSets, TheSubmarineNeedsAllFourGroupsAndEndsWithItsOutro) {
    S& partial = Make({S::SUBMARINE_INTRO, S::SUBMARINE_LOOP, S::SUBMARINE_OUTRO});
    // Without the sonar group nothing starts at all, not even the intro and loop that do have
    // groups.
    partial.StartSubmarine();
    EXPECT_FALSE(partial.IsSubmarinePlaying());

    // This makes a second racer with its own sounds, so the partial set has no part in the checks
    // that follow.
    S& s = Make({S::SUBMARINE_INTRO, S::SUBMARINE_LOOP, S::SUBMARINE_OUTRO, S::SUBMARINE_SONAR});
    s.StopSubmarine();  // nothing plays: no outro
    EXPECT_FALSE(s.IsSoundPlaying(S::SUBMARINE_OUTRO));
    s.StartSubmarine();
    // The parts come in one after another: the loop has started after 61 frames, just over 1 s,
    // and the sonar after 121, just over 2 s.
    RunFrames(61);
    EXPECT_TRUE(s.IsSoundPlaying(S::SUBMARINE_LOOP));
    EXPECT_FALSE(s.IsSoundPlaying(S::SUBMARINE_SONAR));
    RunFrames(60);
    EXPECT_TRUE(s.IsSoundPlaying(S::SUBMARINE_SONAR));
    s.StopSubmarine();
    EXPECT_TRUE(s.IsSoundPlaying(S::SUBMARINE_OUTRO));
    // The outro starts at once and overlaps the fading loop and sonar, which are both gone after
    // 31 frames, about 0.52 s.
    RunFrames(31);
    EXPECT_FALSE(s.IsSoundPlaying(S::SUBMARINE_LOOP));
    EXPECT_FALSE(s.IsSoundPlaying(S::SUBMARINE_SONAR));
}

TEST_F(JetskiSoundSets, TheGliderFadesItsLoopQuicklyAndAnEmptyEntryIsSilent) {
    S& s = Make({S::GLIDER_INTRO, S::GLIDER_LOOP, S::GLIDER_OUTRO});
    s.StartGlider();
    // 20 frames are a third of a second, so the glider's loop follows its intro sooner than the
    // magnet's does.
    RunFrames(20);
    EXPECT_TRUE(s.IsSoundPlaying(S::GLIDER_LOOP));
    s.StopGlider();
    EXPECT_TRUE(s.IsGliderPlaying());  // the outro
    // 13 frames are about 0.22 s; the magnet's loop would still be fading at that point.
    RunFrames(13);
    EXPECT_FALSE(s.IsSoundPlaying(S::GLIDER_LOOP));
    // COIN has no group in this set. Such an entry and the numbers 40 and -1 must lead to silence
    // and not to a read of something that is not there.
    s.PlaySound(S::COIN);
    s.PlaySound(static_cast<S::eSounds>(40));
    EXPECT_FALSE(s.IsSoundPlaying(S::COIN));
    EXPECT_FALSE(s.IsSoundPlaying(static_cast<S::eSounds>(-1)));
}

// ---------------------------------------------------------------- the authored template

TEST_F(JetskiSoundSets, TheTemplateHasEveryGroupAndAnEngineWithItsBands) {
    // The capture has to exist before the template is created, since errors in its data are logged
    // while it is being built.
    testing_support::LogCapture log;
    racer = engine::GameObject::Create("Racer")->AddComponent<cPlayerController>();
    engine::GameObject* model = engine::Prefab::Instantiate(std::string("Jetskis/JetskiSounds"), &racer->transform());
    ASSERT_NE(model, nullptr);
    EXPECT_TRUE(log.Lines(engine::LogType::Error).empty()) << ::testing::PrintToString(log.Lines(engine::LogType::Error));
    S* s = model->GetComponent<S>();
    ASSERT_NE(s, nullptr);
    // The size is asserted first because the loop below indexes the list up to COUNT.
    ASSERT_EQ(s->m_AudioList.size(), static_cast<size_t>(S::COUNT));
    for (int i = 0; i < S::COUNT; ++i) {
        ASSERT_TRUE(s->m_AudioList[i]) << engine::EnumToString(static_cast<S::eSounds>(i));
        EXPECT_GT(s->m_AudioList[i]->GetLength(), 0.0f);
        // Each group takes the volume of the whole set as its multiplier, so m_Volume scales all
        // of the jetski's sounds.
        EXPECT_FLOAT_EQ(s->m_AudioList[i]->m_fVolumeMultiplier, s->m_Volume);
    }
    EXPECT_EQ(s->m_AudioList[S::DEATH]->GetCount(), 6);
    EXPECT_EQ(s->m_PlayerController.get(), racer);
    // The distance is set in one place, on the set, and has to arrive at each source. None may
    // play merely because the template was created.
    for (AudioSource* source : model->GetComponentsInChildren<AudioSource>(true)) {
        EXPECT_FLOAT_EQ(source->maxDistance(), s->m_MaxDistance);
        EXPECT_EQ(source->dopplerLevel(), 0.0f);
        EXPECT_FALSE(source->isPlaying());
    }
    cJetskiEngineSound* engine = s->m_EngineSound.get();
    ASSERT_NE(engine, nullptr);
    ASSERT_EQ(engine->m_Channels.size(), 4u);
    for (const auto& channel : engine->m_Channels) {
        ASSERT_TRUE(channel.m_AudioSource) << channel.m_AudioSourcePath;
        // A band has to loop because the engine sounds without a break; the revs change its
        // volume.
        EXPECT_TRUE(channel.m_AudioSource->loop());
    }
    // The bands cover every rev from speed 0 to the jump revs with no silent gap.
    for (float revs = 0.0f; revs <= engine->m_JumpingRevs; revs += 0.01f) {
        float loudest = 0.0f;
        for (const auto& channel : engine->m_Channels) {
            // SetRevs changes the source's volume directly, so it can be read back without running
            // a frame.
            channel.SetRevs(revs, 1.0f, 0.0f);
            loudest = std::max(loudest, channel.m_AudioSource->volume());
        }
        // One band above 0.3 is enough at each rev, which leaves neighbouring bands free to fade
        // into each other.
        EXPECT_GT(loudest, 0.3f) << revs;
    }
}

// ---------------------------------------------------------------- a race's sounds, in order

// The audio service, a racer with the authored jetski sounds, and the calls a race makes on
// them: the countdown, the engine and its speed, pickups, a crash and the finish line.
class RaceSounds : public SoundGroups {
protected:
    void SetUp() override {
        SoundGroups::SetUp();
        // The listener is created before the audio manager, which can then find it when it
        // attaches itself to one.
        engine::GameObject::Create("Camera")->AddComponent<engine::AudioListener>();
        engine::Prefab::Instantiate(std::string("Managers/AudioManager"));
        racer = engine::GameObject::Create("Racer")->AddComponent<cPlayerController>();
        sounds = engine::Prefab::Instantiate(std::string("Jetskis/JetskiSounds"), &racer->transform())->GetComponent<S>();
        // One frame lets the new components finish starting up before a test makes its first call.
        RunFrames(1);
    }
    // The sounds started, without the engine's own bands and without a group's source number.
    std::vector<std::string> Played() const {
        std::vector<std::string> out;
        // A search with rfind from position 0 can match only at the start of the name, so this
        // drops names that begin with ENGINE_ and keeps those that merely contain it.
        for (const std::string& name : feed.Started())
            if (name.rfind("ENGINE_", 0) != 0) out.push_back(testing_support::AudioFeed::SoundName(name));
        return out;
    }
    // The engine band heard loudest.
    int LoudestBand() const {
        const cJetskiEngineSound& e = *sounds->m_EngineSound;
        // Returns an index into m_Channels. The comparison is strict, so the lower band wins when
        // two are equally loud.
        int best = 0;
        for (int i = 1; i < static_cast<int>(e.m_Channels.size()); ++i)
            if (e.m_Channels[i].m_AudioSource->volume() > e.m_Channels[best].m_AudioSource->volume()) best = i;
        return best;
    }

    // As a member the feed exists before SetUp runs, so it also records sounds started while the
    // scene is built. An unwanted one would show up in the list of the race.
    testing_support::AudioFeed feed;
    cPlayerController* racer = nullptr;
    S* sounds = nullptr;
};

TEST_F(RaceSounds, CountdownEngineRevsPickupsCrashAndFinishComeInThatOrder) {
    cAudioManager& audio = *Main::AudioManager;
    // Three ready sounds one second apart. Each is listed separately in the expected order at the
    // end.
    for (int i = 0; i < 3; ++i) {
        audio.TryPlaySound(cAudioManager::COUNTDOWN_READY);
        RunFrames(60);
    }
    audio.TryPlaySound(cAudioManager::COUNTDOWN_GO);
    sounds->StartEngine();
    ASSERT_TRUE(sounds->m_EngineSound->IsRunning());

    // The racer accelerates from 0 to its top speed over 3 s: the revs rise with the speed
    // and the loudest band moves up through the recordings.
    std::vector<int> bands;
    float lastRevs = 0.0f;
    for (int frame = 0; frame <= 180; ++frame) {
        // The speed rises by 0.2 per frame: 18 at frame 90 and 36 at frame 180.
        sounds->SetEngineSpeed(36.0f * frame / 180.0f);
        RunFrames(1);
        // Samples are taken each half second, seven in all. Between them the variance has little
        // weight against the rise of the speed.
        if (frame % 30 == 0) {
            EXPECT_GE(sounds->m_EngineSound->GetRevs() + 0.06f, lastRevs) << frame;  // the variance wobbles a little
            lastRevs = sounds->m_EngineSound->GetRevs();
            // Only a change of band is added, so the list shows the path taken. A skipped band or
            // a step back, such as 0, 1, 2, 1, 3, would fail the comparison below.
            if (bands.empty() || bands.back() != LoudestBand()) bands.push_back(LoudestBand());
        }
        // The two coins are half a second apart and both must be listed.
        if (frame == 60 || frame == 90) sounds->PlaySound(S::COIN);
    }
    RunFrames(30);  // at top speed
    EXPECT_GT(sounds->m_EngineSound->GetRevs(), 0.93f);
    EXPECT_EQ(LoudestBand(), 3);
    EXPECT_EQ(bands, (std::vector<int>{0, 1, 2, 3}));

    sounds->PlaySound(S::WOOD_CRASH);
    RunFrames(30);
    audio.TryPlaySound(cAudioManager::FINISH_LINE);

    // The order is that of the starts, so a sound still playing when the next begins does not
    // affect the list.
    EXPECT_EQ(Played(), (std::vector<std::string>{"COUNTDOWN_READY", "COUNTDOWN_READY", "COUNTDOWN_READY",
                                                  "COUNTDOWN_GO", "COIN", "COIN", "WOOD_CRASH", "FINISH_LINE"}));
}

TEST_F(RaceSounds, TheRevivePausePausesTheRaceSoundsAndStopsTheEngineUntilResumed) {
    cAudioManager& audio = *Main::AudioManager;
    sounds->StartEngine();
    audio.TryPlaySound(cAudioManager::FINISH_LINE);  // a race sound
    audio.TryPlaySound(cAudioManager::BUTTON);       // an interface sound
    RunFrames(5);
    // One call on the audio manager pauses its own race sounds and also stops the engine, which
    // was started through the jetski's sounds.
    audio.PauseIngameSounds(true);
    EXPECT_FALSE(sounds->m_EngineSound->IsRunning());
    // A paused sound counts as not playing, while the interface sound goes on so that buttons can
    // be heard during the pause.
    EXPECT_FALSE(audio.IsSoundPlaying(cAudioManager::FINISH_LINE));
    EXPECT_TRUE(audio.IsSoundPlaying(cAudioManager::BUTTON));
    audio.PauseIngameSounds(false);
    // Resuming brings back the engine without another StartEngine, and the finish sound without
    // another TryPlaySound.
    EXPECT_TRUE(sounds->m_EngineSound->IsRunning());
    EXPECT_TRUE(audio.IsSoundPlaying(cAudioManager::FINISH_LINE));
}

}  // namespace
