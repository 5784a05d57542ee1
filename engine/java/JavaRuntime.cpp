/*
 * Keeps the process-wide table of fake Java classes, keyed by dotted name, and runs their methods
 * and fields. The table fills itself lazily: Define, Find and Remove call EnsureDefaults, which
 * installs the start set once, and Reset empties and refills it. Searches that reach past the
 * class itself go through WalkHierarchy, which resolves superclass and interface names in the
 * table as it goes. A call runs from Invoke through OverrideOf to InvokeResolved, which checks the
 * arguments, runs a body or a proxy, checks the result, and turns C++ exceptions into a pending
 * Java exception plus a zero value.
 */
#include "engine/java/JavaRuntime.h"

#include <algorithm>
#include <atomic>
#include <functional>
#include <map>
#include <mutex>

#include "engine/objects/World.h"
#include "engine/java/FakeActivity.h"
#include "engine/java/FakeAndroidServices.h"
#include "engine/java/FakeInputAgent.h"
#include "engine/java/JavaException.h"
#include "engine/java/JavaInstance.h"
#include "engine/java/JavaNative.h"
#include "engine/java/JavaProxy.h"

namespace engine {
namespace {

// Table keys use dots, so a name must pass through here before it is stored, or one class could be
// registered twice: "com/foo/Bar" becomes "com.foo.Bar". The '$' of a nested class stays.
std::string Dotted(std::string name) {
    for (char& c : name)
        if (c == '/') c = '.';
    return name;
}

struct Registry {
    // Guards `classes`. It is released before installers, method bodies or static value clean-up
    // run, since these may look up classes and the mutex is not recursive.
    std::mutex mutex;
    std::map<std::string, std::shared_ptr<FakeJavaClass>, std::less<>> classes;
    // Ids start at 1 and keep counting across Reset, so an object that outlives a Reset shares its
    // id with no newer one.
    std::atomic<uint64_t> nextId{1};
    std::atomic<bool> ready{false};
    // Separate from `mutex` because it is held for a whole install, during which each Define takes
    // `mutex` for itself.
    std::mutex initMutex;

    ~Registry() {
        // Static fields may hold objects whose classes hold them back: let go first.
        for (auto& [name, cls] : classes) cls->ClearStaticValues();
    }
};

Registry& Reg() {
    static Registry registry;
    return registry;
}

// Set while this thread installs the start set. Its nested Define and Find calls then pass
// EnsureDefaults instead of locking initMutex a second time; other threads do not see the flag and
// wait for a first install to finish.
thread_local bool t_Installing = false;

// The classes that platform stand-ins add to the start set.
struct StandIns {
    std::mutex mutex;
    std::vector<std::function<void()>> installers;
};
StandIns& Stand() {
    static StandIns standIns;
    return standIns;
}

void InstallStandIns() {
    // The list is copied so that installers run without the lock; one that called AddStandIn would
    // otherwise lock the same mutex again.
    std::vector<std::function<void()>> installers;
    {
        std::lock_guard lock(Stand().mutex);
        installers = Stand().installers;
    }
    for (const auto& install : installers) install();
}

// Each throwable class gets its own pair of constructors, because FindMethod does not inherit
// `<init>`. An empty `super` leaves the superclass as it is.
void DefineThrowable(const std::string& name, const std::string& super) {
    auto& c = JavaRuntime::Define(name);
    if (!super.empty()) c.Extends(super);
    c.AddConstructor("()V", nullptr);
    c.AddConstructor("(Ljava/lang/String;)V", [](const JavaObject& self, std::span<const JavaValue> a) {
        auto f = JavaRuntime::FindField(*self.instance()->cls, "detailMessage", false);
        if (f) JavaRuntime::WriteField(self, *f, a[0]);
        return JavaValue();
    });
}

void InstallDefaults() {
    JavaRuntime::Define("java.lang.Object")
        .AddMethod("toString", "()Ljava/lang/String;",
                   [](const JavaObject& self, std::span<const JavaValue>) {
                       return JavaValue(self.ClassName() + "@" + std::to_string(self.instance()->id));
                   })
        .AddMethod("hashCode", "()I",
                   [](const JavaObject& self, std::span<const JavaValue>) {
                       return JavaValue(static_cast<int32_t>(self.instance()->id));
                   })
        .AddMethod("equals", "(Ljava/lang/Object;)Z", [](const JavaObject& self, std::span<const JavaValue> a) {
            return JavaValue(a[0].Instance() == self.instance());
        });
    JavaRuntime::Define("java.lang.String");
    JavaRuntime::Define("java.lang.Throwable")
        .AddField("detailMessage", "Ljava/lang/String;")
        .AddMethod("getMessage", "()Ljava/lang/String;",
                   [](const JavaObject& self, std::span<const JavaValue>) {
                       return JavaValue(JavaRuntime::ThrowableMessage(self));
                   })
        .AddMethod("toString", "()Ljava/lang/String;", [](const JavaObject& self, std::span<const JavaValue>) {
            std::string m = JavaRuntime::ThrowableMessage(self);
            return JavaValue(m.empty() ? self.ClassName() : self.ClassName() + ": " + m);
        });
    DefineThrowable("java.lang.Throwable", "");
    // The superclasses decide what IsAssignable accepts: NoSuchMethodError leads to
    // IncompatibleClassChangeError, LinkageError, Error and then Throwable, so it counts as an
    // Error but not as an Exception.
    const std::pair<const char*, const char*> family[] = {
        {"java.lang.Exception", "java.lang.Throwable"},
        {"java.lang.Error", "java.lang.Throwable"},
        {"java.lang.RuntimeException", "java.lang.Exception"},
        {"java.lang.ReflectiveOperationException", "java.lang.Exception"},
        {"java.lang.ClassNotFoundException", "java.lang.ReflectiveOperationException"},
        {"java.lang.InstantiationException", "java.lang.ReflectiveOperationException"},
        {"java.lang.LinkageError", "java.lang.Error"},
        {"java.lang.NoClassDefFoundError", "java.lang.LinkageError"},
        {"java.lang.IncompatibleClassChangeError", "java.lang.LinkageError"},
        {"java.lang.NoSuchMethodError", "java.lang.IncompatibleClassChangeError"},
        {"java.lang.NoSuchFieldError", "java.lang.IncompatibleClassChangeError"},
        {"java.lang.AbstractMethodError", "java.lang.IncompatibleClassChangeError"},
        {"java.lang.NullPointerException", "java.lang.RuntimeException"},
        {"java.lang.IllegalArgumentException", "java.lang.RuntimeException"},
        {"java.lang.IllegalStateException", "java.lang.RuntimeException"},
        {"java.lang.ClassCastException", "java.lang.RuntimeException"},
        {"java.lang.UnsupportedOperationException", "java.lang.RuntimeException"},
        {"java.lang.IndexOutOfBoundsException", "java.lang.RuntimeException"},
        {"java.lang.ArrayIndexOutOfBoundsException", "java.lang.IndexOutOfBoundsException"},
    };
    for (auto& [name, super] : family) DefineThrowable(name, super);

    JavaRuntime::Define("java.lang.Runnable").MakeInterface().AddInterfaceMethod("run", "()V");
    JavaRuntime::Define("android.content.DialogInterface").MakeInterface();
    JavaRuntime::Define("android.content.DialogInterface$OnClickListener")
        .MakeInterface()
        .AddInterfaceMethod("onClick", "(Landroid/content/DialogInterface;I)V");
    JavaRuntime::Define("android.content.DialogInterface$OnCancelListener")
        .MakeInterface()
        .AddInterfaceMethod("onCancel", "(Landroid/content/DialogInterface;)V");

    FakeInputAgent::Install();
    FakeAndroidServices::Install();
    FakeActivity::Install();
    InstallStandIns();
}

// Installs the start set on first use. The first test is the cheap path; its acquire pairs with
// the release store at the end, so a thread that reads true also sees the finished table.
void EnsureDefaults() {
    Registry& r = Reg();
    if (r.ready.load(std::memory_order_acquire) || t_Installing) return;
    std::lock_guard lock(r.initMutex);
    if (r.ready.load()) return;
    t_Installing = true;
    InstallDefaults();
    t_Installing = false;
    r.ready.store(true, std::memory_order_release);
}

// The class, its superclasses, then every interface they implement (each once).
template <class F>
bool WalkHierarchy(const FakeJavaClass& cls, F&& visit) {
    // `visit` returns true to stop the walk, and that becomes the result. A superclass or
    // interface that is not in the table is passed over as if it had not been named.
    std::vector<std::string> seen;
    std::vector<std::shared_ptr<FakeJavaClass>> interfaces;
    const FakeJavaClass* c = &cls;
    // Owns the superclass being visited, since `c` is a bare pointer and another thread may remove
    // the class from the table.
    std::shared_ptr<FakeJavaClass> hold;
    // The bound ends a walk over classes that extend each other in a ring.
    for (int depth = 0; c && depth < 64; ++depth) {
        if (visit(*c)) return true;
        seen.push_back(c->name());
        for (auto& i : c->interfaces())
            if (auto ic = JavaRuntime::Find(i)) interfaces.push_back(ic);
        if (c->superClass().empty()) break;
        hold = JavaRuntime::Find(c->superClass());
        c = hold.get();
    }
    // The list grows while it is walked, so interfaces named by the classes come before those that
    // the interfaces themselves extend.
    for (size_t k = 0; k < interfaces.size() && k < 256; ++k) {
        // Copied, not referenced: push_back below may move the vector's storage.
        auto ic = interfaces[k];
        if (std::find(seen.begin(), seen.end(), ic->name()) != seen.end()) continue;
        seen.push_back(ic->name());
        if (visit(*ic)) return true;
        for (auto& i : ic->interfaces())
            if (auto sub = JavaRuntime::Find(i)) interfaces.push_back(sub);
    }
    // An interface's own chain need not reach java.lang.Object, so that class is visited last. A
    // toString declared by the interface thus wins over Object's.
    if (cls.isInterface() && std::find(seen.begin(), seen.end(), "java.lang.Object") == seen.end()) {
        // What every object has, proxies too.
        if (auto object = JavaRuntime::Find("java.lang.Object")) return visit(*object);
    }
    return false;
}

[[maybe_unused]] const bool g_Installed = [] {
    World::Get().AddServiceHook(FramePhase::WorldReset, [] { JavaRuntime::Reset(); });
    return true;
}();

}  // namespace

// The registry owns the class on the heap, so the reference stays good while others are added, but
// not past a Remove or Reset that drops the last owner.
FakeJavaClass& JavaRuntime::Define(const std::string& name) {
    EnsureDefaults();
    Registry& r = Reg();
    std::string key = Dotted(name);
    std::lock_guard lock(r.mutex);
    auto& slot = r.classes[key];
    if (!slot) slot = std::make_shared<FakeJavaClass>(key);
    return *slot;
}

std::shared_ptr<FakeJavaClass> JavaRuntime::Find(const std::string& name) {
    EnsureDefaults();
    Registry& r = Reg();
    std::lock_guard lock(r.mutex);
    auto it = name.find('/') == std::string::npos ? r.classes.find(name) : r.classes.find(Dotted(name));
    return it == r.classes.end() ? nullptr : it->second;
}

bool JavaRuntime::Remove(const std::string& name) {
    EnsureDefaults();
    Registry& r = Reg();
    std::shared_ptr<FakeJavaClass> removed;
    {
        // Taken out under the lock but emptied after it: clearing static values can destroy
        // objects, and a destructor that looked up a class would lock the mutex again.
        std::lock_guard lock(r.mutex);
        auto it = r.classes.find(Dotted(name));
        if (it == r.classes.end()) return false;
        removed = std::move(it->second);
        r.classes.erase(it);
    }
    FakeJavaClass::NoteChange();
    removed->ClearStaticValues();
    return true;
}

void JavaRuntime::Reset() {
    FakeActivity::StopUiThread();
    Registry& r = Reg();
    std::map<std::string, std::shared_ptr<FakeJavaClass>, std::less<>> old;
    {
        std::lock_guard lock(r.mutex);
        old.swap(r.classes);
    }
    // A static value may hold an object whose class holds that value, a ring of shared pointers
    // that clearing the map alone would not free.
    for (auto& [name, cls] : old) cls->ClearStaticValues();
    old.clear();
    std::lock_guard lock(r.initMutex);
    bool wasInstalling = t_Installing;
    // Needed when Reset comes before the first use: `ready` is still false then, and the Define
    // calls inside would try to lock initMutex, which is held here.
    t_Installing = true;
    InstallDefaults();
    t_Installing = wasInstalling;
    r.ready.store(true, std::memory_order_release);
}

void JavaRuntime::AddStandIn(std::function<void()> install) {
    {
        std::lock_guard lock(Stand().mutex);
        Stand().installers.push_back(install);
    }
    // Before the first install the entry just waits in the list for InstallDefaults. Afterwards it
    // is run at once, outside the lock.
    if (Reg().ready.load(std::memory_order_acquire)) install();
}

bool JavaRuntime::IsAssignable(const FakeJavaClass& cls, const std::string& target) {
    // The common case, the object's own class, needs no walk (class names have dots).
    if (cls.name() == target) return true;
    std::string name = Dotted(target);
    return WalkHierarchy(cls, [&](const FakeJavaClass& c) { return c.name() == name; });
}

std::shared_ptr<FakeJavaClass::Method> JavaRuntime::FindMethod(const FakeJavaClass& cls, const std::string& name,
                                                               const std::string& signature, bool isStatic) {
    std::shared_ptr<FakeJavaClass::Method> found;
    // Constructors are not inherited.
    if (name == "<init>") return cls.FindMethod(name, signature, false);
    WalkHierarchy(cls, [&](const FakeJavaClass& c) {
        found = c.FindMethod(name, signature, isStatic);
        return found != nullptr;
    });
    return found;
}

std::vector<std::shared_ptr<FakeJavaClass::Method>> JavaRuntime::MethodsNamed(const FakeJavaClass& cls,
                                                                              const std::string& name, bool isStatic) {
    std::vector<std::shared_ptr<FakeJavaClass::Method>> out;
    auto collect = [&](const FakeJavaClass& c) {
        for (const auto& m : c.methods())
            if (m->name == name && m->isStatic == isStatic) out.push_back(m);
        // False keeps the walk going, so the list holds overloads and also overridden inherited
        // versions, the nearest first.
        return false;
    };
    if (name == "<init>") collect(cls);
    else WalkHierarchy(cls, collect);
    return out;
}

std::shared_ptr<FakeJavaClass::Field> JavaRuntime::FindField(const FakeJavaClass& cls, const std::string& name,
                                                             bool isStatic) {
    std::shared_ptr<FakeJavaClass::Field> found;
    WalkHierarchy(cls, [&](const FakeJavaClass& c) {
        found = c.FindField(name, isStatic);
        return found != nullptr;
    });
    return found;
}

// `fields` starts empty; ReadField supplies a field's initial value until WriteField stores one.
JavaObject JavaRuntime::NewInstance(const std::shared_ptr<FakeJavaClass>& cls) {
    auto inst = std::make_shared<JavaInstance>();
    inst->cls = cls;
    inst->id = Reg().nextId.fetch_add(1);
    return JavaObject(std::move(inst));
}

JavaObject JavaRuntime::NewThrowable(const std::string& className, const std::string& message) {
    auto cls = Find(className);
    if (!cls) {
        // The new class stays in the table, so later throws and IsAssignable calls with this name
        // find it.
        DefineThrowable(Dotted(className), "java.lang.RuntimeException");
        cls = Find(className);
    }
    JavaObject t = NewInstance(cls);
    if (auto f = FindField(*cls, "detailMessage", false)) WriteField(t, *f, JavaValue(message));
    return t;
}

std::string JavaRuntime::ThrowableMessage(const JavaObject& throwable) {
    if (!throwable) return {};
    auto f = FindField(*throwable.instance()->cls, "detailMessage", false);
    if (!f) return {};
    JavaValue v = ReadField(throwable, *f);
    return v.kind() == JavaValue::Kind::String ? v.String() : std::string();
}

std::shared_ptr<FakeJavaClass::Method> JavaRuntime::OverrideOf(const JavaObject& self,
                                                               const FakeJavaClass::Method& method) {
    // A method of the object's own class is the one that runs (a class has one method of a
    // name and signature); only an inherited one may be overridden.
    if (method.isStatic || !self || method.name == "<init>" || self.instance()->cls->Declares(method)) return nullptr;
    // The search starts at the object's class and takes the nearest match. It may come back to
    // `method` itself, which then runs as it would without an override.
    return FindMethod(*self.instance()->cls, method.name, method.signature.text(), false);
}

JavaValue JavaRuntime::Invoke(const JavaObject& self, const FakeJavaClass::Method& method, std::span<const JavaValue> args) {
    // Kept in a shared_ptr so that the override lives through the call even if its body removes
    // the class.
    std::shared_ptr<FakeJavaClass::Method> overriding = OverrideOf(self, method);
    return InvokeResolved(self, method, overriding ? *overriding : method, args);
}

JavaValue JavaRuntime::InvokeResolved(const JavaObject& self, const FakeJavaClass::Method& method,
                                      const FakeJavaClass::Method& target, std::span<const JavaValue> args) {
    const JavaSignature& sig = method.signature;
    const FakeJavaClass::Method* m = &target;
    // What the caller gets when an exception is left pending: void for "V", 0 for "I", null for
    // references.
    JavaValue zero = JavaValue::ZeroOf(sig.returnType());
    // Arguments are checked before the method runs, so a body can index `args` up to its parameter
    // count without testing.
    if (!sig.AcceptsArguments(args.data(), args.size())) {
        std::string given = "(";
        for (const auto& a : args) given += a.Descriptor();
        JavaNative::ThrowNew("java.lang.IllegalArgumentException",
                             "arguments " + given + ") do not fit " + method.owner + "." + method.name + sig.text());
        return zero;
    }
    JavaValue result;
    try {
        // A body wins over the proxy, so Object's toString, hashCode and equals run their bodies
        // even on a proxy that inherits them. The proxy gets the methods without a body, by name
        // alone and without the signature.
        if (m->body) {
            result = m->body(self, args);
        } else if (self && self.instance()->proxy) {
            result = self.instance()->proxy->Invoke(m->name, args);
        } else {
            JavaNative::ThrowNew("java.lang.AbstractMethodError", m->owner + "." + m->name + sig.text());
            return zero;
        }
    } catch (const JavaException& e) {
        JavaNative::Throw(e.throwable() ? e.throwable() : NewThrowable(e.className(), e.message()));
        return zero;
    } catch (const std::exception& e) {
        JavaNative::ThrowNew("java.lang.RuntimeException", e.what());
        return zero;
    }
    // A body that returns nothing from a non-void method is taken to return zero: "()I" gives 0.
    if (sig.returnType()[0] == 'V' || result.IsVoid()) return zero;
    // Exact kinds are needed here too: an Int returned from a "()J" method raises
    // ClassCastException rather than being widened.
    if (!JavaSignature::Accepts(sig.returnType(), result)) {
        JavaNative::ThrowNew("java.lang.ClassCastException", m->owner + "." + m->name + sig.text() + " returned " +
                                                                 result.Descriptor());
        return zero;
    }
    return result;
}

JavaValue JavaRuntime::ReadField(const JavaObject& object, const FakeJavaClass::Field& field) {
    if (field.isStatic || !object) return field.value;
    // Keyed by the Field's address, so same-named fields of a class and its superclass keep
    // separate values. A missing entry means the field was not written yet, and the definition's
    // initial value is read.
    auto& fields = object.instance()->fields;
    auto it = fields.find(&field);
    return it == fields.end() ? field.value : it->second;
}

bool JavaRuntime::WriteField(const JavaObject& object, FakeJavaClass::Field& field, const JavaValue& value) {
    // Checked first, so a refused write leaves the old value in place.
    if (!JavaSignature::Accepts(field.descriptor, value)) {
        JavaNative::ThrowNew("java.lang.IllegalArgumentException", value.Descriptor() + " does not fit field " +
                                                                       field.owner + "." + field.name + " of type " +
                                                                       field.descriptor);
        return false;
    }
    if (field.isStatic) field.value = value;
    else if (object) object.instance()->fields[&field] = value;
    return true;
}

}  // namespace engine
