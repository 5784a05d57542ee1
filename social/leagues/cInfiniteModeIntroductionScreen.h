#pragma once
// The infinite mode's introduction (on the content of INFINITE_MODE_INTRODUCTION_SCREEN), shown
// once while the first infinite run is paused: the HUD's time counter comes to the front with a
// hint, then, after a tap, the score counter and the speedometer with a second hint; the tap after
// that completes the tutorial step and resumes the race. Taps within 1 s (unscaled) of a hint are
// ignored.
#include <memory>
#include <string>

#include "engine/objects/Component.h"
#include "engine/objects/FieldTable.h"
#include "engine/objects/Object.h"
#include "engine/ui/ObjectLink.h"

namespace engine {
class Animator;
namespace ui {
class Canvas;
class Text;
}  // namespace ui
}  // namespace engine

class cInfiniteModeIntroductionScreen : public engine::Component {
public:
    static constexpr const char* FIRST_HINT = "在时间结束前挑战更高的分数";
    static constexpr const char* SECOND_HINT = "分数随距离增加保持极速行驶！";
    static constexpr const char* SORTING_LAYER = "UI_sorting";
    static constexpr float TAP_DELAY = 1.0f;

    engine::ui::ObjectLink<engine::ui::Text> description{std::string("Panel/Rules")};
    // The speedometer's highlight controller (an animator controller resource).
    std::string infiniteModeController;

    engine::ObjectRef<engine::ui::Canvas> timeCanvas, scoreCanvas, speedCanvas;
    engine::ObjectRef<engine::Animator> timeAnim, scoreAnim, speedAnim;
    float timer = 0;
    bool endTip = false;
    int originalSpeedSortingOrder = 0, originalTimeSortingOrder = 0, originalScoreSortingOrder = 0;
    bool originalOverrideSorting = false;

    static void DeclareFields(engine::FieldTable<cInfiniteModeIntroductionScreen>& f);
    void Awake() override;
    void OnEnable() override;
    void Update() override;

private:
    // Finds the HUD's counters and records their drawing orders (the counters are made on the
    // first infinite run, so this is tried again until they exist).
    void LookUpCounters();
    void SetHint(const char* text);
    int PageCount() const;
};
