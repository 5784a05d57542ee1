#include "progression/islands/cIslandManager.h"

#include "core/Main.h"
#include "core/flow/cGameManager.h"
#include "core/flow/cIntroScene.h"
#include "core/ui/cPage.h"
#include "core/ui/cTextUpdater.h"
#include "core/ui/cUIManager.h"
#include "data/save/cSaveDataManager.h"
#include "data/save/cSaveDataPlayer.h"
#include "data/tuning/cTweakablesManager.h"
#include "engine/device/Localisation.h"
#include "engine/objects/ComponentType.h"
#include "engine/objects/GameObject.h"
#include "engine/objects/Prefab.h"
#include "presentation/camera/cCamera.h"
#include "progression/jetskis/cCustomisationScreen3D.h"
#include "engine/utilities/EnumNames.h"
#include "engine/utilities/Log.h"
#include "engine/utilities/Math.h"
#include "progression/store/cNotEnoughCoinsPopup.h"

#include <functional>
#include <string>
#include <vector>

namespace {
constexpr int kIslands = static_cast<int>(Enums::eIsland::COUNT);

Enums::eIsland Wrapped(int i) { return static_cast<Enums::eIsland>(((i % kIslands) + kIslands) % kIslands); }
}  // namespace

void cIslandManager::Awake() {
    Main::IslandManager = this;
    Main::ClassInitialised(this);
    static constexpr const char* kNameTerms[] = {"Island Names/ruko", "Island Names/selva", "Island Names/borun",
                                                 "Island Names/pimlo", "Island Names/tavi"};
    for (int i = 0; i < kIslands; ++i)
        m_IslandNames[static_cast<Enums::eIsland>(i)] = std::string(engine::Localisation::GetTerm(kNameTerms[i]));
}

std::string cIslandManager::GetIslandName(Enums::eIsland island, bool FixForRTL) const {
    auto it = m_IslandNames.find(island);
    if (it == m_IslandNames.end()) {
        engine::Log::Error("Unknown island " + engine::EnumToString(island));
        return std::string();
    }
    return FixForRTL ? engine::Localisation::FixRightToLeft(it->second) : it->second;
}

void cIslandManager::ToggleCurrentIslandCharacter(bool bEnabled, bool, bool) {
    m_bIslandCharacterShown = bEnabled;
    ++m_nIslandCharacterToggles;
}

void cIslandManager::SetIslandSelected(Enums::eIsland newIsland, bool justUnlocked) {
    m_SelectedIsland = newIsland;
    m_bIslandEnabled = true;
    auto* record = Main::SaveDataPlayer();
    cUIManager* ui = Main::UIManager.get();
    if (record && ui) {
        if (record->GetIslandOwned(newIsland)) {
            const bool introDue = cIntroScene::ShouldShow();
            if (!introDue && !justUnlocked && record->IsFTUETypeComplete(Enums::eFTUETypes::UPGRADE_JETSKI)) {
                ui->ShowPage(cPage::TITLE_SCREEN);
                ui->ShowPage(cPage::BOSS_BAR_SCREEN);
            }
        } else {
            ui->ShowPage(cPage::LOCKED_ENVIRONMENT_SCREEN);
        }
    }
    if (cGameManager* game = Main::GameManager.get(); game && game->m_State == cGameManager::INTRO_SCENE)
        m_bIslandEnabled = false;
}

void cIslandManager::SetIslandEnabled(bool bEnabled) { m_bIslandEnabled = bEnabled; }

void cIslandManager::UpdateSettings() {
    m_SettingsApplied = m_SelectedIsland;
    m_bTransitionFog = false;
}

void cIslandManager::LerpWorldCurveToTransitionCurve(float t) { m_fTransitionCurveAmount = engine::Mathf::Clamp01(t); }

void cIslandManager::LerpWorldCurveFromTransitionCurve(float t) { m_fTransitionCurveAmount = 1.0f - engine::Mathf::Clamp01(t); }

void cIslandManager::SetTransitionFog() { m_bTransitionFog = true; }

void cIslandManager::MoveToNextTitleScreenIsland() {
    m_TransitioningTo = Wrapped(static_cast<int>(m_SelectedIsland) + 1);
}

void cIslandManager::MoveToPreviousTitleScreenIsland() {
    m_TransitioningTo = Wrapped(static_cast<int>(m_SelectedIsland) - 1);
}

void cIslandManager::SetCustomisationSceneEnabled(bool bEnabled) {
    m_bCustomisationSceneEnabled = bEnabled;
    engine::GameObject* stage = m_CustomisationScene.get();
    if (bEnabled && !stage) {
        stage = engine::Prefab::Instantiate(std::string(kCustomisationScene));
        m_CustomisationScene = stage;
        const cCustomisationScreen3D* screen = stage ? stage->GetComponent<cCustomisationScreen3D>() : nullptr;
        engine::GameObject* holder = screen ? screen->m_CameraHolder.get() : nullptr;
        if (holder) m_CustomisationCameraHolder = holder;
        if (cCamera* camera = Main::Camera.get()) camera->MoveToCustomisation();
    } else if (!bEnabled && stage) {
        // The stage gives its jetski back as it goes.
        stage->SetActive(false);
        engine::Destroy(stage);
        m_CustomisationScene = nullptr;
        m_CustomisationCameraHolder = nullptr;
    }
}

namespace {

// A level of the title island's house (or props) track bought for coins: short of coins, the
// not-enough-coins popup with `retry`; otherwise the coins paid and the level raised and saved. The
// island's stage build (for which the build page gives way), the score multiplier and the build
// analytics come with the islands' upgrades themselves; until then the build page stays.
void BuyUpgradeLevel(bool house, const std::function<void()>& retry) {
    using Enums::eIslandUpgrade;
    auto* record = Main::SaveDataPlayer();
    if (!record) return;
    const Enums::eIsland island = record->TitleIslandSelected();
    const int level = house ? record->GetIslandHouseUpgradeLevel(island) : record->GetIslandPropsUpgradeLevel(island);
    constexpr int kMaxLevel = static_cast<int>(eIslandUpgrade::UPGRADE_5);
    if (level >= kMaxLevel) {
        engine::Log::Error(std::string(house ? "Trying to upgrade island house to level " : "Trying to upgrade island props to level ") +
                           std::to_string(level) + ", when max level is: " + std::to_string(kMaxLevel));
        return;
    }
    const int price = house ? cIslandManager::GetHouseUpgradePrice(island, level) : cIslandManager::GetPropsUpgradePrice(island, level);
    const int balance = record->Coins() - price;
    if (balance < 0) {
        if (cNotEnoughCoinsPopup* popup = Main::NotEnoughCoinsPopup.get()) popup->Show(-balance, retry);
        return;
    }
    record->SetCoins(balance);
    if (cUIManager* ui = Main::UIManager.get()) ui->UpdateText(cTextUpdater::OVERALL_COINS, balance, false);
    const auto next = static_cast<eIslandUpgrade>(level + 1);
    if (house)
        record->SetIslandHouseUpgrade(island, next);
    else
        record->SetIslandPropsUpgrade(island, next);
    if (auto* save = Main::SaveDataManager.get()) save->SaveGame();
}

}  // namespace

void cIslandManager::TryPurchaseHouseUpgrade() {
    ++m_nHouseUpgradeRequests;
    engine::ObjectRef<cIslandManager> self = this;
    BuyUpgradeLevel(true, [self] {
        if (cIslandManager* islands = self.get()) islands->TryPurchaseHouseUpgrade();
    });
}

void cIslandManager::TryPurchasePropsUpgrade() {
    ++m_nPropsUpgradeRequests;
    engine::ObjectRef<cIslandManager> self = this;
    BuyUpgradeLevel(false, [self] {
        if (cIslandManager* islands = self.get()) islands->TryPurchasePropsUpgrade();
    });
}
void cIslandManager::TryPurchaseIsland() { ++m_nIslandPurchaseRequests; }

namespace {
int UpgradePrice(Enums::eIsland island, int level, bool house) {
    if (level >= 4) return 0;
    const cTweakablesManager& t = cTweakablesManager::RegisteredOrDefaults();
    const std::vector<int>* prices = nullptr;
    switch (island) {
        case Enums::eIsland::RUKO: prices = house ? &t.m_RukoIslandHousePrice : &t.m_RukoIslandPropsPrice; break;
        case Enums::eIsland::SELVA: prices = house ? &t.m_SelvaIslandHousePrice : &t.m_SelvaIslandPropsPrice; break;
        case Enums::eIsland::BORUN: prices = house ? &t.m_BorunIslandHousePrice : &t.m_BorunIslandPropsPrice; break;
        case Enums::eIsland::PIMLO: prices = house ? &t.m_PimloIslandHousePrice : &t.m_PimloIslandPropsPrice; break;
        case Enums::eIsland::TAVI: prices = house ? &t.m_TaviIslandHousePrice : &t.m_TaviIslandPropsPrice; break;
        default:
            engine::Log::Error(std::string(house ? "Trying to get house upgrade price for unknown character -> "
                                                 : "Trying to get props upgrade price for unknown character -> ") +
                               std::to_string(static_cast<int>(island)));
            return 0;
    }
    return level >= 0 && static_cast<size_t>(level) < prices->size() ? (*prices)[static_cast<size_t>(level)] : 0;
}
}  // namespace

int cIslandManager::GetHouseUpgradePrice(Enums::eIsland island, int level) { return UpgradePrice(island, level, true); }
int cIslandManager::GetPropsUpgradePrice(Enums::eIsland island, int level) { return UpgradePrice(island, level, false); }

bool cIslandManager::IsCurrentIslandUpgradeAvailable() const {
    const auto* record = Main::SaveDataPlayer();
    if (!record) return false;
    const Enums::eIsland island = record->TitleIslandSelected();
    const int house = record->GetIslandHouseUpgradeLevel(island), props = record->GetIslandPropsUpgradeLevel(island);
    const int coins = record->Coins();
    return (house != 4 && coins >= GetHouseUpgradePrice(island, house)) || (props != 4 && coins >= GetPropsUpgradePrice(island, props));
}

Enums::eIsland cIslandManager::GetRandomUnlockedIsland() {
    m_IslandBag.Clear();
    if (const auto* record = Main::SaveDataPlayer())
        for (int i = 0; i < static_cast<int>(Enums::eIsland::COUNT); ++i)
            if (record->GetIslandOwned(static_cast<Enums::eIsland>(i))) m_IslandBag.Add(static_cast<Enums::eIsland>(i));
    return m_IslandBag.GetNext();
}

JETRACE_COMPONENT(cIslandManager)

namespace {
void RewardUpgrade(Enums::eIsland island, bool house) {
    cSaveDataComponent_Player::cSaveDataPlayer* record = Main::SaveDataPlayer();
    if (!record) return;
    const int level = house ? record->GetIslandHouseUpgradeLevel(island) : record->GetIslandPropsUpgradeLevel(island);
    if (level >= 4) return;
    const auto next = static_cast<Enums::eIslandUpgrade>(level + 1);
    if (house)
        record->SetIslandHouseUpgrade(island, next);
    else
        record->SetIslandPropsUpgrade(island, next);
    if (auto* saves = Main::SaveDataManager.get()) saves->SaveGame();
}
}  // namespace

void cIslandManager::RewardWithHouseUpgrade() { RewardUpgrade(m_SelectedIsland, true); }
void cIslandManager::RewardWithPropsUpgrade() { RewardUpgrade(m_SelectedIsland, false); }
