#pragma once
// What the glider, submarine and magnet attachments share: an object that starts hidden, opens
// (shows itself and its particle effect objects), closes with an animation (effects off at once,
// the object hidden by the close animation's completion event unless it was opened again
// meanwhile) or is forced closed (hidden at once). While the race is completing or finished a
// close is a forced close.
#include <string>
#include <vector>

#include "engine/objects/Component.h"
#include "engine/objects/Object.h"

namespace engine {
class Animator;
class GameObject;
}  // namespace engine

class cPowerupAttachment : public engine::Component {
public:
    engine::ObjectRef<engine::Animator> m_Animator;
    std::vector<engine::ObjectRef<engine::GameObject>> m_Effects;  // objects of its particle systems
    int m_nEffectsLength = 0;
    bool m_bOpen = false;

    void Awake() override;
    virtual void Open();
    void Close();
    void ForceClose();
    // The close animation's end: hides the attachment while it is still closed.
    void CloseAnimationComplete();

protected:
    explicit cPowerupAttachment(int closeTrigger) : m_CloseTrigger(closeTrigger) {}
    void SetEffectsActive(bool active);

private:
    int m_CloseTrigger;
};
