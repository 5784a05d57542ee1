#pragma once
// One collider box of a track object as the AI sees it this frame: its world min and max, the
// object that owns it, and which of the owner's boxes it is. A plain value, kept in the AI
// manager's lists while the object stands still; the default value is the empty box (all zero,
// no owner). Every box made (or rewritten) gets a stamp of its own, which its copies share: what
// a brain decides about a box is kept under its stamp.
#include <cstdint>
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
    uint32_t stamp = 0;  // 0: the empty box

    sFastBounds() = default;
    sFastBounds(engine::Vector3 boxMin, engine::Vector3 boxMax, cSpawnableObject* boxOwner, int index, int total)
        : min(boxMin), max(boxMax), owner(boxOwner), siblingIndex(index), siblingTotal(total), stamp(NextStamp()) {}

    // A stamp no box had before (never 0).
    static uint32_t NextStamp();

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
