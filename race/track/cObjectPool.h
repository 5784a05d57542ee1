#pragma once
// The pool of one kind of track object on one island: instances created up front from the
// object template under a holder object, lent out and taken back. A pool that runs dry grows by
// one instance per request. Every instance remembers the pool (and the build of it) that lent it;
// rebuilding the pool (a quality change) starts a new build, so objects lent from the old one are
// destroyed when they come back instead of joining the new stack.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/objects/Object.h"
#include "engine/utilities/Math.h"
#include "race/track/eObjectTypes.h"

namespace engine {
class GameObject;
class Transform;
}  // namespace engine
class cSpawnableObject;

class cObjectPool : public std::enable_shared_from_this<cObjectPool> {
public:
    // `prefab` is the object template read from `prefabPath`; `count` instances are made up front.
    cObjectPool(std::string prefabPath, std::shared_ptr<const nlohmann::json> prefab, int count);

    eObjectTypes m_ObjectType = eObjectTypes::SELECT;  // taken from the template
    std::string m_PrefabPath;
    std::shared_ptr<const nlohmann::json> m_Prefab;
    int m_nPoolCount = 0;
    std::vector<engine::ObjectRef<cSpawnableObject>> m_Pool;  // the parked objects, top at the back
    std::vector<engine::ObjectRef<cSpawnableObject>> m_List;  // the objects created up front
    engine::ObjectRef<engine::GameObject> m_Parent;           // the holder
    engine::Vector3 m_Position;                               // where parked objects wait

    // Creates the holder "<TYPE> Holder" under `parent` and the up-front instances, parked; a pool
    // built before is destroyed first (its template kept), which rebuilds it. False (and a log
    // line) when the template does not make a track object.
    bool Init(engine::Transform* parent);
    // A parked object, activated; a new instance when none is parked (null only when the template
    // cannot be built).
    cSpawnableObject* GetFromPool();
    // Parks an object lent by this build of the pool: back on the stack, deactivated, at m_Position.
    void ReturnToPool(cSpawnableObject* obj);
    // Drops the template and destroys the parked objects and the holder.
    void DestroyPoolContents();

    // The low-quality mode a grown instance is given.
    bool m_bLowQuality = false;

    std::uint32_t Generation() const { return m_nGeneration; }
    // Objects lent and not yet returned.
    int LentCount() const { return m_nLent; }
    // Parked objects.
    int ParkedCount() const { return static_cast<int>(m_Pool.size()); }

private:
    cSpawnableObject* CreateInstance();
    // Parked objects and the holder destroyed; objects still lent move out of the holder and stay
    // in the world until they come back (and are destroyed then). A new build starts.
    void DestroyContents();
    std::uint32_t m_nGeneration = 0;
    int m_nLent = 0;
};
