#pragma once
// `jetrace play`: the scripted player on the chests page. It goes there from the title whenever
// the chests button calls for attention. On the page it follows a tutorial pointer when one is
// shown; otherwise it opens a race chest whose flags are complete, the free chest (with the plain
// button) and the main chest once its time is up or its skip is free, moves the first waiting
// chest into an empty main slot, and then leaves (pressing leave again when the first press is
// refused). It spends no gems and watches no video.
#include <string>

class cButton;

namespace app {

class Story;

class ChestsPagePlayer {
public:
    // Whether the chests button calls for attention: something on the page can be opened or
    // started (asked without counting a call of the button).
    static bool ChestsButtonCallsForAttention();
    // Whether to go to the chests page from this title entry: the button calls for attention, the
    // player has not gone there from this entry yet, and its last visit found something to do.
    bool WantsToEnter(int titleEntry) const;
    void Entered(int titleEntry);
    // One look at the chests page while it is shown and still: presses at most one button,
    // telling the story first what it does; true when it pressed one. `leave` is the page's
    // leave button (null while it cannot be pressed).
    bool Frame(cButton* leave, Story& story);

private:
    int m_nLeavePresses = 0;
    int m_nEntry = -1;              // the title entry the player last went from
    bool m_bActed = false;          // it pressed something on this visit
    bool m_bLastVisitIdle = false;  // the last visit found nothing to do
};

}  // namespace app
