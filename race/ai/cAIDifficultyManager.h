#pragma once
// Adaptive AI difficulty and the AI racers' loadout. From the player's recent race results it
// derives six offsets that every AI brain adds to its ignore probabilities at reset (after wins
// the AI ignores fewer objects, after losses more). It keeps a loadout score that the finish-time
// gap between the player and the AI racers moves up or down after each race, and chooses each
// opponent's jetski and level as the highest point value not above that score. Registers itself
// in Main when created.
#include <array>

#include "core/Enums.h"
#include "core/utilities/cShuffleBag.h"
#include "engine/objects/Component.h"
#include "race/ai/sAIData.h"

class cAIDifficultyManager : public engine::Component {
public:
    enum class ePlayer : int { HUMAN = 0, AI_1 = 1, AI_2 = 2, COUNT = 3 };
    struct sJetskiChoice {
        Enums::eJetski jetski = static_cast<Enums::eJetski>(0);
        int level = 0;
    };

    static constexpr const char* INITIAL_LOADOUT_KEY = "prefs_AI_initial_loadout";

#define JETRACE_AI_KIND_DIFFERENCE(K) float m_f##K##Difference = 0;
    JETRACE_AI_IGNORE_KINDS(JETRACE_AI_KIND_DIFFERENCE)
#undef JETRACE_AI_KIND_DIFFERENCE
    int m_nScoreOffset = 0;
    cShuffleBag<Enums::eJetski> m_JetskiBag;
    std::array<int, static_cast<size_t>(ePlayer::COUNT)> m_JetskiLevels{};
    cShuffleBag<sJetskiChoice> m_PossibleJetskiChoices;

    void Awake() override;
    void Start() override;

    // The six offsets from the tracked recent results, and the score from the record.
    void CalculateOffsets();
    // The completing time of a race ended: new offsets, and the score moved by the finish-time
    // gap and stored in the record.
    void OnRaceFinished();
    void RefreshScoreOffset();
    // Every jetski but the player's equipped one, in a new bag.
    void ShuffleJetskis();
    // The opponent's jetski: the highest point value not above the score (10 higher for the
    // characters BORUN_KUNG_FU and TAVI_IRON), ties drawn at random; the super-slow jetski below 0.
    Enums::eJetski ChooseJetski(ePlayer player, Enums::eCharacter character);
    int GetJetskiLevel(ePlayer player) const;

    float& Difference(eAIIgnoreKind kind);
    // Seconds by which the human beat the AI racers (see OnRaceFinished); an opponent still on
    // the course when the race ended counts with its estimated time.
    static float FinishTimeGap();
};
