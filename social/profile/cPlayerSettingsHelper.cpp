#include "social/profile/cPlayerSettingsHelper.h"

#include "core/Main.h"
#include "data/save/cSaveDataPlayer.h"

void cPlayerSettingsHelper::Start() {}

std::string cPlayerSettingsHelper::PlayerName() const {
    const auto* record = Main::SaveDataPlayer();
    return record ? record->EnteredPlayerName() : std::string();
}

bool cPlayerSettingsHelper::IsCharacterInFont(char32_t c) const {
    for (std::size_t i = 0; i + 1 < m_PlayerNameGlyphRuns.size(); i += 2) {
        const auto start = static_cast<char32_t>(m_PlayerNameGlyphRuns[i]);
        if (c >= start && c - start < static_cast<char32_t>(m_PlayerNameGlyphRuns[i + 1])) return true;
    }
    return false;
}

std::string cPlayerSettingsHelper::RemoveMissingFontCharacters(std::string_view text) const {
    if (m_PlayerNameGlyphRuns.empty()) return std::string(text);
    std::string out;
    std::size_t i = 0;
    while (i < text.size()) {
        const auto lead = static_cast<unsigned char>(text[i]);
        const std::size_t length = lead < 0x80 ? 1 : (lead >> 5) == 0x6 ? 2 : (lead >> 4) == 0xE ? 3 : (lead >> 3) == 0x1E ? 4 : 1;
        if (i + length > text.size()) break;
        char32_t c = length == 1 ? lead : lead & (0x7F >> length);
        for (std::size_t k = 1; k < length; ++k) c = (c << 6) | (static_cast<unsigned char>(text[i + k]) & 0x3F);
        if (IsCharacterInFont(c)) out.append(text.substr(i, length));
        i += length;
    }
    return out;
}
