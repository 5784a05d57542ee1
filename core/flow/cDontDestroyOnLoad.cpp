/*
 * Keeps one object alive across scene loads and lets only that instance answer pause and resume.
 * Awake claims a single shared slot, and OnApplicationPause checks the claim before it touches
 * music or vitality.
 */
#include "core/flow/cDontDestroyOnLoad.h"

#include "core/Main.h"
#include "data/save/cSaveDataPlayer.h"
#include "engine/objects/ComponentType.h"
#include "presentation/audio/cAudioManager.h"

namespace {

engine::ObjectRef<cDontDestroyOnLoad>& Survivor() {
    static engine::ObjectRef<cDontDestroyOnLoad> survivor;
    return survivor;
}

}  // namespace

void cDontDestroyOnLoad::Awake() {
    // Only a live other instance blocks the claim; once the survivor is gone, the next one to wake
    // takes the slot.
    if (Survivor().IsLive() && Survivor().get() != this) return;
    Survivor() = this;
    engine::DontDestroyOnLoad(&gameObject());
}

bool cDontDestroyOnLoad::IsActiveInstance() const { return Survivor().get() == this; }

bool cDontDestroyOnLoad::MusicFollowsPause() {
    if (!Main::AudioManager.IsLive()) return false;
    const auto* record = Main::SaveDataPlayer();
    // With no player record, audio counts as enabled.
    const bool audioDisabled =
        record && record->GetPlayerSetting(cSaveDataComponent_Player::ePlayerSettings::PLAYER_HAS_DISBLED_AUDIO);
    return !audioDisabled;
}

void cDontDestroyOnLoad::OnApplicationPause(bool paused) {
    if (!IsActiveInstance()) return;
    if (paused) {
        if (MusicFollowsPause()) Main::AudioManager->ToggleMusicGlobal(false);
        return;
    }
    if (MusicFollowsPause()) Main::AudioManager->ToggleMusicGlobal(true);
    // Outside the music condition, so vitality is refreshed even when audio is off.
    Main::InitVitalityData();
}

JETRACE_COMPONENT(cDontDestroyOnLoad)
