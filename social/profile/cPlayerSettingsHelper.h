#pragma once
// What the player profile may show and edit, the writing system of the localised default name,
// the characters the name font can draw, and the localised country names: a plain object that the
// SDK manager creates at its creation, keeps in Main::PlayerSettings and starts at once.
//
// This edition's profile is fixed: names are not editable, opponents get numbered names and no
// country can be chosen (the switches below; tools and tests may switch them on).
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

class cPlayerSettingsHelper {
public:
    enum class eScript : int { LATIN = 0, KANA = 1, HANGUL = 2, CYRILLIC = 3, ARABIC = 4, OTHER = 5 };
    static constexpr const char* DEFAULT_NAME_TERM = "UI/NAMEENTRY/DefaultPlayerName";
    // The term whose text is the resource path of the name font (per language).
    static constexpr const char* NAME_FONT_TERM = "Fonts/amsiprocond-black";
    // The localised country names: {"languages": [codes...], "terms": {"UI/COUNTRYNAME/GB":
    // [one text per language, in the same order], ...}}.
    static constexpr const char* COUNTRY_NAMES_RESOURCE = "Social/CountryNames";
    static constexpr std::string_view COUNTRY_NAME_PREFIX = "UI/COUNTRYNAME";

    cPlayerSettingsHelper() = default;
    // Detects the script of the default name and loads the name font's glyph runs.
    void Start();

    bool m_bPlayerNameCanBeEdited = false;
    bool m_bCanDisplayPresetPlayerNames = false;
    bool m_bChangeNameAvailable = false;
    bool m_bCanChooseCountry = false;
    bool PlayerNameCanBeEdited() const { return m_bPlayerNameCanBeEdited; }
    bool CanDisplayPresetPlayerNames() const { return m_bCanDisplayPresetPlayerNames; }
    bool ChangeNameAvailable() const { return m_bChangeNameAvailable; }
    bool CanChooseCountry() const { return m_bCanChooseCountry; }
    bool PlayerNamesAreLatinBased() const { return m_PlayerNameScript == eScript::LATIN; }

    // The racing name: the localised default name (no stored name is consulted).
    static std::string PlayerName();
    // Once: the names of the current language's column by code (an empty map when the language
    // has no column); nothing is loaded without a readable resource.
    void LoadCountryNames(const std::string& resource = COUNTRY_NAMES_RESOURCE);
    // The localised name of the player's country (right-to-left fixed).
    std::string CountryName() const;
    // The loaded name of a code: empty when the names are not loaded or the code has none.
    std::string GetCountryName(const std::string& code) const;
    // The first script whose ranges (and white space) hold every character of `text`, else OTHER.
    static eScript DetectScript(std::string_view text);
    // Whether the name is in the default name's script and every character is in the font.
    bool CanDisplayPlayerName(std::string_view name) const;
    // The character (a Unicode code point) lies in one of the font's glyph runs.
    bool IsCharacterInFont(char32_t c) const;
    // The text without every character the font lacks.
    std::string RemoveMissingFontCharacters(std::string_view text) const;

    eScript m_PlayerNameScript = eScript::LATIN;
    // Pairs of (first code point, run length), ascending: the characters the name font draws.
    std::vector<int> m_PlayerNameGlyphRuns;
    bool m_NameEntrySupported = true;
    std::optional<std::map<std::string, std::string>> m_LoadedCountryNames;

    // The glyph runs of sorted, distinct code points.
    static std::vector<int> PackGlyphRuns(std::vector<int> codePoints);
};
