#pragma once
// The local player's social record: the highest level reached, the score history and the high
// scores that the social services are told about.
#include <vector>

namespace Brakken {
namespace BKSocial {

class cSocialPlayer {
public:
    int m_HighestLevel = 0;
    std::vector<int> m_ScoreHistory;
    std::vector<int> m_HighScores;

    // Highest level 0; every score history entry and every high score 0.
    void ResetAllData();
};

}  // namespace BKSocial
}  // namespace Brakken
