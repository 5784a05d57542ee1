/*
 * Runs the name entry page as a small state machine that polls the soft keyboard in Update. Until
 * m_bCharacterEntered is set, the keyboard holds a single space and the page shows the default
 * name highlighted; after that the keyboard and m_PlayerName are kept equal. Confirming checks the
 * name against the word list and either stores it in the player record and closes the page, or
 * goes back to the first state with the refusal mark shown. Update idles while there is no
 * keyboard, and OpenKeyboard wakes it again.
 */
#include "social/profile/cNameEntryScreen.h"

#include "core/Main.h"
#include "core/ui/KeyboardEntry.h"
#include "core/ui/PageCalls.h"
#include "data/save/cSaveDataManager.h"
#include "data/save/cSaveDataPlayer.h"
#include "engine/input/TouchScreenKeyboard.h"
#include "engine/objects/ComponentType.h"
#include "engine/objects/Resources.h"
#include "engine/utilities/CultureText.h"
#include "engine/utilities/Log.h"
#include "engine/utilities/Utf8.h"
#include "engine/utilities/XmlReader.h"
#include "presentation/hud/cBossBarScreen.h"
#include "progression/title/cTitleScreen.h"
#include "social/profile/cPlayerSettingsHelper.h"

namespace {

constexpr const char* kWho = "cNameEntryScreen";
constexpr const char* kSpace = KeyboardEntry::kLeadingSpace;

// The element's text with its descendants' text after it.
void AppendInnerText(const engine::XmlElement& element, std::string& out) {
    out += element.text;
    for (const engine::XmlElement& child : element.children) AppendInnerText(child, out);
}

// Only the first child of a row counts, so further cells are ignored, but the search still goes
// down into the row's children. A first cell holding " Foo " gives the word "foo".
void CollectRows(const engine::XmlElement& element, std::vector<std::string>& words) {
    if (element.name == "Row" && !element.children.empty()) {
        std::string word;
        AppendInnerText(element.children.front(), word);
        word = engine::Utf8::Trim(engine::CultureText::ToLowerInvariant(word));
        // An empty word must not get in: it would be found in every name, and no name could be
        // confirmed.
        if (!word.empty()) words.push_back(std::move(word));
    }
    for (const engine::XmlElement& child : element.children) CollectRows(child, words);
}

}  // namespace

void cNameEntryScreen::Awake() {
    // The page registers before the list is read, so it is there for others even when the list is
    // missing.
    Main::NameEntryScreen = this;
    Main::ClassInitialised(this);
    const std::optional<std::string> xml = engine::Resources::LoadText(m_ProfanityTextAsset);
    if (!xml) {
        engine::Log::Error(std::string(kWho) + ": the profanity list " + m_ProfanityTextAsset + " is missing");
        return;
    }
    std::string error;
    m_ProfanityWords = ReadProfanityList(*xml, error);
    if (!error.empty()) engine::Log::Error(std::string(kWho) + ": the profanity list " + m_ProfanityTextAsset + " cannot be read: " + error);
    m_nProfanityCount = static_cast<int>(m_ProfanityWords.size());
}

std::vector<std::string> cNameEntryScreen::ReadProfanityList(std::string_view xml, std::string& error) {
    error.clear();
    const std::optional<engine::XmlElement> root =
        engine::XmlReader::Parse(xml, error, engine::XmlReader::eDocumentType::REFUSE);
    std::vector<std::string> words;
    if (root) CollectRows(*root, words);
    return words;
}

// Without the player settings no name counts as displayable, so each edit is undone.
bool cNameEntryScreen::Displayable(std::string_view name) const {
    const cPlayerSettingsHelper* profile = LiveCheck::Need(Main::PlayerSettings, kWho, "PlayerSettings");
    return profile && profile->CanDisplayPlayerName(name);
}

void cNameEntryScreen::OpenKeyboard(std::string text) {
    // An open keyboard keeps its own text and the one passed in is dropped. A caller that needs
    // the new text has to close the keyboard first, as OnConfirmButtonPressed does.
    if (m_Keyboard && m_Keyboard->active()) return;
    const cPlayerSettingsHelper* profile = Main::PlayerSettings.get();
    const auto type = !profile || profile->PlayerNamesAreLatinBased() ? engine::TouchScreenKeyboard::eType::ASCII_CAPABLE
                                                                      : engine::TouchScreenKeyboard::eType::DEFAULT;
    m_Keyboard = engine::TouchScreenKeyboard::Open(std::move(text), type, false, false);
    SetUpdateIdle(false);
}

void cNameEntryScreen::CloseKeyboard() {
    if (m_Keyboard) m_Keyboard->setActive(false);
    m_Keyboard.reset();
}

void cNameEntryScreen::SetPlayerNameTextWithHighlight() {
    m_PlayerNameText = KeyboardEntry::Highlighted(m_SpeedString, m_HighlightHexColor, m_PlayerName);
}

void cNameEntryScreen::Shown() {
    m_bCharacterEntered = false;
    m_bSignallingProfanity = false;
    // Starting from the default name means that confirming without typing submits the default,
    // which is stored as no entered name.
    m_PlayerName = cPlayerSettingsHelper::PlayerName();
    OpenKeyboard(kSpace);
    SetPlayerNameTextWithHighlight();
    engine::TouchScreenKeyboard::setHideInput(true);
    // The step counts as complete once the page has been shown, whether or not a name is
    // confirmed, and is saved only the first time.
    if (auto* record = Main::SaveDataPlayer(); record && !record->IsFTUETypeComplete(Enums::eFTUETypes::NAME_ENTRY)) {
        record->SetFTUETypeComplete(Enums::eFTUETypes::NAME_ENTRY, true);
        if (auto* saves = Main::SaveDataManager.get()) saves->SaveGame();
    }
}

void cNameEntryScreen::Update() {
    if (!m_Keyboard) {
        SetUpdateIdle(true);  // until a keyboard opens
        return;
    }
    if (!m_bCharacterEntered) {
        if (m_Keyboard->text() != kSpace) {
            const std::string typed = KeyboardEntry::FirstTyped(m_Keyboard->text());
            if (Displayable(typed)) {
                m_Keyboard->setText(typed);
                m_bCharacterEntered = true;
                // Forces the block below to run in this same update even if the typed text already
                // equals m_PlayerName; otherwise the highlighted placeholder would stay on
                // display.
                m_bForceUpdateText = true;
                m_bSignallingProfanity = false;
            } else {
                // Back to the space, so the next character typed can be told apart again.
                m_Keyboard->setText(kSpace);
            }
        }
        if (!m_bCharacterEntered) {
            if (m_Keyboard->done()) CloseKeyboard();
            return;
        }
    }
    if (m_Keyboard->text() != m_PlayerName || m_bForceUpdateText) {
        // Cuts before checking, so characters past the limit cannot cause a refusal. With a limit
        // of 8, "Maximilian" becomes "Maximili".
        const std::string text = engine::Utf8::Left(m_Keyboard->text(), static_cast<std::size_t>(m_nMaxNameCharacterCount));
        if (Displayable(text)) m_PlayerName = text;
        // Writing the name back shortens a long text or undoes a refused edit, and makes both
        // sides equal so that the block rests until the next edit.
        m_Keyboard->setText(m_PlayerName);
        m_PlayerNameText = m_PlayerName;
        m_bForceUpdateText = false;
    }
    // Checked after the text has been taken over, so the last edit before the keyboard is finished
    // still counts.
    if (m_Keyboard->done()) CloseKeyboard();
}

void cNameEntryScreen::OnTextPressed() {
    if (m_bCharacterEntered) {
        OpenKeyboard(m_PlayerName);
    } else {
        OpenKeyboard(kSpace);
        SetPlayerNameTextWithHighlight();
    }
}

bool cNameEntryScreen::CheckForProfanities() const {
    const std::string lower = engine::CultureText::ToLowerInvariant(m_PlayerName);
    // A word is found anywhere in the name, also inside a longer word. Both sides were lowered by
    // the same function, so letter case does not matter.
    for (const std::string& word : m_ProfanityWords)
        if (lower.find(word) != std::string::npos) return true;
    return false;
}

void cNameEntryScreen::OnConfirmButtonPressed() {
    CloseKeyboard();
    // A blank name, or a second confirmation while the refusal mark is still shown, skips the
    // check and closes the page with the player record unchanged.
    if (!m_bSignallingProfanity && !engine::Utf8::Trim(m_PlayerName).empty()) {
        if (CheckForProfanities()) {
            // Back to the first state: the mark is only a display text, and the next accepted
            // character replaces it and clears the flag.
            m_bCharacterEntered = false;
            m_bSignallingProfanity = true;
            m_PlayerName = PROFANITY_MARK;
            OpenKeyboard(kSpace);
            SetPlayerNameTextWithHighlight();
            return;
        }
        SubmitPlayerName();
    }
    Close();
}

void cNameEntryScreen::SubmitPlayerName() {
    auto* record = Main::SaveDataPlayer();
    if (!record) return;
    const std::string trimmed = engine::Utf8::Trim(m_PlayerName);
    // Spaces around the name are ignored for this comparison only; a name that differs is stored
    // with them.
    if (trimmed.empty() || trimmed == cPlayerSettingsHelper::PlayerName())
        record->SetEnteredPlayerName(std::string());
    else
        record->SetEnteredPlayerName(m_PlayerName);
}

void cNameEntryScreen::Close() {
    PageCalls::Hide(kWho, cPage::NAME_ENTRY_POPUP_SCREEN);
    // Opened from the settings page, only the name text there needs refreshing. Otherwise the
    // title and the boss bar are refreshed first and then shown.
    if (PageCalls::Active(kWho, cPage::SETTINGS_SCREEN)) {
        if (cUIManager* ui = PageCalls::UI(kWho)) ui->RefreshText(cTextUpdater::PLAYER_NAME);
        return;
    }
    if (cTitleScreen* title = Main::TitleScreen.get()) title->Refresh();
    if (cBossBarScreen* bar = Main::BossBarScreen.get()) bar->Refresh();
    PageCalls::Show(kWho, cPage::TITLE_SCREEN);
    PageCalls::Show(kWho, cPage::BOSS_BAR_SCREEN);
}

void cNameEntryScreen::OnCloseButtonPressed() {
    // Leaving this way submits nothing, so the stored name stays as it was.
    CloseKeyboard();
    Close();
}

JETRACE_COMPONENT(cNameEntryScreen)
