/*
 * Makes the single instance on demand, drops it at a world reset, and maintains its table of Java
 * objects. Entries come from constructing a named class or from a getter on the activity; both
 * share one set of ids, so either route finds what the other stored.
 */
#include "platform/sdk/AndroidPluginManager.h"

#include <memory>

#include "engine/java/JavaRuntime.h"
#include "engine/objects/World.h"

namespace Velmora::Sdk {
namespace {

std::unique_ptr<AndroidPluginManager>& Current() {
    static std::unique_ptr<AndroidPluginManager> instance;
    return instance;
}

// Exists only to register the hook during static initialisation. A reference from Instance() must
// not be kept across a reset.
[[maybe_unused]] const bool g_NewLaunchAtReset = [] {
    engine::World::Get().AddServiceHook(engine::FramePhase::WorldReset, [] { Current().reset(); });
    return true;
}();

}  // namespace

AndroidPluginManager::AndroidPluginManager()
    : ActivityClass(engine::JavaRuntime::PlayerClassName),
      ActivityObject(ActivityClass.GetStatic<engine::JavaObject>("currentActivity")) {}

AndroidPluginManager& AndroidPluginManager::Instance() {
    std::unique_ptr<AndroidPluginManager>& instance = Current();
    if (!instance) instance.reset(new AndroidPluginManager());
    return *instance;
}

void AndroidPluginManager::AddNewObject(const std::string& objectID) {
    // Checked first, so a refused id never runs the Java constructor.
    if (ObjectList.contains(objectID))
        throw std::invalid_argument("AndroidPluginManager: an object is stored under " + objectID + " already");
    ObjectList.emplace(objectID, engine::JavaClass(objectID).New());
}

void AndroidPluginManager::RemoveObject(const std::string& objectID) { ObjectList.erase(objectID); }

// The getter runs once per id until RemoveObject; later calls reuse its object.
const engine::JavaObject& AndroidPluginManager::ActivityRef(const std::string& activityGetterAndObjectId) {
    auto it = ObjectList.find(activityGetterAndObjectId);
    if (it == ObjectList.end())
        it = ObjectList.emplace(activityGetterAndObjectId, ActivityObject.Call<engine::JavaObject>(activityGetterAndObjectId)).first;
    return it->second;
}

}  // namespace Velmora::Sdk
