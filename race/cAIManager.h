#pragma once
// The AI racers of a race: the brain and the racer of each AI slot (AI_1 0, AI_2 1, AI_3 2, the
// player's racer while the autopilot drives it), how many opponents take part, their reset on the
// start lanes, their speed starts, and each frame the target of every active brain and the
// racers' distances to one another. Registers itself in Main when created.
#include <array>

#include "core/Enums.h"
#include "core/utilities/cShuffleBag.h"
#include "engine/objects/Component.h"
#include "engine/objects/FieldTable.h"
#include "engine/objects/Object.h"

class cAI;
class cPlayerController;

class cAIManager : public engine::Component {
public:
    static constexpr int SLOTS = 3;
    // The speed-start outcomes of the bag.
    static constexpr int GREAT_START = 1, GOOD_START = 2, LATE_START = 3;
    // Redraws of the second opponent's start while both drew great; then it gets a good start.
    static constexpr int MAX_GREAT_REDRAWS = 8;

    bool m_bAutoPlay = false;
    bool m_bNoRandomness = false;
    float m_fMaxDistanceAheadOfHuman = 90;
    std::array<float, SLOTS> m_StartingXPositions{-2, 2, 0};
    float m_fMaxTiltDistance = 1;
    float m_fSmoothingSpeed = 15;
    bool m_bRacing = false;
    int m_nActivePlayers = 0;
    std::array<engine::ObjectRef<cAI>, SLOTS> m_AIPlayers;
    std::array<engine::ObjectRef<cPlayerController>, SLOTS> m_PlayerControllers;
    cShuffleBag<int> m_SpeedStartShuffleBag;
    // How often the track told it that a survival race was extended.
    int m_nRaceExtensions = 0;

    static void DeclareFields(engine::FieldTable<cAIManager>& f);
    void Awake() override;
    void Update() override;

    // A brain at its creation: stored with its racer in the racer's slot.
    void RegisterAIPlayer(cAI& brain);
    // A race with that many opponents (0..2): AI_1 and AI_2 taking part are activated, the others
    // deactivated, and every racer with a brain is reset on its lane.
    void StartRace(int numberOfEnemies);
    void ResetAI();
    void StartRacing();
    void StopRacing();

    cAI* GetAIPlayer(Enums::eAIPlayers player) const;
    // The racer of an AI slot; null when the slot has none.
    cPlayerController* GetAIPlayerController(Enums::eAIPlayers player) const;
    // The track of a survival race ran out and was extended.
    void OnRaceExtended() { ++m_nRaceExtensions; }

private:
    static int Slot(Enums::eAIPlayers player) { return static_cast<int>(player); }
    cAI* LiveBrain(int slot) const;
    void GiveSpeedStart(cPlayerController* racer, int outcome);
};
