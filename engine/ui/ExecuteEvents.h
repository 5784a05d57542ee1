#pragma once
// Finding and calling pointer-event handlers on objects.
#include <vector>

#include "engine/objects/GameObject.h"

namespace engine::ui {

struct ExecuteEvents {
    // The components of `g` (active and enabled) that implement handler H.
    template <class H>
    static std::vector<H*> Handlers(GameObject& g) {
        std::vector<H*> out;
        if (!g.activeInHierarchy()) return out;
        for (auto& c : g.components())
            if (auto* h = dynamic_cast<H*>(c.get()); h && c->isActiveAndEnabled()) out.push_back(h);
        return out;
    }
    // The first object from `g` up through its parents with a handler H; null when none.
    template <class H>
    static GameObject* GetEventHandler(GameObject* g) {
        for (Transform* t = g ? &g->transform() : nullptr; t; t = t->parent())
            if (!Handlers<H>(t->gameObject()).empty()) return &t->gameObject();
        return nullptr;
    }
    // Calls fn on every handler H of `g`; false when it has none.
    template <class H, class F>
    static bool Execute(GameObject* g, F&& fn) {
        if (!g) return false;
        auto handlers = Handlers<H>(*g);
        for (H* h : handlers) fn(*h);
        return !handlers.empty();
    }
};

}  // namespace engine::ui
