/*
 * Skips formatting while number and widget text match the last write.
 */
#include "engine/ui/ShownNumber.h"

#include "engine/ui/Text.h"

namespace engine::ui {

void ShownNumber::Show(Text& text, int value, Format format) {
    // m_bShown lets the first call write even when the value is 0.
    if (m_bShown && value == m_nValue && text.text() == m_Text) return;
    m_Text = format(value);
    m_nValue = value;
    m_bShown = true;
    text.setText(m_Text);
}

}  // namespace engine::ui
