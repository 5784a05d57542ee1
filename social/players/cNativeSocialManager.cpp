/*
 * Connects the agent base class to its surroundings: a hook set up at static initialisation
 * empties the static events on a world reset, and becomeAgent hands the component to
 * cNativeSocial.
 */
#include "social/players/cNativeSocialManager.h"

#include "engine/objects/World.h"
#include "social/players/cNativeSocial.h"

namespace Brakken::BKSocial {

namespace {

// Subscribers are components of the world: a reset world has none left.
[[maybe_unused]] const bool g_ResetWithWorld = [] {
    // The events are static and outlive the world, so each is replaced by an empty one. An event
    // added to the class needs an entry in this list too.
    engine::World::Get().AddServiceHook(engine::FramePhase::WorldReset, [] {
        for (engine::Event<>* e : {&cNativeSocialManager::OnAuthenticatedSuccess, &cNativeSocialManager::OnAuthenticatedFailed,
                                   &cNativeSocialManager::OnFirstEverAuthenticatedSuccess,
                                   &cNativeSocialManager::OnSubmitScoreSuccess, &cNativeSocialManager::OnSubmitScoreFailed,
                                   &cNativeSocialManager::OnAchievementProgressChanged,
                                   &cNativeSocialManager::OnAchievementsResetSuccess,
                                   &cNativeSocialManager::OnAchievementsResetFailed})
            *e = {};
    });
    return true;
}();

}  // namespace

// Throws if the derived class does not implement NativeSocialAgent or another agent is live. On
// the first registration the waiting actions run inside this call.
void cNativeSocialManager::becomeAgent() { cNativeSocial::setAgent(this); }

}  // namespace Brakken::BKSocial
