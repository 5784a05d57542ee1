/*
 * Builds a tree of game objects from a JSON description. BuildNode makes one object, from the
 * template that "prefab" names or as a new empty one; ApplyNode then lays the node's own members
 * over it, overrides or adds components, and calls BuildNode for the children. The template is
 * applied first, so the node that refers to it wins. Problems passed to Fail are logged with their
 * source and place, and building goes on with the rest. Build leaves World::EndBuild to its
 * caller, while Instantiate calls it.
 */
#include "engine/objects/Prefab.h"

#include <algorithm>
#include <array>
#include <string_view>
#include <unordered_map>

#include "engine/objects/ComponentType.h"
#include "engine/objects/GameObject.h"
#include "engine/objects/Resources.h"
#include "engine/objects/World.h"
#include "engine/utilities/Log.h"

namespace engine {

namespace {

// source prefixes the log lines; depth counts the template references followed so far, not the
// levels of children.
struct BuildContext {
    std::string source;
    int depth = 0;
};

void Fail(const BuildContext& ctx, const GameObject* g, const std::string& what) {
    Log::Error(ctx.source + ": " + (g ? g->transform().Path() + ": " : std::string()) + what);
}

void Warn(const BuildContext& ctx, const GameObject* g, const std::string& what) {
    Log::Warning(ctx.source + ": " + (g ? g->transform().Path() + ": " : std::string()) + what);
}

// The members of an entry (a JSON object) that `known` names, at their places in it (null where
// absent), found in one pass over the entry; any other member is reported (a misspelt one would be
// ignored). `what()` names the entry for the report.
template <size_t N, class What>
std::array<const nlohmann::json*, N> KnownMembers(const BuildContext& ctx, const GameObject* g, const nlohmann::json& entry,
                                                  const std::array<std::string_view, N>& known, const What& what) {
    // The pointers lead into the entry itself, so they are valid only as long as the document is.
    // The entry must be a JSON object, because key() throws on an array's iterator.
    std::array<const nlohmann::json*, N> found{};
    for (auto it = entry.begin(); it != entry.end(); ++it) {
        const auto at = std::find(known.begin(), known.end(), it.key());
        if (at == known.end()) Warn(ctx, g, what() + " has an unknown member '" + it.key() + "', which is ignored");
        else found[static_cast<size_t>(at - known.begin())] = &it.value();
    }
    return found;
}

// The enumerators index kObjectMemberNames, so both lists must keep the same order; the last one
// is the count. "prefab" is listed although BuildNode handles it, since it would otherwise be
// reported as unknown.
enum ObjectMember { kName, kActive, kTag, kLayer, kPosition, kRotation, kScale, kComponents, kChildren, kPrefab, kObjectMembers };
constexpr std::array<std::string_view, kObjectMembers> kObjectMemberNames{
    "name", "active", "tag", "layer", "position", "rotation", "scale", "components", "children", "prefab"};
enum ComponentMember { kType, kEnabled, kFields, kComponentMembers };
constexpr std::array<std::string_view, kComponentMembers> kComponentMemberNames{"type", "enabled", "fields"};

// The member `key` of an entry (a JSON object), or null: one look-up where `contains` and `[]`
// took two.
const nlohmann::json* Member(const nlohmann::json& entry, std::string_view key) {
    const auto it = entry.find(key);
    return it == entry.end() ? nullptr : &*it;
}

void ApplyFields(const BuildContext& ctx, GameObject& g, Component& c, const nlohmann::json& fields) {
    if (!fields.is_object()) {
        Fail(ctx, &g, c.TypeName() + ": \"fields\" must be an object");
        return;
    }
    const ComponentType* type = c.Type();
    // Fields are set in sorted key order, not in the order written, because the JSON object is an
    // ordered map. A setter must therefore not count on another field having been read first. A
    // bad field is logged and the remaining ones are still set.
    for (auto& [key, value] : fields.items()) {
        auto it = type->fields.find(key);
        if (it == type->fields.end()) {
            Fail(ctx, &g, c.TypeName() + " has no field '" + key + "'");
            continue;
        }
        std::string err;
        if (!it->second(c, value, err)) Fail(ctx, &g, c.TypeName() + "." + key + ": " + err);
    }
}

void ApplyNode(const BuildContext& ctx, GameObject& g, const nlohmann::json& node);

GameObject* BuildNode(BuildContext& ctx, const nlohmann::json& node, Transform* parent, bool root) {
    if (!node.is_object()) {
        Fail(ctx, parent ? &parent->gameObject() : nullptr, "an object entry must be a JSON object");
        return nullptr;
    }
    // Ends templates that refer to themselves. The reference at depth 64 gets null back from depth
    // 65, so that node falls through to a plain new object, and the nodes of the outer levels are
    // then applied to it on the way back.
    if (ctx.depth > 64) {
        Fail(ctx, nullptr, "templates nest deeper than 64 levels");
        return nullptr;
    }
    GameObject* g = nullptr;
    if (const nlohmann::json* prefab = Member(node, "prefab")) {
        const auto& ref = *prefab;
        const GameObject* at = parent ? &parent->gameObject() : nullptr;
        auto base = ref.is_string()
                        ? Resources::LoadRequiredJson(ref.get<std::string>(), ctx.source + (at ? ": " + at->transform().Path() : ""))
                        : nullptr;
        if (!base) {
            if (!ref.is_string()) Fail(ctx, at, "\"prefab\" must name a template");
        } else {
            // Messages from inside the template name the template, while those about this node's
            // overrides keep the outer source. root is passed on unchanged, since the template's
            // top object becomes this node's object.
            BuildContext inner{ref.get<std::string>(), ctx.depth + 1};
            g = BuildNode(inner, *base, parent, root);
        }
    }
    // Also reached when the template could not be built, so the node still yields an object with
    // its own components and children.
    if (!g) {
        const nlohmann::json* name = Member(node, "name");
        g = World::Get().CreateObject(name && name->is_string() ? name->get<std::string>() : "GameObject", parent, root);
    }
    ApplyNode(ctx, *g, node);
    return g;
}

void ApplyNode(const BuildContext& ctx, GameObject& g, const nlohmann::json& node) {
    std::string err;
    const auto members = KnownMembers(ctx, &g, node, kObjectMemberNames, [] { return std::string("the object entry"); });
    if (const nlohmann::json* name = members[kName]; name && name->is_string()) g.setName(name->get<std::string>());
    if (const nlohmann::json* member = members[kActive]) {
        bool active = true;
        // While the World reports the object as being built, RefreshActiveState keeps it inactive,
        // so this call just records the flag.
        if (JsonField<bool>::Read(*member, active, err)) g.SetActive(active);
        else Fail(ctx, &g, "active: " + err);
    }
    if (const nlohmann::json* tag = members[kTag]) {
        if (tag->is_string()) g.setTag(tag->get<std::string>());
        else Fail(ctx, &g, "tag must be a string");
    }
    if (const nlohmann::json* member = members[kLayer]) {
        const auto& l = *member;
        // A value that is neither a string nor an integer becomes -1 and fails the same range test
        // as an unknown name. Valid layers are 0 to 31.
        int layer = l.is_string() ? World::Get().NameToLayer(l.get<std::string>()) : (l.is_number_integer() ? l.get<int>() : -1);
        if (layer < 0 || layer > 31) Fail(ctx, &g, "unknown layer " + l.dump());
        else g.setLayer(layer);
    }
    Vector3 v;
    if (const nlohmann::json* member = members[kPosition]) {
        if (JsonField<Vector3>::Read(*member, v, err)) g.transform().setLocalPosition(v);
        else Fail(ctx, &g, "position: " + err);
    }
    if (const nlohmann::json* member = members[kRotation]) {
        if (JsonField<Vector3>::Read(*member, v, err)) g.transform().setLocalEulerAngles(v);
        else Fail(ctx, &g, "rotation: " + err);
    }
    if (const nlohmann::json* member = members[kScale]) {
        if (JsonField<Vector3>::Read(*member, v, err)) g.transform().setLocalScale(v);
        else Fail(ctx, &g, "scale: " + err);
    }
    if (const nlohmann::json* components = members[kComponents]) {
        const auto& list = *components;
        if (!list.is_array()) {
            Fail(ctx, &g, "\"components\" must be an array");
        } else {
            // The n-th entry of a type overrides the n-th component of that type the object
            // already has (from its template); further entries add components.
            std::unordered_map<const ComponentType*, size_t> seen;
            for (const auto& entry : list) {
                const nlohmann::json* typeMember = entry.is_object() ? Member(entry, "type") : nullptr;
                if (!typeMember || !typeMember->is_string()) {
                    Fail(ctx, &g, "a component entry needs a \"type\" name");
                    continue;
                }
                const std::string& typeName = typeMember->get_ref<const std::string&>();
                const ComponentType* type = ComponentRegistry::Find(typeName);
                if (!type || !type->create) {
                    Fail(ctx, &g, "unknown component type '" + typeName + "'");
                    continue;
                }
                Component* c = nullptr;
                // skip is the number of earlier entries of this type. With two such components
                // from the template, entry one has skip 0 and takes the first; entry two has skip
                // 1, which the first component lowers to 0, and takes the second; entry three has
                // skip 2, runs past both and adds a component. Components added here count as
                // existing for later entries, so the numbering stays in step.
                size_t skip = seen[type]++;
                for (auto& existing : g.components())
                    if (existing->Type() == type && skip-- == 0) { c = existing.get(); break; }
                if (!c) c = g.AddComponent(*type, type->create());
                if (!c) continue;
                const auto known =
                    KnownMembers(ctx, &g, entry, kComponentMemberNames, [&] { return "the " + typeName + " entry"; });
                if (const nlohmann::json* enabled = known[kEnabled]) {
                    // Stricter than "active" above, which goes through JsonField<bool> and also
                    // takes whole numbers.
                    if (enabled->is_boolean()) c->SetEnabled(enabled->get<bool>());
                    else Fail(ctx, &g, typeName + ": \"enabled\" must be true or false");
                }
                if (const nlohmann::json* fields = known[kFields]) ApplyFields(ctx, g, *c, *fields);
            }
        }
    }
    if (const nlohmann::json* children = members[kChildren]) {
        const auto& list = *children;
        if (!list.is_array()) {
            Fail(ctx, &g, "\"children\" must be an array");
        } else {
            BuildContext inner = ctx;
            // Each entry creates a new object, after any children the template brought; they are
            // not matched by name. An entry that is not a JSON object is logged and skipped alone.
            // The context is copied because BuildNode takes it as non-const.
            for (const auto& child : list) BuildNode(inner, child, &g.transform(), false);
        }
    }
}

}  // namespace

GameObject* Prefab::Build(const nlohmann::json& tree, Transform* parent, const std::string& sourceName) {
    BuildContext ctx{sourceName, 0};
    return BuildNode(ctx, tree, parent, true);
}

GameObject* Prefab::Instantiate(const nlohmann::json& tree, Transform* parent, const std::string& sourceName) {
    GameObject* g = Build(tree, parent, sourceName);
    // Runs after the whole tree has its fields and children. The result is null only when the top
    // of the tree is not a JSON object, and then there is nothing to end.
    if (g) World::Get().EndBuild(*g);
    return g;
}

GameObject* Prefab::Instantiate(const std::string& path, Transform* parent) {
    auto doc = Resources::LoadRequiredJson(path);
    if (!doc) return nullptr;
    return Instantiate(*doc, parent, path);
}

}  // namespace engine
