#pragma once
// The island league leaderboard page (on the content of LEADER_BOARD_SCREEN): after a race the
// panel column scrolls from the old standing to the new one; a first place just reached ends in
// the trophy sequence (clip "LeaderBoardPrize", which presents the trophy and enables the tap that
// opens the leaderboard chest). Registers itself in Main as LeaderboardScreen.
#include "social/leagues/cLeaderboardScreenBase.h"

class cLeaderboardScreen : public cLeaderboardScreenBase {
public:
    // The title term of a league: SELVA, BORUN, PIMLO and TAVI their own, any other RUKO's.
    static const char* TitleTerm(Enums::eIsland league);

    static void DeclareFields(engine::FieldTable<cLeaderboardScreen>& f) { DeclareBaseFields(f); }

protected:
    void Register() override;
    void AfterShowing() override;
    int LeagueSize() const override;
    void AfterInitPanels() override;
    eLeaderboardStates ArrivalState() override;
};
