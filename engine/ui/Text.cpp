/*
 * Holds a text and its style, and refills the text from a localisation term. A term is looked up
 * when it is set, when the component is enabled and when the localisation callback fires; the
 * callback is held from enabling to disabling. Alignment from data passes through a parser that
 * turns names or numbers into bits.
 */
#include "engine/ui/Text.h"

#include <cstdlib>

#include "engine/objects/ComponentType.h"
#include "engine/device/Localisation.h"

JETRACE_COMPONENT_NAMED(engine::ui::Text, "Text")

namespace engine::ui {

namespace TextAlignment {
// Splits at "|" and joins the bits of the parts, so "Middle|Left" gives 512 | 1 = 513. Names are
// case-sensitive, and out keeps its old value on failure.
bool Parse(const std::string& text, int& out) {
    static const std::pair<const char*, int> names[] = {
        {"Left", Left}, {"Center", Center}, {"Right", Right}, {"Justified", Justified}, {"Flush", Flush},
        {"CenterGeo", CenterGeo}, {"Top", Top}, {"Middle", Middle}, {"Bottom", Bottom}, {"Baseline", Baseline},
        {"Geometry", Geometry}, {"Capline", Capline}, {"TopLeft", Top | Left}, {"TopRight", Top | Right},
        {"MidlineLeft", Middle | Left}, {"MidlineRight", Middle | Right}, {"BottomLeft", Bottom | Left},
        {"BottomRight", Bottom | Right}, {"MidlineCenter", Middle | Center}, {"TopCenter", Top | Center},
        {"BottomCenter", Bottom | Center}};
    int bits = 0;
    size_t start = 0;
    // "<=" lets an empty text, or the empty part after a closing "|", reach the check below and be
    // refused.
    while (start <= text.size()) {
        size_t bar = text.find('|', start);
        std::string part = text.substr(start, bar == std::string::npos ? std::string::npos : bar - start);
        bool found = false;
        for (auto& [name, value] : names)
            if (part == name) {
                bits |= value;
                found = true;
            }
        if (!found) {
            // A part that is no name may be a decimal number; characters left over after the
            // digits, as in "12px", make the parse fail.
            char* end = nullptr;
            long v = std::strtol(part.c_str(), &end, 10);
            if (part.empty() || *end != '\0') return false;
            bits |= static_cast<int>(v);
        }
        if (bar == std::string::npos) break;
        start = bar + 1;
    }
    // "Center" alone means the middle of both axes.
    if (text == "Center") bits = Middle | Center;
    out = bits;
    return true;
}
}  // namespace TextAlignment

void Text::setTerm(std::string term) {
    m_Term = std::move(term);
    ApplyTerm();
}

void Text::ApplyTerm() {
    // Before a language is loaded the present text stays, rather than being replaced by a failed
    // lookup.
    if (m_Term.empty() || Localisation::CurrentLanguageCode().empty()) return;
    m_Text = std::string(Localisation::GetTerm(m_Term));
}

// Counts bytes, not letters: 10 ASCII characters at size 36 give 180, and a UTF-8 letter of two
// bytes counts twice.
float Text::preferredWidth() const { return static_cast<float>(m_FontSize) * 0.5f * static_cast<float>(m_Text.size()); }

void Text::OnEnable() {
    Graphic::OnEnable();
    if (!m_Term.empty()) {
        ApplyTerm();
        // The callback holds a checked reference instead of a bare this, as it may be called when
        // the text is gone.
        ObjectRef<Text> self = this;
        m_LocalizeToken = Localisation::AddOnLocalize([self] {
            if (self) self->ApplyTerm();
        });
    }
}

void Text::OnDisable() {
    Graphic::OnDisable();
    if (m_LocalizeToken) Localisation::RemoveOnLocalize(m_LocalizeToken);
    // Zero means no callback is registered, so a further disable removes nothing.
    m_LocalizeToken = 0;
}

void Text::DeclareFields(FieldTable<Text>& f) {
    DeclareGraphicFields(f);
    f.Add("text", &Text::m_Text);
    f.Add("fontSize", &Text::m_FontSize);
    f.Add("term", &Text::m_Term);
    f.Add("fontStyle", &Text::m_FontStyle);
    f.Custom("alignment", [](Text& t, const nlohmann::json& j, std::string& err) {
        // A number is taken as ready-made bits, without a check against the known ones.
        if (j.is_number_integer()) { t.m_Alignment = j.get<int>(); return true; }
        if (j.is_string() && TextAlignment::Parse(j.get<std::string>(), t.m_Alignment)) return true;
        err = "expected alignment bits or names";
        return false;
    });
}

}  // namespace engine::ui
