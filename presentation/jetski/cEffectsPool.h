#pragma once
// One effect kind's pool: a holder object named "<TYPE> Holder", the template, the effects made
// at load (m_List) and the stack of idle ones. An empty stack grows by one effect per request.
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/objects/Object.h"
#include "engine/utilities/Math.h"
#include "presentation/jetski/eEffectsType.h"

namespace engine {
class GameObject;
class Transform;
}  // namespace engine
class cEffect;

class cEffectsPool {
public:
    eEffectsType m_EffectsType = eEffectsType::NONE;
    std::shared_ptr<const nlohmann::json> m_Prefab;  // the template's object tree
    std::string m_PrefabName;
    int m_nPoolCount = 0;
    std::vector<engine::ObjectRef<cEffect>> m_Pool;  // idle effects (a stack)
    std::vector<engine::ObjectRef<cEffect>> m_List;  // the effects made at load
    engine::ObjectRef<engine::GameObject> m_Parent;  // the holder object
    engine::Vector3 m_InitialPosition{};
    engine::Quaternion m_InitialRotation = engine::Quaternion::identity();
    int m_nSerial = 0;  // this build of the pool, recorded on the effects it makes
    bool m_bLowQuality = false;

    cEffectsPool(eEffectsType type, std::shared_ptr<const nlohmann::json> prefab, std::string prefabName, int count);

    void Init(engine::Transform& parent);
    // The next idle effect, made active; a new one when none is idle.
    cEffect* GetFromPool();
    void ReturnToPool(cEffect& effect);
    void DestroyPoolContents();
    cEffect* Make();
};
