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
class cGameManager;

class cTitleEntryChain {
public:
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
};
