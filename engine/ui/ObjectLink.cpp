/*
 * Follows a path of names through the transform tree one part at a time, starting at the given
 * object or at its root, and gives up at the first step that leads nowhere.
 */
#include "engine/ui/ObjectLink.h"

#include <string_view>

namespace engine::ui {

GameObject* FindByPath(GameObject& from, const std::string& path) {
    if (path.empty()) return nullptr;
    Transform* at = &from.transform();
    std::string_view rest(path);
    if (rest.front() == '/') {
        at = at->root();
        rest.remove_prefix(1);
    }
    while (!rest.empty()) {
        size_t slash = rest.find('/');
        std::string_view part = rest.substr(0, slash);
        rest = slash == std::string_view::npos ? std::string_view() : rest.substr(slash + 1);
        // Empty parts are skipped, so "a//b/" equals "a/b" and "/" alone gives the root.
        if (part.empty() || part == ".") continue;
        if (part == "..") {
            at = at->parent();
        } else {
            Transform* next = nullptr;
            // Among children of the same name the first one wins.
            for (Transform* c : at->children())
                if (c->gameObject().name() == part) {
                    next = c;
                    break;
                }
            at = next;
        }
        if (!at) return nullptr;
    }
    return &at->gameObject();
}

}  // namespace engine::ui
