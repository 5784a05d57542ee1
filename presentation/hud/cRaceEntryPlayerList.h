#pragma once
// One row of the race entry page: a racer's avatar, name, flag, background and power frames.
#include <vector>

#include "engine/objects/Component.h"
#include "engine/objects/FieldTable.h"
#include "engine/ui/ObjectLink.h"
#include "social/leagues/cMultiplayerManager.h"

namespace engine::ui {
class Image;
class Text;
}  // namespace engine::ui

class cRaceEntryPlayerList : public engine::Component {
public:
    static constexpr const char* SEARCHING_TERM = "UI/RACEENTRY/searching1";

    engine::ui::ObjectLink<engine::ui::Image> m_PlayerAvatar, m_PlayerFlag, m_Background;
    engine::ui::ObjectLink<engine::ui::Text> m_PlayerName;
    std::vector<engine::ui::ObjectLink<engine::GameObject>> m_PowerFrames;
    std::vector<engine::ui::ObjectLink<engine::ui::Image>> m_PlayerPowers;  // as many as the frames

    static void DeclareFields(engine::FieldTable<cRaceEntryPlayerList>& f);

    // The waiting look: no flag and no avatar, the "searching" text, a half-transparent background.
    void SetInactive();
    // The racer's flag, portrait and name on an opaque background.
    void SetActive(const cMultiplayerManager::cPlayerData& playerData);
    bool IsFilled() const { return m_bFilled; }

private:
    bool m_bFilled = false;
};
