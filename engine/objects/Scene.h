#pragma once
// A loaded scene: the root objects it owns.
#include <memory>
#include <string>
#include <vector>

namespace engine {

class GameObject;

class Scene {
public:
    explicit Scene(std::string name) : m_Name(std::move(name)) {}
    const std::string& name() const { return m_Name; }
    std::vector<GameObject*> GetRootGameObjects() const;
    bool isLoaded() const { return m_Loaded; }

private:
    friend class World;
    friend class GameObject;
    std::string m_Name;
    bool m_Loaded = false;
    std::vector<GameObject*> m_Roots;  // in order; the World owns every object
};

}  // namespace engine
