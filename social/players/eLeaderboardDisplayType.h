#pragma once
// Which score a social leaderboard sorts and its items show.
#include "engine/utilities/EnumNames.h"

namespace Brakken::BKSocial {

enum class eLeaderboardDisplayType : int { ALL_TIME_HIGHSCORES = 0, WEEKLY_SCORES = 1 };

}  // namespace Brakken::BKSocial

template <>
struct engine::EnumNames<Brakken::BKSocial::eLeaderboardDisplayType> {
    using E = Brakken::BKSocial::eLeaderboardDisplayType;
    static constexpr engine::EnumEntry<E> entries[] = {{E::ALL_TIME_HIGHSCORES, "ALL_TIME_HIGHSCORES"},
                                                       {E::WEEKLY_SCORES, "WEEKLY_SCORES"}};
};
