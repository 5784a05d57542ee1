#pragma once
// Calls its IResumeGame listeners once when the game starts (StartGame, from the
// state machine's first frame) and again every time the application returns from
// the background. The component is disabled from its creation until StartGame; a
// return from the background before that calls nobody.
#include <cstddef>
#include <vector>

#include "core/flow/IResumeGame.h"
#include "engine/objects/Component.h"
#include "engine/objects/FieldTable.h"

class cTimeManager : public engine::Component {
public:
    // A time scale factor kept with the scene; nothing reads it.
    float m_fTimeMultiplier = 1.0f;

    static void DeclareFields(engine::FieldTable<cTimeManager>& fields);

    // Appends the listener (no duplicate check: a listener registered twice is called twice).
    // The listener must be a scene object (component); anything else is refused with an error.
    void RegisterResumeComponent(IResumeGame* componentToResume);
    // ResumeGame, then enables the component.
    void StartGame();
    // Calls every live listener in registration order.
    void ResumeGame();

    // Listeners still registered (destroyed ones are dropped at the next ResumeGame).
    std::size_t ListenerCount() const { return m_ResumeGameData.size(); }

    void Awake() override;
    void OnApplicationPause(bool paused) override;

private:
    struct Listener {
        engine::ObjectRef<engine::Object> object;  // the listener as a scene object
        IResumeGame* listener = nullptr;             // valid while `object` is live
    };
    std::vector<Listener> m_ResumeGameData;
};
