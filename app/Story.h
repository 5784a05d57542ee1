#pragma once
// What a session of `jetrace play` tells, line by line: the story (left out with --quiet), each
// of its lines stamped with the game time, and the detail (--verbose alone). A stream that is
// left out costs nothing: nothing is formatted for it.
#include <iosfwd>

namespace app {

class Story {
public:
    Story(std::ostream& story, std::ostream& detail, bool told);
    Story(const Story&) = delete;
    Story& operator=(const Story&) = delete;

    bool told() const { return m_bTold; }
    // A story line: "[12.34 s] " and then the caller's text, which ends with "\n".
    std::ostream& Line();
    // A story line without the stamp.
    std::ostream& Text() { return m_Story; }
    std::ostream& Detail() { return m_Detail; }

private:
    std::ostream& m_Story;
    std::ostream& m_Detail;
    bool m_bTold;
};

}  // namespace app
