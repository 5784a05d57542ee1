/*
 * Brings the HUD's counters forward in two steps, told apart by endTip, and puts them back in
 * their recorded drawing order. LookUpCounters caches the canvases, animators and orders; OnEnable
 * starts the first step with them, and Update moves on at a tap once the delay has run. The
 * closing tap also saves the finished tutorial step before it resumes the race. The orders must be
 * recorded before Front first changes them, or Back would restore the raised ones.
 */
#include "social/leagues/cInfiniteModeIntroductionScreen.h"

#include "core/Main.h"
#include "core/input/cInputManager.h"
#include "core/ui/cUIManager.h"
#include "data/save/cSaveDataPlayer.h"
#include "engine/animation/Animator.h"
#include "engine/animation/AnimatorController.h"
#include "engine/objects/ComponentType.h"
#include "engine/objects/GameObject.h"
#include "engine/objects/Time.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Text.h"
#include "presentation/hud/cGameplayScreen.h"
#include "race/cRaceManager.h"

namespace {
// A counter without a canvas of its own gets one here, since sorting can only be overridden on a
// canvas. Null comes back for a null object.
engine::ui::Canvas* CanvasOf(engine::GameObject* g) {
    if (!g) return nullptr;
    auto* canvas = g->GetComponent<engine::ui::Canvas>();
    return canvas ? canvas : g->AddComponent<engine::ui::Canvas>();
}

void Front(engine::ui::Canvas* canvas, int order) {
    if (!canvas) return;
    canvas->setOverrideSorting(true);
    canvas->setSortingOrder(order);
    canvas->setSortingLayerName(cInfiniteModeIntroductionScreen::SORTING_LAYER);
}

// Undoes Front with the values LookUpCounters recorded; a counter that was never found is skipped.
void Back(engine::ui::Canvas* canvas, int order, bool overrideSorting) {
    if (!canvas) return;
    canvas->setSortingOrder(order);
    canvas->setOverrideSorting(overrideSorting);
    canvas->setSortingLayerName(std::string());
}

void Enable(engine::Animator* animator, bool on) {
    if (animator) animator->SetEnabled(on);
}
}  // namespace

void cInfiniteModeIntroductionScreen::DeclareFields(engine::FieldTable<cInfiniteModeIntroductionScreen>& f) {
    f.Add("description", &cInfiniteModeIntroductionScreen::description);
    f.Add("infiniteModeController", &cInfiniteModeIntroductionScreen::infiniteModeController);
}

void cInfiniteModeIntroductionScreen::Awake() { LookUpCounters(); }

// Each counter is guarded by its own canvas reference, so a repeated call fills in only what is
// still absent and does not record an order that Front has already raised.
void cInfiniteModeIntroductionScreen::LookUpCounters() {
    cGameplayScreen* hud = Main::GameplayScreen.get();
    if (!hud) return;
    if (!timeCanvas) {
        if (engine::GameObject* time = hud->timeRemain.get()) {
            timeCanvas = CanvasOf(time);
            timeAnim = time->GetComponent<engine::Animator>();
            originalTimeSortingOrder = timeCanvas->sortingOrder();
        }
    }
    if (!scoreCanvas) {
        if (engine::GameObject* score = hud->score.get()) {
            scoreCanvas = CanvasOf(score);
            scoreAnim = score->GetComponent<engine::Animator>();
            originalScoreSortingOrder = scoreCanvas->sortingOrder();
        }
    }
    if (!speedCanvas) {
        engine::Transform* speedometer = hud->transform().Find("Frame/Speedometer");
        engine::Transform* parent = speedometer ? speedometer->parent() : nullptr;
        if (parent) {
            speedCanvas = CanvasOf(&parent->gameObject());
            // This animator exists only for the introduction: it is added here and destroyed by
            // the closing tap in Update.
            speedAnim = parent->gameObject().AddComponent<engine::Animator>();
            originalSpeedSortingOrder = speedCanvas->sortingOrder();
            // Only the speedometer's override flag is recorded; the time and score counters go
            // back to false.
            originalOverrideSorting = speedCanvas->overrideSorting();
        }
    }
}

int cInfiniteModeIntroductionScreen::PageCount() const {
    const cUIManager* ui = Main::UIManager.get();
    return ui ? static_cast<int>(ui->GetPageDrawOrder().size()) : 0;
}

void cInfiniteModeIntroductionScreen::SetHint(const char* text) {
    if (engine::ui::Text* hint = description.Get(gameObject())) {
        hint->setTerm("");
        hint->setText(text);
    }
}

void cInfiniteModeIntroductionScreen::OnEnable() {
    LookUpCounters();
    if (engine::ui::Canvas* score = scoreCanvas.get()) score->setOverrideSorting(false);
    Enable(scoreAnim.get(), false);
    // The number of pages in the draw order serves as the sorting order, or 0 without a UI
    // manager.
    Front(timeCanvas.get(), PageCount());
    Enable(timeAnim.get(), true);
    if (engine::ui::Canvas* speed = speedCanvas.get()) speed->setOverrideSorting(false);
    if (engine::Animator* anim = speedAnim.get()) {
        if (!infiniteModeController.empty()) anim->setRuntimeAnimatorController(engine::AnimatorController::Load(infiniteModeController));
        // Unscaled time keeps the highlight moving while the paused race holds the time scale
        // down.
        anim->setUpdateMode(engine::Animator::UpdateMode::UnscaledTime);
        anim->SetEnabled(false);
    }
    timer = 0;
    endTip = false;
    SetHint(FIRST_HINT);
}

void cInfiniteModeIntroductionScreen::Update() {
    timer += engine::Time::unscaledDeltaTime();
    // Input is not read before the delay has run, so an early tap is dropped, not queued: at 0.99
    // s it is ignored, at 1.01 s it counts.
    if (timer < TAP_DELAY) return;
    const cInputManager* input = Main::InputManager.get();
    if (!input || !input->IsPressed(true)) return;
    // Restarting the timer gives the second hint its own full delay and keeps one long press from
    // running through both steps.
    timer = 0;
    if (!endTip) {
        endTip = true;
        Back(timeCanvas.get(), originalTimeSortingOrder, false);
        Front(scoreCanvas.get(), PageCount());
        Front(speedCanvas.get(), PageCount());
        Enable(timeAnim.get(), false);
        Enable(scoreAnim.get(), true);
        Enable(speedAnim.get(), true);
        SetHint(SECOND_HINT);
        return;
    }
    // From here the tap closes the introduction; clearing endTip makes the next tap count as a
    // first one again.
    endTip = false;
    Enable(scoreAnim.get(), false);
    Enable(speedAnim.get(), false);
    Back(scoreCanvas.get(), originalScoreSortingOrder, false);
    Back(speedCanvas.get(), originalSpeedSortingOrder, originalOverrideSorting);
    if (auto* record = Main::SaveDataPlayer()) {
        record->SetFTUETypeComplete(Enums::eFTUETypes::INFINITE_MODE_INTRODUCTION, true);
        record->LocalAndCloudSave();
    }
    if (cRaceManager* race = Main::RaceManager.get()) race->InfiniteMode_Introduction_Close();
    if (engine::Animator* anim = speedAnim.get()) engine::Destroy(anim);
    speedAnim = nullptr;
}

JETRACE_COMPONENT(cInfiniteModeIntroductionScreen)
