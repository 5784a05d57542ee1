#pragma once
// The race entry page (RACEENTRY_SCREEN, and BOSSRACEENTRY_SCREEN for a boss race): the match is
// presented as if opponents were being found, the player's row first, then one opponent row
// every 0.75 s under a "searching" indicator, then, 1 s after the last row, the countdown
// (LEVEL_STARTING). The race preparation of this edition goes to the countdown directly and
// never shows the page; its cancel buttons are the dispatcher's.
//
// On the page's content object: enabled exactly while the page is shown.
#include <vector>

#include "core/ui/IAwake.h"
#include "engine/objects/Component.h"
#include "engine/objects/FieldTable.h"
#include "engine/ui/ObjectLink.h"

class cRaceEntryPlayerList;
namespace engine::ui {
class Image;
class Text;
}  // namespace engine::ui

class cRaceEntryScreen : public engine::Component, public IAwake {
public:
    enum class eState : int { GET_AI_1_DATA = 1, GET_AI_2_DATA = 2, STARTING_RACE = 3, DONE = 4 };
    static constexpr float REVEAL_INTERVAL = 0.75f;

    std::vector<engine::ui::ObjectLink<cRaceEntryPlayerList>> m_PlayerList;  // 0 the player, 1 and 2 the opponents
    float m_fTimer = 0;
    eState m_State = eState::GET_AI_1_DATA;
    engine::ui::ObjectLink<engine::GameObject> m_SearchingText, m_ObjectiveReward;
    engine::ui::ObjectLink<engine::ui::Text> m_RaceObjectiveText, m_ObjectiveDescription, m_RewardAmount;
    engine::ui::ObjectLink<engine::ui::Image> m_ObjectiveIcon;
    float m_fWaitDurationAfterMatchComplete = 1;

    static void DeclareFields(engine::FieldTable<cRaceEntryScreen>& f);
    void OnAwake() override;
    void OnEnable() override;
    void Update() override;

    // Every row waiting, then row 0 filled with the player.
    void ResetNames();
    // One frame of `dt` seconds.
    void Step(float dt);

private:
    cRaceEntryPlayerList* Row(size_t i) const;
    void Reveal(int slot);
};
