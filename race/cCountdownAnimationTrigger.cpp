/*
 * Turns the countdown clip into the speed start: events on the clip open the press windows for the
 * human's racer, and the racer reports the judged press back. Awake resolves the object links and
 * adds the window events, Start gives the racer a pointer to this component, and OnEnable restores
 * the button and plays the clips. The race is started either by CountdownComplete or, while
 * m_bFTUEActive is set, by InputReceived. A missing link, racer or manager is skipped.
 */
#include "race/cCountdownAnimationTrigger.h"

#include <algorithm>
#include <cmath>

#include "core/Main.h"
#include "core/flow/GameQueries.h"
#include "data/save/cSaveDataPlayer.h"
#include "data/tuning/cTweakablesManager.h"
#include "engine/animation/Animation.h"
#include "engine/animation/AnimationEventRegistry.h"
#include "engine/animation/Animator.h"
#include "engine/objects/ComponentType.h"
#include "engine/objects/GameObject.h"
#include "engine/utilities/Log.h"
#include "presentation/audio/cAudioManager.h"
#include "race/racer/cPlayerController.h"
#include "race/cRaceManager.h"

JETRACE_COMPONENT(cCountdownAnimationTrigger)
JETRACE_ANIMATION_EVENT(cCountdownAnimationTrigger, SetPlayerState)
JETRACE_ANIMATION_EVENT(cCountdownAnimationTrigger, NotYet)
JETRACE_ANIMATION_EVENT(cCountdownAnimationTrigger, CountdownComplete)

using Enums::eSpeedStartStates;

namespace {

cPlayerController* HumanRacer() {
    const cRaceManager* race = Main::RaceManager.get();
    return race ? race->m_PlayerController.get() : nullptr;
}

void PlaySound(cAudioManager::eSound sound) {
    if (cAudioManager* audio = Main::AudioManager.get())
        audio->TryPlaySound(sound, std::nullopt, true, -1, true, 1.0f, std::nullopt, false);
}

void StartRace() {
    PlaySound(cAudioManager::COUNTDOWN_GO);
    if (cRaceManager* race = Main::RaceManager.get()) race->CountdownComplete();
}

}  // namespace

void cCountdownAnimationTrigger::DeclareFields(engine::FieldTable<cCountdownAnimationTrigger>& f) {
    f.Add("m_StandardButton", &cCountdownAnimationTrigger::m_StandardButton);
    f.Add("m_GreyButton", &cCountdownAnimationTrigger::m_GreyButton);
    f.Add("m_FailedButton", &cCountdownAnimationTrigger::m_FailedButton);
    f.Add("m_PressedButton", &cCountdownAnimationTrigger::m_PressedButton);
    f.Add("m_ButtonAnimation", &cCountdownAnimationTrigger::m_ButtonAnimation);
    f.Add("m_ButtonAnimName", &cCountdownAnimationTrigger::m_ButtonAnimName);
    f.Add("m_ButtonCountdownAnimation", &cCountdownAnimationTrigger::m_ButtonCountdownAnimation);
    f.Add("m_Foreground", &cCountdownAnimationTrigger::m_Foreground);
    f.Add("m_Finger", &cCountdownAnimationTrigger::m_Finger);
    f.Add("m_FingerAnimator", &cCountdownAnimationTrigger::m_FingerAnimator);
}

void cCountdownAnimationTrigger::Awake() {
    m_Animation = GetComponent<engine::Animation>();
    engine::GameObject& self = gameObject();
    for (auto* link : {&m_StandardButton, &m_GreyButton, &m_FailedButton, &m_PressedButton, &m_Foreground, &m_Finger})
        link->Get(self);
    m_ButtonAnimation.Get(self);
    m_ButtonCountdownAnimation.Get(self);
    m_FingerAnimator.Get(self);
    AddSpeedStartEvents();
}

void cCountdownAnimationTrigger::AddSpeedStartEvents() {
    engine::Animation* animation = m_Animation.get();
    // The flag keeps a second call from adding the events twice, which would report each window
    // twice. Without an Animation it stays false.
    if (m_bEventsAdded || !animation) {
        if (!animation) engine::Log::Error("cCountdownAnimationTrigger: no countdown clip on " + gameObject().name());
        return;
    }
    const std::string clip = animation->clip();
    const float length = animation->ClipLength(clip);
    const engine::AnimationClip* data = animation->GetClip(clip);
    const bool completes = data && std::any_of(data->events.begin(), data->events.end(), [](const engine::AnimationEvent& e) {
                               return e.functionName == "CountdownComplete";
                           });
    // Setup goes on after this error: the windows still open, but the clip has no event that leads
    // to CountdownComplete.
    if (!completes) engine::Log::Error("cCountdownAnimationTrigger: the clip '" + clip + "' has no CountdownComplete event");
    const cTweakablesManager& t = cTweakablesManager::RegisteredOrDefaults();
    const std::pair<eSpeedStartStates, float> windows[] = {
        {eSpeedStartStates::EARLY_BURNOUT, t.m_SpeedStart_EarlyBurnoutEventTime},
        {eSpeedStartStates::GOOD, t.m_SpeedStart_GoodEventTime},
        {eSpeedStartStates::GREAT, t.m_SpeedStart_GreatEventTime},
        {eSpeedStartStates::TOO_LATE, t.m_SpeedStart_LateEventTime},
    };
    // The state travels as the event's int parameter and SetPlayerState casts it back. With a clip
    // of 3 seconds, a tuned time of 3.5 becomes 3 and one of -1 becomes 0; infinity also becomes
    // 0, not the end of the clip.
    for (const auto& [state, time] : windows) {
        engine::AnimationEvent event;
        event.functionName = "SetPlayerState";
        event.intParameter = static_cast<int>(state);
        // A tuned time outside the clip (or not a number) is kept inside it.
        event.time = std::isfinite(time) ? std::clamp(time, 0.0f, length) : 0.0f;
        m_Event = event;
        animation->AddEvent(clip, event);
    }
    m_bEventsAdded = true;
}

void cCountdownAnimationTrigger::Start() {
    if (cPlayerController* human = HumanRacer()) human->m_CountdownAnimationTrigger = this;
}

void cCountdownAnimationTrigger::SetActive(engine::ui::ObjectLink<engine::GameObject>& link, bool active) {
    if (engine::GameObject* g = link.get()) g->SetActive(active);
}

void cCountdownAnimationTrigger::OnEnable() {
    SetActive(m_StandardButton, true);
    SetActive(m_GreyButton, true);
    SetActive(m_FailedButton, false);
    SetActive(m_PressedButton, false);
    if (engine::Animation* press = m_ButtonAnimation.get()) {
        // The button shows the first frame of its press animation.
        press->Play(m_ButtonAnimName);
        // Play comes first so that the state is active when its time is set; the step of zero
        // length then applies that pose without advancing, and Stop keeps the animation from
        // running before a press.
        if (engine::AnimationState* s = press->GetState(m_ButtonAnimName)) s->time = 0;
        press->Step(0);
        press->Stop();
    }
    SetActive(m_Foreground, false);
    SetActive(m_Finger, false);
    // A countdown left during the tutorial freeze has its clips at speed 0 and this flag set. Both
    // are put back before the clips play, or the next countdown would stand still.
    m_bFTUEActive = false;
    SetClipsSpeed(1.0f);
    if (engine::Animation* countdown = m_Animation.get()) countdown->Play();
    if (engine::Animation* button = m_ButtonCountdownAnimation.get()) button->Play();
}

void cCountdownAnimationTrigger::SetPlayerState(int nBoostState) {
    // The number comes from a clip event, so it is checked before the cast: 0 up to TOO_LATE
    // passes, and a rejected one leaves the racer's state as it was.
    if (nBoostState < 0 || nBoostState > static_cast<int>(eSpeedStartStates::TOO_LATE)) {
        engine::Log::Warning("cCountdownAnimationTrigger: no speed-start state " + std::to_string(nBoostState));
        return;
    }
    if (cPlayerController* human = HumanRacer()) human->SetSpeedStartState(static_cast<eSpeedStartStates>(nBoostState));
}

void cCountdownAnimationTrigger::NotYet() { PlaySound(cAudioManager::COUNTDOWN_READY); }

void cCountdownAnimationTrigger::CountdownComplete() {
    if (GameQueries::FTUEComplete(Enums::eFTUETypes::SPEED_START)) {
        StartRace();
        return;
    }
    // The speed-start tutorial: frozen here until the player taps and holds.
    SetClipsSpeed(0.0f);
    SetActive(m_Foreground, true);
    SetActive(m_Finger, true);
    if (engine::Animator* finger = m_FingerAnimator.get()) finger->SetTrigger("Tap&Hold");
    m_bFTUEActive = true;
}

void cCountdownAnimationTrigger::InputReceived(eSpeedStartStates boostState) {
    if (boostState == eSpeedStartStates::EARLY_BURNOUT || boostState == eSpeedStartStates::GOOD)
        if (engine::Animation* press = m_ButtonAnimation.get()) press->Play(m_ButtonAnimName);
    // Each judgement has its own look: GREAT shows standard and grey together, GOOD only pressed,
    // TOO_LATE and EARLY_BURNOUT only failed. Any other state hides all four.
    const bool great = boostState == eSpeedStartStates::GREAT;
    SetActive(m_StandardButton, great);
    SetActive(m_GreyButton, great);
    SetActive(m_FailedButton, boostState == eSpeedStartStates::TOO_LATE || boostState == eSpeedStartStates::EARLY_BURNOUT);
    SetActive(m_PressedButton, boostState == eSpeedStartStates::GOOD);
    // Outside the tutorial a press changes only the button here, and the clip starts the race.
    // During the tutorial any judged state starts it, even TOO_LATE.
    if (!m_bFTUEActive) return;
    StartRace();
    SetClipsSpeed(1.0f);
    SetActive(m_Foreground, false);
    SetActive(m_Finger, false);
    m_bFTUEActive = false;
    // The tutorial is recorded only after the press, so a countdown left while frozen shows it
    // again next time.
    if (auto* record = Main::SaveDataPlayer()) record->SetFTUETypeComplete(Enums::eFTUETypes::SPEED_START, true);
}

void cCountdownAnimationTrigger::SetClipsSpeed(float speed) {
    // Both clips change speed together, so the freeze holds the button's countdown in step with
    // the main one. At speed 0 a clip keeps its place and can go on from there.
    for (engine::Animation* animation : {m_Animation.get(), m_ButtonCountdownAnimation.get()}) {
        if (!animation) continue;
        if (engine::AnimationState* s = animation->GetState(animation->clip())) s->speed = speed;
    }
}
