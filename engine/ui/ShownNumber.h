#pragma once
// A number a text widget shows, formatted and written again only when the number changed or
// something else wrote to the widget since: a frame that shows the same number builds no string.
#include <string>

namespace engine::ui {

class Text;

class ShownNumber {
public:
    using Format = std::string (*)(int);
    void Show(Text& text, int value, Format format);

private:
    bool m_bShown = false;
    int m_nValue = 0;
    std::string m_Text;  // as last written
};

}  // namespace engine::ui
