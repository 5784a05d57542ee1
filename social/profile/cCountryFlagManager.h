#pragma once
// Keeps the flag sprites of the registered flag clusters loaded, and no more: a plain object that
// the game state machine creates at its creation and keeps in Main::CountryFlags..
class cCountryFlagManager {
public:
    cCountryFlagManager() = default;
    // Before the game scene is reloaded with other save data: drops every cluster so that no
    // flag sprite stays referenced (no cluster registers with this manager).
    void GameWillBeWiped();
};
