/*
 * Manages leaderboard definitions, the queue of those to fetch, the list of those loaded and the
 * status of the running request. Names are resolved against the definitions, so AddLeaderboard has
 * to come before any lookup. A request sets the status and goes out through the wrapper, which
 * notes the call as text; Update then counts the wait and gives up after the time-out.
 * MarkLeaderboardAsLoaded takes a definition off the queue and puts it on the loaded list. Both
 * lists share the definition objects and compare them by pointer, not by name.
 */
#include "social/players/cGameCenterManager.h"

#include <algorithm>

#include "core/Main.h"
#include "engine/device/NativeMessages.h"
#include "engine/device/PlayerPrefs.h"
#include "engine/objects/ComponentType.h"
#include "engine/objects/Time.h"
#include "engine/objects/World.h"
#include "engine/utilities/Log.h"
#include "engine/utilities/NumberText.h"
#include "social/players/cSocialPlayerManager.h"

namespace Brakken::BKSocial {

namespace {

// Subscribers are components of the world: a reset world has none left.
[[maybe_unused]] const bool g_ResetWithWorld = [] {
    engine::World::Get().AddServiceHook(engine::FramePhase::WorldReset, [] {
        // An event added to the class needs an entry here as well; otherwise its subscribers would
        // outlast the reset and refer to components of the old world.
        for (engine::Event<>* e : {&cGameCenterManager::OnGCViewDismissed, &cGameCenterManager::OnGetFriendsSuccess,
                                   &cGameCenterManager::OnGetFriendsError, &cGameCenterManager::OnGetPlayerDataSuccess,
                                   &cGameCenterManager::OnGetPlayerDataFailed, &cGameCenterManager::OnGetScoreSuccess,
                                   &cGameCenterManager::OnGetScoreFailed})
            *e = {};
    });
    // The value itself is unused: initialising the constant is what registers the hook, once per
    // program run.
    return true;
}();

// An empty list gives an empty text, so a challenge noted without players ends after the id and a
// space.
std::string JoinIds(const std::vector<std::string>& ids) {
    std::string out;
    for (const std::string& id : ids) out += (out.empty() ? "" : "|") + id;
    return out;
}

}  // namespace

// ---------------------------------------------------------------- the plug-in boundary

void cGameCenterManager::cGameCenterWrapper::GetGameCenterScores(const cGameCenterLeaderboard& leaderboard,
                                                                  int rangeMin, int rangeMax) {
    Note("GetGameCenterScores " + leaderboard.m_Name + " " + std::to_string(rangeMin) + "-" + std::to_string(rangeMax));
}

void cGameCenterManager::cGameCenterWrapper::SubmitGameCenterScore(const std::string& leaderboardName,
                                                                    int playerScore, int additionalData) {
    // Either the service's name or the linked social name is accepted. gcName stays empty when the
    // manager is gone or the name is unknown, and the call is noted all the same, without a name.
    std::string gcName, socialName;
    if (const cGameCenterManager* manager = m_GameCenterManager.get())
        manager->ResolveLeaderboardNames(leaderboardName, gcName, socialName);
    Note("SubmitGameCenterScore " + gcName + " " + std::to_string(playerScore) + " " + std::to_string(additionalData));
}

void cGameCenterManager::cGameCenterWrapper::SubmitAchievement(const std::string& achievementId,
                                                                double percentageComplete, bool showGCNotification) {
    Note("SubmitAchievement " + achievementId + " " + engine::NumberText::FormatDouble(percentageComplete) +
         (showGCNotification ? " shown" : ""));
}

void cGameCenterManager::cGameCenterWrapper::SubmitAchievements(const std::map<std::string, double>& progress,
                                                                 bool showGCNotification) {
    std::string call = "SubmitAchievements";
    // The map is walked in key order, so the noted text does not depend on the order in which
    // progress was added.
    for (const auto& [id, percent] : progress) call += " " + id + "=" + engine::NumberText::FormatDouble(percent);
    Note(call + (showGCNotification ? " shown" : ""));
}

// The message is left out of the note; only the leaderboard and the joined player ids are kept.
void cGameCenterManager::cGameCenterWrapper::CreateLeaderboardChallenge(const std::string& leaderboardId,
                                                                         const std::string& /*message*/,
                                                                         const std::vector<std::string>& playerIds) {
    Note("CreateLeaderboardChallenge " + leaderboardId + " " + JoinIds(playerIds));
}

void cGameCenterManager::cGameCenterWrapper::CreateAchievementChallenge(const std::string& achievementId,
                                                                         const std::string& /*message*/,
                                                                         const std::vector<std::string>& playerIds) {
    Note("CreateAchievementChallenge " + achievementId + " " + JoinIds(playerIds));
}

void cGameCenterManager::cGameCenterWrapper::ShowLeaderboard(const std::string& leaderboard) {
    // Resolved as in SubmitGameCenterScore: an unknown name leaves nothing after the command word.
    std::string gcName, socialName;
    if (const cGameCenterManager* manager = m_GameCenterManager.get())
        manager->ResolveLeaderboardNames(leaderboard, gcName, socialName);
    Note("ShowLeaderboard " + gcName);
}

// ---------------------------------------------------------------- lifecycle

void cGameCenterManager::DeclareFields(engine::FieldTable<cGameCenterManager>& f) {
    DeclareManagerFields(f);
    f.Add("m_AuthenticateOnReturningFromBackground", &cGameCenterManager::m_AuthenticateOnReturningFromBackground);
    f.Add("m_TimeTillAuthenticate", &cGameCenterManager::m_TimeTillAuthenticate);
}

void cGameCenterManager::Awake() {
    Main::GameCenterManager = this;
    Main::ClassInitialised(this);
    // The member pointer is copied into the closure because h ends with each pass of the loop. The
    // closure also holds this, so it may only be called while the component lives.
    for (const MessageHandler& h : MessageHandlers())
        engine::NativeMessages::RegisterHandler(this, h.name, [this, handle = h.handle](const std::string& text) {
            (this->*handle)(text);
        });
}

void cGameCenterManager::Start() {
    // Written only when the key is absent, so a value stored in an earlier run survives.
    if (!engine::PlayerPrefs::HasKey(m_GCFirstTimeKey)) engine::PlayerPrefs::SetInt(m_GCFirstTimeKey, 0);
}

void cGameCenterManager::Update() {
    if (m_LeaderboardStatus == eLeaderboardStatus::STATE_IDLE) {
        SetUpdateIdle(true);  // until a request is made
        return;
    }
    // Unscaled time keeps the time-out running while the game is paused or slowed down through its
    // time scale.
    m_TimeOutTimer += engine::Time::unscaledDeltaTime();
    if (m_TimeOutTimer < m_TimeOutPeriod) return;
    engine::Log::Warning("cGameCenterManager: the leaderboard request got no answer in " +
                         engine::NumberText::FormatFloat(m_TimeOutPeriod) + " s; it is given up");
    // Idle is set before the event is raised, so a subscriber may start a new request from its
    // handler; the other way round, that request's status would be overwritten.
    SetLeaderboardStatus(eLeaderboardStatus::STATE_IDLE);
    OnGetScoreFailed.Raise();
}

// ---------------------------------------------------------------- the agent

void cGameCenterManager::ShowAchievements() {
    if (m_LeaderboardStatus == eLeaderboardStatus::STATE_IDLE) m_Wrapper.Authenticate();
    else m_Wrapper.ShowAchievements();
}

void cGameCenterManager::ClearGlobalLoadedLeaderboards() {
    // Only the loaded list is thinned out. The definitions and the queue stay, so global
    // leaderboards can still be requested.
    std::erase_if(m_LeaderboardsLoaded,
                  [](const Definition& d) { return d->m_PlayerScope == eLeaderboardPlayerScope::COLLECTION_GLOBAL; });
}

void cGameCenterManager::ClearLoadedLeaderboard(const std::string& name, bool reload) {
    // With the filter off the scope argument has no effect, and the first match in the order of
    // definition is taken.
    const Definition leaderboard = GetGCLeaderboardWithName(name, false, eLeaderboardPlayerScope::COLLECTION_FRIENDS_ONLY);
    if (!leaderboard) return;
    std::erase(m_LeaderboardsLoaded, leaderboard);
    // A reload goes straight into the queue, past the refresh and duplicate tests of
    // AddLeaderboardToQueue, so it is queued even right after a refresh. MarkLeaderboardAsLoaded
    // later erases all its entries at once.
    if (reload) m_LeaderboardQueue.push_back(leaderboard);
}

void cGameCenterManager::GetLeaderboardScores(const std::shared_ptr<cNativeSocialLeaderboard>& leaderboard) {
    // The cast gives null for a leaderboard of another kind as well as for a null one, and the
    // callee ignores null.
    GetGCLeaderboardScores(std::dynamic_pointer_cast<cGameCenterLeaderboard>(leaderboard));
}

// ---------------------------------------------------------------- definitions, queue and requests

void cGameCenterManager::AddLeaderboard(const std::string& gc_leaderboardName, const std::string& social_leaderboardName,
                                        eLeaderboardPlayerScope playerScope, eLeaderboardTimeScope timeScope) {
    // m_Name is the unique key: adding it again keeps the first definition with its scopes. The
    // social name may repeat, for example for a friends and a global version of one leaderboard.
    const bool known = std::any_of(m_GCLeaderboardDefinitions.begin(), m_GCLeaderboardDefinitions.end(),
                                   [&](const Definition& d) { return d->m_Name == gc_leaderboardName; });
    if (known) return;
    auto leaderboard = std::make_shared<cGameCenterLeaderboard>();
    leaderboard->m_Name = gc_leaderboardName;
    leaderboard->m_LinkToLeaderboardName = social_leaderboardName;
    leaderboard->m_PlayerScope = playerScope;
    leaderboard->m_TimeScope = timeScope;
    m_GCLeaderboardDefinitions.push_back(std::move(leaderboard));
}

void cGameCenterManager::ResolveLeaderboardNames(const std::string& name, std::string& gc_leaderboardName,
                                                 std::string& social_leaderboardName) const {
    // Clearing first makes an unknown name come back as two empty strings. It also means that name
    // must not be the same string object as either output, or the lookup would search for an empty
    // name.
    gc_leaderboardName.clear();
    social_leaderboardName.clear();
    if (const Definition d = GetGCLeaderboardWithName(name, false, eLeaderboardPlayerScope::COLLECTION_FRIENDS_ONLY)) {
        gc_leaderboardName = d->m_Name;
        social_leaderboardName = d->m_LinkToLeaderboardName;
    }
}

cGameCenterManager::Definition cGameCenterManager::GetGCLeaderboardWithName(const std::string& name,
                                                                            bool useScopeFilter,
                                                                            eLeaderboardPlayerScope scopeFilter) const {
    for (const Definition& d : m_GCLeaderboardDefinitions) {
        // Either name matches. With g1 (friends) and g2 (global) both linked to "weekly", "weekly"
        // finds g1 without the filter and g2 with the filter set to global.
        if (d->m_Name != name && d->m_LinkToLeaderboardName != name) continue;
        if (useScopeFilter && d->m_PlayerScope != scopeFilter) continue;
        return d;
    }
    return nullptr;
}

void cGameCenterManager::GetGCLeaderboardScores(const Definition& leaderboard) {
    if (!leaderboard) return;
    // Every scope other than global shares STATE_REQUESTING. Leaving idle here also wakes Update,
    // which times the request.
    SetLeaderboardStatus(leaderboard->m_PlayerScope == eLeaderboardPlayerScope::COLLECTION_GLOBAL
                             ? eLeaderboardStatus::STATE_REQUESTING_GLOBAL
                             : eLeaderboardStatus::STATE_REQUESTING);
    m_Wrapper.GetGameCenterScores(*leaderboard, kScoresRangeMin, kScoresRangeMax);
}

void cGameCenterManager::AddLeaderboardToQueue(const Definition& leaderboard) {
    if (!leaderboard) return;
    const bool queued = std::find(m_LeaderboardQueue.begin(), m_LeaderboardQueue.end(), leaderboard) != m_LeaderboardQueue.end();
    // CanLeaderboardBeRefreshed can refuse a definition, so asking for scores does not guarantee a
    // place in the queue.
    if (!queued && leaderboard->CanLeaderboardBeRefreshed()) m_LeaderboardQueue.push_back(leaderboard);
}

void cGameCenterManager::GetAllLeaderboardScores() {
    for (const Definition& d : m_GCLeaderboardDefinitions) AddLeaderboardToQueue(d);
}

void cGameCenterManager::GetLeaderboardScoreWithName(const std::string& name) {
    // An unknown name yields null, which AddLeaderboardToQueue drops silently.
    AddLeaderboardToQueue(GetGCLeaderboardWithName(name, false, eLeaderboardPlayerScope::COLLECTION_FRIENDS_ONLY));
}

void cGameCenterManager::MarkLeaderboardAsLoaded(const std::string& name, eLeaderboardPlayerScope scope) {
    // The filter is on here, unlike in the other lookups by name: scores that arrived for one
    // scope must not mark the definition of another scope under the same social name.
    const Definition leaderboard = GetGCLeaderboardWithName(name, true, scope);
    if (!leaderboard) return;
    leaderboard->LeaderboardHasRefreshed();
    // The test keeps a definition from being listed twice when its scores arrive again.
    if (std::find(m_LeaderboardsLoaded.begin(), m_LeaderboardsLoaded.end(), leaderboard) == m_LeaderboardsLoaded.end())
        m_LeaderboardsLoaded.push_back(leaderboard);
    std::erase(m_LeaderboardQueue, leaderboard);
}

void cGameCenterManager::SetLeaderboardStatus(eLeaderboardStatus status) {
    // The timer restarts only when the status changes: a second request of the same kind, made 4 s
    // into the first, is timed from the first one's start.
    if (status != m_LeaderboardStatus) m_TimeOutTimer = 0;
    m_LeaderboardStatus = status;
    // Update puts itself to sleep while idle, so without this call the time-out would never be
    // counted.
    if (status != eLeaderboardStatus::STATE_IDLE) SetUpdateIdle(false);
}

void cGameCenterManager::ResetToDefault() {
    // The players have to be removed before m_Players is cleared, since it holds their ids.
    // Without a player manager only this object's own state is reset.
    if (auto* players = Main::SocialPlayerManager.get())
        for (const std::string& id : m_Players) players->RemoveSocialPlayer(eSocialType::SOCIAL_NATIVE, id);
    m_Players.clear();
    m_LeaderboardsLoaded.clear();
    // The definitions are kept, so leaderboards need not be added again after a reset.
    m_LeaderboardQueue.clear();
    SetLeaderboardStatus(eLeaderboardStatus::STATE_IDLE);
    m_bSignedIn = false;
}

JETRACE_COMPONENT(cGameCenterManager)

}  // namespace Brakken::BKSocial
