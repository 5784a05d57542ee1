#pragma once
// Creation-time set-up of a screen script placed on a page: the page calls OnAwake on
// every component under its root that implements this, in hierarchy order, when the page
// is created (before the page's content is first deactivated).
class IAwake {
public:
    virtual ~IAwake() = default;
    virtual void OnAwake() = 0;
};
