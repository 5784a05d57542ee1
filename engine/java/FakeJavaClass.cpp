#include "engine/java/FakeJavaClass.h"

#include <atomic>
#include <stdexcept>

namespace engine {
namespace {

const char* const kConstructor = "<init>";

// One number for all classes, raised when methods, a super class or interfaces change. A lookup
// remembered together with the number can thus be recognised as outdated. Adding a field does not
// raise it.
std::atomic<uint64_t> g_Revision{0};

}  // namespace

// Both spellings of a name are taken: "java/lang/String" is kept as "java.lang.String".
FakeJavaClass::FakeJavaClass(std::string name) : m_Name(std::move(name)) {
    for (char& c : m_Name)
        if (c == '/') c = '.';
    // The root of the class tree has no super class, which the empty name expresses.
    if (m_Name == "java.lang.Object") m_Super.clear();
    // The implicit constructor, until one is declared.
    Add(kConstructor, "()V", false, [](const JavaObject&, std::span<const JavaValue>) { return JavaValue(); });
}

FakeJavaClass& FakeJavaClass::Extends(std::string superClass) {
    for (char& c : superClass)
        if (c == '/') c = '.';
    m_Super = std::move(superClass);
    NoteChange();
    return *this;
}

FakeJavaClass& FakeJavaClass::Implements(std::string interfaceName) {
    for (char& c : interfaceName)
        if (c == '/') c = '.';
    m_Interfaces.push_back(std::move(interfaceName));
    NoteChange();
    return *this;
}

// An interface has no constructor, so the implicit one made with the class is dropped here.
FakeJavaClass& FakeJavaClass::MakeInterface() {
    m_Interface = true;
    std::erase_if(m_Methods, [](const auto& m) { return m->name == kConstructor; });
    NoteChange();
    return *this;
}

FakeJavaClass& FakeJavaClass::Add(const std::string& name, const std::string& signature, bool isStatic, Body body) {
    auto parsed = JavaSignature::Parse(signature);
    if (!parsed) throw std::invalid_argument("bad JNI method signature '" + signature + "' for " + m_Name + "." + name);
    if (name.empty()) throw std::invalid_argument("a method of " + m_Name + " needs a name");
    // Name, signature and being static together identify a method, so the overloads "(I)V" and
    // "(J)V" stay side by side.
    std::erase_if(m_Methods, [&](const auto& m) {
        return m->name == name && m->signature.text() == signature && m->isStatic == isStatic;
    });
    auto m = std::make_shared<Method>();
    m->name = name;
    m->signature = std::move(*parsed);
    m->isStatic = isStatic;
    m->body = std::move(body);
    m->owner = m_Name;
    m_Methods.push_back(std::move(m));
    NoteChange();
    return *this;
}

FakeJavaClass& FakeJavaClass::AddMethod(const std::string& name, const std::string& signature, Body body) {
    if (!body) throw std::invalid_argument(m_Name + "." + name + " needs a body");
    return Add(name, signature, false, std::move(body));
}

FakeJavaClass& FakeJavaClass::AddStaticMethod(const std::string& name, const std::string& signature, Body body) {
    if (!body) throw std::invalid_argument(m_Name + "." + name + " needs a body");
    return Add(name, signature, true, std::move(body));
}

// The empty body marks a method without code; AddMethod and AddStaticMethod refuse one.
FakeJavaClass& FakeJavaClass::AddInterfaceMethod(const std::string& name, const std::string& signature) {
    return Add(name, signature, false, Body());
}

FakeJavaClass& FakeJavaClass::AddConstructor(const std::string& signature, Body body) {
    auto parsed = JavaSignature::Parse(signature);
    // Add would accept another return type, so the "V" is checked here.
    if (!parsed || parsed->returnType() != "V")
        throw std::invalid_argument("bad constructor signature '" + signature + "' for " + m_Name);
    // As in Java, the first declared constructor removes the implicit one: after "(I)V" alone
    // there is no "()V". Later ones are added as overloads.
    if (!m_DeclaredConstructor) {
        m_DeclaredConstructor = true;
        std::erase_if(m_Methods, [](const auto& m) { return m->name == kConstructor; });
    }
    // A constructor without a body is allowed and does nothing.
    if (!body) body = [](const JavaObject&, std::span<const JavaValue>) { return JavaValue(); };
    return Add(kConstructor, signature, false, std::move(body));
}

FakeJavaClass& FakeJavaClass::AddField(const std::string& name, const std::string& descriptor, JavaValue initial) {
    if (!JavaSignature::IsFieldDescriptor(descriptor))
        throw std::invalid_argument("bad field descriptor '" + descriptor + "' for " + m_Name + "." + name);
    // A void value means that no initial value was given, since no field can hold void; the
    // descriptor's zero takes its place.
    if (initial.IsVoid()) initial = JavaValue::ZeroOf(descriptor);
    if (!JavaSignature::Accepts(descriptor, initial))
        throw std::invalid_argument("initial value " + initial.ToString() + " does not fit " + m_Name + "." + name + " (" + descriptor + ")");
    // The descriptor is not part of a field's identity: declaring "count" as "J" replaces an
    // instance field "count" of type "I", but leaves a static one alone.
    std::erase_if(m_Fields, [&](const auto& f) { return f->name == name && !f->isStatic; });
    auto f = std::make_shared<Field>();
    f->name = name;
    f->descriptor = descriptor;
    f->value = std::move(initial);
    f->owner = m_Name;
    m_Fields.push_back(std::move(f));
    return *this;
}

FakeJavaClass& FakeJavaClass::AddStaticField(const std::string& name, const std::string& descriptor, JavaValue value) {
    if (!JavaSignature::IsFieldDescriptor(descriptor))
        throw std::invalid_argument("bad field descriptor '" + descriptor + "' for " + m_Name + "." + name);
    if (value.IsVoid()) value = JavaValue::ZeroOf(descriptor);
    if (!JavaSignature::Accepts(descriptor, value))
        throw std::invalid_argument("value " + value.ToString() + " does not fit " + m_Name + "." + name + " (" + descriptor + ")");
    std::erase_if(m_Fields, [&](const auto& f) { return f->name == name && f->isStatic; });
    auto f = std::make_shared<Field>();
    f->name = name;
    f->descriptor = descriptor;
    f->isStatic = true;
    // The static value lives in this record itself, one for the whole class.
    f->value = std::move(value);
    f->owner = m_Name;
    m_Fields.push_back(std::move(f));
    return *this;
}

std::string FakeJavaClass::Descriptor() const {
    std::string d = "L" + m_Name + ";";
    for (char& c : d)
        if (c == '.') c = '/';
    return d;
}

// The signature must match letter by letter; no argument conversion is tried. Null when this class
// does not declare the method.
std::shared_ptr<FakeJavaClass::Method> FakeJavaClass::FindMethod(const std::string& name, const std::string& signature,
                                                                 bool isStatic) const {
    for (const auto& m : m_Methods)
        if (m->isStatic == isStatic && m->name == name && m->signature.text() == signature) return m;
    return nullptr;
}

uint64_t FakeJavaClass::Revision() { return g_Revision.load(std::memory_order_relaxed); }

// Relaxed order is enough for a bare count, but it means that reading a new number does not by
// itself make the other thread's changes visible.
void FakeJavaClass::NoteChange() { g_Revision.fetch_add(1, std::memory_order_relaxed); }

// Compares the object, not the name: a method that was since replaced is no longer declared, even
// though its successor has the same name and signature.
bool FakeJavaClass::Declares(const Method& method) const {
    for (const auto& m : m_Methods)
        if (m.get() == &method) return true;
    return false;
}

std::shared_ptr<FakeJavaClass::Field> FakeJavaClass::FindField(const std::string& name, bool isStatic) const {
    for (const auto& f : m_Fields)
        if (f->isStatic == isStatic && f->name == name) return f;
    return nullptr;
}

// Goes back to the type's zero, not to the declared value: a static "I" declared with 5 becomes 0.
// The field records stay, so pointers to them see the new value.
void FakeJavaClass::ClearStaticValues() {
    for (auto& f : m_Fields)
        if (f->isStatic) f->value = JavaValue::ZeroOf(f->descriptor);
}

}  // namespace engine
