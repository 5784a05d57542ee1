/*
 * Keeps one player's accounts and leaderboard scores and decides which incoming figures count as
 * an improvement. Accounts sit in a list searched by service, and adding one cross-lists the ids
 * of them all. The owner fills the score tables during construction; later calls here change slots
 * but add no leaderboard, so a name the owner did not supply reads as 0 and takes no write.
 * SetScore and SetScoreFromExternalSource pick a slot and hand it to TakeScore, which may pass the
 * figures on to SetHighscore. The Force methods overwrite without comparing.
 */
#include "social/players/cSocialPlayer.h"

#include <algorithm>

#include "engine/utilities/Log.h"
#include "social/players/SimplerAES.h"
#include "social/players/cSocialPlayerManager.h"

namespace Brakken::BKSocial {

namespace {

// Linear search by exact name in a table of name and value pairs; the first match wins. The result
// points into the table, so it holds only until entries are added or removed. A const table gives
// a pointer to const, which lets both overloads of History and Highscore share this.
template <class Table>
auto* Find(Table& table, const std::string& name) {
    auto it = std::find_if(table.begin(), table.end(), [&](const auto& entry) { return entry.first == name; });
    return it == table.end() ? nullptr : &it->second;
}

// The tie rule: ME_FIRST (and ME_LAST, which nothing uses) puts the local player first.
int Tie(const cSocialPlayer& x, const cSocialPlayer& y, eEqualResult rule) {
    // The tie stays a tie here, so the order of equal players is left to the sort that uses the
    // comparer.
    if (rule == eEqualResult::FIRST_FOUND) return static_cast<int>(eSortResult::RETURN_EQUAL);
    if (x.IsMe()) return static_cast<int>(eSortResult::RETURN_X);
    if (y.IsMe()) return static_cast<int>(eSortResult::RETURN_Y);
    return static_cast<int>(eSortResult::RETURN_EQUAL);
}

// Turns two figures into an eSortResult. With descending set, 50 against 30 gives RETURN_X and 30
// against 50 gives RETURN_Y; without it the two answers swap. Only equal figures reach the tie
// rule.
int CompareValues(const cSocialPlayer& x, const cSocialPlayer& y, int vx, int vy, bool descending, eEqualResult rule) {
    // A sort may compare an element with itself. Without this test the local player would tie with
    // itself and Tie would answer RETURN_X, placing it before itself, which is not a consistent
    // order.
    if (&x == &y) return static_cast<int>(eSortResult::RETURN_EQUAL);
    if (vx == vy) return Tie(x, y, rule);
    const bool xFirst = descending ? vx > vy : vx < vy;
    return static_cast<int>(xFirst ? eSortResult::RETURN_X : eSortResult::RETURN_Y);
}

}  // namespace

// The owner receives both score tables by reference and fills them. With a null owner they stay
// empty: every score then reads as 0, SetScore and SetHighscore answer NO_CHANGE, and IsMe is
// false.
cSocialPlayer::cSocialPlayer(cSocialPlayerManager* owner, eSocialType type, const std::string& id,
                             const std::string& firstName, const std::string& lastName,
                             std::shared_ptr<engine::Texture> avatar, bool underage)
    : m_Owner(owner) {
    AddSocialAccount(type, id, firstName, lastName, std::move(avatar), underage);
    if (owner) owner->BuildLeaderboards(m_PlayerScores, m_PlayerHighscores);
}

// ---------------------------------------------------------------- accounts

std::shared_ptr<cSocialPlayerData> cSocialPlayer::Account(eSocialType type) const {
    for (const auto& [t, data] : m_PlayerData)
        if (t == type) return data;
    return nullptr;
}

// The shared pointer from Account is a temporary, but m_PlayerData holds its own reference, so the
// raw pointer stays valid as long as the account remains in this player's list. Don't keep it
// across RemoveSocialAccount.
const cSocialPlayerData* cSocialPlayer::GetAccount(eSocialType type) const { return Account(type).get(); }

void cSocialPlayer::AddSocialAccount(eSocialType type, const std::string& id, const std::string& firstName,
                                     const std::string& lastName, std::shared_ptr<engine::Texture> avatar,
                                     bool underage) {
    // One account per service is the rule that lets Account stop at the first match. A second one
    // is dropped without touching the stored id, names or picture.
    if (Account(type)) return;
    m_PlayerData.emplace_back(type,
                              std::make_shared<cSocialPlayerData>(id, firstName, lastName, std::move(avatar), underage));
    // Must follow the insertion: the new account needs the older ids and the older accounts need
    // the new one.
    ResolveAdditionalIDs();
}

void cSocialPlayer::RemoveSocialAccount(eSocialType type) {
    if (type == eSocialType::SOCIAL_SELF) return;
    // Drops only this player's reference. An account shared with another player through
    // AddPlayerDataToPlayer lives on there.
    std::erase_if(m_PlayerData, [type](const auto& entry) { return entry.first == type; });
}

bool cSocialPlayer::IsConnectedToSocialService(eSocialType type) const { return Account(type) != nullptr; }

bool cSocialPlayer::IsConnectedToSocialService(std::span<const eSocialType> types) const {
    return std::any_of(types.begin(), types.end(), [this](eSocialType t) { return IsConnectedToSocialService(t); });
}

const cSocialPlayerData* cSocialPlayer::GetPlayerDataForID(const std::string& id) const {
    for (const auto& entry : m_PlayerData)
        if (entry.second->ID() == id) return entry.second.get();
    return nullptr;
}

// Hands out pointers to the player's own tables, not copies: they show later changes and are valid
// only while the player exists.
void cSocialPlayer::GetAllPlayerData(const AccountList*& playerData, const ScoreTable*& playerScores,
                                     const HighscoreTable*& playerHighscores) const {
    playerData = &m_PlayerData;
    playerScores = &m_PlayerScores;
    playerHighscores = &m_PlayerHighscores;
}

// The pointers are copied, not the accounts, so a later change to an account is seen by both
// players. The check runs against the growing list: if playerData names a service twice, only the
// first entry is taken.
void cSocialPlayer::AddPlayerDataToPlayer(const AccountList& playerData) {
    for (const auto& entry : playerData)
        if (!Account(entry.first)) m_PlayerData.push_back(entry);
}

bool cSocialPlayer::CheckForID(const std::string& id) const { return GetPlayerDataForID(id) != nullptr; }

bool cSocialPlayer::CheckForAdditionalID(const std::string& id) const {
    return std::any_of(m_PlayerData.begin(), m_PlayerData.end(),
                       [&](const auto& entry) { return entry.second->ContainsAdditionalId(id); });
}

void cSocialPlayer::AddAdditionalSocialID(const std::string& id) {
    for (const auto& entry : m_PlayerData) entry.second->AddAdditionalId(id);
}

// Offers every id to every account and relies on AddAdditionalId to refuse an account's own id and
// repeats. With ids a, b and c, account a ends up listing b and c. Running it again therefore
// changes nothing.
void cSocialPlayer::ResolveAdditionalIDs() {
    std::vector<std::string> ids;
    ids.reserve(m_PlayerData.size());
    for (const auto& entry : m_PlayerData) ids.push_back(entry.second->ID());
    for (const std::string& id : ids) AddAdditionalSocialID(id);
}

const std::vector<std::string>* cSocialPlayer::GetAdditionalIDsForService(eSocialType type) const {
    const cSocialPlayerData* data = GetAccount(type);
    return data ? &data->AdditionalIDs() : nullptr;
}

// A further call for the same account replaces the earlier value; an unknown socialId changes
// nothing.
void cSocialPlayer::AddSoomlaUID(const std::string& socialId, const std::string& soomlaUID) {
    for (const auto& entry : m_PlayerData)
        if (entry.second->ID() == socialId) entry.second->AddSoomlaUID(soomlaUID);
}

// ---------------------------------------------------------------- names and pictures

std::string cSocialPlayer::GetId(eSocialType type) const {
    const cSocialPlayerData* data = GetAccount(type);
    return data ? data->ID() : std::string();
}

std::string cSocialPlayer::GetFirstName(eSocialType type) const {
    const cSocialPlayerData* data = GetAccount(type);
    return data ? data->FirstName() : std::string();
}

std::string cSocialPlayer::GetLastName(eSocialType type) const {
    const cSocialPlayerData* data = GetAccount(type);
    return data ? data->LastName() : std::string();
}

std::string cSocialPlayer::GetFullName(eSocialType type) const {
    const cSocialPlayerData* data = GetAccount(type);
    return data ? data->FullName() : std::string();
}

// Looks at the account's own picture only, so it can be false where GetAvatar still succeeds with
// the owner's default.
bool cSocialPlayer::HasAvatar(eSocialType type) const {
    const cSocialPlayerData* data = GetAccount(type);
    return data && data->Avatar();
}

bool cSocialPlayer::GetAvatar(eSocialType type, std::shared_ptr<engine::Texture>& texture) const {
    const cSocialPlayerData* data = GetAccount(type);
    // On every path that returns false, texture keeps the value the caller gave it.
    if (!data) return false;
    if (data->Avatar()) {
        texture = data->Avatar();
        return true;
    }
    if (const cSocialPlayerManager* owner = m_Owner.get(); owner && owner->HasDefaultTexture()) {
        texture = owner->GetDefaultTexture();
        return true;
    }
    return false;
}

// ---------------------------------------------------------------- scores

std::vector<cSocialPlayerScores>* cSocialPlayer::History(const std::string& leaderboardName) {
    return Find(m_PlayerScores, leaderboardName);
}
const std::vector<cSocialPlayerScores>* cSocialPlayer::History(const std::string& leaderboardName) const {
    return Find(m_PlayerScores, leaderboardName);
}
cSocialPlayerScores* cSocialPlayer::Highscore(const std::string& leaderboardName) {
    return Find(m_PlayerHighscores, leaderboardName);
}
const cSocialPlayerScores* cSocialPlayer::Highscore(const std::string& leaderboardName) const {
    return Find(m_PlayerHighscores, leaderboardName);
}

namespace {
// The bounds check shared by the score readers. It also accepts a null history, so the result of
// History can be passed straight in. The negative test has to come before the cast, which would
// turn -1 into a huge index.
const cSocialPlayerScores* Slot(const std::vector<cSocialPlayerScores>* history, int index) {
    if (!history || index < 0 || index >= static_cast<int>(history->size())) return nullptr;
    return &(*history)[static_cast<size_t>(index)];
}
}  // namespace

int cSocialPlayer::GetScore(const std::string& leaderboardName, int historyIndex) const {
    const cSocialPlayerScores* slot = Slot(History(leaderboardName), historyIndex);
    return slot ? slot->m_Score : 0;
}

int cSocialPlayer::GetRank(const std::string& leaderboardName, int historyIndex) const {
    const cSocialPlayerScores* slot = Slot(History(leaderboardName), historyIndex);
    // A missing slot gives 0, while an existing slot without a rank gives its stored -1.
    return slot ? slot->m_NativeRank : 0;
}

int cSocialPlayer::GetHighscore(const std::string& leaderboardName) const {
    const cSocialPlayerScores* entry = Highscore(leaderboardName);
    return entry ? entry->m_Score : 0;
}

// Judges the three figures separately, so a slot can combine the best of several calls: score 100,
// data 7, rank 5 offered 90, 9 and 3 becomes 100, 9 and 3. A frozen slot goes through the same
// comparisons, and only the assignments are skipped.
eSetScoreResult cSocialPlayer::TakeScore(cSocialPlayerScores& slot, int score, const std::string& leaderboardName,
                                         int additionalData, int nativeRank, bool updateHighscore, bool frozen) {
    bool changed = false;
    if (score > slot.m_Score) {
        changed = true;
        if (!frozen) slot.m_Score = score;
    }
    // -1 stands for no additional data. A slot holding -1 takes any other value, even a lower one
    // such as -5; otherwise only a larger value counts.
    if (additionalData > slot.m_AdditionalData || (additionalData != -1 && slot.m_AdditionalData == -1)) {
        changed = true;
        if (!frozen) slot.m_AdditionalData = additionalData;
    }
    // A lower rank is better and -1 means none. Over a stored 8, a 5 is taken and a 12 is not;
    // over a stored -1, any rank is taken.
    if (nativeRank != -1 && (nativeRank < slot.m_NativeRank || slot.m_NativeRank == -1)) {
        changed = true;
        if (!frozen) slot.m_NativeRank = nativeRank;
    }
    if (!changed) return eSetScoreResult::NO_CHANGE;
    // Passes on the incoming figures, not the slot's, and SetHighscore compares them afresh. This
    // also happens for a frozen slot, so the all-time entry can rise while the weekly slot stands
    // still. If the high score has nothing to gain, the result falls back to SCORE_UPDATED.
    if (updateHighscore &&
        SetHighscore(score, leaderboardName, additionalData, nativeRank) == eSetScoreResult::HIGHSCORE_UPDATED)
        return eSetScoreResult::HIGHSCORE_UPDATED;
    return eSetScoreResult::SCORE_UPDATED;
}

eSetScoreResult cSocialPlayer::SetScore(int score, const std::string& leaderboardName, int historyIndex,
                                        int additionalData, int nativeRank, bool updateHighscore,
                                        bool ignoreIfWeeklyLeaderboard) {
    std::vector<cSocialPlayerScores>* history = History(leaderboardName);
    // A write never creates a leaderboard or a slot: an unknown name or an index outside the
    // history is answered with NO_CHANGE.
    if (!history || historyIndex < 0 || historyIndex >= static_cast<int>(history->size()))
        return eSetScoreResult::NO_CHANGE;
    bool frozen = false;
    if (ignoreIfWeeklyLeaderboard) {
        const cSocialPlayerManager* owner = m_Owner.get();
        const cLeaderboardModes* mode = owner ? owner->GetLeaderboardMode(leaderboardName) : nullptr;
        // Freezing needs an owner that knows the leaderboard and a mode that is a weekly
        // tournament; in any other case the slot is written normally.
        frozen = mode && mode->IsWeeklyTournament();
    }
    return TakeScore((*history)[static_cast<size_t>(historyIndex)], score, leaderboardName, additionalData,
                     nativeRank, updateHighscore, frozen);
}

eSetScoreResult cSocialPlayer::SetScoreFromExternalSource(int score, const std::string& leaderboardName,
                                                          int historyIndex, int additionalData, int nativeRank,
                                                          bool updateHighscore, bool ignoreIfWeeklyLeaderboard) {
    if (IsMe())
        return SetScore(score, leaderboardName, historyIndex, additionalData, nativeRank, updateHighscore,
                        ignoreIfWeeklyLeaderboard);
    std::vector<cSocialPlayerScores>* history = History(leaderboardName);
    if (!history || historyIndex < 0 || historyIndex >= static_cast<int>(history->size()))
        return eSetScoreResult::NO_CHANGE;
    // The owner's leaderboard mode is not consulted on this path, so ignoreIfWeeklyLeaderboard
    // matters only for the local player.
    return TakeScore((*history)[static_cast<size_t>(historyIndex)], score, leaderboardName, additionalData,
                     nativeRank, updateHighscore, false);
}

eSetScoreResult cSocialPlayer::SetHighscore(int score, const std::string& leaderboardName, int additionalData,
                                            int nativeRank) {
    cSocialPlayerScores* entry = Highscore(leaderboardName);
    if (!entry) return eSetScoreResult::NO_CHANGE;
    bool written = false;
    if (score > entry->m_Score) {
        entry->m_Score = score;
        written = true;
    }
    // Stricter than TakeScore: only a positive value is stored, so a 0 that replaces -1 in a
    // history slot leaves the high score entry at -1.
    if (additionalData > 0 && additionalData > entry->m_AdditionalData) {
        entry->m_AdditionalData = additionalData;
        written = true;
    }
    if (nativeRank != -1 && nativeRank < entry->m_NativeRank) {
        entry->m_NativeRank = nativeRank;
        written = true;
    }
    return written ? eSetScoreResult::HIGHSCORE_UPDATED : eSetScoreResult::NO_CHANGE;
}

// Replaces all three figures at once, even with worse ones, and leaves the high score alone;
// ForceHighScoreUpdate is its counterpart for that entry.
void cSocialPlayer::ForceScoreUpdate(int score, const std::string& leaderboardName, int historyIndex,
                                     int additionalData, int nativeRank) {
    std::vector<cSocialPlayerScores>* history = History(leaderboardName);
    if (!history || historyIndex < 0 || historyIndex >= static_cast<int>(history->size())) return;
    (*history)[static_cast<size_t>(historyIndex)] = {score, additionalData, nativeRank};
}

void cSocialPlayer::ForceHighScoreUpdate(int score, const std::string& leaderboardName, int additionalData,
                                         int nativeRank) {
    if (cSocialPlayerScores* entry = Highscore(leaderboardName)) *entry = {score, additionalData, nativeRank};
}

// With slots a, b, c, d, last processed week 10 and currentWeek 12, two moves give two fresh slots
// followed by a and b, while c and d drop out. m_LastProcessedWeek is only read, so several
// leaderboards can be moved for the same gap. Store the new week after the last of them: a
// repeated call before that would shift again.
void cSocialPlayer::MoveAlongWeeklyScores(const std::string& leaderboardName, int currentWeek) {
    std::vector<cSocialPlayerScores>* history = History(leaderboardName);
    if (!history || currentWeek <= m_LastProcessedWeek) return;
    // After as many weeks as there are slots every slot has started afresh: a longer gap
    // changes nothing more.
    const long long weeks = static_cast<long long>(currentWeek) - m_LastProcessedWeek;
    const size_t moves = static_cast<size_t>(std::min<long long>(weeks, static_cast<long long>(history->size())));
    // When moves equals the slot count, shift_right leaves the range as it is, and the fill below
    // clears every slot. For smaller moves the fill is still needed, because the front slots keep
    // their old figures after the shift.
    std::shift_right(history->begin(), history->end(), static_cast<std::ptrdiff_t>(moves));
    std::fill_n(history->begin(), moves, cSocialPlayerScores{});
}

// Resets the entries in place instead of clearing the tables, because score writes need the
// leaderboards and slots to exist. Accounts and the last processed week are kept.
void cSocialPlayer::ResetAllData() {
    m_PlayerGameData.ClearData();
    for (auto& entry : m_PlayerScores)
        for (cSocialPlayerScores& slot : entry.second) slot.Reset();
    for (auto& entry : m_PlayerHighscores) entry.second.Reset();
}

// ---------------------------------------------------------------- other

void cSocialPlayer::GetConnectedServicesIDs(std::map<std::string, std::string>& ids, bool useEncryption,
                                            bool /*includeFacebookID*/) const {
    const cSocialPlayerManager* owner = m_Owner.get();
    for (const auto& [type, data] : m_PlayerData) {
        if (type == eSocialType::SOCIAL_SELF || type == eSocialType::SOCIAL_INVALID) continue;
        std::string value = data->ID();
        // Without an owner a default-constructed cipher takes the place of the manager's.
        if (useEncryption) value = owner ? owner->GetSimplerAESEncryption().Encrypt(value) : SimplerAES().Encrypt(value);
        const std::string key = engine::EnumToString(type);
        if (!ids.emplace(key, std::move(value)).second)
            engine::Log::Error("cSocialPlayer::GetConnectedServicesIDs: the list already holds " + key);
    }
}

// Compares addresses, not ids: another object holding the same account is not the local player.
bool cSocialPlayer::IsMe() const {
    const cSocialPlayerManager* owner = m_Owner.get();
    return owner && owner->GetMe().get() == this;
}

// A player who lacks the leaderboard or the slot counts as 0, so it ties with a real score of 0
// and ranks above negative ones when descending.
int cSocialPlayer::SortByLeaderboardScoreHelper::Compare(const cSocialPlayer& x, const cSocialPlayer& y) const {
    return CompareValues(x, y, x.GetScore(m_SortLeaderboardName, m_SortHistoryIndex),
                         y.GetScore(m_SortLeaderboardName, m_SortHistoryIndex), m_SortDescending, m_SortEqualResolver);
}

int cSocialPlayer::SortByAllTimeHighscoreHelper::Compare(const cSocialPlayer& x, const cSocialPlayer& y) const {
    return CompareValues(x, y, x.GetHighscore(m_SortLeaderboardName), y.GetHighscore(m_SortLeaderboardName),
                         m_SortDescending, m_SortEqualResolver);
}

}  // namespace Brakken::BKSocial
