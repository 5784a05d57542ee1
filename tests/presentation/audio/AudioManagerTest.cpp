// The audio service: the sound bank and its channels, variants and delays, the music machine
// and queue, the ambience machine, the in-race pause, the global switches and the voice-over.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "core/Main.h"
#include "data/save/cSaveDataComponent_Player.h"
#include "data/save/cSaveDataPlayer.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSource.h"
#include "engine/objects/GameObject.h"
#include "engine/objects/Prefab.h"
#include "presentation/audio/cAudioManager.h"
#include "presentation/audio/cIngameSound.h"
#include "tests/presentation/audio/AudioWorld.h"
#include "tests/support/AudioFeed.h"
#include "tests/support/LogCapture.h"

namespace {

using A = cAudioManager;
using engine::AudioSource;
using Music = A::eMusic;
using Ambient = A::eAmbient;
using MusicState = A::eMusicSwitchState;
using AmbientState = A::eAmbientSwitchState;

// Builds one entry for the manager's sound list. The clip path is derived from the id, so BUTTON
// becomes "Audio/Sounds/BUTTON". Volume and variants keep their defaults, and a test that needs
// others changes the entry inside its `configure` callback.
A::cSoundClipInfo Sound(A::eSound id, bool looped = false, float delay = 0, bool ui = false) {
    A::cSoundClipInfo s;
    s.sound = id;
    s.filePath = "Audio/Sounds/" + std::string(A::SoundName(id));
    s.looped = looped;
    s.delay = delay;
    s.UISound = ui;
    return s;
}

// Fixture that builds a configured manager and reads its channels, music sources and ambience
// sources directly. Timing checks count frames of 1/60 s: 30 frames are half a second. A frame
// count just above a fade's length, such as 31 for 0.5 s, leaves a frame to complete the change of
// state.
class AudioManager : public audio_tests::AudioWorld {
protected:
    // A manager with these lists (the defaults below unless `configure` changes them).
    A& Make(const std::function<void(A&)>& configure = {}) {
        // The object stays inactive while the component is added and its lists are filled, because
        // loading must see the finished configuration. Activating it earlier would load from empty
        // lists.
        engine::GameObject* g = engine::GameObject::Create("Audio");
        g->SetActive(false);
        A* m = g->AddComponent<A>();
        // The channel tests rely on four channels: they describe them with four-character strings
        // and expect the cursor to wrap modulo 4.
        m->m_AudioChannels = 4;
        // The order is part of the fixture: tests reach BUTTON as m_SoundsList[0], CARD_IN as [1]
        // and CARD_OUT as [2]. CARD_IN is the one loop, RESULTS_FIRST the one delayed sound and
        // CHEST_OPEN the one interface sound. A new entry belongs after these, and it also shifts
        // the index that the duplicate check expects.
        m->m_SoundsList = {Sound(A::BUTTON), Sound(A::CARD_IN, true), Sound(A::CARD_OUT), Sound(A::TICKUP),
                           Sound(A::RESULTS_FIRST, false, 0.25f), Sound(A::CHEST_OPEN, false, 0, true)};
        A::cSoundClipInfo scroll = Sound(A::SCROLL_TICK);
        scroll.variantFilePaths = {"Audio/Sounds/SCROLL_TICK_2", "Audio/Sounds/SCROLL_TICK_3"};
        m->m_SoundsList.push_back(scroll);
        // One entry for each music id in enum order, at volume 0.8. The fade tests derive their
        // midpoints from that volume: halfway through a fade is 0.4.
        for (int i = 0; i < A::kMusicCount; ++i) {
            const auto id = static_cast<Music>(i);
            m->m_MusicList.push_back({"", id, "Audio/Music/" + engine::EnumToString(id), true, 0.8f});
        }
        // List position equals the enum value, so a test can reach SELVA as m_AmbientList[1] and
        // BORUN as m_AmbientList[2].
        for (int i = 0; i < A::kAmbientCount; ++i) {
            const auto id = static_cast<Ambient>(i);
            m->m_AmbientList.push_back({"", id, "Audio/Ambience/" + engine::EnumToString(id), 1.0f});
        }
        // Most tests have no listener in their world, and a manager that looks for one logs a
        // message when there is none.
        m->m_AutoAttachToAudioListener = false;
        // Runs after the defaults, so that it can override them, and before activation, so that
        // loading and the configuration check see the changes.
        if (configure) configure(*m);
        g->SetActive(true);
        RunFrames(1);
        return *m;
    }
    static AudioSource& Ch(A& m, int c) { return *m.m_Channels[c]; }
    // Looks up the index at each call, so after a fade has swapped the sources it returns the
    // other one. Don't keep the reference across a swap.
    static AudioSource& CurrentMusic(A& m) { return *m.m_MusicSource[m.m_CurrentMusicSource]; }
    // With two sources, (index + 1) & 1 turns 0 into 1 and 1 into 0.
    static AudioSource& OtherMusic(A& m) { return *m.m_MusicSource[(m.m_CurrentMusicSource + 1) & 1]; }
    static AudioSource& ActiveAmbient(A& m) { return *m.m_Ambient[m.m_nActiveAmbient]; }
    // A source without a clip gives an empty string, so a comparison with an expected name fails
    // cleanly instead of dereferencing null.
    static std::string ClipOf(const AudioSource& s) { return s.clip() ? s.clip()->name() : ""; }
    // Plays `sound` on channel c (the cursor put there first).
    static void Occupy(A& m, int c, A::eSound sound) {
        m.m_NextFreeChannel = c;
        m.TryPlaySound(sound);
    }
};

// ---------------------------------------------------------------- channels

struct ChannelCase {
    const char* name;
    const char* channels;  // per channel: L a playing loop, O a playing one-shot, - idle
    // Value of m_NextFreeChannel just before the sound under test is played.
    int cursor;
    int expected;
};

// googletest finds this overload by argument-dependent lookup and prints the case name in its
// messages instead of the struct's raw bytes.
void PrintTo(const ChannelCase& c, std::ostream* os) { *os << c.name; }

class ChannelChoice : public AudioManager, public testing::WithParamInterface<ChannelCase> {};

// Fills the channels from the case's string, plays one more sound and checks which channel took
// it, where the cursor went and that the other busy channels were not disturbed.
TEST_P(ChannelChoice, ANewSoundTakesTheChannelTheCursorAndTheLoopsLeave) {
    const ChannelCase& c = GetParam();
    A& m = Make();
    // Channels are filled in ascending order, each still idle at its turn, so the sound lands
    // where the string says. The same loop may fill several channels, since duplicates are allowed
    // by default.
    for (int i = 0; i < 4; ++i)
        if (c.channels[i] != '-') Occupy(m, i, c.channels[i] == 'L' ? A::CARD_IN : A::BUTTON);
    // Occupy has moved the cursor, so it is set to the case's start only now.
    m.m_NextFreeChannel = c.cursor;
    m.TryPlaySound(A::CARD_OUT);
    EXPECT_EQ(m.m_SoundsPlayedOnChannel[c.expected], A::CARD_OUT);
    EXPECT_TRUE(Ch(m, c.expected).isPlaying());
    // The cursor moves on from the channel actually taken, not from where the search began: in the
    // wrap case it starts at 2, channel 0 is taken, and it ends at 1.
    EXPECT_EQ(m.m_NextFreeChannel, (c.expected + 1) % 4);
    for (int i = 0; i < 4; ++i) {
        if (i == c.expected || c.channels[i] == '-') continue;
        EXPECT_TRUE(Ch(m, i).isPlaying()) << "channel " << i;
    }
}

// The last case traced: in "LOLL" with the cursor at 2, channels 2, 3 and 0 hold loops, so the
// one-shot on channel 1 is cut. In "O---" the cursor's own channel holds a one-shot, which is cut
// although three channels are idle.
INSTANTIATE_TEST_SUITE_P(Table, ChannelChoice,
                         testing::Values(ChannelCase{"AOneShotAtTheCursorIsCutEvenWithIdleChannels", "O---", 0, 0},
                                         ChannelCase{"ALoopAtTheCursorIsSkippedForTheNextIdleChannel", "L---", 0, 1},
                                         ChannelCase{"BusyChannelsAreSkippedToo", "LL-L", 0, 2},
                                         ChannelCase{"TheSearchWraps", "-OLL", 2, 0},
                                         ChannelCase{"AllLoopingTakesTheCursorsOwn", "LLLL", 2, 2},
                                         ChannelCase{"AllBusyTakesTheFirstOneShotAfterTheCursor", "LOLL", 2, 1}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(AudioManager, VariantsPickTheClip) {
    A& m = Make();
    // The count covers the extra paths alone. Variant 0 is the base clip, so valid variants run
    // from 0 to 2 here.
    ASSERT_EQ(m.GetSoundVariationCount(A::SCROLL_TICK), 2);
    // Variants 5 and -2 are out of range and fall back to the base clip.
    const std::pair<int, const char*> picks[] = {{0, "Audio/Sounds/SCROLL_TICK"},   {1, "Audio/Sounds/SCROLL_TICK_2"},
                                                 {2, "Audio/Sounds/SCROLL_TICK_3"}, {5, "Audio/Sounds/SCROLL_TICK"},
                                                 {-2, "Audio/Sounds/SCROLL_TICK"}};
    for (const auto& [variant, clip] : picks) {
        // Putting the cursor back makes each play land on channel 0, where the clip is read. This
        // works because SCROLL_TICK is not a loop and may be cut.
        m.m_NextFreeChannel = 0;
        m.TryPlaySound(A::SCROLL_TICK, std::nullopt, true, variant);
        EXPECT_EQ(ClipOf(Ch(m, 0)), clip) << "variant " << variant;
    }
    std::map<std::string, int> drawn;
    // Without a variant the clip is drawn at random. Three equally likely clips over 3000 draws
    // give about 1000 each with a standard deviation near 26, so a tolerance of 120 leaves more
    // than four deviations.
    for (int i = 0; i < 3000; ++i) {
        m.m_NextFreeChannel = 0;
        m.TryPlaySound(A::SCROLL_TICK);
        ++drawn[ClipOf(Ch(m, 0))];
    }
    // Checked first, because a clip that was never drawn has no entry in the map and the loop
    // below would not notice it.
    ASSERT_EQ(drawn.size(), 3u);
    for (const auto& [clip, n] : drawn) EXPECT_NEAR(n, 1000, 120) << clip;
}

TEST_F(AudioManager, DelaysVolumesAndPitch) {
    // BUTTON gets half volume, so the cases can tell a configured volume from a given one and show
    // that the two multiply: 0.5 x 0.5 = 0.25.
    A& m = Make([](A& a) { a.m_SoundsList[0].volume = 0.5f; });
    testing_support::AudioFeed feed;
    struct Case {
        A::eSound sound;
        std::optional<float> delay;
        std::optional<float> volume;
        float expectedDelay, expectedVolume;
    };
    const Case cases[] = {
        {A::RESULTS_FIRST, std::nullopt, std::nullopt, 0.25f, 1.0f},  // the configured delay
        {A::RESULTS_FIRST, 0.0f, std::nullopt, 0.0f, 1.0f},           // a given one wins, even 0
        {A::BUTTON, 0.5f, std::nullopt, 0.5f, 0.5f},                  // configured volume
        {A::BUTTON, std::nullopt, 0.5f, 0.0f, 0.25f},                 // ... times the given one
    };
    // The four plays fill channels 0 to 3 in order, with reverb zones bypassed.
    for (const Case& c : cases) m.TryPlaySound(c.sound, c.delay, true, -1, true, 1.0f, c.volume);
    // The fifth play wraps round to channel 0 and cuts the first one. It passes false for the
    // bypass, so channel 0 now differs from channel 3, which still holds the fourth case.
    m.TryPlaySound(A::BUTTON, std::nullopt, true, -1, false, 1.35f);
    const auto plays = feed.Of(engine::AudioEvent::Kind::Play);
    // An assertion rather than an expectation, since the lines below index into the list.
    ASSERT_EQ(plays.size(), 5u);
    for (std::size_t i = 0; i < 4; ++i) {
        EXPECT_FLOAT_EQ(plays[i].delay, cases[i].expectedDelay) << i;
        EXPECT_FLOAT_EQ(plays[i].volume, cases[i].expectedVolume) << i;
    }
    EXPECT_FLOAT_EQ(plays[4].pitch, 1.35f);
    EXPECT_FALSE(Ch(m, 0).bypassReverbZones());
    EXPECT_TRUE(Ch(m, 3).bypassReverbZones());
}

// The third argument refuses duplicates. A recorded sound blocks a new play just while its channel
// is still playing; the record alone does not.
TEST_F(AudioManager, WithoutDuplicatesASoundWaitsUntilItsChannelsHaveFinished) {
    A& m = Make();
    testing_support::AudioFeed feed;
    m.TryPlaySound(A::TICKUP, std::nullopt, false);
    // Dropped, because channel 0 is still playing the same sound.
    m.TryPlaySound(A::TICKUP, std::nullopt, false);
    EXPECT_EQ(feed.Count(A::TICKUP), 1);
    Ch(m, 0).MarkFinished();  // it keeps its recorded sound, but no longer plays
    m.TryPlaySound(A::TICKUP, std::nullopt, false);
    EXPECT_EQ(feed.Count(A::TICKUP), 2);
    // The third call lands on channel 1: the first play moved the cursor there, and the dropped
    // second call left it alone.
    EXPECT_EQ(m.m_SoundsPlayedOnChannel[1], A::TICKUP);
}

TEST_F(AudioManager, MissingClipsAreReportedAtLoadingAndWhenPlayed) {
    // Must exist before Make, because the loading errors are written while the manager starts up.
    testing_support::LogCapture log;
    A& m = Make([](A& a) {
        a.m_SoundsList[0].filePath = "Audio/Sounds/NO_SUCH_CLIP";
        a.m_SoundsList[0].variantFilePaths = {"Audio/Sounds/NO_VARIANT", "Audio/Sounds/CARD_OUT"};
    });
    // Exactly one line is expected for the two missing paths, and it names the variant's path.
    EXPECT_EQ(log.Lines(engine::LogType::Error),
              std::vector<std::string>{"Could not load sound BUTTON. Missing file at path: Assets/Resources/Audio/Sounds/NO_VARIANT"});
    // Two variants were configured, but just the one that loaded is counted.
    EXPECT_EQ(m.GetSoundVariationCount(A::BUTTON), 1);
    log.Clear();
    testing_support::AudioFeed feed;
    // Variant 0 asks for the base clip explicitly. Without it the draw could pick the variant that
    // did load, and no error would be written.
    m.TryPlaySound(A::BUTTON, std::nullopt, true, 0);
    m.TryPlaySound(A::FINISH_LINE);  // not configured
    EXPECT_EQ(log.Lines(engine::LogType::Error),
              (std::vector<std::string>{"Trying to play sound which was not loaded properly -> BUTTON. Check sounds list.",
                                        "Trying to play sound which was not loaded properly -> FINISH_LINE. Check sounds list."}));
    // The missing variant leaves no gap in the numbering, so CARD_OUT, second in the configured
    // list, is variant 1.
    m.TryPlaySound(A::BUTTON, std::nullopt, true, 1);  // the variant that loaded plays
    EXPECT_EQ(feed.Started(), std::vector<std::string>{"CARD_OUT"});
    // Stopping or changing the volume of a sound that has no clip has to be harmless, and the
    // sound must not count as playing afterwards.
    m.StopSound(A::FINISH_LINE);
    m.ChangeSoundVolume(A::FINISH_LINE, 0.5f);
    EXPECT_FALSE(m.IsSoundPlaying(A::FINISH_LINE));
}

TEST_F(AudioManager, StopSoundAtOnceOrWithAFadeOutThatANewSoundOnTheChannelEscapes) {
    A& m = Make();
    m.TryPlaySound(A::CARD_IN);  // a loop on channel 0
    m.TryPlaySound(A::BUTTON);
    m.StopSound(A::BUTTON);
    EXPECT_FALSE(Ch(m, 1).isPlaying());
    // COUNT marks a channel on which no sound is recorded.
    EXPECT_EQ(m.m_SoundsPlayedOnChannel[1], A::COUNT);

    // A fading stop clears the channel's record at once while the source plays on, so
    // IsSoundPlaying and the source disagree until the fade ends.
    m.StopSound(A::CARD_IN, true);
    EXPECT_FALSE(m.IsSoundPlaying(A::CARD_IN));  // no channel records it any more
    EXPECT_TRUE(Ch(m, 0).isPlaying());
    // Ten frames are 1/6 s, which at 3 units per second takes 0.5 off the full volume. Eleven more
    // bring the total to 0.35 s, past the 1/3 s that the whole fade needs.
    RunFrames(10);  // 3 units per second
    EXPECT_NEAR(Ch(m, 0).volume(), 0.5f, 1e-3f);
    RunFrames(11);
    EXPECT_FALSE(Ch(m, 0).isPlaying());
    // The loop flag is cleared with the stop, so it does not carry over to the channel's next
    // sound.
    EXPECT_FALSE(Ch(m, 0).loop());

    m.m_NextFreeChannel = 2;
    m.TryPlaySound(A::CHEST_OPEN);
    m.StopSound(A::CHEST_OPEN, true);  // fading out on channel 2 ...
    // Three frames take off 0.15, so the fade is still under way when the channel changes hands.
    RunFrames(3);
    m.m_NextFreeChannel = 2;
    m.TryPlaySound(A::CARD_OUT);  // ... when a new sound takes the channel over: it does not fade
    // Long enough for the old fade to have reached silence and stopped the source if it still
    // applied to this channel.
    RunFrames(20);
    EXPECT_EQ(m.m_SoundsPlayedOnChannel[2], A::CARD_OUT);
    EXPECT_TRUE(Ch(m, 2).isPlaying());
    EXPECT_EQ(Ch(m, 2).volume(), 1.0f);
}

TEST_F(AudioManager, ChangeSoundVolumeFadesAndANewTargetReplacesAPendingOne) {
    A& m = Make();
    m.TryPlaySound(A::CARD_IN, std::nullopt, true, -1, true, 1.0f, std::nullopt, true);  // fades in from 0
    EXPECT_EQ(Ch(m, 0).volume(), 0.0f);
    // Six frames are 0.1 s, so at 3 units per second the volume has risen to 0.3.
    RunFrames(6);
    EXPECT_NEAR(Ch(m, 0).volume(), 0.3f, 1e-3f);
    m.ChangeSoundVolume(A::CARD_IN, 0.2f);  // replaces the fade-in's target
    // One pending fade for the sound, not two: a leftover fade-in would pull the volume back up
    // towards 1 while the new one pulls it down to 0.2.
    EXPECT_EQ(m.m_SoundsToFade.size(), 1u);
    RunFrames(30);
    EXPECT_FLOAT_EQ(Ch(m, 0).volume(), 0.2f);
    // A fade leaves the list once its target is reached.
    EXPECT_TRUE(m.m_SoundsToFade.empty());
}

// ---------------------------------------------------------------- music

TEST_F(AudioManager, MusicFadesInFromSilenceAndAPlayingTrackIsLeftAlone) {
    A& m = Make();
    m.PlayMusic(Music::MENU);
    // Nothing is playing yet, so there is no fade-out phase and the track starts on the current
    // source.
    EXPECT_EQ(m.m_MusicSwitchState, MusicState::FADE_IN);
    EXPECT_EQ(ClipOf(CurrentMusic(m)), "Audio/Music/MENU");
    // Fifteen frames are half of the default 0.5 s fade, hence half of the track's 0.8.
    RunFrames(15);
    EXPECT_NEAR(CurrentMusic(m).volume(), 0.4f, 1e-3f);
    m.PlayMusic(Music::MENU);  // still fading in: out and in again on the other source
    EXPECT_EQ(m.m_MusicSwitchState, MusicState::FADE_OUT_THEN_IN);
    EXPECT_EQ(ClipOf(OtherMusic(m)), "Audio/Music/MENU");
    // Taken before the fade-out ends, because the swap to the other source happens at the turn
    // from fading out to fading in.
    const int first = m.m_CurrentMusicSource;
    // Thirty frames for the fade-out and one to spare. The second call covers the fade-in in the
    // same way.
    RunFrames(31);
    EXPECT_NE(m.m_CurrentMusicSource, first);
    EXPECT_EQ(m.m_MusicSwitchState, MusicState::FADE_IN);
    RunFrames(31);
    EXPECT_EQ(m.m_MusicSwitchState, MusicState::DONE);
    EXPECT_FLOAT_EQ(CurrentMusic(m).volume(), 0.8f);

    const int resting = m.m_CurrentMusicSource;
    // The request is ignored because the machine is in DONE and the track is already playing. The
    // same call during the fade-in above did start a new fade.
    m.PlayMusic(Music::MENU);  // at rest: nothing
    EXPECT_EQ(m.m_MusicSwitchState, MusicState::DONE);
    EXPECT_EQ(m.m_CurrentMusicSource, resting);
}

TEST_F(AudioManager, AFadeStartedMidwayStartsFromTheVolumeReached) {
    A& m = Make();
    // A fade of 0.01 s is shorter than one frame, so two frames are enough to reach full volume.
    m.PlayMusic(Music::MENU, 0.01f);
    RunFrames(2);
    m.PlayMusic(Music::RACE_RUKO, 1.0f);
    // Half of the 1 s fade-out: MENU has gone from 0.8 to 0.4, and the sources have not swapped
    // yet.
    RunFrames(30);  // RUKO: MENU half way out
    EXPECT_NEAR(CurrentMusic(m).volume(), 0.4f, 1e-3f);
    m.PlayMusic(Music::RACE_SELVA, 1.0f);  // replaces the fade in flight
    // The new fade starts from 0.4. Starting from the track's full 0.8 would make an audible jump.
    EXPECT_NEAR(m.m_fMusicFadeStartVolume, 0.4f, 1e-3f);
    // SELVA takes the place of RUKO on the waiting source, so RUKO never becomes the current
    // source.
    EXPECT_EQ(ClipOf(OtherMusic(m)), "Audio/Music/RACE_SELVA");
    // One second out, one second in, and five frames to spare.
    RunFrames(125);
    EXPECT_EQ(m.m_CurrentMusic, Music::RACE_SELVA);
    EXPECT_EQ(ClipOf(CurrentMusic(m)), "Audio/Music/RACE_SELVA");
    EXPECT_EQ(m.m_MusicSwitchState, MusicState::DONE);
}

TEST_F(AudioManager, AnInstantSwitchKeepsTheCurrentSourceAndDropsAFadeInFlight) {
    A& m = Make();
    m.PlayMusic(Music::MENU, 0.01f);
    RunFrames(2);
    m.PlayMusic(Music::RACE_RUKO, 1.0f);
    RunFrames(10);
    const int current = m.m_CurrentMusicSource;
    // With no fade time the new clip goes straight onto the current source at full volume. The
    // other source, where RUKO was waiting, loses its clip.
    m.PlayMusic(Music::RACE_TAVI, 0.0f);
    EXPECT_EQ(m.m_CurrentMusicSource, current);
    EXPECT_EQ(ClipOf(CurrentMusic(m)), "Audio/Music/RACE_TAVI");
    EXPECT_TRUE(CurrentMusic(m).isPlaying());
    EXPECT_FLOAT_EQ(CurrentMusic(m).volume(), 0.8f);
    EXPECT_FALSE(OtherMusic(m).clip());
    EXPECT_EQ(m.m_MusicSwitchState, MusicState::DONE);
}

class NoFadeTime : public AudioManager, public testing::WithParamInterface<float> {};

// Runs the music and the ambience with a fade time of 0 and of -1. Such times must end the fade
// and not turn into a division that gives NaN or a volume that never arrives.
TEST_P(NoFadeTime, FadesOfZeroOrLessCompleteAtOnce) {
    const float fade = GetParam();
    A& m = Make([&](A& a) { a.m_MusicFadeTime = fade; });
    m.PlayMusic(Music::MENU);
    RunFrames(1);
    EXPECT_EQ(m.m_MusicSwitchState, MusicState::DONE);
    EXPECT_FLOAT_EQ(CurrentMusic(m).volume(), 0.8f);
    m.StopMusic();
    EXPECT_FALSE(CurrentMusic(m).isPlaying());
    m.ChangeAmbient(Ambient::RUKO);
    // The ambience has to load before it can appear, so it gets three frames where the music above
    // needed one.
    RunFrames(3);
    EXPECT_EQ(m.m_AmbientSwitchState, AmbientState::DONE);
    EXPECT_FLOAT_EQ(ActiveAmbient(m).volume(), 1.0f);
    m.StopAmbient(fade);
    RunFrames(2);
    EXPECT_EQ(m.m_AmbientSwitchState, AmbientState::DONE);
    EXPECT_FALSE(std::isnan(ActiveAmbient(m).volume()));
}

// googletest accepts only letters, digits and underscores in a case name, so the values are
// spelled out; "-1" would be rejected.
INSTANTIATE_TEST_SUITE_P(Table, NoFadeTime, testing::Values(0.0f, -1.0f),
                         [](const auto& info) { return info.param == 0.0f ? std::string("Zero") : std::string("Negative"); });

TEST_F(AudioManager, TheQueueWaitsForTheTrackPositionOrForSilence) {
    A& m = Make();
    m.PlayMusic(Music::MENU, 0.01f);
    RunFrames(2);
    // RUKO may start once MENU has reached 2 s, with a fade of 1 s.
    m.QueueMusic(Music::RACE_RUKO, 1.0f, 2.0f);
    m.QueueMusic(Music::RACE_SELVA, true, 0.5f);
    // With the two frames above this makes 112, about 1.87 s and short of the 2 s mark. The next
    // 15 frames pass it.
    RunFrames(110);  // 1.8 s into MENU
    EXPECT_EQ(m.m_CurrentMusic, Music::MENU);
    RunFrames(15);
    EXPECT_EQ(m.m_CurrentMusic, Music::RACE_RUKO);
    EXPECT_EQ(m.m_MusicSwitchState, MusicState::FADE_OUT_THEN_IN);
    RunFrames(130);  // RUKO is in; SELVA has no start position: it waits for silence
    EXPECT_EQ(m.m_CurrentMusic, Music::RACE_RUKO);
    EXPECT_EQ(m.m_MusicQueue.size(), 1u);
    // Stopping at once creates the silence SELVA is waiting for, and by default leaves the queue
    // intact.
    m.StopMusic(0.0f);
    RunFrames(1);
    EXPECT_EQ(m.m_CurrentMusic, Music::RACE_SELVA);
    EXPECT_TRUE(m.m_MusicQueue.empty());
    m.QueueMusic(Music::MENU, 0.5f);
    // The second argument empties the queue as well, so MENU cannot start when the silence comes.
    m.StopMusic(0.5f, true);
    EXPECT_TRUE(m.m_MusicQueue.empty());
}

TEST_F(AudioManager, SwitchingMusicOffAndOnFadesTheTrackInFromSilence) {
    A& m = Make();
    m.PlayMusic(Music::RACE_PIMLO, 0.0f);
    m.ToggleMusicGlobal(false);
    EXPECT_FALSE(CurrentMusic(m).isPlaying());
    m.PlayMusic(Music::MENU);  // the state changes, nothing is heard
    EXPECT_EQ(m.m_CurrentMusic, Music::MENU);
    EXPECT_FALSE(CurrentMusic(m).isPlaying());
    // What comes back is the track requested while music was off, not the one that was playing
    // when it was switched off.
    m.ToggleMusicGlobal(true);
    EXPECT_TRUE(CurrentMusic(m).isPlaying());
    EXPECT_EQ(ClipOf(CurrentMusic(m)), "Audio/Music/MENU");
    EXPECT_EQ(m.m_MusicSwitchState, MusicState::FADE_IN);
    EXPECT_FLOAT_EQ(m.m_fCurrentMusicFadeTime, 0.5f);
}

// ---------------------------------------------------------------- ambience

TEST_F(AudioManager, TheFirstAmbienceLoadsThenFadesInOverTheMusicFadeTime) {
    A& m = Make([](A& a) { a.m_AmbientList[1].volume = 0.6f; });
    // The 3 s do not set the length of the fade-in: with nothing to fade out the machine goes
    // straight to RELOAD, and the fade-in below takes 0.5 s.
    m.ChangeAmbient(Ambient::SELVA, 3.0f);
    EXPECT_EQ(m.m_AmbientSwitchState, AmbientState::RELOAD);
    // The requested ambience is reported at once, before its clip has loaded.
    EXPECT_EQ(m.CurrentAmbient(), Ambient::SELVA);
    RunFrames(1);  // loaded at the end of this frame
    EXPECT_FALSE(ActiveAmbient(m).clip());
    RunFrames(1);
    EXPECT_EQ(m.m_AmbientSwitchState, AmbientState::FADE_IN);
    EXPECT_EQ(ClipOf(ActiveAmbient(m)), "Audio/Ambience/SELVA");
    // Half of the 0.5 s fade-in gives half of the configured 0.6.
    RunFrames(15);
    EXPECT_NEAR(ActiveAmbient(m).volume(), 0.3f, 1e-3f);
    RunFrames(16);
    EXPECT_EQ(m.m_AmbientSwitchState, AmbientState::DONE);
    EXPECT_FLOAT_EQ(ActiveAmbient(m).volume(), 0.6f);
}

TEST_F(AudioManager, FadeInOutWithoutTimeCutsTheOldLoopAndUnloadsIt) {
    A& m = Make();
    m.ChangeAmbient(Ambient::SELVA);
    // Time for the load and the complete fade-in, so the change below starts from rest.
    RunFrames(40);
    const int loaded = engine::AudioClip::LoadedCount();
    // Held here so that its loaded state can still be asked for after the source has let go of it.
    auto selva = ActiveAmbient(m).clip();
    m.ChangeAmbient(Ambient::RUKO, 0.0f, A::eAmbientTransitionType::FADE_IN_OUT);
    RunFrames(1);
    // The old clip is unloaded before the new one is in place. Together with the count below, this
    // shows that the change does not leave both loops in memory.
    EXPECT_FALSE(selva->loaded());
    EXPECT_FALSE(ActiveAmbient(m).clip());
    RunFrames(3);
    EXPECT_EQ(ClipOf(ActiveAmbient(m)), "Audio/Ambience/RUKO");
    EXPECT_EQ(m.m_AmbientSwitchState, AmbientState::FADE_IN);
    EXPECT_LE(engine::AudioClip::LoadedCount(), loaded);
    RunFrames(31);
    EXPECT_EQ(m.m_AmbientSwitchState, AmbientState::DONE);
}

TEST_F(AudioManager, ACrossFadeMovesBothSourcesByHalfAUnitASecond) {
    A& m = Make();
    m.ChangeAmbient(Ambient::SELVA);
    RunFrames(40);
    // The active index flips when the cross-fade ends, so both sources are addressed from the
    // value it had before.
    const int first = m.m_nActiveAmbient;
    m.ChangeAmbient(Ambient::TAVI, 0.0f, A::eAmbientTransitionType::CROSS_FADE);
    RunFrames(2);  // loaded, taken by the other source
    AudioSource& incoming = *m.m_Ambient[(first + 1) & 1];
    EXPECT_EQ(ClipOf(incoming), "Audio/Ambience/TAVI");
    // One second at half a unit per second, whatever time the caller passed. A full change of
    // volume takes two seconds, hence the 61 further frames. The tolerance of 0.01 covers one
    // frame's step of about 0.008.
    RunFrames(60);
    EXPECT_NEAR(incoming.volume(), 0.5f, 1e-2f);
    EXPECT_NEAR(m.m_Ambient[first]->volume(), 0.5f, 1e-2f);
    EXPECT_EQ(m.m_AmbientSwitchState, AmbientState::CROSS_FADE);
    RunFrames(61);
    EXPECT_EQ(m.m_AmbientSwitchState, AmbientState::DONE);
    EXPECT_EQ(m.m_nActiveAmbient, (first + 1) & 1);
    EXPECT_FALSE(m.m_Ambient[first]->clip());
}

struct TransitionCase {
    const char* name;
    A::eAmbientTransitionType type;
};

void PrintTo(const TransitionCase& c, std::ostream* os) { *os << c.name; }

class AmbientTransition : public AudioManager, public testing::WithParamInterface<TransitionCase> {};

// SELVA plays first, so both transitions also have an old loop to get rid of when the load of
// BORUN fails.
TEST_P(AmbientTransition, AFailedLoadIsLoggedClearsTheAmbienceAndEndsInDone) {
    A& m = Make([](A& a) { a.m_AmbientList[2].filePath = "Audio/Ambience/NOWHERE"; });
    m.ChangeAmbient(Ambient::SELVA);
    RunFrames(40);
    testing_support::LogCapture log;
    m.ChangeAmbient(Ambient::BORUN, 0.5f, GetParam().type);
    // Over three seconds, enough for the 0.5 s fade-out as well as for a full cross-fade.
    RunFrames(200);
    EXPECT_EQ(log.Lines(engine::LogType::Error),
              std::vector<std::string>{"Could not load ambience BORUN. Missing file at path: "
                                       "Assets/Resources/Audio/Ambience/NOWHERE"});
    EXPECT_EQ(m.CurrentAmbient(), Ambient::NOT_SET);
    EXPECT_EQ(m.m_AmbientSwitchState, AmbientState::DONE);
    EXPECT_FALSE(m.m_Ambient[0]->isPlaying() || m.m_Ambient[1]->isPlaying());
}

INSTANTIATE_TEST_SUITE_P(Table, AmbientTransition,
                         testing::Values(TransitionCase{"FadeInOut", A::eAmbientTransitionType::FADE_IN_OUT},
                                         TransitionCase{"CrossFade", A::eAmbientTransitionType::CROSS_FADE}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(AudioManager, ANewerRequestReplacesAPendingOneAndStopAmbientFadesOut) {
    A& m = Make();
    // A load of five frames leaves room to send the second request while the first is still
    // loading.
    engine::AudioClip::SetAsyncLoadFrames(5);
    m.ChangeAmbient(Ambient::SELVA);
    RunFrames(2);
    m.ChangeAmbient(Ambient::PIMLO, 0.0f);
    RunFrames(10);
    // The SELVA load that was overtaken must not put its clip on the source.
    EXPECT_EQ(ClipOf(ActiveAmbient(m)), "Audio/Ambience/PIMLO");
    // Lets the fade-in finish, so that the stop below starts at full volume and is at 0.5 after
    // half of its second.
    RunFrames(40);
    m.StopAmbient(1.0f);
    RunFrames(30);
    EXPECT_NEAR(ActiveAmbient(m).volume(), 0.5f, 1e-2f);
    RunFrames(32);
    EXPECT_FALSE(ActiveAmbient(m).clip());
    EXPECT_EQ(m.m_AmbientSwitchState, AmbientState::DONE);
}

// ---------------------------------------------------------------- pause and switches

TEST_F(AudioManager, PauseKeepsInterfaceSoundsAndResumeRestartsOnlyWhatItPaused) {
    A& m = Make();
    m.ChangeAmbient(Ambient::RUKO);
    RunFrames(40);
    m.TryPlaySound(A::BUTTON);      // race sound on channel 0
    m.TryPlaySound(A::CHEST_OPEN);  // an interface sound on channel 1
    m.TryPlaySound(A::CARD_OUT);
    Ch(m, 2).Stop();                // one that has stopped is left alone
    std::vector<bool> raised;
    m.onPauseChanged.Subscribe([&](bool p) { raised.push_back(p); });

    m.PauseIngameSounds(true);
    // The second pause has no effect, so the event is raised once, as the list checked after the
    // resume shows.
    m.PauseIngameSounds(true);
    EXPECT_TRUE(Ch(m, 0).isPaused());
    EXPECT_TRUE(Ch(m, 1).isPlaying());
    EXPECT_FALSE(Ch(m, 2).isPaused());
    EXPECT_TRUE(ActiveAmbient(m).isPaused());
    m.ChangeAmbient(Ambient::TAVI, 0.0f);
    RunFrames(10);  // the ambience machine waits while paused
    // A fade-out without length would be over within a frame or two. It is still pending after
    // ten, because the pause holds the machine.
    EXPECT_EQ(m.m_AmbientSwitchState, AmbientState::FADE_OUT);

    m.PauseIngameSounds(false);
    EXPECT_TRUE(Ch(m, 0).isPlaying());
    EXPECT_FALSE(Ch(m, 2).isPlaying());
    EXPECT_EQ(raised, (std::vector<bool>{true, false}));

    m.ToggleSoundsGlobal(false);
    // A pause refused here also leaves the paused state unset and raises no event.
    m.PauseIngameSounds(true);  // with sound effects off nothing at all happens
    EXPECT_FALSE(m.AreSoundsPaused());
    EXPECT_EQ(raised.size(), 2u);
}

TEST_F(AudioManager, TheSoundSwitchStopsChannelsAmbienceAndSceneSoundsAndKeepsTheBookkeeping) {
    A& m = Make();
    engine::GameObject* prop = engine::GameObject::Create("Waterfall");
    auto* loop = prop->AddComponent<AudioSource>();
    // A clip created in memory, so the scene sound needs no resource file.
    loop->setClip(engine::AudioClip::Create("Waterfall", 5.0f));
    loop->setLoop(true);
    // Starts the source on the same object and makes it follow the manager's switch and pause.
    prop->AddComponent<cIngameSound>();
    m.ChangeAmbient(Ambient::RUKO);
    RunFrames(40);
    EXPECT_TRUE(loop->isPlaying());  // auto-play

    m.TryPlaySound(A::CARD_IN);
    m.ToggleSoundsGlobal(false);
    EXPECT_FALSE(Ch(m, 0).isPlaying());
    EXPECT_EQ(m.m_SoundsPlayedOnChannel[0], A::COUNT);
    EXPECT_FALSE(ActiveAmbient(m).isPlaying());
    EXPECT_FALSE(loop->isPlaying());
    // The cursor still advances while sound is off, so BUTTON is recorded on channel 1.
    m.TryPlaySound(A::BUTTON);  // recorded, not heard
    EXPECT_EQ(m.m_SoundsPlayedOnChannel[1], A::BUTTON);
    EXPECT_FALSE(Ch(m, 1).isPlaying());

    m.ToggleSoundsGlobal(true);
    EXPECT_TRUE(ActiveAmbient(m).isPlaying());
    EXPECT_TRUE(loop->isPlaying());
    // A pause after the sound is back on still reaches the scene sound, which is then paused and
    // not stopped.
    m.PauseIngameSounds(true);
    EXPECT_TRUE(loop->isPaused());
}

TEST_F(AudioManager, StartReadsThePlayersSwitchesAndMovesUnderTheListener) {
    testing_support::LogCapture log;
    // The player's save data must be in the world, and have had a frame, before a setting can be
    // written. The manager reads the setting when it starts, so this comes before Make.
    engine::GameObject::Create("SaveData")->AddComponent<cSaveDataComponent_Player>();
    RunFrames(1);
    Main::SaveDataPlayer()->SetPlayerSetting(cSaveDataComponent_Player::PLAYER_HAS_DISBLED_SFX, true);
    auto* listener = engine::GameObject::Create("Camera")->AddComponent<engine::AudioListener>();
    A& m = Make([](A& a) { a.m_AutoAttachToAudioListener = true; });
    EXPECT_FALSE(m.IsAudioEnabled());
    EXPECT_TRUE(m.IsMusicEnabled());
    EXPECT_EQ(m.transform().parent(), &listener->transform());

    // Removed immediately, so the second manager finds no listener and logs the message.
    engine::DestroyImmediate(&listener->gameObject());
    Make([](A& a) { a.m_AutoAttachToAudioListener = true; });
    EXPECT_TRUE(log.Contains("There is no Audio Listener in the scene!"));
}

// ---------------------------------------------------------------- voice-over and names

TEST_F(AudioManager, VoiceOverBlocksByCharacter) {
    using Enums::eCharacter;
    // Variants of a character share the block of the base character, such as TAVI_IRON with TAVI,
    // and NONE keeps the SELVA block, which is the base that ids are given in.
    const std::pair<eCharacter, A::eSound> blocks[] = {
        {eCharacter::RUKO, A::VO_RUKO_HAPPY_01},   {eCharacter::SELVA, A::VO_SELVA_HAPPY_01},
        {eCharacter::BORUN, A::VO_BORUN_HAPPY_01}, {eCharacter::PIMLO, A::VO_PIMLO_HAPPY_01},
        {eCharacter::TAVI, A::VO_TAVI_HAPPY_01},   {eCharacter::BORUN_KUNG_FU, A::VO_BORUN_HAPPY_01},
        {eCharacter::SELVA_PRINCESS, A::VO_SELVA_HAPPY_01}, {eCharacter::TAVI_IRON, A::VO_TAVI_HAPPY_01},
        {eCharacter::NONE, A::VO_SELVA_HAPPY_01},
    };
    for (const auto& [character, expected] : blocks)
        EXPECT_EQ(A::GetVOForCharacter(A::VO_SELVA_HAPPY_01, character), expected) << static_cast<int>(character);
    // Only base-block ids move.
    EXPECT_EQ(A::GetVOForCharacter(A::NOT_SET, eCharacter::RUKO), A::NOT_SET);
    EXPECT_EQ(A::GetVOForCharacter(A::SCROLL_TICK, eCharacter::RUKO), A::SCROLL_TICK);
    // An id that already lies in another character's block is returned unchanged, so converting a
    // result a second time does not shift it again.
    EXPECT_EQ(A::GetVOForCharacter(A::VO_TAVI_SAD_01, eCharacter::RUKO), A::VO_TAVI_SAD_01);

    // Scans the whole id range, so a wrongly included id is caught as well as a missing one. The
    // expected pairs lie 13 apart, one pair for each of the five characters: 26, 39, 52, 65, 78.
    std::vector<int> select;
    for (int id = 0; id < A::COUNT; ++id)
        if (A::IsCharacterSelectVO(static_cast<A::eSound>(id))) select.push_back(id);
    EXPECT_EQ(select, (std::vector<int>{26, 27, 39, 40, 52, 53, 65, 66, 78, 79}));
    EXPECT_EQ(A::GetSound("VO_PIMLO_SAD_02"), 57);
    // GetSound needs the complete name; a prefix finds nothing.
    EXPECT_EQ(A::GetSound("VO_PIMLO"), A::NOT_SET);
    // The text occurs in the names of all five blocks, and the SELVA one is returned.
    EXPECT_EQ(A::GetSoundContaining("HAPPY_01"), A::VO_SELVA_HAPPY_01);
    EXPECT_EQ(A::GetSoundContaining("NO_SUCH"), A::NOT_SET);
    EXPECT_EQ(A::GetAmbient(Enums::eIsland::PIMLO), Ambient::PIMLO);
    EXPECT_EQ(A::GetAmbient(Enums::eIsland::NONE), Ambient::NOT_SET);
}

TEST_F(AudioManager, StopVOStopsTheEquippedCharactersBlockOnly) {
    engine::GameObject::Create("SaveData")->AddComponent<cSaveDataComponent_Player>();
    RunFrames(1);
    Main::SaveDataPlayer()->SetCharacterEquipped(Enums::eCharacter::TAVI_IRON);
    A& m = Make([](A& a) {
        // Five sounds play at once, so the default four channels would have one of them cut by the
        // fifth.
        a.m_AudioChannels = 8;
        a.m_SoundsList = {Sound(A::VO_TAVI_FIDGET_CRAB), Sound(A::VO_TAVI_SAD_02), Sound(A::VO_SELVA_SAD_02),
                          Sound(A::VO_PIMLO_FIDGET_CRAB), Sound(A::VO_RUKO_MENU_SELECT)};
    });
    for (const auto& s : m.m_SoundsList) m.TryPlaySound(s.sound);
    m.StopVO();
    EXPECT_FALSE(m.IsSoundPlaying(A::VO_TAVI_FIDGET_CRAB));
    EXPECT_FALSE(m.IsSoundPlaying(A::VO_TAVI_SAD_02));
    EXPECT_TRUE(m.IsSoundPlaying(A::VO_SELVA_SAD_02));
    EXPECT_TRUE(m.IsSoundPlaying(A::VO_PIMLO_FIDGET_CRAB));
    // Stops the selection voices of other characters too: RUKO's goes although TAVI_IRON is
    // equipped, while SELVA's ordinary voice plays on.
    m.StopCharacterSelectVO();
    EXPECT_FALSE(m.IsSoundPlaying(A::VO_RUKO_MENU_SELECT));
    EXPECT_TRUE(m.IsSoundPlaying(A::VO_SELVA_SAD_02));
}

// ---------------------------------------------------------------- configuration

TEST_F(AudioManager, TheDefaultConfigurationIsCompleteAndLoads) {
    testing_support::LogCapture log;
    // Loads the real prefab instead of the fixture's lists, so a missing entry or file in the
    // shipped configuration fails here.
    engine::GameObject* g = engine::Prefab::Instantiate(std::string("Managers/AudioManager"));
    ASSERT_NE(g, nullptr);
    A* m = g->GetComponent<A>();
    ASSERT_NE(m, nullptr);
    EXPECT_TRUE(m->CheckConfiguration().empty());
    EXPECT_TRUE(log.Lines(engine::LogType::Error).empty()) << ::testing::PrintToString(log.Lines(engine::LogType::Error));
    // Goes by id and not by list entry, so a sound that is absent from the list fails as well.
    for (int id = 0; id < A::COUNT; ++id) EXPECT_TRUE(m->m_SoundsLoaded[id].m_AudioClip) << A::SoundName(static_cast<A::eSound>(id));
    for (const auto& clip : m->m_Musiclips) EXPECT_TRUE(clip);
    for (const auto& info : m->m_AmbientClipInfo) {
        ASSERT_TRUE(info);
        EXPECT_TRUE(engine::AudioClip::Load(info->filePath)) << info->filePath;
    }
    EXPECT_EQ(m->m_Channels.size(), 32u);
}

TEST_F(AudioManager, ConfigurationProblemsAreNamed) {
    testing_support::LogCapture log;
    A& m = Make([](A& a) {
        // Becomes entry 7, because Make has already filled 0 to 6.
        a.m_SoundsList.push_back(Sound(A::BUTTON));
        a.m_SoundsList[1].volume = 2.0f;
        a.m_SoundsList[2].delay = -1.0f;
        a.m_MusicList.pop_back();
        a.m_AmbientList[0].filePath.clear();
        a.m_AudioChannels = 0;
    });
    // The messages come in the order of the checks, not of the edits above: values by entry, then
    // duplicates, music, ambience and the channel count.
    EXPECT_EQ(log.Lines(engine::LogType::Error),
              (std::vector<std::string>{"cAudioManager: m_SoundsList[1]: volume must lie in 0..1",
                                        "cAudioManager: m_SoundsList[2]: delay must not be negative",
                                        "cAudioManager: m_SoundsList[7]: BUTTON is listed twice",
                                        "cAudioManager: m_MusicList: no entry for RACE_TAVI",
                                        "cAudioManager: m_AmbientList[0]: filePath is empty",
                                        "cAudioManager: m_AudioChannels must be at least 1"}));
    // A configured count of 0 is reported, and the manager still ends up with one channel.
    EXPECT_EQ(m.m_Channels.size(), 1u);
}

}  // namespace
