#pragma once
// The platform's soft keyboard. A page opens one with a starting text and reads, each frame,
// the text the player has typed so far and whether the player finished (done) or dismissed it.
// The game keeps the handle it was given; closing (active = false) hides the keyboard, and a
// handle that was closed or replaced by a newer keyboard stays readable but is no longer shown.
//
// This platform has no screen keyboard: tests and the scripted player act as the player on the
// keyboard shown (Shown()) with TypeText, Backspace, ReplaceText, Submit and Cancel. At most one
// keyboard is shown at a time; a World reset forgets it.
#include <memory>
#include <string>
#include <string_view>

namespace engine {

class TouchScreenKeyboard {
public:
    enum class eType { DEFAULT, ASCII_CAPABLE };
    enum class eStatus { VISIBLE, DONE, CANCELED, LOST_FOCUS };

    // Shows a keyboard with `text` (a shown one is replaced).
    static std::shared_ptr<TouchScreenKeyboard> Open(std::string text, eType type = eType::DEFAULT,
                                                     bool autocorrection = true, bool multiline = false);
    // Whether the keyboard's own input line is hidden (the page shows the text itself).
    static bool hideInput();
    static void setHideInput(bool hide);

    const std::string& text() const { return m_Text; }
    void setText(std::string text) { m_Text = std::move(text); }
    // Shown and not finished; setActive(false) closes it.
    bool active() const;
    void setActive(bool active);
    eStatus status() const { return m_Status; }
    // The player finished with the keyboard (done, dismissed or lost).
    bool done() const { return m_Status != eStatus::VISIBLE; }
    eType type() const { return m_Type; }
    bool autocorrection() const { return m_bAutocorrection; }
    bool multiline() const { return m_bMultiline; }

    // --- the player's side (tests, the scripted player) ---
    // The keyboard shown, or null.
    static std::shared_ptr<TouchScreenKeyboard> Shown();
    // Keyboards opened since the last World reset.
    static int OpenCount();
    // Appends what the player types (UTF-8).
    void TypeText(std::string_view chars);
    // Removes the last character (a whole UTF-8 sequence).
    void Backspace();
    // The player's edit leaves exactly this text.
    void ReplaceText(std::string text) { m_Text = std::move(text); }
    // The player presses done, or dismisses the keyboard.
    void Submit();
    void Cancel();

    TouchScreenKeyboard(std::string text, eType type, bool autocorrection, bool multiline)
        : m_Text(std::move(text)), m_Type(type), m_bAutocorrection(autocorrection), m_bMultiline(multiline) {}

private:
    std::string m_Text;
    eType m_Type;
    bool m_bAutocorrection;
    bool m_bMultiline;
    eStatus m_Status = eStatus::VISIBLE;
};

}  // namespace engine
