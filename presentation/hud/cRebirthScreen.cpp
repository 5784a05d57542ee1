/*
 * Runs the revive offer's countdown: OnEnable restarts the timer and fills the bar, and each
 * Update advances both until the time is up. Then the race manager is told to close the offer and
 * the popup is hidden.
 */
#include "presentation/hud/cRebirthScreen.h"

#include <string>

#include "core/Main.h"
#include "core/ui/cPopupManager.h"
#include "data/save/cSaveDataPlayer.h"
#include "engine/objects/ComponentType.h"
#include "engine/objects/GameObject.h"
#include "engine/objects/Time.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/utilities/Math.h"
#include "race/cRaceManager.h"

JETRACE_COMPONENT(cRebirthScreen)

void cRebirthScreen::DeclareFields(engine::FieldTable<cRebirthScreen>& f) {
    f.Add("needGems", &cRebirthScreen::needGems);
    f.Add("slider", &cRebirthScreen::slider);
}

void cRebirthScreen::OnAwake() {
    needGems.Get(gameObject());
    slider.Get(gameObject());
}

void cRebirthScreen::ShowPrice() {
    auto* record = Main::SaveDataPlayer();
    if (engine::ui::Text* text = needGems.get(); text && record) text->setText(std::to_string(record->NeedGems()));
}

// At 0.75 s the bar stands at 1 - 0.75 / 3 = 0.75; the clamp holds it at 0 when the last frame
// overshoots.
float cRebirthScreen::Bar() const { return engine::Mathf::Clamp01(1.0f - timer / maxTimer); }

void cRebirthScreen::OnEnable() {
    ShowPrice();
    timer = 0;
    if (engine::ui::Slider* bar = slider.Get(gameObject())) bar->setValue(1);
}

void cRebirthScreen::Update() {
    // Written again each frame, so a price that changes while the offer is up is shown.
    ShowPrice();
    timer += engine::Time::unscaledDeltaTime();
    if (engine::ui::Slider* bar = slider.get()) bar->setValue(Bar());
    if (timer < maxTimer) return;
    // Reset even when the popup turns out not to be shown, so the next check comes a full maxTimer
    // later.
    timer = 0;
    cPopupManager* popups = Main::PopupManager.get();
    if (!popups || !popups->IsPopupShown(cPopupManager::REBIRTH)) return;
    ++m_nAutoDeclines;
    if (cRaceManager* race = Main::RaceManager.get()) race->Rebirth_Close();
    popups->HidePopup(cPopupManager::REBIRTH);
}
