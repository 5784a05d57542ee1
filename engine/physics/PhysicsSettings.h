#pragma once
// The physics settings: gravity, the layer matrix, query defaults and surface values.
// Read from a JSON resource of this form (every key optional):
//
//   {
//     "gravity": [0, -9.81, 0],
//     "queriesHitTriggers": false,
//     "friction": 0, "bounciness": 0,
//     "meetOnly": {"PlayerFloor": ["Player"]},      // the layer meets these layers and no other
//     "ignore": [["Player", "AI_Player"]]           // these two layers pass through each other
//   }
//
// Layers are named as in the engine's layer table. Every layer meets every layer unless
// "meetOnly" or "ignore" says otherwise ("meetOnly" applies first).
#include <array>
#include <cstdint>
#include <string>

#include "engine/utilities/Math.h"

namespace engine {

struct PhysicsSettings {
    Vector3 gravity{0.0f, -9.81f, 0.0f};
    bool queriesHitTriggers = false;
    float friction = 0.0f;
    float bounciness = 0.0f;
    std::array<uint32_t, 32> meets;  // bit b of meets[a]: layers a and b meet

    PhysicsSettings() { meets.fill(0xFFFFFFFFu); }

    // Reads the resource; each bad entry is an error line naming the file and the entry and is
    // left out, the rest applies. A missing file is an error line and gives the values above.
    static PhysicsSettings Load(const std::string& resourcePath);

    bool Meets(int a, int b) const { return (meets[static_cast<size_t>(a)] >> b) & 1u; }
    void SetMeets(int a, int b, bool meet);
};

}  // namespace engine
