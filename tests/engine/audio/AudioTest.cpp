// The engine's audio: clips as resources (synchronous and asynchronous loads, unloads),
// sources playing out by frame time, delays, loops, pauses, the listener and the play feed.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioClipRequest.h"
#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioLog.h"
#include "engine/audio/AudioSource.h"
#include "engine/objects/Application.h"
#include "engine/objects/GameObject.h"
#include "engine/objects/Prefab.h"
#include "engine/objects/Resources.h"
#include "tests/support/AudioFeed.h"
#include "tests/support/LogCapture.h"
#include "tests/support/TempDir.h"
#include "tests/support/WorldFixture.h"

namespace {

using engine::AudioClip;
using engine::AudioEvent;
using engine::AudioSource;
using testing_support::AudioFeed;

class Audio : public testing_support::WorldFixture {
protected:
    // The clip is set after AddComponent, so waking finds no clip and nothing starts by itself: a
    // test calls Play. The clip is named after the object, which makes Source("Shot", 0.5f) show
    // up in the feed as "play Shot ShotClip".
    AudioSource* Source(const std::string& name, float clipLength, bool loop = false) {
        auto* s = engine::GameObject::Create(name)->AddComponent<AudioSource>();
        s->setClip(AudioClip::Create(name + "Clip", clipLength));
        s->setLoop(loop);
        return s;
    }
};

// Frames are 1/60 s in the test world.
TEST_F(Audio, AOneShotPlaysOutByFrameTimeAndALoopWraps) {
    AudioFeed feed;
    AudioSource* shot = Source("Shot", 0.5f);
    AudioSource* loop = Source("Loop", 0.5f, true);
    shot->Play();
    loop->Play();
    // 15 frames are 0.25 s, half of each clip, so neither the end nor the wrap has come yet.
    RunFrames(15);
    EXPECT_NEAR(shot->time(), 0.25f, 1e-4f);
    EXPECT_TRUE(shot->isPlaying());
    // 31 frames in all are about 0.517 s. The clip needs 30, and the one to spare keeps float
    // rounding from deciding whether it has ended. The end also puts the time back to 0.
    RunFrames(16);
    EXPECT_FALSE(shot->isPlaying());
    EXPECT_EQ(shot->time(), 0.0f);
    // Now 36 frames, 0.6 s: the loop has wrapped once and stands at 0.6 - 0.5 = 0.1 s.
    RunFrames(5);
    EXPECT_TRUE(loop->isPlaying());
    EXPECT_NEAR(loop->time(), 0.1f, 1e-4f);
    // The wrap leaves no line in the feed; of the two sources just the one shot reports an end.
    EXPECT_EQ(feed.Lines(), (std::vector<std::string>{"play Shot ShotClip", "play Loop LoopClip", "end Shot ShotClip"}));
}

// Only sounding sources are stepped: sources that end in one frame all end in it, whatever
// their order, a source played again after its end plays out again, and silent ones keep still.
TEST_F(Audio, SourcesEndingInOneFrameAllEndInItAndAReplayedOnePlaysOutAgain) {
    AudioFeed feed;
    std::vector<AudioSource*> shots;
    for (const char* name : {"A", "B", "C", "D"}) shots.push_back(Source(name, 0.1f));
    AudioSource* silent = Source("Silent", 0.1f);
    for (AudioSource* s : shots) s->Play();
    // B leaves from among the sounding sources before the first frame, so its "stop" is the fifth
    // line, after the four "play" lines and ahead of the ends.
    shots[1]->Stop();
    // A 0.1 s clip takes 6 frames; the seventh is the margin for rounding.
    RunFrames(7);
    for (AudioSource* s : shots) EXPECT_FALSE(s->isPlaying());
    std::vector<std::string> lines = feed.Lines();
    // This has to be an assertion that leaves the test: the sort below starts at the sixth line
    // and would run past the end of a shorter list.
    ASSERT_EQ(lines.size(), 8u);
    std::sort(lines.begin() + 5, lines.end());  // the order of ends within a frame is the engine's
    EXPECT_EQ(lines, (std::vector<std::string>{"play A AClip", "play B BClip", "play C CClip", "play D DClip",
                                               "stop B BClip", "end A AClip", "end C CClip", "end D DClip"}));
    shots[0]->Play();
    // 3 frames are 0.05 s. Had the replayed source kept its old position or been left out of the
    // stepping, the time would differ.
    RunFrames(3);
    EXPECT_NEAR(shots[0]->time(), 0.05f, 1e-4f);
    EXPECT_EQ(silent->time(), 0.0f);
    EXPECT_FALSE(silent->isPlaying());
}

TEST_F(Audio, PitchSpeedsPlaybackAndADelayedStartCountsAsPlaying) {
    AudioSource* fast = Source("Fast", 1.0f);
    fast->setPitch(2.0f);
    fast->Play();
    // At pitch 2 the 1 s clip is over in 0.5 s, which is 30 frames, and one more is run for
    // rounding. At pitch 1 it would still be playing here.
    RunFrames(31);
    EXPECT_FALSE(fast->isPlaying());

    AudioSource* later = Source("Later", 1.0f);
    later->PlayDelayed(0.25f);
    // 12 frames are 0.2 s, still inside the delay of 0.25 s: the source already counts as playing
    // while its time stays at 0.
    RunFrames(12);
    EXPECT_TRUE(later->isPlaying());
    EXPECT_EQ(later->time(), 0.0f);
    RunFrames(6);  // 0.3 s: 0.05 s into the clip
    EXPECT_NEAR(later->time(), 0.05f, 1e-4f);
}

TEST_F(Audio, PauseHoldsThePositionAndAPausedListenerHoldsEverySourceButTheExempt) {
    AudioSource* a = Source("A", 2.0f);
    AudioSource* exempt = Source("Exempt", 2.0f);
    exempt->setIgnoreListenerPause(true);
    a->Play();
    exempt->Play();
    RunFrames(6);
    // The pause comes at 0.1 s. A paused source answers false to isPlaying, just as a stopped one
    // does, but keeps its position instead of going back to 0.
    a->Pause();
    EXPECT_FALSE(a->isPlaying());
    RunFrames(6);
    a->UnPause();
    // No frame has run since UnPause, so this is the position from before the pause; the 6 frames
    // in between added nothing.
    EXPECT_NEAR(a->time(), 0.1f, 1e-4f);

    // From here the listener holds the first source, although it was unpaused itself. The exempt
    // one has run through all three stretches of 6 frames: 18 frames, 0.3 s.
    engine::AudioListener::setPause(true);
    RunFrames(6);
    EXPECT_NEAR(a->time(), 0.1f, 1e-4f);
    EXPECT_NEAR(exempt->time(), 0.3f, 1e-4f);
    // The pause is set by a static call and belongs to neither source, so the test takes it back
    // itself.
    engine::AudioListener::setPause(false);
}

TEST_F(Audio, MarkFinishedEndsPlaybackAndDisablingStops) {
    AudioFeed feed;
    AudioSource* a = Source("A", 10.0f, true);
    a->Play();
    // MarkFinished ends even a looping source in the middle of its clip, and the feed reports it
    // as "end". Disabling the source further down is reported as "stop", so a listener to the feed
    // can tell the two apart.
    a->MarkFinished();
    EXPECT_FALSE(a->isPlaying());
    a->Play();
    a->SetEnabled(false);
    EXPECT_FALSE(a->isPlaying());
    a->Play();  // an off source does not start
    EXPECT_FALSE(a->isPlaying());
    // The setting has to be in place before the source is enabled, because enabling is the moment
    // at which it is acted on.
    a->setPlayOnAwake(true);
    a->SetEnabled(true);  // ... and plays on enable when it should
    EXPECT_TRUE(a->isPlaying());
    // The Play on the disabled source has left no line: there are three "play" lines for four
    // calls and one enable.
    EXPECT_EQ(feed.Lines(), (std::vector<std::string>{"play A AClip", "end A AClip", "play A AClip", "stop A AClip",
                                                      "play A AClip"}));
}

TEST_F(Audio, WithoutAClipNothingPlaysAndNewClipsStopTheSource) {
    auto* s = engine::GameObject::Create("Empty")->AddComponent<AudioSource>();
    // Play without a clip is accepted and leaves the source stopped.
    s->Play();
    EXPECT_FALSE(s->isPlaying());
    s->setClip(AudioClip::Create("One", 1.0f));
    s->Play();
    // The source is playing "One" at this point. Exchanging the clip stops it and does not carry
    // on with "Two"; that would take another Play.
    s->setClip(AudioClip::Create("Two", 1.0f));
    EXPECT_FALSE(s->isPlaying());
}

TEST_F(Audio, VolumeAndPitchStayInRange) {
    auto* s = engine::GameObject::Create("S")->AddComponent<AudioSource>();
    s->setVolume(1.5f);
    EXPECT_EQ(s->volume(), 1.0f);
    // NaN compares false with both ends of a range, so a plain clamp would let it through. It has
    // to come out as silence.
    s->setVolume(std::nanf(""));
    EXPECT_EQ(s->volume(), 0.0f);
    // Pitch may be negative, but no lower than -3.
    s->setPitch(-7.0f);
    EXPECT_EQ(s->pitch(), -3.0f);
    s->setVolume(0.5f);
    engine::AudioListener::setVolume(0.5f);
    // The source's volume times the listener's: 0.5 * 0.5 = 0.25. These values are exact in
    // binary, so they can be compared without a tolerance.
    EXPECT_EQ(s->audibleVolume(), 0.25f);
    s->setIgnoreListenerVolume(true);
    EXPECT_EQ(s->audibleVolume(), 0.5f);
}

// ---------------------------------------------------------------- clips as resources

class AudioClips : public Audio {
protected:
    // The old assets path is read before it is replaced, or TearDown would have nothing to go back
    // to. Of the three files one is valid, one has a length of zero and one has no length at all.
    void SetUp() override {
        Audio::SetUp();
        m_Assets = engine::Application::AssetsPath();
        engine::Application::SetAssetsPath(m_Dir.Path());
        Write("Clips/Good", R"({"length": 1.5})");
        Write("Clips/Zero", R"({"length": 0})");
        Write("Clips/Words", R"({"seconds": 2})");
    }
    // The path is put back before the cache is cleared, so what was loaded from the temporary
    // folder is not handed to a later test under the same resource path.
    void TearDown() override {
        engine::Application::SetAssetsPath(m_Assets);
        engine::Resources::ClearCache();
        Audio::TearDown();
    }
    // Takes a resource path without its extension, as Load does. The folders are made first
    // because a stream creates none, and the stream is a temporary, so the file is closed and
    // complete when the call returns.
    void Write(const std::string& path, const std::string& text) {
        std::filesystem::create_directories((m_Dir.Path() / path).parent_path());
        std::ofstream(m_Dir.Path() / (path + ".json")) << text;
    }
    testing_support::TempDir m_Dir;
    std::filesystem::path m_Assets;
};

TEST_F(AudioClips, LoadsByPathAndRejectsBadFilesWithALine) {
    testing_support::LogCapture log;
    auto good = AudioClip::Load("Clips/Good");
    ASSERT_TRUE(good);
    EXPECT_EQ(good->name(), "Clips/Good");
    EXPECT_EQ(good->length(), 1.5f);
    EXPECT_FALSE(AudioClip::Load("Clips/Missing"));
    EXPECT_TRUE(log.Lines(engine::LogType::Error).empty());  // a missing clip is the caller's to report
    EXPECT_FALSE(AudioClip::Load("Clips/Zero"));
    EXPECT_FALSE(AudioClip::Load("Clips/Words"));
    // One line each for the zero length and the absent length. The path that leaves the folder
    // comes after this count, so whether it logs is left open.
    EXPECT_EQ(log.Lines(engine::LogType::Error).size(), 2u);
    EXPECT_FALSE(AudioClip::Load("../outside"));
}

TEST_F(AudioClips, AnAsynchronousLoadCompletesAtALaterFrameEndAndUnloadsAreCounted) {
    // The count covers the whole process, so the test compares with its starting value rather than
    // with 0.
    const int before = AudioClip::LoadedCount();
    AudioClip::SetAsyncLoadFrames(3);
    auto request = AudioClip::LoadAsync("Clips/Good");
    auto failing = AudioClip::LoadAsync("Clips/Missing");
    RunFrames(2);
    EXPECT_FALSE(request->isDone());
    RunFrames(1);
    ASSERT_TRUE(request->isDone());
    ASSERT_TRUE(request->asset());
    EXPECT_EQ(request->asset()->length(), 1.5f);
    // A load that finds nothing still completes, in the same frame as the good one. Callers have
    // to check the asset after isDone.
    EXPECT_TRUE(failing->isDone());
    EXPECT_FALSE(failing->asset());
    EXPECT_EQ(AudioClip::LoadedCount(), before + 1);
    // Unloading empties the clip although the request still holds it: the object stays valid to
    // ask, answers false to loaded() and is no longer counted.
    AudioClip::Unload(*request->asset());
    EXPECT_FALSE(request->asset()->loaded());
    EXPECT_EQ(AudioClip::LoadedCount(), before);

    // A request nobody holds any more is dropped with its clip.
    AudioClip::LoadAsync("Clips/Good");
    // The request returned above was dropped at the end of its statement. These are the frames in
    // which it would have completed, and the count does not move.
    RunFrames(3);
    EXPECT_EQ(AudioClip::LoadedCount(), before);
}

TEST_F(AudioClips, APrefabSourceLoadsItsClipAndABadPathIsAFieldError) {
    testing_support::LogCapture log;
    engine::GameObject* g = engine::Prefab::Instantiate(nlohmann::json::parse(R"({"name": "Horn", "components": [
        {"type": "AudioSource", "fields": {"clip": "Clips/Good", "loop": true, "volume": 0.5, "minDistance": 3}}]})"));
    auto* s = g->GetComponent<AudioSource>();
    ASSERT_TRUE(s && s->clip());
    EXPECT_TRUE(s->isPlaying());  // plays on awake by default
    EXPECT_TRUE(s->loop());
    EXPECT_EQ(s->volume(), 0.5f);
    EXPECT_EQ(s->minDistance(), 3.0f);
    EXPECT_TRUE(log.Lines(engine::LogType::Error).empty());

    // AudioClip::Load leaves a missing clip to its caller to report. Here the prefab's field is
    // that caller, so an error line does appear.
    engine::Prefab::Instantiate(nlohmann::json::parse(
        R"({"name": "Mute", "components": [{"type": "AudioSource", "fields": {"clip": "Clips/Missing"}}]})"));
    EXPECT_TRUE(log.Contains("no audio clip 'Clips/Missing'"));
}

TEST_F(AudioClips, AnObjectCarriesSeveralSourcesAndANestedTemplatesAreSetInOrder) {
    Write("Horns", R"({"name": "Horns", "components": [
        {"type": "AudioSource", "fields": {"clip": "Clips/Good", "volume": 0.1}},
        {"type": "AudioSource", "fields": {"clip": "Clips/Good", "volume": 0.2}}]})");
    // The entries are matched with the template's components by type and order. The first
    // AudioSource entry changes the first source, which keeps its volume of 0.1 and gets pitch
    // 1.5, and the second does the same for the next. The third has no counterpart, so it becomes
    // a new source with the volume given here and no clip.
    engine::GameObject* g = engine::Prefab::Instantiate(nlohmann::json::parse(R"({"prefab": "Horns", "components": [
        {"type": "AudioSource", "fields": {"pitch": 1.5}},
        {"type": "AudioSource", "fields": {"pitch": 0.5}},
        {"type": "AudioSource", "fields": {"volume": 0.3}}]})"));
    const auto sources = g->GetComponents<AudioSource>();
    ASSERT_EQ(sources.size(), 3u);
    EXPECT_EQ(sources[0]->volume(), 0.1f);
    EXPECT_EQ(sources[0]->pitch(), 1.5f);
    EXPECT_EQ(sources[1]->volume(), 0.2f);
    EXPECT_EQ(sources[1]->pitch(), 0.5f);
    EXPECT_EQ(sources[2]->volume(), 0.3f);
    EXPECT_FALSE(sources[2]->clip());
}

TEST_F(Audio, TheSceneListenerIsTheFirstActiveOne) {
    EXPECT_EQ(engine::AudioListener::Find(), nullptr);
    auto* off = engine::GameObject::Create("Off")->AddComponent<engine::AudioListener>();
    // The disabled listener was created first, so an answer of "On" shows that it was passed over
    // and not merely beaten by order.
    off->SetEnabled(false);
    auto* on = engine::GameObject::Create("On")->AddComponent<engine::AudioListener>();
    EXPECT_EQ(engine::AudioListener::Find(), on);
}

}  // namespace
