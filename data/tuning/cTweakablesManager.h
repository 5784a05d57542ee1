#pragma once
// The game's table of tuning values: power-ups, boosts, track objects, race rewards, chests,
// adaptive difficulty, AI loadout, track generation, economy, speedometer, notifications and
// the clear-user-data pop-up texts. One instance lives on the game scene's object built from
// the template "Managers/TweakablesManager"; every other part reads its fields in place.
//
// Values come in three layers: the constructor defaults below, the scene values of the template
// (curves, difficulty patterns, feature thresholds, introduction sets, ...), and the remote app
// configuration applied at start and whenever the SDK delivers one. Lists that remote data
// replaces (island prices, the patterns' ratings) are std::vector and may change length.
#include <array>
#include <string>
#include <vector>

#include "data/tuning/ITweakable.h"
#include "data/remote/sTrackDifficultyPattern.h"
#include "engine/animation/AnimationCurve.h"
#include "engine/objects/Component.h"
#include "engine/objects/ComponentType.h"
#include "engine/utilities/Math.h"

namespace engine {
class Transform;
}

class cTweakablesManager : public engine::Component {
public:
    static constexpr const char* PREFAB_PATH = "Managers/TweakablesManager";

    // --- configuration control ---
    bool m_OnlyUseLocalConfigurations = true;  // cleared at creation

    // --- power-ups ---
    float m_fDoubleCoinsTime = 8;
    float m_fGliderTime = 2.5f;
    float m_fGliderSpeedBoost = 10;
    engine::AnimationCurve m_GliderAscentCurve;
    float m_fGliderInvinsibilityTime = 1.5f;
    float m_fSubmarineIDecelerateTime = 0.4f;
    float m_fSubmarineFDecelerateTime = 0.7f;
    float m_fSubmarineWaitTime = 0.66f;
    float m_fSubmarineMoveTime = 1.5f;
    float m_fSubmarineSpeed = 50;
    float m_fSubmarineInvinsibilityTime = 1.5f;
    float m_fMagnetTime = 8;
    engine::Vector3 m_MagnetSize{24, 10, 25};
    engine::Vector3 m_MagnetCenter{0, 0, 7.5f};
    bool m_AICollectsCoins = false;
    // Random power-up weights by race position 1st, 2nd, 3rd.
    std::array<int, 3> m_nRandomPowerup_Submarine{10, 25, 40};
    std::array<int, 3> m_nRandomPowerup_Glider{10, 25, 40};
    std::array<int, 3> m_nRandomPowerup_Magnet{40, 25, 10};
    std::array<int, 3> m_nRandomPowerup_DoubleCoins{40, 25, 10};
    std::array<int, 3> m_nRandomPowerup_SubmarineAI{10, 25, 40};
    std::array<int, 3> m_nRandomPowerup_GliderAI{10, 25, 40};
    std::array<int, 3> m_nRandomPowerup_MagnetAI{40, 25, 10};
    std::array<int, 3> m_nRandomPowerup_DoubleCoinsAI{40, 25, 10};

    // --- boosts, steering and stunts ---
    float m_fDefaultSpeedBoostDuration = 2.5f;
    engine::AnimationCurve m_SpeedBoostMultiplierCurve;
    engine::AnimationCurve m_PinballBumperSpeedBoostMultiplierCurve;
    float m_fCacheStuntTime = 0.5f;
    float m_StuntProbability = 0.4f;
    float m_fJoustingSpeed = 10;
    float m_VerticalMaxSpeed = 20;
    float m_fAgileSteeringSpeedMultiplier = 2;

    // --- jetski scale and shrink/grow gates ---
    float m_fJetskiSmallScale = 0.5f;
    float m_fJetskiLargeScale = 1.33f;
    float m_fShrinkGrowGateLength = 8;
    float m_fJetskiScaleDuration = 5;
    float m_fJetskiLargeScaleCollisionSpeedMultiplier = 0.5f;
    float m_fJetskiSmallScaleEngineMultiplier = 1;
    float m_fJetskiLargeScaleEngineMultiplier = 1;

    // --- track objects ---
    float m_fSlalomCompleteBoost = 15;
    int m_nSlalomCompleteCoins = 50;
    float m_fDistancePastSlamonGateForMiss = 2;
    float m_fTrampolineAirBounceSpeedBoost = 6;
    float m_fTrampolineAirBounceHeight = 25;
    float m_fTrampolineGroundBounceSpeedBoost = 2;
    float m_fTrampolineGroundBounceHeight = 15;
    float m_CorkscrewRampLength = 4.5f;
    float m_CorkscrewRampAngle = 45;
    float m_CorkscrewLandReductionTime = 0.1f;
    float m_CorkscrewTakeoffOffset = 0.3f;
    engine::AnimationCurve m_DiveRampHeight;
    float m_DiveCompleteHeight = 1;
    float m_DiveDownDistance = -6;
    engine::AnimationCurve m_JellyfishMovement;
    engine::AnimationCurve m_JellyfishWobble;
    engine::Vector2 m_JellyfishWobbleTimeRange{0, 0};
    engine::AnimationCurve m_ObjectBounceCurve;

    // --- speed start ---
    float m_SpeedStart_EarlyBurnoutEventTime = 1;
    float m_SpeedStart_GoodEventTime = 2;
    float m_SpeedStart_GreatEventTime = 3;
    float m_SpeedStart_LateEventTime = 4;
    float m_fGreatBoost = 10;
    float m_fGoodBoost = 3;
    float m_fHumanNormalAIGood = 0.3f;
    float m_fHumanNormalAIGreat = 0.2f;
    float m_fHumanGoodAIGood = 0.5f;
    float m_fHumanGoodAIGreat = 0.3f;
    float m_fHumanGreatAIGood = 0.3f;
    float m_fHumanGreatAIGreat = 0.5f;
    float m_fAIGreatBoost = 10;
    float m_fAIGoodBoost = 3;

    // --- race objectives and boss rewards ---
    int m_nLuggageLiftersReward = 1;
    int m_nFruitPunchReward = 1;
    int m_nRubberRampageReward = 1;
    int m_nAirTimeReward = 1;
    int m_nStuntContestReward = 1;
    int m_nSpeedDemonsReward = 1;
    int m_nNoCollisionsStartingCoins = 100;
    int m_nNoCollisionsCoinsLostPerCollision = 25;
    int m_nCompensationRaceReward = 10;
    int m_nBeatSelvaReward = 500;
    int m_nBeatBorunReward = 1000;
    int m_nBeatPimloReward = 1500;
    int m_nBeatTaviReward = 2000;
    bool m_bWinNeededToBeatBoss = true;

    // --- chests, cards and daily play ---
    float m_FreeChestTimerSeconds = 14400;
    float m_RaceChestTimerSeconds = 43200;
    int m_RaceChestFlagsForFirstPlace = 3;
    int m_RaceChestFlagsForSecondsPlace = 2;
    int m_RaceChestFlagsForThirdPlace = 1;
    int m_RaceChestFlagsForChest = 12;
    int m_MaxJetskiTypesAwardedPerChest = 3;
    int m_AdditionalCardsPerIsland = 1;
    int m_NewJetskiAfterCards = 12;
    int m_DailyPlayDay7DuplicateCards = 3;
    int m_DailyPlayDay7Gems = 50;
    int m_NumberOfRacesBeforeDailyPlay = 4;
    int m_nChestButton_MaxCtaViewsBeforePrompt = 3;
    int m_BronzeChestAmount = 7;
    int m_SilverChestAmount = 2;
    int m_GoldenChestAmount = 1;
    int m_SilverPrice = 2500;
    int m_GoldPrice = 5000;
    int m_PlatinumPrice = 5000;

    // --- adaptive difficulty ---
    int m_nNumberOfRacesTracked = 3;
    float m_fDestructibleHazardDifferenceAfterWin = -0.05f;
    float m_fIndestructibleHazardDifferenceAfterWin = -0.001f;
    float m_fSlowdownHazardDifferenceAfterWin = -0.02f;
    float m_fWobbleHazardIDifferencefterWin = -0.02f;
    float m_fRewardDifferenceAfterWin = -0.05f;
    float m_fPowerupDifferenceAfterWin = -0.001f;
    float m_fDestructibleHazardDifferenceAfterLoss = 0.1f;
    float m_fIndestructibleHazardDifferenceAfterLoss = 0.02f;
    float m_fSlowdownHazardDifferenceAfterLoss = 0.04f;
    float m_fWobbleHazardDifferenceAfterLoss = 0.04f;
    float m_fRewardDifferenceAfterLoss = 0.05f;
    float m_fPowerupDifferenceAfterLoss = 0.02f;
    float m_fIndestructibleHazardDifferenceAfterRaceExtended = 1;
    int m_nFinishesForDifficultyIncrease = 2;
    int m_nDNFForDifficultyDecrease = 1;
    std::vector<sTrackDifficultyPattern> m_TrackDifficultyPatterns;  // easiest first

    // --- AI loadout ---
    int m_AILoadoutRandomness = 0;
    int m_AILoadoutAfterWin = 10;
    int m_AILoadoutAfterLoss = -10;
    int m_AILoadoutMinimum = -20;
    float m_AILoadoutWinTime = 1;
    float m_AILoadoutLoseTime = -0.5f;

    // --- track generation and race types ---
    int m_nTargetTrackLength = 1100;
    int m_nTargetCoinCount = 250;
    float m_fGoldCrownCoinMultiplier = 2;
    int m_nSuccessfulRacesToPowerup = 0;
    int m_nSuccessfulRacesToWaterslide = 0;
    int m_nSuccessfulRacesToPinball = 0;
    int m_nSuccessfulRacesToTrampoline = 0;
    int m_nSuccessfulRacesToSlalom = 0;
    int m_nSuccessfulRacesToShrinkGrow = 0;
    int m_nSuccessfulRacesToDiveRamp = 0;
    std::string m_TrackIDForPowerupIntro;
    std::string m_TrackIDForWaterslideIntro;
    std::string m_TrackIDForPinballIntro;
    std::string m_TrackIDForTrampolineIntro;
    std::string m_TrackIDForSlalomIntro;
    std::string m_TrackIDForShrinkGrowIntro;
    std::string m_TrackIDForDiveRampIntro;
    int m_NormalRacesBeforeRaceType = 3;
    int m_nSuccessfulRacesForRaceTypes = 10;
    float m_fMarathonModeLengthMultiplier = 1.5f;
    float m_fSurvivalModeLengthMultiplier = 0.5f;
    bool m_bRandomRaceIsland = false;
    int m_SpeedMode = 0;
    int m_CameraMode = 0;

    // --- economy and islands ---
    std::vector<int> m_RukoIslandHousePrice{1000, 2000, 3000, 4000};
    std::vector<int> m_RukoIslandPropsPrice{1000, 2000, 3000, 4000};
    std::vector<int> m_SelvaIslandHousePrice{1000, 2000, 3000, 4000};
    std::vector<int> m_SelvaIslandPropsPrice{1000, 2000, 3000, 4000};
    std::vector<int> m_BorunIslandHousePrice{1000, 2000, 3000, 4000};
    std::vector<int> m_BorunIslandPropsPrice{1000, 2000, 3000, 4000};
    std::vector<int> m_PimloIslandHousePrice{1000, 2000, 3000, 4000};
    std::vector<int> m_PimloIslandPropsPrice{1000, 2000, 3000, 4000};
    std::vector<int> m_TaviIslandHousePrice{1000, 2000, 3000, 4000};
    std::vector<int> m_TaviIslandPropsPrice{1000, 2000, 3000, 4000};
    std::array<int, 5> m_IslandBuyPrices{0, 1000, 2000, 3000, 4000};
    std::array<int, 5> m_nScoreToUnlockUpgradeSlots{1, 12, 33, 64, 128};
    float m_fGemsToCoins = 10;
    float m_fGemsToVitalitys = 10;
    float m_PremiumCharacterChance = 0.2f;

    // --- presentation and prompts ---
    // The speedometer's bands as fractions of the racer's top speed.
    float m_SlowSpeed = 0.4f;
    float m_FastSpeed = 0.85f;
    float m_MaxSpeed = 0.98f;
    float m_SlowRatio = 0.15f;
    float m_FastRatio = 0.85f;
    float m_FakeSpeedFactor = 4;
    std::string m_SharedButtonController;  // resource path of the buttons' animator controller
    std::string m_FTUEButtonController;    // ... and of the tutorial-highlighted buttons'
    float m_fHoursUntilNotification = 6;
    int m_nMinutesUntilMainChestEmptyReminder = 2;
    int m_NumberOfHouseUpgradesForFirstRateMe = 6;
    int m_NumberOfHouseUpgradesForSecondRateMe = 11;
    int titleTextSize_1 = 0;
    int titleTextSize_2 = 0;
    std::string titleText_1;
    std::string titleText_2;
    int mainTextSize_1 = 0;
    int mainTextSize_2 = 0;
    std::string mainText_1;
    std::string mainText_2;

    // --- carried values without readers ---
    int m_RateMeRewardAmount = 0;
    int m_NumberOfRunsBeforeBKMessage = 0;
    int m_NumberOfSessionsBeforeBKMessage = 1;
    int m_NumberOfPostUpdateSessionsBeforeBKMessage = 1;
    int m_BKMessageBlockInterstitialTime = 30;
    int m_BKMessageBlockedByAdvertsTime = 10;
    bool m_AdPaymentBlocksBKMessage = false;
    int m_BKMessageViewsPerSession = 1;
    int m_BKMessageTimeBetweenViews = 60;
    int m_NumberOfLockerLossesToCheat = 5;
    int m_DisableAdsPopupTime = 300;
    int m_nWatchToContinueAllowedCount = 1;
    int m_nNumberOfRunsBeforeFirstInterstitial = 8;
    int m_FreeCoinsFirstThreshold = 10;
    int m_FreeCoinsWatchedOneVideoThreshold = 3;
    int m_FreeCoinsContinuingThreshold = 5;
    int m_nInitialCoins = 5;

    // --- observers ---
    // Adds an observer and tells it at once; it is told again after every configuration.
    void RegisterForTweakablesUpdate(ITweakable* usingTweakable);
    // Tells every registered observer, in registration order (observers on destroyed objects are dropped).
    void UpdateTweakables();
    size_t TweakablesToUpdateCount() const { return m_TweakablesToUpdate.size(); }

    // --- content ---
    // Builds the tuning object from the template; when the template is missing or unusable, from
    // the copy built into the game. Null only if neither can be built.
    static cTweakablesManager* CreateFromPrefab(engine::Transform* parent = nullptr);
    // The constructor defaults with the template's scene values, as built into the game.
    static const cTweakablesManager& BuiltIn();
    // The registered tuning table, or one with the constructor defaults while none is registered.
    static const cTweakablesManager& RegisteredOrDefaults();
    // Checks the scene values a race cannot do without (difficulty patterns, curves, ranges and
    // divisors); each one that is missing or wrong is logged, naming the template and the field,
    // and replaced by its built-in value. Returns the number replaced.
    int ValidateSceneValues();
    // The same checks without changing anything: "field: problem" for each one that fails.
    std::vector<std::string> SceneValueProblems() const;

    static void DeclareFields(engine::FieldTable<cTweakablesManager>& f);

    void Awake() override;
    // First frame, after the save load: the stored remote app configuration applies.
    void Start() override;

private:
    struct sTweakableObserver {
        ITweakable* tweakable = nullptr;
        engine::ObjectRef<engine::Object> owner;  // set when the observer is a scene object
    };
    std::vector<sTweakableObserver> m_TweakablesToUpdate;
};
