/*
 * Turns the boxes of on-screen hazards and rewards into one aim point per call. DecideTarget runs
 * its steps in a fixed order, each reading what the earlier ones left in the members: the ignore
 * inputs are checked, the hazards in range collected, the free zones cut around them, a reward or
 * a zone chosen, and the sideways aim eased towards it. The steps hold pointers into the shared
 * lists, so those lists must not change during a decision. Initialize and Reset supply the scales,
 * offsets and racer size that the steps rely on.
 */
#include "race/ai/cAI.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "core/Main.h"
#include "engine/objects/ComponentType.h"
#include "engine/objects/GameObject.h"
#include "engine/objects/Time.h"
#include "engine/physics/Collider.h"
#include "engine/utilities/Log.h"
#include "engine/utilities/Random.h"
#include "race/ai/cAIManager.h"
#include "race/cRaceManager.h"
#include "race/racer/cPlayerController.h"

using Enums::eJetskiAbilities;

namespace {

// A zone of zero width, or with its edges swapped, does not count as open.
bool Valid(engine::Vector2 zone) { return zone.x < zone.y; }

bool Finite(engine::Vector3 v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

// Times are found by multiplying with an inverse; a speed of 0 gives about 10000 instead of
// infinity.
float Inverse(float value) { return 1.0f / std::max(value, cAI::MIN_DIVISOR); }

// A shared list of the manager's, empty when there is none.
const std::vector<sFastBounds>& Listed(const sAIInitializationInfo::BoundsList& list) {
    static const std::vector<sFastBounds> none;
    return list ? *list : none;
}

// The kind of AI data that decides whether an object of a miss-chance class is ignored.
bool KindOf(cSpawnableObject::eAINav nav, eAIIgnoreKind& kind) {
    using N = cSpawnableObject::eAINav;
    switch (nav) {
        // Ramps share the odds of indestructible hazards. A class not listed here makes IsIgnored
        // answer false.
        case N::HAZARD_INDESTRUCTIBLE:
        case N::RAMP: kind = eAIIgnoreKind::IndestructibleHazard; return true;
        case N::HAZARD_DESTRUCTABLE: kind = eAIIgnoreKind::DestructibleHazard; return true;
        case N::HAZARD_SLOWDOWN: kind = eAIIgnoreKind::SlowdownHazard; return true;
        case N::HAZARD_WOBBLE: kind = eAIIgnoreKind::WobbleHazard; return true;
        case N::REWARD: kind = eAIIgnoreKind::Reward; return true;
        case N::POWERUP: kind = eAIIgnoreKind::Powerup; return true;
        default: return false;
    }
}

}  // namespace

const sFastBounds cAI::NO_BOX{};

cAI::cAI() {
    // The steps check these same capacities before adding, so the vectors do not grow during a
    // race.
    m_FreeZones.reserve(ZONE_CAPACITY);
    m_HazardsInRange.reserve(IN_RANGE_CAPACITY);
    m_DeadlyHazardsInRange.reserve(DEADLY_CAPACITY);
}

void cAI::Awake() {
    m_Collider = GetComponent<engine::Collider>();
    if (!m_Collider) m_Collider = GetComponentInChildren<engine::Collider>();
    // Set before registering, because Slot() reads the racer and the manager files the brain by
    // slot.
    m_PlayerController = GetComponent<cPlayerController>();
    if (cAIManager* ai = Main::AIManager.get()) ai->RegisterAIPlayer(*this);
}

int cAI::Slot() const {
    const cPlayerController* racer = m_PlayerController.get();
    if (!racer) return -1;
    const int slot = static_cast<int>(racer->m_AIPlayer);
    // The slot indexes the per-racer entries of boxes and objects, so a number out of range
    // becomes -1, which callers treat as having no slot.
    return slot >= 0 && slot < cSpawnableObject::AI_SLOTS ? slot : -1;
}

// ---------------------------------------------------------------- set-up

void cAI::Initialize(const sAIInitializationInfo& info) {
    SetTrackLength(info.trackLength);
    // Zones run from minus to plus this value: a width of 9 gives -4.5 to 4.5.
    m_fHalfPlaySpace = info.trackWidth * 0.5f;
    m_fInverseHorizontalSpeed = Inverse(info.horizontalSpeed);
    m_fSmoothingSpeed = info.smoothingSpeed;
    m_OnscreenHazards = info.onscreenHazards;
    m_OnscreenRewards = info.onscreenRewards;
    m_bNoRandomness = info.noMiss;
}

void cAI::SetTrackLength(float trackLength) { m_fInverseTrackLength = Inverse(trackLength); }

float& cAI::Offset(eAIIgnoreKind kind) {
    // The table follows the order of the kind list, which must match the values of eAIIgnoreKind;
    // at() throws for a value beyond it.
    static constexpr std::array<float cAI::*, AI_IGNORE_KIND_COUNT> offsets = {
#define JETRACE_AI_KIND_OFFSET_MEMBER(K) &cAI::m_f##K##IgnoreOffset,
        JETRACE_AI_IGNORE_KINDS(JETRACE_AI_KIND_OFFSET_MEMBER)
#undef JETRACE_AI_KIND_OFFSET_MEMBER
    };
    return this->*offsets.at(static_cast<size_t>(kind));
}

void cAI::Reset(float startingX, float destructibleOffset, float indestructibleOffset, float slowdownOffset,
                float wobbleOffset, float rewardOffset, float powerupOffset) {
    m_FreeZones.clear();
    m_HazardsInRange.clear();
    m_DeadlyHazardsInRange.clear();
    m_PlayerBounds = {};
    m_PlayerCenter = {};
    m_ClosestHazard = m_FurthestHazard = m_ClosestReward = nullptr;
    m_PreviousSet = {};
    m_Target = {0, 0.5f, 0};
    // The smoothed aim starts on the racer's own lane while the raw target starts on the centre
    // line, so the first frames steer gradually from the lane.
    m_SmoothedTarget = {startingX, 0.5f, 0};
    m_fDestructibleHazardIgnoreOffset = destructibleOffset;
    m_fIndestructibleHazardIgnoreOffset = indestructibleOffset;
    m_fSlowdownHazardIgnoreOffset = slowdownOffset;
    m_fWobbleHazardIgnoreOffset = wobbleOffset;
    m_fRewardIgnoreOffset = rewardOffset;
    m_fPowerupIgnoreOffset = powerupOffset;
    m_fInverseForwardSpeed = 0;
    // A fresh epoch makes the decisions still kept in boxes from before the reset count as unmade.
    m_nIgnoreEpoch = NextIgnoreEpoch();
    const engine::Collider* collider = m_Collider.get();
    m_PlayerExtents = collider ? collider->bounds().extents : engine::Vector3{};
    // The size is measured only here, so a collider resized later needs another reset. The margin
    // is part of the stored half width: 0.5 becomes 0.9 with a safety distance of 0.4.
    m_PlayerExtents.x += m_fHorizontalSafetyDistance;
    m_bMissingDataReported = false;
}

bool cAI::IsActive() const { return gameObject().activeSelf(); }

void cAI::SetAIActive(bool active) { gameObject().SetActive(active); }

// ---------------------------------------------------------------- the decision

engine::Vector3 cAI::DecideTarget(float speed) {
    const engine::Vector3 lastTarget = m_Target;
    m_fInverseForwardSpeed = Inverse(speed);
    const engine::Collider* collider = m_Collider.get();
    // Without a collider there is nothing to measure from, so the previous aim is returned
    // unchanged.
    if (!collider) return {m_SmoothedTarget.x, m_SmoothedTarget.y, m_Target.z};
    const engine::Bounds box = collider->bounds();
    m_PlayerBounds.min = box.min();
    m_PlayerBounds.max = box.max();
    m_PlayerCenter = box.center;

    // Must come before any box is judged, since the kept decisions are looked up by the epoch and
    // slot settled here.
    CheckIgnoreInputs();
    FindHazardsInRange();
    FindFreeZones();
    ChaseReward();
    // A target that is not finite (a degenerate box) keeps the last one.
    if (!Finite(m_Target)) m_Target = lastTarget;
    SmoothTarget();
    // Only x is eased; the distance ahead is taken over at once.
    m_SmoothedTarget.z = m_Target.z;
    return {m_SmoothedTarget.x, m_SmoothedTarget.y, m_Target.z};
}

void cAI::FindHazardsInRange() {
    m_HazardsInRange.clear();
    m_DeadlyHazardsInRange.clear();
    // The closest and furthest hazard so far, as the boxes last chosen (one whose owner is gone
    // counts as none, as the empty box does); copied out once the scan is over.
    const sFastBounds *closest = nullptr, *furthest = nullptr;
    const auto isSet = [](const sFastBounds* box) { return box && box->IsSet(); };
    const sFastBounds& R = m_PlayerBounds;
    const float iH = m_fInverseHorizontalSpeed, iF = m_fInverseForwardSpeed;
    for (const sFastBounds& h : Listed(m_OnscreenHazards)) {
        // Asked before the reach test, so a scanned hazard gets its decision even when it is then
        // skipped.
        const bool ignored = IsIgnoredKept(h);
        // Time to slide sideways until the boxes meet, 0 if they already overlap across the track.
        // With the racer from -0.5 to 0.5, a hazard from 2 to 3 and a sideways speed of 10, it is
        // 1.5 * 0.1 = 0.15 s.
        const float lateralTime = std::max({(R.min.x - h.max.x) * iH, iH * (h.min.x - R.max.x), 0.0f});
        // Time until the racer's rear clears the hazard's far end. It is negative once passed, and
        // the hazard then fails the test below because lateralTime is at least 0.
        const float forwardTime = (h.max.z - R.min.z) * iF;
        // Out of reach before it is passed, ignored, or above the racer.
        if (lateralTime > forwardTime || ignored || h.min.y > R.max.y) continue;
        // The closest hazard is the first one accepted in list order, and stopping early relies on
        // the list being ordered by near edge. With the furthest ending at z 20 and a danger
        // distance of 3, a hazard starting beyond 23 ends the scan.
        if (!isSet(closest)) closest = &h;
        else if (isSet(furthest) && h.min.z > furthest->max.z + m_fDangerDistance) break;  // a later group
        if (!isSet(furthest) || h.max.z > furthest->max.z) furthest = &h;
        // A hazard that no longer fits is left out of the zones, though it may still have become
        // the closest or furthest above.
        if (m_HazardsInRange.size() < IN_RANGE_CAPACITY) m_HazardsInRange.push_back(&h);
        const eAINav nav = h.GetNavType();
        if ((nav == eAINav::HAZARD_INDESTRUCTIBLE || nav == eAINav::RAMP || nav == eAINav::FINISH_LINE) &&
            m_DeadlyHazardsInRange.size() < DEADLY_CAPACITY)
            m_DeadlyHazardsInRange.push_back(&h);
    }
    m_ClosestHazard = closest;
    m_FurthestHazard = furthest;
}

void cAI::FindFreeZones() {
    const float H = m_fHalfPlaySpace;
    m_FreeZones.assign(1, {-H, H});
    ApplyHazards(m_HazardsInRange);
    if (!m_FreeZones.empty()) return;
    // Nothing is left open: only what must be avoided at any price counts.
    m_FreeZones.assign(1, {-H, H});
    // This pass can also end without a zone; ChaseReward then keeps the last target unless a
    // reward is wanted.
    ApplyHazards(m_DeadlyHazardsInRange);
}

// Zones hold positions of the racer's centre, so hazards are widened and ramps narrowed by the
// racer's half width E. The list is walked from its end, so the hazards listed first are applied
// last and can cut into a zone that a later ramp opened.
void cAI::ApplyHazards(const std::vector<const sFastBounds*>& hazards) {
    const sFastBounds& R = m_PlayerBounds;
    const float E = m_PlayerExtents.x, H = m_fHalfPlaySpace, iH = m_fInverseHorizontalSpeed;
    for (auto it = hazards.rbegin(); it != hazards.rend(); ++it) {
        const sFastBounds& h = **it;
        if (h.GetNavType() == eAINav::RAMP) {
            // A ramp beside the racer whose near end is already behind the racer's front can no
            // longer be entered from there, so it falls through and is cut out like an obstacle.
            const bool toOneSide = h.min.x > R.max.x || h.max.x < R.min.x;
            if (!(toOneSide && h.min.z < R.max.z)) {
                // The span in which the racer fits wholly on the ramp: a ramp from 1 to 4 with E
                // 0.9 opens 1.9 to 3.1.
                AddZone(std::max(h.min.x + E, -H), std::min(h.max.x - E, H));
                continue;
            }
        }
        // Time until the racer's front reaches the hazard's near edge; zero or less when it is
        // already level with it.
        const float T = (h.min.z - R.max.z) * m_fInverseForwardSpeed;
        // If the racer cannot cross to the hazard's far side in time, everything beyond it is
        // closed too. With the racer from -0.5 to 0.5, a hazard from -3 to -2 and a sideways speed
        // of 10, crossing takes 0.35 s; with T at 0.2 the cut runs to the track edge. The next
        // line mirrors this for the right side.
        const float left = h.max.x < R.min.x && (R.max.x - h.min.x) * iH > T ? -H : h.min.x - E;
        const float right = R.max.x < h.min.x && iH * (h.max.x - R.min.x) > T ? H : h.max.x + E;
        RemoveInterval(left, right);
    }
}

void cAI::AddZone(float left, float right) {
    // A ramp narrower than the racer opens nothing.
    if (!(left < right)) return;
    // Going backwards keeps the indices still to visit valid after an erase. Zones that overlap or
    // touch the new span are folded into it: adding 1.9 to 3.1 to a zone from -1 to 2 leaves one
    // from -1 to 3.1.
    for (size_t j = m_FreeZones.size(); j-- > 0;) {
        const engine::Vector2 zone = m_FreeZones[j];
        if (zone.y < left || right < zone.x) continue;
        left = std::min(left, zone.x);
        right = std::max(right, zone.y);
        m_FreeZones.erase(m_FreeZones.begin() + static_cast<std::ptrdiff_t>(j));
    }
    if (m_FreeZones.size() < ZONE_CAPACITY) m_FreeZones.push_back({left, right});
}

void cAI::RemoveInterval(float left, float right) {
    // Cutting 1 to 2 out of -4.5 to 4.5 leaves -4.5 to 1 and 2 to 4.5. The pieces go to the end,
    // where this falling index does not visit them, so the zones are not kept in left-to-right
    // order.
    for (size_t j = m_FreeZones.size(); j-- > 0;) {
        const engine::Vector2 zone = m_FreeZones[j];
        if (right < zone.x || left > zone.y) continue;
        m_FreeZones.erase(m_FreeZones.begin() + static_cast<std::ptrdiff_t>(j));
        if (left > zone.x && m_FreeZones.size() < ZONE_CAPACITY) m_FreeZones.push_back({zone.x, left});
        if (right < zone.y && m_FreeZones.size() < ZONE_CAPACITY) m_FreeZones.push_back({right, zone.y});
    }
}

// Both edges count as inside.
const engine::Vector2* cAI::ZoneHolding(float x) const {
    for (const engine::Vector2& zone : m_FreeZones)
        if (Valid(zone) && zone.x <= x && x <= zone.y) return &zone;
    return nullptr;
}

void cAI::ChaseReward() {
    // A new point is drawn only when the furthest hazard reaches beyond the one of the last draw;
    // a draw on each frame would make the aim jump about within the zone. Without randomness the
    // offset stays as it is, initially 0.5, the middle of the zone.
    if (!m_bNoRandomness && FurthestHazard().max.z > m_PreviousSet.max.z) {
        m_fHazardOffset = engine::Random::value();
        m_PreviousSet = FurthestHazard();
    }
    m_ClosestReward = FindClosestWantedReward();
    const engine::Vector3 C = m_PlayerCenter;
    if (const sFastBounds& reward = ClosestReward(); reward.IsSet()) {
        const float cx = (reward.min.x + reward.max.x) * 0.5f;
        // Takes the safety margin off again, 0.9 - 0.4 = 0.5, because touching a reward is wanted.
        // The span from lo to hi holds the centre positions that still reach the reward's middle,
        // clipped to the open zone around it.
        const float w = m_PlayerExtents.x - m_fHorizontalSafetyDistance;
        float lo = cx - w, hi = cx + w;
        if (const engine::Vector2* zone = ZoneHolding(cx)) {
            lo = std::max(lo, zone->x);
            hi = std::min(hi, zone->y);
        }
        // Inside the span the sideways target keeps its earlier value, which avoids needless
        // corrections.
        if (C.x < lo || C.x > hi) m_Target.x = cx;
        m_Target.z = reward.min.z;
        return;
    }
    const engine::Vector2* closest = nullptr;
    float best = std::numeric_limits<float>::infinity();
    for (const engine::Vector2& zone : m_FreeZones) {
        // The distance runs to the nearer edge, also from inside a zone: from x 0, a zone from
        // -4.5 to 1 is 1 away.
        const float d = std::min(std::fabs(zone.x - C.x), std::fabs(zone.y - C.x));
        if (d < best) {
            best = d;
            closest = &zone;
        }
    }
    if (!closest) return;
    // An offset of 0.25 in a zone from -2 to 2 aims at x -1.
    m_Target.x = engine::Mathf::Lerp(closest->x, closest->y, m_fHazardOffset);
    m_Target.z = FurthestHazard().max.z + m_fDangerDistance;
}

const sFastBounds* cAI::FindClosestWantedReward() {
    const engine::Vector3 C = m_PlayerCenter;
    const float front = m_PlayerBounds.max.z, top = m_PlayerBounds.max.y;
    // Nothing beyond the furthest hazard's group counts (without one, nothing is beyond).
    const sFastBounds& furthest = FurthestHazard();
    const float limit = furthest.IsSet() ? furthest.max.z + m_fDangerDistance
                                                 : std::numeric_limits<float>::infinity();
    const float closestHazardZ = ClosestHazard().min.z;
    float best = std::numeric_limits<float>::infinity();
    bool priorityFound = false;
    const sFastBounds* result = nullptr;
    for (const sFastBounds& r : Listed(m_OnscreenRewards)) {
        if (r.minZToEnd > limit) break;  // this reward and every later one lie beyond the hazard group
        // Passed, beyond the hazard group or above the racer: not considered, and its miss value
        // is not drawn until the reward is first considered.
        if (r.max.z < front || r.min.z > limit || r.min.y > top || IsIgnoredKept(r)) continue;
        const float cx = (r.min.x + r.max.x) * 0.5f, cy = (r.min.y + r.max.y) * 0.5f;
        // Reachable before the next hazard, or lying in open water.
        if (!(closestHazardZ > r.min.z + m_fRewardDangerDistance) && !ZoneHolding(cx)) continue;
        const cSpawnableObject* owner = r.owner.get();
        const bool priority = r.min.z - C.z < m_fRewardDangerDistance &&
                              ((owner && owner->m_Type == eObjectTypes::POWERUP_SUBMARINE_01) || r.GetNavType() == eAINav::RAMP);
        // The first priority reward clears the best distance, so that a nearer plain reward seen
        // earlier cannot beat it; from then on only priority rewards compete.
        if (priority && !priorityFound) {
            priorityFound = true;
            best = std::numeric_limits<float>::infinity();
        }
        if (priorityFound && !priority) continue;
        // Measured to the middle of the box in x and y but to its near edge in z. The squared
        // distance is enough for comparing.
        const float dx = cx - C.x, dy = cy - C.y, dz = r.min.z - C.z;
        const float d = dx * dx + dy * dy + dz * dz;
        if (d < best) {
            best = d;
            result = &r;
        }
    }
    return result;
}

void cAI::SmoothTarget() {
    float z0 = ClosestHazard().min.z;
    if (const sFastBounds& reward = ClosestReward(); reward.IsSet()) z0 = std::min(z0, reward.min.z);
    const float D = m_fDangerDistance;
    // t is 0 for an object up to D ahead and 1 from 10 D on. With D 3 and a smoothing speed of 15,
    // the rate is 15 at distance 3, 8.25 at 16.5 and 1.5 from 30 on.
    const float t = engine::Mathf::InverseLerp(D, 10 * D, z0 - m_PlayerBounds.max.z);
    const float rate = engine::Mathf::Lerp(m_fSmoothingSpeed, 0.1f * m_fSmoothingSpeed, t);
    // Scaled by the frame time, so the pace does not depend on the frame rate: at rate 15 and a
    // frame of 0.02 s, x moves by at most 0.3 and stops at the target.
    m_SmoothedTarget.x = engine::Mathf::MoveTowards(m_SmoothedTarget.x, m_Target.x, rate * engine::Time::deltaTime());
}

// ---------------------------------------------------------------- misses

void cAI::ReportMissingData() {
    if (m_bMissingDataReported) return;
    m_bMissingDataReported = true;
    engine::Log::Error("Missing AI data");
}

bool cAI::IsIgnored(const sFastBounds& b) {
    // This one curve stands for the whole data set: without it no object is ignored, whatever its
    // class.
    if (!m_AIData.HasVariation(eAIIgnoreKind::IndestructibleHazard)) {
        ReportMissingData();
        return false;
    }
    // Progress is taken at the box, not at the racer: z 125 on a track of 250 gives 0.5, and boxes
    // past the end count as 1.
    const float t = std::min(b.min.z * m_fInverseTrackLength, 1.0f);
    eAIIgnoreKind kind{};
    if (!KindOf(b.GetMissChanceType(), kind)) return false;
    if (!m_AIData.HasVariation(kind)) {
        ReportMissingData();
        return false;
    }
    const float v = m_AIData.Variation(kind).Evaluate(t);
    cSpawnableObject* owner = b.owner.get();
    // A reward that the racer's ability rules out is ignored outright, before any miss value is
    // asked for.
    if (kind == eAIIgnoreKind::Reward && IsRewardIgnored(owner)) return true;
    // With a probability of 0.2, an offset of 0.1 and a curve value of 0.5 the threshold is 0.15:
    // a miss value of 0.1 is ignored, one of 0.4 is not.
    const float a = (m_AIData.GetIgnoreProbability(kind) + Offset(kind)) * v;
    const int slot = Slot();
    if (!owner || slot < 0) return false;
    return owner->GetMissValue(slot) < a;
}

void cAI::CheckIgnoreInputs() {
    const cPlayerController* racer = m_PlayerController.get();
    const int ability = static_cast<int>(racer ? racer->m_JetskiAbility : eJetskiAbilities::NONE);
    const cRaceManager* race = Main::RaceManager.get();
    const bool boss = race && race->IsBossRaceActive();
    const std::array<float, AI_IGNORE_KIND_COUNT> offsets = {
#define JETRACE_AI_KIND_OFFSET_VALUE(K) m_f##K##IgnoreOffset,
        JETRACE_AI_IGNORE_KINDS(JETRACE_AI_KIND_OFFSET_VALUE)
#undef JETRACE_AI_KIND_OFFSET_VALUE
    };
    const int slot = Slot();
    // The floats are compared exactly on purpose: the question is whether an input changed at all,
    // not whether it is close.
    if (!m_bAIDataChanged && offsets == m_IgnoreOffsets && m_fInverseTrackLength == m_fIgnoreInverseTrackLength &&
        ability == m_nIgnoreAbility && slot == m_nIgnoreSlot && boss == m_bIgnoreBossRace)
        return;
    m_nIgnoreEpoch = NextIgnoreEpoch();
    m_bAIDataChanged = false;
    m_IgnoreOffsets = offsets;
    m_fIgnoreInverseTrackLength = m_fInverseTrackLength;
    m_nIgnoreAbility = ability;
    // IsIgnoredKept and DecideIgnored both use this copy, so a decision is stored and looked up
    // under the same slot for the whole frame.
    m_nIgnoreSlot = slot;
    m_bIgnoreBossRace = boss;
}

uint32_t cAI::NextIgnoreEpoch() {
    static uint32_t last = 0;
    // One counter serves all brains. When it wraps around it steps past 0 to 1.
    if (++last == 0) ++last;
    return last;
}

bool cAI::DecideIgnored(const sFastBounds& box) {
    const bool ignored = IsIgnored(box);
    if (const int slot = m_nIgnoreSlot; slot >= 0) {
        box.keptEpoch[static_cast<size_t>(slot)] = m_nIgnoreEpoch;
        const auto bit = static_cast<uint8_t>(1u << slot);
        // Only this slot's bit changes, so the other racers' decisions in the shared box survive:
        // slot 1 sets or clears the bit of value 2. Without a slot nothing is kept and the box is
        // judged anew each time.
        box.keptIgnored = static_cast<uint8_t>(ignored ? box.keptIgnored | bit : box.keptIgnored & ~bit);
    }
    return ignored;
}

bool cAI::IsRewardIgnored(const cSpawnableObject* object) const {
    if (!object) return false;
    // The ranges below depend on the numbering of eObjectTypes and must move with it. Type 18, for
    // example, needs INFLATABLE_LOVER.
    const int type = static_cast<int>(object->m_Type);
    eJetskiAbilities needed;
    if (type >= 13 && type <= 16) needed = eJetskiAbilities::MELON_LOVER;
    else if (type >= 17 && type <= 23) needed = eJetskiAbilities::INFLATABLE_LOVER;
    else if (type >= 24 && type <= 26) needed = eJetskiAbilities::SUITCASE_LOVER;
    else return false;
    const cPlayerController* racer = m_PlayerController.get();
    const eJetskiAbilities ability = racer ? racer->m_JetskiAbility : eJetskiAbilities::NONE;
    // SCAVENGER takes the rewards of all three groups; a racer without an ability ignores them.
    return ability != needed && ability != eJetskiAbilities::SCAVENGER;
}

float cAI::GetRewardGrabChance() const {
    const float t = m_PlayerCenter.z * m_fInverseTrackLength;
    // The complement of the reward threshold in IsIgnored, taken at the racer's own position: 1 -
    // (0.2 + 0.1) * 0.5 = 0.85.
    return 1.0f - (m_AIData.m_fRewardIgnoreProbability + m_fRewardIgnoreOffset) * m_AIData.m_RewardIgnoreVariation.Evaluate(t);
}

JETRACE_COMPONENT(cAI)
