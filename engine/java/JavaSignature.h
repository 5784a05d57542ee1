#pragma once
// JNI type descriptors and method signatures: "I", "Ljava/lang/String;", "[B",
// "(II)V", "(Lcom/brakken/inputagent/AgentMimic;)Ljava/lang/Object;".
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class JavaValue;

class JavaSignature {
public:
    // Null when the text is not a well-formed method signature.
    static std::optional<JavaSignature> Parse(std::string_view signature);
    // True for one complete field descriptor (not "V").
    static bool IsFieldDescriptor(std::string_view descriptor);
    // Whether a value may be passed where `descriptor` is expected. Primitives must be
    // of that exact kind; references take null, strings go where String, CharSequence or
    // Object is expected, class references where Class or Object is, boxed types take their
    // primitive, and objects go anywhere a class or interface is expected.
    static bool Accepts(std::string_view descriptor, const JavaValue& value);
    // "Lcom/foo/Bar;" -> "com.foo.Bar"; other descriptors are returned as they are.
    static std::string ClassNameOf(std::string_view descriptor);

    const std::vector<std::string>& parameters() const { return m_Parameters; }
    const std::string& returnType() const { return m_Return; }
    const std::string& text() const { return m_Text; }
    // Whether the arguments fit the parameters, in number and type.
    bool AcceptsArguments(const JavaValue* args, size_t count) const;

private:
    std::string m_Text;
    std::vector<std::string> m_Parameters;
    std::string m_Return;
};

}  // namespace engine
