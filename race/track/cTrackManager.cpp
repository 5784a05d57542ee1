/*
 * Composes the list of track sets that the streaming code later places. Usable sets are first
 * sorted by rating into shuffle bags, and the start-line and finish sets are kept apart from them.
 * A new track then clears the old one, picks a difficulty pattern, appends entries to m_TrackSets
 * while a running z adds up the track length, and finally switches on coin and power-up groups by
 * setting bits in those entries. This order matters: the pattern steers the draws, and the coin
 * and power-up steps refer to entries by their index in the finished list. Start must have run
 * first, because it fills the bags and the default group masks.
 */
#include "race/track/cTrackManager.h"

#include <algorithm>
#include <string>

#include "core/Main.h"
#include "core/flow/GameQueries.h"
#include "core/flow/cQualityManager.h"
#include "data/save/cSaveDataPlayer.h"
#include "data/tuning/cTweakablesManager.h"
#include "engine/objects/ComponentType.h"
#include "engine/objects/GameObject.h"
#include "engine/utilities/Log.h"
#include "engine/utilities/Random.h"
#include "progression/characters/cCharacter.h"
#include "race/track/TestInfiniteData.h"
#include "race/track/cObjectPooling.h"
#include "race/racer/cPlayerController.h"
#include "race/cRaceManager.h"
#include "race/types/cRaceTypeManager.h"
#include "race/track/cTrackContentValidator.h"
#include "race/track/cTrackObjectsValidator.h"
#include "race/track/sTrackFeature.h"

using Enums::eFTUETypes;
using Enums::eIsland;
using Enums::eRaceTypes;
using Group = cSetData::eSetObjectGroups;

namespace {

// These two features have rules of their own: power-up sets are also held back before an
// introduction set, and shrink-grow sets are locked by the race type.
constexpr size_t kPowerupFeature = sTrackFeature::POWERUP;
constexpr size_t kShrinkGrowFeature = sTrackFeature::SHRINK_GROW;
constexpr const auto& kFeatures = kTrackFeatures;

using GameQueries::FTUEComplete;

// Without a race type manager the factor is 1, so the tuning table's target length stands
// unchanged.
float LengthMultiplier(eRaceTypes type) {
    const cRaceTypeManager* types = Main::RaceTypeManager.get();
    return types ? types->GetTargetTrackLengthMultiplier(type) : 1.0f;
}

float CoinMultiplier(eRaceTypes type) {
    const cRaceTypeManager* types = Main::RaceTypeManager.get();
    return types ? types->GetTargetCoinCountMultiplier(type) : 1.0f;
}

// Any missing link from the race to the human's character counts as no gold crown, so this can be
// asked before the race is set up.
bool HumanHasGoldCrown() {
    const cRaceManager* race = Main::RaceManager.get();
    const cPlayerController* human = race ? race->m_PlayerController.get() : nullptr;
    const cCharacter* character = human ? human->m_Character.get() : nullptr;
    return character && character->m_Ability == Enums::eCharacterAbilities::GOLD_CROWN;
}

const char* TrueFalse(bool value) { return value ? "True" : "False"; }

}  // namespace

void cTrackManager::DeclareFields(engine::FieldTable<cTrackManager>& f) {
    f.Add("m_fTrackWidth", &cTrackManager::m_fTrackWidth);
    f.Add("m_fTrackLengthTarget", &cTrackManager::m_fTrackLengthTarget);
    // The set library: the resource path of its file.
    f.Custom("m_SetData", [](cTrackManager& t, const nlohmann::json& j, std::string& err) {
        if (!j.is_string()) {
            err = "expected the resource path of a set library";
            return false;
        }
        t.m_SetData = cSetData::Load(j.get<std::string>());
        // Marks the library as given, so that Awake does not replace it with the default one.
        t.m_bSetDataAssigned = true;
        return true;
    });
}

// The fields must be read before this runs: the default library is loaded only when neither the
// field nor SetSetData has assigned one.
void cTrackManager::Awake() {
    eachDiatance = originalEachDistance;
    Main::TrackManager = this;
    Main::ClassInitialised(this);
    if (!m_bSetDataAssigned) {
        m_SetData = cSetData::Load();
        m_bSetDataAssigned = true;
    }
}

void cTrackManager::Start() {
    m_Pooling = Main::ObjectPooling.get();
    // Called for its side effect: it stores the human racer's object if there is one already.
    // Otherwise a later call tries again.
    PlayerZ();
    m_nDefaultSetGroups = DEFAULT_SET_GROUPS;
    m_nFTUESetGroups = FTUE_SET_GROUPS;
    PopulateSetBags();
    // Problems are logged and nothing is stopped; generation has its own fallbacks for content
    // that does not fit.
    for (const std::string& problem : cTrackContentValidator::Validate(m_SetData, Main::TweakablesManager.get(),
                                                                       TestInfiniteData::Instance.get()))
        engine::Log::Error("Track content: " + problem);
    for (const std::string& problem : cTrackObjectsValidator::Validate(Main::TweakablesManager.get()))
        engine::Log::Error("Track objects: " + problem);
}

// The bags and the start and finish indexes are positions in m_Sets, so they mean nothing for
// another library and are rebuilt at once.
void cTrackManager::SetSetData(cSetData data) {
    m_SetData = std::move(data);
    m_bSetDataAssigned = true;
    PopulateSetBags();
}

// Without a save record the race counts as NORMAL.
eRaceTypes cTrackManager::CurrentRaceType() {
    auto* record = Main::SaveDataPlayer();
    return record ? record->CurrentRaceType() : eRaceTypes::NORMAL;
}

eIsland cTrackManager::SelectedIsland() const {
    auto* record = Main::SaveDataPlayer();
    return record ? record->IslandSelected() : eIsland::RUKO;
}

// Looks the human racer up until one is found and then keeps the reference. The lookup is repeated
// if that reference becomes null.
float cTrackManager::PlayerZ() {
    if (!m_PlayerTransform) {
        const cRaceManager* race = Main::RaceManager.get();
        if (cPlayerController* human = race ? race->m_PlayerController.get() : nullptr) m_PlayerTransform = &human->gameObject();
    }
    engine::GameObject* player = m_PlayerTransform.get();
    return player ? player->transform().localPosition().z : 0.0f;
}

// ---------------------------------------------------------------- set bags

void cTrackManager::PopulateSetBags() {
    for (auto& bag : m_SetBags) bag = cShuffleBag<int>();
    m_nFinishLineIndex.clear();
    m_nStartLineIndex = -1;
    const eIsland island = SelectedIsland();
    // m_nExcludedIslands has one bit per island value: the island with value 2 is tested with 1 <<
    // 2 = 4. The mask with 31 keeps the shift within the width of an int.
    const int islandBit = 1 << (static_cast<int>(island) & 31);
    for (size_t i = 0; i < m_SetData.m_Sets.size(); ++i) {
        const cSetData::cSet& set = m_SetData.m_Sets[i];
        if (!set.m_bIncludeSetInGame || !set.m_bIncludeSetInPools || (set.m_nExcludedIslands & islandBit)) continue;
        const int index = static_cast<int>(i);
        // Start and finish sets are taken out before the rating is looked at, so they enter no bag
        // and an ordinary draw cannot put one in mid-track. A set holding both lines counts as a
        // finish set. Several finish sets are kept to choose from, but of several start sets the
        // last one wins.
        if (set.ContainsObject(eObjectTypes::FINISH_LINE_01)) m_nFinishLineIndex.push_back(index);
        else if (set.ContainsObject(eObjectTypes::START_LINE_01)) m_nStartLineIndex = index;
        else if (set.m_nDifficultyRating >= cSetData::MIN_RATING && set.m_nDifficultyRating <= cSetData::MAX_RATING)
            m_SetBags[static_cast<size_t>(set.m_nDifficultyRating)].Add(index);
        else
            engine::Log::Error("The set " + set.m_Name + " has the rating " + std::to_string(set.m_nDifficultyRating) +
                               ", which no bag takes");
    }
    m_nFinishLineCount = static_cast<int>(m_nFinishLineIndex.size());
    const std::string where = " for island " + engine::EnumToString(island);
    if (m_nStartLineIndex < 0) engine::Log::Error("No start-line set" + where + ": tracks start without a start line");
    if (m_nFinishLineCount == 0) engine::Log::Error("No finish set" + where + ": tracks end without a finish line");
    PopulateEnvironmentBag();
}

bool cTrackManager::IsFinishLineSet(int index) const {
    for (int i = 0; i < m_nFinishLineCount && i < static_cast<int>(m_nFinishLineIndex.size()); ++i)
        if (m_nFinishLineIndex[static_cast<size_t>(i)] == index) return true;
    return false;
}

// ---------------------------------------------------------------- the whole track

void cTrackManager::GenerateInitialTrack() {
    // Turns the boss pool off and refills the environment bag before any scenery is spawned, so a
    // new track does not begin with what the boss pool had put in the bag.
    if (m_bUseBossPool) {
        m_bUseBossPool = false;
        PopulateEnvironmentBag();
    }
    m_bAsyncRespawnEnabled = false;
    m_CurrentBossStage = eBossTransitionStages::NONE;
    m_BossIsland = eIsland::NONE;
    const bool introDone = FTUEComplete(eFTUETypes::RACING_INTRODUCTION);
    // INIT is what sends DetermineTrackSets into its tutorial loop branch. The loop bounds are
    // copied from the library because they may be clamped there.
    if (!introDone) {
        m_RacingIntroFTUEStage = eRacingIntroFTUEStages::INIT;
        m_FTUELoopingStartIndex = m_SetData.m_nFTUERunLoopingStartIndex;
        m_FTUELoopingLastIndex = m_SetData.m_nFTUERunLoopingLastIndex;
    }
    ClearTrack();
    // Scenery starts 20 units behind the origin, while the sets start at 0, or at 20 in the
    // introduction.
    m_LastEnvironmentEndNode = {0, 0, -20};
    SpawnEnvironmentStep(PlayerZ(), false);
    DetermineTrackDifficultyPattern(true);
    float startZ = 20;
    if (introDone) {
        m_LastSetEndNode = {0, 0, 0};
        // The start line is placed directly and gets no entry in m_TrackSets. Spawning it moves
        // m_LastSetEndNode past it, and the z read from there is where the listed sets begin.
        // Without a start set they begin at 0.
        if (m_SetData.GetSet(m_nStartLineIndex)) SpawnFurniture(m_nStartLineIndex, 0);
        startZ = m_LastSetEndNode.z;
    } else {
        m_LastSetEndNode = {0, 0, 20};
    }
    DetermineTrackSets(startZ);
    // Both steps change entries that DetermineTrackSets has just made, so they must follow it. In
    // the introduction the coins wait until FTUEInputReceived has added the rest of the run.
    if (introDone) DetermineCoinGroups();
    if (FTUEComplete(eFTUETypes::COMPETITIVE_RACING_02) && CurrentRaceType() != eRaceTypes::HARDCORE_MODE) DeterminePowerups();
    m_nSlalomGateCount = 0;
    m_bGeneratingTrack = true;
    m_bGeneratingFurniture = true;
}

// With `start` the pattern is chosen for a new race; without it the next harder one is taken. In
// infinite mode a missing pattern leaves the current one in place. Every path ends with at least
// one rating in the pattern.
void cTrackManager::DetermineTrackDifficultyPattern(bool start) {
    if (!FTUEComplete(eFTUETypes::COMPETITIVE_RACING_02)) {
        m_CurrentDifficultyPattern.m_Pattern = {1};
        return;
    }
    if (GameQueries::TitleIsInfiniteMode()) {
        const TestInfiniteData* infinite = TestInfiniteData::Instance.get();
        const sTrackDifficultyPattern* pattern = infinite ? infinite->Pattern(static_cast<int>(SelectedIsland())) : nullptr;
        if (pattern) m_CurrentDifficultyPattern = *pattern;
    } else {
        const auto& patterns = cTweakablesManager::RegisteredOrDefaults().m_TrackDifficultyPatterns;
        const int count = static_cast<int>(patterns.size());
        int index = m_TrackDifficulty + 1;
        if (start) {
            const eRaceTypes type = CurrentRaceType();
            auto* record = Main::SaveDataPlayer();
            // Hardcore takes the last pattern in the table, survival the first, and other races
            // the difficulty in the save record, or 0 without a record.
            index = type == eRaceTypes::HARDCORE_MODE ? count - 1
                    : type == eRaceTypes::SURVIVAL_RACE ? 0
                                                        : (record ? record->TrackDifficulty() : 0);
        }
        m_TrackDifficulty = index;
        // Stepping past the last pattern is normal while a track goes on: with 5 patterns, index 5
        // becomes 4 again without a message. At the start of a race the same index is logged as an
        // error.
        if (index < 0 || index >= count) {
            if (start)
                engine::Log::Error("m_TrackDifficulty out of bounds [0," + std::to_string(count) + "] -> " + std::to_string(index));
            m_TrackDifficulty = std::clamp(index, 0, std::max(0, count - 1));
        }
        // The clamp above gives 0 even for an empty table, so the count has to be tested before
        // indexing.
        if (count == 0) {
            engine::Log::Error("The tuning table has no difficulty patterns: the pattern [1] is used");
            m_CurrentDifficultyPattern.m_Pattern = {1};
        } else {
            m_CurrentDifficultyPattern = patterns[static_cast<size_t>(m_TrackDifficulty)];
        }
    }
    if (m_CurrentDifficultyPattern.m_Pattern.empty()) {
        engine::Log::Error("The difficulty pattern is empty: the pattern [1] is used");
        m_CurrentDifficultyPattern.m_Pattern = {1};
    }
}

// m_NewTrackSet keeps the entry added last. FTUEInputReceived relies on this for the ending z of
// the entries it appends.
void cTrackManager::AddEntry(int setIndex, int groups, int endZ) {
    m_NewTrackSet = {setIndex, groups, endZ};
    m_TrackSets.push_back(m_NewTrackSet);
}

// Appends run[first] to run[last], both included, and stops at the end of the run. Sets missing
// from the library are skipped and add no length. Without `advance` z stands still, so all the
// entries get the same ending z. A tutorial set excluded from the game is logged but still added.
void cTrackManager::AddRun(const std::vector<int>& run, size_t first, size_t last, int groups, int& z, bool advance, bool ftue) {
    for (size_t k = first; k <= last && k < run.size(); ++k) {
        const cSetData::cSet* set = m_SetData.GetSet(run[k]);
        if (!set) {
            engine::Log::Error("A track run names the set " + std::to_string(run[k]) + ", which is not in the library");
            continue;
        }
        if (ftue && !set->m_bIncludeSetInGame)
            engine::Log::Error("The set: " + set->m_Name + " has been included in FTUE track but is marked as Excluded From The Game!");
        if (advance) z += set->m_nSetLength;
        AddEntry(run[k], groups, z);
    }
}

// Returns false with z and the list untouched when the island has no run. m_BossIsland is then
// NONE and the caller goes on to its other kinds of track.
bool cTrackManager::DetermineBossSets(int& z) {
    const std::vector<int>* run = m_SetData.GetBossRaceRunIndexes(m_BossIsland);
    if (!run || run->empty()) {
        engine::Log::Error("No boss run for island " + engine::EnumToString(m_BossIsland) + ": an ordinary track is built");
        m_BossIsland = eIsland::NONE;
        return false;
    }
    const int last = static_cast<int>(run->size()) - 1;
    int split = m_SetData.GetBossRaceSplitIndex(m_BossIsland);
    if (split < 0 || split > last) {
        engine::Log::Error("The boss run of " + engine::EnumToString(m_BossIsland) + " splits at " + std::to_string(split) +
                           ", past its end: it splits at " + std::to_string(std::clamp(split, 0, last)));
        split = std::clamp(split, 0, last);
    }
    // Sets are added one at a time so that z can be read just after the split set: the split
    // distance is where that set ends.
    for (int k = 0; k <= last; ++k) {
        AddRun(*run, static_cast<size_t>(k), static_cast<size_t>(k), m_nDefaultSetGroups, z, true, false);
        if (k == split) {
            m_nBossTransitionSplitDistance = z;
            m_CurrentBossStage = eBossTransitionStages::WAITING_TO_SPAWN;
            // The range runs from just ahead of the player to the player z at which the look-ahead
            // reaches the split. With the player at 0, a split at 900 and a look-ahead of 160 it
            // is 1 to 740.
            m_BossTransitionCurveLerpBetween = {PlayerZ() + 1, static_cast<float>(z) - m_fTrackLengthTarget};
        }
    }
    return true;
}

// Tries the boss run, the tutorial runs and the ordinary draw in that order; the first that
// applies builds the track. The total is also written to the race manager, where DeterminePowerups
// reads it, so this must run before that.
void cTrackManager::DetermineTrackSets(float nodePosition) {
    int z = static_cast<int>(nodePosition);
    const cTweakablesManager& tuning = cTweakablesManager::RegisteredOrDefaults();
    const eRaceTypes type = CurrentRaceType();
    const int target = static_cast<int>(static_cast<float>(tuning.m_nTargetTrackLength) * LengthMultiplier(type));
    const cRaceManager* race = Main::RaceManager.get();
    m_BossIsland = race ? race->m_ActiveBossRace : eIsland::NONE;

    // The body is empty because DetermineBossSets has already added the entries while the
    // condition was tested.
    if (m_BossIsland != eIsland::NONE && DetermineBossSets(z)) {
    } else if (m_RacingIntroFTUEStage == eRacingIntroFTUEStages::INIT) {
        const auto& run = m_SetData.m_FTUERunIndexes;
        if (!run.empty() && m_FTUELoopingLastIndex >= static_cast<int>(run.size())) {
            engine::Log::Error("The tutorial loop ends past its run: it ends with the run");
            m_FTUELoopingLastIndex = static_cast<int>(run.size()) - 1;
        }
        m_FTUELoopingStartIndex = std::clamp(m_FTUELoopingStartIndex, 0, std::max(0, m_FTUELoopingLastIndex));
        // A last index of -1 must be kept out: as a size_t it would be huge and the whole run
        // would be added. z does not advance, because this part is repeated until the player's
        // first touch.
        if (m_FTUELoopingLastIndex >= 0) AddRun(run, 0, static_cast<size_t>(m_FTUELoopingLastIndex), m_nFTUESetGroups, z, false, true);
        m_RacingIntroFTUEStage = eRacingIntroFTUEStages::WAIT_FOR_INPUT;
    } else if (!FTUEComplete(eFTUETypes::COMPETITIVE_RACING_01)) {
        const auto& run = m_SetData.m_FTUECompetitiveRun01Indexes;
        // The size is unsigned, so size() - 1 would wrap round for an empty run.
        if (!run.empty()) AddRun(run, 0, run.size() - 1, m_nFTUESetGroups, z, true, true);
    } else if (!FTUEComplete(eFTUETypes::COMPETITIVE_RACING_02)) {
        const auto& run = m_SetData.m_FTUECompetitiveRun02Indexes;
        if (!run.empty()) AddRun(run, 0, run.size() - 1, m_nDefaultSetGroups, z, true, true);
    } else {
        DetermineOrdinarySets(z, target);
    }
    m_nTrackLength = z;
    if (cRaceManager* manager = Main::RaceManager.get()) manager->m_nTrackLength = z;
}

// Tells whether a drawn set may not stand at z, the place where it would start. The size of
// m_TrackSets is the index the next entry will get: with an introduction at 3, power-up sets are
// refused for entries 0, 1 and 2, whichever feature is introduced.
bool cTrackManager::Rejected(const cSetData::cSet& set, int z, const std::array<bool, 7>& locked, int introPosition) const {
    if (set.HasGroup(Group::POWERUP_GROUP_01)) {
        const bool beforeIntro = introPosition != -1 && static_cast<int>(m_TrackSets.size()) < introPosition;
        if (locked[kPowerupFeature] || beforeIntro) {
            engine::Log::Info(std::string("Blocked powerup set. ") + TrueFalse(locked[kPowerupFeature]) + "  " + TrueFalse(beforeIntro));
            return true;
        }
    }
    for (size_t f = 1; f < kFeatures.size(); ++f)
        if (locked[f] && set.HasGroup(kFeatures[f].group)) return true;
    const cQualityManager* quality = Main::QualityManager.get();
    const float lowQualityDistance = quality ? quality->m_LowQualityTrackDistance : 100.0f;
    // Keeps speedboats off the first stretch of the track. With the default distance of 100, a set
    // starting at 99 is refused and one starting at 100 is allowed.
    return static_cast<float>(z) < lowQualityDistance && set.ContainsObject(eObjectTypes::SPEEDBOAT_01);
}

// Draws sets by walking round the difficulty pattern until the target is reached, then adds a
// finish set. z comes back as the end of the track, finish included.
void cTrackManager::DetermineOrdinarySets(int& z, int target) {
    const cTweakablesManager& tuning = cTweakablesManager::RegisteredOrDefaults();
    m_nDifficultyPatternIndex = 0;
    auto* record = Main::SaveDataPlayer();
    const int successes = record ? record->NumberOfRaceSuccess() : 0;
    const eRaceTypes type = CurrentRaceType();

    std::array<bool, 7> locked{};
    // A feature opens once the successes exceed its threshold: with a threshold of 5 it is locked
    // at 5 and open at 6. The array has seven places, so kTrackFeatures must not hold more entries
    // than that.
    for (size_t f = 0; f < kFeatures.size(); ++f) locked[f] = successes <= tuning.*kFeatures[f].threshold;
    if (type == eRaceTypes::GIANT || type == eRaceTypes::SMALL) locked[kShrinkGrowFeature] = true;

    int introPosition = -1, introSet = -1;
    // A feature is introduced in the race where the successes equal its threshold. It is still
    // locked for the draws then, and its introduction set gets in because it is placed without
    // asking Rejected. The first match in table order ends the search, even if its set is not
    // found, so a track has at most one introduction. The position is at least 1, so that set does
    // not open the list.
    for (size_t f = 0; f < kFeatures.size(); ++f) {
        if (!locked[f] || tuning.*kFeatures[f].threshold != successes) continue;
        const std::string& id = tuning.*kFeatures[f].introId;
        if (!id.empty()) {
            introSet = m_SetData.FindSetByID(id);
            if (introSet >= 0) introPosition = engine::Random::Range(1, 4);
        }
        break;
    }

    // Every draw is bounded: a rating whose bag holds no acceptable set is passed over after
    // its bag has been drawn round twice, and a pattern that offers nothing ends the track.
    const std::vector<int>& pattern = m_CurrentDifficultyPattern.m_Pattern;
    const int patternLength = static_cast<int>(pattern.size());
    int skipped = 0;
    std::array<bool, cSetData::MAX_RATING + 1> reported{};
    // z is tested before a set is added, so the last one may overshoot: with a target of 1000 and
    // a finish length of 40, z = 950 still takes a set, and one of length 60 ends at 1010.
    while (z < target - m_nFinishLineLength && patternLength > 0) {
        int index = -1;
        if (static_cast<int>(m_TrackSets.size()) == introPosition) {
            index = introSet;
        } else {
            const int rating = pattern[static_cast<size_t>(m_nDifficultyPatternIndex % patternLength)];
            const bool hasBag = rating >= cSetData::MIN_RATING && rating <= cSetData::MAX_RATING;
            cShuffleBag<int>* bag = hasBag ? &m_SetBags[static_cast<size_t>(rating)] : nullptr;
            const int draws = bag ? 2 * bag->GetNumberOfElements() : 0;
            for (int d = 0; d < draws && index < 0; ++d) {
                const int candidate = bag->GetNext();
                if (const cSetData::cSet* set = m_SetData.GetSet(candidate); set && !Rejected(*set, z, locked, introPosition))
                    index = candidate;
            }
            if (index < 0) {
                // A rating with a bag is reported once per call. One outside 1..5 has no bag and
                // must not index `reported`, so it is logged each time it comes up.
                if (!hasBag || !reported[static_cast<size_t>(rating)]) {
                    engine::Log::Error("No set of rating " + std::to_string(rating) + " can be drawn on island " +
                                       engine::EnumToString(SelectedIsland()) + ": the rating is passed over");
                    if (hasBag) reported[static_cast<size_t>(rating)] = true;
                }
                m_nDifficultyPatternIndex = (m_nDifficultyPatternIndex + 1) % patternLength;
                // Counts failures in a row; a placed set resets it. z and the list do not change
                // while ratings are passed over, so after one full round of the pattern another
                // would meet the same rejections.
                if (++skipped >= patternLength) {
                    engine::Log::Error("No rating of the difficulty pattern can be drawn: the track ends early");
                    break;
                }
                continue;
            }
        }
        skipped = 0;
        // An introduction set uses up a step of the pattern too, although its rating is not looked
        // at.
        m_nDifficultyPatternIndex = (m_nDifficultyPatternIndex + 1) % patternLength;
        // At least 1 is added, so that sets with no length cannot keep the loop running forever.
        z += std::max(1, m_SetData.m_Sets[static_cast<size_t>(index)].m_nSetLength);
        AddEntry(index, m_nDefaultSetGroups, z);
    }

    if (m_nFinishLineCount <= 0) {
        engine::Log::Error("No finish set: the track has no finish line");
        return;
    }
    const int finish = m_nFinishLineIndex[static_cast<size_t>(engine::Random::Range(0, m_nFinishLineCount))];
    const cSetData::cSet* finishSet = m_SetData.GetSet(finish);
    m_nFinishLineLength = finishSet ? finishSet->m_nSetLength : 0;
    const int groups = m_TrackSets.empty() ? m_nDefaultSetGroups : m_TrackSets.back().m_nSetGroups;
    // The finish entry carries the ending z of the set before it, and only the track length grows
    // by the finish: after a set ending at 950, a finish of length 40 is stored with 950 and the
    // track ends at 990.
    const int endZ = m_TrackSets.empty() ? z : m_TrackSets.back().m_nSetEndingZ;
    AddEntry(finish, groups, endZ);
    z += m_nFinishLineLength;
}

// ---------------------------------------------------------------- coins and power-ups

void cTrackManager::DetermineCoinGroups() {
    m_CoinGroups.Clear();
    int coins = 0;
    for (size_t e = 0; e < m_TrackSets.size(); ++e) {
        const cSetData::cSet* set = m_SetData.GetSet(m_TrackSets[e].m_nSetIndex);
        if (!set) continue;
        // Coins in the DEFAULT group are spawned whatever the entry's bits say, so they count
        // towards the goal before any group is switched on.
        coins += set->GroupCount(Group::DEFAULT, eObjectTypes::PICKUP_GOLD_COIN_01);
        m_GroupBag.Clear();
        m_GroupBag.InitialiseRandom();
        // One coin group is drawn at random from those the set has, so a set gets at most one of
        // its coin groups from this pass.
        for (int g = Group::COIN_GROUP_01; g <= Group::COIN_GROUP_03; ++g)
            if (set->HasGroup(g)) m_GroupBag.Add(g);
        if (m_GroupBag.GetNumberOfElements() == 0) continue;
        const int g = m_GroupBag.GetNext();
        m_CoinGroups.Add(Point3(static_cast<int>(e), g, set->GroupCount(g, eObjectTypes::SELECT)));
    }
    const cTweakablesManager& tuning = cTweakablesManager::RegisteredOrDefaults();
    float target = static_cast<float>(tuning.m_nTargetCoinCount) * CoinMultiplier(CurrentRaceType());
    if (HumanHasGoldCrown()) target *= tuning.m_fGoldCrownCoinMultiplier;
    const int goal = static_cast<int>(target);
    // Without candidates there is nothing to draw, and the loop below must not ask the empty bag
    // for one.
    if (m_CoinGroups.GetNumberOfElements() == 0) return;
    while (goal - coins > 0) {
        const int missing = goal - coins;
        const Point3 candidate = m_CoinGroups.GetNext();
        // A group that would overshoot the goal is still taken if more than half of it is needed.
        // With a goal of 100 and a group of 10, it is taken at 94 coins, since 6 is more than 5,
        // and passed over at 96.
        if (coins + candidate.z <= goal || static_cast<float>(missing) > static_cast<float>(candidate.z) * 0.5f) {
            m_TrackSets[static_cast<size_t>(candidate.x)].m_nSetGroups |= cSetData::Bit(candidate.y);
            coins += candidate.z;
        }
        // One round through the candidates is enough. Without this the loop would not end on a
        // track that has fewer coins than the goal.
        if (m_CoinGroups.HasFinished()) break;
    }
}

// Goes through the list from front to back and takes each power-up set that keeps its distance
// from the start, the finish and the one taken before. It relies on the entries being in order of
// rising z.
void cTrackManager::DeterminePowerups() {
    m_PowerupGroups.clear();
    for (size_t e = 0; e < m_TrackSets.size(); ++e) {
        const cSetData::cSet* set = m_SetData.GetSet(m_TrackSets[e].m_nSetIndex);
        if (set && set->HasGroup(Group::POWERUP_GROUP_01))
            m_PowerupGroups.emplace_back(static_cast<int>(e), static_cast<int>(Group::POWERUP_GROUP_01), m_TrackSets[e].m_nSetEndingZ);
    }
    const cRaceManager* race = Main::RaceManager.get();
    const int minimumStart = race ? race->m_nMinimumPowerupStartingUnits : 250;
    const int maximumFromFinish = race ? race->m_nMaximumPowerupUnitsFromFinish : 250;
    const int minimumBetween = race ? race->m_nMinimumUnitsBetweenPowerups : 100;
    const int trackLength = race ? race->m_nTrackLength : m_nTrackLength;
    // Set so that the first test comes out as the minimum start. With 250 and 100, last is 150 and
    // the first candidate must reach 250. If one at 260 is taken, 340 is too close and 360 is the
    // next z allowed.
    int last = minimumStart - minimumBetween;
    for (const Point3& candidate : m_PowerupGroups) {
        if (candidate.z < last + minimumBetween || candidate.z > trackLength - maximumFromFinish) continue;
        m_TrackSets[static_cast<size_t>(candidate.x)].m_nSetGroups |= cSetData::Bit(Group::POWERUP_GROUP_01);
        last = candidate.z;
    }
}

void cTrackManager::FTUEInputReceived() {
    m_bFTUEInputReceived = true;
    // The stage becomes PLAYING below, so a second touch cannot append the rest of the run again.
    if (m_RacingIntroFTUEStage != eRacingIntroFTUEStages::WAIT_FOR_INPUT) return;
    const auto& run = m_SetData.m_FTUERunIndexes;
    for (size_t k = static_cast<size_t>(std::max(0, m_FTUELoopingLastIndex + 1)); k < run.size(); ++k) {
        if (!m_SetData.GetSet(run[k])) continue;
        // Only the index and the groups are replaced; the ending z stays that of the entry added
        // last, in keeping with the loop, whose z does not advance either.
        m_NewTrackSet.m_nSetIndex = run[k];
        m_NewTrackSet.m_nSetGroups = m_nDefaultSetGroups;
        m_TrackSets.push_back(m_NewTrackSet);
    }
    // Runs over the whole list, which is complete only now.
    DetermineCoinGroups();
    m_RacingIntroFTUEStage = eRacingIntroFTUEStages::PLAYING;
    // Streaming goes on behind the loop instead of starting it over.
    m_NextTrackSetIndex = m_FTUELoopingLastIndex + 1;
}

JETRACE_COMPONENT(cTrackManager)
