/*
 * Stamps story lines with the game time and returns the stream for the caller to finish.
 */
#include "app/Story.h"

#include <ostream>

#include "app/StoryWords.h"
#include "engine/objects/Time.h"

namespace app {

Story::Story(std::ostream& story, std::ostream& detail, bool told) : m_Story(story), m_Detail(detail), m_bTold(told) {}

std::ostream& Story::Line() {
    // Untold, the stamp is never formatted.
    if (m_bTold) m_Story << "[" << words::Seconds(engine::Time::realtimeSinceStartup()) << "] ";
    return m_Story;
}

}  // namespace app
