#pragma once
// The build page (BUILD_SCREEN): the title island's five house and five props stages as icons with
// checkmarks, a coin buy button per track with its price, a finished icon per track, and one
// rewarded-video button offering the cheaper open track while fewer than three rewarded videos were
// completed today. It runs the build tutorial and, after each build animation, keeps the page for
// another affordable level or returns to the title.
//
// Held by the island manager (cIslandManager::m_IslandsUpgradeScreen); its page's content carries
// cIslandUpgradesPage, which binds the screen to the page when the page is created and passes on
// the page's showing, hiding and frames. Its links are paths below that content. The day count of
// rewarded videos is shared with the adverts' status (cAdvertisingStatus), under the same
// preference keys and the same day-of-year day.
#include <array>
#include <map>
#include <memory>
#include <optional>
#include <string>

#include "core/Enums.h"
#include "engine/objects/Object.h"
#include "engine/ui/ObjectLink.h"
#include "platform/adverts/cAdvertsManager.h"

namespace engine {
class Material;
namespace ui {
class Canvas;
class Image;
class Text;
}  // namespace ui
}  // namespace engine

class cIslandUpgradesScreen {
public:
    using VideoRewardItem = cAdvertsManager::VideoRewardItem;
    using GameObjectLink = engine::ui::ObjectLink<engine::GameObject>;
    static constexpr int kStages = 5;
    static constexpr VideoRewardItem HOUSE_BUILD_VIDEO = VideoRewardItem::VIDEO_BUILD_HOUSE;
    static constexpr VideoRewardItem PROPS_BUILD_VIDEO = VideoRewardItem::VIDEO_BUILD_PROPS;
    static constexpr int kVideosADay = 3;

    std::array<engine::ui::ObjectLink<engine::ui::Image>, kStages> m_HouseElementsImages, m_PropsImages;
    std::array<GameObjectLink, kStages> m_HouselementsCheckmarks, m_PropsCheckmarks;
    GameObjectLink m_HouseUpgradesButton{std::string("SafeArea/HousePanel/BuildBuyHouseButton")};
    GameObjectLink m_PropsUpgradesButton{std::string("SafeArea/PropsPanel/BuildBuyPropsButton")};
    engine::ui::ObjectLink<engine::ui::Text> m_HouseUpgradePriceText{std::string("SafeArea/HousePanel/BuildBuyHouseButton/Price")};
    engine::ui::ObjectLink<engine::ui::Text> m_PropsUpgradePriceText{std::string("SafeArea/PropsPanel/BuildBuyPropsButton/Price")};
    GameObjectLink m_HouseVideoUpgradeButton{std::string("SafeArea/HousePanel/BuildHouseWithVideoButton")};
    GameObjectLink m_PropsVideoUpgradeButton{std::string("SafeArea/PropsPanel/BuildPropsWithVideoButton")};
    GameObjectLink m_HouseFinishedIcon{std::string("SafeArea/HousePanel/Finished")};
    GameObjectLink m_PropsFinishedIcon{std::string("SafeArea/PropsPanel/Finished")};
    engine::ui::ObjectLink<engine::ui::Text> m_IslandName{std::string("SafeArea/IslandName")};
    // Per island, level -> icon resource path ("UpgradeIcons/<ISLAND>/House_<level + 1>").
    std::array<std::map<int, std::string>, 5> m_HouseUpgradeIconPaths, m_PropsUpgradeIconPaths;
    // The island whose icons are loaded.
    Enums::eIsland m_LastSelectedIsland = Enums::eIsland::NONE;
    GameObjectLink m_FTUEPointer{std::string("SafeArea/HousePanel/BuildBuyHouseButton/FTUEPointer")};
    GameObjectLink m_Foreground{std::string("Foreground")};
    engine::ui::ObjectLink<engine::ui::Canvas> m_HouseUpgradesPanelCanvas{std::string("SafeArea/HousePanel")};
    // A bought or rewarded level is being built.
    bool m_bCurrentlyUpgrading = false;
    // The icon look of the stages above the current level and of those up to it (shared
    // materials by name in the scene).
    std::shared_ptr<engine::Material> m_SilhouetteLockedMaterial, m_SilhouetteUnlockedMaterial;
    // The track offered for a video; none when no video is offered.
    std::optional<VideoRewardItem> m_NextVideoBuild;
    static constexpr const char* SaveAdVideoLimit3Key = "SaveAdVideoLimit3Key";
    static constexpr const char* SaveADVideoCurrentDayKey = "SaveADVideoCurrentDayKey";

    cIslandUpgradesScreen();
    // The page was created: its content, where the links lead, and the silhouette materials.
    void Bind(engine::GameObject& content, std::shared_ptr<engine::Material> lockedMaterial,
              std::shared_ptr<engine::Material> unlockedMaterial);
    // The page is shown: refreshed, the island told, today's video count, the banner at the bottom.
    void OnPageShown();
    void OnPageHidden();
    // Each frame while the page is shown: the offered video's button.
    void Update();

    // Fills the page for the title island.
    void Refresh();
    void SetVideoUpgradeButtonActive(VideoRewardItem item, bool active);
    // Loads the title island's stage icons, unloading those shown before.
    void ReloadIcons();
    // The build tutorial's prompt on the house buy button, and its end (once).
    void ShowFTUE();
    void FTUEComplete();
    // After a build animation: the page again while another level is affordable, else the title.
    // Nothing unless a level is being built.
    void CloseIfCannotUpgrade();

    // The track a video offers for these levels and prices, once the build tutorial is done.
    static std::optional<VideoRewardItem> NextVideoBuild(bool buildTutorialDone, int house, int props, int housePrice, int propsPrice);
    // The rewarded videos completed today (0 once the stored day is another).
    static int VideosToday();

    // While the island manager books a level, a close asked for by a build that ended at once
    // waits until the booking is done.
    void BeginBooking() { ++m_nBooking; }
    void EndBooking();

private:
    engine::GameObject* Link(GameObjectLink& link);
    template <class T>
    T* Link(engine::ui::ObjectLink<T>& link);
    // The page's content (null until the page is created).
    engine::ObjectRef<engine::GameObject> m_Content;
    int m_nBooking = 0;
    bool m_bCloseAsked = false;
};
