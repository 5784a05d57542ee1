#pragma once
// A text drawn in its rectangle. With a localisation term set, the text follows the
// current language's text for it.
//
// Alignment is a set of bits: horizontal Left 1, Center 2, Right 4, Justified 8, Flush 16,
// CenterGeo 32; vertical Top 256, Middle 512, Bottom 1024, Baseline 2048, Geometry 4096,
// Capline 8192. In templates: a number, a preset ("TopLeft", "Center", "BottomRight", ...)
// or names joined by "|" ("Middle|Left").
#include <string>

#include "engine/ui/Graphic.h"

namespace engine::ui {

namespace TextAlignment {
inline constexpr int Left = 1, Center = 2, Right = 4, Justified = 8, Flush = 16, CenterGeo = 32;
inline constexpr int Top = 256, Middle = 512, Bottom = 1024, Baseline = 2048, Geometry = 4096, Capline = 8192;
inline constexpr int HorizontalMask = 0xFF, VerticalMask = 0xFF00;
inline constexpr int TopLeft = Top | Left, MidlineCenter = Middle | Center;
// Parses a number, a preset or "A|B"; false for an unknown name.
bool Parse(const std::string& text, int& out);
}  // namespace TextAlignment

// Style bits of a text: the drawn text may be shown upper-cased whatever its letters.
namespace FontStyles {
inline constexpr int Normal = 0, Bold = 1, Italic = 2, Underline = 4, LowerCase = 8, UpperCase = 16, SmallCaps = 32;
}  // namespace FontStyles

class Text : public Graphic {
public:
    const std::string& text() const { return m_Text; }
    void setText(std::string text) { m_Text = std::move(text); }
    int fontSize() const { return m_FontSize; }
    void setFontSize(int size) { m_FontSize = size; }
    // FontStyles bits ("fontStyle" in templates).
    int fontStyle() const { return m_FontStyle; }
    void setFontStyle(int bits) { m_FontStyle = bits; }
    int alignment() const { return m_Alignment; }
    void setAlignment(int bits) { m_Alignment = bits; }
    const std::string& term() const { return m_Term; }
    // Sets the term and, when a language is loaded, the text at once.
    void setTerm(std::string term);

    // A rough measure for layout: half the font size per character, one line high.
    float preferredWidth() const;
    float preferredHeight() const { return static_cast<float>(m_FontSize) * 1.2f; }

    void OnEnable() override;
    void OnDisable() override;

    static void DeclareFields(FieldTable<Text>& f);

private:
    void ApplyTerm();
    std::string m_Text;
    int m_FontSize = 36;
    int m_Alignment = TextAlignment::TopLeft;
    int m_FontStyle = FontStyles::Normal;
    std::string m_Term;
    int m_LocalizeToken = 0;
};

}  // namespace engine::ui
