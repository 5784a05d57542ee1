#pragma once
// Small steps the chest pages share: showing or hiding a widget only when its state differs,
// the button sound and saving the game.
#include "core/Main.h"
#include "data/save/cSaveDataManager.h"
#include "engine/objects/GameObject.h"
#include "presentation/audio/cAudioManager.h"

namespace ChestPageSteps {

inline void SetShown(engine::GameObject* g, bool shown) { engine::SetActive(g, shown); }
template <class C>
void SetShown(C* component, bool shown) {
    if (component) SetShown(&component->gameObject(), shown);
}
inline bool IsShown(const engine::GameObject* g) { return g && g->activeSelf(); }

inline void PlaySound(cAudioManager::eSound sound) {
    if (cAudioManager* audio = Main::AudioManager.get()) audio->TryPlaySound(sound);
}

inline void SaveGame() {
    if (auto* save = Main::SaveDataManager.get()) save->SaveGame();
}

}  // namespace ChestPageSteps
