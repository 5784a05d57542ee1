#pragma once
// Shaders, shader property ids and the global shader values. Headless a shader is its name; a
// property id is a stable number per property name (the same for the whole run), and the global
// values are kept where materials and tests read them (cleared by a world reset).
#include <memory>
#include <string>

#include "engine/utilities/Math.h"

namespace engine {

class Shader {
public:
    explicit Shader(std::string name) : m_Name(std::move(name)) {}
    const std::string& name() const { return m_Name; }

    // The shader of that name (one object per name).
    static std::shared_ptr<Shader> Find(const std::string& name);

    static int PropertyToID(const std::string& propertyName);
    static const std::string& PropertyName(int id);  // "" for an unknown id

    static void SetGlobalFloat(int id, float value);
    static float GetGlobalFloat(int id);  // 0 when never set
    static void SetGlobalVector(int id, Vector4 value);
    static Vector4 GetGlobalVector(int id);
    static void ClearGlobals();

private:
    std::string m_Name;
};

}  // namespace engine
