#pragma once
// The player's name and country as shown in races: a plain object that the SDK
// manager creates at its creation, keeps in Main::PlayerSettings and starts at once.
// The behaviour is built on this.
class cPlayerSettingsHelper {
public:
    cPlayerSettingsHelper() = default;
    // Set-up after creation; nothing to set up yet.
    void Start();
};
