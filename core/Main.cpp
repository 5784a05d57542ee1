#include "core/Main.h"

#include <cmath>
#include <string>
#include <typeinfo>
#include <utility>
#include <vector>

#include "core/utilities/cGlobalData.h"
#include "engine/device/Clock.h"
#include "engine/objects/Component.h"
#include "engine/utilities/Log.h"
#include "engine/utilities/NumberText.h"
#include "engine/device/PlayerPrefs.h"
#include "engine/objects/World.h"

// The managers and screens that the wipe touches.
#include "core/flow/cGameManager.h"
#include "core/input/cInputManager.h"
#include "core/flow/cIntroScene.h"
#include "core/ui/cPopupManager.h"
#include "core/flow/cTimeManager.h"
#include "core/ui/cUIManager.h"
#include "data/cClearUserDataSecondScreen.h"
#include "platform/cAgeGateScreen.h"
#include "platform/cSDKManager.h"
#include "platform/cUpdateBannerScreen.h"
#include "presentation/cAnimationManager.h"
#include "presentation/cAudioManager.h"
#include "presentation/cBossBarScreen.h"
#include "presentation/cCamera.h"
#include "presentation/cEffectsManager.h"
#include "presentation/cGameplayScreen.h"
#include "presentation/cPickupManager.h"
#include "presentation/cRaceFinishScreen.h"
#include "presentation/cResultsScreen.h"
#include "presentation/cSchoolOpenNoticeScreen.h"
#include "presentation/cSharedMaterialDipping.h"
#include "presentation/cSharedMaterialTimeProperty.h"
#include "progression/cCelebrationScreen.h"
#include "progression/cCharacterManager.h"
#include "progression/cCharacterSelectScreen.h"
#include "progression/cChestPreviewPopup.h"
#include "progression/cChestRewardScreen.h"
#include "progression/cChestsScreen.h"
#include "progression/cChristmasChestScreen.h"
#include "progression/cCouponEntryScreen.h"
#include "progression/cDailyPlayManager.h"
#include "progression/cFreshmanScreen.h"
#include "progression/cIslandManager.h"
#include "progression/cJetskiCustomisationScreen.h"
#include "progression/cJetskiSelectScreen.h"
#include "progression/cLockedIslandScreen.h"
#include "progression/cMetagameManager.h"
#include "progression/cNationaldayChestScreen.h"
#include "progression/cNewRolesChestScreen.h"
#include "progression/cNewYearBorunChestScreen.h"
#include "progression/cNewYearJetskiChestScreen.h"
#include "progression/cNotEnoughCoinsPopup.h"
#include "progression/cNotEnoughGemsPopup.h"
#include "progression/cNotEnoughVitalitysPopup.h"
#include "progression/cSettingsScreen.h"
#include "progression/cShopScreen.h"
#include "progression/cTitleFTUEScreen.h"
#include "progression/cTitleScreen.h"
#include "progression/cUnlockedIslandScreen.h"
#include "race/cAIDifficultyManager.h"
#include "race/cAIManager.h"
#include "race/cObjectPooling.h"
#include "race/cRaceManager.h"
#include "race/cTrackManager.h"
#include "social/cCountryFlagManager.h"
#include "social/cInfiniteLeaderboardScreen.h"
#include "social/cLeaderboardScreen.h"
#include "social/cMultiplayerManager.h"
#include "social/cNameEntryScreen.h"

// The save records behind the accessors.
#include "data/cSaveDataComponent_Achievements.h"
#include "data/cSaveDataComponent_Player.h"
#include "data/cSaveDataComponent_Stats.h"
#include "data/cSaveDataPlayer.h"

namespace {

constexpr std::size_t kRegistryCapacity = 64;
constexpr double kVitalityPointSeconds = 600.0;

template <class V>
std::unordered_map<std::type_index, V> MakeRegistryMap() {
    std::unordered_map<std::type_index, V> map;
    map.reserve(kRegistryCapacity);
    return map;
}

Main::RegistrationObserver& Observer() {
    static Main::RegistrationObserver observer;
    return observer;
}

std::string TextForm(const engine::Component* instance) {
    return engine::IsLive(instance) ? instance->ToString() : std::string("null");
}

// A reset world has no components left: the registry starts empty with it.
[[maybe_unused]] const bool g_ResetWithWorld = [] {
    engine::World::Get().AddServiceHook(engine::FramePhase::WorldReset, [] { Main::ResetForTests(); });
    return true;
}();

// Whether a registry field holds something: a component handle that was ever assigned, or a
// helper object that exists. (Neither needs the field's type to be complete.)
template <class F>
bool IsFilled(const F& field) {
    if constexpr (requires { field.WasAssigned(); })
        return field.WasAssigned();
    else
        return static_cast<bool>(field);
}

}  // namespace

// ---- fields ----
Main::Ref<Brakken::BrakkenApp> Main::BrakkenApp;
Main::Ref<cCamera> Main::Camera;
Main::Ref<cPhasedRender> Main::PhasedRender;
Main::Ref<cAIManager> Main::AIManager;
Main::Ref<cUIManager> Main::UIManager;
Main::Ref<cSDKManager> Main::SDKManager;
std::shared_ptr<cIAPHelper> Main::IAPHelper;
std::shared_ptr<cCouponHelper> Main::CouponHelper;
std::shared_ptr<cScreenEventHelper> Main::ScreenEventHelper;
std::shared_ptr<cCloudSaveHelper> Main::SaveHelper;
Main::Ref<cShopScreen> Main::ShopScreen;
Main::Ref<cCDNManager> Main::CDNManager;
Main::Ref<cIntroScene> Main::IntroScene;
Main::Ref<cTitleScreen> Main::TitleScreen;
Main::Ref<cGameManager> Main::GameManager;
Main::Ref<cRaceManager> Main::RaceManager;
Main::Ref<cTimeManager> Main::TimeManager;
Main::Ref<cAudioManager> Main::AudioManager;
Main::Ref<cInputManager> Main::InputManager;
Main::Ref<cTrackManager> Main::TrackManager;
Main::Ref<cPopupManager> Main::PopupManager;
Main::Ref<cChestsScreen> Main::ChestsScreen;
Main::Ref<cAgeGateScreen> Main::AgeGateScreen;
Main::Ref<cResultsScreen> Main::ResultsScreen;
Main::Ref<cIslandManager> Main::IslandManager;
Main::Ref<cPickupManager> Main::PickupManager;
Main::Ref<cObjectPooling> Main::ObjectPooling;
Main::Ref<Brakken::cRateMeManager> Main::RateMeManager;
Main::Ref<cBossBarScreen> Main::BossBarScreen;
Main::Ref<cAdvertsManager> Main::AdvertsManager;
Main::Ref<cSettingsScreen> Main::SettingsScreen;
Main::Ref<cEffectsManager> Main::EffectsManager;
Main::Ref<cGameplayScreen> Main::GameplayScreen;
Main::Ref<cQualityManager> Main::QualityManager;
Main::Ref<cRaceTypeScreen> Main::RaceTypeScreen;
Main::Ref<Brakken::SaveData::cSaveDataManager> Main::SaveDataManager;
std::shared_ptr<cCountryFlagManager> Main::CountryFlags;
Main::Ref<cMetagameManager> Main::MetagameManager;
Main::Ref<cRaceTypeManager> Main::RaceTypeManager;
Main::Ref<cTitleFTUEScreen> Main::TitleFTUEScreen;
Main::Ref<cNameEntryScreen> Main::NameEntryScreen;
Main::Ref<cAnimationManager> Main::AnimationManager;
Main::Ref<cCharacterManager> Main::CharacterManager;
Main::Ref<cRaceFinishScreen> Main::RaceFinishScreen;
Main::Ref<cDailyPlayManager> Main::DailyPlayManager;
Main::Ref<cChestRewardScreen> Main::ChestRewardScreen;
Main::Ref<cCelebrationScreen> Main::CelebrationScreen;
Main::Ref<cTweakablesManager> Main::TweakablesManager;
Main::Ref<Brakken::BKSocial::cGameCenterManager> Main::GameCenterManager;
Main::Ref<cLeaderboardScreen> Main::LeaderboardScreen;
std::shared_ptr<cPlayerSettingsHelper> Main::PlayerSettings;
Main::Ref<cCouponEntryScreen> Main::CouponEntryScreen;
Main::Ref<cUpdateBannerScreen> Main::UpdateBannerScreen;
Main::Ref<cJetskiSelectScreen> Main::JetskiSelectScreen;
Main::Ref<cNotEnoughGemsPopup> Main::NotEnoughGemsPopup;
Main::Ref<cLockedIslandScreen> Main::LockedIslandScreen;
Main::Ref<cMultiplayerManager> Main::MultiplayerManager;
Main::Ref<Brakken::UI::cUIBackButtonManager> Main::BackButtonManager;
Main::Ref<cTextureGenerationManager> Main::TexGenManager;
Main::Ref<cNotEnoughCoinsPopup> Main::NotEnoughCoinsPopup;
Main::Ref<Brakken::BKSocial::cSocialPlayerManager> Main::SocialPlayerManager;
Main::Ref<cAIDifficultyManager> Main::AIDifficultyManager;
Main::Ref<cChestPreviewPopup> Main::ChestPreviewPopupScreen;
Main::Ref<cCloudSaveDataManager> Main::CloudSaveDataManager;
Main::Ref<cUnlockedIslandScreen> Main::UnlockedIslandScreen;
Main::Ref<cTitleTransitionScreen> Main::TitleTransitionScreen;
Main::Ref<cCharacterSelectScreen> Main::CharacterSelectScreen;
Main::Ref<cSaveDataComponent_Stats> Main::SaveDataComponentStats;
Main::Ref<Brakken::cUserNotificationManager> Main::UserNotificationManager;
Main::Ref<cSaveDataComponent_Player> Main::SaveDataComponentPlayer;
Main::Ref<cTitleTransitionScreen> Main::TitleTransitionReverseScreen;
Main::Ref<cJetskiCustomisationScreen> Main::JetskiCustomisationScreen;
Main::Ref<cSharedMaterialTimeProperty> Main::SharedMaterialTimeProperty;
Main::Ref<cSharedMaterialDipping> Main::SharedMaterialDipping;
Main::Ref<cSaveDataComponent_RemoteData> Main::SaveDataComponentRemoteData;
Main::Ref<Brakken::SaveData::cSaveDataComponent_Achievements> Main::SaveDataComponentAchievements;
Main::Ref<cNotEnoughVitalitysPopup> Main::NotEnoughVitalitysPopup;
Main::Ref<cFreshmanScreen> Main::FreshmanScreen;
Main::Ref<cInfiniteLeaderboardScreen> Main::InfiniteLeaderboardScreen;
Main::Ref<cSchoolOpenNoticeScreen> Main::SchoolOpenNoticeScreen;
Main::Ref<cNationaldayChestScreen> Main::NationaldayChestScreen;
Main::Ref<cChristmasChestScreen> Main::ChristmasChestScreen;
Main::Ref<cNewYearBorunChestScreen> Main::NewYearBorunChestScreen;
Main::Ref<cNewYearJetskiChestScreen> Main::NewYearJetskiChestScreen;
Main::Ref<cNewRolesChestScreen> Main::NewRolesChestScreen;
Main::Ref<cClearUserDataSecondScreen> Main::ClearUserDataSecondScreen;

std::unordered_map<std::type_index, engine::ObjectRef<engine::Component>> Main::m_InitialisedClasses =
    MakeRegistryMap<engine::ObjectRef<engine::Component>>();
std::unordered_map<std::type_index, std::string> Main::m_ScriptExecutionDebugMessage = MakeRegistryMap<std::string>();

// ---- the type registry ----

void Main::ClassInitialised(engine::Component* instance) {
    if (!instance) return;
    const std::type_index type(typeid(*instance));
    auto it = m_InitialisedClasses.find(type);
    if (it == m_InitialisedClasses.end()) {
        m_InitialisedClasses.emplace(type, engine::ObjectRef<engine::Component>(instance));
        if (Observer()) Observer()(*instance, false);
        return;
    }
    engine::Component* previous = it->second.get();
    const std::string previousText = TextForm(previous);
    it->second = instance;
    engine::Log::Error("Class " + instance->ToString() + " already initialised -> " + previousText);
    if (Observer()) Observer()(*instance, true);
}

void Main::RemoveClassFromList(const engine::Component* instance) {
    if (!instance) return;
    m_InitialisedClasses.erase(std::type_index(typeid(*instance)));
}

void Main::WipeSaveData() {
    if (cSDKManager* sdk = SDKManager.get()) sdk->GameWillBeWiped();
    if (CountryFlags) CountryFlags->GameWillBeWiped();

    RemoveClassFromList(AudioManager.get());
    RemoveClassFromList(EffectsManager.get());
    RemoveClassFromList(CharacterManager.get());
    RemoveClassFromList(TimeManager.get());
    RemoveClassFromList(UIManager.get());
    RemoveClassFromList(InputManager.get());
    RemoveClassFromList(GameManager.get());
    RemoveClassFromList(RaceManager.get());
    RemoveClassFromList(TrackManager.get());
    RemoveClassFromList(AIDifficultyManager.get());
    RemoveClassFromList(AIManager.get());
    RemoveClassFromList(IslandManager.get());
    RemoveClassFromList(MetagameManager.get());
    RemoveClassFromList(AnimationManager.get());
    RemoveClassFromList(MultiplayerManager.get());
    RemoveClassFromList(PopupManager.get());
    RemoveClassFromList(ObjectPooling.get());
    RemoveClassFromList(SharedMaterialTimeProperty.get());
    RemoveClassFromList(SharedMaterialDipping.get());
    RemoveClassFromList(Camera.get());
    RemoveClassFromList(TitleScreen.get());
    RemoveClassFromList(TitleFTUEScreen.get());
    RemoveClassFromList(LockedIslandScreen.get());
    RemoveClassFromList(GameplayScreen.get());
    RemoveClassFromList(ResultsScreen.get());
    RemoveClassFromList(ChestsScreen.get());
    RemoveClassFromList(ShopScreen.get());
    RemoveClassFromList(PickupManager.get());
    RemoveClassFromList(JetskiCustomisationScreen.get());
    RemoveClassFromList(ChestPreviewPopupScreen.get());
    RemoveClassFromList(CelebrationScreen.get());
    RemoveClassFromList(ChestRewardScreen.get());
    RemoveClassFromList(NotEnoughCoinsPopup.get());
    RemoveClassFromList(NotEnoughGemsPopup.get());
    RemoveClassFromList(AgeGateScreen.get());
    RemoveClassFromList(UpdateBannerScreen.get());
    RemoveClassFromList(SettingsScreen.get());
    RemoveClassFromList(CharacterSelectScreen.get());
    RemoveClassFromList(BossBarScreen.get());
    RemoveClassFromList(JetskiSelectScreen.get());
    RemoveClassFromList(IntroScene.get());
    RemoveClassFromList(UnlockedIslandScreen.get());
    RemoveClassFromList(RaceFinishScreen.get());
    RemoveClassFromList(NameEntryScreen.get());
    RemoveClassFromList(CouponEntryScreen.get());
    RemoveClassFromList(DailyPlayManager.get());
    RemoveClassFromList(LeaderboardScreen.get());
    RemoveClassFromList(NotEnoughVitalitysPopup.get());
    RemoveClassFromList(FreshmanScreen.get());
    RemoveClassFromList(InfiniteLeaderboardScreen.get());
    RemoveClassFromList(SchoolOpenNoticeScreen.get());
    RemoveClassFromList(NationaldayChestScreen.get());
    RemoveClassFromList(ChristmasChestScreen.get());
    RemoveClassFromList(NewYearBorunChestScreen.get());
    RemoveClassFromList(NewYearJetskiChestScreen.get());
    RemoveClassFromList(NewRolesChestScreen.get());
    RemoveClassFromList(ClearUserDataSecondScreen.get());
    RemoveDestroyedClasses();
}

void Main::RemoveDestroyedClasses() {
    std::erase_if(m_InitialisedClasses, [](const auto& entry) { return !entry.second.IsLive(); });
}

// ---- vitality ----

void Main::InitVitalityData() {
    cSaveDataComponent_Player::cSaveDataPlayer* record = SaveDataPlayer();
    if (!record) {
        engine::Log::Warning("InitVitalityData: no player record is registered; vitality left as it is");
        return;
    }
    const int maxVitalitys = record->MaxVitalitys();
    record->SetVitalitys(engine::PlayerPrefs::GetInt(cGlobalData::saveVitalitysKey, maxVitalitys));
    if (record->Vitalitys() >= maxVitalitys) {
        cGlobalData::setVitalitysTimer(0.0f);
        return;
    }

    const std::string stored = engine::PlayerPrefs::GetString(cGlobalData::reduceVitalityTimeKey, "0");
    const std::optional<double> start = engine::NumberText::ParseDouble(stored);
    if (!start) {
        engine::Log::Error("Unable to read the vitality start time \"" + stored + "\" (" +
                           std::string(cGlobalData::reduceVitalityTimeKey) + "); no vitality regenerated");
        return;
    }
    if (!(*start > 0.0)) return;

    const double elapsed = engine::Clock::UtcNow().ToUnixSeconds() - *start;
    cGlobalData::setVitalitysTimer(static_cast<float>(elapsed));

    const int points = static_cast<int>(std::floor(cGlobalData::vitalitysTimer() / kVitalityPointSeconds));
    if (points <= 0) return;

    record->SetVitalitys(record->Vitalitys() + points);
    if (record->Vitalitys() > maxVitalitys) record->SetVitalitys(maxVitalitys);

    float timer = cGlobalData::vitalitysTimer() - static_cast<float>(points * kVitalityPointSeconds);
    if (timer < 0.0f) timer = 0.0f;
    cGlobalData::setVitalitysTimer(timer);
}

void Main::StoreVitalityPreferences() {
    cSaveDataComponent_Player::cSaveDataPlayer* record = SaveDataPlayer();
    if (!record) {
        engine::Log::Warning("StoreVitalityPreferences: no player record is registered; nothing stored");
        return;
    }
    const double start = engine::Clock::UtcNow().ToUnixSeconds() - static_cast<double>(cGlobalData::vitalitysTimer());
    engine::PlayerPrefs::SetString(cGlobalData::reduceVitalityTimeKey, engine::NumberText::FormatDouble(start));
    engine::PlayerPrefs::SetInt(cGlobalData::saveVitalitysKey, record->Vitalitys());
}

// ---- save records ----

template <class C>
typename C::cSaveDataPlayer* Main::SaveDataPlayer() {
    C* component = SaveDataComponentPlayer.get();
    return component ? &component->GetSaveData() : nullptr;
}

template <class C>
typename C::cSaveDataStats* Main::SaveDataStats() {
    C* component = SaveDataComponentStats.get();
    return component ? &component->GetSaveData() : nullptr;
}

template <class C>
typename C::cSaveDataAchievements* Main::SaveDataAchievements() {
    C* component = SaveDataComponentAchievements.get();
    return component ? &component->GetSaveData() : nullptr;
}

template cSaveDataComponent_Player::cSaveDataPlayer* Main::SaveDataPlayer<cSaveDataComponent_Player>();
template cSaveDataComponent_Stats::cSaveDataStats* Main::SaveDataStats<cSaveDataComponent_Stats>();
template Brakken::SaveData::cSaveDataComponent_Achievements::cSaveDataAchievements*
Main::SaveDataAchievements<Brakken::SaveData::cSaveDataComponent_Achievements>();

// ---- debugging and tools ----

void Main::ShowScriptExecutionDebugMessage() {
    std::string text;
    for (const auto& [type, message] : m_ScriptExecutionDebugMessage) text += message;
    engine::Log::Info(text);
}

std::vector<std::pair<const char*, bool>> Main::FieldStates() {
    std::vector<std::pair<const char*, bool>> out;
#define JETRACE_FIELD(name) out.emplace_back(#name, IsFilled(name));
    JETRACE_FIELD(BrakkenApp) JETRACE_FIELD(Camera) JETRACE_FIELD(PhasedRender) JETRACE_FIELD(AIManager)
    JETRACE_FIELD(UIManager) JETRACE_FIELD(SDKManager) JETRACE_FIELD(IAPHelper) JETRACE_FIELD(CouponHelper)
    JETRACE_FIELD(ScreenEventHelper) JETRACE_FIELD(SaveHelper) JETRACE_FIELD(ShopScreen) JETRACE_FIELD(CDNManager)
    JETRACE_FIELD(IntroScene) JETRACE_FIELD(TitleScreen) JETRACE_FIELD(GameManager) JETRACE_FIELD(RaceManager)
    JETRACE_FIELD(TimeManager) JETRACE_FIELD(AudioManager) JETRACE_FIELD(InputManager) JETRACE_FIELD(TrackManager)
    JETRACE_FIELD(PopupManager) JETRACE_FIELD(ChestsScreen) JETRACE_FIELD(AgeGateScreen) JETRACE_FIELD(ResultsScreen)
    JETRACE_FIELD(IslandManager) JETRACE_FIELD(PickupManager) JETRACE_FIELD(ObjectPooling) JETRACE_FIELD(RateMeManager)
    JETRACE_FIELD(BossBarScreen) JETRACE_FIELD(AdvertsManager) JETRACE_FIELD(SettingsScreen) JETRACE_FIELD(EffectsManager)
    JETRACE_FIELD(GameplayScreen) JETRACE_FIELD(QualityManager) JETRACE_FIELD(RaceTypeScreen)
    JETRACE_FIELD(SaveDataManager) JETRACE_FIELD(CountryFlags) JETRACE_FIELD(MetagameManager)
    JETRACE_FIELD(RaceTypeManager) JETRACE_FIELD(TitleFTUEScreen) JETRACE_FIELD(NameEntryScreen)
    JETRACE_FIELD(AnimationManager) JETRACE_FIELD(CharacterManager) JETRACE_FIELD(RaceFinishScreen)
    JETRACE_FIELD(DailyPlayManager) JETRACE_FIELD(ChestRewardScreen) JETRACE_FIELD(CelebrationScreen)
    JETRACE_FIELD(TweakablesManager) JETRACE_FIELD(GameCenterManager) JETRACE_FIELD(LeaderboardScreen)
    JETRACE_FIELD(PlayerSettings) JETRACE_FIELD(CouponEntryScreen) JETRACE_FIELD(UpdateBannerScreen)
    JETRACE_FIELD(JetskiSelectScreen) JETRACE_FIELD(NotEnoughGemsPopup) JETRACE_FIELD(LockedIslandScreen)
    JETRACE_FIELD(MultiplayerManager) JETRACE_FIELD(BackButtonManager) JETRACE_FIELD(TexGenManager)
    JETRACE_FIELD(NotEnoughCoinsPopup) JETRACE_FIELD(SocialPlayerManager) JETRACE_FIELD(AIDifficultyManager)
    JETRACE_FIELD(ChestPreviewPopupScreen) JETRACE_FIELD(CloudSaveDataManager) JETRACE_FIELD(UnlockedIslandScreen)
    JETRACE_FIELD(TitleTransitionScreen) JETRACE_FIELD(CharacterSelectScreen) JETRACE_FIELD(SaveDataComponentStats)
    JETRACE_FIELD(UserNotificationManager) JETRACE_FIELD(SaveDataComponentPlayer)
    JETRACE_FIELD(TitleTransitionReverseScreen) JETRACE_FIELD(JetskiCustomisationScreen)
    JETRACE_FIELD(SharedMaterialTimeProperty) JETRACE_FIELD(SharedMaterialDipping)
    JETRACE_FIELD(SaveDataComponentRemoteData) JETRACE_FIELD(SaveDataComponentAchievements)
    JETRACE_FIELD(NotEnoughVitalitysPopup) JETRACE_FIELD(FreshmanScreen) JETRACE_FIELD(InfiniteLeaderboardScreen)
    JETRACE_FIELD(SchoolOpenNoticeScreen) JETRACE_FIELD(NationaldayChestScreen) JETRACE_FIELD(ChristmasChestScreen)
    JETRACE_FIELD(NewYearBorunChestScreen) JETRACE_FIELD(NewYearJetskiChestScreen) JETRACE_FIELD(NewRolesChestScreen)
    JETRACE_FIELD(ClearUserDataSecondScreen)
#undef JETRACE_FIELD
    return out;
}

void Main::SetRegistrationObserver(RegistrationObserver observer) { Observer() = std::move(observer); }

void Main::ResetForTests() {
    m_InitialisedClasses.clear();
    m_ScriptExecutionDebugMessage.clear();
    BrakkenApp = {};
    Camera = {};
    PhasedRender = {};
    AIManager = {};
    UIManager = {};
    SDKManager = {};
    IAPHelper = {};
    CouponHelper = {};
    ScreenEventHelper = {};
    SaveHelper = {};
    ShopScreen = {};
    CDNManager = {};
    IntroScene = {};
    TitleScreen = {};
    GameManager = {};
    RaceManager = {};
    TimeManager = {};
    AudioManager = {};
    InputManager = {};
    TrackManager = {};
    PopupManager = {};
    ChestsScreen = {};
    AgeGateScreen = {};
    ResultsScreen = {};
    IslandManager = {};
    PickupManager = {};
    ObjectPooling = {};
    RateMeManager = {};
    BossBarScreen = {};
    AdvertsManager = {};
    SettingsScreen = {};
    EffectsManager = {};
    GameplayScreen = {};
    QualityManager = {};
    RaceTypeScreen = {};
    SaveDataManager = {};
    CountryFlags = {};
    MetagameManager = {};
    RaceTypeManager = {};
    TitleFTUEScreen = {};
    NameEntryScreen = {};
    AnimationManager = {};
    CharacterManager = {};
    RaceFinishScreen = {};
    DailyPlayManager = {};
    ChestRewardScreen = {};
    CelebrationScreen = {};
    TweakablesManager = {};
    GameCenterManager = {};
    LeaderboardScreen = {};
    PlayerSettings = {};
    CouponEntryScreen = {};
    UpdateBannerScreen = {};
    JetskiSelectScreen = {};
    NotEnoughGemsPopup = {};
    LockedIslandScreen = {};
    MultiplayerManager = {};
    BackButtonManager = {};
    TexGenManager = {};
    NotEnoughCoinsPopup = {};
    SocialPlayerManager = {};
    AIDifficultyManager = {};
    ChestPreviewPopupScreen = {};
    CloudSaveDataManager = {};
    UnlockedIslandScreen = {};
    TitleTransitionScreen = {};
    CharacterSelectScreen = {};
    SaveDataComponentStats = {};
    UserNotificationManager = {};
    SaveDataComponentPlayer = {};
    TitleTransitionReverseScreen = {};
    JetskiCustomisationScreen = {};
    SharedMaterialTimeProperty = {};
    SharedMaterialDipping = {};
    SaveDataComponentRemoteData = {};
    SaveDataComponentAchievements = {};
    NotEnoughVitalitysPopup = {};
    FreshmanScreen = {};
    InfiniteLeaderboardScreen = {};
    SchoolOpenNoticeScreen = {};
    NationaldayChestScreen = {};
    ChristmasChestScreen = {};
    NewYearBorunChestScreen = {};
    NewYearJetskiChestScreen = {};
    NewRolesChestScreen = {};
    ClearUserDataSecondScreen = {};
}
