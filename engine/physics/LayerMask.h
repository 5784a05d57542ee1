#pragma once
// Layer bit masks for queries: bit n stands for layer n of the engine's layer table.
#include <initializer_list>
#include <string>

namespace engine {

class LayerMask {
public:
    // The mask of the named layers; an unknown name is an error line and adds nothing.
    static int GetMask(std::initializer_list<std::string> names);
    static int NameToLayer(const std::string& name);  // -1 when unknown
    static std::string LayerToName(int layer);
    static constexpr int Bit(int layer) { return layer >= 0 && layer < 32 ? static_cast<int>(1u << layer) : 0; }
};

}  // namespace engine
