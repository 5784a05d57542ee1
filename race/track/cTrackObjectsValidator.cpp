/*
 * Walks the JSON templates of the track object kinds and collects messages for unmet requirements.
 * Validate loads a template, picks the checks by the kind's name or value, and uses the small
 * helpers to find nodes, components and fields in it. The node and component helpers return
 * pointers into the loaded document, or null when nothing matches, so they must not outlive it.
 * After the kinds come the jigsaw resources and the tuning table.
 */
#include "race/track/cTrackObjectsValidator.h"

#include <nlohmann/json.hpp>

#include "data/tuning/cTweakablesManager.h"
#include "engine/objects/Resources.h"
#include "race/objects/cJellyfish.h"
#include "race/track/eObjectTypes.h"

namespace {

using Json = nlohmann::json;

// Looks only at the node's own list, not at its children, and gives the first match. The contains
// test must come first, because indexing a const Json by an absent key is undefined.
const Json* Component(const Json& node, const std::string& type) {
    if (!node.contains("components")) return nullptr;
    for (const Json& c : node["components"])
        if (c.value("type", "") == type) return &c;
    return nullptr;
}

// Resolves a slash-separated path one level per turn. For "Ride/Player" the first turn takes
// "Ride" and moves start to 5; the second finds no further slash, takes "Player" and breaks. A
// step without a match ends the search with null, and among siblings of one name the last is
// taken.
const Json* Child(const Json& node, const std::string& path) {
    const Json* at = &node;
    size_t start = 0;
    while (start <= path.size()) {
        const size_t slash = path.find('/', start);
        const std::string name = path.substr(start, slash == std::string::npos ? std::string::npos : slash - start);
        const Json* next = nullptr;
        if (at->contains("children"))
            for (const Json& c : (*at)["children"])
                if (c.value("name", "") == name) next = &c;
        if (!next) return nullptr;
        at = next;
        if (slash == std::string::npos) break;
        start = slash + 1;
    }
    return at;
}

// The first node (depth first) carrying a component of the type.
const Json* WithComponent(const Json& node, const std::string& type) {
    if (Component(node, type)) return &node;
    if (node.contains("children"))
        for (const Json& c : node["children"])
            if (const Json* found = WithComponent(c, type)) return found;
    return nullptr;
}

// The first node (depth first) with the tag.
const Json* WithTag(const Json& node, const std::string& tag) {
    if (node.value("tag", "") == tag) return &node;
    if (node.contains("children"))
        for (const Json& c : node["children"])
            if (const Json* found = WithTag(c, tag)) return found;
    return nullptr;
}

// An absent fields object and an absent name both read as an empty string, so callers need only
// one test.
std::string Field(const Json& component, const std::string& name) {
    return component.contains("fields") ? component["fields"].value(name, "") : "";
}

// Paths in the fields are resolved from the node that carries the owner, not from the template's
// root. Without an owner there is nothing to resolve, so one message replaces those about the
// fields.
void CheckRides(const std::string& kind, const Json& root, const std::string& owner, const std::string& ride,
                const char* (&fields)[3], std::vector<std::string>& problems) {
    const Json* node = WithComponent(root, owner);
    if (!node) {
        problems.push_back(kind + " has no " + owner);
        return;
    }
    // Cannot be null here: WithComponent returned this node because it has the component.
    const Json& component = *Component(*node, owner);
    for (const char* field : fields) {
        const std::string path = Field(component, field);
        const Json* child = path.empty() ? nullptr : Child(*node, path);
        // The null test comes first, as the later ones dereference child. The target counts as
        // present when the child has a children key.
        if (!child || !Component(*child, ride) || !Component(*child, "Animation") || !child->contains("children"))
            problems.push_back(kind + ": " + field + " names no child with an Animation, a " + ride + " and a target");
    }
}

}  // namespace

std::vector<std::string> cTrackObjectsValidator::Validate(const cTweakablesManager* tuning) {
    std::vector<std::string> problems;
    // Starts at 1 because value 0, SELECT, is not an object.
    for (int t = 1; t < ObjectTypes::COUNT; ++t) {
        const auto type = static_cast<eObjectTypes>(t);
        const std::string kind = ObjectTypes::Name(type);
        // PICKUP_GOLD_COIN_01 has value 12 and is shared, so it loads from Spawnables/Pickups/;
        // BARREL_01 loads from Spawnables/Kinds/.
        const std::string path = (ObjectTypes::IsShared(type) ? "Spawnables/Pickups/" : "Spawnables/Kinds/") + kind;
        std::shared_ptr<const Json> doc = engine::Resources::LoadJson(path);
        if (!doc) continue;  // the content validator names missing templates
        const Json& root = *doc;
        if (kind.starts_with("PINBALL_BUMPER")) {
            static const char* fields[3] = {"m_PlayerPinballBumperAnimation", "m_AI1PinballBumperAnimation", "m_AI2PinballBumperAnimation"};
            CheckRides(kind, root, "cPinballBumper", "cPinballBumperAnimation", fields, problems);
        } else if (kind.starts_with("WATERSLIDE")) {
            static const char* fields[3] = {"m_PlayerWaterslideAnimation", "m_AI1WaterslideAnimation", "m_AI2WaterslideAnimation"};
            CheckRides(kind, root, "cWaterslide", "cWaterslideAnimation", fields, problems);
        } else if (type == eObjectTypes::ENVIRONMENT_TUNNEL_01) {
            if (!WithTag(root, "Collision_IslandTransition_01") || !WithTag(root, "Collision_IslandTransition_02"))
                problems.push_back(kind + " lacks an island-change trigger (Collision_IslandTransition_01 and _02)");
            if (!WithComponent(root, "cBossTransitionTunnelFade")) problems.push_back(kind + " has no tunnel fade plane");
        } else if (type == eObjectTypes::TRAMPOLINE_01) {
            const Json* approach = WithTag(root, "Collision_ApproachingTrampoline");
            // The collider must sit on the first tagged node itself; one on a child of it does not
            // count.
            if (!approach || !Component(*approach, "BoxCollider"))
                problems.push_back(kind + " has no approach volume (Collision_ApproachingTrampoline with a collider)");
        } else if (type == eObjectTypes::START_LINE_01) {
            const Json* node = WithComponent(root, "cStartLine");
            const Json* renderer = node ? Component(*node, "MeshRenderer") : nullptr;
            // A missing cStartLine, renderer or materials field ends as an empty array, so the
            // size test below reports those cases too.
            const Json materials = renderer && renderer->contains("fields") ? (*renderer)["fields"].value("m_Materials", Json::array()) : Json::array();
            if (materials.size() < 2) problems.push_back(kind + ": the start line's renderer needs its flag as a second material");
            for (const Json& m : materials)
                if (!m.is_string() || !engine::Resources::Exists("Materials/" + m.get<std::string>()))
                    problems.push_back(kind + ": the material " + m.dump() + " is missing");
        }
    }
    for (const char* piece : {"Tessar/FBX/Jigsaw_A", "Tessar/FBX/Jigsaw_B", "Tessar/FBX/Jigsaw_C", "Tessar/FBX/Jigsaw_D",
                              "Tessar/FBX/Materials/Jigsaw_A"})
        if (!engine::Resources::Exists(piece)) problems.push_back(std::string("the jigsaw piece resource ") + piece + " is missing");
    if (tuning) {
        const engine::Vector2 range = tuning->m_JellyfishWobbleTimeRange;
        // Equal ends pass the second test; (3, 2) fails it because its upper end is below its
        // lower.
        if (range.x < cJellyfish::MIN_WOBBLE_TIME || range.y < range.x)
            problems.push_back("the jellyfish wobble range (" + std::to_string(range.x) + ", " + std::to_string(range.y) +
                               ") is no range of wobbles of at least " + std::to_string(cJellyfish::MIN_WOBBLE_TIME) + " s");
        if (tuning->m_JellyfishMovement.length() == 0) problems.push_back("the jellyfish movement curve has no keys");
    }
    return problems;
}
