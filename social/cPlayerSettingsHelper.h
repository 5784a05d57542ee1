#pragma once
// The player's name and country as shown in races: a plain object that the SDK
// manager creates at its creation, keeps in Main::PlayerSettings and starts at once.
// Built so far: whether the name may still be edited (never, in this edition).
class cPlayerSettingsHelper {
public:
    cPlayerSettingsHelper() = default;
    // Set-up after creation; nothing to set up yet.
    void Start();

    // Whether the player may still edit the name. This edition's profile is fixed (false);
    // tools may switch it on.
    bool m_bPlayerNameCanBeEdited = false;
    bool PlayerNameCanBeEdited() const { return m_bPlayerNameCanBeEdited; }
};
