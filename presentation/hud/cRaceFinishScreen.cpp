/*
 * Sets up the finish page afresh each time it is enabled: OnEnable hides the banners, asks
 * ChosenBanner for an index, then shows that banner and plays the matching sound. ChosenBanner
 * reads the save record, the title page and the race manager. The banner shown stays in
 * m_Position, so a later TriggerFlagExit reaches the flags on display.
 */
#include "presentation/hud/cRaceFinishScreen.h"

#include "core/Main.h"
#include "data/save/cSaveDataPlayer.h"
#include "engine/objects/ComponentType.h"
#include "engine/objects/GameObject.h"
#include "presentation/audio/cAudioManager.h"
#include "progression/title/cTitleScreen.h"
#include "race/racer/cPlayerController.h"
#include "race/cRaceManager.h"

JETRACE_COMPONENT(cRaceFinishScreen)

void cRaceFinishScreen::DeclareFields(engine::FieldTable<cRaceFinishScreen>& f) {
    f.Add("m_Positions", &cRaceFinishScreen::m_Positions);
}

void cRaceFinishScreen::Awake() { Initialise(); }
void cRaceFinishScreen::OnAwake() { Initialise(); }

void cRaceFinishScreen::Initialise() {
    // Awake, OnAwake and OnEnable all come through here; whichever runs first does the work and
    // the others return.
    if (m_bInitialised) return;
    m_bInitialised = true;
    Main::RaceFinishScreen = this;
    Main::ClassInitialised(this);
    for (auto& link : m_Positions) link.Get(gameObject());
}

int cRaceFinishScreen::ChosenBanner() {
    auto* record = Main::SaveDataPlayer();
    const cTitleScreen* title = Main::TitleScreen.get();
    const bool infinite = title && title->isInfiniteMode;
    // A missing save record also gives PERFECT. This test comes first, so the finishing place has
    // no effect in these cases.
    if (!record || !record->IsFTUETypeComplete(Enums::eFTUETypes::RACING_INTRODUCTION) || (infinite && record->TimeRemain() <= 0))
        return static_cast<int>(ePosition::PERFECT);
    const cRaceManager* race = Main::RaceManager.get();
    const cPlayerController* human = race ? race->m_PlayerController.get() : nullptr;
    const int place = human ? human->GetFinishPosition() : 0;
    // Places 1 to 3 equal the enum values FIRST to THIRD, so they serve directly as indices into
    // m_Positions.
    return place >= 1 && place <= 3 ? place : -1;
}

void cRaceFinishScreen::OnEnable() {
    Initialise();
    for (auto& link : m_Positions)
        if (cRaceFinishPosition* banner = link.get()) banner->Hide();
    // Cleared before the early return below, so an unfinished race does not keep the previous
    // race's banner for TriggerFlagExit.
    m_Position = nullptr;
    const int chosen = ChosenBanner();
    if (chosen < 0) return;  // not finished: no banner, no sound
    // A page authored without the chosen banner still sounds the place.
    const auto index = static_cast<size_t>(chosen);
    cRaceFinishPosition* banner = index < m_Positions.size() ? m_Positions[index].get() : nullptr;
    if (banner) {
        banner->Show();
        m_Position = banner;
        if (chosen != static_cast<int>(ePosition::PERFECT))
            if (const cRaceManager* race = Main::RaceManager.get()) banner->ShowFlags(race->m_nFlags);
    }
    // PERFECT is 0, so it shares the first-place sound.
    const cAudioManager::eSound sound = chosen <= 1 ? cAudioManager::RESULTS_FIRST
                                      : chosen == 2 ? cAudioManager::RESULTS_SECOND
                                                    : cAudioManager::RESULTS_THIRD;
    if (cAudioManager* audio = Main::AudioManager.get()) audio->TryPlaySound(sound);
}

void cRaceFinishScreen::TriggerFlagExit() {
    if (cRaceFinishPosition* banner = m_Position.get()) banner->TriggerFlagExit();
}
