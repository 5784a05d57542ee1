/*
 * Checks rider and jetski templates as parsed JSON, without building any object, and returns the
 * problems as readable lines; an empty list means none were found. Validate walks both lists and
 * hands each entry to ValidateCharacter or ValidateJetski. The helpers rely on one node layout:
 * "components" and "children" arrays, with a rider's links kept in its component's "fields" as
 * slash-separated child names below the root. A template that cannot be read ends its own check at
 * once, while most later findings are gathered so that one run reports them together.
 */
#include "progression/characters/cCharacterContentValidator.h"

#include <set>

#include <nlohmann/json.hpp>

#include "engine/objects/Resources.h"
#include "engine/utilities/EnumNames.h"
#include "presentation/jetski/cJetski.h"

namespace {

using json = nlohmann::json;

// The first match wins. The pointer leads into the caller's document and is good only while that
// document lives. A node without a "components" array is treated as having no components.
const json* ComponentOf(const json& node, const std::string& type) {
    auto list = node.find("components");
    if (list == node.end() || !list->is_array()) return nullptr;
    for (const json& c : *list)
        if (c.is_object() && c.value("type", "") == type) return &c;
    return nullptr;
}

// Looks at direct children only; AtPath goes deeper by calling it once for each name.
const json* Child(const json& node, const std::string& name) {
    auto list = node.find("children");
    if (list == node.end() || !list->is_array()) return nullptr;
    for (const json& c : *list)
        if (c.is_object() && c.value("name", "") == name) return &c;
    return nullptr;
}

// The object at a path of child names below `root` ("Rig/LeftEyeTarget"); null when there is none.
const json* AtPath(const json& root, const std::string& path) {
    const json* at = &root;
    size_t start = 0;
    // For "Rig/LeftEyeTarget" the first round finds the slash at 3, steps into "Rig" and sets
    // start to 4; the second finds no slash, looks up the rest and stops. An empty path would
    // search for a child with an empty name rather than give the root, so callers test for empty
    // first.
    while (at && start <= path.size()) {
        const size_t end = path.find('/', start);
        at = Child(*at, path.substr(start, end == std::string::npos ? std::string::npos : end - start));
        if (end == std::string::npos) break;
        start = end + 1;
    }
    return at;
}

// A missing key and a value that is not a string both read as empty, so callers handle them alike
// as not set.
std::string Text(const json& fields, const char* name) {
    auto it = fields.find(name);
    return it != fields.end() && it->is_string() ? it->get<std::string>() : std::string();
}

// The holders a jetski model's effects and attachments sit on.
const std::set<std::string>& JetskiHolders() {
    static const std::set<std::string> holders = [] {
        std::set<std::string> names{"CharacterHolder", "GliderHolder", "SubmarineHolder", "MagnetHolder", "AbilityHolder"};
// Each slot adds its holder argument as text with "Holder" on the end: an argument Foo would add
// "FooHolder". A slot added to the list is therefore checked with no change here, and slots
// sharing a holder collapse to one name in the set.
#define JETRACE_SLOT_HOLDER(slot, type, drive, holder) names.insert(#holder "Holder");
        JETRACE_JETSKI_SLOTS(JETRACE_SLOT_HOLDER)
#undef JETRACE_SLOT_HOLDER
        return names;
    }();
    return holders;
}

}  // namespace

std::vector<std::string> cCharacterContentValidator::ValidateCharacter(const std::string& path, int character) {
    std::vector<std::string> problems;
    const auto expected = static_cast<Enums::eCharacter>(character);
    auto problem = [&](const std::string& what) { problems.push_back(path + ": " + what); };
    // Existence is asked before loading, so an absent template becomes a problem line here rather
    // than a failed load.
    const bool exists = !path.empty() && engine::Resources::Exists(path);
    const std::shared_ptr<const json> doc = exists ? engine::Resources::LoadJson(path) : nullptr;
    if (!doc || !doc->is_object()) {
        problems.push_back("the template of " + engine::EnumToString(expected) + " (" + (path.empty() ? "none" : path) +
                           ") is missing or not a template");
        return problems;
    }
    const json* component = ComponentOf(*doc, "cCharacter");
    if (!component || !ComponentOf(*doc, "Animator")) {
        problem("the root has no cCharacter and Animator");
        // Without the rider component there are no fields to read, so going on would only bury the
        // real cause.
        return problems;
    }
    // A component without "fields" is checked against an empty object, so each required link is
    // still reported by name. The object is static so that the reference below stays bound to
    // something that lasts.
    static const json kNoFields = json::object();
    const json& f = component->contains("fields") ? (*component)["fields"] : kNoFields;
    const std::string named = Text(f, "m_Character");
    if (named != engine::EnumToString(expected)) problem("m_Character is '" + named + "', the entry is " + engine::EnumToString(expected));
    // These four are required: an empty link fails just like one that leads nowhere or to an
    // object without a MeshRenderer. The helmet below is checked only when it is named.
    for (const char* link : {"m_BodyRenderer", "m_HandsRenderer", "m_LeftTargetRenderer", "m_RightTargetRenderer"}) {
        const std::string at = Text(f, link);
        const json* target = at.empty() ? nullptr : AtPath(*doc, at);
        if (!target || !ComponentOf(*target, "MeshRenderer")) problem(std::string(link) + " names no renderer of the template");
    }
    if (const std::string at = Text(f, "m_HelmetRenderer"); !at.empty()) {
        const json* target = AtPath(*doc, at);
        if (!target || !ComponentOf(*target, "MeshRenderer")) problem("m_HelmetRenderer names no renderer of the template");
    }
    // These need only lead to an object; no component is asked of it. The boots that follow may be
    // left out, but a path that is given must resolve.
    for (const char* link : {"m_LeftEyeTarget", "m_RightEyeTarget", "m_HammerHolder", "m_TitleCTATarget"}) {
        const std::string at = Text(f, link);
        if (at.empty() || !AtPath(*doc, at)) problem(std::string(link) + " names no object of the template");
    }
    for (const char* link : {"m_LeftBoot", "m_RightBoot"}) {
        const std::string at = Text(f, link);
        if (!at.empty() && !AtPath(*doc, at)) problem(std::string(link) + " names no object of the template");
    }
    for (const char* prefab : {"m_HammerPrefab", "m_FlyPrefab", "m_CrabPrefab", "m_StickerPrefab", "m_BlobShadowPrefab"}) {
        const std::string at = Text(f, prefab);
        if (at.empty() || !engine::Resources::Exists(at)) problem(std::string(prefab) + " names no template");
    }
    // An empty controller path passes, since cCharacter has default paths for all four; a given
    // path must exist. The prefabs above have no such defaults and are required.
    for (const char* controller : {"m_RaceAnimator", "m_HomeAnimator", "m_CharacterSelectAnimator", "m_ResultsAnimator"}) {
        const std::string at = Text(f, controller);
        if (!at.empty() && !engine::Resources::Exists(at)) problem(std::string(controller) + " names no animator controller");
    }
    if (Text(f, "m_Icon").empty()) problem("m_Icon is empty");
    return problems;
}

// A root lacking its components does not end this check, so the boat and holders are still
// reported. Both must be direct children of the root.
std::vector<std::string> cCharacterContentValidator::ValidateJetski(const std::string& path) {
    std::vector<std::string> problems;
    const bool exists = !path.empty() && engine::Resources::Exists(path);
    const std::shared_ptr<const json> doc = exists ? engine::Resources::LoadJson(path) : nullptr;
    if (!doc || !doc->is_object()) {
        problems.push_back("the jetski template " + (path.empty() ? std::string("(none)") : path) + " is missing or not a template");
        return problems;
    }
    if (!ComponentOf(*doc, "cJetski") || !ComponentOf(*doc, "Animator")) problems.push_back(path + ": the root has no cJetski and Animator");
    const json* boat = Child(*doc, "Boat");
    if (!boat || !ComponentOf(*boat, "MeshRenderer")) problems.push_back(path + ": no \"Boat\" renderer");
    for (const std::string& holder : JetskiHolders())
        if (!Child(*doc, holder)) problems.push_back(path + ": no \"" + holder + "\"");
    return problems;
}

std::vector<std::string> cCharacterContentValidator::Validate(const std::vector<std::string>& characters,
                                                              const std::vector<std::string>& jetskis) {
    std::vector<std::string> problems;
    // A wrong count is reported, but the entries present are still checked.
    if (characters.size() != static_cast<size_t>(Enums::eCharacter::COUNT))
        problems.push_back("the rider list holds " + std::to_string(characters.size()) + " templates, not " +
                           std::to_string(static_cast<int>(Enums::eCharacter::COUNT)));
    for (size_t i = 0; i < characters.size(); ++i) {
        // The position in the list is the character's enum value, so entry 2 must name the
        // character whose value is 2; two swapped entries give a problem each.
        std::vector<std::string> found = ValidateCharacter(characters[i], static_cast<int>(i));
        problems.insert(problems.end(), found.begin(), found.end());
    }
    std::set<std::string> seen;
    for (const std::string& path : jetskis) {
        // A path listed three times is checked once, so its problems are not repeated.
        if (!seen.insert(path).second) continue;
        std::vector<std::string> found = ValidateJetski(path);
        problems.insert(problems.end(), found.begin(), found.end());
    }
    return problems;
}
