#pragma once
// One collider box of a track object as the AI sees it this frame: its world min and max, the
// object that owns it, and which of the owner's boxes it is. A plain value, kept in the AI
// manager's lists while the object stands still; the default value is the empty box (all zero,
// no owner). What each brain decided about the box (ignored or not) is kept in it, under the
// brain's decision epoch, until the box is rewritten.
#include <array>
#include <cstdint>
#include <limits>
#include <string>

#include "engine/objects/Object.h"
#include "engine/utilities/Math.h"
#include "race/track/cSpawnableObject.h"

struct sFastBounds {
    using eAINav = cSpawnableObject::eAINav;

    engine::Vector3 min;
    engine::Vector3 max;
    engine::ObjectRef<cSpawnableObject> owner;
    int siblingIndex = 0;
    int siblingTotal = 0;
    // The brains' kept decisions, by AI slot: the epoch each was made under (0: none) and
    // whether the box is ignored. A cache, written by the brains that read the box.
    mutable std::array<uint32_t, cSpawnableObject::AI_SLOTS> keptEpoch{};
    mutable uint8_t keptIgnored = 0;  // one bit per slot
    // In the AI manager's reward list: the smallest min z of this box and every box after it
    // (-infinity when not known, or when one of them has no number), so that a search for
    // rewards within reach can stop at the first box beyond which all lie too far.
    float minZToEnd = -std::numeric_limits<float>::infinity();

    sFastBounds() = default;
    sFastBounds(engine::Vector3 boxMin, engine::Vector3 boxMax, cSpawnableObject* boxOwner, int index, int total)
        : min(boxMin), max(boxMax), owner(boxOwner), siblingIndex(index), siblingTotal(total) {}

    // The box moved: the new place, and no decision kept.
    void MoveTo(engine::Vector3 boxMin, engine::Vector3 boxMax) {
        min = boxMin;
        max = boxMax;
        keptEpoch = {};
    }

    // A box of a live object (the empty box has none).
    bool IsSet() const { return owner.IsLive(); }
    engine::Vector3 Center() const { return (min + max) * 0.5f; }
    // The owner's navigation class; NONE without owner.
    eAINav GetNavType() const;
    // The owner's miss-chance class when it has one, else its navigation class; NONE without owner.
    eAINav GetMissChanceType() const;
    // The owner's name, with "#i/n" when the owner has several boxes.
    std::string ToString() const;
};
