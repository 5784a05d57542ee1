#pragma once
// The infinite-mode leaderboard page (on the content of INFINITE_LEADER_BOARD_SCREEN): the
// island's 100-place table with the player's distance, scrolled from a slightly worse standing to
// the new one on the panel column of the island leaderboard, with the best-distance marker on the
// panel that shows the island's best. It never enters PRIZE. Registers itself in Main as
// InfiniteLeaderboardScreen.
#include "social/leagues/cLeaderboardScreenBase.h"

class cInfiniteLeaderboardScreen : public cLeaderboardScreenBase {
public:
    static constexpr const char* TITLE = "排行榜";
    static constexpr float INITIAL_DELAY = 0.1f;
    static constexpr int SORTING_ORDER = 15;
    // The marker's place beside the position text of its panel.
    static constexpr float BEST_MARKER_X = 145, BEST_MARKER_Y = 70;

    engine::ui::ObjectLink<engine::GameObject> playerText100;
    engine::ui::ObjectLink<engine::GameObject> bestOfHistory;

    static void DeclareFields(engine::FieldTable<cInfiniteLeaderboardScreen>& f) {
        DeclareBaseFields(f);
        f.Add("playerText100", &cInfiniteLeaderboardScreen::playerText100);
        f.Add("bestOfHistory", &cInfiniteLeaderboardScreen::bestOfHistory);
    }

    // True: the run did not make the table, the player panel shows the last-place marker in place
    // of its position; false the reverse.
    void SetPlayer100Test(bool last);
    bool m_bPlayerAt100OrBeyond = false;
    // Puts the best-distance marker on the first panel (top to bottom) showing the island's best
    // distance (the player's panel on a tie); nothing when none shows it.
    void SetBestOfHistoryPosition();

protected:
    void Register() override;
    void BeforeShowing() override;
    void AfterShowing() override;
    int LeagueSize() const override;
    void FillPlayerPanel(cPanel& panel) override;
    void AfterForcedPositions() override;
    void AfterHidden() override;
};
