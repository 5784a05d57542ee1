#pragma once
// The calls of the game core into the race subsystem (race manager, track manager, object
// pools, AI manager and racers). Each call is made when the class offers the operation
// and compiled out while it does not yet (the race subsystem is built alongside); the
// names and arguments are the ones the race classes are to offer. A race manager or
// track manager that is not live is reported through LiveCheck and skipped.
#include <string_view>
#include <type_traits>

#include "core/Enums.h"
#include "core/utilities/LiveCheck.h"
#include "core/Main.h"
#include "race/cAIManager.h"
#include "race/cObjectPooling.h"
#include "race/cRaceManager.h"
#include "race/cTrackManager.h"

namespace RaceLinks {

namespace detail {
template <class F>
struct FirstArg {};
template <class C, class R, class A>
struct FirstArg<R (C::*)(A)> {
    using type = std::remove_cvref_t<A>;
};
template <class C, class R, class A>
struct FirstArg<R (C::*)(A) const> {
    using type = std::remove_cvref_t<A>;
};
}  // namespace detail

// cRaceManager::RaceStarting, CountdownComplete, RaceQuit, PauseGame, ResumeGame,
// Rebirth_Close, Rebirth_Confirm (no arguments).
#define JETRACE_RACE_MANAGER_CALL(Name)                                                          \
    template <class RM = cRaceManager>                                                          \
    void Name(std::string_view caller) {                                                        \
        if constexpr (requires(RM& r) { r.Name(); }) {                                          \
            if (RM* r = LiveCheck::Need(Main::RaceManager, caller, "RaceManager")) r->Name();   \
        }                                                                                        \
    }
JETRACE_RACE_MANAGER_CALL(RaceStarting)
JETRACE_RACE_MANAGER_CALL(CountdownComplete)
JETRACE_RACE_MANAGER_CALL(RaceQuit)
JETRACE_RACE_MANAGER_CALL(PauseGame)
JETRACE_RACE_MANAGER_CALL(ResumeGame)
JETRACE_RACE_MANAGER_CALL(Rebirth_Close)
JETRACE_RACE_MANAGER_CALL(Rebirth_Confirm)
#undef JETRACE_RACE_MANAGER_CALL

// cRaceManager::m_ActiveBossRace: the island + 1 of the active boss race, -1 none.
template <class RM = cRaceManager>
int ActiveBossRace() {
    if constexpr (requires(RM& r) { static_cast<int>(r.m_ActiveBossRace); }) {
        if (RM* r = Main::RaceManager.get()) return static_cast<int>(r->m_ActiveBossRace);
    }
    return -1;
}

// cRaceManager::m_ActiveBossRace = value.
template <class RM = cRaceManager>
void SetActiveBossRace(int value) {
    if constexpr (requires(RM& r) { r.m_ActiveBossRace = value; }) {
        if (RM* r = Main::RaceManager.get()) r->m_ActiveBossRace = value;
    }
}

// cRaceManager::m_AwardedChestType != NOT_SET: the race just completed awarded a chest.
template <class RM = cRaceManager>
bool ChestAwarded() {
    if constexpr (requires(RM& r) { r.m_AwardedChestType != Enums::eChestType::NOT_SET; }) {
        if (RM* r = Main::RaceManager.get()) return r->m_AwardedChestType != Enums::eChestType::NOT_SET;
    }
    return false;
}

// cPlayerController::ReturnCharacterToPool on cRaceManager::m_PlayerController.
template <class RM = cRaceManager>
void ReturnPlayerCharacterToPool(std::string_view caller) {
    if constexpr (requires(RM& r) {
                      static_cast<bool>(r.m_PlayerController);
                      r.m_PlayerController->ReturnCharacterToPool();
                  }) {
        if (RM* r = LiveCheck::Need(Main::RaceManager, caller, "RaceManager"))
            if (r->m_PlayerController) r->m_PlayerController->ReturnCharacterToPool();
    }
}

// cTrackManager::m_fTrackLengthTarget = length.
template <class TM = cTrackManager>
void SetTrackLengthTarget(float length, std::string_view caller) {
    if constexpr (requires(TM& t) { t.m_fTrackLengthTarget = length; }) {
        if (TM* t = LiveCheck::Need(Main::TrackManager, caller, "TrackManager")) t->m_fTrackLengthTarget = length;
    }
}

// cTrackManager::GenerateInitialTrack().
template <class TM = cTrackManager>
void GenerateInitialTrack(std::string_view caller) {
    if constexpr (requires(TM& t) { t.GenerateInitialTrack(); }) {
        if (TM* t = LiveCheck::Need(Main::TrackManager, caller, "TrackManager")) t->GenerateInitialTrack();
    }
}

// cObjectPooling::ReloadIslandObjects().
template <class OP = cObjectPooling>
void ReloadIslandObjects(std::string_view caller) {
    if constexpr (requires(OP& p) { p.ReloadIslandObjects(); }) {
        if (OP* p = LiveCheck::Need(Main::ObjectPooling, caller, "ObjectPooling")) p->ReloadIslandObjects();
    }
}

// cAIManager::GetAIPlayerController(player)->SetPlayerVisible(true), with the AI manager's own
// numbering of the racers (AI_1 0, AI_2 1).
template <class AM = cAIManager>
void MakeAIPlayerVisible(int aiPlayer, std::string_view caller) {
    if constexpr (requires { typename detail::FirstArg<decltype(&AM::GetAIPlayerController)>::type; }) {
        using Player = typename detail::FirstArg<decltype(&AM::GetAIPlayerController)>::type;
        if constexpr (requires(AM& m) { m.GetAIPlayerController(static_cast<Player>(0))->SetPlayerVisible(true); }) {
            if (AM* m = LiveCheck::Need(Main::AIManager, caller, "AIManager"))
                if (auto&& racer = m->GetAIPlayerController(static_cast<Player>(aiPlayer))) racer->SetPlayerVisible(true);
        }
    }
}

}  // namespace RaceLinks
