/*
 * Drives an attachment's visibility from one flag, m_bOpen, which both ways of closing test first,
 * so closing twice has no further effect. Awake gathers the effect objects and then hides them and
 * itself. An animated close clears the flag and leaves the object active; CloseAnimationComplete
 * reads the flag again, so an Open during the animation wins.
 */
#include "presentation/jetski/cPowerupAttachment.h"

#include "core/Main.h"
#include "engine/animation/Animator.h"
#include "engine/objects/GameObject.h"
#include "engine/rendering/ParticleSystem.h"
#include "race/cRaceManager.h"

void cPowerupAttachment::Awake() {
    m_Animator = GetComponent<engine::Animator>();
    m_Effects.clear();
    for (engine::ParticleSystem* p : GetComponentsInChildren<engine::ParticleSystem>(true)) m_Effects.emplace_back(&p->gameObject());
    m_nEffectsLength = static_cast<int>(m_Effects.size());
    SetEffectsActive(false);
    gameObject().SetActive(false);
}

void cPowerupAttachment::SetEffectsActive(bool active) {
    for (const auto& ref : m_Effects)
        if (engine::GameObject* g = ref.get()) g->SetActive(active);
}

void cPowerupAttachment::Open() {
    m_bOpen = true;
    gameObject().SetActive(true);
    SetEffectsActive(true);
}

void cPowerupAttachment::Close() {
    if (!m_bOpen) return;
    // With no race manager the close is the animated one.
    const cRaceManager* race = Main::RaceManager.get();
    if (race && (race->m_RaceState == cRaceManager::eRaceStates::COMPLETING || race->m_RaceState == cRaceManager::eRaceStates::FINISHED)) {
        ForceClose();
        return;
    }
    m_bOpen = false;
    // Only the trigger differs between attachments; the derived class passes it to the
    // constructor.
    if (engine::Animator* animator = m_Animator.get()) animator->SetTrigger(m_CloseTrigger);
    SetEffectsActive(false);
}

void cPowerupAttachment::ForceClose() {
    if (!m_bOpen) return;
    m_bOpen = false;
    SetEffectsActive(false);
    gameObject().SetActive(false);
}

void cPowerupAttachment::CloseAnimationComplete() {
    if (!m_bOpen) gameObject().SetActive(false);
}
