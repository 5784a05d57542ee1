/*
 * Draws the build page from the player record and decides where play goes after a build. Refresh
 * reads the title island's house and props levels, sets icons, prices and buttons from them, and
 * stores the track that a video may pay for; Update then polls that track's button. Bind has to
 * come first, since it supplies the content below which the links are searched and the icon paths.
 * CloseIfCannotUpgrade takes over after a build and is held back while a booking is open.
 */
#include "progression/islands/cIslandUpgradesScreen.h"

#include <string>

#include "core/Main.h"
#include "core/flow/cGameManager.h"
#include "core/ui/PageCalls.h"
#include "core/ui/cPage.h"
#include "core/utilities/cGlobalData.h"
#include "data/save/cSaveDataManager.h"
#include "data/save/cSaveDataPlayer.h"
#include "data/tuning/cTweakablesManager.h"
#include "engine/animation/Animator.h"
#include "engine/animation/AnimatorController.h"
#include "engine/device/PlayerPrefs.h"
#include "engine/objects/GameObject.h"
#include "engine/rendering/Material.h"
#include "engine/rendering/Texture.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutRebuilder.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "engine/utilities/Clock.h"
#include "engine/utilities/EnumNames.h"
#include "engine/utilities/Log.h"
#include "platform/sdk/VmSDK.h"
#include "presentation/hud/cBossBarScreen.h"
#include "progression/islands/cIsland.h"
#include "progression/islands/cIslandManager.h"
#include "social/profile/cPlayerSettingsHelper.h"

namespace {
using Enums::eFTUETypes;
using Enums::eIsland;
using Record = cSaveDataComponent_Player::cSaveDataPlayer;
constexpr const char* kWho = "cIslandUpgradesScreen";
// A track at this level is finished: its buy button gives way to the finished icon and no video is
// offered for it.
constexpr int kTop = cIslandManager::kMaxLevel;


bool Done(const Record& record, eFTUETypes step) { return record.IsFTUETypeComplete(step); }

// The button keeps its present controller when the path is empty or the load fails, so a missing
// asset does not leave it without animation.
void SetController(engine::GameObject* button, const std::string& path) {
    engine::Animator* animator = button ? button->GetComponent<engine::Animator>() : nullptr;
    if (!animator || path.empty()) return;
    if (auto controller = engine::AnimatorController::Load(path)) animator->setRuntimeAnimatorController(controller);
}
}  // namespace

cIslandUpgradesScreen::cIslandUpgradesScreen() {
    for (int i = 0; i < kStages; ++i) {
        // Stage objects count from 0, unlike the icon files, which count from 1. Stage 2 of the
        // house is SafeArea/HousePanel/Stage_2, and its tick is the same path with /Checkmark
        // added.
        const std::string stage = "/Stage_" + std::to_string(i);
        m_HouseElementsImages[static_cast<std::size_t>(i)] = engine::ui::ObjectLink<engine::ui::Image>("SafeArea/HousePanel" + stage);
        m_PropsImages[static_cast<std::size_t>(i)] = engine::ui::ObjectLink<engine::ui::Image>("SafeArea/PropsPanel" + stage);
        m_HouselementsCheckmarks[static_cast<std::size_t>(i)] = GameObjectLink("SafeArea/HousePanel" + stage + "/Checkmark");
        m_PropsCheckmarks[static_cast<std::size_t>(i)] = GameObjectLink("SafeArea/PropsPanel" + stage + "/Checkmark");
    }
}

engine::GameObject* cIslandUpgradesScreen::Link(GameObjectLink& link) {
    // Before Bind there is no content to search, so only what the link already holds comes back.
    // Callers have to accept null, either then or when the path leads nowhere.
    engine::GameObject* content = m_Content.get();
    return content ? link.Get(*content) : link.get();
}

template <class T>
T* cIslandUpgradesScreen::Link(engine::ui::ObjectLink<T>& link) {
    engine::GameObject* content = m_Content.get();
    return content ? link.Get(*content) : link.get();
}

void cIslandUpgradesScreen::Bind(engine::GameObject& content, std::shared_ptr<engine::Material> lockedMaterial,
                                 std::shared_ptr<engine::Material> unlockedMaterial) {
    // Set before anything else here, because the canvas link further down is resolved against it.
    m_Content = &content;
    m_SilhouetteLockedMaterial = std::move(lockedMaterial);
    m_SilhouetteUnlockedMaterial = std::move(unlockedMaterial);
    for (int island = 0; island < cIslandManager::kIslands; ++island) {
        // The enumerator's name is also the icon folder's name, so renaming an eIsland value
        // changes the paths. The path arrays have five slots, which kIslands must not exceed.
        const std::string name = engine::EnumToString(static_cast<eIsland>(island));
        for (int level = 0; level < kStages; ++level) {
            const std::string n = std::to_string(level + 1);
            m_HouseUpgradeIconPaths[static_cast<std::size_t>(island)][level] = "UpgradeIcons/" + name + "/House_" + n;
            m_PropsUpgradeIconPaths[static_cast<std::size_t>(island)][level] = "UpgradeIcons/" + name + "/Props_" + n;
        }
    }
    const Record* record = Main::SaveDataPlayer();
    // A player who has finished the tutorial needs no separate sorting of the house panel.
    // FTUEComplete cannot clear it for them, as it returns early once the step is recorded.
    if (engine::ui::Canvas* canvas = Link(m_HouseUpgradesPanelCanvas); canvas && record && Done(*record, eFTUETypes::BUILD))
        canvas->setOverrideSorting(false);
}

void cIslandUpgradesScreen::OnPageShown() {
    Refresh();
    if (cIslandManager* islands = Main::IslandManager.get())
        if (cIsland* island = islands->CurrentIsland()) island->EnteredIslandUpgradeScreen();
    // Today's count starts at 0 (the day of the year, as the adverts' status counts it).
    const int today = engine::Clock::Now().DayOfYear();
    // The default of -1 matches no day of the year, so a first run also stores the day and a count
    // of 0.
    if (engine::PlayerPrefs::GetInt(SaveADVideoCurrentDayKey, -1) != today) {
        engine::PlayerPrefs::SetInt(SaveADVideoCurrentDayKey, today);
        engine::PlayerPrefs::SetInt(SaveAdVideoLimit3Key, 0);
    }
    VmSDK::SetNexoShowBanner();
    VmSDK::SetBannerAtBottom(true);
}

void cIslandUpgradesScreen::OnPageHidden() { VmSDK::SetBannerAtBottom(false); }

int cIslandUpgradesScreen::VideosToday() {
    // A stored count from another day is read as 0 without being rewritten, so the answer does not
    // depend on OnPageShown having reset it first.
    if (engine::PlayerPrefs::GetInt(SaveADVideoCurrentDayKey, -1) != engine::Clock::Now().DayOfYear()) return 0;
    return engine::PlayerPrefs::GetInt(SaveAdVideoLimit3Key, 0);
}

void cIslandUpgradesScreen::Update() {
    // Only the offered track is polled, as Refresh has already switched the other button off.
    // Readiness is asked for again each frame because an advert can become ready while the page is
    // open. With kVideosADay at 3, stored counts of 0 to 2 allow the button and 3 turns it off.
    if (!m_NextVideoBuild) return;
    const cAdvertsManager* adverts = Main::AdvertsManager.get();
    const bool ready = adverts && adverts->IsReadyToShowRewardedVideo(*m_NextVideoBuild) &&
                       engine::PlayerPrefs::GetInt(SaveAdVideoLimit3Key, 0) < kVideosADay;
    SetVideoUpgradeButtonActive(*m_NextVideoBuild, ready);
}

std::optional<cIslandUpgradesScreen::VideoRewardItem> cIslandUpgradesScreen::NextVideoBuild(bool buildTutorialDone, int house, int props,
                                                                                            int housePrice, int propsPrice) {
    // The house is chosen only if the props are finished or it is strictly cheaper. With both
    // tracks open, prices of 200 and 300 offer the house, while 300 and 300 offer the props. A
    // finished house fails the second test whatever its price, which leaves the props.
    if (!buildTutorialDone || (house == kTop && props == kTop)) return std::nullopt;
    if (props == kTop || (house < kTop && housePrice < propsPrice)) return HOUSE_BUILD_VIDEO;
    return PROPS_BUILD_VIDEO;
}

void cIslandUpgradesScreen::Refresh() {
    const Record* record = Main::SaveDataPlayer();
    if (!record) return;
    const eIsland island = record->TitleIslandSelected();
    const int h = record->GetIslandHouseUpgradeLevel(island), p = record->GetIslandPropsUpgradeLevel(island);
    for (int i = 0; i < kStages; ++i) {
        const auto at = static_cast<std::size_t>(i);
        // Stage i counts as built from level i on. At level 2, stages 0, 1 and 2 get the unlocked
        // material and a checkmark, while 3 and 4 stay locked; level 0 already shows the first
        // stage as built.
        if (engine::ui::Image* icon = Link(m_HouseElementsImages[at]))
            icon->setMaterial(h < i ? m_SilhouetteLockedMaterial : m_SilhouetteUnlockedMaterial);
        engine::SetActive(Link(m_HouselementsCheckmarks[at]), h >= i);
        if (engine::ui::Image* icon = Link(m_PropsImages[at]))
            icon->setMaterial(p < i ? m_SilhouetteLockedMaterial : m_SilhouetteUnlockedMaterial);
        engine::SetActive(Link(m_PropsCheckmarks[at]), p >= i);
    }
    // Prices are asked for even at the top level. There they are not displayed, and
    // NextVideoBuild's choice does not depend on the price of a finished track.
    const int housePrice = cIslandManager::GetHouseUpgradePrice(island, h);
    const int propsPrice = cIslandManager::GetPropsUpgradePrice(island, p);
    engine::SetActive(Link(m_HouseUpgradesButton), h != kTop);
    engine::SetActive(Link(m_HouseFinishedIcon), h == kTop);
    if (h != kTop) cGlobalData::SetFormattedNumber(Link(m_HouseUpgradePriceText), housePrice);
    engine::SetActive(Link(m_PropsUpgradesButton), p != kTop);
    engine::SetActive(Link(m_PropsFinishedIcon), p == kTop);
    if (p != kTop) cGlobalData::SetFormattedNumber(Link(m_PropsUpgradePriceText), propsPrice);

    m_NextVideoBuild = NextVideoBuild(Done(*record, eFTUETypes::BUILD), h, p, housePrice, propsPrice);
    // Buttons that are not on offer go off here, while the offered one is left to Update so that
    // it does not appear before an advert is ready. An empty offer equals neither item, so both go
    // off.
    for (VideoRewardItem item : {HOUSE_BUILD_VIDEO, PROPS_BUILD_VIDEO})
        if (item != m_NextVideoBuild) SetVideoUpgradeButtonActive(item, false);

    // A reload touches ten textures, so it runs only when the island has changed. The stored
    // island starts as NONE, which makes the first refresh for a real island load its icons.
    if (island != m_LastSelectedIsland) ReloadIcons();
    m_LastSelectedIsland = island;
    if (engine::ui::Text* name = Link(m_IslandName))
        if (const cIslandManager* islands = Main::IslandManager.get()) name->setText(islands->GetIslandName(island, true));
}

void cIslandUpgradesScreen::SetVideoUpgradeButtonActive(VideoRewardItem item, bool active) {
    engine::GameObject* button = nullptr;
    if (item == PROPS_BUILD_VIDEO)
        button = Link(m_PropsVideoUpgradeButton);
    else if (item == HOUSE_BUILD_VIDEO)
        button = Link(m_HouseVideoUpgradeButton);
    // Update calls this every frame, so an unchanged state returns before any layout work is asked
    // for.
    if (!button || button->activeSelf() == active) return;
    button->SetActive(active);
    // The parent's layout has to be worked out again, since a child that appears or disappears
    // changes the space its siblings share.
    if (engine::Transform* parent = button->transform().parent())
        if (auto* rect = parent->gameObject().GetComponent<engine::ui::RectTransform>()) engine::ui::LayoutRebuilder::MarkLayoutForRebuild(*rect);
}

void cIslandUpgradesScreen::ReloadIcons() {
    const Record* record = Main::SaveDataPlayer();
    if (!record) return;
    const int island = static_cast<int>(record->TitleIslandSelected());
    // The index goes straight into the path arrays; a value outside them leaves the present icons
    // alone.
    if (island < 0 || island >= cIslandManager::kIslands) return;
    const auto reload = [](engine::ui::Image* icon, const std::string& path) {
        if (!icon) return;
        // The old texture is released before the new one is loaded, so one icon does not need
        // memory for both. A failed load is logged and its null still assigned, so the icon does
        // not go on pointing at the unloaded texture.
        if (std::shared_ptr<engine::Texture> shown = icon->spriteTexture()) engine::Texture::Unload(shown);
        std::shared_ptr<engine::Texture> texture = engine::Texture::Load(path);
        if (!texture) engine::Log::Warning("Missing upgrade icon " + path);
        icon->setSpriteTexture(std::move(texture));
    };
    for (int level = 0; level < kStages; ++level) {
        const auto at = static_cast<std::size_t>(level);
        reload(Link(m_HouseElementsImages[at]), m_HouseUpgradeIconPaths[static_cast<std::size_t>(island)][level]);
        reload(Link(m_PropsImages[at]), m_PropsUpgradeIconPaths[static_cast<std::size_t>(island)][level]);
    }
}

// ---------------------------------------------------------------- the build tutorial

void cIslandUpgradesScreen::ShowFTUE() {
    engine::GameObject* house = Link(m_HouseUpgradesButton);
    // Selectables on the build page stop reacting except for the house buy button, which leaves
    // the prompted step as the one to take. The comparison is by game object because the list
    // holds components while the link gives the object.
    if (const cUIManager* ui = Main::UIManager.get())
        if (const cPage* page = ui->TryGetPage(cPage::BUILD_SCREEN))
            for (engine::ui::Selectable* button : page->GetComponentsInChildren<engine::ui::Selectable>(true))
                button->setInteractable(house && &button->gameObject() == house);
    SetController(house, cTweakablesManager::RegisteredOrDefaults().m_FTUEButtonController);
    if (engine::ui::Canvas* canvas = Link(m_HouseUpgradesPanelCanvas)) canvas->setOverrideSorting(true);
    engine::SetActive(Link(m_FTUEPointer), true);
    engine::SetActive(Link(m_Foreground), true);
    // Refreshed before its page is shown, so that it appears with current values.
    if (cBossBarScreen* bossBar = LiveCheck::Need(Main::BossBarScreen, kWho, "BossBarScreen")) bossBar->Refresh();
    PageCalls::Show(kWho, cPage::BOSS_BAR_SCREEN);
}

void cIslandUpgradesScreen::FTUEComplete() {
    Record* record = Main::SaveDataPlayer();
    // The recorded step makes this run once: later calls return before touching the page or saving
    // again.
    if (!record || Done(*record, eFTUETypes::BUILD)) return;
    engine::SetActive(Link(m_Foreground), false);
    engine::SetActive(Link(m_FTUEPointer), false);
    if (engine::ui::Canvas* canvas = Link(m_HouseUpgradesPanelCanvas)) canvas->setOverrideSorting(false);
    SetController(Link(m_HouseUpgradesButton), cTweakablesManager::RegisteredOrDefaults().m_SharedButtonController);
    // Everything is enabled rather than put back to an earlier state, as ShowFTUE keeps no record
    // of one.
    if (const cUIManager* ui = Main::UIManager.get())
        if (const cPage* page = ui->TryGetPage(cPage::BUILD_SCREEN))
            for (engine::ui::Selectable* button : page->GetComponentsInChildren<engine::ui::Selectable>(true)) button->setInteractable(true);
    // Has to precede the save, or the saved game would lack the finished step. It also lets the
    // next Refresh offer video builds.
    record->SetFTUETypeComplete(eFTUETypes::BUILD, true);
    if (auto* saves = LiveCheck::Need(Main::SaveDataManager, kWho, "SaveDataManager")) saves->SaveGame();
}

// ---------------------------------------------------------------- after a build

void cIslandUpgradesScreen::EndBooking() {
    // Bookings can nest. With two open, the first end leaves 1 and a waiting close stays put; the
    // second reaches 0 and runs it. The guard keeps an unmatched end from taking the count below
    // 0.
    if (m_nBooking > 0) --m_nBooking;
    if (m_nBooking == 0 && m_bCloseAsked) {
        m_bCloseAsked = false;
        CloseIfCannotUpgrade();
    }
}

void cIslandUpgradesScreen::CloseIfCannotUpgrade() {
    // Several requests during a booking collapse into one flag, so EndBooking closes once.
    if (m_nBooking > 0) {
        m_bCloseAsked = true;
        return;
    }
    if (!m_bCurrentlyUpgrading) return;
    // Spent before the exits below, so a second call for the same build does nothing. Code that
    // starts a build has to set it again.
    m_bCurrentlyUpgrading = false;
    const Record* record = Main::SaveDataPlayer();
    cGameManager* game = LiveCheck::Need(Main::GameManager, kWho, "GameManager");
    const auto toTitle = [game] {
        if (cAdvertsManager* adverts = LiveCheck::Need(Main::AdvertsManager, kWho, "AdvertsManager")) adverts->ReturningFromCompletedBuild();
        if (game) game->StartState(cGameManager::TITLE_SCREEN);
    };
    if (!record) return;
    const eIsland island = record->TitleIslandSelected();
    const int h = record->GetIslandHouseUpgradeLevel(island), p = record->GetIslandPropsUpgradeLevel(island);
    const cPlayerSettingsHelper* settings = Main::PlayerSettings.get();
    // An open name entry outranks further building. House 4 and props 3 add up to 7 and lead to
    // the title even if another level is affordable; 3 and 3 make 6, which is not enough.
    if (!Done(*record, eFTUETypes::NAME_ENTRY) && h + p > 6 && settings && settings->PlayerNameCanBeEdited()) {
        toTitle();
        return;
    }
    if (cIslandManager::IsUpgradeAffordable(island, h, p, record->Coins())) {
        // The new levels and prices are filled in before the page is shown again.
        Refresh();
        if (PageCalls::Active(kWho, cPage::BOSS_BAR_SCREEN)) PageCalls::Hide(kWho, cPage::BOSS_BAR_SCREEN);
        PageCalls::Show(kWho, cPage::BUILD_SCREEN);
        return;
    }
    toTitle();
}
