/*
 * Runs one build stage: showing it, playing its build clip with a character in the holder, and
 * letting the loop clip follow. StartUpgrade stores the character and starts the clip; the clip's
 * events then come back through OnBuildEvent, which checks the number and passes it to
 * SetCharacterBuildAnim to fire the matching trigger. The stored character and the finished flag
 * link the two halves, so StartUpgrade has to run before each build's events.
 */
#include "progression/islands/cIslandUpgradeStage.h"

#include "core/Main.h"
#include "core/input/cInputManager.h"
#include "engine/animation/Animation.h"
#include "engine/animation/AnimationEventRegistry.h"
#include "engine/animation/Animator.h"
#include "engine/objects/ComponentType.h"
#include "engine/objects/GameObject.h"
#include "engine/objects/Transform.h"
#include "engine/utilities/EnumNames.h"
#include "engine/utilities/Log.h"
#include "presentation/audio/cAudioManager.h"
#include "presentation/hud/cPickupManager.h"
#include "progression/characters/cCharacter.h"

JETRACE_COMPONENT(cIslandUpgradeStage)

// The build clip's events name the method "SetCharacterBuildAnim" and carry the event type as int.
namespace {
// Registered by hand because the event's name differs from the receiving method's: the clip sends
// a plain int, which OnBuildEvent must check before it becomes an eEventType.
[[maybe_unused]] const engine::detail::AnimationEventRegistrar<cIslandUpgradeStage, decltype(&cIslandUpgradeStage::OnBuildEvent)>
    kBuildEvent{"SetCharacterBuildAnim", &cIslandUpgradeStage::OnBuildEvent};
}  // namespace

cIslandUpgradeStage::cIslandUpgradeStage()
    : ANIM_BUILD_LEFT(engine::Animator::StringToHash("Build_Left")),
      ANIM_BUILD_CENTRE(engine::Animator::StringToHash("Build_Centre")),
      ANIM_BUILD_RIGHT(engine::Animator::StringToHash("Build_Right")),
      ANIM_BUILD_IDLE(engine::Animator::StringToHash("Build_Idle")) {}

void cIslandUpgradeStage::DeclareFields(engine::FieldTable<cIslandUpgradeStage>& f) {
    f.Add("m_CharacterHolder", &cIslandUpgradeStage::m_CharacterHolder);
    f.Add("m_Animation", &cIslandUpgradeStage::m_Animation);
    f.Add("m_LoopedAnimation", &cIslandUpgradeStage::m_LoopedAnimation);
}

// The links are looked up here, but the uses in this class call Get again and don't rely on a
// stored result.
void cIslandUpgradeStage::Awake() {
    m_CharacterHolder.Get(gameObject());
    m_Animation.Get(gameObject());
}

engine::Animation* cIslandUpgradeStage::Clips() { return m_Animation.Get(gameObject()); }

float cIslandUpgradeStage::BuildClipLength() {
    engine::Animation* clips = Clips();
    return clips ? clips->ClipLength(clips->clip()) : 0.0f;
}

// The loop is requested even when the stage was already visible; PlayLoopedAnimations returns
// early if it is running.
void cIslandUpgradeStage::ToggleVisiblity(bool bVisible) {
    if (gameObject().activeSelf() != bVisible) gameObject().SetActive(bVisible);
    if (bVisible) PlayLoopedAnimations();
}

bool cIslandUpgradeStage::StartUpgrade(cCharacter* character) {
    m_Character = character;
    // Cleared for each build, otherwise a second build of this stage would send no build-bar icon.
    m_bFinishedSent = false;
    if (character) {
        character->KillCrab();
        character->KillFly();
    }
    ToggleVisiblity(true);
    engine::Animation* clips = Clips();
    const std::string who = character ? engine::EnumToString(character->m_Character) : std::string("(none)");
    bool animates = false;
    if (!character) {
        engine::Log::Warning("Skip upgrade animation for " + transform().Path() + " -> no character to build it");
    } else if (!clips || clips->GetClipCount() == 0) {
        engine::Log::Warning("Skip upgrade animation for character " + who + " -> animation clip not assigned!");
    } else if (!clips->GetClip(clips->clip())) {
        engine::Log::Error("House upgrade -> " + transform().Path() + ": the build clip '" + clips->clip() +
                           "' is missing; the build ends at once");
    } else {
        // Input goes off only after a playable clip is found, so the three refused cases above
        // leave it untouched. Nothing in this class turns it back on; whoever ends the build must.
        if (cInputManager* input = Main::InputManager.get()) input->SetEventSystemEnabled(false);
        if (engine::GameObject* holder = m_CharacterHolder.Get(gameObject())) {
            engine::Transform& t = character->transform();
            t.SetParent(&holder->transform(), false);
            // Zero offset, no rotation and unit scale put the character exactly on the holder,
            // whatever its pose was before. Without a holder it stays where it is and the clip
            // still plays.
            t.setLocalPosition(engine::Vector3::zero());
            t.setLocalRotation(engine::Quaternion::identity());
            t.setLocalScale(engine::Vector3::one());
        } else {
            engine::Log::Error("House upgrade -> character holder is null -> animation: " + clips->clip());
        }
        animates = clips->Play();
    }
    // Asked for again after Play, so that the loop follows the build clip.
    PlayLoopedAnimations();
    return animates;
}

void cIslandUpgradeStage::PlayLoopedAnimations() {
    if (m_LoopedAnimation.empty()) return;
    engine::Animation* clips = Clips();
    if (!clips || !clips->GetClip(m_LoopedAnimation)) {
        const engine::Transform* parent = transform().parent();
        engine::Log::Error("Trying to play " + m_LoopedAnimation + ", but the animation clip is missing. -> " +
                           (parent ? parent->gameObject().name() : std::string()));
        return;
    }
    // Already looping with nothing before it: queueing again would only pile up the queue.
    if (clips->IsPlaying(m_LoopedAnimation)) return;
    clips->PlayQueued(m_LoopedAnimation);
}

void cIslandUpgradeStage::OnBuildEvent(int type) {
    // The number is authored in the clip, so it is checked before the cast: 0 to 3 pass, while -1
    // or 4 is logged and dropped. The test relies on the enum values staying contiguous.
    if (type < BUILD_LEFT || type > BUILD_FINISHED) {
        engine::Log::Error("House upgrade -> " + transform().Path() + ": unknown build event " + std::to_string(type));
        return;
    }
    SetCharacterBuildAnim(static_cast<eEventType>(type));
}

void cIslandUpgradeStage::SetCharacterBuildAnim(eEventType type) {
    cCharacter* character = m_Character.get();
    engine::Animator* animator = character ? character->m_Animator.get() : nullptr;
    switch (type) {
        case BUILD_LEFT:
            if (animator) animator->SetTrigger(ANIM_BUILD_LEFT);
            break;
        case BUILD_CENTRE:
            if (animator) animator->SetTrigger(ANIM_BUILD_CENTRE);
            break;
        case BUILD_RIGHT:
            if (animator) animator->SetTrigger(ANIM_BUILD_RIGHT);
            break;
        case BUILD_FINISHED:
            // One build-bar icon per build, however the clip is authored.
            if (m_bFinishedSent) {
                engine::Log::Warning("House upgrade -> " + transform().Path() + ": BUILD_FINISHED again in one build; ignored");
                return;
            }
            m_bFinishedSent = true;
            if (animator) animator->SetTrigger(ANIM_BUILD_IDLE);
            // Icon and sound don't depend on the animator. If the character is gone, the icon
            // starts from the stage's own transform.
            if (cPickupManager* pickups = Main::PickupManager.get())
                pickups->SpawnWorldPickup(cPickupManager::ePickupType::BUILD_BAR, character ? character->transform() : transform(), 1, 0);
            if (cAudioManager* audio = Main::AudioManager.get()) audio->TryPlaySound(cAudioManager::UPGRADE_STAR);
            break;
    }
}
