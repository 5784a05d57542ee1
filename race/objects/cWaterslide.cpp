/*
 * Starts the ride of the racer's slot, passing the time the clip needs for one unit of slide so
 * the ride can match the racer's speed.
 */
#include "race/objects/cWaterslide.h"

#include "engine/objects/ComponentType.h"

void cWaterslide::DeclareFields(engine::FieldTable<cWaterslide>& f) {
    f.Add("m_nFrameCountToFirstUnit", &cWaterslide::m_nFrameCountToFirstUnit);
    f.Add("m_nSampleRate", &cWaterslide::m_nSampleRate);
    DeclareRides(f, {"m_PlayerWaterslideAnimation", "m_AI1WaterslideAnimation", "m_AI2WaterslideAnimation"});
}

engine::Transform* cWaterslide::AttachPlayer(cPlayerController* racer) {
    if (!racer) return nullptr;
    cWaterslideAnimation* ride = RideFor(*racer);
    // With the defaults this is 17 / 60, about 0.283 s; a sample rate of zero or less gives 0
    // instead of dividing.
    const float t = m_nSampleRate > 0 ? static_cast<float>(m_nFrameCountToFirstUnit) / static_cast<float>(m_nSampleRate) : 0.0f;
    return ride ? ride->Play(racer, t) : nullptr;
}

JETRACE_COMPONENT(cWaterslide)
