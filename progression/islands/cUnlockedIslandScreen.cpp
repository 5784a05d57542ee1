#include "progression/islands/cUnlockedIslandScreen.h"

#include "core/Main.h"
#include "data/save/cSaveDataPlayer.h"
#include "engine/objects/ComponentType.h"
#include "presentation/audio/cAudioManager.h"

void cUnlockedIslandScreen::Awake() {
    Main::UnlockedIslandScreen = this;
    Main::ClassInitialised(this);
}

void cUnlockedIslandScreen::Refresh() {
    if (auto* record = Main::SaveDataPlayer()) m_Island = record->TitleIslandSelected();
    if (cAudioManager* audio = Main::AudioManager.get()) audio->TryPlaySound(cAudioManager::ENVIRONMENT_REVEAL);
}

JETRACE_COMPONENT(cUnlockedIslandScreen)
