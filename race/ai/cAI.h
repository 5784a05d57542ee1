#pragma once
// The brain of a racer driven by the AI: the two opponents carry one from the scene, and the
// player's racer carries one while the autopilot drives it. At creation it registers with the AI
// manager in its racer's slot (AI_1 0, AI_2 1, AI_3 2), which initialises it.
//
// Once per frame the manager asks it for a target (DecideTarget). It looks at the track objects
// on screen (the manager's shared lists of boxes), keeps the hazards it can still reach before
// passing them and does not ignore, cuts the track width into free lateral zones around them
// (ramps open a zone of their own), and aims at the closest reward it wants or else at a point
// of the closest free zone, drawn once per group of hazards. The aim is smoothed sideways: fast
// when the next object is near, slow when it is far. Whether an object is ignored depends on its
// class, the AI data, the difficulty offsets and the progress along the track.
//
// Coordinates: x across the track (0 the centre line), z along it, y up.
#include <array>
#include <cstdint>
#include <vector>

#include "engine/objects/Component.h"
#include "engine/objects/Object.h"
#include "engine/utilities/Math.h"
#include "race/ai/sAIData.h"
#include "race/ai/sAIInitializationInfo.h"
#include "race/ai/sFastBounds.h"

class cPlayerController;
class cSpawnableObject;
namespace engine {
class Collider;
}

class cAI : public engine::Component {
public:
    using eAINav = cSpawnableObject::eAINav;

    static constexpr size_t ZONE_CAPACITY = 64, IN_RANGE_CAPACITY = 64, DEADLY_CAPACITY = 32;
    // The smallest divisor of a speed or a length: a racer standing still or a track of length 0
    // keeps every time finite.
    static constexpr float MIN_DIVISOR = 1e-4f;

    engine::ObjectRef<engine::Collider> m_Collider;
    sFastBounds m_PlayerBounds;
    engine::Vector3 m_PlayerCenter;
    engine::Vector3 m_PlayerExtents;
    sAIInitializationInfo::BoundsList m_OnscreenHazards, m_OnscreenRewards;  // the manager's shared lists, read in place
    std::vector<engine::Vector2> m_FreeZones;  // x the left edge, y the right edge
    // This frame's hazards in range, as boxes of the manager's hazard list (valid until it changes).
    std::vector<const sFastBounds*> m_HazardsInRange;
    std::vector<const sFastBounds*> m_DeadlyHazardsInRange;
    // This frame's closest and furthest hazard in range and the reward aimed at, as boxes of the
    // manager's lists (valid until they change); null: none.
    const sFastBounds *m_ClosestHazard = nullptr, *m_FurthestHazard = nullptr, *m_ClosestReward = nullptr;
    float m_fDangerDistance = 3;
    float m_fRewardDangerDistance = 6;
    float m_fHalfPlaySpace = 4.5f;
    float m_fInverseTrackLength = 1.0f / 250.0f;
    engine::Vector3 m_Target{0, 0.5f, 0};
    engine::Vector3 m_SmoothedTarget{0, 0.5f, 0};
    sFastBounds m_PreviousSet;
    float m_fHazardOffset = 0.5f;
#define JETRACE_AI_KIND_OFFSET(K) float m_f##K##IgnoreOffset = 0;
    JETRACE_AI_IGNORE_KINDS(JETRACE_AI_KIND_OFFSET)
#undef JETRACE_AI_KIND_OFFSET
    float m_fInverseHorizontalSpeed = 0.1f;
    float m_fInverseForwardSpeed = 0;
    float m_fSmoothingSpeed = 15;
    bool m_bNoRandomness = false;
    float m_fHorizontalSafetyDistance = 0.4f;
    engine::ObjectRef<cPlayerController> m_PlayerController;

    cAI();
    void Awake() override;

    void Initialize(const sAIInitializationInfo& info);
    // The track's length, read when the race starts (after the track is generated).
    void SetTrackLength(float trackLength);
    // Back on the start lane x with the six difficulty offsets (in JETRACE_AI_IGNORE_KINDS order).
    void Reset(float startingX, float destructibleOffset, float indestructibleOffset, float slowdownOffset,
               float wobbleOffset, float rewardOffset, float powerupOffset);
    float& Offset(eAIIgnoreKind kind);
    // The aim point for this frame, given the racer's forward speed.
    engine::Vector3 DecideTarget(float speed);

    // The boxes above as read: the empty box for none.
    const sFastBounds& ClosestHazard() const { return m_ClosestHazard ? *m_ClosestHazard : NO_BOX; }
    const sFastBounds& FurthestHazard() const { return m_FurthestHazard ? *m_FurthestHazard : NO_BOX; }
    const sFastBounds& ClosestReward() const { return m_ClosestReward ? *m_ClosestReward : NO_BOX; }

    bool IsIgnored(const sFastBounds& bounds);
    bool IsRewardIgnored(const cSpawnableObject* object) const;
    bool IsActive() const;
    void SetAIActive(bool active);
    float GetRewardGrabChance() const;

    // The AI slot this brain fills (AI_1 0, AI_2 1, AI_3 2); -1 without a racer.
    int Slot() const;

    // This racer's AI tuning (set on the component; replaced by the manager). It changes only
    // through SetAIData or EditAIData, so that the kept ignore decisions are made again after it.
    const sAIData& AIData() const { return m_AIData; }
    void SetAIData(const sAIData& data) { EditAIData() = data; }
    // The tuning to change in place, now (a reference kept for later changes goes unnoticed).
    sAIData& EditAIData() {
        m_bAIDataChanged = true;
        return m_AIData;
    }

private:
    // The steps of DecideTarget.
    void FindHazardsInRange();
    void FindFreeZones();
    void ApplyHazards(const std::vector<const sFastBounds*>& hazards);
    void AddZone(float left, float right);
    void RemoveInterval(float left, float right);
    void ChaseReward();
    const sFastBounds* FindClosestWantedReward();
    // The valid free zone holding x; null when none does.
    const engine::Vector2* ZoneHolding(float x) const;
    void SmoothTarget();
    // A curve that a decision needs is missing: logged once until the next reset.
    void ReportMissingData();

    // IsIgnored of a box of the manager's lists, kept in the box under this brain's decision
    // epoch: decided once per box while the box and what else decides it stay the same. (A new
    // placement of an object, which draws its miss values and class anew, gives it new boxes.)
    bool IsIgnoredKept(const sFastBounds& box) {
        const int slot = m_nIgnoreSlot;
        if (slot >= 0 && box.keptEpoch[static_cast<size_t>(slot)] == m_nIgnoreEpoch)
            return ((box.keptIgnored >> slot) & 1) && box.owner.IsLive();
        return DecideIgnored(box);
    }
    bool DecideIgnored(const sFastBounds& box);
    // The kept decisions are dropped (a new epoch) when the AI data was set or edited, or an
    // offset, the track length, the racer's ability or slot, or the boss race changed since they
    // were made.
    void CheckIgnoreInputs();
    // An epoch no brain had before (never 0).
    static uint32_t NextIgnoreEpoch();

    static const sFastBounds NO_BOX;
    sAIData m_AIData;
    bool m_bAIDataChanged = true;  // since the kept decisions were last dropped
    bool m_bMissingDataReported = false;
    uint32_t m_nIgnoreEpoch = NextIgnoreEpoch();
    std::array<float, AI_IGNORE_KIND_COUNT> m_IgnoreOffsets{};
    float m_fIgnoreInverseTrackLength = 0;
    int m_nIgnoreAbility = 0, m_nIgnoreSlot = -1;
    bool m_bIgnoreBossRace = false;
};
