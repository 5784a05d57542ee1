/*
 * Turns game values into the phrases of the story. Most functions are plain lookups with a
 * fallback for values they do not list; TitleChain joins two of these lookups, the reason for a
 * presentation and the title page's description, into one sentence.
 */
#include "app/StoryWords.h"

#include <cstdio>
#include <utility>

#include "engine/utilities/EnumNames.h"

namespace app::words {
namespace {

// Why the title chain shows each of its one-off presentations.
std::string_view PresentationReason(std::string_view presentation) {
    static constexpr std::pair<std::string_view, std::string_view> kReasons[] = {
        {"pack presentation", "a bought pack waits to be handed out"},
        {"coupon reward presentation", "the reward of a redeemed coupon waits"},
        {"offer page", "an offer is due"},
        {"summer login gift", "the summer login gift has not been taken"},
        {"gem purchase confirmation", "bought gems wait to be confirmed"},
        {"name entry", "the player has no name yet"},
        {"notification request", "the game may ask to send notifications"},
        {"daily play", "a daily play reward is due"},
    };
    // The match is exact, so a presentation worded differently gets no reason.
    for (const auto& [name, reason] : kReasons)
        if (name == presentation) return reason;
    // Empty tells TitleChain to leave out the brackets.
    return {};
}

std::string_view TitlePage(std::string_view page) {
    if (page == "TITLE_SCREEN") return "the title page";
    if (page == "TITLE_FTUE_SCREEN") return "the tutorial's title page, as the tutorial is not done";
    if (page == "ENVIRONMENT_UNLOCK_SCREEN") return "the unlock page of the island a defeated boss opened";
    // Still identifiable in the story, since TitleChain adds the page's own name in brackets.
    return "the page";
}

}  // namespace

std::string Seconds(double seconds) {
    char buf[32];
    // snprintf cuts a figure too long for the buffer instead of writing past it.
    std::snprintf(buf, sizeof buf, "%.2f s", seconds);
    return buf;
}

std::string Count(int n, std::string_view thing) {
    // Only exactly 1 stays singular, so 0 gives "0 errors".
    return std::to_string(n) + " " + std::string(thing) + (n == 1 ? "" : "s");
}

std::string_view State(cGameManager::eState state) {
    switch (state) {
        case cGameManager::LOADING: return "the game starts";
        case cGameManager::SHOWING_POPUP: return "a popup is open";
        case cGameManager::TRANSITION: return "moving to the next screen";
        case cGameManager::INTRO_SCENE: return "the intro of a new player plays";
        case cGameManager::TITLE_SCREEN: return "the title";
        case cGameManager::PREPARING_RACE: return "the race is being set up";
        case cGameManager::LEVEL_STARTING: return "the race's start";
        case cGameManager::PLAYING: return "racing";
        case cGameManager::LEVEL_COMPLETE: return "the race is over";
        case cGameManager::JETSKI_SELECT: return "choosing a jetski";
        case cGameManager::CHESTS_SCREEN: return "the chests";
        case cGameManager::BUILD_SCREEN: return "the build page, where islands are upgraded";
        case cGameManager::RESULTS_SCREEN: return "the race results";
        case cGameManager::JETSKI_CUSTOMISATION: return "customising a jetski";
        case cGameManager::CHARACTER_SELECT_DISPLAY: return "the character carousel";
        default: return {};
    }
}

// Builds the sentence from up to two parts. With "daily play" shown and TITLE_SCREEN built, it
// reads "shows the daily play (a daily play reward is due), above the title: the title page
// (TITLE_SCREEN)". Without a built title it ends after the reason.
std::string TitleChain(const cTitleEntryChain::Outcome& outcome) {
    std::string text;
    if (!outcome.presentation.empty()) {
        text = "shows the " + outcome.presentation;
        if (std::string_view reason = PresentationReason(outcome.presentation); !reason.empty())
            text += " (" + std::string(reason) + ")";
        if (outcome.titleBuilt) text += ", above the title: ";
    } else if (outcome.titleBuilt) {
        text = "nothing one-off is due, so it builds the title: ";
    }
    if (outcome.titleBuilt) text += std::string(TitlePage(outcome.titlePage)) + " (" + outcome.titlePage + ")";
    // Text is still empty only when there was neither a presentation nor a built title.
    return text.empty() ? "shows nothing" : text;
}

std::string Racer(Enums::eAIPlayers who) {
    // AI_3 stands for the player here, as does NOT_SET; other racers keep their enum name.
    return who == Enums::eAIPlayers::NOT_SET || who == Enums::eAIPlayers::AI_3 ? "the player" : engine::EnumToString(who);
}

std::string Place(int place) {
    static constexpr const char* kPlaces[] = {"1st", "2nd", "3rd"};
    // The range is checked before indexing: 2 reads kPlaces[1], "2nd", while 4 becomes "4th".
    return place >= 1 && place <= 3 ? kPlaces[place - 1] : std::to_string(place) + "th";
}

}  // namespace app::words
