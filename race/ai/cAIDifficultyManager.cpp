/*
 * Turns race results into two things: additions to the opponents' ignore probabilities and a score
 * that limits which jetski and level they get. Start derives both from the player's record, and
 * OnRaceFinished derives them again and then moves the score by the finish-time gap. ChooseJetski
 * reads that score and leaves the chosen level in m_JetskiLevels, so GetJetskiLevel is meaningful
 * for a player only after ChooseJetski has run for it.
 */
#include "race/ai/cAIDifficultyManager.h"

#include <algorithm>
#include <limits>

#include "core/Main.h"
#include "data/catalogue/cJetskiData.h"
#include "data/save/cSaveDataPlayer.h"
#include "data/tuning/cTweakablesManager.h"
#include "engine/device/PlayerPrefs.h"
#include "engine/objects/ComponentType.h"
#include "engine/utilities/Random.h"
#include "progression/cMetagameManager.h"
#include "race/ai/cAIManager.h"
#include "race/racer/cPlayerController.h"
#include "race/cRaceManager.h"

using Enums::eAIPlayers;
using Enums::eCharacter;
using Enums::eJetski;

namespace {

// The tuning values after a win and after any other result, per kind.
struct sResultSteps {
    std::array<float, AI_IGNORE_KIND_COUNT> win{}, loss{};
};

// The two lists are filled by position, and CalculateOffsets reads them with the kind's number, so
// their order has to be that of eAIIgnoreKind.
sResultSteps ResultSteps(const cTweakablesManager& t) {
    return {{t.m_fDestructibleHazardDifferenceAfterWin, t.m_fIndestructibleHazardDifferenceAfterWin,
             t.m_fSlowdownHazardDifferenceAfterWin, t.m_fWobbleHazardIDifferencefterWin, t.m_fRewardDifferenceAfterWin,
             t.m_fPowerupDifferenceAfterWin},
            {t.m_fDestructibleHazardDifferenceAfterLoss, t.m_fIndestructibleHazardDifferenceAfterLoss,
             t.m_fSlowdownHazardDifferenceAfterLoss, t.m_fWobbleHazardDifferenceAfterLoss, t.m_fRewardDifferenceAfterLoss,
             t.m_fPowerupDifferenceAfterLoss}};
}


}  // namespace

void cAIDifficultyManager::Awake() {
    Main::AIDifficultyManager = this;
    Main::ClassInitialised(this);
}

// The first frame, after the save files are loaded and the tuning table is set up.
void cAIDifficultyManager::Start() { CalculateOffsets(); }

// The kind list macro builds a table of member pointers, one per kind, so a kind's number finds
// its field. A kind outside the table makes at() throw.
float& cAIDifficultyManager::Difference(eAIIgnoreKind kind) {
    static constexpr std::array<float cAIDifficultyManager::*, AI_IGNORE_KIND_COUNT> differences = {
#define JETRACE_AI_KIND_DIFFERENCE_MEMBER(K) &cAIDifficultyManager::m_f##K##Difference,
        JETRACE_AI_IGNORE_KINDS(JETRACE_AI_KIND_DIFFERENCE_MEMBER)
#undef JETRACE_AI_KIND_DIFFERENCE_MEMBER
    };
    return this->*differences.at(static_cast<size_t>(kind));
}

void cAIDifficultyManager::CalculateOffsets() {
    // The offsets are summed afresh from zero, so calling this again for the same results does not
    // pile them up. Without a record they stay zero and the score is left alone.
    for (int k = 0; k < AI_IGNORE_KIND_COUNT; ++k) Difference(static_cast<eAIIgnoreKind>(k)) = 0;
    const auto* record = Main::SaveDataPlayer();
    if (!record) return;
    const cTweakablesManager& tuning = cTweakablesManager::RegisteredOrDefaults();
    const std::vector<std::int32_t>& results = record->GetRaceResults();
    if (!results.empty()) {
        // At least one result and at most those stored are counted: a setting of 5 with 3 results
        // gives 3, a setting of 0 gives 1. The list must not be empty here, as the upper limit
        // would then lie below the lower one.
        const int n = std::clamp(tuning.m_nNumberOfRacesTracked, 1, static_cast<int>(results.size()));
        const sResultSteps steps = ResultSteps(tuning);
        for (int i = 0; i < n; ++i) {
            const int result = results[static_cast<size_t>(i)];
            if (result == -1) continue;  // no race
            // Only the value 1 counts as a win. Tracked results of 1, 3 and -1 add the win steps
            // once and the loss steps once.
            const auto& add = result == 1 ? steps.win : steps.loss;
            for (int k = 0; k < AI_IGNORE_KIND_COUNT; ++k) Difference(static_cast<eAIIgnoreKind>(k)) += add[static_cast<size_t>(k)];
        }
    }
    m_nScoreOffset = record->AIJetskiLoadoutOffset();
    // While the key is absent the score from the record is replaced by the loss step; setting the
    // key makes this happen once per preferences store.
    if (!engine::PlayerPrefs::HasKey(INITIAL_LOADOUT_KEY)) {
        m_nScoreOffset = tuning.m_AILoadoutAfterLoss;
        engine::PlayerPrefs::SetInt(INITIAL_LOADOUT_KEY, 1);
    }
}

void cAIDifficultyManager::RefreshScoreOffset() {
    if (const auto* record = Main::SaveDataPlayer()) m_nScoreOffset = record->AIJetskiLoadoutOffset();
}

// Averages the opponents' times and subtracts the human's: opponents at 62 and 66 seconds against
// a human at 60 give 64 - 60 = 4. A positive gap means the human was faster; with no race manager,
// no placed human or no opponent to count it is 0.
float cAIDifficultyManager::FinishTimeGap() {
    const cRaceManager* race = Main::RaceManager.get();
    if (!race) return 0;
    auto place = [race](eAIPlayers who) {
        const cPlayerController* racer = race->Racer(who);
        return racer ? racer->GetFinishPosition() : 0;
    };
    if (place(eAIPlayers::NOT_SET) <= 0) return 0;
    // The gap is judged once the completing time has run, while an opponent far behind may still
    // be on the course: it counts as beaten by the time its pace gives it. One whose race a hazard
    // ended counts not at all.
    const cAIManager* ai = Main::AIManager.get();
    const int opponents = ai ? ai->m_nActivePlayers : 0;
    int counted = 0, timed = 0;
    float sum = 0;
    for (const eAIPlayers who : {eAIPlayers::AI_1, eAIPlayers::AI_2}) {
        const int p = place(who);
        const bool onCourse = p < 0 && static_cast<int>(who) < opponents;
        if (p <= 0 && !onCourse) continue;
        ++counted;
        const float t = p > 0 ? race->GetFinalRaceTime(who) : race->EstimatedRaceTime(who);
        if (t > 0) {
            sum += t;
            ++timed;
        }
    }
    if (counted == 0) return 0;
    // Opponents were beaten but none has a usable time, so the gap becomes the largest float
    // instead of dividing by zero.
    if (timed == 0) return std::numeric_limits<float>::max();
    return sum / static_cast<float>(timed) - race->GetFinalRaceTime(eAIPlayers::NOT_SET);
}

void cAIDifficultyManager::OnRaceFinished() {
    // This goes first because it reloads the score from the record; run between the step below and
    // the store, it would undo the step.
    CalculateOffsets();
    const cTweakablesManager& tuning = cTweakablesManager::RegisteredOrDefaults();
    const float gap = FinishTimeGap();
    if (gap > tuning.m_AILoadoutWinTime) m_nScoreOffset += tuning.m_AILoadoutAfterWin;
    else if (gap < tuning.m_AILoadoutLoseTime) m_nScoreOffset += tuning.m_AILoadoutAfterLoss;
    // The floor is applied before the store, so a row of losses cannot push the saved score below
    // the minimum.
    m_nScoreOffset = std::max(m_nScoreOffset, tuning.m_AILoadoutMinimum);
    if (auto* record = Main::SaveDataPlayer()) record->SetAIJetskiLoadoutOffset(m_nScoreOffset);
}

void cAIDifficultyManager::ShuffleJetskis() {
    m_JetskiBag = cShuffleBag<eJetski>(cJetskiData::JETSKI_COUNT);
    const auto* record = Main::SaveDataPlayer();
    const eJetski equipped = record ? record->JetskiEquipped() : eJetski::NOT_SET;
    for (int i = 0; i < cJetskiData::JETSKI_COUNT; ++i)
        if (static_cast<eJetski>(i) != equipped) m_JetskiBag.Add(static_cast<eJetski>(i));
}

eJetski cAIDifficultyManager::ChooseJetski(ePlayer player, eCharacter character) {
    const int randomness = cTweakablesManager::RegisteredOrDefaults().m_AILoadoutRandomness;
    // The whole randomness is added or subtracted, nothing in between: a score of 100 with a
    // randomness of 20 becomes 80 or 120.
    const int s = m_nScoreOffset + (engine::Random::value() > 0.5f ? -randomness : randomness);
    m_PossibleJetskiChoices.Clear();
    const cJetskiData* registered = cMetagameManager::RegisteredJetskiData();
    const cJetskiData& catalogue = registered ? *registered : cJetskiData::BuiltIn();
    const bool bonus = character == eCharacter::BORUN_KUNG_FU || character == eCharacter::TAVI_IRON;
    int best = -1;
    for (int i = 0; i < cJetskiData::JETSKI_COUNT; ++i) {
        const cJetskiSetup& setup = catalogue.m_JetskiSetup[static_cast<size_t>(i)];
        const int levels = std::min(static_cast<int>(setup.m_PointValue.size()), cJetskiSetup::LEVEL_COUNT);
        for (int level = 0; level < levels; ++level) {
            int v = setup.m_PointValue[static_cast<size_t>(level)];
            // The addition makes a level count as dearer for these characters: with a limit of 60,
            // a level worth 55 counts as 65 and is out.
            if (bonus && setup.m_Type != eJetski::JETSKI_1_SUPER_SLOW) v += 10;
            // A running maximum: a better value that fits empties the bag, an equal one joins it.
            // With a limit of 60, the values 30, 50, 50 and 70 leave the two entries worth 50.
            if (best < v && v <= s) {
                m_PossibleJetskiChoices.Clear();
                m_PossibleJetskiChoices.Add({static_cast<eJetski>(i), level});
                best = v;
            } else if (v == best) {
                m_PossibleJetskiChoices.Add({static_cast<eJetski>(i), level});
            }
        }
    }
    const sJetskiChoice choice = m_PossibleJetskiChoices.GetNext();
    const int index = static_cast<int>(player);
    if (index >= 0 && index < static_cast<int>(ePlayer::COUNT)) m_JetskiLevels[static_cast<size_t>(index)] = choice.level;
    return s < 0 ? eJetski::JETSKI_1_SUPER_SLOW : choice.jetski;
}

// Gives 0 for a player outside the table, and also for one that ChooseJetski has not yet served.
int cAIDifficultyManager::GetJetskiLevel(ePlayer player) const {
    const int index = static_cast<int>(player);
    return index >= 0 && index < static_cast<int>(ePlayer::COUNT) ? m_JetskiLevels[static_cast<size_t>(index)] : 0;
}

JETRACE_COMPONENT(cAIDifficultyManager)
