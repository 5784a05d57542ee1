#pragma once
// `jetrace play`: the scripted player on the chest-opening page taps until the page is left:
// the chest open, then each reward pop-up away.
namespace app {

class Story;

class ChestOpeningPlayer {
public:
    // One frame while the chest-opening page is shown: a tap every few frames; the story hears of
    // it once per showing of the page.
    void Frame(Story& story);

private:
    static constexpr int kFramesPerTap = 3;  // a tap is down one frame and up the next
    int m_nFrames = 0;
    int m_nShowing = 0;  // the page's showings seen
};

}  // namespace app
