/*
 * Parses one XML document in a single forward pass by recursive descent. Document runs the order:
 * a byte order mark, the material before the root, the root element, the material after it, then
 * the end of the text. Element reads a start tag with its attributes and content and calls itself
 * for nested elements, filling the tree in place. The methods share one read position, m_Pos, and
 * one message, m_Error: each moves the position past what it accepted, or sets the message and
 * returns false. Callers pass that false straight up, and Fail turns message and position into the
 * caller's error.
 */
#include "engine/utilities/XmlReader.h"

#include <cstdint>

namespace engine {

// The match is exact, by bytes and case, with any prefix before a colon as part of the name. The
// pointer points into this element's own list, so it is good only while the element lives and its
// children are not changed.
const XmlElement* XmlElement::Child(std::string_view childName) const {
    for (const XmlElement& child : children)
        if (child.name == childName) return &child;
    return nullptr;
}

namespace {

// Element recurses once per level, so this bounds the call stack an input can use. The root has
// depth 0, so depths 0 to 255 are read.
constexpr int kMaxDepth = 256;

class Parser {
public:
    Parser(std::string_view text, bool refuseDocumentType) : m_Text(text), m_bRefuseDocumentType(refuseDocumentType) {}

    std::optional<XmlElement> Document(std::string& error) {
        // The mark's bytes are not white space to Space, so left in place they would end the
        // prolog at once and give "no root element".
        if (Starts("\xEF\xBB\xBF")) m_Pos += 3;
        if (!Misc(true)) return Fail(error);
        if (AtEnd() || Peek() != '<') {
            m_Error = "no root element";
            return Fail(error);
        }
        XmlElement root;
        if (!Element(root, 0)) return Fail(error);
        // With the prolog flag off, a document type after the root is not skipped and ends up as
        // "content after the root element".
        if (!Misc(false)) return Fail(error);
        if (!AtEnd()) {
            m_Error = "content after the root element";
            return Fail(error);
        }
        return root;
    }

private:
    std::optional<XmlElement> Fail(std::string& error) {
        int line = 1, column = 1;
        for (std::size_t i = 0; i < m_Pos && i < m_Text.size(); ++i) {
            if (m_Text[i] == '\n') {
                ++line;
                column = 1;
            } else {
                ++column;
            }
        }
        error = "line " + std::to_string(line) + ", column " + std::to_string(column) + ": " + m_Error;
        return std::nullopt;
    }

    bool AtEnd() const { return m_Pos >= m_Text.size(); }
    // Needs AtEnd to be false; the index is not checked.
    char Peek() const { return m_Text[m_Pos]; }
    // Works at the end of the text, where substr gives an empty view, but substr throws for a
    // position beyond it. So m_Pos may reach the size and must not pass it.
    bool Starts(std::string_view s) const { return m_Text.substr(m_Pos, s.size()) == s; }
    static bool Space(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }
    void SkipSpace() {
        while (!AtEnd() && Space(Peek())) ++m_Pos;
    }
    static bool NameStart(char c) {
        // Every byte from 0x80 up counts as a name character, which lets UTF-8 names through
        // undecoded. The cast matters where char is signed, since such bytes would compare as
        // negative.
        return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '_' || c == ':' || static_cast<unsigned char>(c) >= 0x80;
    }
    static bool NameChar(char c) { return NameStart(c) || (c >= '0' && c <= '9') || c == '-' || c == '.'; }

    bool Expect(std::string_view s) {
        if (!Starts(s)) {
            m_Error = "expected \"" + std::string(s) + "\"";
            return false;
        }
        m_Pos += s.size();
        return true;
    }

    // Skips to after `end`; an error when the text ends first.
    bool SkipPast(std::string_view end, const char* what) {
        const std::size_t found = m_Text.find(end, m_Pos);
        if (found == std::string_view::npos) {
            // m_Pos is left at the construct's opening, so the error names where it began and not
            // the end of the text.
            m_Error = std::string("unterminated ") + what;
            return false;
        }
        m_Pos = found + end.size();
        return true;
    }

    // Space, comments and processing instructions around the root (and a document type before it).
    bool Misc(bool prolog) {
        for (;;) {
            SkipSpace();
            if (Starts("<?")) {
                if (!SkipPast("?>", "processing instruction")) return false;
            } else if (Starts("<!--")) {
                if (!SkipPast("-->", "comment")) return false;
            } else if (prolog && Starts("<!DOCTYPE")) {
                if (m_bRefuseDocumentType) {
                    m_Error = "a document type is not accepted";
                    return false;
                }
                if (!SkipPast(">", "document type")) return false;
            } else {
                return true;
            }
        }
    }

    bool Name(std::string& out) {
        if (AtEnd() || !NameStart(Peek())) {
            m_Error = "expected a name";
            return false;
        }
        const std::size_t start = m_Pos;
        while (!AtEnd() && NameChar(Peek())) ++m_Pos;
        out.assign(m_Text.substr(start, m_Pos - start));
        return true;
    }

    // Needs a code point already checked by Entity. U+20AC takes the three-byte branch and becomes
    // E2 82 AC.
    static void AppendUtf8(std::string& out, std::uint32_t cp) {
        if (cp < 0x80) {
            out += static_cast<char>(cp);
        } else if (cp < 0x800) {
            out += static_cast<char>(0xC0 | (cp >> 6));
            out += static_cast<char>(0x80 | (cp & 0x3F));
        } else if (cp < 0x10000) {
            out += static_cast<char>(0xE0 | (cp >> 12));
            out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (cp & 0x3F));
        } else {
            out += static_cast<char>(0xF0 | (cp >> 18));
            out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
            out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (cp & 0x3F));
        }
    }

    // At '&': appends the entity's text.
    bool Entity(std::string& out) {
        const std::size_t end = m_Text.find(';', m_Pos);
        // The semicolon may stand at most 12 bytes after the ampersand, so a bare "&" in long text
        // is refused instead of pairing with a distant semicolon.
        if (end == std::string_view::npos || end - m_Pos > 12) {
            m_Error = "unterminated entity";
            return false;
        }
        const std::string_view name = m_Text.substr(m_Pos + 1, end - m_Pos - 1);
        static constexpr std::pair<std::string_view, char> kNamed[] = {
            {"lt", '<'}, {"gt", '>'}, {"amp", '&'}, {"quot", '"'}, {"apos", '\''}};
        for (const auto& [entity, c] : kNamed)
            if (name == entity) {
                out += c;
                m_Pos = end + 1;
                return true;
            }
        if (name.size() >= 2 && name[0] == '#') {
            const bool hex = name[1] == 'x';
            std::uint32_t cp = 0;
            const std::string_view digits = name.substr(hex ? 2 : 1);
            bool ok = !digits.empty();
            for (char c : digits) {
                int d = -1;
                if (c >= '0' && c <= '9') d = c - '0';
                else if (hex && c >= 'a' && c <= 'f') d = c - 'a' + 10;
                else if (hex && c >= 'A' && c <= 'F') d = c - 'A' + 10;
                // Testing before the multiplication keeps cp from overflowing: at most 0x10FFFF *
                // 16 + 15 still fits 32 bits. A value that passes the limit on its last digit,
                // such as &#x110000;, is caught by the range check after the loop.
                if (d < 0 || cp > 0x10FFFF) {
                    ok = false;
                    break;
                }
                cp = cp * (hex ? 16 : 10) + static_cast<std::uint32_t>(d);
            }
            // Zero and the surrogates D800 to DFFF are refused along with values past the last
            // code point.
            if (ok && cp != 0 && cp <= 0x10FFFF && (cp < 0xD800 || cp > 0xDFFF)) {
                AppendUtf8(out, cp);
                m_Pos = end + 1;
                return true;
            }
        }
        m_Error = "unknown entity &" + std::string(name) + ";";
        return false;
    }

    bool AttributeValue(std::string& out) {
        if (AtEnd() || (Peek() != '"' && Peek() != '\'')) {
            m_Error = "expected a quoted attribute value";
            return false;
        }
        const char quote = Peek();
        ++m_Pos;
        // Only the opening kind of quote ends the value, so the other kind may stand inside it. An
        // entity's result is appended without being looked at again, so &lt; and &quot; are
        // accepted here.
        while (!AtEnd() && Peek() != quote) {
            if (Peek() == '<') {
                m_Error = "\"<\" in an attribute value";
                return false;
            }
            if (Peek() == '&') {
                if (!Entity(out)) return false;
            } else {
                out += Peek();
                ++m_Pos;
            }
        }
        if (AtEnd()) {
            m_Error = "unterminated attribute value";
            return false;
        }
        ++m_Pos;
        return true;
    }

    // At '<' of a start tag.
    bool Element(XmlElement& element, int depth) {
        if (depth >= kMaxDepth) {
            m_Error = "elements nested too deeply";
            return false;
        }
        ++m_Pos;
        if (!Name(element.name)) return false;
        for (;;) {
            const std::size_t before = m_Pos;
            SkipSpace();
            if (AtEnd()) {
                m_Error = "unterminated start tag <" + element.name + ">";
                return false;
            }
            if (Starts("/>")) {
                m_Pos += 2;
                return true;
            }
            if (Peek() == '>') {
                ++m_Pos;
                break;
            }
            // No space was skipped and the tag has not ended, so two attributes touch, as in
            // a="1"b="2". The tag endings are tested first because they need no space before them.
            if (m_Pos == before) {
                m_Error = "expected space before an attribute";
                return false;
            }
            std::pair<std::string, std::string> attribute;
            if (!Name(attribute.first)) return false;
            SkipSpace();
            if (!Expect("=")) return false;
            SkipSpace();
            if (!AttributeValue(attribute.second)) return false;
            // Checked before the move below, which leaves the local attribute's strings
            // unspecified.
            for (const auto& a : element.attributes)
                if (a.first == attribute.first) {
                    m_Error = "attribute " + attribute.first + " given twice";
                    return false;
                }
            element.attributes.push_back(std::move(attribute));
        }
        // Content up to the end tag.
        for (;;) {
            if (AtEnd()) {
                m_Error = "element <" + element.name + "> is not closed";
                return false;
            }
            if (Starts("</")) {
                m_Pos += 2;
                std::string name;
                if (!Name(name)) return false;
                if (name != element.name) {
                    m_Error = "end tag </" + name + "> closes <" + element.name + ">";
                    return false;
                }
                SkipSpace();
                return Expect(">");
            }
            // Comments, CDATA and processing instructions must be tested before the plain "<", or
            // Element would take them for a start tag and fail on the name.
            if (Starts("<!--")) {
                if (!SkipPast("-->", "comment")) return false;
            } else if (Starts("<![CDATA[")) {
                m_Pos += 9;
                const std::size_t end = m_Text.find("]]>", m_Pos);
                if (end == std::string_view::npos) {
                    m_Error = "unterminated CDATA section";
                    return false;
                }
                // Copied as it stands: "&amp;" inside CDATA stays five characters.
                element.text.append(m_Text.substr(m_Pos, end - m_Pos));
                m_Pos = end + 3;
            } else if (Starts("<?")) {
                if (!SkipPast("?>", "processing instruction")) return false;
            } else if (Peek() == '<') {
                XmlElement child;
                if (!Element(child, depth + 1)) return false;
                element.children.push_back(std::move(child));
            } else if (Peek() == '&') {
                if (!Entity(element.text)) return false;
            } else {
                // Text on both sides of a child runs together: "a<b>x</b>c" gives this element
                // "ac". White space between tags is kept too.
                element.text += Peek();
                ++m_Pos;
            }
        }
    }

    // A view of the caller's text, which must outlive the parser. The tree holds copies, so it
    // does not depend on that text afterwards.
    std::string_view m_Text;
    bool m_bRefuseDocumentType;
    std::size_t m_Pos = 0;
    std::string m_Error;
};

}  // namespace

// Each call uses a fresh parser, so no state carries over. The error string is written only on
// failure; after a success it still holds whatever the caller had in it.
std::optional<XmlElement> XmlReader::Parse(std::string_view text, std::string& error, eDocumentType documentType) {
    return Parser(text, documentType == eDocumentType::REFUSE).Document(error);
}

}  // namespace engine
