/*
 * Decides which characters a player name may use and supplies the localised country names. Start
 * must run before names are checked: it derives the allowed script from the default name in the
 * current language and the drawable characters from the name font. A name passes only if each
 * character satisfies both. Country names are independent of this: LoadCountryNames fills a map
 * for one language, and until then the lookups return empty names.
 */
#include "social/profile/cPlayerSettingsHelper.h"

#include <algorithm>
#include <initializer_list>
#include <utility>

#include "engine/device/Localisation.h"
#include "engine/objects/Resources.h"
#include "engine/utilities/Log.h"
#include "platform/sdk/VmSDK.h"
#include "engine/utilities/Utf8.h"

using eScript = cPlayerSettingsHelper::eScript;

namespace {
// Both ends belong to the range.
struct Range {
    char32_t first, last;
};
// The characters of each script, tested in this order; white space belongs to every script.
struct ScriptRanges {
    eScript script;
    std::initializer_list<Range> ranges;
};
// The ranges do not overlap, so the order matters only for text that is empty or all white space,
// which comes out as LATIN. Digits and ASCII punctuation lie in the Latin range alone, so "Иван 2"
// fits no script.
const ScriptRanges kScripts[] = {
    {eScript::LATIN, {{0x0000, 0x024F}}},
    {eScript::KANA, {{0x3040, 0x30FF}}},
    {eScript::HANGUL, {{0xAC00, 0xD7A3}}},
    {eScript::CYRILLIC, {{0x0400, 0x052F}}},
    {eScript::ARABIC, {{0x0600, 0x06FF}, {0x0750, 0x077F}, {0x08A0, 0x08FF}, {0xFB50, 0xFDFF}, {0xFE70, 0xFEFF}}},
};

bool InScript(const ScriptRanges& script, char32_t c) {
    if (engine::Utf8::IsWhiteSpace(c)) return true;
    return std::any_of(script.ranges.begin(), script.ranges.end(), [c](const Range& r) { return c >= r.first && c <= r.last; });
}

// Null for a script without a table entry, such as OTHER; CanDisplayPlayerName then refuses every
// name.
const ScriptRanges* RangesOf(eScript script) {
    for (const ScriptRanges& s : kScripts)
        if (s.script == script) return &s;
    return nullptr;
}
}  // namespace

std::string cPlayerSettingsHelper::PlayerName() { return std::string(engine::Localisation::GetTerm(DEFAULT_NAME_TERM)); }

eScript cPlayerSettingsHelper::DetectScript(std::string_view text) {
    const std::u32string chars = engine::Utf8::Decode(text);
    for (const ScriptRanges& s : kScripts)
        if (std::all_of(chars.begin(), chars.end(), [&s](char32_t c) { return InScript(s, c); })) return s.script;
    return eScript::OTHER;
}

// Packs code points into pairs of first value and length. 67, 65, 66, 66, 70 is sorted and freed
// of duplicates, then stored as 65, 3, 70, 1. IsCharacterInFont relies on the runs being in
// ascending order.
std::vector<int> cPlayerSettingsHelper::PackGlyphRuns(std::vector<int> codePoints) {
    std::sort(codePoints.begin(), codePoints.end());
    codePoints.erase(std::unique(codePoints.begin(), codePoints.end()), codePoints.end());
    std::vector<int> runs;
    for (int c : codePoints) {
        // First value plus length is the next code point that would extend the last run: 65 + 2 is
        // 67, so 67 makes the length 3.
        if (!runs.empty() && runs[runs.size() - 2] + runs.back() == c) ++runs.back();
        else runs.insert(runs.end(), {c, 1});
    }
    return runs;
}

void cPlayerSettingsHelper::Start() {
    // Set before the font is read, so the script check works even when the font cannot be loaded.
    m_PlayerNameScript = DetectScript(PlayerName());
    m_NameEntrySupported = m_PlayerNameScript == eScript::LATIN || m_PlayerNameScript == eScript::CYRILLIC;

    const std::string fontPath(engine::Localisation::GetTerm(NAME_FONT_TERM));
    const auto font = engine::Resources::LoadJson(fontPath);
    std::vector<int> codePoints;
    const auto ranges = font && font->is_object() ? font->find("m_CodePointRanges") : nlohmann::json::const_iterator{};
    if (!font || !font->is_object() || ranges == font->end() || !ranges->is_array()) {
        engine::Log::Error("The name font " + fontPath + " cannot be read: every character counts as drawable");
        m_PlayerNameGlyphRuns.clear();
        return;
    }
    for (const auto& range : *ranges) {
        if (!range.is_array() || range.size() != 2 || !range[0].is_number_integer() || !range[1].is_number_integer()) continue;
        // Clamping to the Unicode range bounds the loop below, whatever numbers the file holds. A
        // range whose first value is above its last adds nothing.
        const int first = std::clamp(range[0].get<int>(), 0, 0x10FFFF), last = std::clamp(range[1].get<int>(), 0, 0x10FFFF);
        for (int c = first; c <= last; ++c) codePoints.push_back(c);
    }
    m_PlayerNameGlyphRuns = PackGlyphRuns(std::move(codePoints));
}

bool cPlayerSettingsHelper::IsCharacterInFont(char32_t c) const {
    // No runs means no limit, which is the state Start leaves behind when the font cannot be read.
    if (m_PlayerNameGlyphRuns.empty()) return true;
    for (size_t i = 0; i + 1 < m_PlayerNameGlyphRuns.size(); i += 2) {
        const auto first = static_cast<char32_t>(m_PlayerNameGlyphRuns[i]);
        // The runs ascend, so a character below this one lies in a gap. With 65, 3, 70, 1, the
        // value 69 is past the first run and below 70, so it is not in the font.
        if (c < first) return false;
        if (c < first + static_cast<char32_t>(m_PlayerNameGlyphRuns[i + 1])) return true;
    }
    return false;
}

bool cPlayerSettingsHelper::CanDisplayPlayerName(std::string_view name) const {
    const ScriptRanges* script = RangesOf(m_PlayerNameScript);
    if (!script) return false;
    const std::u32string chars = engine::Utf8::Decode(name);
    return std::all_of(chars.begin(), chars.end(), [&](char32_t c) { return InScript(*script, c) && IsCharacterInFont(c); });
}

// Looks at the font only; characters of another script stay as long as the font has them.
std::string cPlayerSettingsHelper::RemoveMissingFontCharacters(std::string_view text) const {
    std::u32string chars = engine::Utf8::Decode(text);
    std::erase_if(chars, [this](char32_t c) { return !IsCharacterInFont(c); });
    return engine::Utf8::Encode(chars);
}

std::string cPlayerSettingsHelper::GetCountryName(const std::string& code) const {
    if (code.empty() || !m_LoadedCountryNames) return std::string();
    const auto it = m_LoadedCountryNames->find(code);
    return it == m_LoadedCountryNames->end() ? std::string() : it->second;
}

void cPlayerSettingsHelper::LoadCountryNames(const std::string& resource) {
    // The map is filled once and later calls return here. A failure further down, before the map
    // is created, leaves it unset, so a later call tries again.
    if (m_LoadedCountryNames) return;
    const auto source = engine::Resources::LoadJson(resource);
    if (!source) return;
    const auto languages = source->is_object() ? source->find("languages") : source->end();
    const auto terms = source->is_object() ? source->find("terms") : source->end();
    if (!source->is_object() || languages == source->end() || !languages->is_array() || terms == source->end() ||
        !terms->is_object()) {
        engine::Log::Error("The country names " + resource + " have no \"languages\" list and \"terms\" object: none are loaded");
        return;
    }
    // From here on the names count as loaded, even if the language has no column and the map stays
    // empty.
    std::map<std::string, std::string>& names = m_LoadedCountryNames.emplace();
    const std::string& language = engine::Localisation::CurrentLanguageCode();
    // One past the last column stands for "not found".
    std::size_t column = languages->size();
    for (std::size_t i = 0; i < languages->size(); ++i)
        if ((*languages)[i].is_string() && (*languages)[i].get_ref<const std::string&>() == language) column = i;
    if (column == languages->size()) return;
    for (const auto& [term, texts] : terms->items()) {
        // A term with no text in this column gets no entry, so GetCountryName returns the empty
        // text for it.
        if (!texts.is_array() || column >= texts.size() || !texts[column].is_string()) continue;
        std::string_view key = term;
        // The extra character removed is the separator after the prefix, so the map is keyed by
        // the bare code. The size check keeps a term that is just the prefix from being cut past
        // its end.
        if (key.starts_with(COUNTRY_NAME_PREFIX) && key.size() > COUNTRY_NAME_PREFIX.size())
            key.remove_prefix(COUNTRY_NAME_PREFIX.size() + 1);
        names[std::string(key)] = texts[column].get<std::string>();
    }
}

std::string cPlayerSettingsHelper::CountryName() const {
    // Without a current country the code is empty, and so is the name looked up.
    return engine::Localisation::FixRightToLeft(GetCountryName(VmSDK::getCurrentCountryCode().value_or(std::string())));
}
