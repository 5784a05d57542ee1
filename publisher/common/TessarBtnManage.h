#pragma once
// The publisher root's activity-button manager: the parents its buttons go under, by name, and
// the queue of automatic dialogs. Until the publisher's activity list is built it places no
// buttons and has no dialog waiting.
#include <map>
#include <string>

#include "engine/objects/Component.h"
#include "engine/objects/GameObject.h"
#include "engine/objects/Object.h"
#include "engine/objects/Transform.h"

class TessarBtnManage : public engine::Component {
public:
    static constexpr const char* LeftParent = "left";
    static constexpr const char* RightParent = "right";

    // Registers a parent for activity buttons under a name; the first registration wins.
    virtual void AddParentTransform(const std::string& name, engine::Transform& parent);
    // The parent registered under the name; null when none is.
    engine::Transform* GetParentTransform(const std::string& name) const;
    // Whether a dialog waits in the automatic pop-up queue, and opening the next.
    virtual bool CanAutoPop() { return false; }
    virtual void OpenAutoDialog() {}

private:
    std::map<std::string, engine::ObjectRef<engine::GameObject>> m_Parents;  // the parents' objects
};
