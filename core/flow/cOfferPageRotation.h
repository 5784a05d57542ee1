#pragma once
// The rotation of the three real-money offer pages: the starter pack page (the national day
// pack page once the starter pack was bought), the New Year character pack page and the New
// Year jetski pack page. Each cycle walks one of the six orders of the three pages, drawn at
// random when the cycle starts, and shows each page at most once; a page whose pack was bought
// is skipped, and once all four packs are bought no page shows any more.
//
// The cycle state is kept on the game manager (isShowedFreshmanPage, isShowedBorunPage,
// isShowedJetskiPage, refreshAllPage and the static randomShow); these operations act on it.
//
// The title entry shows offers at most once per calendar day: the local date of the last
// presentation is kept in the preference "savePopupFreshmanDialogKey" as culture-free text
// ("yyyy-MM-dd HH:mm:ss"); a text that does not read as a date counts as "not shown today".
#include <cstdint>
#include <string>
#include <string_view>

class cGameManager;

class cOfferPageRotation {
public:
    static constexpr std::string_view kFreshmanDialogKey = "savePopupFreshmanDialogKey";
    static constexpr std::string_view kColdTimeShowedKey = "saveColdTimeShowedKey";
    // Cycles one ShuffleOpenPage call may start before it gives up (a new cycle always shows a
    // page unless every pack was bought, so two are enough).
    static constexpr int kMaxCyclesPerCall = 2;

    // The title entry's offer: at most once per calendar day, after the tutorial's second
    // competitive race and the tuning's minimum number of races. Also shows the Iron Tavi pack
    // page while that character is not owned. True when an offer page was shown (the date is
    // then stored and the preferences saved).
    static bool TryShowFreshman(cGameManager& game);
    // The jetski selection's offer (its 300-second limit is kept by the caller): true when an
    // offer page was shown.
    static bool RandomShowRewardPage(cGameManager& game);
    // Shows at most one offer page: the next one of the current cycle that can be shown,
    // starting a new cycle when the current one is used up.
    static void ShuffleOpenPage(cGameManager& game);

    static bool ShowFreshmanPage();
    static bool ShowNewYearBorunPage();
    static bool ShowNewYearJetskiPage();

    // The page order of a cycle (randomShow 0..5): three page numbers, 1 starter/national day,
    // 2 New Year character pack, 3 New Year jetski pack. Out-of-range values give order 0.
    static const int* Order(int randomShow);

    // Seconds an offer after the jetski selection waits since the last presentation.
    static constexpr std::int64_t kColdTimeSeconds = 300;
    // Stores the current Unix time (UTC, whole seconds, as text) as the time of the last
    // presentation and saves the preferences.
    static void StampColdTime();
    // Whole seconds since the stored time of the last presentation (default "0"); an
    // unreadable text counts as "0", so an offer is never blocked by it.
    static std::int64_t SecondsSinceColdTime();
    // The jetski selection closed: an offer page when five minutes passed since the last
    // presentation and the shop is not open; the time is stamped when one was shown.
    static bool TryShowAfterJetskiSelect(cGameManager& game);

    // True when the stored text names today's local calendar date. Empty, unreadable or
    // other-day texts give false.
    static bool ShownToday(std::string_view storedDate);
    // Today's local date and time in the stored form.
    static std::string TodayText();
};
