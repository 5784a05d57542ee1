#pragma once
// Terms to texts for the current language, read from one JSON file per language:
//   {"language": "English", "code": "en", "rtl": false,
//    "culture": {"group": ",", "decimal": "."},
//    "terms": {"UI/CHESTS/cooldown": "Opens in", ...}}
// Main thread only.
#include <filesystem>
#include <functional>
#include <set>
#include <string>
#include <string_view>

namespace engine {

class Localisation {
public:
    // The folder SetLanguage reads <code>.json from (default: the assets' "texts" folder).
    static void SetTextsFolder(const std::filesystem::path& folder);
    static std::filesystem::path TextsFolder();

    // Loads a language file and makes it current; on failure logs one error line, keeps the
    // current language and returns false. Calls the OnLocalize listeners after a change.
    static bool LoadLanguageFile(const std::filesystem::path& file);
    // Loads <texts folder>/<code>.json. Codes are letters, digits, "-" and "_" only.
    static bool SetLanguage(std::string_view code);

    static const std::string& CurrentLanguageCode();  // empty before a language is loaded
    static const std::string& CurrentLanguageName();
    static bool IsRightToLeft();
    static const std::string& GroupSeparator();
    static const std::string& DecimalSeparator();

    // The text of a term; a missing term gives the term itself and logs one warning per term
    // and language (before a language is loaded every term reads as itself, without a
    // warning). The view stays valid until the language changes.
    static std::string_view GetTerm(std::string_view term);
    // A text made ready for a renderer that lays every line out left to right: for a
    // right-to-left language each line's characters in reverse order, runs of ASCII letters and
    // digits (names, numbers) kept in their own order; any other language's text as it is.
    static std::string FixRightToLeft(std::string_view text);
    static bool HasTerm(std::string_view term);
    // The terms of the language file <texts folder>/<code>.json, which stays as it is (not
    // current); none, with an error line, when the file cannot be read.
    static std::set<std::string, std::less<>> TermsOf(std::string_view code);

    // A whole number with the current language's group separator ("N0").
    static std::string FormatN0(long long value);

    // Listeners called, in the order added, whenever the language changed.
    static int AddOnLocalize(std::function<void()> listener);
    static void RemoveOnLocalize(int token);

    // Forgets the language and its texts (start-up state); the folder and the listeners stay.
    static void Reset();
};

}  // namespace engine
