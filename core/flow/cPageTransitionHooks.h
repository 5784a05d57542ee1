#pragma once
// The page-specific reactions of the game state machine's four page hooks (a page starts to
// move in, has moved in, starts to move out, has moved out), and the notifications that end
// every hook: the banner adverts and the cloud-save helper hear of every page change, the
// not-enough-gems popup of every page leaving. The game manager's hooks forward here.
//
// Neighbours are called when they are live and offer the operation; anything else is skipped.
#include <string_view>

#include "core/Enums.h"
#include "core/ui/cPage.h"

class cGameManager;

class cPageTransitionHooks {
public:
    static void PageTransitionInStarted(cPage::ePage page);
    static void PageTransitionInEnded(cPage::ePage page);
    static void PageTransitionOutStarted(cPage::ePage page);
    static void PageTransitionOutEnded(cGameManager& game, cPage::ePage page);

    // The first jetski (ids 0 to 27) the player owns, below the top level, whose cards reach
    // the catalogue's cards for its next level; -1 (as eJetski) when there is none.
    static Enums::eJetski FindJetskiReadyToUpgrade();

    static constexpr int kTopJetskiLevel = 7;
    static constexpr int kJetskiIds = 28;

private:
    static void ResultsInEnded();
    static void TitleInEnded();
    static void JetskiSelectInEnded();
};
