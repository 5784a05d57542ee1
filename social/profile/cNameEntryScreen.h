#pragma once
// The player name entry page. Registers itself in Main when created.
#include <string>

#include "engine/objects/Component.h"

class cNameEntryScreen : public engine::Component {
public:
    // The name typed, and the one submitted last.
    std::string m_Name;
    std::string m_SubmittedName;
    bool m_bKeyboardOpen = false;

    void Awake() override;

    // Closes the name entry.
    void OnCloseButtonPressed();
    // Submits the typed name.
    void OnConfirmButtonPressed();
    // Opens the keyboard with the current name.
    void OnTextPressed();
};
