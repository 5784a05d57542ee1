// The jetski engine sound: rev bands with channel cross-fades, revs following speed, the
// airborne and idle targets, and the in-race pause.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>

#include "core/Main.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/objects/GameObject.h"
#include "engine/objects/Time.h"
#include "presentation/audio/cAudioManager.h"
#include "presentation/audio/cJetskiEngineSound.h"
#include "race/racer/cPlayerController.h"
#include "tests/presentation/audio/AudioWorld.h"

namespace {

using engine::AudioSource;
using engine::Vector2;
using Channel = cJetskiEngineSound::cChannel;

// Fixture for an engine with two overlapping rev bands. Speed becomes a rev target, the revs move
// smoothly towards it, and each band turns the revs into the volume and pitch of its own source.
// Tests either call a band's SetRevs directly or start the engine and step frames of 1/60 s.
class EngineSound : public audio_tests::AudioWorld {
protected:
    // Adds another source to the object at each call. Play on awake is off, so sound starts with
    // StartEngine and not when the object becomes active.
    static AudioSource* LoopSource(engine::GameObject& g) {
        auto* s = g.AddComponent<AudioSource>();
        s->setPlayOnAwake(false);
        s->setLoop(true);
        s->setClip(engine::AudioClip::Create(g.name(), 2.0f));
        return s;
    }
    // An engine of two channels, low (0..0.6, full 0.2..0.4) and high (0.4..1.2, full 0.8..1.2),
    // under `parent` (a racer) when given.
    cJetskiEngineSound& Make(engine::Transform* parent = nullptr,
                             const std::function<void(cJetskiEngineSound&)>& configure = {}) {
        // Inactive until the bands and curves are set, because activation derives values from
        // them, such as the variance period that one test reads straight after Make.
        engine::GameObject* g = engine::GameObject::Create("Engine", parent);
        g->SetActive(false);
        auto* e = g->AddComponent<cJetskiEngineSound>();
        e->m_RevRange = {0.1f, 1.0f};
        e->m_SpeedCap = 30.0f;
        e->m_JumpingRevs = 1.1f;
        e->m_RevSmoothTime = 0.1f;
        e->m_IdleThrottle = engine::AnimationCurve::Constant(0.0f, 1.0f, 0.3f);
        for (const char* name : {"Low", "High"}) {
            Channel c;
            c.m_AudioSource = LoopSource(*engine::GameObject::Create(name, &g->transform()));
            e->m_Channels.push_back(c);
        }
        // The bands overlap from 0.4 to 0.6: low fades out there while high begins to fade in.
        e->m_Channels[0].m_RevRange = {0.0f, 0.6f};
        e->m_Channels[0].m_FullVolumeRevRange = {0.2f, 0.4f};
        e->m_Channels[0].m_PitchRange = {0.8f, 1.2f};
        e->m_Channels[1].m_RevRange = {0.4f, 1.2f};
        e->m_Channels[1].m_FullVolumeRevRange = {0.8f, 1.2f};
        e->m_Channels[1].m_PitchRange = {0.9f, 1.5f};
        if (configure) configure(*e);
        g->SetActive(true);
        return *e;
    }
    static AudioSource& Source(cJetskiEngineSound& e, int c) { return *e.m_Channels[c].m_AudioSource; }
    // Makes an active manager without a listener. Tests that need it create it before their
    // engines, which subscribe to its pause.
    static cAudioManager& Audio() {
        engine::GameObject* g = engine::GameObject::Create("Audio");
        auto* a = g->AddComponent<cAudioManager>();
        a->m_AutoAttachToAudioListener = false;
        return *a;
    }
};

TEST_F(EngineSound, ChannelVolumeAndPitchFromTheRevs) {
    struct Case {
        const char* name;
        Vector2 range, full, pitch;
        float revs, volume, pitchOut;
    };
    // Pitch runs linearly over the whole range, volume over the ramps outside the full range. At
    // revs 0.3 the volume is (0.3 - 0.2) / (0.4 - 0.2) = 0.5 and the pitch is 1 + (0.3 - 0.2) /
    // 0.8 = 1.125. The last two rows have ramps or a range of zero width, where the same divisions
    // would be 0 / 0.
    const Case cases[] = {
        {"AtTheLowEndSilentWithTheLowPitch", {0.2f, 1.0f}, {0.4f, 0.8f}, {1.0f, 2.0f}, 0.2f, 0.0f, 1.0f},
        {"HalfWayUpTheRamp", {0.2f, 1.0f}, {0.4f, 0.8f}, {1.0f, 2.0f}, 0.3f, 0.5f, 1.125f},
        {"InsideTheFullRange", {0.2f, 1.0f}, {0.4f, 0.8f}, {1.0f, 2.0f}, 0.6f, 1.0f, 1.5f},
        {"HalfWayDown", {0.2f, 1.0f}, {0.4f, 0.8f}, {1.0f, 2.0f}, 0.9f, 0.5f, 1.875f},
        {"AtTheHighEndSilentWithTheHighPitch", {0.2f, 1.0f}, {0.4f, 0.8f}, {1.0f, 2.0f}, 1.0f, 0.0f, 2.0f},
        {"ZeroWidthRampsAreFullVolume", {0.2f, 1.0f}, {0.2f, 1.0f}, {1.0f, 2.0f}, 0.2f, 1.0f, 1.0f},
        {"AZeroWidthRangeHasOnePitch", {0.5f, 0.5f}, {0.5f, 0.5f}, {1.0f, 2.0f}, 0.5f, 1.0f, 1.0f},
    };
    engine::GameObject* g = engine::GameObject::Create("Source");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Channel ch;
        ch.m_AudioSource = LoopSource(*g);
        ch.m_RevRange = c.range;
        ch.m_FullVolumeRevRange = c.full;
        ch.m_PitchRange = c.pitch;
        ch.m_VolumeMultiplier = 1.0f;
        // The second argument scales the volume and the third is added to the pitch; 1 and 0 leave
        // the band's own values visible.
        ch.SetRevs(c.revs, 1.0f, 0.0f);
        EXPECT_NEAR(ch.m_AudioSource->volume(), c.volume, 1e-5f);
        EXPECT_NEAR(ch.m_AudioSource->pitch(), c.pitchOut, 1e-5f);
        EXPECT_FALSE(std::isnan(ch.m_AudioSource->volume()));
        // Outside the range: silent, the pitch is left alone.
        ch.SetRevs(c.range.y + 0.1f, 1.0f, 0.5f);
        EXPECT_EQ(ch.m_AudioSource->volume(), 0.0f);
        EXPECT_NEAR(ch.m_AudioSource->pitch(), c.pitchOut, 1e-5f);
    }
}

TEST_F(EngineSound, OverlappingChannelsCrossFadeLinearly) {
    cJetskiEngineSound& e = Make();
    // Low ramps down over 0.4..0.6 while high ramps up over 0.4..0.8, with the multipliers.
    e.m_Channels[1].m_FullVolumeRevRange = {0.6f, 1.2f};
    // High reaches full volume at 0.6 here, so its ramp mirrors low's and the two volumes add up
    // to 0.5 throughout. At revs 0.45, t is 0.25, low is at 0.375 and high at 0.125.
    for (float revs : {0.4f, 0.45f, 0.5f, 0.55f, 0.6f}) {
        for (const Channel& c : e.m_Channels) c.SetRevs(revs, 0.5f, 0.1f);
        const float t = (revs - 0.4f) / 0.2f;
        EXPECT_NEAR(Source(e, 0).volume(), 0.5f * (1.0f - t), 1e-5f) << revs;
        EXPECT_NEAR(Source(e, 1).volume(), 0.5f * t, 1e-5f) << revs;
    }
    // Uses the last revs of the loop: 0.6 lies a quarter of the way through 0.4..1.2, which gives
    // 0.9 + 0.15, plus the offset of 0.1.
    EXPECT_NEAR(Source(e, 1).pitch(), 0.9f + 0.6f * 0.25f + 0.1f, 1e-5f);
}

TEST_F(EngineSound, TheRevPercentageIsTheSpeedOverTheCap) {
    cJetskiEngineSound& e = Make();
    // The share is held within 0..1: 45 over a cap of 30 gives 1, a negative speed gives 0, and so
    // does NaN, which would otherwise spread into the revs.
    const std::pair<float, float> speeds[] = {{15.0f, 0.5f}, {45.0f, 1.0f}, {-3.0f, 0.0f}, {std::nanf(""), 0.0f}};
    for (const auto& [speed, percentage] : speeds) {
        e.SetSpeed(speed);
        EXPECT_FLOAT_EQ(e.m_RevPercentage, percentage) << speed;
    }
    // A cap of 0 must not be divided by; a positive speed then counts as full revs.
    e.m_SpeedCap = 0.0f;
    e.SetSpeed(5.0f);
    EXPECT_FLOAT_EQ(e.m_RevPercentage, 1.0f);
}

TEST_F(EngineSound, RevsFollowTheSpeedAndTheBandsFollowTheRevs) {
    cJetskiEngineSound& e = Make();
    e.StartEngine();
    ASSERT_TRUE(e.IsRunning());
    // Half a second is five times the smoothing time of 0.1 s, so the revs have settled at the low
    // end of the rev range.
    RunFrames(30);
    EXPECT_NEAR(e.GetRevs(), 0.1f, 1e-3f);  // speed 0
    EXPECT_GT(Source(e, 0).volume(), 0.0f);
    EXPECT_EQ(Source(e, 1).volume(), 0.0f);
    e.SetSpeed(30.0f);
    EXPECT_FLOAT_EQ(e.GetTargetRevs(), 0.1f);  // the target moves at the next update
    RunFrames(1);
    EXPECT_FLOAT_EQ(e.GetTargetRevs(), 1.0f);
    float last = e.GetRevs();
    // Each frame must be at least as high as the one before: the smoothing may not dip or
    // overshoot and swing back.
    for (int i = 0; i < 30; ++i) {
        RunFrames(1);
        EXPECT_GE(e.GetRevs(), last);
        last = e.GetRevs();
    }
    EXPECT_NEAR(e.GetRevs(), 1.0f, 1e-2f);
    // Revs of 1.0 are above low's range, which ends at 0.6, and inside high's full range of
    // 0.8..1.2.
    EXPECT_EQ(Source(e, 0).volume(), 0.0f);
    EXPECT_FLOAT_EQ(Source(e, 1).volume(), 1.0f);
    e.StopEngine();
    EXPECT_FALSE(e.IsRunning());
}

TEST_F(EngineSound, TheVarianceRunsAtItsSpeedAndWrapsByItsPeriod) {
    cJetskiEngineSound& e = Make(nullptr, [](cJetskiEngineSound& c) {
        c.m_RevVariance = engine::AnimationCurve::Linear(0.0f, 0.0f, 0.5f, 1.0f);  // period 0.5 s
        c.m_RevVarianceRange = engine::AnimationCurve::Constant(0.0f, 1.0f, 0.2f);
        c.m_RevVarianceSpeed = engine::AnimationCurve::Constant(0.0f, 1.0f, 2.0f);
    });
    // The period is the time of the variance curve's last key.
    EXPECT_FLOAT_EQ(e.m_fRevVarianceTime, 0.5f);
    // StartEngine runs one update itself, so the timer is a frame ahead of the frames stepped
    // below: 2 x (1/60 + 0.1) is about 0.233.
    const float first = engine::Time::deltaTime();  // the start's own update
    e.StartEngine();                                 // the variance timer starts at 0
    RunFrames(6);                                    // 0.1 s more at speed 2
    EXPECT_NEAR(e.m_fRevVarianceTimer, 2.0f * (first + 0.1f), 1e-4f);
    // Adds 0.3 to the timer, giving about 0.533, which wraps to about 0.033.
    RunFrames(9);     // 0.15 s more: past the period, wrapped
    EXPECT_LT(e.m_fRevVarianceTimer, 0.5f);
    // The bands hear revs + range x shape (here 0.1 + 0.2 x timer / 0.5, low band's ramp).
    const float heard = e.GetRevs() + 0.2f * e.m_fRevVarianceTimer / 0.5f;
    EXPECT_NEAR(Source(e, 0).volume(), heard / 0.2f, 1e-3f);
}

TEST_F(EngineSound, AModelWithoutARacerJumpsForTwoSecondsAndARacerInTheAirHoldsTheJumpRevs) {
    cJetskiEngineSound& showroom = Make();
    showroom.StartEngine();
    showroom.SetJumping(true);
    // One second, half of the jump. The next 61 frames go just past the two seconds.
    RunFrames(60);
    EXPECT_FLOAT_EQ(showroom.GetTargetRevs(), 1.1f);
    RunFrames(61);
    EXPECT_FALSE(showroom.IsJumping());
    EXPECT_FLOAT_EQ(showroom.GetTargetRevs(), 0.1f);

    // Under a racer, the racer's in-air flag decides and not the timer. The 200 frames are over
    // three seconds, longer than the timed jump would last.
    auto* racer = engine::GameObject::Create("Racer")->AddComponent<cPlayerController>();
    cJetskiEngineSound& raced = Make(&racer->transform());
    raced.StartEngine();
    racer->m_bInAir = true;
    RunFrames(200);
    EXPECT_FLOAT_EQ(raced.GetTargetRevs(), 1.1f);
    racer->m_bInAir = false;
    RunFrames(1);
    EXPECT_FLOAT_EQ(raced.GetTargetRevs(), 0.1f);

    // The idle curve gives 0.3 where the speed of 0 would give 0.1, so the two sources of the
    // target can be told apart.
    raced.SetIdle(true);
    RunFrames(1);
    EXPECT_FLOAT_EQ(raced.GetTargetRevs(), 0.3f);  // the idle curve
}

TEST_F(EngineSound, PausingStopsEveryEngineAndResumingStartsEverySubscribedOne) {
    cAudioManager& audio = Audio();
    cJetskiEngineSound& running = Make();
    cJetskiEngineSound& silent = Make();
    running.StartEngine();
    RunFrames(2);
    audio.PauseIngameSounds(true);
    EXPECT_FALSE(running.IsRunning());
    audio.PauseIngameSounds(false);
    EXPECT_TRUE(running.IsRunning());
    // Resuming does not remember who was running: this engine was never started, yet it runs now.
    EXPECT_TRUE(silent.IsRunning());

    // The pause and resume that follow would reach a destroyed engine if it were still subscribed.
    engine::DestroyImmediate(&silent.gameObject());  // unsubscribes
    audio.PauseIngameSounds(true);
    audio.PauseIngameSounds(false);
    EXPECT_TRUE(running.IsRunning());

    running.StopEngine();
    // The switch is turned off after the engine has stopped, so the check is on StartEngine
    // refusing to start.
    audio.ToggleSoundsGlobal(false);
    running.StartEngine();  // switched off: nothing plays
    EXPECT_FALSE(running.IsRunning());
}

TEST_F(EngineSound, WhilePausedTheBandsAreSilent) {
    cAudioManager& audio = Audio();
    cJetskiEngineSound& e = Make();
    e.StartEngine();
    RunFrames(10);
    const float pitch = Source(e, 0).pitch();
    audio.m_bSoundsPaused = true;  // the pause state alone, without the stop
    // Revs of 0.3 lie in low's full range and would give volume 1 and pitch 1.0. Silence and the
    // unchanged pitch therefore come from the pause state.
    for (const Channel& c : e.m_Channels) c.SetRevs(0.3f, 1.0f, 0.0f);
    EXPECT_EQ(Source(e, 0).volume(), 0.0f);
    EXPECT_EQ(Source(e, 0).pitch(), pitch);
}

}  // namespace
