// What the racer's physics step shows of its movement. The step's arithmetic notes what it decided
// in m_StepPresentation; this hands it over once per step, where the step's boost display stands,
// in the step's order: the sideways step's end of a wobble, then the straight running of the
// biplane (its charge, its take-off, a charge broken off) and the end of its flight, then the
// boost display with the ability's effect, the HUD and the steering sounds. The operations the
// step may call (a power-up switched, the submarine's stages, a boost added) show themselves.
#include <utility>

#include "core/Main.h"
#include "presentation/audio/cJetskiSounds.h"
#include "presentation/hud/cGameplayScreen.h"
#include "presentation/jetski/cBiplaneWings.h"
#include "presentation/jetski/cJetski.h"
#include "race/racer/cPlayerController.h"

void cPlayerController::PresentStep() {
    const sStepPresentation step = std::exchange(m_StepPresentation, {});
    cJetski* jetski = m_Jetski.get();
    cBiplaneWings* wings = BiplaneWings();
    cJetskiSounds* sounds = m_JetskiSounds.get();

    if (step.m_bWobbleEnded && jetski) jetski->PlayDizzyEffect(false);

    if (wings && step.m_bWingsTimerOn) wings->TriggerTimerActivate();
    if (step.m_bBiplaneTakesOff) {
        PlayAnimation(ANIM_GLIDER_ENTER);
        if (wings) {
            wings->TriggerTimerDeactivate();
            wings->TriggerActivate();
        }
        if (sounds) {
            sounds->StartGlider();
            sounds->StopEngine();
        }
    }
    if (wings && step.m_bWingsTimerOff) wings->TriggerTimerDeactivate();
    if (wings && step.m_bBiplaneDescends) wings->TriggerDeactivate();

    if (jetski) {
        jetski->PlaySpeedboostEffect(step.m_bBoosting);
        if (step.m_AbilityEffect) jetski->PlayAbilityEffect(*step.m_AbilityEffect);
    }
    if (IsHumanControlled()) {
        if (cGameplayScreen* hud = Main::GameplayScreen.get()) hud->ToggleSpeedBoostEffect(step.m_bBoosting);
        if (sounds) sounds->SetHorizontalSpeed(step.m_fHorizontalSpeed);
    }
}
