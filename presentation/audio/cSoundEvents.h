#pragma once
// Sits on character models; their animations' events call it with the name of a sound (or a
// part of one), and it plays the sound or the equipped character's voice-over through the
// audio service when the pages shown allow it.
#include <string>
#include <string_view>

#include "engine/objects/Component.h"
#include "engine/objects/Object.h"
#include "presentation/audio/cAudioManager.h"

class cCharacter;

class cSoundEvents : public engine::Component {
public:
    engine::ObjectRef<cCharacter> m_Character;  // on the same object, or none

    void Awake() override;

    // The sound of exactly that name.
    void PlaySound(const std::string& sound);
    // The first voice-over whose name contains the text, in the equipped character's voice.
    void PlayVO(const std::string& sound);
    // BUILD at a pitch of 0.65, 1.0 or 1.35.
    void PlayBuildSound();

    // By name: fidgets only on the title and build pages, a menu highlight always, anything
    // else not over the results or chest reward pages.
    bool ShouldPlay(std::string_view sound) const;
    // By id: a character-select voice-over only from the character in the select page's
    // spotlight; anything else not over the results or chest reward pages.
    bool ShouldPlay(cAudioManager::eSound sound) const;
};
