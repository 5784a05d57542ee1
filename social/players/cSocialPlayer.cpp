#include "social/players/cSocialPlayer.h"

#include <algorithm>

namespace Brakken {
namespace BKSocial {

void cSocialPlayer::ResetAllData() {
    m_HighestLevel = 0;
    std::fill(m_ScoreHistory.begin(), m_ScoreHistory.end(), 0);
    std::fill(m_HighScores.begin(), m_HighScores.end(), 0);
}

}  // namespace BKSocial
}  // namespace Brakken
