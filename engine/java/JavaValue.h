#pragma once
// One value crossing the Java bridge: a primitive, a string, an object reference,
// an array or null; the bridge's counterpart of a JNI jvalue. Argument lists are
// spans of these, so a caller can prepare an array once and reuse it per call:
//
//   std::array<engine::JavaValue, 2> args;
//   args[0] = index; args[1] = backIndex;
//   engine::JavaNative::CallVoidMethod(agent, readMethod, args);
//
// Strings are values here (not objects) and reach Java as java.lang.String; a class reference
// (JavaClass, JNI's jclass) reaches Java as its java.lang.Class object.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <variant>
#include <vector>

namespace engine {

class FakeJavaClass;
class JavaClass;
class JavaObject;
class JavaProxy;
struct JavaInstance;

class JavaValue {
public:
    // In the order of the stored alternatives.
    enum class Kind : uint8_t { Void, Null, Boolean, Byte, Char, Short, Int, Long, Float, Double, String, Object, ByteArray, Array, Class };

    JavaValue() = default;  // no value (a void result)
    JavaValue(std::nullptr_t) : m_Value(nullptr) {}
    JavaValue(bool v) : m_Value(v) {}
    JavaValue(int32_t v) : m_Value(v) {}
    JavaValue(int64_t v) : m_Value(v) {}
    template <class T>
        requires(std::is_same_v<T, long long> && !std::is_same_v<long long, int64_t>)
    JavaValue(T v) : m_Value(static_cast<int64_t>(v)) {}
    JavaValue(float v) : m_Value(v) {}
    JavaValue(double v) : m_Value(v) {}
    JavaValue(const char* text);  // a null pointer is a null string
    JavaValue(std::string text) : m_Value(std::move(text)) {}
    JavaValue(std::string_view text) : m_Value(std::string(text)) {}
    JavaValue(const JavaObject& object);  // a null handle is null
    JavaValue(const std::shared_ptr<JavaProxy>& proxy);  // the proxy's Java object
    JavaValue(std::vector<uint8_t> bytes);                // a new byte[]
    JavaValue(const JavaClass& cls);                      // the class object; a null reference is null

    static JavaValue Byte(int8_t v);
    static JavaValue Char(char16_t v);
    static JavaValue Short(int16_t v);
    static JavaValue ArrayOf(std::vector<JavaValue> elements);  // a new Object[]
    // The zero value of a field or return descriptor ("I" -> 0, "Ljava/lang/String;" -> null, "V" -> no value).
    static JavaValue ZeroOf(std::string_view descriptor);

    Kind kind() const { return static_cast<Kind>(m_Value.index()); }
    bool IsVoid() const { return kind() == Kind::Void; }
    bool IsNull() const { return kind() == Kind::Null || kind() == Kind::Void; }

    // Readers; a value of another kind raises java.lang.ClassCastException (as JavaException).
    // Narrower numbers widen (Int reads a Byte, Long reads an Int, Double reads a Float).
    bool Bool() const;
    int32_t Int() const;
    int64_t Long() const;
    float Float() const;
    double Double() const;
    const std::string& String() const;  // a null string reads as ""
    JavaObject Object() const;          // null for a null value
    const std::shared_ptr<std::vector<uint8_t>>& ByteArray() const;
    const std::shared_ptr<std::vector<JavaValue>>& Array() const;
    JavaClass Class() const;  // null for a null value
    // bool, int32_t, int64_t, float, double, std::string, JavaObject, std::vector<uint8_t>
    // or JavaValue; defined in JavaObject.h.
    template <class T> T As() const;

    // The JNI type descriptor of the value ("I", "Ljava/lang/String;", "[B", ...).
    std::string Descriptor() const;
    std::string ToString() const;
    bool operator==(const JavaValue& other) const;

    const std::shared_ptr<JavaInstance>& Instance() const;  // null unless an object

private:
    std::variant<std::monostate, std::nullptr_t, bool, int8_t, char16_t, int16_t, int32_t, int64_t, float, double,
                 std::string, std::shared_ptr<JavaInstance>, std::shared_ptr<std::vector<uint8_t>>,
                 std::shared_ptr<std::vector<JavaValue>>, std::shared_ptr<FakeJavaClass>>
        m_Value;
};

}  // namespace engine
