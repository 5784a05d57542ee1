#pragma once
// The player name entry page (NAME_ENTRY_POPUP_SCREEN). Registers itself in Main when created.
//
// The name is typed on the soft keyboard, which opens on a single space so that the first
// character typed can be read (and a refused one undone) before there is a name; from the first
// character the font and the default name's script can show on, the keyboard's text is the name,
// cut to 8 characters, and an edit the name plate could not show is undone. A name holding a
// word of the profanity list (in any letter case) is refused on confirmation with "&#@$!" and the
// page stays open. The profanity list is authored XML (Social/ProfanityList.xml: the inner text
// of the first child of every "Row" element is one word), read without a document type.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "core/utilities/cSpeedString.h"
#include "engine/objects/Component.h"

namespace engine {
class TouchScreenKeyboard;
}

class cNameEntryScreen : public engine::Component {
public:
    static constexpr const char* PROFANITY_MARK = "&#@$!";

    int m_nMaxNameCharacterCount = 8;
    std::string m_PlayerName;
    // What the name display shows (rich text).
    std::string m_PlayerNameText;
    std::shared_ptr<engine::TouchScreenKeyboard> m_Keyboard;
    // The resource path of the word list.
    std::string m_ProfanityTextAsset = "Social/ProfanityList.xml";
    std::vector<std::string> m_ProfanityWords;
    int m_nProfanityCount = 0;
    bool m_bCharacterEntered = false;
    bool m_bSignallingProfanity = false;
    bool m_bForceUpdateText = false;
    cSpeedString m_SpeedString{64};
    std::string m_HighlightHexColor = "#00DFFFAA";

    void Awake() override;
    void Update() override;
    // The page is shown: the default name, the keyboard open on a single space.
    void Shown();

    void OnCloseButtonPressed();
    void OnConfirmButtonPressed();
    void OnTextPressed();
    // Opens a keyboard on the text unless one is open.
    void OpenKeyboard(std::string text);
    void CloseKeyboard();
    void SetPlayerNameTextWithHighlight();
    // The name in lower case holds a listed word.
    bool CheckForProfanities() const;
    // The player record's entered name: empty for a blank or default name, else the name.
    void SubmitPlayerName();
    void Close();

    // The words of a list ("Row" elements, the inner text of each one's first child, in lower
    // case); none, with `error` set, for a document that is not well-formed or has a document type.
    static std::vector<std::string> ReadProfanityList(std::string_view xml, std::string& error);

private:
    bool Displayable(std::string_view name) const;
};
