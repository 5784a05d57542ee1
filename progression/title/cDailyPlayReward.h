#pragma once
// One day tile of the daily bonus page: the day's number, its reward while it is still to come, a
// tick once collected and a glow on today's tile. A tile beyond a shorter reward ladder hides.
#include "engine/objects/Component.h"
#include "engine/objects/FieldTable.h"
#include "engine/ui/Image.h"
#include "engine/ui/ObjectLink.h"
#include "engine/ui/Text.h"

class cDailyPlayReward : public engine::Component {
public:
    // The tile's day index (0 to 6), set in the scene.
    int m_Day = 0;
    engine::ui::ObjectLink<engine::ui::Text> m_DayText, m_CoinsAmountText, m_GemsAmountText;
    engine::ui::ObjectLink<engine::ui::Image> m_RewardImage;
    engine::ui::ObjectLink<engine::GameObject> m_Tick, m_PfxGlow;

    static void DeclareFields(engine::FieldTable<cDailyPlayReward>& f);

    void OnEnable() override { Refresh(); }
    // Shows the tile for the stored day; reads the ladder without changing the stored day.
    void Refresh();
};
