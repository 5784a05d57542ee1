/*
 * Checks a C++ bridge to Java that runs against classes defined in C++ rather than a Java machine.
 * The fixture defines one sample class before each test, and the tests then reach it in two ways.
 * By name, a call resolves from its arguments and result type, and a failure arrives as a thrown
 * JavaException. By raw id, the caller looks up a method or field first and passes a prepared
 * array, and a failure returns a zero or null value and leaves an exception pending until cleared.
 * Further tests cover bound calls, interface proxies answered by C++ functions, and the fake
 * activity with its UI queue and touch agent.
 */
#include <gtest/gtest.h>

#include <array>
#include <chrono>
#include <functional>
#include <mutex>
#include <string>
#include <vector>

#include "engine/input/Input.h"
#include "engine/input/InputInjector.h"
#include "engine/device/Screen.h"
#include "engine/objects/World.h"
#include "engine/java/FakeActivity.h"
#include "engine/java/FakeInputAgent.h"
#include "engine/java/JavaBoundMethod.h"
#include "engine/java/JavaClass.h"
#include "engine/java/JavaException.h"
#include "engine/java/JavaNative.h"
#include "engine/java/JavaProxy.h"
#include "engine/java/JavaRuntime.h"
#include "engine/utilities/Threads.h"
#include "tests/support/LogCapture.h"
#include "tests/support/WorldFixture.h"

using namespace engine;

namespace {

using Args = std::span<const JavaValue>;

// Defines com.example.Calc anew for each test, after the base fixture has set up the world. Tests
// may add methods to it or subclass it, and the last test relies on a world reset removing it.
class JavaBridge : public testing_support::WorldFixture {
protected:
    void SetUp() override {
        WorldFixture::SetUp();
        JavaRuntime::Define("com.example.Calc")
            .AddField("base", "I")
            .AddField("label", "Ljava/lang/String;", "calc")
            .AddStaticField("created", "I")
            .AddStaticField("ratio", "F", 0.5f)
            .AddConstructor("()V", nullptr)
            .AddConstructor("(I)V",
                            [](const JavaObject& self, Args a) {
                                // The value lands in the field that add reads back, so an object
                                // built with 10 answers add(5) with 10 + 5 = 15.
                                self.Set("base", a[0]);
                                // A void method still has to return something from its C++ body,
                                // and an empty JavaValue stands for no result.
                                return JavaValue();
                            })
            .AddStaticMethod("twice", "(I)I", [](const JavaObject&, Args a) { return JavaValue(a[0].Int() * 2); })
            .AddStaticMethod("join", "(Ljava/lang/String;J)Ljava/lang/String;",
                             [](const JavaObject&, Args a) { return JavaValue(a[0].String() + std::to_string(a[1].Long())); })
            .AddMethod("add", "(I)I", [](const JavaObject& self, Args a) { return JavaValue(self.Get<int>("base") + a[0].Int()); })
            .AddMethod("pick", "(I)Ljava/lang/String;", [](const JavaObject&, Args) { return JavaValue("int"); })
            .AddMethod("pick", "(Ljava/lang/String;)Ljava/lang/String;", [](const JavaObject&, Args) { return JavaValue("text"); })
            .AddMethod("bytes", "()[B", [](const JavaObject&, Args) { return JavaValue(std::vector<uint8_t>{1, 2, 3}); })
            .AddMethod("fail", "()V",
                       [](const JavaObject&, Args) -> JavaValue {
                           // This body throws an exception that already names a Java class, while
                           // crash below throws a plain C++ one. The exception test uses the pair
                           // to show how each reaches the caller.
                           throw JavaException("java.lang.IllegalStateException", "not ready");
                       })
            .AddMethod("crash", "()V", [](const JavaObject&, Args) -> JavaValue { throw std::runtime_error("native fault"); });
    }
};

}  // namespace

TEST_F(JavaBridge, StaticAndInstanceCallsByName) {
    JavaClass calc("com.example.Calc");
    // The int argument and the int result together select (I)I, and the body doubles 21 to 42.
    EXPECT_EQ(calc.CallStatic<int>("twice", 21), 42);
    // The int64_t matters: it makes the argument a Java long, which is what the J in the signature
    // of join asks for.
    EXPECT_EQ(calc.CallStatic<std::string>("join", "n=", int64_t{7}), "n=7");
    // One int argument selects the (I)V constructor, which stores 10 in base.
    JavaObject c = calc.New(10);
    EXPECT_EQ(c.ClassName(), "com.example.Calc");
    EXPECT_EQ(c.Call<int>("add", 5), 15);
    // Overloads are told apart by the arguments.
    EXPECT_EQ(c.Call<std::string>("pick", 1), "int");
    EXPECT_EQ(c.Call<std::string>("pick", "x"), "text");
    // A null carries no type to choose an overload by, so the signature is spelled out to reach
    // the String one.
    EXPECT_EQ(c.CallWithSignature<std::string>("pick", "(Ljava/lang/String;)Ljava/lang/String;", nullptr), "text");
    EXPECT_EQ(c.Call<std::vector<uint8_t>>("bytes"), (std::vector<uint8_t>{1, 2, 3}));
    // What every object has.
    EXPECT_EQ(c.Call<bool>("equals", c), true);
    // The no-argument constructor is defined without a body, so base keeps its starting value of
    // 0.
    EXPECT_EQ(JavaObject::New("com.example.Calc").Get<int>("base"), 0);
    // Slashed names work as well.
    EXPECT_EQ(JavaClass("com/example/Calc"), calc);
}

TEST_F(JavaBridge, FieldsByName) {
    JavaClass calc("com.example.Calc");
    JavaObject c = calc.New();
    EXPECT_EQ(c.Get<std::string>("label"), "calc");
    // The default "calc" belongs to the class definition; setting the field changes this object
    // alone, as the check on a new object's base shows for the other field.
    c.Set("label", "renamed");
    c.Set("base", 3);
    EXPECT_EQ(c.Get<std::string>("label"), "renamed");
    EXPECT_EQ(c.Get<int>("base"), 3);
    EXPECT_EQ(calc.New().Get<int>("base"), 0);  // per object
    c.Set("label", nullptr);
    // Read as a JavaValue because a std::string has no null state and could not tell null from
    // empty text.
    EXPECT_TRUE(c.Get<JavaValue>("label").IsNull());
    calc.SetStatic("created", 4);
    EXPECT_EQ(calc.GetStatic<int>("created"), 4);
    EXPECT_FLOAT_EQ(calc.GetStatic<float>("ratio"), 0.5f);
    // A value of another type is not a field of that type.
    try {
        // Field lookup goes by name and type together. The float asks for a field base of type F,
        // and since the class has base only as I, the lookup fails instead of rounding 1.5 to an
        // int.
        c.Set("base", 1.5f);
        FAIL() << "expected NoSuchFieldError";
    } catch (const JavaException& e) {
        EXPECT_EQ(e.className(), "java.lang.NoSuchFieldError");
    }
    // The refused write must leave the earlier value in place.
    EXPECT_EQ(c.Get<int>("base"), 3);
}

// Walks the raw layer in the order JNI code uses it: find the class, take the ids, fill an
// argument array, call, then look for a pending exception.
TEST_F(JavaBridge, RawIdsCallsAndFieldsWithPreparedArguments) {
    JavaClass cls = JavaNative::FindClass("com/example/Calc");
    ASSERT_TRUE(cls);
    // JNI names every constructor <init> and gives it a void result; the parameter list alone
    // tells constructors apart.
    JavaMethodID ctor = JavaNative::GetMethodID(cls, "<init>", "(I)V");
    JavaMethodID add = JavaNative::GetMethodID(cls, "add", "(I)I");
    JavaMethodID twice = JavaNative::GetStaticMethodID(cls, "twice", "(I)I");
    JavaFieldID base = JavaNative::GetFieldID(cls, "base", "I");
    JavaFieldID ratio = JavaNative::GetStaticFieldID(cls, "ratio", "F");
    // Stops here if a lookup failed, because the calls below would otherwise run with null ids and
    // report misleading errors.
    ASSERT_TRUE(ctor && add && twice && base && ratio);
    EXPECT_FALSE(JavaNative::ExceptionCheck());

    // One array serves the constructor and the calls in the loop. Assigning to its slot replaces
    // the argument without building a new list, so the ids and the array are prepared once.
    std::array<JavaValue, 1> oneArg;
    oneArg[0] = 100;
    JavaObject c = JavaNative::NewObject(cls, ctor, oneArg);
    ASSERT_TRUE(c);
    // With base at 100, add gives 100, 101 and 102 for i = 0, 1, 2, and twice gives 0, 2 and 4
    // from the same array.
    for (int i = 0; i < 3; ++i) {
        oneArg[0] = i;
        EXPECT_EQ(JavaNative::CallIntMethod(c, add, oneArg), 100 + i);
        EXPECT_EQ(JavaNative::CallStaticIntMethod(cls, twice, oneArg), 2 * i);
    }
    JavaNative::SetIntField(c, base, 7);
    EXPECT_EQ(JavaNative::GetIntField(c, base), 7);
    EXPECT_EQ(c.Get<int>("base"), 7);  // the same storage as the high level
    EXPECT_FLOAT_EQ(JavaNative::GetStaticField(cls, ratio).Float(), 0.5f);
    EXPECT_TRUE(JavaNative::IsInstanceOf(c, cls));
    // Calc was defined without naming a parent, yet it counts as a java/lang/Object.
    EXPECT_TRUE(JavaNative::IsInstanceOf(c, JavaNative::FindClass("java/lang/Object")));
    EXPECT_EQ(JavaNative::GetObjectClass(c), cls);

    // The typed forms check the type: a wrong one is a Java error, not a silent cast.
    EXPECT_FLOAT_EQ(JavaNative::GetFloatField(c, base), 0.0f);
    // The 0.0f returned above could equally be a real field value, so the pending exception is
    // what tells a failure from a result.
    ASSERT_TRUE(JavaNative::ExceptionCheck());
    EXPECT_EQ(JavaNative::ExceptionOccurred().ClassName(), "java.lang.IllegalArgumentException");
    // Cleared before the next faulty call, so that the exception seen after it belongs to that
    // call.
    JavaNative::ExceptionClear();
    // Arguments that do not fit.
    std::array<JavaValue, 1> text{JavaValue("x")};
    EXPECT_EQ(JavaNative::CallIntMethod(c, add, text), 0);
    EXPECT_EQ(JavaNative::ExceptionOccurred().ClassName(), "java.lang.IllegalArgumentException");
    JavaNative::ExceptionClear();
    EXPECT_FALSE(JavaNative::ExceptionCheck());
}

// A call by id runs the method of the object's class: its own, an override of an inherited
// one, or the one that replaced it when the class defined it again.
TEST_F(JavaBridge, RawCallsRunTheObjectsOwnOrOverridingMethod) {
    // Builds a method body that answers a fixed text. The lambda keeps just the pointer, which is
    // fine for the string literals passed here because they live as long as the program; a
    // temporary string's buffer would not.
    auto answer = [](const char* text) { return [text](const JavaObject&, Args) { return JavaValue(text); }; };
    // Loud is derived from Calc before Calc has a name method of its own. The later lookups
    // through both ids depend on the parent chain being followed when a method is called, not
    // copied at this point.
    JavaRuntime::Define("com.example.Loud").Extends("com/example/Calc").AddMethod("name", "()Ljava/lang/String;", answer("loud"));
    // Defining a known class again adds to it and does not start it over: add from the fixture
    // still works through this chain further down.
    JavaRuntime::Define("com.example.Calc").AddMethod("name", "()Ljava/lang/String;", answer("calc"));
    JavaRuntime::Define("com.example.Louder").Extends("com.example.Loud").AddMethod("name", "()Ljava/lang/String;", answer("louder"));
    JavaClass calc = JavaNative::FindClass("com/example/Calc");
    JavaClass loud = JavaNative::FindClass("com.example.Loud");
    JavaClass louder = JavaNative::FindClass("com/example/Louder");
    ASSERT_TRUE(calc && loud && louder);
    const JavaMethodID calcName = JavaNative::GetMethodID(calc, "name", "()Ljava/lang/String;");
    const JavaMethodID loudName = JavaNative::GetMethodID(loud, "name", "()Ljava/lang/String;");
    // The id is asked for on Loud although Calc declares add, so the lookup itself has to climb to
    // the parent.
    const JavaMethodID add = JavaNative::GetMethodID(loud, "add", "(I)I");
    ASSERT_TRUE(calcName && loudName && add);
    const JavaObject plain = calc.New(), l = loud.New(), ll = louder.New();
    // Calls a no-argument method by id and reads the text. When the call fails, the result
    // converts to an empty string, which the check on the unrelated object below relies on.
    auto name = [](const JavaObject& o, const JavaMethodID& m) { return JavaNative::CallObjectMethod(o, m, {}).String(); };
    EXPECT_EQ(name(plain, calcName), "calc");
    EXPECT_EQ(name(l, calcName), "loud") << "the override of the object's class runs";
    EXPECT_EQ(name(l, loudName), "loud");
    // The id comes from Calc, the object is a Louder two levels down, and the method of the
    // object's class wins.
    EXPECT_EQ(name(ll, calcName), "louder");
    EXPECT_EQ(name(ll, loudName), "louder");
    std::array<JavaValue, 1> one{JavaValue(5)};
    // The object was built without arguments, so base is 0 and add(5) gives 5.
    EXPECT_EQ(JavaNative::CallIntMethod(ll, add, one), 5) << "an inherited method is found up the chain";
    // A base object is no Loud: a Loud method on it is a Java error.
    EXPECT_EQ(name(plain, loudName), "");
    EXPECT_EQ(JavaNative::ExceptionOccurred().ClassName(), "java.lang.IllegalArgumentException");
    JavaNative::ExceptionClear();

    // Defined again, the new method runs, also through an id taken before.
    JavaRuntime::Define("com.example.Loud").AddMethod("name", "()Ljava/lang/String;", answer("quiet"));
    // The object was created before the redefinition too, so neither old objects nor old ids hold
    // on to the previous body.
    EXPECT_EQ(name(l, loudName), "quiet");
    EXPECT_EQ(name(l, calcName), "quiet");
    // Louder has its own name method, so changing the one in its parent does not affect it.
    EXPECT_EQ(name(ll, loudName), "louder");
    EXPECT_FALSE(JavaNative::ExceptionCheck());
}

// A bound call resolves once what runs on its object, and again when a class changes: an
// override, a method defined again after binding and an override added later all run.
TEST_F(JavaBridge, BoundCallsRunWhatARawCallRuns) {
    auto answer = [](const char* text) { return [text](const JavaObject&, Args) { return JavaValue(text); }; };
    JavaRuntime::Define("com.example.Calc").AddMethod("name", "()Ljava/lang/String;", answer("calc"));
    JavaRuntime::Define("com.example.Loud").Extends("com.example.Calc").AddMethod("name", "()Ljava/lang/String;", answer("loud"));
    // Louder starts with no name method, so a binding to it first resolves to its parent's. That
    // leaves room to add an override after binding.
    JavaRuntime::Define("com.example.Louder").Extends("com.example.Loud");
    const JavaClass calc = JavaNative::FindClass("com/example/Calc");
    const JavaMethodID calcName = JavaNative::GetMethodID(calc, "name", "()Ljava/lang/String;");
    const JavaMethodID add = JavaNative::GetMethodID(calc, "add", "(I)I");
    ASSERT_TRUE(calcName && add);
    const JavaObject plain = calc.New(), ll = JavaClass("com.example.Louder").New();
    // Both bindings use the id taken from Calc and differ in their object. They are made once and
    // never rebound below, so each changed answer has to come from the binding noticing a
    // redefinition.
    JavaBoundMethod own(plain, calcName), inherited(ll, calcName);
    EXPECT_EQ(own.Call({}).String(), "calc");
    EXPECT_EQ(inherited.Call({}).String(), "loud") << "the override up the chain runs";

    JavaRuntime::Define("com.example.Loud").AddMethod("name", "()Ljava/lang/String;", answer("quiet"));
    EXPECT_EQ(inherited.Call({}).String(), "quiet") << "the method defined again after binding runs";
    JavaRuntime::Define("com.example.Louder").AddMethod("name", "()Ljava/lang/String;", answer("louder"));
    EXPECT_EQ(inherited.Call({}).String(), "louder") << "an override added after binding runs";
    JavaRuntime::Define("com.example.Calc").AddMethod("name", "()Ljava/lang/String;", answer("calc again"));
    // The earlier changes to Loud and Louder leave this Calc object alone; a change to Calc itself
    // reaches it.
    EXPECT_EQ(own.Call({}).String(), "calc again");

    // The arguments are checked on every call, as a raw call checks them.
    JavaBoundMethod adding(plain, add);
    std::array<JavaValue, 1> five{JavaValue(5)}, text{JavaValue("x")};
    EXPECT_EQ(adding.Call(five).Int(), 5);
    EXPECT_EQ(adding.Call(text).Int(), 0);
    EXPECT_EQ(JavaNative::ExceptionOccurred().ClassName(), "java.lang.IllegalArgumentException");
    JavaNative::ExceptionClear();

    // A binding that is not sound reports what a raw call reports.
    const JavaMethodID loudName = JavaNative::GetMethodID(JavaNative::FindClass("com.example.Loud"), "name", "()Ljava/lang/String;");
    // Building these bindings is expected to pass quietly, even with a null object or id. The
    // error shows up when the binding is called, as it would with a raw call.
    const struct {
        const char* name;
        JavaBoundMethod call;
        const char* expectedClass;
    } unsound[] = {
        {"object of another class", JavaBoundMethod(plain, loudName), "java.lang.IllegalArgumentException"},
        {"null object", JavaBoundMethod(JavaObject(), calcName), "java.lang.NullPointerException"},
        {"null id", JavaBoundMethod(plain, JavaMethodID()), "java.lang.NoSuchMethodError"},
    };
    // Each row is taken by value, so Call runs on a mutable copy and not on an element of the
    // const table.
    for (auto k : unsound) {
        SCOPED_TRACE(k.name);
        k.call.Call({});
        EXPECT_EQ(JavaNative::ExceptionOccurred().ClassName(), k.expectedClass);
        // Without this the next row would start with the previous row's exception still pending.
        JavaNative::ExceptionClear();
    }
}

TEST_F(JavaBridge, UnknownNamesAreJavaErrorsNotCrashes) {
    JavaObject c = JavaClass("com.example.Calc").New();
    // Shared by both tables below. In the second one the member highLevel holds a raw call, so go
    // by the table and not by the member's name.
    struct Case {
        const char* name;
        std::function<void()> highLevel;
        std::string expectedClass;
    };
    // Wrapping each expression in a function delays it until the loop's try block. Method lookup
    // weighs arguments and result: add exists as (I)I, so passing "five" or asking for a String
    // result finds no such method.
    const Case highLevel[] = {
        {"class", [] { JavaClass("com.example.Missing"); }, "java.lang.ClassNotFoundException"},
        {"method", [&] { c.Call("nope"); }, "java.lang.NoSuchMethodError"},
        {"method with other arguments", [&] { c.Call<int>("add", "five"); }, "java.lang.NoSuchMethodError"},
        {"method with another result", [&] { c.Call<std::string>("add", 1); }, "java.lang.NoSuchMethodError"},
        {"static method", [] { JavaClass("com.example.Calc").CallStatic("nope"); }, "java.lang.NoSuchMethodError"},
        {"field", [&] { c.Get<int>("nope"); }, "java.lang.NoSuchFieldError"},
        {"field of another type", [&] { c.Get<std::string>("base"); }, "java.lang.NoSuchFieldError"},
        {"call on null", [] { JavaObject().Call("toString"); }, "java.lang.NullPointerException"},
        {"new interface", [] { JavaClass("java.lang.Runnable").New(); }, "java.lang.InstantiationException"},
    };
    for (const Case& k : highLevel) {
        SCOPED_TRACE(k.name);
        try {
            k.highLevel();
            // Records the failure and goes on, where FAIL would return from the test and leave the
            // remaining rows unchecked.
            ADD_FAILURE() << "no exception";
        } catch (const JavaException& e) {
            EXPECT_EQ(e.className(), k.expectedClass);
            // Searching backwards from position 0 can match only at the start, so this checks that
            // the text begins with the class name.
            EXPECT_EQ(std::string(e.what()).rfind(k.expectedClass, 0), 0u);
        }
        // The by-name layer turns the error into a C++ exception and must not also leave it
        // pending for raw code.
        EXPECT_FALSE(JavaNative::ExceptionCheck());
    }
    // The loop compares just the prefix; this pins down the full text, with the class name, a
    // colon and the message.
    try {
        JavaClass("com.example.Missing");
    } catch (const JavaException& e) {
        EXPECT_STREQ(e.what(), "java.lang.ClassNotFoundException: com.example.Missing");
    }

    JavaClass cls = JavaNative::FindClass("com/example/Calc");
    // The expectations inside the rows check the zero or null result, and the loop checks the
    // exception. In the null object row the method id is valid, so the error comes from the
    // object.
    const Case raw[] = {
        {"FindClass", [] { EXPECT_FALSE(JavaNative::FindClass("com/example/Missing")); }, "java.lang.ClassNotFoundException"},
        {"GetMethodID", [&] { EXPECT_FALSE(JavaNative::GetMethodID(cls, "add", "(J)I")); }, "java.lang.NoSuchMethodError"},
        {"GetStaticMethodID of an instance method", [&] { EXPECT_FALSE(JavaNative::GetStaticMethodID(cls, "add", "(I)I")); },
         "java.lang.NoSuchMethodError"},
        {"GetFieldID with another type", [&] { EXPECT_FALSE(JavaNative::GetFieldID(cls, "base", "J")); }, "java.lang.NoSuchFieldError"},
        {"call with a null id", [&] { EXPECT_EQ(JavaNative::CallIntMethod(c, JavaMethodID(), {}), 0); }, "java.lang.NoSuchMethodError"},
        {"call on a null object",
         [&] { JavaNative::CallVoidMethod(JavaObject(), JavaNative::GetMethodID(cls, "fail", "()V"), {}); },
         "java.lang.NullPointerException"},
        {"field of a null class", [] { JavaNative::GetMethodID(JavaClass(), "x", "()V"); }, "java.lang.NullPointerException"},
    };
    for (const Case& k : raw) {
        SCOPED_TRACE(k.name);
        // Nothing is thrown here, so no try block is needed; the outcome is read from the pending
        // exception.
        k.highLevel();
        ASSERT_TRUE(JavaNative::ExceptionCheck());
        EXPECT_EQ(JavaNative::ExceptionOccurred().ClassName(), k.expectedClass);
        JavaNative::ExceptionClear();
    }
}

TEST_F(JavaBridge, ThrownJavaExceptionsAreSurfacedAndCleared) {
    JavaObject c = JavaClass("com.example.Calc").New();
    // High level: a C++ exception of the Java class and message; nothing stays pending.
    try {
        c.Call("fail");
        FAIL() << "expected a JavaException";
    } catch (const JavaException& e) {
        EXPECT_EQ(e.className(), "java.lang.IllegalStateException");
        EXPECT_EQ(e.message(), "not ready");
        // The C++ exception also carries the Java throwable, which can be called like any other
        // object. The assertion guards the calls on it that follow.
        ASSERT_TRUE(e.throwable());
        // Follows the Java hierarchy, where IllegalStateException derives from RuntimeException.
        EXPECT_TRUE(e.throwable().IsInstanceOf("java.lang.RuntimeException"));
        EXPECT_EQ(e.throwable().Call<std::string>("getMessage"), "not ready");
    }
    EXPECT_FALSE(JavaNative::ExceptionCheck());
    try {
        c.Call("crash");
        FAIL();
    } catch (const JavaException& e) {
        // A C++ exception with no Java class of its own arrives as a RuntimeException, with its
        // what() text as the message.
        EXPECT_EQ(e.className(), "java.lang.RuntimeException");
        EXPECT_EQ(e.message(), "native fault");
    }

    // Raw level: the exception is pending until cleared.
    JavaMethodID fail = JavaNative::GetMethodID(c.GetClass(), "fail", "()V");
    JavaNative::CallVoidMethod(c, fail, {});
    ASSERT_TRUE(JavaNative::ExceptionCheck());
    // Held as an object because clearing ends the pending state but not the throwable: toString is
    // called on it afterwards.
    JavaObject thrown = JavaNative::ExceptionOccurred();
    EXPECT_EQ(thrown.ClassName(), "java.lang.IllegalStateException");
    JavaNative::ExceptionClear();
    EXPECT_FALSE(JavaNative::ExceptionCheck());
    EXPECT_EQ(thrown.Call<std::string>("toString"), "java.lang.IllegalStateException: not ready");

    // An exception left pending by raw code is reported and not blamed on the next high-level call.
    testing_support::LogCapture log;
    // This class was not defined in the test, and its name and message are still expected in the
    // log.
    JavaNative::ThrowNew("com.example.LeftOver", "stale");
    // The by-name call logs and clears the stale exception, then runs normally: base 0 plus 1
    // gives 1.
    EXPECT_EQ(c.Call<int>("add", 1), 1);
    EXPECT_FALSE(JavaNative::ExceptionCheck());
    EXPECT_TRUE(log.Contains("com.example.LeftOver (stale) was left pending"));
    // A raw call made with one pending goes ahead with an error line.
    JavaNative::ThrowNew("java.lang.IllegalStateException", "first");
    std::array<JavaValue, 1> one{JavaValue(2)};
    // A result of 2 proves that the method ran, since a refused call would give 0. The first
    // exception stays pending through it and is cleared by hand below.
    EXPECT_EQ(JavaNative::CallIntMethod(c, JavaNative::GetMethodID(c.GetClass(), "add", "(I)I"), one), 2);
    EXPECT_TRUE(log.Contains("called while java.lang.IllegalStateException (first) is pending"));
    JavaNative::ExceptionClear();
}

TEST_F(JavaBridge, InterfaceProxiesAnswerInCpp) {
    JavaRuntime::Define("com.example.Listener").MakeInterface().AddInterfaceMethod("onEvent", "(Ljava/lang/String;I)Z");
    JavaRuntime::Define("com.example.Source")
        .AddStaticMethod("fire", "(Lcom/example/Listener;)Z", [](const JavaObject&, Args a) {
            // Calls back through the interface, so a call goes from C++ into fire, from there to
            // the proxy and into the C++ function, and the boolean returns the same way.
            return JavaValue(a[0].Object().Call<bool>("onEvent", "ping", 3));
        });
    std::vector<std::string> heard;
    auto listener = JavaProxy::FromFunction("com.example.Listener", [&](const std::string& method, Args args) {
        // Records the method name with both arguments, so one comparison covers dispatch, order
        // and conversion. The call from fire gives "onEvent:ping:3".
        heard.push_back(method + ":" + args[0].String() + ":" + std::to_string(args[1].Int()));
        return JavaValue(true);
    });
    // The proxy is passed directly as an argument and stands for its Java object.
    EXPECT_TRUE(JavaClass("com.example.Source").CallStatic<bool>("fire", listener));
    EXPECT_EQ(heard, (std::vector<std::string>{"onEvent:ping:3"}));
    // Asking twice must give the same Java object, so code on the Java side can compare listeners
    // by identity.
    EXPECT_EQ(listener->Object(), listener->Object());
    EXPECT_TRUE(listener->Object().IsInstanceOf("com.example.Listener"));

    // Raw calls on the proxy's object.
    JavaObject obj = listener->Object();
    // The id is taken from the class of the proxy's object, not from the interface, and must still
    // find the interface method.
    JavaMethodID onEvent = JavaNative::GetMethodID(JavaNative::GetObjectClass(obj), "onEvent", "(Ljava/lang/String;I)Z");
    std::array<JavaValue, 2> args{JavaValue("raw"), JavaValue(9)};
    EXPECT_TRUE(JavaNative::CallBooleanMethod(obj, onEvent, args));
    EXPECT_EQ(heard.back(), "onEvent:raw:9");

    // A proxy that raises, one that does not implement the method, and an unknown interface.
    auto raising = JavaProxy::FromFunction("com.example.Listener", [](const std::string&, Args) -> JavaValue {
        throw JavaException("java.lang.UnsupportedOperationException", "no");
    });
    // The exception crosses two layers, from the proxy's function through the body of fire to this
    // caller.
    EXPECT_THROW(JavaClass("com.example.Source").CallStatic<bool>("fire", raising), JavaException);
    // A plain JavaProxy has no function to answer with, so onEvent ends in the same error as a
    // missing method.
    auto silent = std::make_shared<JavaProxy>("com.example.Listener");
    try {
        JavaClass("com.example.Source").CallStatic<bool>("fire", silent);
        FAIL();
    } catch (const JavaException& e) {
        EXPECT_EQ(e.className(), "java.lang.NoSuchMethodError");
    }
    auto unknown = JavaProxy::FromFunction("com.example.Nothing", nullptr);
    // Naming an unknown interface goes unnoticed when the proxy is made; the error appears once
    // its Java object is asked for.
    EXPECT_THROW(unknown->Object(), JavaException);
    EXPECT_FALSE(JavaNative::ExceptionCheck());
}

TEST_F(JavaBridge, CurrentActivityOfThePlayerClass) {
    // With no size set for the decor view, it follows the screen, which is why its width is
    // checked against 1280.
    Screen::SetResolution(1280, 720, 60);
    JavaObject activity = JavaClass(JavaRuntime::PlayerClassName).GetStatic<JavaObject>("currentActivity");
    ASSERT_TRUE(activity);
    EXPECT_EQ(activity, FakeActivity::Current());
    JavaObject decor = activity.Call<JavaObject>("getWindow").Call<JavaObject>("getDecorView");
    EXPECT_EQ(decor.Call<int>("getWidth"), 1280);
    FakeActivity::SetDecorViewSize(1200, 700);
    // The decor object was fetched before the size changed, so it has to read the size when asked
    // and not keep a copy.
    EXPECT_EQ(decor.Call<int>("getHeight"), 700);
    EXPECT_TRUE(activity.Call<bool>("moveTaskToBack", true));
    EXPECT_EQ(FakeActivity::MoveTaskToBackCount(), 1);
    EXPECT_TRUE(activity.Get<JavaObject>("mInputAgent").IsInstanceOf(FakeInputAgent::AgentClass));

    // Runnables posted to the UI thread run after the frame.
    int runs = 0;
    auto runnable = JavaProxy::FromFunction("java.lang.Runnable", [&](const std::string& method, Args) {
        // A proxy receives its method calls through one function, so the name is checked to count
        // run alone.
        if (method == "run") ++runs;
        return JavaValue();
    });
    activity.Call("runOnUiThread", runnable);
    // Posting queues the task and returns without running it. The count stays 0 with one task
    // pending until a frame goes by.
    EXPECT_EQ(runs, 0);
    EXPECT_EQ(FakeActivity::PendingUiThreadTasks(), 1u);
    RunFrames(1);
    EXPECT_EQ(runs, 1);

    // An activity without the studio's agent.
    FakeActivity::Install(FakeActivity::Options{.inputAgent = false});
    try {
        // Without the agent the field does not exist at all, so reading it is an error and not a
        // null result.
        FakeActivity::Current().Get<JavaObject>("mInputAgent");
        FAIL();
    } catch (const JavaException& e) {
        EXPECT_EQ(e.className(), "java.lang.NoSuchFieldError");
    }
    Screen::Reset();
}

TEST_F(JavaBridge, TheUIThreadQueueCanRunOnARealThreadThatOutlivesAFailingRunnable) {
    // Guards ranOn, because the runnable fills it on the UI thread while the vector belongs to the
    // test's thread.
    std::mutex mutex;
    std::vector<std::string> ranOn;
    auto runnable = JavaProxy::FromFunction("java.lang.Runnable", [&](const std::string& method, Args) {
        std::lock_guard lock(mutex);
        // Storing the thread's name shows later where the task ran.
        ranOn.push_back(Threads::CurrentName());
        return JavaValue();
    });
    auto failing = JavaProxy::FromFunction("java.lang.Runnable", [](const std::string&, Args) -> JavaValue {
        throw JavaException("java.lang.IllegalStateException", "broken");
    });
    testing_support::LogCapture log;
    FakeActivity::StartUiThread();
    ASSERT_TRUE(FakeActivity::UiThreadRunning());
    const JavaObject activity = FakeActivity::Current();
    // The failing task is posted first, so the second one can run only if the thread survives the
    // exception.
    activity.Call("runOnUiThread", failing);
    activity.Call("runOnUiThread", runnable);
    // Waits for the queue with a limit of five seconds, so a stuck thread fails the test instead
    // of hanging it.
    ASSERT_TRUE(FakeActivity::WaitForUiThread(std::chrono::seconds(5)));
    EXPECT_EQ(FakeActivity::RunUiThreadTasks(), 0);  // the real thread serves the queue
    FakeActivity::StopUiThread();
    // Read without the lock, which relies on the thread having stopped. There is one entry for two
    // tasks, because the failing one throws without recording anything.
    EXPECT_EQ(ranOn, std::vector<std::string>{"ui"});
    EXPECT_TRUE(log.Contains("Uncaught Java exception on the UI thread: java.lang.IllegalStateException: broken"));

    // Back on the frames, the queue runs at the end of the frame, under the UI thread's name.
    activity.Call("runOnUiThread", runnable);
    RunFrames(1);
    EXPECT_EQ(ranOn, (std::vector<std::string>{"ui", "ui"}));
}

TEST_F(JavaBridge, ActivityInputAgentReportsSubFrameSamples) {
    Screen::SetResolution(1000, 500, 60);
    JavaObject agent = FakeActivity::Current().Get<JavaObject>("mInputAgent");
    JavaClass cls = JavaNative::GetObjectClass(agent);
    JavaMethodID count = JavaNative::GetMethodID(cls, "touchCount", "()I");
    JavaMethodID backCount = JavaNative::GetMethodID(cls, "backTouchCount", "(I)I");
    JavaMethodID read = JavaNative::GetMethodID(cls, "readTouch", "(II)V");
    JavaMethodID update = JavaNative::GetMethodID(cls, "update", "(Z)V");
    JavaFieldID fingerId = JavaNative::GetFieldID(cls, "fingerId", "I");
    JavaFieldID deltaTime = JavaNative::GetFieldID(cls, "deltaTime", "F");
    JavaFieldID px = JavaNative::GetFieldID(cls, "position_x", "F");
    JavaFieldID py = JavaNative::GetFieldID(cls, "position_y", "F");
    JavaFieldID phase = JavaNative::GetFieldID(cls, "touchPhase", "I");
    // A misspelt name or signature would give a null id; checking them together stops the test
    // before any is used.
    ASSERT_TRUE(count && backCount && read && update && fingerId && deltaTime && px && py && phase);

    // Stands for the empty argument list of a method without parameters; the other two arrays are
    // refilled between calls.
    std::array<JavaValue, 0> none;
    std::array<JavaValue, 1> one;
    std::array<JavaValue, 2> two;
    InputInjector::TouchDown(2, {100, 100});
    RunFrames(1);
    // Both moves fall within one frame, so the newer becomes the current sample and the older one
    // is reachable only as history.
    InputInjector::TouchMove(2, {200, 100});
    InputInjector::TouchMove(2, {300, 250});
    RunFrames(1);
    one[0] = true;
    JavaNative::CallVoidMethod(agent, update, one);
    EXPECT_EQ(FakeInputAgent::UpdateCount(), 1);
    EXPECT_EQ(JavaNative::CallIntMethod(agent, count, none), 1);
    // The slot held a boolean for update and now holds the touch index as an int; assigning
    // changes the type along with the value.
    one[0] = 0;
    // Two moves in the frame leave one sample behind the current one, so the count is 1.
    EXPECT_EQ(JavaNative::CallIntMethod(agent, backCount, one), 1);
    struct Expected {
        int back;
        float x, y;
    };
    // Goes from older to newer: one step back gives the first move, zero steps back the latest.
    for (Expected e : {Expected{1, 200, 100}, Expected{0, 300, 250}}) {
        // This is the position in the touch list, not the finger's id. The single touch sits at 0
        // although its finger id is 2.
        two[0] = 0;
        two[1] = e.back;
        // readTouch returns nothing and writes the sample into the agent's fields, so the fields
        // must be read before the next call overwrites them.
        JavaNative::CallVoidMethod(agent, read, two);
        EXPECT_EQ(JavaNative::GetIntField(agent, fingerId), 2);
        EXPECT_EQ(JavaNative::GetIntField(agent, phase), static_cast<int>(TouchPhase::Moved));
        // Positions come as fractions of the screen. On the 1000 by 500 screen, the point 300, 250
        // is stored as 0.3 and 0.5, and multiplying by the size gives the pixels back.
        EXPECT_NEAR(JavaNative::GetFloatField(agent, px) * 1000.0f, e.x, 1e-3);
        EXPECT_NEAR(JavaNative::GetFloatField(agent, py) * 500.0f, e.y, 1e-3);
        EXPECT_GT(JavaNative::GetFloatField(agent, deltaTime), 0.0f);
    }
    EXPECT_FALSE(JavaNative::ExceptionCheck());
    // A finger that is not there raises in Java, as the device's agent would.
    two[0] = 1;
    two[1] = 0;
    // Just one finger is down, so index 1 lies past the end of the touch list.
    JavaNative::CallVoidMethod(agent, read, two);
    ASSERT_TRUE(JavaNative::ExceptionCheck());
    EXPECT_EQ(JavaNative::ExceptionOccurred().ClassName(), "java.lang.ArrayIndexOutOfBoundsException");
    JavaNative::ExceptionClear();
    Screen::Reset();
}

TEST_F(JavaBridge, SubstituteAgentAsksItsMimic) {
    // What a game's mimic does: answer from the touch list and write the sample into the agent.
    JavaObject agent;
    std::vector<std::string> calls;
    // The function captures the agent by reference while it is still null. That works because
    // build does not call the mimic, and the agent is assigned before the first call that does.
    auto mimic = JavaProxy::FromFunction(FakeInputAgent::MimicInterface, [&](const std::string& method, Args a) {
        calls.push_back(method);
        if (method == "touchCount") return JavaValue(1);
        if (method == "backTouchCount") return JavaValue(0);
        if (method == "readTouch") {
            // readTouch has no result, so the sample travels back through fields of the agent,
            // where the raw reads below find it.
            agent.Set("fingerId", 5);
            agent.Set("position_x", 0.25f);
        }
        return JavaValue();
    });
    JavaClass substitute(FakeInputAgent::SubstituteClass);
    agent = substitute.CallStatic<JavaObject>("build", mimic);
    ASSERT_TRUE(agent);
    JavaClass cls = JavaNative::GetObjectClass(agent);
    // False is what the agent should remember as its multi-touch flag, checked near the end of the
    // test.
    std::array<JavaValue, 1> one{JavaValue(false)};
    // Touch index 0 and three steps back. This mimic ignores both numbers and answers with the
    // same sample.
    std::array<JavaValue, 2> two{JavaValue(0), JavaValue(3)};
    JavaNative::CallVoidMethod(agent, JavaNative::GetMethodID(cls, "update", "(Z)V"), one);
    EXPECT_EQ(JavaNative::CallIntMethod(agent, JavaNative::GetMethodID(cls, "touchCount", "()I"), {}), 1);
    one[0] = 0;
    EXPECT_EQ(JavaNative::CallIntMethod(agent, JavaNative::GetMethodID(cls, "backTouchCount", "(I)I"), one), 0);
    JavaNative::CallVoidMethod(agent, JavaNative::GetMethodID(cls, "readTouch", "(II)V"), two);
    EXPECT_EQ(JavaNative::GetIntField(agent, JavaNative::GetFieldID(cls, "fingerId", "I")), 5);
    EXPECT_FLOAT_EQ(JavaNative::GetFloatField(agent, JavaNative::GetFieldID(cls, "position_x", "F")), 0.25f);
    // The exact list shows that each agent call reached the mimic once and in order, and that
    // neither build nor the field reads went through it.
    EXPECT_EQ(calls, (std::vector<std::string>{"update", "touchCount", "backTouchCount", "readTouch"}));
    EXPECT_FALSE(FakeInputAgent::LastMultiTouchFlag());
    EXPECT_FALSE(JavaNative::ExceptionCheck());
    // A substitute without a mimic would have nobody to ask, so building one with null is refused.
    EXPECT_THROW(substitute.CallStatic<JavaObject>("build", nullptr), JavaException);
}

TEST_F(JavaBridge, WorldResetRestoresTheStartSet) {
    JavaRuntime::Define("com.example.Temp");
    // Kept across the reset to compare with the new activity and to check that an old object still
    // answers.
    JavaObject before = FakeActivity::Current();
    World::Get().Reset();
    // Find returns an empty class for an unknown name, where constructing a JavaClass would throw.
    EXPECT_FALSE(JavaClass::Find("com.example.Temp"));
    EXPECT_FALSE(JavaClass::Find("com.example.Calc"));
    // The built-in classes come back after the reset, while those defined by the test and by the
    // fixture are gone.
    EXPECT_TRUE(JavaClass::Find(FakeInputAgent::SubstituteClass));
    JavaObject after = FakeActivity::Current();
    EXPECT_TRUE(after);
    // The reset installs a different activity object, so code that stored the old one must fetch
    // it again.
    EXPECT_NE(after, before);
    // Ids and objects taken before stay usable.
    EXPECT_EQ(before.Call<int>("hashCode") >= 0, true);
}
