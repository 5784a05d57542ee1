/*
 * Plays sound effects, music and ambience through audio sources created once in Awake, and steps
 * their fades in Update. Effects share a pool of channels used in rotation, while music and
 * ambience have two sources apiece, so that one track can leave while the next is prepared. A
 * fading request stores a target, a timer and a state; the Step methods then move volumes and
 * states frame by frame. Awake must run first, since it fills the tables and sources that the
 * other methods index, and Start then applies the player's saved switches.
 */
#include "presentation/audio/cAudioManager.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "core/Main.h"
#include "data/save/cSaveDataComponent_Player.h"
#include "data/save/cSaveDataPlayer.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioClipRequest.h"
#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSource.h"
#include "engine/objects/ComponentType.h"
#include "engine/objects/RecordFields.h"
#include "engine/objects/GameObject.h"
#include "engine/objects/Time.h"
#include "engine/utilities/Log.h"
#include "engine/utilities/Math.h"
#include "engine/utilities/Random.h"
#include "presentation/audio/cIngameSound.h"

using engine::AudioSource;
using engine::Mathf::Lerp;
using engine::Mathf::MoveTowards;
using Settings = cSaveDataComponent_Player;

// ---------------------------------------------------------------- configuration fields

using engine::Into;
using engine::ReadRecord;

// Reads one sound entry from JSON; the keys equal the member names. The three specialisations
// stand ahead of DeclareFields because C++ wants a specialisation declared before the first use
// that would instantiate it.
template <>
struct engine::JsonField<cAudioManager::cSoundClipInfo> {
    static bool Read(const nlohmann::json& j, cAudioManager::cSoundClipInfo& r, std::string& err) {
        return ReadRecord(j, err,
                          {{"name", Into(r.name)}, {"sound", Into(r.sound)}, {"filePath", Into(r.filePath)},
                           {"variantFilePaths", Into(r.variantFilePaths)}, {"looped", Into(r.looped)},
                           {"delay", Into(r.delay)}, {"UISound", Into(r.UISound)}, {"volume", Into(r.volume)}});
    }
};
template <>
struct engine::JsonField<cAudioManager::cMusicClipInfo> {
    static bool Read(const nlohmann::json& j, cAudioManager::cMusicClipInfo& r, std::string& err) {
        return ReadRecord(j, err,
                          {{"name", Into(r.name)}, {"music", Into(r.music)}, {"filePath", Into(r.filePath)},
                           {"looped", Into(r.looped)}, {"volume", Into(r.volume)}});
    }
};
// An ambience entry has no "looped" key: Awake creates both ambience sources as looping ones.
template <>
struct engine::JsonField<cAudioManager::cAmbientClipInfo> {
    static bool Read(const nlohmann::json& j, cAudioManager::cAmbientClipInfo& r, std::string& err) {
        return ReadRecord(j, err,
                          {{"name", Into(r.name)}, {"ambient", Into(r.ambient)}, {"filePath", Into(r.filePath)},
                           {"volume", Into(r.volume)}});
    }
};

// The strings are the names under which the configuration supplies these members, so renaming a
// member must leave its string alone. Tables that Awake derives from the three lists are not
// declared here.
void cAudioManager::DeclareFields(engine::FieldTable<cAudioManager>& f) {
    f.Add("m_AutoAttachToAudioListener", &cAudioManager::m_AutoAttachToAudioListener);
    f.Add("m_AudioChannels", &cAudioManager::m_AudioChannels);
    f.Add("m_MusicShouldFadeInOut", &cAudioManager::m_MusicShouldFadeInOut);
    f.Add("m_MusicFadeTime", &cAudioManager::m_MusicFadeTime);
    f.Add("m_SoundsList", &cAudioManager::m_SoundsList);
    f.Add("m_MusicList", &cAudioManager::m_MusicList);
    f.Add("m_AmbientList", &cAudioManager::m_AmbientList);
}

// ---------------------------------------------------------------- names

namespace {

// The name table runs NOT_SET, the ids 0..90 in order, COUNT: id i is entry i + 1.
constexpr const auto& kSoundEntries = engine::EnumNames<cAudioManager::eSound>::entries;
// The assertion catches a missing or surplus entry but not a changed order, on which SoundNameAt
// relies: id 0 must be entry 1. SoundNameAt has no range check of its own, so callers pass ids
// from 0 to kSoundCount - 1.
static_assert(std::size(kSoundEntries) == cAudioManager::kSoundCount + 2);
std::string_view SoundNameAt(int id) { return kSoundEntries[id + 1].name; }

// NaN fails both comparisons and therefore counts as invalid.
bool ValidVolume(float v) { return v >= 0.0f && v <= 1.0f; }

// Progress of a fade: a fade time of 0 or less completes at once.
float FadeProgress(float progress, float dt, float fadeTime) {
    // Progress is a share from 0 to 1, not seconds: with a fade time of 2, a frame of 0.5 seconds
    // adds 0.25. The upper clamp lets callers test for completion with >= 1 and keeps Lerp from
    // overshooting after a long frame.
    return fadeTime > 0.0f ? std::min(1.0f, progress + dt / fadeTime) : 1.0f;
}

}  // namespace

std::string_view cAudioManager::SoundName(eSound sound) {
    return sound > NOT_SET && sound < COUNT ? SoundNameAt(sound) : std::string_view();
}

// Compares whole names in id order. The loop covers real ids only, so the text "COUNT" gives
// NOT_SET just as an unknown name does.
cAudioManager::eSound cAudioManager::GetSound(std::string_view name) {
    for (int i = 0; i < kSoundCount; ++i)
        if (SoundNameAt(i) == name) return static_cast<eSound>(i);
    return NOT_SET;
}

// The lowest id whose name contains the text wins, so an ambiguous fragment depends on the order
// of the enum. An empty text is contained in every name and gives id 0.
cAudioManager::eSound cAudioManager::GetSoundContaining(std::string_view text) {
    for (int i = 0; i < kSoundCount; ++i)
        if (SoundNameAt(i).find(text) != std::string_view::npos) return static_cast<eSound>(i);
    return NOT_SET;
}

// ---------------------------------------------------------------- creation

cAudioManager::cAudioManager() {
    // Sounds without a list entry keep full volume; Awake overwrites the listed ones.
    m_SoundVolume.fill(1.0f);
}

namespace {

// The common checks of one configuration list: each entry's id is one of the `count` ids and
// listed once, it has a path and its volume lies in 0..1; `more` adds an entry's own checks.
// Entries whose id is NOT_SET are skipped when `skipNotSet`. The answer: which ids are listed.
template <class Record, class Id, class More>
std::vector<bool> CheckList(const std::vector<Record>& list, const char* listName, Id Record::*idField, int count,
                            bool skipNotSet, std::vector<std::string>& problems, More&& more) {
    std::vector<bool> seen(count, false);
    for (std::size_t i = 0; i < list.size(); ++i) {
        const Record& r = list[i];
        const int id = static_cast<int>(r.*idField);
        const std::string at = std::string(listName) + "[" + std::to_string(i) + "]: ";
        // An unassigned sound row is passed over before the range check, which would otherwise
        // report -1 as a foreign id.
        if (skipNotSet && id == -1) continue;
        if (id < 0 || id >= count) {
            problems.push_back(at + std::to_string(id) + " is not an id of this list");
            // The rest of the loop indexes `seen` with the id, so a foreign id must leave here.
            continue;
        }
        // A repeated id is reported but its other fields are still checked, so one pass shows the
        // problems of both rows.
        if (seen[id]) problems.push_back(at + engine::EnumToString(r.*idField) + " is listed twice");
        seen[id] = true;
        if (r.filePath.empty()) problems.push_back(at + "filePath is empty");
        if (!ValidVolume(r.volume)) problems.push_back(at + "volume must lie in 0..1");
        more(r, at);
    }
    return seen;
}

}  // namespace

// Gathers every problem found instead of stopping at the first, and changes nothing; Awake logs
// the result and then applies its own fallbacks.
std::vector<std::string> cAudioManager::CheckConfiguration() const {
    std::vector<std::string> problems;
    CheckList(m_SoundsList, "m_SoundsList", &cSoundClipInfo::sound, kSoundCount, true, problems,
              [&](const cSoundClipInfo& s, const std::string& at) {
                  // Written as a negated comparison so that NaN is reported too.
                  if (!(s.delay >= 0.0f)) problems.push_back(at + "delay must not be negative");
                  for (const std::string& v : s.variantFilePaths)
                      if (v.empty()) problems.push_back(at + "a variant path is empty");
              });
    const std::vector<bool> music = CheckList(m_MusicList, "m_MusicList", &cMusicClipInfo::music, kMusicCount, false,
                                              problems, [](const cMusicClipInfo&, const std::string&) {});
    // Music is all or nothing: an empty list is accepted, but once one track is listed each music
    // id needs an entry. Sounds and ambiences may be listed in part.
    if (!m_MusicList.empty())
        for (int id = 0; id < kMusicCount; ++id)
            if (!music[id]) problems.push_back("m_MusicList: no entry for " + engine::EnumToString(static_cast<eMusic>(id)));
    CheckList(m_AmbientList, "m_AmbientList", &cAmbientClipInfo::ambient, kAmbientCount, false, problems,
              [](const cAmbientClipInfo&, const std::string&) {});
    if (m_AudioChannels < 1) problems.push_back("m_AudioChannels must be at least 1");
    return problems;
}

// Builds the run-time state in a fixed order: lookup tables from the lists, then the sources, then
// the clips. Configuration problems are logged without stopping the start, so the steps below have
// to cope with bad rows themselves.
void cAudioManager::Awake() {
    Main::AudioManager = this;
    Main::ClassInitialised(this);
    for (const std::string& problem : CheckConfiguration()) engine::Log::Error("cAudioManager: " + problem);
    // At least one channel is created whatever the configuration says; the sizes of the channel
    // arrays below follow from this value.
    m_AudioChannels = std::max(1, m_AudioChannels);

    // The tables by id; the first entry of an id counts.
    std::array<const cSoundClipInfo*, kSoundCount> soundInfo{};
    // soundInfo points into m_SoundsList, which must not be changed until the bank has been filled
    // from it further down.
    for (const cSoundClipInfo& s : m_SoundsList) {
        // The range test comes first because the last condition indexes the table with the id.
        // That condition keeps the first row of a repeated id.
        if (s.sound <= NOT_SET || s.sound >= COUNT || soundInfo[s.sound]) continue;
        soundInfo[s.sound] = &s;
        m_SoundIsLooped[s.sound] = s.looped;
        // A volume outside 0..1 falls back to 1 rather than being clamped, so 1.5 and -0.2 both
        // play at full volume.
        m_SoundVolume[s.sound] = ValidVolume(s.volume) ? s.volume : 1.0f;
        if (s.delay > 0.0f) m_SoundIsDelayed[s.sound] = s.delay;
        m_SoundIsUsedInUI[s.sound] = s.UISound;
    }
    for (const cMusicClipInfo& m : m_MusicList) {
        const int id = static_cast<int>(m.music);
        // The entry is copied into the table, so later lookups do not depend on the list.
        if (id >= 0 && id < kMusicCount && !m_MusicClipInfo[id]) m_MusicClipInfo[id] = m;
    }
    for (const cAmbientClipInfo& a : m_AmbientList) {
        const int id = static_cast<int>(a.ambient);
        if (id >= 0 && id < kAmbientCount && !m_AmbientClipInfo[id]) m_AmbientClipInfo[id] = a;
    }

    // The sources: every channel, the ambience and the music are created once, here.
    engine::GameObject& object = gameObject();
    // Play-on-awake is turned off because the sources are created before they have a clip; they
    // start when a play method says so.
    const auto makeSource = [&object](bool loop, bool bypassReverb) {
        AudioSource* source = object.AddComponent<AudioSource>();
        source->setPlayOnAwake(false);
        source->setLoop(loop);
        source->setBypassReverbZones(bypassReverb);
        return engine::ObjectRef<AudioSource>(source);
    };
    m_Channels.clear();
    for (int i = 0; i < m_AudioChannels; ++i) m_Channels.push_back(makeSource(false, false));
    // COUNT is the label of a channel that carries no sound. The label and pause arrays run
    // parallel to m_Channels and must keep the same length.
    m_SoundsPlayedOnChannel.assign(m_AudioChannels, COUNT);
    m_ChannelAudioPaused.assign(m_AudioChannels, false);
    m_SoundsToFadeOut.reserve(m_AudioChannels);
    m_SoundsToFade.reserve(m_AudioChannels);
    for (auto& ambient : m_Ambient) {
        ambient = makeSource(true, false);
        // Ambience and music are detached from the listener's volume, which leaves it acting on
        // the effect channels alone.
        ambient->setIgnoreListenerVolume(true);
    }
    for (auto& music : m_MusicSource) {
        // Music sources start out not looping, since looping is a property of the track and is set
        // when one is assigned. They also bypass reverb zones.
        music = makeSource(false, true);
        music->setIgnoreListenerVolume(true);
    }

    // The sound bank, in id order, then the music.
    for (int id = 0; id < kSoundCount; ++id) {
        const cSoundClipInfo* info = soundInfo[id];
        // An unlisted sound keeps its default bank entry without a clip.
        if (!info) continue;
        cSoundData& data = m_SoundsLoaded[id];
        data.m_Type = static_cast<eSound>(id);
        data.m_bLoop = info->looped;
        data.m_AudioClip = engine::AudioClip::Load(info->filePath);  // a missing clip is reported when played
        for (const std::string& path : info->variantFilePaths) {
            // A variant that fails to load is left out, and the later ones move up. With three
            // paths of which the second is missing, variant 2 then plays the third path.
            if (auto clip = engine::AudioClip::Load(path))
                data.m_AudioClipVariants.push_back(std::move(clip));
            else
                engine::Log::Error("Could not load sound " + std::string(SoundName(data.m_Type)) +
                                   ". Missing file at path: Assets/Resources/" + path);
        }
        data.delay = m_SoundIsDelayed[id];
        data.volume = m_SoundVolume[id];
    }
    // Clips are loaded up front, so a music switch has its clip at hand; ambience clips are loaded
    // on request instead.
    for (int id = 0; id < kMusicCount; ++id)
        if (m_MusicClipInfo[id]) m_Musiclips[id] = engine::AudioClip::Load(m_MusicClipInfo[id]->filePath);
}

// Runs after Awake because the toggles act on the sources created there. Without a save record the
// switches keep the values they have.
void cAudioManager::Start() {
    // The player's switches (through the toggles, should anything have started already).
    if (auto* record = Main::SaveDataPlayer()) {
        // The save holds "disabled" settings, so each is inverted. A toggle is called only on a
        // difference, which avoids stopping or restarting anything when the switch already agrees.
        const bool music = !record->GetPlayerSetting(Settings::PLAYER_HAS_DISBLED_AUDIO);
        const bool sounds = !record->GetPlayerSetting(Settings::PLAYER_HAS_DISBLED_SFX);
        if (music != m_bMusicEnabled) ToggleMusicGlobal(music);
        if (sounds != m_bSoundEnabled) ToggleSoundsGlobal(sounds);
    }
    if (!m_AutoAttachToAudioListener) return;
    engine::AudioListener* listener = engine::AudioListener::Find();
    if (!listener) {
        engine::Log::Error("There is no Audio Listener in the scene!");
        return;
    }
    // Keeping no world position and zeroing the local one puts the manager exactly at the
    // listener, and it moves along with it from then on.
    transform().SetParent(&listener->transform(), false);
    transform().setLocalPosition(engine::Vector3::zero());
}

// Gives null for an index outside the pool, so callers check the pointer instead of the range.
AudioSource* cAudioManager::Channel(int index) const {
    return index >= 0 && index < static_cast<int>(m_Channels.size()) ? m_Channels[index].get() : nullptr;
}
// The mask wraps the index to 0 or 1, so callers ask for the other source with index + 1: from
// source 1, 2 & 1 is 0. AmbientSource works in the same way.
AudioSource* cAudioManager::MusicSource(int index) const { return m_MusicSource[index & 1].get(); }
AudioSource* cAudioManager::AmbientSource(int index) const { return m_Ambient[index & 1].get(); }

// ---------------------------------------------------------------- sound effects

void cAudioManager::TryPlaySound(eSound sound, std::optional<float> delay, bool allowDuplicates, int variant,
                                 bool bypassReverb, float fPitch, std::optional<float> volume, bool bFadeIn) {
    // An id outside the bank is given this empty entry, which has no clip, so it ends in the error
    // below instead of indexing out of range.
    static const cSoundData kNone;
    const bool known = sound > NOT_SET && sound < COUNT;
    const cSoundData& data = known ? m_SoundsLoaded[sound] : kNone;
    // A label alone does not prove that a sound is still heard, because it stays after a one-shot
    // has ended; hence the isPlaying test. A sound that StopSound is fading out has already lost
    // its label and does not block a new start.
    if (!allowDuplicates) {
        for (std::size_t c = 0; c < m_Channels.size(); ++c)
            if (m_SoundsPlayedOnChannel[c] == sound && m_Channels[c] && m_Channels[c]->isPlaying()) return;
    }
    const std::shared_ptr<engine::AudioClip>* clip = &data.m_AudioClip;
    const int n = static_cast<int>(data.m_AudioClipVariants.size());
    // Variant 0 asks for the main clip, -1 for a random pick and other values for that variant,
    // counted from 1. With three variants, pick 2 is entry 1 of the vector, and a pick of 0 or
    // above 3 keeps the main clip.
    if (n > 0 && variant != 0) {
        const int pick = variant == -1 ? engine::Random::SoundRange(0, n + 1) : variant;
        if (pick >= 1 && pick <= n) clip = &data.m_AudioClipVariants[pick - 1];
    }
    if (!*clip) {
        engine::Log::Error("Trying to play sound which was not loaded properly -> " +
                           (known ? std::string(SoundName(sound)) : std::to_string(sound)) + ". Check sounds list.");
        return;
    }
    // A delay passed by the caller wins, even one of 0, which thereby cancels the configured
    // delay.
    std::optional<float> startDelay = delay;
    if (!startDelay && data.delay > 0.0f) startDelay = data.delay;
    // The caller's volume scales the configured one: 0.5 on a sound configured at 0.8 plays at
    // 0.4.
    const float fVolume = volume ? data.volume * *volume : data.volume;
    // This line is reached with a clip, hence with a known id, which is what makes indexing
    // m_SoundIsLooped valid.
    PlaySound(*clip, sound, m_SoundIsLooped[sound], startDelay, fVolume, bypassReverb, fPitch, bFadeIn);
}

void cAudioManager::PlaySound(const std::shared_ptr<engine::AudioClip>& soundToPlay, eSound sound, bool bLoop,
                              std::optional<float> delay, float fVolume, bool bBypassReverb, float fPitch,
                              bool bFadeIn) {
    const int count = static_cast<int>(m_Channels.size());
    if (count == 0) return;
    const auto playing = [this](int c) { return Channel(c) && Channel(c)->isPlaying(); };
    const auto looping = [this](int c) { return Channel(c) && Channel(c)->loop(); };
    // The cursor's channel, unless it carries a playing loop: then the next idle channel, or
    // when every channel is busy the next one that does not loop (the cursor's own when all do).
    int c = m_NextFreeChannel % count;
    // A one-shot on the cursor's channel is simply replaced, while a playing loop starts a search.
    // With four channels, the cursor on a loop at 1, channel 2 busy and 3 idle, the sound goes to
    // 3 and the cursor moves on to 0.
    if (looping(c) && playing(c)) {
        const int start = c;
        // After `count` busy channels the walk is back at its start, so the test below tells
        // "found an idle one" from "none idle".
        for (int i = 0; i < count && playing(c); ++i) c = (c + 1) % count;
        if (playing(c)) {
            c = start;
            // The walk begins one past the cursor and takes `count` steps, so when every channel
            // loops it ends on the cursor's own channel, whose loop is then replaced.
            for (int i = 0; i < count; ++i) {
                c = (c + 1) % count;
                if (!looping(c)) break;
            }
        }
    }
    AudioSource* channel = Channel(c);
    m_NextFreeChannel = (c + 1) % count;
    if (!channel) return;
    // The channel's earlier sound may still have been fading: the new one is not.
    ForgetChannelFades(c);
    if (channel->isPlaying() && m_bSoundEnabled) channel->Stop();
    // The label is written even with sounds switched off, together with the clip and the loop
    // flag; only the playing is left out.
    m_SoundsPlayedOnChannel[c] = sound;
    // A channel reused during a pause loses its pause mark, so the later unpause does not touch
    // the new sound.
    m_ChannelAudioPaused[c] = false;
    channel->setClip(soundToPlay);
    if (m_bSoundEnabled) {
        channel->setVolume(fVolume);
        // The full volume becomes the fade target, then the channel is silenced, and
        // StepChannelFades raises it. This relies on the old fades having been dropped above: a
        // leftover fade-out would pull the new sound down and stop it.
        if (bFadeIn) {
            FadeChannel(c, fVolume);
            channel->setVolume(0.0f);
        }
        channel->setBypassReverbZones(bBypassReverb);
        channel->setPitch(fPitch);
        if (delay)
            channel->PlayDelayed(*delay);
        else
            channel->Play();
    }
    channel->setLoop(bLoop);
}

// Both lists hold channel numbers; despite its name, the `sound` member of sSoundFade is a channel
// index too. Fades therefore belong to a channel and not to a sound, and must be dropped when the
// channel is given another sound.
void cAudioManager::ForgetChannelFades(int channel) {
    std::erase(m_SoundsToFadeOut, channel);
    std::erase_if(m_SoundsToFade, [channel](const sSoundFade& f) { return f.sound == channel; });
}

// A channel has at most one pending volume fade: a new target replaces the pending one (the
// volume goes on from where it is), so the latest request wins.
void cAudioManager::FadeChannel(int channel, float volume) {
    for (sSoundFade& fade : m_SoundsToFade)
        if (fade.sound == channel) {
            fade.volume = volume;
            return;
        }
    m_SoundsToFade.push_back(sSoundFade{volume, channel});
}

// Acts on every channel that carries the sound. With a fade the channel keeps playing until
// StepChannelFades has brought it to zero, but its label goes at once, so IsSoundPlaying no longer
// finds it.
void cAudioManager::StopSound(eSound sound, bool bFadeOut) {
    if (!InBank(sound)) return;
    for (std::size_t c = 0; c < m_Channels.size(); ++c) {
        if (m_SoundsPlayedOnChannel[c] != sound) continue;
        const int channel = static_cast<int>(c);
        if (bFadeOut) {
            // A pending volume change would work against the fade-out in the same frame, so it is
            // removed first.
            std::erase_if(m_SoundsToFade, [channel](const sSoundFade& f) { return f.sound == channel; });
            // A second entry for the same channel would make it fade at double speed.
            if (std::find(m_SoundsToFadeOut.begin(), m_SoundsToFadeOut.end(), channel) == m_SoundsToFadeOut.end())
                m_SoundsToFadeOut.push_back(channel);
        } else if (AudioSource* source = Channel(channel)) {
            source->Stop();
            // The loop flag is cleared so that the channel search in PlaySound no longer takes the
            // channel for a loop.
            source->setLoop(false);
        }
        m_SoundsPlayedOnChannel[c] = COUNT;
    }
}

void cAudioManager::StopAllSounds() {
    for (std::size_t c = 0; c < m_Channels.size(); ++c) {
        // Clearing the pause marks keeps a later unpause from resuming sounds that were stopped
        // here.
        m_ChannelAudioPaused[c] = false;
        if (m_SoundsPlayedOnChannel[c] != COUNT && m_Channels[c]) m_Channels[c]->Stop();
    }
}

bool cAudioManager::IsSoundPlaying(eSound sound) const {
    if (!InBank(sound)) return false;
    for (std::size_t c = 0; c < m_Channels.size(); ++c)
        if (m_SoundsPlayedOnChannel[c] == sound) return m_Channels[c] && m_Channels[c]->isPlaying();
    return false;
}

// The volume is a factor on the configured one, not on the present one, so repeated calls do not
// add up: 0.5 on a sound configured at 0.8 heads for 0.4 each time. The change is gradual, through
// StepChannelFades. Channels being faded out have lost their label and are not affected.
void cAudioManager::ChangeSoundVolume(eSound sound, float volume) {
    if (!InBank(sound)) return;
    for (std::size_t c = 0; c < m_Channels.size(); ++c)
        if (m_SoundsPlayedOnChannel[c] == sound) FadeChannel(static_cast<int>(c), m_SoundVolume[sound] * volume);
}

// Counts the loaded extra variants without the main clip, so 0 means that the main clip is the
// only choice.
int cAudioManager::GetSoundVariationCount(eSound sound) const {
    return InBank(sound) ? static_cast<int>(m_SoundsLoaded[sound].m_AudioClipVariants.size()) : 0;
}

// ---------------------------------------------------------------- music

bool cAudioManager::MusicAtRest(eMusic music) const {
    const AudioSource* current = MusicSource(m_CurrentMusicSource);
    return music == m_CurrentMusic && current && current->clip() && current->isPlaying() &&
           current->volume() != 0.0f && m_MusicSwitchState == eMusicSwitchState::DONE;
}

void cAudioManager::PlayMusic(eMusic music) {
    if (MusicAtRest(music)) return;
    // With no music clip loaded the request is dropped and the music state stays untouched.
    if (std::none_of(m_Musiclips.begin(), m_Musiclips.end(), [](const auto& clip) { return clip != nullptr; })) return;
    if (!m_MusicShouldFadeInOut)
        SwitchMusicAtOnce(music);
    else
        FadeMusicTo(music, m_MusicFadeTime, true);
}

// The fade time given here takes the place of the configured fade settings, and 0 or less means an
// instant switch.
void cAudioManager::PlayMusic(eMusic music, float fFadeTime) {
    if (MusicAtRest(music)) return;
    if (fFadeTime <= 0.0f)
        SwitchMusicAtOnce(music);
    else
        FadeMusicTo(music, fFadeTime, false);
}

// The instant switch puts the new track on the source that was current at the call, and that
// source stays the current one. Whatever the other source held (the next track of a fade
// that was under way) is stopped and cleared, and the music machine rests in DONE: the new
// call replaces the fade in progress.
void cAudioManager::SwitchMusicAtOnce(eMusic music) {
    AudioSource* current = MusicSource(m_CurrentMusicSource);
    AudioSource* other = MusicSource(m_CurrentMusicSource + 1);
    if (!current) return;
    const int id = static_cast<int>(music);
    const bool known = id >= 0 && id < kMusicCount;
    if (current->clip() && m_bMusicEnabled) current->Stop();
    // The track is remembered even while music is switched off, because ToggleMusicGlobal starts
    // m_CurrentMusic when it is switched on.
    m_CurrentMusic = music;
    current->setClip(known ? m_Musiclips[id] : nullptr);
    current->setLoop(known && m_MusicClipInfo[id] && m_MusicClipInfo[id]->looped);
    current->setVolume(known && m_MusicClipInfo[id] ? m_MusicClipInfo[id]->volume : 1.0f);
    if (m_bMusicEnabled) current->Play();
    if (other) other->setClip(nullptr);
    m_MusicSwitchState = eMusicSwitchState::DONE;
}

// Prepares a fade and leaves the stepping to StepMusic. An id outside the table gives a null clip,
// no looping and volume 1. bKeepSilence makes a NOT_SET request do nothing when no music is
// playing.
void cAudioManager::FadeMusicTo(eMusic music, float fFadeTime, bool bKeepSilence) {
    AudioSource* current = MusicSource(m_CurrentMusicSource);
    if (!current) return;
    const int id = static_cast<int>(music);
    const bool known = id >= 0 && id < kMusicCount;
    const std::shared_ptr<engine::AudioClip> clip = known ? m_Musiclips[id] : nullptr;
    const bool looped = known && m_MusicClipInfo[id] && m_MusicClipInfo[id]->looped;
    const float volume = known && m_MusicClipInfo[id] ? m_MusicClipInfo[id]->volume : 1.0f;
    if (!current->clip() || !current->isPlaying()) {
        // From silence: the track fades in on the current source.
        if (bKeepSilence && music == eMusic::NOT_SET) return;
        current->setClip(clip);
        current->setLoop(looped);
        current->setVolume(0.0f);
        m_CurrentMusic = music;
        m_fCurrentMusicFadeTime = fFadeTime;
        if (m_bMusicEnabled) current->Play();
        m_MusicSwitchState = eMusicSwitchState::FADE_IN;
        m_fMusicFadeStartVolume = 0.0f;
        m_fMusicFadeEndVolume = volume;
        m_fMusicFadeTimer = 0.0f;
        return;
    }
    // Over a playing track: it fades out, then the new one fades in on the other source.
    m_fCurrentMusicFadeTime = fFadeTime;
    // The next track waits on the other source, silent and not yet started; StepMusic starts it
    // when the old one has gone. A request during the fade-out overwrites this clip, so the latest
    // track is the one that follows.
    if (AudioSource* other = MusicSource(m_CurrentMusicSource + 1)) {
        other->setClip(clip);
        other->setLoop(looped);
        other->setVolume(0.0f);
    }
    m_MusicSwitchState = eMusicSwitchState::FADE_OUT_THEN_IN;
    // Starting from the actual volume avoids a jump when the current track was itself still
    // fading.
    m_fMusicFadeStartVolume = current->volume();
    m_fMusicFadeTimer = 0.0f;
    m_fMusicFadeEndVolume = volume;
    m_CurrentMusic = music;
}

// Appends without starting anything; StepQueue takes entries in order of arrival. The entry is
// marked to use its own fade time instead of the configured one.
void cAudioManager::QueueMusic(eMusic music, float fFadeTime, std::optional<float> fFadeAfter) {
    m_MusicQueue.push_back(sQueue{music, true, fFadeTime, false, fFadeAfter});
}

// A fade-out leaves the stop to StepMusic, while 0 or less stops at once. Unless the queue is
// cleared, its next entry starts as soon as the music has come to rest, so stopping can also serve
// to skip to the next track.
void cAudioManager::StopMusic(float fFadeOutTime, bool clearQueue) {
    if (AudioSource* current = MusicSource(m_CurrentMusicSource)) {
        if (fFadeOutTime > 0.0f) {
            m_MusicSwitchState = eMusicSwitchState::FADE_OUT;
            m_fCurrentMusicFadeTime = fFadeOutTime;
            m_fMusicFadeStartVolume = current->volume();
            m_fMusicFadeTimer = 0.0f;
        } else {
            current->Stop();
            m_MusicSwitchState = eMusicSwitchState::DONE;
        }
    }
    if (clearQueue) ClearQueue();
}

void cAudioManager::StopMusic() {
    StopMusic(m_MusicShouldFadeInOut && m_MusicFadeTime > 0.0f ? m_MusicFadeTime : 0.0f, false);
}

void cAudioManager::StepMusic(float dt) {
    // With music switched off a fade stands still and keeps its progress.
    if (!m_bMusicEnabled || m_MusicSwitchState == eMusicSwitchState::DONE) return;
    AudioSource* current = MusicSource(m_CurrentMusicSource);
    if (!current) return;
    // The same fade time serves each half of a change of track: with 1 second the old track takes
    // one second to fall and the new one another second to rise.
    m_fMusicFadeTimer = FadeProgress(m_fMusicFadeTimer, dt, m_fCurrentMusicFadeTime);
    const bool done = m_fMusicFadeTimer >= 1.0f;
    switch (m_MusicSwitchState) {
        case eMusicSwitchState::FADE_OUT_THEN_IN:
            current->setVolume(Lerp(m_fMusicFadeStartVolume, 0.0f, m_fMusicFadeTimer));
            if (done) {
                current->Stop();
                // The sources change roles only after the old track has stopped. The timer must go
                // back to 0 in the same step, or the fade-in would count as finished in the next
                // frame.
                m_CurrentMusicSource = (m_CurrentMusicSource + 1) & 1;
                m_fMusicFadeTimer = 0.0f;
                m_fMusicFadeStartVolume = 0.0f;
                m_MusicSwitchState = eMusicSwitchState::FADE_IN;
                if (AudioSource* next = MusicSource(m_CurrentMusicSource); next && m_bMusicEnabled) next->Play();
            }
            break;
        case eMusicSwitchState::FADE_IN:
            current->setVolume(Lerp(m_fMusicFadeStartVolume, m_fMusicFadeEndVolume, m_fMusicFadeTimer));
            if (done) m_MusicSwitchState = eMusicSwitchState::DONE;
            break;
        case eMusicSwitchState::FADE_OUT:
            current->setVolume(Lerp(m_fMusicFadeStartVolume, 0.0f, m_fMusicFadeTimer));
            // Here nothing follows: the sources keep their roles, and DONE lets the queue move on.
            if (done) {
                current->Stop();
                m_MusicSwitchState = eMusicSwitchState::DONE;
            }
            break;
        case eMusicSwitchState::DONE: break;
    }
}

void cAudioManager::StepQueue() {
    // Queued music waits for a running fade, so it cannot replace a track that is still coming in.
    if (m_MusicQueue.empty() || m_MusicSwitchState != eMusicSwitchState::DONE) return;
    // A copy, because the entry is erased before its values are used.
    const sQueue next = m_MusicQueue.front();
    const AudioSource* current = MusicSource(m_CurrentMusicSource);
    // Without m_fFadeAfter the next track waits until the current one stops, which a looping track
    // does not do by itself. With a value of 30 it takes over once the playing position is past 30
    // seconds.
    const bool startNow = !current || !current->isPlaying() ||
                          (next.m_fFadeAfter && current->time() > *next.m_fFadeAfter);
    if (!startNow) return;
    m_MusicQueue.erase(m_MusicQueue.begin());
    if (next.m_bOverrideFade)
        PlayMusic(next.m_Music, next.m_fFadeTime);
    else
        PlayMusic(next.m_Music);
}

// ---------------------------------------------------------------- per frame

void cAudioManager::Update() {
    // Unscaled time keeps fades running while the game's time scale is 0, as on a pause screen.
    const float dt = engine::Time::unscaledDeltaTime();
    // Ambience is left where it is while sounds are paused, since its source is paused as well.
    // Music and channel fades go on.
    if (!m_bSoundsPaused) StepAmbience(dt);
    StepMusic(dt);
    StepChannelFades(dt);
    // Runs after StepMusic so that a fade ending in this frame lets the queued track start in the
    // same frame.
    StepQueue();
}

// Moves the volumes at a fixed rate per second, so the duration depends on the distance: a quiet
// sound is gone sooner than a loud one. The predicates change the sources as they run and answer
// true when an entry is finished and can be erased.
void cAudioManager::StepChannelFades(float dt) {
    std::erase_if(m_SoundsToFadeOut, [&](int c) {
        AudioSource* source = Channel(c);
        if (!source) return true;
        source->setVolume(std::max(0.0f, source->volume() - kChannelFadeRate * dt));
        if (source->volume() > 0.0f) return false;
        source->Stop();
        source->setLoop(false);
        m_SoundsPlayedOnChannel[c] = COUNT;
        return true;
    });
    std::erase_if(m_SoundsToFade, [&](const sSoundFade& fade) {
        AudioSource* source = Channel(fade.sound);
        if (!source) return true;
        source->setVolume(MoveTowards(source->volume(), fade.volume, kChannelFadeRate * dt));
        // The comparison is tolerant, and the next line then sets the exact target so that no
        // rounding remainder stays behind.
        if (!engine::Mathf::Approximately(source->volume(), fade.volume)) return false;
        source->setVolume(fade.volume);
        return true;
    });
}

// ---------------------------------------------------------------- switches and pause

void cAudioManager::ToggleMusicGlobal(bool bEnabled) {
    const bool was = m_bMusicEnabled;
    // The switch must be set before PlayMusic is called, because the play methods start a source
    // only when music is on. The sources were stopped at switch-off, so the remembered track
    // starts from silence.
    m_bMusicEnabled = bEnabled;
    if (bEnabled && !was) {
        PlayMusic(m_CurrentMusic);
    } else if (!bEnabled && was) {
        for (int i = 0; i < 2; ++i)
            if (AudioSource* source = MusicSource(i); source && source->clip()) source->Stop();
    }
}

void cAudioManager::ToggleSoundsGlobal(bool bEnabled) {
    if (m_bSoundEnabled && !bEnabled) {
        // Removing the labels makes the stopped sounds count as gone: switching sounds on again
        // does not bring them back. Ambience differs, as its active source is started again below.
        for (std::size_t c = 0; c < m_Channels.size(); ++c) {
            if (m_Channels[c] && m_Channels[c]->clip()) m_Channels[c]->Stop();
            m_SoundsPlayedOnChannel[c] = COUNT;
        }
    }
    m_bSoundEnabled = bEnabled;
    for (const auto& sound : m_IngameSounds)
        if (sound) sound->SetSoundEnabled(bEnabled);
    if (AudioSource* active = AmbientSource(m_nActiveAmbient)) {
        if (bEnabled)
            active->Play();
        else
            active->Stop();
    }
}

// Pauses effects, in-game sounds and ambience, but leaves music and sounds marked for the UI
// playing, so that menus stay audible.
void cAudioManager::PauseIngameSounds(bool bPaused) {
    if (!m_bSoundEnabled) return;
    for (const auto& sound : m_IngameSounds)
        if (sound) sound->SetSoundPaused(bPaused);
    AudioSource* ambient = m_CurrentAmbient ? AmbientSource(m_nActiveAmbient) : nullptr;
    if (bPaused) {
        if (ambient) ambient->Pause();
        for (std::size_t c = 0; c < m_Channels.size(); ++c) {
            AudioSource* source = m_Channels[c].get();
            const eSound sound = m_SoundsPlayedOnChannel[c];
            const bool ui = sound > NOT_SET && sound < COUNT && m_SoundIsUsedInUI[sound];
            // Only channels that are playing at this moment receive a mark, so the unpause resumes
            // exactly those and does not start a finished sound.
            if (!source || !source->isPlaying() || ui) continue;
            m_ChannelAudioPaused[c] = true;
            source->Pause();
        }
    } else {
        if (ambient) ambient->UnPause();
        for (std::size_t c = 0; c < m_Channels.size(); ++c) {
            if (!m_ChannelAudioPaused[c]) continue;
            m_ChannelAudioPaused[c] = false;
            if (m_Channels[c]) m_Channels[c]->UnPause();
        }
    }
    // The event is raised on a real change only, after the sources have been handled and the flag
    // set, so listeners already see the new state.
    if (m_bSoundsPaused != bPaused) {
        m_bSoundsPaused = bPaused;
        onPauseChanged.Raise(bPaused);
    }
}

void cAudioManager::RegisterInGameSound(cIngameSound* sound) {
    if (sound) m_IngameSounds.emplace_back(sound);
}

// ---------------------------------------------------------------- ambience

cAudioManager::eAmbient cAudioManager::GetAmbient(Enums::eIsland island) {
    const int i = static_cast<int>(island);
    return i >= 0 && i < kAmbientCount ? static_cast<eAmbient>(i) : eAmbient::NOT_SET;
}

void cAudioManager::ChangeAmbient(eAmbient newAmbient, float fFadeTime, eAmbientTransitionType transitionType) {
    // NOT_SET drops the current entry and a pending load. FADE_OUT then clears the sources that
    // hold a clip and ends in DONE, because no entry is current.
    if (newAmbient == eAmbient::NOT_SET) {
        m_nActiveAmbient = 0;
        m_CurrentAmbient.reset();
        m_AmbientRequest.reset();
        m_AmbientSwitchState = eAmbientSwitchState::FADE_OUT;
        m_fAmbientFadeTimer = 0.0f;
        m_fAmbientStartVolume = 0.0f;
        m_fCurrentAmbientFadeTime = fFadeTime;
        return;
    }
    // The current entry is set at the time of the request, so repeating a request while its clip
    // is loading does not start the load again.
    if (newAmbient == CurrentAmbient()) return;
    const int id = static_cast<int>(newAmbient);
    if (id < 0 || id >= kAmbientCount || !m_AmbientClipInfo[id]) {
        engine::Log::Error("Trying to play an ambience which is not in the ambient list -> " +
                           engine::EnumToString(newAmbient));
        return;
    }
    if (m_CurrentAmbient) {
        // A cross-fade runs at the fixed kAmbientCrossFadeRate and does not use fFadeTime. The
        // other transition fades the old loop out over fFadeTime, then passes through RELOAD and
        // FADE_IN.
        if (transitionType == eAmbientTransitionType::CROSS_FADE) {
            m_AmbientSwitchState = eAmbientSwitchState::CROSS_FADE;
        } else {
            m_fCurrentAmbientFadeTime = fFadeTime;
            m_AmbientSwitchState = eAmbientSwitchState::FADE_OUT;
            m_fAmbientFadeTimer = 0.0f;
            // Must be read before m_CurrentAmbient is replaced below, since it is the volume of
            // the outgoing ambience.
            m_fAmbientStartVolume = m_CurrentAmbient->volume;
        }
    } else {
        m_AmbientSwitchState = eAmbientSwitchState::RELOAD;
        m_fAmbientFadeTimer = 0.0f;
        m_fAmbientStartVolume = 0.0f;
    }
    // The load starts right away and runs alongside the fade-out, which shortens or removes the
    // wait in RELOAD.
    m_AmbientRequest = engine::AudioClip::LoadAsync(m_AmbientClipInfo[id]->filePath);  // replaces a pending one
    m_CurrentAmbient = m_AmbientClipInfo[id];
}

void cAudioManager::StopAmbient(float fFadeOutTime) {
    m_fCurrentAmbientFadeTime = fFadeOutTime;
    m_CurrentAmbient.reset();
    m_AmbientRequest.reset();
    m_AmbientSwitchState = eAmbientSwitchState::FADE_OUT;
    m_fAmbientFadeTimer = 0.0f;
    const AudioSource* active = AmbientSource(m_nActiveAmbient);
    const AudioSource* other = AmbientSource(m_nActiveAmbient + 1);
    // Takes the active source if it holds a clip and the other one if not, the same choice that
    // StepAmbience makes, so the start volume belongs to the source that will be faded.
    const AudioSource* from = active && active->clip() ? active : other;
    m_fAmbientStartVolume = from ? from->volume() : 0.0f;
}

void cAudioManager::ClearAmbientSource(AudioSource& source) {
    if (m_bSoundEnabled) source.Stop();
    // The unload needs the clip, so it comes before the source lets go of it.
    if (source.clip()) engine::AudioClip::Unload(*source.clip());
    source.setClip(nullptr);
}

// A load that failed is logged; no ambience is current afterwards. Whatever still sounds
// fades out at the pace it was going (a cross-fade's 0.5 units per second), then DONE.
void cAudioManager::AmbienceLoadFailed() {
    // The message is built first because both members it reads are reset just below.
    engine::Log::Error("Could not load ambience " + engine::EnumToString(CurrentAmbient()) +
                       ". Missing file at path: Assets/Resources/" +
                       (m_AmbientRequest ? m_AmbientRequest->path() : std::string()));
    m_CurrentAmbient.reset();
    m_AmbientRequest.reset();
    const AudioSource* active = AmbientSource(m_nActiveAmbient);
    m_fAmbientStartVolume = active && active->clip() ? active->volume() : 0.0f;
    // Turns the fixed rate into a duration: from volume 0.8 at 0.5 per second the fade takes 1.6
    // seconds. When nothing sounds the result is 0, which FadeProgress treats as complete at once.
    m_fCurrentAmbientFadeTime = m_fAmbientStartVolume / kAmbientCrossFadeRate;
    m_fAmbientFadeTimer = 0.0f;
    m_AmbientSwitchState = eAmbientSwitchState::FADE_OUT;
}

// Advances the ambience by one step. Only one state is handled per call, so a new state takes
// effect in the next frame.
void cAudioManager::StepAmbience(float dt) {
    AudioSource* active = AmbientSource(m_nActiveAmbient);
    AudioSource* other = AmbientSource(m_nActiveAmbient + 1);
    if (!active || !other) return;
    switch (m_AmbientSwitchState) {
        case eAmbientSwitchState::FADE_OUT: {
            m_fAmbientFadeTimer = FadeProgress(m_fAmbientFadeTimer, dt, m_fCurrentAmbientFadeTime);
            // After a cross-fade was cut short both sources may hold a clip. The active one goes
            // first; the timer stays at 1, so the other is silenced and cleared in the following
            // step.
            AudioSource* fading = active->clip() ? active : other->clip() ? other : nullptr;
            if (fading) {
                fading->setVolume(Lerp(m_fAmbientStartVolume, 0.0f, m_fAmbientFadeTimer));
                if (m_fAmbientFadeTimer >= 1.0f) ClearAmbientSource(*fading);
            } else {
                // With both sources empty, the current entry decides between loading the next
                // ambience and coming to rest.
                m_AmbientSwitchState = m_CurrentAmbient ? eAmbientSwitchState::RELOAD : eAmbientSwitchState::DONE;
            }
            break;
        }
        case eAmbientSwitchState::RELOAD: {
            // Waits here over as many frames as the load takes, without blocking.
            if (m_AmbientRequest && !m_AmbientRequest->isDone()) break;
            if (!m_AmbientRequest || !m_AmbientRequest->asset() || !m_CurrentAmbient) {
                AmbienceLoadFailed();
                m_AmbientSwitchState = eAmbientSwitchState::DONE;
                break;
            }
            active->setClip(m_AmbientRequest->asset());
            active->setVolume(0.0f);
            if (m_bSoundEnabled) active->Play();
            m_AmbientRequest.reset();
            m_fAmbientFadeTimer = 0.0f;
            m_fAmbientStartVolume = 0.0f;
            // The rise takes the configured music fade time; the fade time passed to ChangeAmbient
            // governs the fall of the old loop.
            m_fCurrentAmbientFadeTime = m_MusicFadeTime;
            m_AmbientSwitchState = eAmbientSwitchState::FADE_IN;
            break;
        }
        case eAmbientSwitchState::FADE_IN: {
            m_fAmbientFadeTimer = FadeProgress(m_fAmbientFadeTimer, dt, m_fCurrentAmbientFadeTime);
            const float target = m_CurrentAmbient ? m_CurrentAmbient->volume : 0.0f;
            active->setVolume(Lerp(m_fAmbientStartVolume, target, m_fAmbientFadeTimer));
            if (m_fAmbientFadeTimer >= 1.0f) m_AmbientSwitchState = eAmbientSwitchState::DONE;
            break;
        }
        case eAmbientSwitchState::CROSS_FADE: {
            // The clip is attached in one step and the volumes start to move in the next. Until
            // the load is done, the code below already lowers the old loop.
            if (m_AmbientRequest && m_AmbientRequest->isDone()) {
                if (!m_AmbientRequest->asset() || !m_CurrentAmbient) {
                    AmbienceLoadFailed();
                    break;
                }
                other->setClip(m_AmbientRequest->asset());
                // The reset is needed because the code below has been raising this source's volume
                // while the load was pending.
                other->setVolume(0.0f);  // a cross-fade rises from silence
                if (m_bSoundEnabled) other->Play();
                m_AmbientRequest.reset();
                break;
            }
            if (active->clip()) {
                active->setVolume(std::max(0.0f, active->volume() - kAmbientCrossFadeRate * dt));
                // At zero the old clip is released, which the completion test below requires.
                if (active->volume() <= 0.0f) ClearAmbientSource(*active);
            }
            const float target = m_CurrentAmbient ? m_CurrentAmbient->volume : 0.0f;
            other->setVolume(MoveTowards(other->volume(), target, kAmbientCrossFadeRate * dt));
            // Done once the new loop is in (never before its load has completed).
            if (other->volume() == target && !active->clip() && !m_AmbientRequest) {
                m_AmbientSwitchState = eAmbientSwitchState::DONE;
                // The roles change only at the end; throughout the cross-fade the active source is
                // the outgoing one.
                m_nActiveAmbient = (m_nActiveAmbient + 1) & 1;
            }
            break;
        }
        case eAmbientSwitchState::DONE: break;
    }
}

// ---------------------------------------------------------------- voice-over

namespace {

// The offset of a character's voice-over block from the base (Selva) block; the variants
// speak with their base character's voice, any other value with the base block.
int VOBlockOffset(Enums::eCharacter character) {
    using Enums::eCharacter;
    // The offsets are multiples of 13, one step per voice block, and must agree with kVOPerBlock
    // and the order of the blocks in eSound.
    switch (character) {
        case eCharacter::RUKO: return 52;
        case eCharacter::SELVA:
        case eCharacter::SELVA_PRINCESS: return 0;
        case eCharacter::BORUN:
        case eCharacter::BORUN_KUNG_FU: return 39;
        case eCharacter::PIMLO: return 26;
        case eCharacter::TAVI:
        case eCharacter::TAVI_IRON: return 13;
        default: return 0;
    }
}

Enums::eCharacter EquippedCharacter() {
    const auto* record = Main::SaveDataPlayer();
    // Without a save record the answer is NONE, for which VOBlockOffset gives the base block.
    return record ? record->CharacterEquipped() : Enums::eCharacter::NONE;
}

}  // namespace

// Only a base-block voice-over moves: any other id (another block, a sound that is no
// voice-over, NOT_SET) is left as it is rather than moved onto an unrelated or invalid id.
cAudioManager::eSound cAudioManager::GetVOForCharacter(eSound sound, Enums::eCharacter character) {
    if (sound < kFirstVO || sound >= kFirstVO + kVOPerBlock) return sound;
    // Blocks list their lines in the same order, so adding the offset finds the same line in
    // another voice: the base line at kFirstVO + 3 becomes kFirstVO + 29 for PIMLO.
    return static_cast<eSound>(sound + VOBlockOffset(character));
}

// Fades out whichever lines of one block are on a channel; StopSound does nothing for the others.
void cAudioManager::StopBlock(int firstId) {
    for (int id = firstId; id < firstId + kVOPerBlock; ++id) StopSound(static_cast<eSound>(id), true);
}

// The block follows the character equipped at the time of the call, so lines started for a
// different voice keep playing.
void cAudioManager::StopVO() { StopBlock(kFirstVO + VOBlockOffset(EquippedCharacter())); }

bool cAudioManager::IsCharacterSelectVO(eSound sound) {
    if (sound < kFirstVO || sound >= kFirstVO + 5 * kVOPerBlock) return false;
    // The remainder strips the block, leaving the position of the line within it, which is then
    // compared with the two menu lines of the base block.
    const int kind = (sound - kFirstVO) % kVOPerBlock;
    return kind == VO_SELVA_MENU_HIGHLIGHT - kFirstVO || kind == VO_SELVA_MENU_SELECT - kFirstVO;
}

// Goes through all five blocks, since a menu line may belong to a character other than the
// equipped one, which StopVO would miss.
void cAudioManager::StopCharacterSelectVO() {
    for (int block = 0; block < 5; ++block) {
        const int first = kFirstVO + block * kVOPerBlock;
        StopSound(static_cast<eSound>(first + (VO_SELVA_MENU_HIGHLIGHT - kFirstVO)), true);
        StopSound(static_cast<eSound>(first + (VO_SELVA_MENU_SELECT - kFirstVO)), true);
    }
}

JETRACE_COMPONENT(cAudioManager)
