/*
 * Picks the ride of the racer's slot and starts it; the exit values stay here for the ride to read
 * when it ends.
 */
#include "race/objects/cPinballBumper.h"

#include "engine/objects/ComponentType.h"

void cPinballBumper::DeclareFields(engine::FieldTable<cPinballBumper>& f) {
    f.Add("m_ExitSpeedBoost", &cPinballBumper::m_ExitSpeedBoost);
    f.Add("m_ExitJumpSpeed", &cPinballBumper::m_ExitJumpSpeed);
    DeclareRides(f, {"m_PlayerPinballBumperAnimation", "m_AI1PinballBumperAnimation", "m_AI2PinballBumperAnimation"});
}

engine::Transform* cPinballBumper::AttachPlayer(cPlayerController* racer) {
    if (!racer) return nullptr;
    // RideFor also sets the slot's flag, which stays set until the ride calls UnattachPlayer.
    cPinballBumperAnimation* ride = RideFor(*racer);
    return ride ? ride->Play(racer) : nullptr;
}

JETRACE_COMPONENT(cPinballBumper)
