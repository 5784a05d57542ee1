#pragma once
// A reference from one object of a template to another, written in the template as a
// path of names and resolved on first use:
//   "Fill Area/Fill"   a descendant of the object that holds the field
//   "../Label"         ".." steps to the parent
//   "/Content/Bar"     from the root of the tree the object belongs to
//   ""                 no link
// For a component type the link names the first such component on the object found.
#include <string>

#include <nlohmann/json.hpp>

#include "engine/objects/FieldTable.h"
#include "engine/objects/GameObject.h"
#include "engine/objects/Object.h"

namespace engine::ui {

// The object at `path` seen from `from`; null when the path leads nowhere.
GameObject* FindByPath(GameObject& from, const std::string& path);

template <class T>
class ObjectLink {
public:
    ObjectLink() = default;
    explicit ObjectLink(std::string path) : m_Path(std::move(path)) {}
    ObjectLink(T* target) : m_Ref(target), m_Resolved(target != nullptr) {}  // NOLINT: set from code

    const std::string& path() const { return m_Path; }
    bool HasPath() const { return !m_Path.empty(); }

    // The target, looked up from `from` the first time; later calls return the stored handle
    // (null once the target was destroyed).
    T* Get(GameObject& from) {
        if (!m_Resolved) {
            m_Resolved = true;
            if (!m_Path.empty()) {
                if (GameObject* g = FindByPath(from, m_Path)) {
                    if constexpr (std::is_same_v<T, GameObject>) m_Ref = g;
                    else m_Ref = g->GetComponent<T>();
                }
            }
        }
        return m_Ref.get();
    }
    // The stored target without a look-up (null before the first Get).
    T* get() const { return m_Ref.get(); }
    void Set(T* target) {
        m_Ref = target;
        m_Resolved = true;
    }

private:
    std::string m_Path;
    ObjectRef<T> m_Ref;
    bool m_Resolved = false;
};

}  // namespace engine::ui

namespace engine {
template <class T>
struct JsonField<ui::ObjectLink<T>> {
    static bool Read(const nlohmann::json& j, ui::ObjectLink<T>& out, std::string& err) {
        if (j.is_null()) { out = ui::ObjectLink<T>(); return true; }
        if (!j.is_string()) { err = "expected a path of object names"; return false; }
        out = ui::ObjectLink<T>(j.get<std::string>());
        return true;
    }
};
}  // namespace engine
