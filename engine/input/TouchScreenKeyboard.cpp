/*
 * Keeps the one keyboard that is shown, and moves each handle from VISIBLE to a final status.
 * Being active takes both: the handle must be the shown one and still VISIBLE. Submit and Cancel
 * change only the status, so the handle stays in Shown() until it is closed, replaced or forgotten
 * by a World reset.
 */
#include "engine/input/TouchScreenKeyboard.h"

#include "engine/objects/World.h"

namespace engine {

namespace {

struct KeyboardState {
    std::shared_ptr<TouchScreenKeyboard> shown;
    int opened = 0;
    bool hideInput = false;
};

KeyboardState& State() {
    static KeyboardState state;
    return state;
}

[[maybe_unused]] const bool g_ForgetAtReset = [] {
    World::Get().AddServiceHook(FramePhase::WorldReset, [] { State() = KeyboardState{}; });
    return true;
}();

}  // namespace

std::shared_ptr<TouchScreenKeyboard> TouchScreenKeyboard::Open(std::string text, eType type, bool autocorrection,
                                                               bool multiline) {
    KeyboardState& s = State();
    if (s.shown) s.shown->m_Status = eStatus::LOST_FOCUS;
    s.shown = std::make_shared<TouchScreenKeyboard>(std::move(text), type, autocorrection, multiline);
    ++s.opened;
    return s.shown;
}

bool TouchScreenKeyboard::hideInput() { return State().hideInput; }
void TouchScreenKeyboard::setHideInput(bool hide) { State().hideInput = hide; }

bool TouchScreenKeyboard::active() const { return State().shown.get() == this && m_Status == eStatus::VISIBLE; }

void TouchScreenKeyboard::setActive(bool active) {
    KeyboardState& s = State();
    // Passing true never reopens a keyboard, and a handle that was replaced cannot close its
    // successor.
    if (active || s.shown.get() != this) return;
    s.shown.reset();
    if (m_Status == eStatus::VISIBLE) m_Status = eStatus::CANCELED;
}

std::shared_ptr<TouchScreenKeyboard> TouchScreenKeyboard::Shown() { return State().shown; }
int TouchScreenKeyboard::OpenCount() { return State().opened; }

void TouchScreenKeyboard::TypeText(std::string_view chars) { m_Text.append(chars); }

void TouchScreenKeyboard::Backspace() {
    // Continuation bytes have the form 10xxxxxx, so the loop removes them until another byte has
    // gone: for C3 A9 it drops A9, then C3, and stops. Empty text is left alone.
    while (!m_Text.empty()) {
        const auto last = static_cast<unsigned char>(m_Text.back());
        m_Text.pop_back();
        if ((last & 0xC0) != 0x80) break;  // the lead byte of the sequence is gone
    }
}

void TouchScreenKeyboard::Submit() {
    if (m_Status == eStatus::VISIBLE) m_Status = eStatus::DONE;
}

void TouchScreenKeyboard::Cancel() {
    if (m_Status == eStatus::VISIBLE) m_Status = eStatus::CANCELED;
}

}  // namespace engine
