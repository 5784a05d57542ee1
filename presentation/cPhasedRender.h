#pragma once
// Amortised rendering of distant scenery: spreads the environment and set objects over several
// frames. Registers itself in Main when created. The track reports every object it places and
// takes away; this keeps one first-in-first-out entry per reported object (environment pieces and
// set objects apart) and the bucket size, the state the rendering passes are built on.
#include <deque>
#include <limits>

#include "engine/objects/Component.h"
#include "engine/objects/Object.h"
#include "race/cSpawnableObject.h"

class cPhasedRender : public engine::Component {
public:
    struct sEntry {
        engine::ObjectRef<cSpawnableObject> object;
        bool useBossPool = false;
    };

    std::deque<sEntry> m_EnvironmentQueue;
    std::deque<sEntry> m_FurnitureQueue;
    // Environment phases rendered per frame; the largest int switches phased rendering off.
    int m_nBucketSize = std::numeric_limits<int>::max();

    void Awake() override;

    // One queue entry per call, first in first out.
    void OnSpawnEnvironment(cSpawnableObject* piece, bool useBossPool);
    void OnSpawnFurniture(cSpawnableObject* furniture, bool useBossPool);
    // Remove the oldest entry (the argument does not select it).
    void OnDespawnEnvironment(cSpawnableObject* piece);
    void OnDespawnFurniture(cSpawnableObject* furniture);
    // A value of 0 or less counts as 1.
    void SetBucketSize(int bucketSize) { m_nBucketSize = bucketSize <= 0 ? 1 : bucketSize; }
    bool IsPhasedRenderingOn() const { return m_nBucketSize != std::numeric_limits<int>::max(); }
};
