#pragma once
// `jetrace play`: the scripted player on the chest-opening page taps until the page is left:
// the chest open, then each reward pop-up away.
#include <iosfwd>
#include <string>

namespace app {

class ChestOpeningPlayer {
public:
    // One frame while the chest-opening page is shown: a tap every few frames; the story hears of
    // it once per showing.
    void Frame(std::ostream& story, const std::string& stamp);
    // The page is not shown: the next showing starts afresh.
    void Reset() { m_nFrames = 0; m_bTapping = false; }

private:
    static constexpr int kFramesPerTap = 3;  // a tap is down one frame and up the next
    int m_nFrames = 0;
    bool m_bTapping = false;
};

}  // namespace app
