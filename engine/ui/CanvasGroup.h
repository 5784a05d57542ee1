#pragma once
// Alpha, interactivity and ray-cast blocking for a subtree. Groups nest: a child group
// multiplies with its parents unless it ignores them.
#include "engine/objects/Component.h"
#include "engine/objects/FieldTable.h"

namespace engine::ui {

class CanvasGroup : public Component {
public:
    float alpha() const { return m_Alpha; }
    void setAlpha(float a) { m_Alpha = a < 0 ? 0 : (a > 1 ? 1 : a); }
    bool interactable() const { return m_Interactable; }
    void setInteractable(bool on) { m_Interactable = on; }
    bool blocksRaycasts() const { return m_BlocksRaycasts; }
    void setBlocksRaycasts(bool on) { m_BlocksRaycasts = on; }
    bool ignoreParentGroups() const { return m_IgnoreParentGroups; }
    void setIgnoreParentGroups(bool on) { m_IgnoreParentGroups = on; }

    // What the enabled groups on `g` and its parents allow.
    static bool AllowsInteraction(const GameObject& g);
    static bool AllowsRaycasts(const GameObject& g);
    static float EffectiveAlpha(const GameObject& g);

    static void DeclareFields(FieldTable<CanvasGroup>& f);

private:
    float m_Alpha = 1.0f;
    bool m_Interactable = true;
    bool m_BlocksRaycasts = true;
    bool m_IgnoreParentGroups = false;
};

}  // namespace engine::ui
