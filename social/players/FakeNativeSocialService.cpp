/*
 * Formats typed arguments into message texts and passes them to Send, which addresses them to the
 * receiver named at construction. Fields are joined as they are, without quoting, so ids and names
 * must be free of the separators.
 */
#include "social/players/FakeNativeSocialService.h"

#include "engine/device/NativeMessages.h"
#include "engine/utilities/Base64.h"

std::string FakeNativeSocialService::PlayerText(const std::string& id, const std::string& username, bool underage,
                                                std::span<const std::uint8_t> picture) {
    // The last comma is written even without a picture, so the text keeps its four fields:
    // "7,P,false,".
    return id + "," + username + "," + (underage ? "true" : "false") + "," +
           (picture.empty() ? std::string() : engine::Base64::Encode(picture));
}

void FakeNativeSocialService::SignIn(const std::string& id, const std::string& username, bool underage,
                                     std::span<const std::uint8_t> picture) const {
    Send("onAuthenticationSuccess", PlayerText(id, username, underage, picture));
}

void FakeNativeSocialService::PlayerData(const std::string& id, const std::string& username, bool underage,
                                         std::span<const std::uint8_t> picture) const {
    Send("onGetPlayerDataSuccess", PlayerText(id, username, underage, picture));
}

void FakeNativeSocialService::Friends(const std::vector<std::string>& ids) const {
    std::string text;
    // The bar goes in once the text has content: ids a and b give "a|b", and an empty list sends
    // an empty text.
    for (const std::string& id : ids) text += (text.empty() ? "" : "|") + id;
    Send("onGetFriendsSuccess", text);
}

void FakeNativeSocialService::Scores(const std::string& leaderboardId, int myRank,
                                     const std::vector<ScoreRecord>& records) const {
    // Two empty fields stand between the leaderboard id and the rank, so records start at the
    // fifth field and take five each: "board,,,3,a,A,50,1,-1".
    std::string text = leaderboardId + ",,," + std::to_string(myRank);
    for (const ScoreRecord& r : records)
        text += "," + r.id + "," + r.username + "," + std::to_string(r.score) + "," + std::to_string(r.rank) + "," +
                std::to_string(r.additionalData);
    Send("onGetScoresSuccess", text);
}

void FakeNativeSocialService::Send(const std::string& method, const std::string& text) const {
    engine::NativeMessages::Send(m_Receiver, method, text);
}
