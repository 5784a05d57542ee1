#pragma once
// The static service registry through which every manager, screen and helper of
// the game reaches every other one.
//
// Each scene component stores itself in its own field when it is created and then
// calls ClassInitialised with itself; callers read the fields directly. There is no
// lookup by name and no lazy creation. Fields of components are weak handles: they
// read as null once their target has been destroyed. The plain helper objects are
// owned here (shared), created by the SDK manager and the game state machine.
//
// Besides the fields: the type registry (one live instance per concrete type, the
// newest wins and a second instance logs an error), the accessors of the three
// save records, the wipe before the game scene is reloaded with other save data,
// and the offline regeneration of vitality.
//
// Main thread only; no locks.
#include <functional>
#include <memory>
#include <string>
#include <typeindex>
#include <unordered_map>
#include <utility>
#include <vector>

#include "core/MainFields.h"
#include "engine/objects/Object.h"
#include "engine/utilities/Subscription.h"

namespace engine {
class Component;
}

// ---- the registered types (their headers are included where they are used) ----
namespace Brakken {
class BrakkenApp;
class cRateMeManager;
class cUserNotificationManager;
namespace SaveData {
class cSaveDataManager;
class cSaveDataComponent_Achievements;
}  // namespace SaveData
namespace BKSocial {
class cGameCenterManager;
class cSocialPlayerManager;
}  // namespace BKSocial
namespace UI {
class cUIBackButtonManager;
}  // namespace UI
}  // namespace Brakken

class cCamera;
class cPhasedRender;
class cAIManager;
class cUIManager;
class cSDKManager;
class cIAPHelper;
class cCouponHelper;
class cScreenEventHelper;
class cCloudSaveHelper;
class cShopScreen;
class cCDNManager;
class cIntroScene;
class cTitleScreen;
class cGameManager;
class cRaceManager;
class cTimeManager;
class cAudioManager;
class cInputManager;
class cTrackManager;
class cPopupManager;
class cChestsScreen;
class cAgeGateScreen;
class cResultsScreen;
class cIslandManager;
class cPickupManager;
class cObjectPooling;
class cBossBarScreen;
class cAdvertsManager;
class cSettingsScreen;
class cEffectsManager;
class cGameplayScreen;
class cQualityManager;
class cRaceTypeScreen;
class cCountryFlagManager;
class cMetagameManager;
class cRaceTypeManager;
class cTitleFTUEScreen;
class cNameEntryScreen;
class cAnimationManager;
class cCharacterManager;
class cRaceFinishScreen;
class cDailyPlayManager;
class cChestRewardScreen;
class cCelebrationScreen;
class cTweakablesManager;
class cLeaderboardScreen;
class cPlayerSettingsHelper;
class cCouponEntryScreen;
class cUpdateBannerScreen;
class cJetskiSelectScreen;
class cNotEnoughGemsPopup;
class cLockedIslandScreen;
class cMultiplayerManager;
class cTextureGenerationManager;
class cNotEnoughCoinsPopup;
class cAIDifficultyManager;
class cChestPreviewPopup;
class cCloudSaveDataManager;
class cUnlockedIslandScreen;
class cTitleTransitionScreen;
class cCharacterSelectScreen;
class cSaveDataComponent_Stats;
class cSaveDataComponent_Player;
class cJetskiCustomisationScreen;
class cSharedMaterialTimeProperty;
class cSharedMaterialDipping;
class cSaveDataComponent_RemoteData;
class cNotEnoughVitalitysPopup;
class cFreshmanScreen;
class cInfiniteLeaderboardScreen;
class cSchoolOpenNoticeScreen;
class cNationaldayChestScreen;
class cChristmasChestScreen;
class cNewYearBorunChestScreen;
class cNewYearJetskiChestScreen;
class cNewRolesChestScreen;
class cClearUserDataSecondScreen;

class Main {
public:
    Main() = delete;

    template <class T>
    using Ref = engine::ObjectRef<T>;
    template <class T>
    using Shared = std::shared_ptr<T>;

    // ---- manager and screen fields, in declaration order (core/MainFields.h) ----
#define JETRACE_DECLARE_FIELD(kind, type, name) static kind<type> name;
    JETRACE_MAIN_FIELDS(JETRACE_DECLARE_FIELD)
#undef JETRACE_DECLARE_FIELD

    // ---- the type registry ----
    // Runtime type -> the one registered instance of that type (capacity 64). An entry of a
    // destroyed instance stays until it is replaced or removed.
    static std::unordered_map<std::type_index, engine::ObjectRef<engine::Component>> m_InitialisedClasses;
    // Runtime type -> a debug text (capacity 64); nothing adds entries.
    static std::unordered_map<std::type_index, std::string> m_ScriptExecutionDebugMessage;

    // Registers the instance under its runtime type. A second instance of a type replaces the
    // first and writes the error line "Class <new> already initialised -> <previous>", each in
    // the engine's text form "ObjectName (TypeName)" ("null" for a destroyed previous one).
    // A null instance is ignored.
    static void ClassInitialised(engine::Component* instance);
    // Removes the entry of the instance's runtime type; null or an unregistered type: nothing.
    static void RemoveClassFromList(const engine::Component* instance);

    // Prepares the registry for a reload of the game scene with other save data: tells the SDK
    // manager and the flag manager, then removes the entries of the scene's managers and
    // screens (57 types, fixed order) and every entry whose component was destroyed already
    // (its field reads null, so the list cannot reach it). Live save data, SDK and quality
    // managers stay registered; the fields themselves are left as they are.
    static void WipeSaveData();
    // Removes the entries of destroyed components.
    static void RemoveDestroyedClasses();

    // Brings vitality up to date after time passed while the game was not running or was in
    // the background: one point per 600 s since the stored start of the regeneration period
    // (preference "reduceVitalityTimeKey", Unix seconds UTC as culture-free text, read
    // tolerantly; text that is no number means no regeneration and an error line), capped at
    // the record's maximum, the rest left in cGlobalData's vitality timer. Nothing happens
    // (a warning) while no player record is registered.
    static void InitVitalityData();
    // Stores the vitality state that InitVitalityData reads back: "saveVitalitysKey" = the
    // record's vitality and "reduceVitalityTimeKey" = (now in Unix seconds UTC - the vitality
    // timer) as culture-free text. Used where a race spends vitality.
    static void StoreVitalityPreferences();

    // The records held by the registered save components; null while the component is not
    // registered or has been destroyed. Fetch them at each use: a load replaces the record.
    // (Templates only so that this header needs none of the save headers; call them as
    // Main::SaveDataPlayer() with data/save/cSaveDataPlayer.h etc. included.)
    template <class C = cSaveDataComponent_Player>
    static typename C::cSaveDataPlayer* SaveDataPlayer();
    template <class C = cSaveDataComponent_Stats>
    static typename C::cSaveDataStats* SaveDataStats();
    template <class C = Brakken::SaveData::cSaveDataComponent_Achievements>
    static typename C::cSaveDataAchievements* SaveDataAchievements();

    // Writes the texts of m_ScriptExecutionDebugMessage, joined, as one information line.
    static void ShowScriptExecutionDebugMessage();

    // ---- observation (tools) ----
    // Every field by name, in declaration order, with whether it holds something (a component
    // that registered there, destroyed since or not, or a helper object that exists).
    static std::vector<std::pair<const char*, bool>> FieldStates();
    // Called after every registration with the new instance and whether it replaced another,
    // while its subscription is held.
    using RegistrationObserver = std::function<void(engine::Component& instance, bool replaced)>;
    static engine::Subscription SetRegistrationObserver(RegistrationObserver observer);

    // Empties the registry and every field (tests and tools between sessions; World::Reset
    // does it too, since no registered component survives it).
    static void ResetForTests();
};
