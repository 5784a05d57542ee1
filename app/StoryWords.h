#pragma once
// The words `jetrace play` tells a session in: figures, game states, the title chain's
// presentations, racers and places.
#include <string>
#include <string_view>

#include "core/Enums.h"
#include "core/flow/cGameManager.h"
#include "core/flow/cTitleEntryChain.h"

namespace app::words {

// "12.34 s".
std::string Seconds(double seconds);
// "1 error", "2 errors".
std::string Count(int n, std::string_view thing);
// What a game state means to a person watching; empty where the name says enough.
std::string_view State(cGameManager::eState state);
// One run of the title chain: what it showed, and why.
std::string TitleChain(const cTitleEntryChain::Outcome& outcome);
// "the player", "AI_1".
std::string Racer(Enums::eAIPlayers who);
// "1st", "2nd", "4th".
std::string Place(int place);

}  // namespace app::words
