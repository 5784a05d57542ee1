#pragma once
// A scripted stand-in for the native social plug-in, for tests and tools: it sends the
// plug-in's text messages, in the plug-in's formats, to a named scene object through
// engine::NativeMessages (delivered at the start of the next frame), as the device does. It
// answers nothing by itself: like an offline service, it is silent until scripted.
#include <cstdint>
#include <span>
#include <string>
#include <vector>

class FakeNativeSocialService {
public:
    struct ScoreRecord {
        std::string id;
        std::string username;
        int score = 0;
        int rank = -1;
        int additionalData = -1;
    };

    // `receiver`: the name of the object that carries the agent ("Social" in the game scene).
    explicit FakeNativeSocialService(std::string receiver = "Social") : m_Receiver(std::move(receiver)) {}

    // "onAuthenticationSuccess" / "onGetPlayerDataSuccess": "id,username,underage,picture",
    // the picture being the Base64 text of the image file's bytes (none: empty).
    void SignIn(const std::string& id, const std::string& username, bool underage,
                std::span<const std::uint8_t> picture = {}) const;
    void PlayerData(const std::string& id, const std::string& username, bool underage,
                    std::span<const std::uint8_t> picture = {}) const;
    void SignInFailed() const { Send("onAuthenticationFailed", ""); }
    // "onGetFriendsSuccess": the ids joined by "|".
    void Friends(const std::vector<std::string>& ids) const;
    // "onGetScoresSuccess": "leaderboardId,,,myRank" then "id,username,score,rank,additionalData"
    // per record.
    void Scores(const std::string& leaderboardId, int myRank, const std::vector<ScoreRecord>& records) const;
    void ScoresFailed(const std::string& leaderboardId) const { Send("onGetScoresFailed", leaderboardId); }
    // Any message, as it is (malformed ones included).
    void Send(const std::string& method, const std::string& text) const;

    static std::string PlayerText(const std::string& id, const std::string& username, bool underage,
                                  std::span<const std::uint8_t> picture);

private:
    std::string m_Receiver;
};
