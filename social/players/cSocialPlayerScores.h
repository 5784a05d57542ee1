#pragma once
// One score slot of a social player: a week of a weekly tournament, the only slot of another
// leaderboard, or the all-time high score.

namespace Brakken::BKSocial {

struct cSocialPlayerScores {
    int m_Score = 0;
    int m_AdditionalData = -1;  // -1: none
    int m_NativeRank = -1;      // the rank the native service reported; -1: none

    void Reset() { *this = {}; }
};

}  // namespace Brakken::BKSocial
