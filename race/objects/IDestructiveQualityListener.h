#pragma once
// A component told which child objects its track object is about to lose for low quality (the
// detail objects are destroyed in pooled instances); it drops its own references to them.
#include <vector>

namespace engine {
class GameObject;
}

class IDestructiveQualityListener {
public:
    virtual ~IDestructiveQualityListener() = default;
    virtual void OnDestroyingObjectsForLowQuality(const std::vector<engine::GameObject*>& objects) = 0;
};
