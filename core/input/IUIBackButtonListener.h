#pragma once
// A listener for the Android back key (the engine's Escape key): it registers with the
// back-button manager while enabled and answers true when it takes a press.
namespace Brakken {
namespace UI {

class IUIBackButtonListener {
public:
    virtual ~IUIBackButtonListener() = default;
    virtual void RegisterBackButton() = 0;
    virtual void DeregisterBackButton() = 0;
    // True: the press was taken and no earlier listener is asked.
    virtual bool BackButtonPressed() = 0;
};

}  // namespace UI
}  // namespace Brakken
