/*
 * Filters the sounds requested by animation events and passes the accepted ones to the audio
 * service. PlaySound is checked twice, by name before the lookup and by id after it, because the
 * character-select rule needs the id. PlayVO is checked by name only, and PlayBuildSound not at
 * all. Requests are dropped quietly when the name is unknown or the audio service is absent.
 */
#include "presentation/audio/cSoundEvents.h"

#include "core/Main.h"
#include "core/ui/cPage.h"
#include "core/ui/cUIManager.h"
#include "data/save/cSaveDataPlayer.h"
#include "engine/animation/AnimationEventRegistry.h"
#include "engine/objects/ComponentType.h"
#include "engine/objects/GameObject.h"
#include "engine/utilities/Random.h"
#include "progression/characters/cCharacter.h"
#include "progression/characters/cCharacterSelectScreen.h"

namespace {

// Without a UI manager no page counts as active, which blocks fidgets but lets the other names
// through.
bool PageActive(cPage::ePage page) { return Main::UIManager && Main::UIManager->IsPageActive(page); }

bool OverResultsOrChestReward() {
    return PageActive(cPage::RESULTS_SCREEN) || PageActive(cPage::CHEST_REWARD_SCREEN);
}

}  // namespace

void cSoundEvents::Awake() { m_Character = GetComponent<cCharacter>(); }

bool cSoundEvents::ShouldPlay(std::string_view sound) const {
    // Names are matched by substring and the fidget rule comes first, so it decides for a name
    // containing both texts.
    if (sound.find("FIDGET") != std::string_view::npos)
        return PageActive(cPage::TITLE_SCREEN) || PageActive(cPage::BUILD_SCREEN);
    if (sound.find("MENU_HIGHLIGHT") != std::string_view::npos) return true;
    return !OverResultsOrChestReward();
}

bool cSoundEvents::ShouldPlay(cAudioManager::eSound sound) const {
    // Without a cCharacter on the object, a character-select voice-over falls through to the page
    // rule below.
    if (cAudioManager::IsCharacterSelectVO(sound) && m_Character) {
        const cCharacterSelectScreen* select = Main::CharacterSelectScreen.get();
        // The rider in the spotlight speaks: characters are compared, not carousel spots.
        return select && m_Character->m_Character == select->GetSelectedCharacter();
    }
    return !OverResultsOrChestReward();
}

void cSoundEvents::PlaySound(const std::string& sound) {
    if (!ShouldPlay(sound)) return;
    const cAudioManager::eSound id = cAudioManager::GetSound(sound);
    cAudioManager* audio = Main::AudioManager.get();
    if (id != cAudioManager::NOT_SET && audio && ShouldPlay(id)) audio->TryPlaySound(id);
}

void cSoundEvents::PlayVO(const std::string& sound) {
    if (!ShouldPlay(sound)) return;
    const cAudioManager::eSound base = cAudioManager::GetSoundContaining(sound);
    cAudioManager* audio = Main::AudioManager.get();
    if (base == cAudioManager::NOT_SET || !audio) return;
    const auto* record = Main::SaveDataPlayer();
    // Without a save record the voice lookup is still made, with NONE as the character.
    const Enums::eCharacter character = record ? record->CharacterEquipped() : Enums::eCharacter::NONE;
    audio->TryPlaySound(cAudioManager::GetVOForCharacter(base, character));
}

void cSoundEvents::PlayBuildSound() {
    static constexpr float kPitches[] = {0.65f, 1.0f, 1.35f};
    // The bound of 3 matches the number of entries in kPitches; change the two together.
    if (cAudioManager* audio = Main::AudioManager.get())
        audio->TryPlaySound(cAudioManager::BUILD, std::nullopt, true, -1, true, kPitches[engine::Random::SoundRange(0, 3)]);
}

JETRACE_COMPONENT(cSoundEvents)
JETRACE_ANIMATION_EVENT(cSoundEvents, PlaySound)
JETRACE_ANIMATION_EVENT(cSoundEvents, PlayVO)
JETRACE_ANIMATION_EVENT(cSoundEvents, PlayBuildSound)
