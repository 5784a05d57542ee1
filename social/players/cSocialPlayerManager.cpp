/*
 * Keeps one record per person across several social services, matching incoming descriptions by
 * account id and merging records found to belong to the same person. Awake filters the leaderboard
 * modes and creates the local player, Start hooks into game saving, and OnDestroy undoes that
 * hook. Service data enters through AddSocialPlayer, which extends a known record or appends a new
 * one, while removals and merges shrink the list again. Sorting reorders the shared list in place,
 * so an index is good only until the next sort, addition or removal, and the local player is
 * tracked by its own pointer.
 */
#include "social/players/cSocialPlayerManager.h"

#include <algorithm>
#include <cctype>

#include "core/Main.h"
#include "data/save/cSaveDataManager.h"
#include "engine/device/PlayerPrefs.h"
#include "engine/objects/ComponentType.h"
#include "engine/utilities/Base64.h"
#include "engine/utilities/Log.h"
#include "social/players/cNativeSocial.h"

namespace Brakken::BKSocial {

namespace {

constexpr const char* kMe = "Me";

// The size test comes first because std::equal is given no end for b and would read past a shorter
// text. The casts to unsigned char are needed since std::tolower is undefined for negative char
// values, which non-ASCII bytes can give.
bool EqualIgnoringCase(std::string_view a, std::string_view b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
           });
}

// The text parses as the boolean true: the word, any letter case, blanks around it allowed.
bool IsTrue(std::string_view text) {
    // The view was passed by value, so trimming moves only this local copy and leaves the caller's
    // text alone. " TRUE " is trimmed to "TRUE" and accepted; "1" or "yes" is not.
    const auto blank = [](char c) { return std::isspace(static_cast<unsigned char>(c)) != 0; };
    while (!text.empty() && blank(text.front())) text.remove_prefix(1);
    while (!text.empty() && blank(text.back())) text.remove_suffix(1);
    return EqualIgnoringCase(text, "true");
}

// A missing key and a key with empty text give the same result, so callers need just one emptiness
// check.
std::string Value(const cSocialPlayerManager::Description& description, const char* key) {
    const auto it = description.find(key);
    return it == description.end() ? std::string() : it->second;
}

// Sorts by a three-way comparer in which a negative result puts x first. The sort is stable, so
// players that compare equal keep the order they had before. The list must hold no null pointers,
// as both sides are dereferenced.
template <class Comparer>
void SortPlayers(cSocialPlayerManager::PlayerList& players, const Comparer& comparer) {
    std::stable_sort(players.begin(), players.end(),
                     [&](const auto& x, const auto& y) { return comparer.Compare(*x, *y) < 0; });
}

}  // namespace

void cSocialPlayerManager::DeclareFields(engine::FieldTable<cSocialPlayerManager>& f) {
    f.Add("m_LeaderboardModes", &cSocialPlayerManager::m_LeaderboardModes);
    f.Add("m_SyncToDatabaseOnGameSave", &cSocialPlayerManager::m_SyncToDatabaseOnGameSave);
    // The texture is a custom field because the scene holds a path, not the object. A value that
    // is not text leaves the member as it was, but a failed load has already overwritten it with
    // null when the error is reported.
    f.Custom("m_DefaultPlayerTexture", [](cSocialPlayerManager& m, const nlohmann::json& j, std::string& err) {
        if (!j.is_string()) {
            err = "expected a texture path";
            return false;
        }
        m.m_DefaultPlayerTexture = engine::Texture::Load(j.get<std::string>());
        if (!m.m_DefaultPlayerTexture) err = "no texture at '" + j.get<std::string>() + "'";
        return m.m_DefaultPlayerTexture != nullptr;
    });
}

void cSocialPlayerManager::Awake() {
    Main::SocialPlayerManager = this;
    Main::ClassInitialised(this);
    // Runs before the first player is made, because BuildLeaderboards sizes a player's tables from
    // this list and must see only the modes that are kept.
    CheckLeaderboardModes();
    m_EncryptAssociatedIDs = false;
    m_SocialPlayers.push_back(MakePlayer(eSocialType::SOCIAL_SELF, kMe, kMe, kMe, m_DefaultPlayerTexture));
    // Later sorts can move the local player away from the front, so the pointer is saved here,
    // while the list has just this entry.
    m_Me = m_SocialPlayers.front();
    // GetSimplerAESEncryption dereferences this pointer without a check, so it may be called only
    // after Awake.
    m_SimplerAESEncryption = std::make_unique<SimplerAES>();
}

void cSocialPlayerManager::Start() {
    // The lambda captures this, so the subscription must not outlive the manager; the token is
    // kept for OnDestroy. Without a save manager, or with the setting off, the token stays 0.
    if (Main::SaveDataManager.get() && m_SyncToDatabaseOnGameSave)
        m_SaveToken = SaveData::cSaveDataManager::OnGameDataSaved.Subscribe([this] { RequestDatabaseUpload(); });
}

void cSocialPlayerManager::OnDestroy() {
    // A token of 0 means Start never subscribed. Resetting it afterwards makes a second call
    // harmless.
    if (m_SaveToken) SaveData::cSaveDataManager::OnGameDataSaved.Unsubscribe(m_SaveToken);
    m_SaveToken = 0;
}

// Rebuilds the list in its original order, and the first of several equal names wins: "Daily", "",
// "daily" becomes just "Daily". Unique names matter because GetLeaderboardMode returns the first
// match and the score tables are keyed by name.
void cSocialPlayerManager::CheckLeaderboardModes() {
    std::vector<cLeaderboardModes> kept;
    for (const cLeaderboardModes& mode : m_LeaderboardModes) {
        if (mode.Name().empty()) {
            engine::Log::Error("cSocialPlayerManager: a leaderboard mode has no name; it is left out");
            continue;
        }
        const bool repeated = std::any_of(kept.begin(), kept.end(),
                                          [&](const cLeaderboardModes& k) { return EqualIgnoringCase(k.Name(), mode.Name()); });
        if (repeated) {
            engine::Log::Error("cSocialPlayerManager: the leaderboard mode '" + mode.Name() +
                               "' is listed twice; the second is left out");
            continue;
        }
        // A short history is only reported; the mode is still kept. Code that needs the slot count
        // calls HistoryLength() instead of reading this raw field.
        if (mode.m_HistoryLength < 1)
            engine::Log::Warning("cSocialPlayerManager: the leaderboard mode '" + mode.Name() + "' keeps " +
                                 std::to_string(mode.m_HistoryLength) + " history slots; it keeps 1");
        kept.push_back(mode);
    }
    // Replaces the vector's contents, so a pointer obtained earlier from GetLeaderboardMode must
    // not be used after this.
    m_LeaderboardModes = std::move(kept);
}

std::shared_ptr<cSocialPlayer> cSocialPlayerManager::MakePlayer(eSocialType type, const std::string& id,
                                                                const std::string& firstName,
                                                                const std::string& lastName,
                                                                std::shared_ptr<engine::Texture> avatar, bool underage) {
    return std::make_shared<cSocialPlayer>(this, type, id, firstName, lastName, std::move(avatar), underage);
}

// ---------------------------------------------------------------- the local player and the list

bool cSocialPlayerManager::IsConnectedToSocialService(eSocialType type) const {
    return m_Me && m_Me->IsConnectedToSocialService(type);
}

// Gives null for an index outside the list, including a negative one. The check precedes the cast,
// which would turn -1 into a huge index.
std::shared_ptr<cSocialPlayer> cSocialPlayerManager::GetPlayerAtIndex(int index) const {
    if (index < 0 || index >= GetNumberOfSocialPlayers()) return nullptr;
    return m_SocialPlayers[static_cast<size_t>(index)];
}

int cSocialPlayerManager::GetNumberOfSocialPlayersForSocialService(eSocialType type) const {
    // The one-element span points at the parameter itself, which lives until the nested call
    // returns.
    return GetNumberOfSocialPlayersForSocialService(std::span<const eSocialType>(&type, 1));
}

int cSocialPlayerManager::GetNumberOfSocialPlayersForSocialService(std::span<const eSocialType> types) const {
    return static_cast<int>(std::count_if(m_SocialPlayers.begin(), m_SocialPlayers.end(),
                                          [&](const auto& p) { return p->IsConnectedToSocialService(types); }));
}

std::shared_ptr<cSocialPlayer> cSocialPlayerManager::GetPlayerAtIndexForSocialService(int index,
                                                                                      eSocialType type) const {
    return GetPlayerAtIndexForSocialService(index, std::span<const eSocialType>(&type, 1));
}

std::shared_ptr<cSocialPlayer> cSocialPlayerManager::GetPlayerAtIndexForSocialService(
    int index, std::span<const eSocialType> types) const {
    // No more players can match than the list holds, so a larger index is refused before the walk.
    if (index < 0 || index >= GetNumberOfSocialPlayers()) return nullptr;
    int found = 0;
    for (const auto& player : m_SocialPlayers) {
        if (!player->IsConnectedToSocialService(types)) continue;
        // The counter rises only for matching players. With index 1 and players A (no match), B
        // and C (both match), B compares 0 with 1 and C compares 1 with 1, so C is returned.
        if (found++ == index) return player;
    }
    return nullptr;
}

std::shared_ptr<cSocialPlayer> cSocialPlayerManager::GetSocialPlayerWithID(const std::string& id,
                                                                           eSocialType type) const {
    for (const auto& player : m_SocialPlayers)
        if (player->IsConnectedToSocialService(type) && player->CheckForID(id)) return player;
    return nullptr;
}

// Makes two full passes so that an account id beats an associated id wherever the players stand.
// If A lists "7" as associated id and B, later in the list, has the account "7", the result is B.
std::shared_ptr<cSocialPlayer> cSocialPlayerManager::GetSocialPlayerWithID(const std::string& id,
                                                                           bool searchAdditionalIDs,
                                                                           const PlayerList* socialPlayers) const {
    const PlayerList& players = socialPlayers ? *socialPlayers : m_SocialPlayers;
    for (const auto& player : players)
        if (player->CheckForID(id)) return player;
    if (searchAdditionalIDs)
        for (const auto& player : players)
            if (player->CheckForAdditionalID(id)) return player;
    return nullptr;
}

std::vector<std::string> cSocialPlayerManager::GetSocialPlayerIds(eSocialType type, bool excludeMe) const {
    const std::string myId = m_Me ? m_Me->GetId(type) : std::string();
    std::vector<std::string> ids;
    for (const auto& player : m_SocialPlayers) {
        if (!player->IsConnectedToSocialService(type)) continue;
        std::string id = player->GetId(type);
        // The local player is recognised by id and not by pointer, so another record carrying the
        // same id for this service is left out too.
        if (excludeMe && id == myId) continue;
        ids.push_back(std::move(id));
    }
    return ids;
}

// ---------------------------------------------------------------- the native global leaderboard

std::shared_ptr<cSocialPlayer> cSocialPlayerManager::AddNativeGlobalPlayer(const std::string& id,
                                                                           const std::string& username) {
    if (!IsConnectedToSocialService(eSocialType::SOCIAL_NATIVE)) return nullptr;
    // Ids are unique in the global list: a repeated id returns the existing record, whose name is
    // not updated. A new record gets the username as both first and last name, and no picture.
    for (const auto& player : m_GlobalSocialPlayers)
        if (player->CheckForID(id)) return player;
    m_GlobalSocialPlayers.push_back(MakePlayer(eSocialType::SOCIAL_NATIVE, id, username, username, nullptr));
    return m_GlobalSocialPlayers.back();
}

int cSocialPlayerManager::GetNumberOfGlobalNativeSocialPlayers(bool& needToAddMeAtEnd) const {
    needToAddMeAtEnd = false;
    if (!IsConnectedToSocialService(eSocialType::SOCIAL_NATIVE)) return 0;
    // m_Me can be dereferenced here because the connection check above fails when there is no
    // local player. Global records are separate objects, so the local player has to be found by
    // native id.
    const std::string myId = m_Me->GetId(eSocialType::SOCIAL_NATIVE);
    const bool listed = std::any_of(m_GlobalSocialPlayers.begin(), m_GlobalSocialPlayers.end(), [&](const auto& p) {
        return p->IsConnectedToSocialService(eSocialType::SOCIAL_NATIVE) && p->GetId(eSocialType::SOCIAL_NATIVE) == myId;
    });
    needToAddMeAtEnd = !listed;
    // With 10 global players and the local one not among them, this gives 11 and sets the flag;
    // index 10 then yields m_Me from GetPlayerAtIndexForGlobalNativeService. If the local player
    // is listed, the result is 10.
    return static_cast<int>(m_GlobalSocialPlayers.size()) + (listed ? 0 : 1);
}

std::shared_ptr<cSocialPlayer> cSocialPlayerManager::GetPlayerAtIndexForGlobalNativeService(int index) const {
    const int count = static_cast<int>(m_GlobalSocialPlayers.size());
    if (index >= 0 && index < count) return m_GlobalSocialPlayers[static_cast<size_t>(index)];
    if (index == count) return m_Me;
    return nullptr;
}

void cSocialPlayerManager::ClearGlobalNativePlayers() {
    if (!m_GlobalSocialPlayers.empty()) cNativeSocial::Agent().ClearGlobalLoadedLeaderboards();
}

void cSocialPlayerManager::SortGlobalListByScore(const std::string& leaderboardName, int historyIndex,
                                                 eEqualResult equalResult) {
    SortPlayers(m_GlobalSocialPlayers, cSocialPlayer::SortByLeaderboardScore(leaderboardName, historyIndex, equalResult, true));
}

void cSocialPlayerManager::SortGlobalListByAllTimeHighScore(const std::string& leaderboardName,
                                                            eEqualResult equalResult) {
    SortPlayers(m_GlobalSocialPlayers, cSocialPlayer::SortByAllTimeHighscore(leaderboardName, equalResult, true));
}

// ---------------------------------------------------------------- leaderboard modes and sorts

const cLeaderboardModes* cSocialPlayerManager::GetLeaderboardMode(const std::string& leaderboardName) const {
    // The returned pointer refers into the vector and is good only while m_LeaderboardModes stays
    // unchanged.
    for (const cLeaderboardModes& mode : m_LeaderboardModes)
        if (EqualIgnoringCase(mode.Name(), leaderboardName)) return &mode;
    return nullptr;
}

// Adds only the entries that are absent, so filled tables keep their scores and a repeated call
// adds nothing. The name test here is exact, unlike the one in GetLeaderboardMode.
void cSocialPlayerManager::BuildLeaderboards(cSocialPlayer::ScoreTable& scores,
                                             cSocialPlayer::HighscoreTable& highscores) const {
    const auto has = [](const auto& table, const std::string& name) {
        return std::any_of(table.begin(), table.end(), [&](const auto& entry) { return entry.first == name; });
    };
    for (const cLeaderboardModes& mode : m_LeaderboardModes) {
        if (!has(scores, mode.Name()))
            scores.emplace_back(mode.Name(), std::vector<cSocialPlayerScores>(static_cast<size_t>(mode.HistoryLength())));
        if (!has(highscores, mode.Name())) highscores.emplace_back(mode.Name(), cSocialPlayerScores{});
    }
}

void cSocialPlayerManager::SortListByScore(const std::string& leaderboardName, int historyIndex,
                                           eEqualResult equalResult) {
    SortPlayers(m_SocialPlayers, cSocialPlayer::SortByLeaderboardScore(leaderboardName, historyIndex, equalResult, true));
}

void cSocialPlayerManager::SortListByAllTimeHighScore(const std::string& leaderboardName, eEqualResult equalResult) {
    SortPlayers(m_SocialPlayers, cSocialPlayer::SortByAllTimeHighscore(leaderboardName, equalResult, true));
}

// ---------------------------------------------------------------- adding and removing

std::shared_ptr<engine::Texture> cSocialPlayerManager::DecodeAvatar(const std::string& base64,
                                                                    const std::string& playerId) const {
    if (base64.empty()) return m_DefaultPlayerTexture;
    // The checks form one chain from cheap to costly, and the first that fails sets the reason for
    // the warning. Each failure ends in the default picture, so a bad picture never stops a player
    // from being added.
    std::string reason;
    std::shared_ptr<engine::Texture> texture;
    // Base64 takes 4 characters for 3 bytes: a longer text cannot fit the byte limit.
    if (base64.size() > (kAvatarLimits.maxBytes + 2) / 3 * 4 + 4) {
        // For 1048576 bytes the limit is 1048578 / 3 * 4 + 4 = 1398108 characters. Testing the
        // length first avoids decoding an oversized text at all.
        reason = "the picture text is over the size limit";
    } else if (const auto bytes = engine::Base64::Decode(base64); !bytes) {
        reason = "the picture text is not Base64";
    } else if (texture = engine::PngDecoder::Decode(*bytes, kAvatarLimits, "Avatar_" + playerId, reason); texture) {
        // One side above 8 pixels is enough: 9 x 4 is accepted, 8 x 8 is not.
        if (texture->width() > kSmallestAvatarSide || texture->height() > kSmallestAvatarSide) return texture;
        reason = "the picture is too small";
    }
    engine::Log::Warning("cSocialPlayerManager: the picture of player " + playerId + " is not used (" + reason +
                         "); the default avatar is shown");
    return m_DefaultPlayerTexture;
}

void cSocialPlayerManager::AddSocialPlayer(eSocialType type, const Description& description, bool isMe) {
    std::string id, firstName, lastName;
    std::shared_ptr<engine::Texture> avatar;
    bool underage = false;
    if (type == eSocialType::SOCIAL_NATIVE) {
        id = Value(description, "id");
        firstName = lastName = Value(description, "username");
        // The word may have blanks around it and any letter case, but "1" must match exactly. A
        // missing key counts as not underage.
        underage = IsTrue(Value(description, "underage")) || Value(description, "underage") == "1";
        // An empty id ends the call before the picture is decoded, so no work is spent on a player
        // that cannot be identified.
        if (id.empty()) return;
        avatar = DecodeAvatar(Value(description, "avatar"), id);
    } else if (type == eSocialType::SOCIAL_FACEBOOK) {
        // The local player is exempt from the "installed" test. The Facebook branch sets no
        // avatar, so the account is passed on with a null picture.
        if (!isMe && !IsTrue(Value(description, "installed"))) return;
        id = Value(description, "id");
        firstName = Value(description, "first_name");
        lastName = Value(description, "last_name");
        if (id.empty()) return;
    } else {
        return;
    }
    // Associated ids are searched as well, so an account already linked to a known player joins
    // that record instead of creating a second one. The local player is the fallback only when
    // this search finds nobody.
    std::shared_ptr<cSocialPlayer> player = GetSocialPlayerWithID(id, true, nullptr);
    if (!player && isMe) player = m_Me;
    if (player) {
        player->AddSocialAccount(type, id, firstName, lastName, std::move(avatar), underage);
        return;
    }
    m_SocialPlayers.push_back(MakePlayer(type, id, firstName, lastName, std::move(avatar), underage));
}

void cSocialPlayerManager::RemoveSocialPlayer(const std::shared_ptr<cSocialPlayer>& player) {
    if (!player) return;
    // Compares pointers, so another record with equal ids stays. The object itself lives on while
    // others hold it, and neither m_Me nor the global list is changed.
    std::erase(m_SocialPlayers, player);
}

void cSocialPlayerManager::RemoveSocialPlayer(eSocialType type, const std::string& id) {
    if (type == eSocialType::SOCIAL_SELF) return;
    std::shared_ptr<cSocialPlayer> player = GetSocialPlayerWithID(id, false, nullptr);
    if (!player) return;
    player->RemoveSocialAccount(type);
    if (player->GetNumberOfSocialServices() == 0) RemoveSocialPlayer(player);
}

void cSocialPlayerManager::RemoveAllSocialPlayersWithService(eSocialType type) {
    if (type == eSocialType::SOCIAL_SELF) return;
    // The ids are gathered first because each removal may erase from m_SocialPlayers, which would
    // invalidate a loop running over it.
    std::vector<std::string> ids;
    for (const auto& player : m_SocialPlayers)
        if (player->IsConnectedToSocialService(type)) ids.push_back(player->GetId(type));
    for (const std::string& id : ids) RemoveSocialPlayer(type, id);
}

// Moves data from p1 into the player found by additionalId, who survives. p1 is not taken off the
// list here; bRemove tells the caller that it has no accounts left. It stays false when p1 is
// null, the id is unknown or it belongs to p1 itself.
void cSocialPlayerManager::MergeSocialPlayer(const std::shared_ptr<cSocialPlayer>& p1, const std::string& additionalId,
                                             bool& bRemove) {
    bRemove = false;
    if (!p1) return;
    std::shared_ptr<cSocialPlayer> p2 = GetSocialPlayerWithID(additionalId, false, nullptr);
    if (!p2 || p2 == p1) return;
    const cSocialPlayer::AccountList* accounts = nullptr;
    const cSocialPlayer::ScoreTable* scores = nullptr;
    const cSocialPlayer::HighscoreTable* highscores = nullptr;
    p1->GetAllPlayerData(accounts, scores, highscores);
    p2->AddPlayerDataToPlayer(*accounts);
    // Each history slot is copied to the same index in p2, so slot 2 of p1 is offered to slot 2 of
    // p2. All copying comes before the removals below, as these pointers lead to p1's own data.
    for (const auto& [name, history] : *scores)
        for (size_t i = 0; i < history.size(); ++i)
            p2->SetScore(history[i].m_Score, name, static_cast<int>(i), history[i].m_AdditionalData,
                         history[i].m_NativeRank, true, false);
    for (const auto& [name, best] : *highscores)
        p2->SetHighscore(best.m_Score, name, best.m_AdditionalData, best.m_NativeRank);
    // The service types are copied out first, because removing accounts while walking p1's account
    // list would change the list under the loop.
    std::vector<eSocialType> services;
    for (const auto& entry : *accounts) services.push_back(entry.first);
    for (eSocialType service : services) p1->RemoveSocialAccount(service);
    bRemove = p1->GetNumberOfSocialServices() == 0;
    // When the local player is the one merged away, p2 takes over that role; otherwise m_Me would
    // keep pointing at the emptied record.
    if (p1 == m_Me) m_Me = p2;
}

// Merges players linked through associated Facebook ids. Emptied records are collected and removed
// after the walk, so the indices stay steady while merging.
void cSocialPlayerManager::HasDownloadedDataFromDatabase() {
    constexpr int kMostRemovals = 10000;
    std::vector<std::shared_ptr<cSocialPlayer>> toRemove;
    const size_t count = m_SocialPlayers.size();
    for (size_t i = 0; i < count && i < m_SocialPlayers.size(); ++i) {
        const std::shared_ptr<cSocialPlayer> player = m_SocialPlayers[i];
        const std::vector<std::string>* associated = player->GetAdditionalIDsForService(eSocialType::SOCIAL_FACEBOOK);
        if (!associated) continue;
        // Works on a copy because the merge changes the player's accounts, to which the returned
        // pointer may belong.
        const std::vector<std::string> ids = *associated;
        for (const std::string& stored : ids) {
            std::string id = stored;
            if (m_EncryptAssociatedIDs) {
                std::optional<std::string> plain = m_SimplerAESEncryption->Decrypt(stored);
                if (!plain) continue;  // not one of ours
                id = std::move(*plain);
            }
            // An id the player already has as an account needs no merge, so the next one is tried.
            if (player->CheckForID(id)) continue;
            bool remove = false;
            MergeSocialPlayer(player, id, remove);
            if (remove) toRemove.push_back(player);
            break;
        }
    }
    for (int n = 0; n < kMostRemovals && !toRemove.empty(); ++n) {
        RemoveSocialPlayer(toRemove.front());
        toRemove.erase(toRemove.begin());
    }
}

// ---------------------------------------------------------------- scores

eSetScoreResult cSocialPlayerManager::UpdateMyScore(int score, const std::string& leaderboardName, int historyIndex,
                                                    int additionalData) {
    if (!m_Me) return eSetScoreResult::NO_CHANGE;
    const eSetScoreResult result = m_Me->SetScore(score, leaderboardName, historyIndex, additionalData, -1, true, false);
    // Submission depends on the local result, so a score that changes nothing is not sent. The
    // value sent is the one passed in.
    if (result != eSetScoreResult::NO_CHANGE && m_Me->IsConnectedToSocialService(eSocialType::SOCIAL_NATIVE))
        cNativeSocial::Agent().SubmitScore(leaderboardName, score, additionalData);
    return result;
}

void cSocialPlayerManager::ResetAllScores() {
    if (!m_Me) return;
    // Covers every history slot that BuildLeaderboards creates for a mode, plus its high score.
    // Only the local player is reset, and no score is submitted to the native agent from here.
    for (const cLeaderboardModes& mode : m_LeaderboardModes) {
        for (int i = 0; i < mode.HistoryLength(); ++i) m_Me->ForceScoreUpdate(0, mode.Name(), i, -1, -1);
        m_Me->ForceHighScoreUpdate(0, mode.Name(), -1, -1);
    }
}

// Touches only weekly tournament modes and only players with a Facebook account; the local player
// is skipped even when connected to Facebook.
void cSocialPlayerManager::AlignFriendsScores() {
    for (const cLeaderboardModes& mode : m_LeaderboardModes) {
        if (!mode.IsWeeklyTournament()) continue;
        for (const auto& player : m_SocialPlayers)
            if (player != m_Me && player->IsConnectedToSocialService(eSocialType::SOCIAL_FACEBOOK))
                player->MoveAlongWeeklyScores(mode.Name(), 0);
    }
}

void cSocialPlayerManager::SetHasReceivedNewWeeklyHighscore(const std::shared_ptr<cSocialPlayer>& player, int score) {
    // The null test is needed on its own: without it, a null player would equal a null m_Me and
    // the values would be written.
    if (!player || player != m_Me) return;
    engine::PlayerPrefs::SetInt(m_NewWeeklyScoreKey, score);
    engine::PlayerPrefs::SetInt(m_NewWeeklyScoreTime, 0);
}

// ---------------------------------------------------------------- pictures and service state

void cSocialPlayerManager::RefreshAllAvatars(bool force) {
    for (const auto& player : m_SocialPlayers) player->UpdateAvatar(force);
}

void cSocialPlayerManager::RefreshAllAvatarsForSocialService(eSocialType type, bool force) {
    for (const auto& player : m_SocialPlayers)
        if (player->IsConnectedToSocialService(type)) player->UpdateAvatar(force);
}

bool cSocialPlayerManager::WaitingForServiceRefresh(eSocialType type) const {
    // Other services return before the agent is fetched, so asking about them never touches the
    // native agent.
    if (type != eSocialType::SOCIAL_NATIVE) return false;
    NativeSocialAgent& agent = cNativeSocial::Agent();
    return agent.IsLoggedIn() && agent.IsBusy();
}

JETRACE_COMPONENT(cSocialPlayerManager)

}  // namespace Brakken::BKSocial
