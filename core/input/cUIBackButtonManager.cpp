/*
 * Watches for Escape each frame and passes a press down a list of listeners, then raises one
 * static event shared by the whole program. Awake publishes the manager through Main. Each entry
 * pairs a weak object reference with the raw interface pointer, and the reference is checked
 * before the pointer is called. Registration changes clear dead entries; the press only skips
 * them.
 */
#include "core/input/cUIBackButtonManager.h"

#include <exception>
#include <string>

#include "core/Main.h"
#include "engine/objects/ComponentType.h"
#include "engine/input/Input.h"
#include "engine/utilities/Log.h"

namespace Brakken {
namespace UI {

JETRACE_COMPONENT(cUIBackButtonManager)

engine::ui::UIEvent<>& cUIBackButtonManager::OnBackButtonPressed() {
    // Built on the first call, so handlers can be added before a manager has woken.
    static engine::ui::UIEvent<> event = [] {
        engine::ui::UIEvent<> e;
        e.AddListener([] {});
        return e;
    }();
    return event;
}

void cUIBackButtonManager::Awake() {
    Main::BackButtonManager = this;
    Main::ClassInitialised(this);
}

void cUIBackButtonManager::RegisterBackButton(IUIBackButtonListener* buttonContainer) {
    if (!buttonContainer) return;
    // The cast finds the engine object behind the interface; its weak reference later tells
    // whether the listener pointer may still be used.
    auto* object = dynamic_cast<engine::Object*>(buttonContainer);
    if (!object) {
        engine::Log::Error("cUIBackButtonManager: a back-button listener must be a scene object");
        return;
    }
    PruneDestroyed();
    m_ButtonContainers.push_back(Container{engine::ObjectRef<engine::Object>(object), buttonContainer});
}

void cUIBackButtonManager::DeRegisterBackButton(IUIBackButtonListener* buttonContainer) {
    PruneDestroyed();
    for (auto it = m_ButtonContainers.begin(); it != m_ButtonContainers.end(); ++it) {
        if (it->listener == buttonContainer) {
            m_ButtonContainers.erase(it);
            return;
        }
    }
}

void cUIBackButtonManager::PruneDestroyed() {
    std::erase_if(m_ButtonContainers, [](const Container& c) { return !c.object; });
}

void cUIBackButtonManager::Update() {
    if (engine::Input::GetKeyDown(engine::KeyCode::Escape)) HandleBackButton();
}

void cUIBackButtonManager::HandleBackButton() {
    const std::vector<Container> snapshot = m_ButtonContainers;
    for (auto it = snapshot.rbegin(); it != snapshot.rend(); ++it) {
        // Tested at each step because a listener asked earlier in this walk may have destroyed
        // this one: with A, B and C registered, C can destroy B and return false, and A is asked
        // next.
        if (!it->object) continue;
        try {
            if (it->listener->BackButtonPressed()) break;
        } catch (const std::exception& e) {
            engine::Log::Error(std::string("cUIBackButtonManager: a back-button listener failed: ") + e.what());
            break;
        }
    }
    OnBackButtonPressed().Invoke();
}

}  // namespace UI
}  // namespace Brakken
