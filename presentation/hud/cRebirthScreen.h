#pragma once
// The revive offer (page REBIRTH_SCREEN, shown as the popup REBIRTH): its gem price and a bar that
// empties over 3 s of real time (the race's time scale is 0 while the offer is up), after which
// the offer is declined automatically. The two buttons are the dispatcher's (REBIRTH_CONFIRM pays
// and revives, REBIRTH_SCREENT_CLOSE declines); an offer the gems cannot pay is declined by the
// race manager.
//
// On the page's content object: enabled exactly while the page is shown.
#include "core/ui/IAwake.h"
#include "engine/objects/Component.h"
#include "engine/objects/FieldTable.h"
#include "engine/ui/ObjectLink.h"

namespace engine::ui {
class Slider;
class Text;
}  // namespace engine::ui

class cRebirthScreen : public engine::Component, public IAwake {
public:
    static constexpr float maxTimer = 3.0f;  // seconds of real time

    engine::ui::ObjectLink<engine::ui::Text> needGems;  // the price
    engine::ui::ObjectLink<engine::ui::Slider> slider;  // the time left, 1 to 0
    float timer = 0;                                    // real seconds since shown
    int m_nAutoDeclines = 0;

    static void DeclareFields(engine::FieldTable<cRebirthScreen>& f);

    void OnAwake() override;
    void OnEnable() override;
    void Update() override;

    // The bar's value now.
    float Bar() const;

private:
    void ShowPrice();
};
