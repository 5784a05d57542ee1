/*
 * Builds the list of a scene's roots in order, leaving out those already marked for destruction.
 */
#include "engine/objects/Scene.h"

#include "engine/objects/GameObject.h"

namespace engine {

std::vector<GameObject*> Scene::GetRootGameObjects() const {
    std::vector<GameObject*> out;
    for (GameObject* g : m_Roots)
        if (!g->IsDestroyRequested()) out.push_back(g);
    return out;
}

}  // namespace engine
