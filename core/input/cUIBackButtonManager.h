#pragma once
// Offers each press of the back key to the registered back-button listeners, the most
// recently registered first; the first one that answers true takes the press. After the
// listeners the static OnBackButtonPressed event is raised for every press, taken or not.
//
// Listeners are scene objects (buttons, screens) held weakly: a destroyed one is skipped.
// The walk runs over a copy of the list taken when the press arrives, so listeners that
// register or deregister others while answering do not disturb it. An exception a listener
// throws while answering is logged and ends the walk as if the press was taken; the event
// is raised all the same.
#include <vector>

#include "core/input/IUIBackButtonListener.h"
#include "engine/objects/Component.h"
#include "engine/objects/Object.h"
#include "engine/ui/UIEvent.h"

namespace Brakken {
namespace UI {

class cUIBackButtonManager : public engine::Component {
public:
    // Raised after every back-key press; starts with one handler that does nothing.
    static engine::ui::UIEvent<>& OnBackButtonPressed();

    // Appends the listener; one registered twice is present twice. A listener that is not a
    // scene object is refused with an error line.
    void RegisterBackButton(IUIBackButtonListener* buttonContainer);
    // Removes the first occurrence, if any.
    void DeRegisterBackButton(IUIBackButtonListener* buttonContainer);
    // Registered listeners (destroyed ones are dropped at the next registration change).
    int ListenerCount() const { return static_cast<int>(m_ButtonContainers.size()); }

    void Awake() override;
    void Update() override;
    // The back-key step for one press (the per-frame step calls it when Escape went down).
    void HandleBackButton();

private:
    struct Container {
        engine::ObjectRef<engine::Object> object;
        IUIBackButtonListener* listener = nullptr;  // valid while `object` is live
    };
    std::vector<Container> m_ButtonContainers;

    // A destroyed listener's entry goes, so that a new object at its address is not taken for it.
    void PruneDestroyed();
};

}  // namespace UI
}  // namespace Brakken
