/*
 * Reads a JSON resource into a settings value that starts from the built-in defaults, so a bad
 * entry costs a log line and is skipped while the rest applies. One loop takes the plain settings
 * and reports unknown keys. The layer matrix follows in two passes, the meetOnly rows and then the
 * ignore pairs, both written through SetMeets. Reader does the checking and logging for the
 * passes, and its callers decide what to skip.
 */
#include "engine/physics/PhysicsSettings.h"

#include <cmath>

#include "engine/objects/Resources.h"
#include "engine/objects/World.h"
#include "engine/utilities/Log.h"

namespace engine {

// Sets bit b of row a and bit a of row b, so the matrix stays symmetric and either order of a pair
// gives the same answer. Layers outside 0 to 31 return silently, as they would break the index and
// the shift.
void PhysicsSettings::SetMeets(int a, int b, bool meet) {
    if (a < 0 || a > 31 || b < 0 || b > 31) return;
    auto set = [&](int x, int y) {
        if (meet) meets[static_cast<size_t>(x)] |= 1u << y;
        else meets[static_cast<size_t>(x)] &= ~(1u << y);
    };
    set(a, b);
    set(b, a);
}

namespace {

struct Reader {
    const std::string& file;
    void Error(const std::string& where, const std::string& what) const {
        Log::Error("Physics settings '" + file + "': " + where + ": " + what);
    }
    // Returns -1 for a non-string as well as for an unknown name, already logged, so callers only
    // test the sign.
    int Layer(const nlohmann::json& j, const std::string& where) const {
        if (!j.is_string()) {
            Error(where, "a layer is named by a string");
            return -1;
        }
        int layer = World::Get().NameToLayer(j.get<std::string>());
        if (layer < 0) Error(where, "unknown layer '" + j.get<std::string>() + "'");
        return layer;
    }
    bool Number(const nlohmann::json& j, const std::string& where, float& out) const {
        // The type test must come first: get<double> throws on a value that is not a number.
        if (!j.is_number() || !std::isfinite(j.get<double>())) {
            Error(where, "expected a finite number");
            return false;
        }
        out = j.get<float>();
        return true;
    }
};

}  // namespace

PhysicsSettings PhysicsSettings::Load(const std::string& resourcePath) {
    PhysicsSettings s;
    if (!Resources::Exists(resourcePath)) {
        Log::Error("Physics settings '" + resourcePath + "' are missing; the built-in values apply");
        return s;
    }
    auto doc = Resources::LoadJson(resourcePath);
    Reader r{resourcePath};
    if (!doc || !doc->is_object()) {
        r.Error("the document", "must be an object");
        return s;
    }
    for (auto& [key, value] : doc->items()) {
        if (key == "gravity") {
            Vector3 g;
            bool ok = value.is_array() && value.size() == 3;
            // Fills a local vector and stops at the first bad number, so gravity is replaced whole
            // or not at all.
            for (size_t i = 0; ok && i < 3; ++i) ok = r.Number(value[i], "gravity", (&g.x)[i]);
            if (ok) s.gravity = g;
            else if (!value.is_array() || value.size() != 3) r.Error("gravity", "expected three numbers");
        } else if (key == "queriesHitTriggers") {
            if (value.is_boolean()) s.queriesHitTriggers = value.get<bool>();
            else r.Error(key, "expected true or false");
        } else if (key == "friction" || key == "bounciness") {
            float v = 0;
            if (!r.Number(value, key, v)) continue;
            if (v < 0) {
                r.Error(key, "must not be negative");
                continue;
            }
            (key == "friction" ? s.friction : s.bounciness) = v;
        }
        else if (key != "meetOnly" && key != "ignore") r.Error(key, "unknown setting");
    }
    // Handled after the loop so that ignore pairs are applied on top of these rows, whatever the
    // order of keys in the file.
    if (doc->contains("meetOnly")) {
        const auto& only = (*doc)["meetOnly"];
        if (!only.is_object()) r.Error("meetOnly", "expected an object of layer names to lists of layer names");
        else
            for (auto& [name, list] : only.items()) {
                const std::string where = "meetOnly." + name;
                int layer = r.Layer(nlohmann::json(name), where);
                if (layer < 0) continue;
                if (!list.is_array()) {
                    r.Error(where, "expected a list of layer names");
                    continue;
                }
                uint32_t row = 0;
                for (const auto& other : list)
                    if (int b = r.Layer(other, where); b >= 0) row |= 1u << b;
                // Writes all 32 pairs, clearing those not listed: a list naming only layer 5 gives
                // row 32, and only b = 5 yields 1. An empty list meets nothing. Since SetMeets
                // also changes the other layer's row, the later of two rows decides their shared
                // pair.
                for (int b = 0; b < 32; ++b) s.SetMeets(layer, b, (row >> b) & 1u);
            }
    }
    if (doc->contains("ignore")) {
        const auto& pairs = (*doc)["ignore"];
        if (!pairs.is_array()) r.Error("ignore", "expected a list of layer pairs");
        else
            for (size_t i = 0; i < pairs.size(); ++i) {
                const std::string where = "ignore[" + std::to_string(i) + "]";
                const auto& pair = pairs[i];
                if (!pair.is_array() || pair.size() != 2) {
                    r.Error(where, "expected two layer names");
                    continue;
                }
                int a = r.Layer(pair[0], where), b = r.Layer(pair[1], where);
                // Naming one layer twice is valid and stops that layer from meeting itself.
                if (a >= 0 && b >= 0) s.SetMeets(a, b, false);
            }
    }
    return s;
}

}  // namespace engine
