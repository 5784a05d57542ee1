#pragma once
// The player's name and country as shown in races: a plain object that the SDK
// manager creates at its creation, keeps in Main::PlayerSettings and starts at once.
#include <string>
#include <string_view>
#include <vector>

class cPlayerSettingsHelper {
public:
    cPlayerSettingsHelper() = default;
    // Set-up after creation: nothing to set up.
    void Start();

    // Whether the player may still edit the name. This edition's profile is fixed (false);
    // tools may switch it on.
    bool m_bPlayerNameCanBeEdited = false;
    bool PlayerNameCanBeEdited() const { return m_bPlayerNameCanBeEdited; }

    // The player's name shown in races: the registered player record's (empty without one).
    std::string PlayerName() const;
    // The localised name of the player's country. The helper loads no country names, so it is
    // empty.
    std::string CountryName() const { return std::string(); }

    // The code points the name font can draw, as runs: start, length, start, length, ... (ascending).
    // The helper loads no font, so there are none, and then nothing is known to be missing.
    std::vector<int> m_PlayerNameGlyphRuns;
    // Whether the code point lies in one of the glyph runs.
    bool IsCharacterInFont(char32_t c) const;
    // The UTF-8 text without every character the name font lacks (the store's price texts); the
    // text as it is while no glyph runs are known.
    std::string RemoveMissingFontCharacters(std::string_view text) const;
};
