/*
 * Shows the player racer's speed, acceleration, boost and air state while the screen is open.
 * Update calls Refresh, which gets the racer through Racer, lets it write its values into this
 * object's fields and then fills the texts and bars from them. The objective text is written only
 * in OnEnable, and Reset restarts the race's parts on request.
 */
#include "presentation/debug/cGameplayDebugScreen.h"

#include "core/Main.h"
#include "engine/objects/ComponentType.h"
#include "engine/objects/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/utilities/EnumNames.h"
#include "engine/utilities/NumberText.h"
#include "race/ai/cAIManager.h"
#include "race/racer/cPlayerController.h"
#include "race/cRaceManager.h"
#include "race/track/cTrackManager.h"

JETRACE_COMPONENT(cGameplayDebugScreen)

namespace {
using engine::Color;
using engine::NumberText;

Color LerpColor(Color a, Color b, float t) {
    using engine::Mathf::Lerp;
    return {Lerp(a.r, b.r, t), Lerp(a.g, b.g, t), Lerp(a.b, b.b, t), Lerp(a.a, b.a, t)};
}
// A bar's share; 0 against a whole of 0 or less.
float Share(float part, float whole) { return whole > 0 ? part / whole : 0.0f; }
}  // namespace

void cGameplayDebugScreen::DeclareFields(engine::FieldTable<cGameplayDebugScreen>& f) {
    using S = cGameplayDebugScreen;
    f.Add("m_CurrentSpeedImage", &S::m_CurrentSpeedImage);
    f.Add("m_CurrentSpeedText", &S::m_CurrentSpeedText);
    f.Add("m_CurrentAccelerationImage", &S::m_CurrentAccelerationImage);
    f.Add("m_CurrentAccelerationText", &S::m_CurrentAccelerationText);
    f.Add("m_CurrentObjectiveText", &S::m_CurrentObjectiveText);
    f.Add("m_BoostBkgColor", &S::m_BoostBkgColor);
    f.Add("m_CurrentBoostImage", &S::m_CurrentBoostImage);
    f.Add("m_CurrentBoostText", &S::m_CurrentBoostText);
    f.Add("m_InAirHolder", &S::m_InAirHolder);
}

// Keeps the racer once found. Start may run before there is one, so Refresh asks again each time
// and does nothing until it succeeds.
cPlayerController* cGameplayDebugScreen::Racer() {
    if (!m_PlayerController)
        if (const cRaceManager* race = Main::RaceManager.get()) m_PlayerController = race->m_PlayerController;
    return m_PlayerController.get();
}

void cGameplayDebugScreen::Start() { Racer(); }

void cGameplayDebugScreen::OnEnable() {
    const cRaceManager* race = Main::RaceManager.get();
    if (engine::ui::Text* text = m_CurrentObjectiveText.Get(gameObject()); text && race)
        text->setText(engine::EnumToString(race->GetRaceObjective()));
}

void cGameplayDebugScreen::Update() { Refresh(); }

Color cGameplayDebugScreen::BoostColor(float boost) const {
    using engine::Mathf::InverseLerp;
    // White means no boost. A boost of 5 is halfway to m_BoostBkgColor, and 10 reaches it.
    if (boost >= 0) return LerpColor(Color::white(), m_BoostBkgColor, InverseLerp(0, 10, boost));
    // A negative boost goes towards red instead: -5 gives a share of 0.5, so the color is (1, 0.5,
    // 0.5, 1).
    return LerpColor(Color::white(), Color{1, 0, 0, 1}, InverseLerp(0, -10, boost));
}

void cGameplayDebugScreen::Refresh() {
    const cPlayerController* racer = Racer();
    if (!racer) return;
    racer->GetDebugJetskiValues(currentSpeed, targetSpeed, inAir, currentAcceleration, targetAcceleration, currentBoost);
    engine::GameObject& self = gameObject();
    // The bar includes the boost but the text does not: speed 20 with boost 5 and target 50 fills
    // half the bar and reads "Speed: 20.00".
    if (engine::ui::Image* bar = m_CurrentSpeedImage.Get(self)) bar->setFillAmount(Share(currentSpeed + currentBoost, targetSpeed));
    if (engine::ui::Text* text = m_CurrentSpeedText.Get(self)) text->setText("Speed: " + NumberText::FormatFixed(currentSpeed, 2));
    // Switched only when the state differs, so the object is not set active again in every frame.
    if (engine::GameObject* marker = m_InAirHolder.Get(self); marker && marker->activeSelf() != inAir) marker->SetActive(inAir);
    if (engine::ui::Image* bar = m_CurrentAccelerationImage.Get(self))
        bar->setFillAmount(Share(currentAcceleration, targetAcceleration));
    if (engine::ui::Text* text = m_CurrentAccelerationText.Get(self))
        text->setText("Acceleration\n" + NumberText::FormatFloat(currentAcceleration) + "/" + NumberText::FormatFloat(targetAcceleration));
    if (engine::ui::Image* bar = m_CurrentBoostImage.Get(self)) bar->setColor(BoostColor(currentBoost));
    if (engine::ui::Text* text = m_CurrentBoostText.Get(self)) text->setText("Boost: +" + NumberText::FormatFloat(currentBoost));
}

// The track is generated first, so the racer and the AI are reset against the new one. A manager
// that is absent is skipped and the others still run.
void cGameplayDebugScreen::Reset() {
    if (cTrackManager* track = Main::TrackManager.get()) track->GenerateInitialTrack();
    if (cPlayerController* racer = Racer()) racer->ResetPlayer(0);
    if (cAIManager* ai = Main::AIManager.get()) ai->ResetAI();
}
