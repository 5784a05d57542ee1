#pragma once
// A self-updating text: shows a counter of the player record, the race, the player's
// name or country, refreshed each frame while its per-frame work is enabled and whenever
// its page is shown; or a number written from outside through cUIManager::UpdateText.
#include <cstdint>
#include <string>

#include "engine/objects/Component.h"
#include "engine/utilities/EnumNames.h"
#include "engine/objects/FieldTable.h"
#include "engine/objects/Object.h"
#include "engine/ui/ObjectLink.h"
#include "engine/ui/ShownNumber.h"

namespace engine::ui {
class Text;
}

class cTextUpdater : public engine::Component {
public:
    enum eText : std::int32_t {
        NOT_SET = 0,
        SETTINGS_MUSIC = 1,
        SETTINGS_REPLAYKIT = 2,
        SETTINGS_SFX = 3,
        RACE_COINS = 4,
        RACE_SCORE = 5,
        OBJECTIVES_COUNTER = 6,
        OVERALL_SPANNERS = 7,
        OVERALL_GEMS = 8,
        OVERALL_COINS = 9,
        OVERALL_VITALITYS = 10,
        OVERALL_TIMEREMAIN = 11,
        OVERALL_SPEEDVELOCITY = 12,
        CURRENT_ISLAND = 13,
        OVERALL_SCORE = 14,
        OVERALL_FLAGS = 15,
        SCORE_MULTIPLIER = 16,
        OVERALL_SPRAY_CANS = 17,
        PLAYER_NAME = 18,
        COUNTRY_NAME = 19,
        COUNT = 20,
    };

    eText m_TextType = NOT_SET;
    engine::ObjectRef<engine::ui::Text> m_Text;
    bool m_bUpdateEnabled = true;
    bool m_bAccesFromManager = false;
    bool m_bRefreshOnPageTransition = false;
    std::int32_t m_nOldValue = -1;
    // The racer object named "Player" (RACE_SCORE); found at creation when not set.
    engine::ui::ObjectLink<engine::GameObject> playerPosition;

    void Awake() override;
    void Start() override;
    void Update() override;
    // One update now (also when the per-frame work is off).
    void RefreshText();
    // Writes a number as the UI writes counters (grouped, "N0").
    void SetFormattedNumber(int value);
    void SetText(const std::string& text);

    static void DeclareFields(engine::FieldTable<cTextUpdater>& f);

private:
    void UpdateContent();

    engine::ui::ShownNumber m_RecordNumber;  // the record's number this updater last wrote
};

template <>
struct engine::EnumNames<cTextUpdater::eText> {
    using E = cTextUpdater::eText;
    static constexpr engine::EnumEntry<E> entries[] = {
        {E::NOT_SET, "NOT_SET"}, {E::SETTINGS_MUSIC, "SETTINGS_MUSIC"}, {E::SETTINGS_REPLAYKIT, "SETTINGS_REPLAYKIT"},
        {E::SETTINGS_SFX, "SETTINGS_SFX"}, {E::RACE_COINS, "RACE_COINS"}, {E::RACE_SCORE, "RACE_SCORE"},
        {E::OBJECTIVES_COUNTER, "OBJECTIVES_COUNTER"}, {E::OVERALL_SPANNERS, "OVERALL_SPANNERS"},
        {E::OVERALL_GEMS, "OVERALL_GEMS"}, {E::OVERALL_COINS, "OVERALL_COINS"}, {E::OVERALL_VITALITYS, "OVERALL_VITALITYS"},
        {E::OVERALL_TIMEREMAIN, "OVERALL_TIMEREMAIN"}, {E::OVERALL_SPEEDVELOCITY, "OVERALL_SPEEDVELOCITY"},
        {E::CURRENT_ISLAND, "CURRENT_ISLAND"}, {E::OVERALL_SCORE, "OVERALL_SCORE"}, {E::OVERALL_FLAGS, "OVERALL_FLAGS"},
        {E::SCORE_MULTIPLIER, "SCORE_MULTIPLIER"}, {E::OVERALL_SPRAY_CANS, "OVERALL_SPRAY_CANS"},
        {E::PLAYER_NAME, "PLAYER_NAME"}, {E::COUNTRY_NAME, "COUNTRY_NAME"}, {E::COUNT, "COUNT"}};
};
