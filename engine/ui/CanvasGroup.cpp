/*
 * Answers what the canvas groups around an object allow by walking from the object up to the root.
 * The three queries share that walk and differ only in how they combine the groups.
 */
#include "engine/ui/CanvasGroup.h"

#include "engine/objects/ComponentType.h"
#include "engine/objects/GameObject.h"

JETRACE_COMPONENT_NAMED(engine::ui::CanvasGroup, "CanvasGroup")

namespace engine::ui {

namespace {
template <class F>
void ForGroups(const GameObject& g, F&& f) {
    for (const Transform* t = &g.transform(); t; t = t->parent()) {
        const CanvasGroup* group = t->gameObject().GetComponent<CanvasGroup>();
        if (!group || !group->enabled()) continue;
        // The callback returns false to end the walk early.
        if (!f(*group)) return;
        // Tested after the callback, so a group that ignores its parents still counts itself.
        if (group->ignoreParentGroups()) return;
    }
}
}  // namespace

bool CanvasGroup::AllowsInteraction(const GameObject& g) {
    bool ok = true;
    // The assignment is also the return value: the first group that refuses settles the answer.
    ForGroups(g, [&](const CanvasGroup& c) { return ok = c.interactable(); });
    return ok;
}

bool CanvasGroup::AllowsRaycasts(const GameObject& g) {
    bool ok = true;
    ForGroups(g, [&](const CanvasGroup& c) { return ok = c.blocksRaycasts(); });
    return ok;
}

float CanvasGroup::EffectiveAlpha(const GameObject& g) {
    float a = 1.0f;
    ForGroups(g, [&](const CanvasGroup& c) {
        // Two nested groups at 0.5 give 0.25.
        a *= c.alpha();
        return true;
    });
    return a;
}

void CanvasGroup::DeclareFields(FieldTable<CanvasGroup>& f) {
    // Read through setAlpha so that loaded values are clamped too: 1.5 becomes 1.
    f.Custom("alpha", [](CanvasGroup& c, const nlohmann::json& j, std::string& err) {
        if (!j.is_number()) { err = "expected a number"; return false; }
        c.setAlpha(j.get<float>());
        return true;
    });
    f.Add("interactable", &CanvasGroup::m_Interactable);
    f.Add("blocksRaycasts", &CanvasGroup::m_BlocksRaycasts);
    f.Add("ignoreParentGroups", &CanvasGroup::m_IgnoreParentGroups);
}

}  // namespace engine::ui
