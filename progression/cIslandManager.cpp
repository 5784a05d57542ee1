/*
 * Holds the island selection and the view state around it: enabled flags, fog and world-curve
 * amount. Selecting an island also picks the page to show from the player record. Moving to a
 * neighbour sets just the transition target, and the selection itself changes in
 * SetIslandSelected.
 */
#include "progression/cIslandManager.h"

#include "core/Main.h"
#include "core/flow/cGameManager.h"
#include "core/flow/cIntroScene.h"
#include "core/ui/cPage.h"
#include "core/ui/cUIManager.h"
#include "data/cSaveDataPlayer.h"
#include "engine/objects/ComponentType.h"
#include "engine/utilities/Math.h"

namespace {
constexpr int kIslands = static_cast<int>(Enums::eIsland::COUNT);

// Adding kIslands before the second modulo keeps the result in range for negatives: -1 becomes
// kIslands - 1, and kIslands becomes 0.
Enums::eIsland Wrapped(int i) { return static_cast<Enums::eIsland>(((i % kIslands) + kIslands) % kIslands); }
}  // namespace

void cIslandManager::Awake() {
    Main::IslandManager = this;
    Main::ClassInitialised(this);
}

void cIslandManager::SetIslandSelected(Enums::eIsland newIsland, bool justUnlocked) {
    m_SelectedIsland = newIsland;
    m_bIslandEnabled = true;
    auto* record = Main::SaveDataPlayer();
    cUIManager* ui = Main::UIManager.get();
    if (record && ui) {
        if (record->GetIslandOwned(newIsland)) {
            const bool introDue = cIntroScene::ShouldShow();
            // An owned island brings up the title pages only when no intro is due, it was not just
            // unlocked and the jetski upgrade tutorial is complete; otherwise no page is shown
            // here.
            if (!introDue && !justUnlocked && record->IsFTUETypeComplete(Enums::eFTUETypes::UPGRADE_JETSKI)) {
                ui->ShowPage(cPage::TITLE_SCREEN);
                ui->ShowPage(cPage::BOSS_BAR_SCREEN);
            }
        } else {
            ui->ShowPage(cPage::LOCKED_ENVIRONMENT_SCREEN);
        }
    }
    // This runs last because it overrides the enabling above while the intro scene plays.
    if (cGameManager* game = Main::GameManager.get(); game && game->m_State == cGameManager::INTRO_SCENE)
        m_bIslandEnabled = false;
}

void cIslandManager::SetIslandEnabled(bool bEnabled) { m_bIslandEnabled = bEnabled; }

void cIslandManager::UpdateSettings() {
    m_SettingsApplied = m_SelectedIsland;
    m_bTransitionFog = false;
}

void cIslandManager::LerpWorldCurveToTransitionCurve(float t) { m_fTransitionCurveAmount = engine::Mathf::Clamp01(t); }

// Mirrors the lerp towards the curve: t = 0.25 gives 0.75 here and 0.25 there.
void cIslandManager::LerpWorldCurveFromTransitionCurve(float t) { m_fTransitionCurveAmount = 1.0f - engine::Mathf::Clamp01(t); }

void cIslandManager::SetTransitionFog() { m_bTransitionFog = true; }

void cIslandManager::MoveToNextTitleScreenIsland() {
    m_TransitioningTo = Wrapped(static_cast<int>(m_SelectedIsland) + 1);
}

void cIslandManager::MoveToPreviousTitleScreenIsland() {
    m_TransitioningTo = Wrapped(static_cast<int>(m_SelectedIsland) - 1);
}

void cIslandManager::SetCustomisationSceneEnabled(bool bEnabled) { m_bCustomisationSceneEnabled = bEnabled; }

void cIslandManager::TryPurchaseHouseUpgrade() { ++m_nHouseUpgradeRequests; }
void cIslandManager::TryPurchasePropsUpgrade() { ++m_nPropsUpgradeRequests; }
void cIslandManager::TryPurchaseIsland() { ++m_nIslandPurchaseRequests; }

JETRACE_COMPONENT(cIslandManager)
