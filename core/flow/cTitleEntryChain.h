#pragma once
// What the player sees on arriving at the title. One-off presentations come first, in a fixed
// order: a bought pack waiting to be handed out, a redeemed coupon reward, the daily offer
// pages, the summer login gift, the confirmation of bought gems, the name entry request, the
// notification request and the daily play reward. The first one shown ends the chain and hides
// the title and the boss bar behind it. When none is shown (or after the name entry request on
// the first title visit of a run) the title proper is built: a freshly unlocked boss island,
// the cold-start cloud save, a pending cloud-save conflict page, and the title page (or its
// tutorial variant) with the boss bar.
//
// The game manager's operations of the same names forward here.
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/utilities/Subscription.h"
#include "progression/store/cPackValue.h"

class cGameManager;
class cChestData;

class cTitleEntryChain {
public:
    // The preference of the summer login gift: "true" once the gift was taken.
    static constexpr std::string_view kLoginSummerGiftKey = "LOGIN_SUMMER_GIFT_SCREEN";
    // The title island's house plus props upgrade levels from which the name is asked for.
    static constexpr int kNameEntryUpgradeLevels = 7;
    // The national day pack's chests to open once it was bought.
    static constexpr int kNationaldaySurplusOpenTimes = 3;

    static void ConfigureTitleScreen(cGameManager& game);

    static bool TryShowPackPresentation(cGameManager& game);
    static bool TryShowCouponRewardPresentation(cGameManager& game);
    static bool TryShowLoginSummerGift(cGameManager& game);
    static bool TryShowGemPurchaseConfirmationScreen(cGameManager& game, bool bTitleTransition);
    static bool WaitingForNameEntryFTUE(cGameManager& game);
    static bool TryShowNameEntryFTUE(cGameManager& game);
    static bool CanShowLocalNotificationRequestPopup(cGameManager& game);
    static bool TryShowDailyPlay(cGameManager& game);

    // The title proper: island unlock, cold-start cloud save, conflict page, title pages.
    static void BuildTitle(cGameManager& game);

    // Fills the pack chest definition from the contents of the bought packs: coins and gems
    // added to both ends of the ranges, the jetski cards appended. A pair naming no jetski of
    // the catalogue, or no positive card amount, is logged and skipped.
    static void FillPackChest(cChestData& chest, const std::vector<cPackValue::sContent>& contents);

    // ---- observation (tools) ----
    // What one ConfigureTitleScreen did: the presentation shown (empty: none), whether the
    // title was built and which page it brought (TITLE_SCREEN, TITLE_FTUE_SCREEN or
    // ENVIRONMENT_UNLOCK_SCREEN).
    struct Outcome {
        std::string presentation;
        bool titleBuilt = false;
        std::string titlePage;
    };
    // Told after every ConfigureTitleScreen while its subscription is held.
    using Observer = std::function<void(const Outcome&)>;
    static engine::Subscription SetObserver(Observer observer);

private:
    // BuildTitle's work; the answer is the page it brought.
    static std::string BuildTitlePages(cGameManager& game);
};
