/*
 * Keeps one current language in process-wide state and answers terms, names and separators from
 * it. A load reads the file into a separate Language and moves it into the state only on success;
 * then it empties the set of missing terms and calls the listeners, which therefore already see
 * the new language. The references and views handed out point into this state, so a language
 * change or a Reset ends their use.
 */
#include "engine/device/Localisation.h"

#include <algorithm>
#include <cctype>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <set>
#include <sstream>
#include <utility>
#include <vector>

#include "engine/objects/Application.h"
#include "engine/utilities/Log.h"
#include "engine/utilities/NumberText.h"

namespace engine {
namespace {

// The defaults are the start-up state: an empty code means that no language is loaded, and the
// separators serve until a file gives others.
struct Language {
    std::string code;
    std::string name;
    bool rtl = false;
    std::string group = ",";
    std::string decimal = ".";
    // std::less<> lets a string_view be looked up without building a std::string first.
    std::map<std::string, std::string, std::less<>> terms;
};

struct State {
    std::filesystem::path folder;  // empty: the assets' "texts" folder
    Language current;
    std::set<std::string, std::less<>> missing;  // terms already warned about (their views are handed out)
    std::vector<std::pair<int, std::function<void()>>> listeners;
    int nextToken = 1;
};

State& St() {
    static State state;
    return state;
}

// The code becomes part of a file name, so dots and slashes are refused: "en-GB" passes, "../en"
// does not.
bool ValidCode(std::string_view code) {
    if (code.empty() || code.size() > 16) return false;
    for (char c : code) {
        const bool ok = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' || c == '_';
        if (!ok) return false;
    }
    return true;
}

// Reads a language file; on failure returns false with the reason.
bool ReadLanguage(const std::filesystem::path& file, Language& out, std::string& error) {
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        error = "cannot read the file";
        return false;
    }
    std::stringstream text;
    text << in.rdbuf();
    const nlohmann::json doc = nlohmann::json::parse(text.str(), nullptr, /*allow_exceptions=*/false);
    if (doc.is_discarded() || !doc.is_object()) {
        error = "not a JSON object";
        return false;
    }
    auto terms = doc.find("terms");
    if (terms == doc.end() || !terms->is_object()) {
        error = "no \"terms\" object";
        return false;
    }
    // Filled apart from out, so out changes only when the whole file has been read.
    Language lang;
    auto code = doc.find("code");
    // A file without a usable code takes its own name: "de.json" gives "de", and that is also the
    // language name if the file has none.
    lang.code = code != doc.end() && code->is_string() ? code->get<std::string>() : file.stem().string();
    auto name = doc.find("language");
    lang.name = name != doc.end() && name->is_string() ? name->get<std::string>() : lang.code;
    auto rtl = doc.find("rtl");
    lang.rtl = rtl != doc.end() && rtl->is_boolean() && rtl->get<bool>();
    auto culture = doc.find("culture");
    if (culture != doc.end() && culture->is_object()) {
        auto group = culture->find("group");
        if (group != culture->end() && group->is_string()) lang.group = group->get<std::string>();
        auto decimal = culture->find("decimal");
        if (decimal != culture->end() && decimal->is_string()) lang.decimal = decimal->get<std::string>();
    }
    // A term of another type does not spoil the file: {"a": "x", "b": 3} loads "a" and counts one
    // skipped.
    int skipped = 0;
    for (auto it = terms->begin(); it != terms->end(); ++it) {
        if (it.value().is_string()) {
            lang.terms.emplace(it.key(), it.value().get<std::string>());
        } else {
            ++skipped;
        }
    }
    if (skipped > 0)
        Log::Warning("Localisation: " + file.string() + ": skipped " + std::to_string(skipped) + " terms that are not texts");
    out = std::move(lang);
    return true;
}

// Works on a copy, so a listener removed during the round is still called in it, and one added
// waits for the next change.
void NotifyListeners() {
    auto listeners = St().listeners;  // a listener may add or remove listeners
    for (auto& [token, listener] : listeners)
        if (listener) listener();
}

}  // namespace

void Localisation::SetTextsFolder(const std::filesystem::path& folder) { St().folder = folder; }
std::filesystem::path Localisation::TextsFolder() {
    return St().folder.empty() ? Application::AssetsPath() / "texts" : St().folder;
}

bool Localisation::LoadLanguageFile(const std::filesystem::path& file) {
    Language lang;
    std::string error;
    if (!ReadLanguage(file, lang, error)) {
        Log::Error("Localisation: cannot load language file " + file.string() + ": " + error);
        return false;
    }
    State& s = St();
    s.current = std::move(lang);
    // Must come before the listeners run: they may look up terms, and clearing afterwards would
    // cut off the views they had just received. It also lets a term missed under the previous
    // language be warned about again.
    s.missing.clear();
    NotifyListeners();
    return true;
}

bool Localisation::SetLanguage(std::string_view code) {
    if (!ValidCode(code)) {
        Log::Error("Localisation: invalid language code \"" + std::string(code) + "\"");
        return false;
    }
    return LoadLanguageFile(TextsFolder() / (std::string(code) + ".json"));
}

const std::string& Localisation::CurrentLanguageCode() { return St().current.code; }
const std::string& Localisation::CurrentLanguageName() { return St().current.name; }
bool Localisation::IsRightToLeft() { return St().current.rtl; }

const std::string& Localisation::GroupSeparator() { return St().current.group; }
const std::string& Localisation::DecimalSeparator() { return St().current.decimal; }

// Splits each line into units and joins them in reverse, while the lines keep their order. The
// units alef, bet, space, "12" come out as "12", space, bet, alef, with the number still readable.
std::string Localisation::FixRightToLeft(std::string_view text) {
    if (!IsRightToLeft()) return std::string(text);
    // The range test comes first so that isalnum sees ASCII only, whatever the locale.
    const auto word = [](unsigned char c) { return c < 0x80 && std::isalnum(c); };
    std::string fixed;
    fixed.reserve(text.size());
    std::size_t lineStart = 0;
    while (lineStart <= text.size()) {
        // On the last line find gives npos, which min turns into the end of the text; reaching
        // that end is what stops the loop.
        const std::size_t lineEnd = std::min(text.find('\n', lineStart), text.size());
        // The line's units (a run of ASCII letters and digits, or one UTF-8 character), last first.
        std::vector<std::string_view> units;
        // Outside a word, bytes whose top two bits are 10 continue the character before them, so
        // D7 90 moves as one unit and is not torn apart.
        for (std::size_t at = lineStart; at < lineEnd;) {
            std::size_t end = at + 1;
            if (word(static_cast<unsigned char>(text[at]))) {
                while (end < lineEnd && word(static_cast<unsigned char>(text[end]))) ++end;
            } else {
                while (end < lineEnd && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80) ++end;
            }
            units.push_back(text.substr(at, end - at));
            at = end;
        }
        for (auto it = units.rbegin(); it != units.rend(); ++it) fixed += *it;
        if (lineEnd == text.size()) break;
        fixed += '\n';
        lineStart = lineEnd + 1;
    }
    return fixed;
}

// Looks in the language first, then among the terms already missed. The set of missing terms both
// limits the warnings and owns the text that the returned view points to, since the caller's own
// string may be short-lived.
std::string_view Localisation::GetTerm(std::string_view term) {
    State& s = St();
    auto it = s.current.terms.find(term);
    if (it != s.current.terms.end()) return it->second;
    auto seen = s.missing.find(term);
    if (seen != s.missing.end()) return *seen;
    // A std::set leaves its elements in place as others are added, so earlier views survive later
    // misses; a container that moves its elements would break them.
    auto added = s.missing.emplace(term).first;
    // Before a language is loaded no term is translated, so none is missing from one.
    if (s.current.code.empty()) return *added;
    Log::Warning("Localisation: missing term \"" + std::string(term) + "\" in language \"" + s.current.code + "\"");
    return *added;
}

// Unlike GetTerm, this neither warns nor records a miss, so it suits a mere test.
bool Localisation::HasTerm(std::string_view term) {
    const auto& terms = St().current.terms;
    return terms.find(term) != terms.end();
}

// Reads into a local Language, so neither the current language nor the listeners are touched. An
// empty set can mean a failure or a file with no terms.
std::set<std::string, std::less<>> Localisation::TermsOf(std::string_view code) {
    std::set<std::string, std::less<>> names;
    Language lang;
    std::string error;
    const std::filesystem::path file = TextsFolder() / (std::string(code) + ".json");
    if (!ValidCode(code)) {
        Log::Error("Localisation: invalid language code \"" + std::string(code) + "\"");
    } else if (!ReadLanguage(file, lang, error)) {
        Log::Error("Localisation: cannot read language file " + file.string() + ": " + error);
    } else {
        for (auto& [term, text] : lang.terms) names.insert(term);
    }
    return names;
}

std::string Localisation::FormatN0(long long value) {
    return NumberText::FormatN0(static_cast<std::int64_t>(value), St().current.group);
}

int Localisation::AddOnLocalize(std::function<void()> listener) {
    State& s = St();
    // Tokens count upwards, so the token of a removed listener does not pass to the next one
    // added.
    const int token = s.nextToken++;
    s.listeners.emplace_back(token, std::move(listener));
    return token;
}

// An unknown token has no effect. The loop must end after the erase, which invalidates its
// iterator.
void Localisation::RemoveOnLocalize(int token) {
    auto& l = St().listeners;
    for (auto it = l.begin(); it != l.end(); ++it) {
        if (it->first == token) {
            l.erase(it);
            return;
        }
    }
}

// Ends the views from GetTerm like a language change, but calls no listeners.
void Localisation::Reset() {
    State& s = St();
    s.current = Language{};
    s.missing.clear();
}

}  // namespace engine
