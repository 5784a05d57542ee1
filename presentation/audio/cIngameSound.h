#pragma once
// Marks a scene object (an ambient prop) whose own audio sources follow the player's sound
// switch and the in-race pause. Registers with the audio service at its start; the
// registration lasts for the life of the scene.
#include <memory>
#include <vector>

#include "engine/objects/Component.h"
#include "engine/objects/FieldTable.h"
#include "engine/objects/Object.h"

namespace engine {
class AudioClip;
class AudioSource;
}  // namespace engine
class cAudioManager;

class cIngameSound : public engine::Component {
public:
    std::vector<engine::ObjectRef<engine::AudioSource>> m_AudioSources;  // this object's sources
    engine::ObjectRef<cAudioManager> m_AudioManager;
    bool m_bAutoPlay = true;  // the sources play whenever sound is on

    void Start() override;
    void OnEnable() override;

    // Applies the sound switch: off stops every source, on plays those not playing (auto-play).
    void ToggleSound();
    // The audio service's global switch: off stops every source, on plays them (auto-play).
    void SetSoundEnabled(bool bEnabled);
    // The in-race pause: pauses or resumes every source.
    void SetSoundPaused(bool bPaused);
    // Sets the clip of source `index` when there is one.
    void UpdateAudioClip(std::shared_ptr<engine::AudioClip> clip, int index);

    static void DeclareFields(engine::FieldTable<cIngameSound>& f);

private:
    bool SoundOn() const;
    template <class F>
    void ForEachSource(F&& f);
};
