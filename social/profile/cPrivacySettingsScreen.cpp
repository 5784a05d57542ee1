/*
 * Two SDK calls come first, then the scene changes, each found by path or reference and skipped on
 * its own when its object is absent.
 */
#include "social/profile/cPrivacySettingsScreen.h"

#include "core/ui/cPage.h"
#include "engine/objects/ComponentType.h"
#include "engine/objects/GameObject.h"
#include "engine/objects/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "platform/sdk/VmSDK.h"

void cPrivacySettingsScreen::OnEnable() {
    VmSDK::showPrivo();
    VmSDK::showEprivacy();
    // Both paths are relative to the page's transform, which can lie above this component; with no
    // cPage found, they are resolved from this object instead.
    const cPage* page = GetComponentInParent<cPage>();
    const engine::Transform& root = page ? page->transform() : transform();
    if (const engine::Transform* holder = root.Find(COPYRIGHT_HOLDER))
        for (engine::ui::Button* button : holder->gameObject().GetComponentsInChildren<engine::ui::Button>(true))
            button->setInteractable(false);
    if (const engine::Transform* gradient = root.Find(BACKGROUND_GRADIENT))
        if (auto* image = gradient->gameObject().GetComponent<engine::ui::Image>()) image->setRaycastTarget(true);
    // A null entry is passed over, so the panels after it are still hidden.
    for (engine::ObjectRef<engine::GameObject>& panel : m_CertificationPanels)
        if (engine::GameObject* object = panel.get()) object->SetActive(false);
}

JETRACE_COMPONENT(cPrivacySettingsScreen)
