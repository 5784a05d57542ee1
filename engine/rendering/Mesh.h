#pragma once
// A mesh, headless: its name is all there is. Meshes are shared by name (one object per name).
#include <memory>
#include <string>

#include "engine/objects/FieldTable.h"

namespace engine {

class Mesh {
public:
    explicit Mesh(std::string name) : m_Name(std::move(name)) {}
    const std::string& name() const { return m_Name; }
    static std::shared_ptr<Mesh> Named(const std::string& name);

private:
    std::string m_Name;
};

// A mesh field is written as the mesh's name.
template <>
struct JsonField<std::shared_ptr<Mesh>> {
    static bool Read(const nlohmann::json& j, std::shared_ptr<Mesh>& out, std::string& err) {
        if (!j.is_string()) {
            err = "expected a mesh name";
            return false;
        }
        out = Mesh::Named(j.get<std::string>());
        return true;
    }
};

}  // namespace engine
