/*
 * Parses JNI descriptors and checks values against them. Parse splits a method signature into
 * parameter and return descriptors with DescriptorLength, which measures one descriptor at a time,
 * so later checks work on pieces known to be well formed. Accepts holds the fitting rules, and
 * AcceptsArguments applies them to a whole argument list.
 */
#include "engine/java/JavaSignature.h"

#include "engine/java/JavaValue.h"

namespace engine {
namespace {

// Length of the descriptor at the start of `s`, or 0 when there is none.
size_t DescriptorLength(std::string_view s, bool allowVoid) {
    // Leading '[' are counted first, then the element type: "[[I)V" gives 3 and
    // "Ljava/lang/String;I" gives 18. Text after the descriptor is left to the caller.
    if (s.empty()) return 0;
    size_t dims = 0;
    while (dims < s.size() && s[dims] == '[') ++dims;
    if (dims == s.size()) return 0;
    char c = s[dims];
    switch (c) {
        case 'Z': case 'B': case 'C': case 'S': case 'I': case 'J': case 'F': case 'D':
            return dims + 1;
        case 'V':
            // Void has no arrays, so "[V" is refused even as a return type.
            return allowVoid && dims == 0 ? 1 : 0;
        case 'L': {
            size_t end = s.find(';', dims);
            // An unclosed class name and the empty "L;" are both refused.
            if (end == std::string_view::npos || end == dims + 1) return 0;
            return end + 1;
        }
        default:
            return 0;
    }
}

bool IsOneOf(std::string_view d, std::initializer_list<std::string_view> names) {
    for (auto n : names)
        if (d == n) return true;
    return false;
}

}  // namespace

std::optional<JavaSignature> JavaSignature::Parse(std::string_view signature) {
    if (signature.size() < 3 || signature[0] != '(') return std::nullopt;
    JavaSignature sig;
    sig.m_Text = std::string(signature);
    // In "(I[B)V" `i` goes 1, 2, 4 over "I" and "[B", then 5 for the return type "V"; 5 + 1 equals
    // the size of 6, so nothing is left over.
    size_t i = 1;
    while (i < signature.size() && signature[i] != ')') {
        size_t n = DescriptorLength(signature.substr(i), false);
        if (n == 0) return std::nullopt;
        sig.m_Parameters.emplace_back(signature.substr(i, n));
        i += n;
    }
    if (i >= signature.size()) return std::nullopt;
    ++i;
    size_t n = DescriptorLength(signature.substr(i), true);
    if (n == 0 || i + n != signature.size()) return std::nullopt;
    sig.m_Return = std::string(signature.substr(i));
    return sig;
}

bool JavaSignature::IsFieldDescriptor(std::string_view descriptor) {
    size_t n = DescriptorLength(descriptor, false);
    return n != 0 && n == descriptor.size();
}

bool JavaSignature::Accepts(std::string_view d, const JavaValue& v) {
    using K = JavaValue::Kind;
    if (d.empty()) return false;
    K k = v.kind();
    switch (d[0]) {
        // Nothing is widened: an Int is refused for "J", and null is refused for every primitive.
        case 'Z': return k == K::Boolean;
        case 'B': return k == K::Byte;
        case 'C': return k == K::Char;
        case 'S': return k == K::Short;
        case 'I': return k == K::Int;
        case 'J': return k == K::Long;
        case 'F': return k == K::Float;
        case 'D': return k == K::Double;
        case '[':
            if (k == K::Null) return true;
            // Bytes have a kind of their own. Other arrays share one kind, so "[I" and
            // "[Ljava/lang/String;" both take an Array, whose elements are not looked at.
            if (d == "[B") return k == K::ByteArray;
            return k == K::Array;
        case 'L':
            switch (k) {
                case K::Null: return true;
                // The object's class is not compared with the descriptor. String is the exception,
                // since Java strings are carried as K::String.
                case K::Object: return d != "Ljava/lang/String;";
                case K::String: return IsOneOf(d, {"Ljava/lang/String;", "Ljava/lang/CharSequence;", "Ljava/lang/Object;"});
                case K::Boolean: return IsOneOf(d, {"Ljava/lang/Boolean;", "Ljava/lang/Object;"});
                case K::Byte: return IsOneOf(d, {"Ljava/lang/Byte;", "Ljava/lang/Number;", "Ljava/lang/Object;"});
                case K::Char: return IsOneOf(d, {"Ljava/lang/Character;", "Ljava/lang/Object;"});
                case K::Short: return IsOneOf(d, {"Ljava/lang/Short;", "Ljava/lang/Number;", "Ljava/lang/Object;"});
                case K::Int: return IsOneOf(d, {"Ljava/lang/Integer;", "Ljava/lang/Number;", "Ljava/lang/Object;"});
                case K::Long: return IsOneOf(d, {"Ljava/lang/Long;", "Ljava/lang/Number;", "Ljava/lang/Object;"});
                case K::Float: return IsOneOf(d, {"Ljava/lang/Float;", "Ljava/lang/Number;", "Ljava/lang/Object;"});
                case K::Double: return IsOneOf(d, {"Ljava/lang/Double;", "Ljava/lang/Number;", "Ljava/lang/Object;"});
                case K::ByteArray:
                case K::Array: return d == "Ljava/lang/Object;";
                case K::Class: return IsOneOf(d, {"Ljava/lang/Class;", "Ljava/lang/Object;"});
                case K::Void: return false;
            }
            return false;
        default:
            return false;
    }
}

std::string JavaSignature::ClassNameOf(std::string_view d) {
    // "[Ljava/lang/String;" starts with '[' and so comes back unchanged, slashes included.
    if (d.size() >= 3 && d.front() == 'L' && d.back() == ';') {
        std::string name(d.substr(1, d.size() - 2));
        for (char& c : name)
            if (c == '/') c = '.';
        return name;
    }
    return std::string(d);
}

bool JavaSignature::AcceptsArguments(const JavaValue* args, size_t count) const {
    // With a count of 0 `args` is not read, so the null pointer of an empty span may be passed.
    if (count != m_Parameters.size()) return false;
    for (size_t i = 0; i < count; ++i)
        if (!Accepts(m_Parameters[i], args[i])) return false;
    return true;
}

}  // namespace engine
