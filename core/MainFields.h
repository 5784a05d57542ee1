#pragma once
// The registry's lists, each written once: Main.h declares the fields from them, Main.cpp
// defines them, reports them and resets them, and WipeSaveData walks its list.
//
// JETRACE_MAIN_FIELDS: every field in declaration order (86), as X(kind, type, name): kind Ref is
// a weak handle of a scene component, Shared a helper object owned by the registry.
#define JETRACE_MAIN_FIELDS(X) \
    X(Ref, Brakken::BrakkenApp, BrakkenApp) \
    X(Ref, cCamera, Camera) \
    X(Ref, cPhasedRender, PhasedRender) \
    X(Ref, cAIManager, AIManager) \
    X(Ref, cUIManager, UIManager) \
    X(Ref, cSDKManager, SDKManager) \
    X(Shared, cIAPHelper, IAPHelper) \
    X(Shared, cCouponHelper, CouponHelper) \
    X(Shared, cScreenEventHelper, ScreenEventHelper) \
    X(Shared, cCloudSaveHelper, SaveHelper) \
    X(Ref, cShopScreen, ShopScreen) \
    X(Ref, cCDNManager, CDNManager) \
    X(Ref, cIntroScene, IntroScene) \
    X(Ref, cTitleScreen, TitleScreen) \
    X(Ref, cGameManager, GameManager) \
    X(Ref, cRaceManager, RaceManager) \
    X(Ref, cTimeManager, TimeManager) \
    X(Ref, cAudioManager, AudioManager) \
    X(Ref, cInputManager, InputManager) \
    X(Ref, cTrackManager, TrackManager) \
    X(Ref, cPopupManager, PopupManager) \
    X(Ref, cChestsScreen, ChestsScreen) \
    X(Ref, cAgeGateScreen, AgeGateScreen) \
    X(Ref, cResultsScreen, ResultsScreen) \
    X(Ref, cIslandManager, IslandManager) \
    X(Ref, cPickupManager, PickupManager) \
    X(Ref, cObjectPooling, ObjectPooling) \
    X(Ref, Brakken::cRateMeManager, RateMeManager) \
    X(Ref, cBossBarScreen, BossBarScreen) \
    X(Ref, cAdvertsManager, AdvertsManager) \
    X(Ref, cSettingsScreen, SettingsScreen) \
    X(Ref, cEffectsManager, EffectsManager) \
    X(Ref, cGameplayScreen, GameplayScreen) \
    X(Ref, cQualityManager, QualityManager) \
    X(Ref, cRaceTypeScreen, RaceTypeScreen) \
    X(Ref, Brakken::SaveData::cSaveDataManager, SaveDataManager) \
    X(Shared, cCountryFlagManager, CountryFlags) \
    X(Ref, cMetagameManager, MetagameManager) \
    X(Ref, cRaceTypeManager, RaceTypeManager) \
    X(Ref, cTitleFTUEScreen, TitleFTUEScreen) \
    X(Ref, cNameEntryScreen, NameEntryScreen) \
    X(Ref, cAnimationManager, AnimationManager) \
    X(Ref, cCharacterManager, CharacterManager) \
    X(Ref, cRaceFinishScreen, RaceFinishScreen) \
    X(Ref, cDailyPlayManager, DailyPlayManager) \
    X(Ref, cChestRewardScreen, ChestRewardScreen) \
    X(Ref, cCelebrationScreen, CelebrationScreen) \
    X(Ref, cTweakablesManager, TweakablesManager) \
    X(Ref, Brakken::BKSocial::cGameCenterManager, GameCenterManager) \
    X(Ref, cLeaderboardScreen, LeaderboardScreen) \
    X(Shared, cPlayerSettingsHelper, PlayerSettings) \
    X(Ref, cCouponEntryScreen, CouponEntryScreen) \
    X(Ref, cUpdateBannerScreen, UpdateBannerScreen) \
    X(Ref, cJetskiSelectScreen, JetskiSelectScreen) \
    X(Ref, cNotEnoughGemsPopup, NotEnoughGemsPopup) \
    X(Ref, cLockedIslandScreen, LockedIslandScreen) \
    X(Ref, cMultiplayerManager, MultiplayerManager) \
    X(Ref, Brakken::UI::cUIBackButtonManager, BackButtonManager) \
    X(Ref, cTextureGenerationManager, TexGenManager) \
    X(Ref, cNotEnoughCoinsPopup, NotEnoughCoinsPopup) \
    X(Ref, Brakken::BKSocial::cSocialPlayerManager, SocialPlayerManager) \
    X(Ref, cAIDifficultyManager, AIDifficultyManager) \
    X(Ref, cChestPreviewPopup, ChestPreviewPopupScreen) \
    X(Ref, cCloudSaveDataManager, CloudSaveDataManager) \
    X(Ref, cUnlockedIslandScreen, UnlockedIslandScreen) \
    X(Ref, cTitleTransitionScreen, TitleTransitionScreen) \
    X(Ref, cCharacterSelectScreen, CharacterSelectScreen) \
    X(Ref, cSaveDataComponent_Stats, SaveDataComponentStats) \
    X(Ref, Brakken::cUserNotificationManager, UserNotificationManager) \
    X(Ref, cSaveDataComponent_Player, SaveDataComponentPlayer) \
    X(Ref, cTitleTransitionScreen, TitleTransitionReverseScreen) \
    X(Ref, cJetskiCustomisationScreen, JetskiCustomisationScreen) \
    X(Ref, cSharedMaterialTimeProperty, SharedMaterialTimeProperty) \
    X(Ref, cSharedMaterialDipping, SharedMaterialDipping) \
    X(Ref, cSaveDataComponent_RemoteData, SaveDataComponentRemoteData) \
    X(Ref, Brakken::SaveData::cSaveDataComponent_Achievements, SaveDataComponentAchievements) \
    X(Ref, cNotEnoughVitalitysPopup, NotEnoughVitalitysPopup) \
    X(Ref, cFreshmanScreen, FreshmanScreen) \
    X(Ref, cInfiniteLeaderboardScreen, InfiniteLeaderboardScreen) \
    X(Ref, cSchoolOpenNoticeScreen, SchoolOpenNoticeScreen) \
    X(Ref, cNationaldayChestScreen, NationaldayChestScreen) \
    X(Ref, cChristmasChestScreen, ChristmasChestScreen) \
    X(Ref, cNewYearBorunChestScreen, NewYearBorunChestScreen) \
    X(Ref, cNewYearJetskiChestScreen, NewYearJetskiChestScreen) \
    X(Ref, cNewRolesChestScreen, NewRolesChestScreen) \
    X(Ref, cClearUserDataSecondScreen, ClearUserDataSecondScreen)

// JETRACE_WIPED_FIELDS: the fields whose registry entries WipeSaveData removes, in its order (57).
#define JETRACE_WIPED_FIELDS(X) \
    X(AudioManager) \
    X(EffectsManager) \
    X(CharacterManager) \
    X(TimeManager) \
    X(UIManager) \
    X(InputManager) \
    X(GameManager) \
    X(RaceManager) \
    X(TrackManager) \
    X(AIDifficultyManager) \
    X(AIManager) \
    X(IslandManager) \
    X(MetagameManager) \
    X(AnimationManager) \
    X(MultiplayerManager) \
    X(PopupManager) \
    X(ObjectPooling) \
    X(SharedMaterialTimeProperty) \
    X(SharedMaterialDipping) \
    X(Camera) \
    X(TitleScreen) \
    X(TitleFTUEScreen) \
    X(LockedIslandScreen) \
    X(GameplayScreen) \
    X(ResultsScreen) \
    X(ChestsScreen) \
    X(ShopScreen) \
    X(PickupManager) \
    X(JetskiCustomisationScreen) \
    X(ChestPreviewPopupScreen) \
    X(CelebrationScreen) \
    X(ChestRewardScreen) \
    X(NotEnoughCoinsPopup) \
    X(NotEnoughGemsPopup) \
    X(AgeGateScreen) \
    X(UpdateBannerScreen) \
    X(SettingsScreen) \
    X(CharacterSelectScreen) \
    X(BossBarScreen) \
    X(JetskiSelectScreen) \
    X(IntroScene) \
    X(UnlockedIslandScreen) \
    X(RaceFinishScreen) \
    X(NameEntryScreen) \
    X(CouponEntryScreen) \
    X(DailyPlayManager) \
    X(LeaderboardScreen) \
    X(NotEnoughVitalitysPopup) \
    X(FreshmanScreen) \
    X(InfiniteLeaderboardScreen) \
    X(SchoolOpenNoticeScreen) \
    X(NationaldayChestScreen) \
    X(ChristmasChestScreen) \
    X(NewYearBorunChestScreen) \
    X(NewYearJetskiChestScreen) \
    X(NewRolesChestScreen) \
    X(ClearUserDataSecondScreen)
