#pragma once
// The title page's back-key listener: hands the back key to the publisher's exit dialog,
// except while the quit page is up, a page is moving, or the tutorial title page stands
// between two tutorial steps (then the press is left to the listeners registered before it).
#include "core/input/IUIBackButtonListener.h"
#include "engine/objects/Component.h"

class cBackButtonTitlePage : public engine::Component, public Brakken::UI::IUIBackButtonListener {
public:
    // The publisher host class and its static exit-dialog method (no arguments).
    static constexpr const char* ExitHostClass = "com.tessar.demand.TessarRealize";
    static constexpr const char* ExitMethod = "onExit";

    void OnEnable() override { RegisterBackButton(); }
    void OnDisable() override { DeregisterBackButton(); }

    void RegisterBackButton() override;
    void DeregisterBackButton() override;
    // A Java exception of the exit dialog is logged; the press still counts as taken.
    bool BackButtonPressed() override;
};
