// The time manager's resume listeners and the surviving object that mutes the music in the
// background and regenerates vitality on return.
#include <gtest/gtest.h>

#include "core/flow/IResumeGame.h"
#include "core/Main.h"
#include "core/flow/cDontDestroyOnLoad.h"
#include "core/utilities/cGlobalData.h"
#include "core/flow/cTimeManager.h"
#include "data/save/cSaveDataComponent_Player.h"
#include "data/save/cSaveDataPlayer.h"
#include "engine/utilities/Clock.h"
#include "engine/utilities/DateTime.h"
#include "engine/objects/GameObject.h"
#include "engine/utilities/NumberText.h"
#include "engine/device/PlayerPrefs.h"
#include "engine/objects/Resources.h"
#include "engine/objects/World.h"
#include "presentation/audio/cAudioManager.h"
#include "publisher/channel/ChannelInfo.h"
#include "tests/support/LogCapture.h"
#include "tests/support/WorldFixture.h"

using engine::GameObject;
using engine::World;

namespace {

// Counts its calls, so a test can tell one resume from two. It registers through
// Main::TimeManager, which means the manager must exist first.
class ResumeCounter : public engine::Component, public IResumeGame {
public:
    int resumes = 0;
    void ResumeGame() override { ++resumes; }
    void RegisterResumeComponent() override { Main::TimeManager->RegisterResumeComponent(this); }
};
JETRACE_COMPONENT(ResumeCounter)

// Stands in for the state machine: starts the time manager at its first frame.
class FirstFrameStarter : public engine::Component {
public:
    void Start() override { Main::TimeManager->StartGame(); }
};
JETRACE_COMPONENT(FirstFrameStarter)

class PlainListener : public IResumeGame {
public:
    void ResumeGame() override {}
    void RegisterResumeComponent() override {}
};

// One full trip to the background. Only the second call, the return, is expected to reach the
// listeners.
void BackgroundAndBack() {
    World::Get().SetApplicationPaused(true);
    World::Get().SetApplicationPaused(false);
}

// The listener is created but not registered; each test that needs it registers it as often as the
// case calls for.
class TimeManager : public testing_support::WorldFixture {
protected:
    void SetUp() override {
        WorldFixture::SetUp();
        manager = GameObject::Create("TimeManager")->AddComponent<cTimeManager>();
        listener = GameObject::Create("Metagame")->AddComponent<ResumeCounter>();
    }
    cTimeManager* manager = nullptr;
    ResumeCounter* listener = nullptr;
};

}  // namespace

TEST_F(TimeManager, RegistersAndStaysDisabledUntilTheGameStarts) {
    EXPECT_EQ(Main::TimeManager.get(), manager);
    EXPECT_FALSE(manager->enabled());
    EXPECT_FLOAT_EQ(manager->m_fTimeMultiplier, 1.0f);
}

TEST_F(TimeManager, ReturnBeforeTheFirstFrameCallsNobodyThenTheFirstFrameCallsOnce) {
    listener->RegisterResumeComponent();
    // Until StartGame has run, a return is dropped rather than queued. Two are missed here, yet
    // the start below makes just one call.
    BackgroundAndBack();
    RunFrames(1);
    BackgroundAndBack();
    EXPECT_EQ(listener->resumes, 0);

    // StartGame enables the manager and calls the listeners once itself, which accounts for the
    // first resume. The three frames after it must add none.
    GameObject::Create("GameManager")->AddComponent<FirstFrameStarter>();
    RunFrames(1);
    EXPECT_EQ(listener->resumes, 1);
    EXPECT_TRUE(manager->enabled());
    RunFrames(3);
    EXPECT_EQ(listener->resumes, 1);

    BackgroundAndBack();
    EXPECT_EQ(listener->resumes, 2);
    World::Get().SetApplicationPaused(true);  // going to the background calls nobody
    EXPECT_EQ(listener->resumes, 2);
    World::Get().SetApplicationPaused(false);
    EXPECT_EQ(listener->resumes, 3);
}

TEST_F(TimeManager, ListenerRegisteredTwiceIsCalledTwicePerResume) {
    listener->RegisterResumeComponent();
    // Registrations are not merged. Both entries are called by StartGame, giving 2, and both again
    // on the return, giving 4.
    listener->RegisterResumeComponent();
    manager->StartGame();
    EXPECT_EQ(listener->resumes, 2);
    RunFrames(1);
    BackgroundAndBack();
    EXPECT_EQ(listener->resumes, 4);
}

TEST_F(TimeManager, DestroyedListenersAreDroppedAndPlainObjectsRefused) {
    listener->RegisterResumeComponent();
    auto* other = GameObject::Create("Other")->AddComponent<ResumeCounter>();
    other->RegisterResumeComponent();
    // The manager still holds an entry for this listener after it is destroyed. Calling through it
    // would touch a dead object, so the entry has to be dropped.
    engine::DestroyImmediate(&listener->gameObject());

    testing_support::LogCapture log;
    PlainListener plain;
    // This listener implements the interface but is not a component. It is refused with one error
    // instead of being stored.
    manager->RegisterResumeComponent(&plain);
    EXPECT_EQ(log.Lines(engine::LogType::Error).size(), 1u);

    manager->StartGame();
    EXPECT_EQ(other->resumes, 1);
    // Three were offered: one was destroyed, one refused, and only the living component remains.
    EXPECT_EQ(manager->ListenerCount(), 1u);
}

// ---------------------------------------------------------------- the surviving object

namespace {

const std::int64_t kNowTicks = engine::DateTime::FromParts(2024, 3, 10, 12, 0, 0)->Ticks();

// The save data and audio objects are created before the survivor, and the vitality values are
// written only after the first frame, so the start-up of these components does not see them.
class Survivor : public testing_support::WorldFixture {
protected:
    void SetUp() override {
        WorldFixture::SetUp();
        engine::PlayerPrefs::DeleteAll();
        ChannelInfo::INSTANCE().SetRemoveVitalitys(false);
        engine::Clock::UseFixed(kNowTicks, 0);
        GameObject::Create("SaveData")->AddComponent<cSaveDataComponent_Player>();
        audio = GameObject::Create("Audio")->AddComponent<cAudioManager>();
        survivor = GameObject::Create("Persistent")->AddComponent<cDontDestroyOnLoad>();
        RunFrames(1);
        // 17 of 20 and a period that started 1,750 s ago: the return adds 2.
        engine::PlayerPrefs::SetInt("saveVitalitysKey", 17);
        // The period start is kept as text in Unix seconds, here 1,750 s before the fixed clock,
        // so the elapsed time is the same on every run.
        const double start = engine::Clock::UtcNow().ToUnixSeconds() - 1750.0;
        engine::PlayerPrefs::SetString("reduceVitalityTimeKey", engine::NumberText::FormatDouble(start));
    }
    void TearDown() override {
        engine::PlayerPrefs::DeleteAll();
        // The timer is static and outlives the world, so it is reset by hand or the next test
        // would start with this one's remainder.
        cGlobalData::setVitalitysTimer(0.0f);
        engine::Clock::UseSystem();
        WorldFixture::TearDown();
    }
    static cSaveDataComponent_Player::cSaveDataPlayer& Record() { return *Main::SaveDataPlayer(); }

    cAudioManager* audio = nullptr;
    cDontDestroyOnLoad* survivor = nullptr;
};

}  // namespace

TEST_F(Survivor, MutesTheMusicInTheBackgroundAndRegeneratesOnReturn) {
    World::Get().SetApplicationPaused(true);
    EXPECT_FALSE(audio->m_bMusicEnabled);
    World::Get().SetApplicationPaused(false);
    EXPECT_TRUE(audio->m_bMusicEnabled);
    EXPECT_EQ(Record().Vitalitys(), 19);
    // The 1,750 s hold two full periods of 600 s, which raises vitality from 17 to 19. The
    // remaining 1,750 - 1,200 = 550 s stay on the timer towards the next point.
    EXPECT_FLOAT_EQ(cGlobalData::vitalitysTimer(), 550.0f);
}

TEST_F(Survivor, WithAudioSwitchedOffTheMusicIsLeftAloneButVitalityStillRegenerates) {
    Record().SetPlayerSetting(cSaveDataComponent_Player::PLAYER_HAS_DISBLED_AUDIO, true);
    // Before each half the flag is set to the opposite of what the survivor would normally write:
    // true before the pause and false before the return. A change in either direction would show.
    audio->m_bMusicEnabled = true;
    World::Get().SetApplicationPaused(true);
    EXPECT_TRUE(audio->m_bMusicEnabled);
    audio->m_bMusicEnabled = false;
    World::Get().SetApplicationPaused(false);
    EXPECT_FALSE(audio->m_bMusicEnabled);
    EXPECT_EQ(Record().Vitalitys(), 19);
}

TEST_F(Survivor, WithoutAnAudioManagerOnlyVitalityIsBroughtUpToDate) {
    // The survivor must cope with the audio manager being gone when the pause arrives, and still
    // go on to the vitality step.
    engine::DestroyImmediate(&audio->gameObject());
    BackgroundAndBack();
    EXPECT_EQ(Record().Vitalitys(), 19);
}

TEST_F(Survivor, SurvivesSceneLoadsAndAReloadAddsNoSecondSurvivor) {
    EXPECT_EQ(survivor->gameObject().scene(), &World::Get().persistentScene());
    // A second instance (as a reloaded scene would create) stays an ordinary object.
    auto* second = GameObject::Create("Persistent")->AddComponent<cDontDestroyOnLoad>();
    EXPECT_TRUE(survivor->IsActiveInstance());
    EXPECT_FALSE(second->IsActiveInstance());
    EXPECT_EQ(second->gameObject().scene(), &World::Get().activeScene());
    RunFrames(1);

    // The return is handled once: the music switch sees false, then true, not twice.
    BackgroundAndBack();
    EXPECT_TRUE(audio->m_bMusicEnabled);
    EXPECT_EQ(Record().Vitalitys(), 19);
    // The first survivor is the single root there; a second one would have raised the count to 2.
    EXPECT_EQ(World::Get().persistentScene().GetRootGameObjects().size(), 1u);
}
