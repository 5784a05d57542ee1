/*
 * Fills the table of tuning values from a template, replaces missing or unusable values with those
 * of a copy embedded in the program, and tells registered observers about changes.
 * JETRACE_TWEAKABLE_FIELDS ties each listed member to a template key, and setters found through
 * ComponentRegistry write JSON values into the members. CreateFromPrefab builds the component from
 * the template file or else from the embedded text; Awake publishes it in Main, restores left-out
 * fields and applies the rules, and Start loads further configurations. BuiltIn holds a separate
 * instance filled from the embedded text, which is where the rules get their replacements.
 */
#include "data/tuning/cTweakablesManager.h"
#include "data/tuning/cTweakablesRemoteConfig.h"

#include <functional>
#include <type_traits>
#include <string>

#include "core/Main.h"
#include "data/EmbeddedContent.h"
#include "data/cContentReader.h"
#include "engine/objects/GameObject.h"
#include "engine/utilities/Log.h"
#include "engine/objects/Prefab.h"
#include "engine/objects/Resources.h"

JETRACE_COMPONENT(cTweakablesManager)

// Every field a template may set, in declaration order.
#define JETRACE_TWEAKABLE_FIELDS(X)                                                                                  \
    X(m_OnlyUseLocalConfigurations)                                                                                  \
    X(m_fDoubleCoinsTime) X(m_fGliderTime) X(m_fGliderSpeedBoost) X(m_GliderAscentCurve) X(m_fGliderInvinsibilityTime) \
    X(m_fSubmarineIDecelerateTime) X(m_fSubmarineFDecelerateTime) X(m_fSubmarineWaitTime) X(m_fSubmarineMoveTime)      \
    X(m_fSubmarineSpeed) X(m_fSubmarineInvinsibilityTime) X(m_fMagnetTime) X(m_MagnetSize) X(m_MagnetCenter)           \
    X(m_AICollectsCoins) X(m_nRandomPowerup_Submarine) X(m_nRandomPowerup_Glider) X(m_nRandomPowerup_Magnet)           \
    X(m_nRandomPowerup_DoubleCoins) X(m_nRandomPowerup_SubmarineAI) X(m_nRandomPowerup_GliderAI)                       \
    X(m_nRandomPowerup_MagnetAI) X(m_nRandomPowerup_DoubleCoinsAI)                                                     \
    X(m_fDefaultSpeedBoostDuration) X(m_SpeedBoostMultiplierCurve) X(m_PinballBumperSpeedBoostMultiplierCurve)         \
    X(m_fCacheStuntTime) X(m_StuntProbability) X(m_fJoustingSpeed) X(m_VerticalMaxSpeed)                               \
    X(m_fAgileSteeringSpeedMultiplier)                                                                                 \
    X(m_fJetskiSmallScale) X(m_fJetskiLargeScale) X(m_fShrinkGrowGateLength) X(m_fJetskiScaleDuration)                 \
    X(m_fJetskiLargeScaleCollisionSpeedMultiplier) X(m_fJetskiSmallScaleEngineMultiplier)                              \
    X(m_fJetskiLargeScaleEngineMultiplier)                                                                             \
    X(m_fSlalomCompleteBoost) X(m_nSlalomCompleteCoins) X(m_fDistancePastSlamonGateForMiss)                            \
    X(m_fTrampolineAirBounceSpeedBoost) X(m_fTrampolineAirBounceHeight) X(m_fTrampolineGroundBounceSpeedBoost)         \
    X(m_fTrampolineGroundBounceHeight) X(m_CorkscrewRampLength) X(m_CorkscrewRampAngle)                                \
    X(m_CorkscrewLandReductionTime) X(m_CorkscrewTakeoffOffset) X(m_DiveRampHeight) X(m_DiveCompleteHeight)            \
    X(m_DiveDownDistance) X(m_JellyfishMovement) X(m_JellyfishWobble) X(m_JellyfishWobbleTimeRange)                    \
    X(m_ObjectBounceCurve)                                                                                             \
    X(m_SpeedStart_EarlyBurnoutEventTime) X(m_SpeedStart_GoodEventTime) X(m_SpeedStart_GreatEventTime)                 \
    X(m_SpeedStart_LateEventTime) X(m_fGreatBoost) X(m_fGoodBoost) X(m_fHumanNormalAIGood) X(m_fHumanNormalAIGreat)    \
    X(m_fHumanGoodAIGood) X(m_fHumanGoodAIGreat) X(m_fHumanGreatAIGood) X(m_fHumanGreatAIGreat) X(m_fAIGreatBoost)     \
    X(m_fAIGoodBoost)                                                                                                  \
    X(m_nLuggageLiftersReward) X(m_nFruitPunchReward) X(m_nRubberRampageReward) X(m_nAirTimeReward)                    \
    X(m_nStuntContestReward) X(m_nSpeedDemonsReward) X(m_nNoCollisionsStartingCoins)                                   \
    X(m_nNoCollisionsCoinsLostPerCollision) X(m_nCompensationRaceReward) X(m_nBeatSelvaReward) X(m_nBeatBorunReward)   \
    X(m_nBeatPimloReward) X(m_nBeatTaviReward) X(m_bWinNeededToBeatBoss)                                               \
    X(m_FreeChestTimerSeconds) X(m_RaceChestTimerSeconds) X(m_RaceChestFlagsForFirstPlace)                             \
    X(m_RaceChestFlagsForSecondsPlace) X(m_RaceChestFlagsForThirdPlace) X(m_RaceChestFlagsForChest)                    \
    X(m_MaxJetskiTypesAwardedPerChest) X(m_AdditionalCardsPerIsland) X(m_NewJetskiAfterCards)                          \
    X(m_DailyPlayDay7DuplicateCards) X(m_DailyPlayDay7Gems) X(m_NumberOfRacesBeforeDailyPlay)                          \
    X(m_nChestButton_MaxCtaViewsBeforePrompt) X(m_BronzeChestAmount) X(m_SilverChestAmount) X(m_GoldenChestAmount)     \
    X(m_SilverPrice) X(m_GoldPrice) X(m_PlatinumPrice)                                                                 \
    X(m_nNumberOfRacesTracked) X(m_fDestructibleHazardDifferenceAfterWin) X(m_fIndestructibleHazardDifferenceAfterWin) \
    X(m_fSlowdownHazardDifferenceAfterWin) X(m_fWobbleHazardIDifferencefterWin) X(m_fRewardDifferenceAfterWin)         \
    X(m_fPowerupDifferenceAfterWin) X(m_fDestructibleHazardDifferenceAfterLoss)                                        \
    X(m_fIndestructibleHazardDifferenceAfterLoss) X(m_fSlowdownHazardDifferenceAfterLoss)                              \
    X(m_fWobbleHazardDifferenceAfterLoss) X(m_fRewardDifferenceAfterLoss) X(m_fPowerupDifferenceAfterLoss)             \
    X(m_fIndestructibleHazardDifferenceAfterRaceExtended) X(m_nFinishesForDifficultyIncrease)                          \
    X(m_nDNFForDifficultyDecrease) X(m_TrackDifficultyPatterns)                                                        \
    X(m_AILoadoutRandomness) X(m_AILoadoutAfterWin) X(m_AILoadoutAfterLoss) X(m_AILoadoutMinimum)                      \
    X(m_AILoadoutWinTime) X(m_AILoadoutLoseTime)                                                                       \
    X(m_nTargetTrackLength) X(m_nTargetCoinCount) X(m_fGoldCrownCoinMultiplier) X(m_nSuccessfulRacesToPowerup)         \
    X(m_nSuccessfulRacesToWaterslide) X(m_nSuccessfulRacesToPinball) X(m_nSuccessfulRacesToTrampoline)                 \
    X(m_nSuccessfulRacesToSlalom) X(m_nSuccessfulRacesToShrinkGrow) X(m_nSuccessfulRacesToDiveRamp)                    \
    X(m_TrackIDForPowerupIntro) X(m_TrackIDForWaterslideIntro) X(m_TrackIDForPinballIntro)                             \
    X(m_TrackIDForTrampolineIntro) X(m_TrackIDForSlalomIntro) X(m_TrackIDForShrinkGrowIntro)                           \
    X(m_TrackIDForDiveRampIntro) X(m_NormalRacesBeforeRaceType) X(m_nSuccessfulRacesForRaceTypes)                      \
    X(m_fMarathonModeLengthMultiplier) X(m_fSurvivalModeLengthMultiplier) X(m_bRandomRaceIsland) X(m_SpeedMode)        \
    X(m_CameraMode)                                                                                                    \
    X(m_RukoIslandHousePrice) X(m_RukoIslandPropsPrice) X(m_SelvaIslandHousePrice) X(m_SelvaIslandPropsPrice)          \
    X(m_BorunIslandHousePrice) X(m_BorunIslandPropsPrice) X(m_PimloIslandHousePrice) X(m_PimloIslandPropsPrice)        \
    X(m_TaviIslandHousePrice) X(m_TaviIslandPropsPrice) X(m_IslandBuyPrices) X(m_nScoreToUnlockUpgradeSlots)           \
    X(m_fGemsToCoins) X(m_fGemsToVitalitys) X(m_PremiumCharacterChance)                                                \
    X(m_SlowSpeed) X(m_FastSpeed) X(m_MaxSpeed) X(m_SlowRatio) X(m_FastRatio) X(m_FakeSpeedFactor)                     \
    X(m_SharedButtonController) X(m_FTUEButtonController) X(m_fHoursUntilNotification)                                 \
    X(m_nMinutesUntilMainChestEmptyReminder) X(m_NumberOfHouseUpgradesForFirstRateMe)                                 \
    X(m_NumberOfHouseUpgradesForSecondRateMe) X(titleTextSize_1) X(titleTextSize_2) X(titleText_1) X(titleText_2)      \
    X(mainTextSize_1) X(mainTextSize_2) X(mainText_1) X(mainText_2)                                                    \
    X(m_RateMeRewardAmount) X(m_NumberOfRunsBeforeBKMessage) X(m_NumberOfSessionsBeforeBKMessage)                      \
    X(m_NumberOfPostUpdateSessionsBeforeBKMessage) X(m_BKMessageBlockInterstitialTime)                                 \
    X(m_BKMessageBlockedByAdvertsTime) X(m_AdPaymentBlocksBKMessage) X(m_BKMessageViewsPerSession)                     \
    X(m_BKMessageTimeBetweenViews) X(m_NumberOfLockerLossesToCheat) X(m_DisableAdsPopupTime)                           \
    X(m_nWatchToContinueAllowedCount) X(m_nNumberOfRunsBeforeFirstInterstitial) X(m_FreeCoinsFirstThreshold)           \
    X(m_FreeCoinsWatchedOneVideoThreshold) X(m_FreeCoinsContinuingThreshold) X(m_nInitialCoins)

void cTweakablesManager::DeclareFields(engine::FieldTable<cTweakablesManager>& f) {
// The member's own name becomes the template key, so renaming a member also renames the key that
// template files must use. A member missing from the list above gets no setter from here.
#define JETRACE_ADD_FIELD(name) f.Add(#name, &cTweakablesManager::name);
    JETRACE_TWEAKABLE_FIELDS(JETRACE_ADD_FIELD)
#undef JETRACE_ADD_FIELD
}

namespace {
// Declared early because Awake calls it while its definition stands further down, after the
// template helpers it uses. Both unnamed namespaces are the same one within this source file.
void RestoreMissingSceneValues(cTweakablesManager& tuning);
}

void cTweakablesManager::Awake() {
    Main::TweakablesManager = this;
    Main::ClassInitialised(this);
    // Whatever value the field held before Awake is dropped here.
    m_OnlyUseLocalConfigurations = false;
    // Missing fields come first and wrong values second. A field left out may hold a constructor
    // default that breaks a rule; restored first, it is logged once as missing, and the rules then
    // judge the completed table.
    RestoreMissingSceneValues(*this);
    ValidateSceneValues();
}

// ---------------------------------------------------------------- observers

void cTweakablesManager::RegisterForTweakablesUpdate(ITweakable* usingTweakable) {
    if (!usingTweakable) {
        engine::Log::Error("RegisterForTweakablesUpdate: no observer given");
        return;
    }
    sTweakableObserver observer;
    observer.tweakable = usingTweakable;
    // The cast gives null for an observer that is not an engine object. For one that is, this
    // handle lets UpdateTweakables see that it was destroyed without touching the `tweakable`
    // pointer.
    observer.owner = dynamic_cast<engine::Object*>(usingTweakable);
    // There is no check for duplicates: an observer registered twice is in the list twice and is
    // told twice per update.
    m_TweakablesToUpdate.push_back(observer);
    // Told at once, so a newcomer has current values without waiting for the next configuration.
    // This is also why UpdateTweakables may leave out observers that register during its walk.
    usingTweakable->UpdateTweakables();
}

void cTweakablesManager::UpdateTweakables() {
    // An observer may register another one while it is told; walk by index over a snapshot count.
    const size_t count = m_TweakablesToUpdate.size();
    // The second bound matters when an observer triggers a nested update, whose pruning can make
    // the list shorter than the count taken above.
    for (size_t i = 0; i < count && i < m_TweakablesToUpdate.size(); ++i) {
        // A copy, not a reference: a registration during the call can make the vector reallocate,
        // which would leave a reference dangling.
        const sTweakableObserver observer = m_TweakablesToUpdate[i];
        // An observer whose owner handle was never assigned passes this test and the pruning
        // below, so it must stay alive for as long as it is in the list.
        if (observer.owner.WasAssigned() && !observer.owner.IsLive()) continue;
        observer.tweakable->UpdateTweakables();
    }
    // Pruned after the walk, because erasing inside the loop would shift later observers to lower
    // indexes and skip some of them.
    std::erase_if(m_TweakablesToUpdate,
                  [](const sTweakableObserver& o) { return o.owner.WasAssigned() && !o.owner.IsLive(); });
}

// ---------------------------------------------------------------- content

namespace {

const std::string kBuiltInSource = std::string("<built-in ") + cTweakablesManager::PREFAB_PATH + ">";

// The component entry of the tuning table in a template, or null.
const nlohmann::json* TweakablesEntry(const nlohmann::json& tree) {
    // Anything that is not an object with a "components" array yields null, including the null
    // value BuiltInTemplate returns on failure. A pointer that is returned points into `tree`, so
    // the tree must outlive its use.
    if (!tree.is_object() || !tree.contains("components") || !tree["components"].is_array()) return nullptr;
    // The first matching entry wins; later ones of the same type are ignored.
    for (const auto& entry : tree["components"])
        if (entry.is_object() && entry.value("type", "") == "cTweakablesManager") return &entry;
    return nullptr;
}

nlohmann::json BuiltInTemplate() {
    std::string_view text = EmbeddedContent(cTweakablesManager::PREFAB_PATH);
    // The last three arguments mean no callback, no exceptions and comments allowed. With
    // exceptions off, unreadable text gives a discarded value, which is tested next.
    nlohmann::json tree = nlohmann::json::parse(text.begin(), text.end(), nullptr, false, true);
    if (tree.is_discarded()) {
        engine::Log::Error(kBuiltInSource + ": not readable as JSON");
        // Callers recognise the failure because a null value is not an object; no exception
        // reaches them.
        return nlohmann::json();
    }
    return tree;
}

// The scene values the template file lacks but the built-in copy has (a field left out would
// otherwise keep its constructor default unseen, as 15 for m_SlowSpeed, a fraction of top
// speed): each is a warning naming the field and takes the built-in value.
void RestoreMissingSceneValues(cTweakablesManager& tuning) {
    if (!engine::Resources::Exists(cTweakablesManager::PREFAB_PATH)) return;  // the built-in template is used whole
    const auto file = engine::Resources::LoadJson(cTweakablesManager::PREFAB_PATH);
    // Null when the file could not be loaded or has no entry for this table. Nothing is restored
    // then, as the test below returns.
    const nlohmann::json* entry = file ? TweakablesEntry(*file) : nullptr;
    // Worked out once and kept for later tables. The fields are copied out of the tree, which ends
    // with the lambda, so holding a pointer into it would not do. Without a usable entry the
    // result is an empty object and the loop below has nothing to restore.
    static const nlohmann::json builtInFields = [] {
        const nlohmann::json tree = BuiltInTemplate();
        const nlohmann::json* builtIn = TweakablesEntry(tree);
        return builtIn && builtIn->contains("fields") ? (*builtIn)["fields"] : nlohmann::json::object();
    }();
    // Supplies the setters by field name, the same ones BuiltIn uses, so a restored value goes
    // through the same conversion from JSON.
    const engine::ComponentType* type = engine::ComponentRegistry::Find(std::type_index(typeid(cTweakablesManager)));
    if (!entry || !type || !builtInFields.is_object()) return;
    // An entry with no "fields" at all counts as one with every field missing, so each built-in
    // field is then reported and restored.
    const nlohmann::json fields = entry->contains("fields") ? (*entry)["fields"] : nlohmann::json::object();
    if (!fields.is_object()) return;  // reported when the template was built
    for (const auto& [key, value] : builtInFields.items()) {
        // Only the key's presence counts here. A field that is present with an unusable value is
        // left to the rules in ValidateSceneValues.
        if (fields.contains(key)) continue;
        engine::Log::Warning(std::string(cTweakablesManager::PREFAB_PATH) + ": cTweakablesManager." + key +
                             ": missing; the built-in value is used");
        std::string err;
        // Writes into the table passed in, not into the file's JSON, so the template on disk stays
        // incomplete and the warning returns with the next table created from it.
        if (auto setter = type->fields.find(key); setter != type->fields.end()) setter->second(tuning, value, err);
    }
}

}  // namespace

// Gives callers a table even when none has registered. The fallback holds the constructor's
// defaults, not the embedded template's values; use BuiltIn for those. A reference taken before a
// table registers keeps pointing at the defaults, so ask again instead of storing it.
const cTweakablesManager& cTweakablesManager::RegisteredOrDefaults() {
    if (const cTweakablesManager* registered = Main::TweakablesManager.get()) return *registered;
    static const cTweakablesManager defaults;
    return defaults;
}

const cTweakablesManager& cTweakablesManager::BuiltIn() {
    // The static reference makes the lambda run once, on the first call. The instance is static
    // too, so the reference stays valid after the lambda returns. Awake is not called on it here,
    // so this method does not publish it in Main.
    static const cTweakablesManager& builtIn = [] () -> const cTweakablesManager& {
        static cTweakablesManager instance;
        const nlohmann::json tree = BuiltInTemplate();
        const nlohmann::json* entry = TweakablesEntry(tree);
        const engine::ComponentType* type = engine::ComponentRegistry::Find(std::type_index(typeid(cTweakablesManager)));
        // Without an entry or the registered type the instance keeps its constructor defaults. The
        // error is logged once, since the lambda does not run again.
        if (!entry || !type) {
            engine::Log::Error(kBuiltInSource + ": has no cTweakablesManager entry");
            return instance;
        }
        if (entry->contains("fields") && (*entry)["fields"].is_object()) {
            // Each field stands alone: an unknown name or a refused value is logged and the loop
            // goes on, so one bad field does not cost the others their values.
            for (const auto& [key, value] : (*entry)["fields"].items()) {
                auto setter = type->fields.find(key);
                std::string err;
                if (setter == type->fields.end())
                    engine::Log::Error(kBuiltInSource + ": cTweakablesManager has no field '" + key + "'");
                else if (!setter->second(instance, value, err))
                    engine::Log::Error(kBuiltInSource + ": cTweakablesManager." + key + ": " + err);
            }
        }
        return instance;
    }();
    return builtIn;
}

// Tries the template file first and the embedded copy second. The result can be null when the
// embedded text is not an object or its instance has no table component, so callers must check it.
cTweakablesManager* cTweakablesManager::CreateFromPrefab(engine::Transform* parent) {
    if (engine::Resources::Exists(PREFAB_PATH)) {
        if (engine::GameObject* g = engine::Prefab::Instantiate(std::string(PREFAB_PATH), parent)) {
            if (auto* t = g->GetComponent<cTweakablesManager>()) return t;
            // The object came from a template without the table component. It is destroyed at once
            // so that it does not stay under `parent` beside the one built from the embedded copy.
            engine::DestroyImmediate(g);
        }
    }
    engine::Log::Error(std::string(PREFAB_PATH) + ": the template is missing or has no cTweakablesManager; "
                       "the built-in copy is used");
    const nlohmann::json tree = BuiltInTemplate();
    // The source name passed along stands in for a file path, as this tree has none.
    engine::GameObject* g = tree.is_object() ? engine::Prefab::Instantiate(tree, parent, kBuiltInSource) : nullptr;
    return g ? g->GetComponent<cTweakablesManager>() : nullptr;
}

namespace {

using Check = std::function<std::string(const cTweakablesManager&)>;  // empty: fine

// One check on one field. `problem` returns an empty text when the value is fine, and `restore`
// copies just that member from the second table to the first, leaving the rest of the scene's
// values alone.
struct sSceneValueRule {
    const char* field;
    Check problem;
    std::function<void(cTweakablesManager&, const cTweakablesManager&)> restore;
};

// Builds both functions from one member pointer, so the value checked is also the value restored.
// The pointer names a member and not an instance, so one rule serves any table. The name is passed
// separately and only appears in messages, so it must be kept equal to the member by hand.
template <class M>
sSceneValueRule Rule(const char* field, M cTweakablesManager::*member, std::function<std::string(const M&)> problem) {
    return {field, [member, problem](const cTweakablesManager& t) { return problem(t.*member); },
            [member](cTweakablesManager& t, const cTweakablesManager& builtIn) { t.*member = builtIn.*member; }};
}

std::string CurveProblem(const engine::AnimationCurve& c) { return c.length() > 0 ? "" : "the curve has no keys"; }

// Zero is refused along with negative values. A NaN is refused too, since comparing it with 0
// yields false.
template <class M>
std::function<std::string(const M&)> Positive() {
    return [](const M& v) { return v > 0 ? std::string() : "must be above 0"; };
}

// Lengths, multipliers and indexes the race computes with: within the bounds of real content.
template <class M>
std::function<std::string(const M&)> Within(M min, M max) {
    // Both ends are allowed. A coin target of 0 passes with a minimum of 0, while -5 gives a text
    // starting "-5 lies outside 0..". A NaN fails both comparisons and is reported as well. The
    // two bounds must have the same type, as M is deduced from both.
    return [min, max](const M& v) {
        if (v >= min && v <= max) return std::string();
        const auto text = [](M x) { return std::is_integral_v<M> ? std::to_string(x) : cContentReader::Number(static_cast<float>(x)); };
        return text(v) + " lies outside " + text(min) + ".." + text(max);
    };
}

std::string ModeIndex(const int& index) {
    // Only the lower end is checked: 0 and 7 pass, -1 does not.
    return index >= 0 ? std::string() : std::to_string(index) + " is no mode index (the modes are numbered from 0)";
}

std::string PatternsProblem(const std::vector<sTrackDifficultyPattern>& patterns) {
    // Stops at the first problem, so a table with several bad patterns reports one at a time. An
    // empty list and a pattern without ratings are problems too, not just ratings out of range.
    if (patterns.empty()) return "there are no difficulty patterns";
    for (size_t i = 0; i < patterns.size(); ++i) {
        const auto& ratings = patterns[i].m_Pattern;
        if (ratings.empty()) return "[" + std::to_string(i) + "] has no ratings";
        // Indexes in the text count from 0: a third rating above MAX_RATING in the second pattern
        // is reported as "[1].m_Pattern[2]". The range "1 to 5" is written out in the message, so
        // it has to change together with the constants.
        for (size_t k = 0; k < ratings.size(); ++k)
            if (ratings[k] < sTrackDifficultyPattern::MIN_RATING || ratings[k] > sTrackDifficultyPattern::MAX_RATING)
                return "[" + std::to_string(i) + "].m_Pattern[" + std::to_string(k) + "] is " +
                       std::to_string(ratings[k]) + ", ratings run from 1 to 5";
    }
    return "";
}

std::string WeightsProblem(const std::array<int, 3>& weights) {
    // Each weight is judged alone: {5, -1, 2} is refused, while {0, 0, 0} passes because the sum
    // is not looked at.
    for (int w : weights)
        if (w < 0) return "weights must not be negative";
    return "";
}

// The single list behind ValidateSceneValues and SceneValueProblems, so a rule added here takes
// effect in both. Its order is the order in which problems are reported. A tuning field without a
// rule here is accepted with whatever value the template gave it.
const std::vector<sSceneValueRule>& SceneValueRules() {
    using T = cTweakablesManager;
    // Built on the first call and shared afterwards. The rules keep no table, only member pointers
    // and checks, so sharing them between tables is fine.
    static const std::vector<sSceneValueRule> rules = {
        Rule<std::vector<sTrackDifficultyPattern>>("m_TrackDifficultyPatterns", &T::m_TrackDifficultyPatterns,
                                                    PatternsProblem),
        Rule<engine::AnimationCurve>("m_GliderAscentCurve", &T::m_GliderAscentCurve, CurveProblem),
        Rule<engine::AnimationCurve>("m_SpeedBoostMultiplierCurve", &T::m_SpeedBoostMultiplierCurve, CurveProblem),
        Rule<engine::AnimationCurve>("m_PinballBumperSpeedBoostMultiplierCurve",
                                     &T::m_PinballBumperSpeedBoostMultiplierCurve, CurveProblem),
        Rule<engine::AnimationCurve>("m_DiveRampHeight", &T::m_DiveRampHeight, CurveProblem),
        Rule<engine::AnimationCurve>("m_JellyfishMovement", &T::m_JellyfishMovement, CurveProblem),
        Rule<engine::AnimationCurve>("m_JellyfishWobble", &T::m_JellyfishWobble, CurveProblem),
        Rule<engine::AnimationCurve>("m_ObjectBounceCurve", &T::m_ObjectBounceCurve, CurveProblem),
        Rule<engine::Vector2>("m_JellyfishWobbleTimeRange", &T::m_JellyfishWobbleTimeRange,
                              [](const engine::Vector2& v) {
                                  // Equal ends are allowed: (0.5, 0.5) passes, while (0, 2) and
                                  // (3, 2) are refused.
                                  return v.x > 0 && v.x <= v.y ? std::string() : "needs 0 < shortest <= longest";
                              }),
        Rule<std::array<int, 3>>("m_nRandomPowerup_Submarine", &T::m_nRandomPowerup_Submarine, WeightsProblem),
        Rule<std::array<int, 3>>("m_nRandomPowerup_Glider", &T::m_nRandomPowerup_Glider, WeightsProblem),
        Rule<std::array<int, 3>>("m_nRandomPowerup_Magnet", &T::m_nRandomPowerup_Magnet, WeightsProblem),
        Rule<std::array<int, 3>>("m_nRandomPowerup_DoubleCoins", &T::m_nRandomPowerup_DoubleCoins, WeightsProblem),
        Rule<std::array<int, 3>>("m_nRandomPowerup_SubmarineAI", &T::m_nRandomPowerup_SubmarineAI, WeightsProblem),
        Rule<std::array<int, 3>>("m_nRandomPowerup_GliderAI", &T::m_nRandomPowerup_GliderAI, WeightsProblem),
        Rule<std::array<int, 3>>("m_nRandomPowerup_MagnetAI", &T::m_nRandomPowerup_MagnetAI, WeightsProblem),
        Rule<std::array<int, 3>>("m_nRandomPowerup_DoubleCoinsAI", &T::m_nRandomPowerup_DoubleCoinsAI, WeightsProblem),
        // Divisors and durations that must not be 0.
        Rule<float>("m_fDoubleCoinsTime", &T::m_fDoubleCoinsTime, Positive<float>()),
        Rule<float>("m_fGliderTime", &T::m_fGliderTime, Positive<float>()),
        Rule<float>("m_fMagnetTime", &T::m_fMagnetTime, Positive<float>()),
        Rule<float>("m_fSubmarineIDecelerateTime", &T::m_fSubmarineIDecelerateTime, Positive<float>()),
        Rule<float>("m_fSubmarineFDecelerateTime", &T::m_fSubmarineFDecelerateTime, Positive<float>()),
        Rule<float>("m_fSubmarineMoveTime", &T::m_fSubmarineMoveTime, Positive<float>()),
        Rule<float>("m_fDefaultSpeedBoostDuration", &T::m_fDefaultSpeedBoostDuration, Positive<float>()),
        Rule<float>("m_fShrinkGrowGateLength", &T::m_fShrinkGrowGateLength, Positive<float>()),
        Rule<float>("m_fJetskiScaleDuration", &T::m_fJetskiScaleDuration, Positive<float>()),
        Rule<float>("m_fJetskiSmallScale", &T::m_fJetskiSmallScale, Positive<float>()),
        Rule<float>("m_fJetskiLargeScale", &T::m_fJetskiLargeScale, Positive<float>()),
        Rule<int>("m_RaceChestFlagsForChest", &T::m_RaceChestFlagsForChest, Positive<int>()),
        Rule<int>("m_nTargetTrackLength", &T::m_nTargetTrackLength, Within(1, cContentBounds::MAX_TRACK_LENGTH)),
        Rule<int>("m_nTargetCoinCount", &T::m_nTargetCoinCount, Within(0, cContentBounds::MAX_COIN_TARGET)),
        Rule<float>("m_fMarathonModeLengthMultiplier", &T::m_fMarathonModeLengthMultiplier,
                    Within(0.01f, cContentBounds::MAX_TARGET_MULTIPLIER)),
        Rule<float>("m_fSurvivalModeLengthMultiplier", &T::m_fSurvivalModeLengthMultiplier,
                    Within(0.01f, cContentBounds::MAX_TARGET_MULTIPLIER)),
        Rule<float>("m_fGoldCrownCoinMultiplier", &T::m_fGoldCrownCoinMultiplier,
                    Within(0.0f, cContentBounds::MAX_TARGET_MULTIPLIER)),
        // Indexes of the speed and camera modes: an index the lists may hold (one beyond them
        // takes mode 0 where it is used).
        Rule<int>("m_SpeedMode", &T::m_SpeedMode, ModeIndex),
        Rule<int>("m_CameraMode", &T::m_CameraMode, ModeIndex),
        Rule<int>("m_nNumberOfRacesTracked", &T::m_nNumberOfRacesTracked, Positive<int>()),
    };
    return rules;
}

}  // namespace

// Checks every rule, replaces each value that breaks one and returns how many did. With
// m_fMagnetTime at 0, m_SpeedMode at -1 and the rest in order, it logs two errors, restores both
// fields and returns 2.
int cTweakablesManager::ValidateSceneValues() {
    int replaced = 0;
    for (const sSceneValueRule& rule : SceneValueRules()) {
        std::string problem = rule.problem(*this);
        if (problem.empty()) continue;
        engine::Log::Error(std::string(PREFAB_PATH) + ": cTweakablesManager." + rule.field + ": " + problem +
                           "; the built-in value is used");
        // The built-in table has no better source, so its own problems are just logged and
        // counted. BuiltIn does not validate itself, so this call cannot lead back here. A
        // restored value is not checked again, which means the embedded template has to satisfy
        // the rules itself.
        if (this != &BuiltIn()) rule.restore(*this, BuiltIn());
        ++replaced;
    }
    return replaced;
}

// The same checks in the same order, but without logging or changing anything, so it can be used
// on a const table such as the one BuiltIn returns. An empty result means that no rule is broken.
std::vector<std::string> cTweakablesManager::SceneValueProblems() const {
    std::vector<std::string> problems;
    for (const sSceneValueRule& rule : SceneValueRules()) {
        std::string problem = rule.problem(*this);
        if (!problem.empty()) problems.push_back(std::string(rule.field) + ": " + problem);
    }
    return problems;
}

// Kept apart from Awake, so that with Awake run first the configurations are loaded onto a table
// already completed and checked.
void cTweakablesManager::Start() { cTweakablesRemoteConfig::LoadConfigurations(*this); }
