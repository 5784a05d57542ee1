#pragma once
// The tutorial title page (TITLE_FTUE_SCREEN), shown until the jetski upgrade step is done: only
// the buttons of the first incomplete tutorial step, the one to press called for and pointed at
// over a darkening foreground, and at the chest step a tutorial chest when there is none.
// Registers itself in Main when created; its buttons are the page's, found once it exists.
#include <optional>

#include "core/Enums.h"
#include "engine/objects/Component.h"
#include "engine/objects/Object.h"

class cTitleFTUEScreen : public engine::Component {
public:
    // The tutorial steps the page follows, in their order.
    static constexpr Enums::eFTUETypes kSteps[] = {Enums::eFTUETypes::RACING_INTRODUCTION, Enums::eFTUETypes::BUILD,
                                                   Enums::eFTUETypes::COMPETITIVE_RACING_01, Enums::eFTUETypes::CHEST,
                                                   Enums::eFTUETypes::UPGRADE_JETSKI};

    engine::ObjectRef<engine::GameObject> m_DebugButton, m_PlayButton, m_BuildButton, m_ChestButton, m_JetskiButton, m_SettingsButton;
    engine::ObjectRef<engine::GameObject> m_PlayPointer, m_BuildPointer, m_ChestPointer, m_JetskiPointer;
    engine::ObjectRef<engine::GameObject> m_BuildButton_CTA, m_Foreground;
    // Counts the first frames down: the page is arranged once it turns negative (the second frame).
    int m_nDisableLayoutGroupTicker = 1;
    // A prompt or highlight is showing: the next refresh clears it first.
    bool m_bClearFTUEOnRefresh = false;
    int m_nRefreshCount = 0;
    // A pointer or highlight was shown when the page came in.
    bool m_bPointerShown = false;

    void Awake() override;
    void Update() override;
    // Arranges the buttons for the first incomplete step (nothing in the first two frames).
    void Refresh();
    // The page has come in: the pointer of the first incomplete step.
    void OnTransitionInComplete();
    // The jetski button on top with the attention controller (the chest and build ones not).
    void ActivateJetskiButtonCanvasOverride();

    // The first step of kSteps not complete; none once all are.
    static std::optional<Enums::eFTUETypes> FirstIncompleteStep();

private:
    bool Bind();
    void ClearPrompt();
    bool m_bBound = false;
    bool m_bArranged = false;
};
