/*
 * Holds one Java value in a variant and converts it at the bridge. Constructors and makers turn
 * null pointers and empty wrappers into Java null, keep primitives in their exact kind, and hold
 * arrays, objects and classes through shared pointers, so copies of a value refer to the same
 * thing. The typed readers allow a few widenings, read null references as empty, and otherwise end
 * in Mismatch, whose JavaException becomes a pending one when it reaches
 * JavaRuntime::InvokeResolved.
 */
#include "engine/java/JavaValue.h"

#include <cstdio>

#include "engine/java/JavaClass.h"
#include "engine/java/JavaException.h"
#include "engine/java/JavaInstance.h"
#include "engine/java/JavaObject.h"
#include "engine/java/JavaProxy.h"

namespace engine {
namespace {

const char* KindName(JavaValue::Kind k) {
    using K = JavaValue::Kind;
    switch (k) {
        case K::Void: return "void";
        case K::Null: return "null";
        case K::Boolean: return "boolean";
        case K::Byte: return "byte";
        case K::Char: return "char";
        case K::Short: return "short";
        case K::Int: return "int";
        case K::Long: return "long";
        case K::Float: return "float";
        case K::Double: return "double";
        case K::String: return "java.lang.String";
        case K::Object: return "object";
        case K::ByteArray: return "byte[]";
        case K::Array: return "java.lang.Object[]";
        case K::Class: return "java.lang.Class";
    }
    return "?";
}

// Being noreturn, it lets the readers end without a return value. An Object is named by its class,
// anything else by its kind: "int cannot be read as java.lang.String".
[[noreturn]] void Mismatch(const JavaValue& v, const char* wanted) {
    throw JavaException("java.lang.ClassCastException",
                        std::string(v.kind() == JavaValue::Kind::Object ? v.Object().ClassName().c_str() : KindName(v.kind())) +
                            " cannot be read as " + wanted);
}

}  // namespace

JavaValue::JavaValue(const char* text) {
    if (text) m_Value = std::string(text);
    else m_Value = nullptr;
}

JavaValue::JavaValue(const JavaObject& object) {
    if (object) m_Value = object.instance();
    else m_Value = nullptr;
}

JavaValue::JavaValue(const std::shared_ptr<JavaProxy>& proxy) {
    // The value holds the proxy's Java object, not the proxy, and Object() throws when the
    // interface is not defined.
    if (proxy) m_Value = proxy->Object().instance();
    else m_Value = nullptr;
}

// The vector moves into shared storage, so a write through one copy of the value shows in the
// others, as with a Java array.
JavaValue::JavaValue(std::vector<uint8_t> bytes) : m_Value(std::make_shared<std::vector<uint8_t>>(std::move(bytes))) {}

JavaValue::JavaValue(const JavaClass& cls) {
    if (cls) m_Value = cls.definition();
    else m_Value = nullptr;
}

JavaValue JavaValue::Byte(int8_t v) {
    JavaValue r;
    // Assigning an int8_t picks that exact alternative, so the kind is Byte; as an Int it would
    // not fit "B" in JavaSignature::Accepts.
    r.m_Value = v;
    return r;
}

JavaValue JavaValue::Char(char16_t v) {
    JavaValue r;
    r.m_Value = v;
    return r;
}

JavaValue JavaValue::Short(int16_t v) {
    JavaValue r;
    r.m_Value = v;
    return r;
}

JavaValue JavaValue::ArrayOf(std::vector<JavaValue> elements) {
    JavaValue r;
    r.m_Value = std::make_shared<std::vector<JavaValue>>(std::move(elements));
    return r;
}

JavaValue JavaValue::ZeroOf(std::string_view d) {
    if (d.empty()) return JavaValue();
    switch (d[0]) {
        case 'V': return JavaValue();
        case 'Z': return JavaValue(false);
        case 'B': return Byte(0);
        case 'C': return Char(0);
        case 'S': return Short(0);
        case 'I': return JavaValue(int32_t{0});
        case 'J': return JavaValue(int64_t{0});
        case 'F': return JavaValue(0.0f);
        case 'D': return JavaValue(0.0);
        // 'L', '[' and unknown descriptors give null.
        default: return JavaValue(nullptr);
    }
}

bool JavaValue::Bool() const {
    if (auto* b = std::get_if<bool>(&m_Value)) return *b;
    Mismatch(*this, "boolean");
}

// Widens as Java does: Byte and Short keep their sign, while Char is unsigned and gives 0 to
// 65535. A Long is refused, as it might not fit.
int32_t JavaValue::Int() const {
    switch (kind()) {
        case Kind::Int: return std::get<int32_t>(m_Value);
        case Kind::Short: return std::get<int16_t>(m_Value);
        case Kind::Byte: return std::get<int8_t>(m_Value);
        case Kind::Char: return std::get<char16_t>(m_Value);
        default: Mismatch(*this, "int");
    }
}

int64_t JavaValue::Long() const {
    if (auto* l = std::get_if<int64_t>(&m_Value)) return *l;
    switch (kind()) {
        // Int() does the widening; the kinds are listed here so that a failure is reported as
        // "long" and not as "int".
        case Kind::Int: case Kind::Short: case Kind::Byte: case Kind::Char: return Int();
        default: Mismatch(*this, "long");
    }
}

float JavaValue::Float() const {
    if (auto* f = std::get_if<float>(&m_Value)) return *f;
    Mismatch(*this, "float");
}

double JavaValue::Double() const {
    if (auto* d = std::get_if<double>(&m_Value)) return *d;
    // Going from float to double loses nothing. Float() refuses a Double, and neither reader takes
    // integers.
    if (auto* f = std::get_if<float>(&m_Value)) return *f;
    Mismatch(*this, "double");
}

const std::string& JavaValue::String() const {
    static const std::string empty;
    if (auto* s = std::get_if<std::string>(&m_Value)) return *s;
    // Null reads as empty text, so a caller that must tell the two apart asks IsNull first. For a
    // real string the reference points into this value and ends with it.
    if (IsNull()) return empty;
    Mismatch(*this, "java.lang.String");
}

JavaObject JavaValue::Object() const {
    if (auto* o = std::get_if<std::shared_ptr<JavaInstance>>(&m_Value)) return JavaObject(*o);
    if (IsNull()) return JavaObject();
    Mismatch(*this, "an object");
}

const std::shared_ptr<std::vector<uint8_t>>& JavaValue::ByteArray() const {
    static const std::shared_ptr<std::vector<uint8_t>> none;
    if (auto* a = std::get_if<std::shared_ptr<std::vector<uint8_t>>>(&m_Value)) return *a;
    // A null array reads as an empty shared_ptr, to be tested before use.
    if (IsNull()) return none;
    Mismatch(*this, "byte[]");
}

const std::shared_ptr<std::vector<JavaValue>>& JavaValue::Array() const {
    static const std::shared_ptr<std::vector<JavaValue>> none;
    if (auto* a = std::get_if<std::shared_ptr<std::vector<JavaValue>>>(&m_Value)) return *a;
    if (IsNull()) return none;
    Mismatch(*this, "an array");
}

JavaClass JavaValue::Class() const {
    if (auto* c = std::get_if<std::shared_ptr<FakeJavaClass>>(&m_Value)) return JavaClass(*c);
    if (IsNull()) return JavaClass();
    Mismatch(*this, "java.lang.Class");
}

// Does not throw on other kinds, which lets Object's equals compare with any argument.
const std::shared_ptr<JavaInstance>& JavaValue::Instance() const {
    static const std::shared_ptr<JavaInstance> none;
    if (auto* o = std::get_if<std::shared_ptr<JavaInstance>>(&m_Value)) return *o;
    return none;
}

std::string JavaValue::Descriptor() const {
    switch (kind()) {
        case Kind::Void: return "V";
        // A null carries no type of its own, so messages show it as Object.
        case Kind::Null: return "Ljava/lang/Object;";
        case Kind::Boolean: return "Z";
        case Kind::Byte: return "B";
        case Kind::Char: return "C";
        case Kind::Short: return "S";
        case Kind::Int: return "I";
        case Kind::Long: return "J";
        case Kind::Float: return "F";
        case Kind::Double: return "D";
        case Kind::String: return "Ljava/lang/String;";
        case Kind::Object: {
            const auto& inst = Instance();
            return inst && inst->cls ? inst->cls->Descriptor() : "Ljava/lang/Object;";
        }
        case Kind::ByteArray: return "[B";
        case Kind::Array: return "[Ljava/lang/Object;";
        case Kind::Class: return "Ljava/lang/Class;";
    }
    return "V";
}

std::string JavaValue::ToString() const {
    char buf[64];
    switch (kind()) {
        case Kind::Void: return "(void)";
        case Kind::Null: return "null";
        case Kind::Boolean: return Bool() ? "true" : "false";
        case Kind::Byte: case Kind::Char: case Kind::Short: case Kind::Int: return std::to_string(Int());
        case Kind::Long: return std::to_string(Long());
        case Kind::Float:
            // %g keeps six significant digits, so the text fits `buf` but may not read back
            // exactly: 1234567.0 prints as 1.23457e+06.
            std::snprintf(buf, sizeof buf, "%g", static_cast<double>(Float()));
            return buf;
        case Kind::Double:
            std::snprintf(buf, sizeof buf, "%g", Double());
            return buf;
        case Kind::String: return "\"" + String() + "\"";
        case Kind::Object: {
            const auto& inst = Instance();
            // The same form as the default Java toString, such as "java.lang.Object@1".
            return (inst && inst->cls ? inst->cls->name() : std::string("object")) + "@" + std::to_string(inst ? inst->id : 0);
        }
        case Kind::ByteArray: return "byte[" + std::to_string(ByteArray()->size()) + "]";
        case Kind::Array: return "Object[" + std::to_string(Array()->size()) + "]";
        case Kind::Class: return "class " + Class().name();
    }
    return "?";
}

// Kinds must match, so Int 1 differs from Long 1. Strings compare by text, but arrays, objects and
// classes by address: two separate arrays with equal contents differ.
bool JavaValue::operator==(const JavaValue& other) const { return m_Value == other.m_Value; }

}  // namespace engine
