#pragma once
// The bridge through which the publisher layer and the game ask the edition's Android host:
// static calls on the edition's Java bridge class (VmSDK::EditionBridgeClassName), and instance
// calls on the running activity (the static field "currentActivity" of the engine's player
// class), both looked up at each call.
#include <initializer_list>
#include <span>
#include <string>

#include "engine/java/JavaValue.h"

class AndroidManager {
public:
    // The bridge, created on first use.
    static AndroidManager& Instance();

    // Calls that static method of the bridge class with the arguments; no result. A Java
    // failure (a missing class or method included) is logged as "AndroidCallStatic错误==="
    // followed by its message and swallowed.
    void AndroidCallStatic(const std::string& methodName, std::span<const engine::JavaValue> args);
    void AndroidCallStatic(const std::string& methodName, std::initializer_list<engine::JavaValue> args) {
        AndroidCallStatic(methodName, std::span<const engine::JavaValue>(args.begin(), args.size()));
    }

    // Calls that instance method of the running activity with the arguments; no result (the
    // host's "onRestartGame" with "Move" or "DontMove", for one). Java failures reach the caller
    // as engine::JavaException: a platform without the player class or its activity raises
    // java.lang.NullPointerException "ActivityClass not null" or "ActivityObject not null", a
    // missing method java.lang.NoSuchMethodError.
    void ActivityCall(const std::string& methodName, std::span<const engine::JavaValue> args);
    void ActivityCall(const std::string& methodName, std::initializer_list<engine::JavaValue> args = {}) {
        ActivityCall(methodName, std::span<const engine::JavaValue>(args.begin(), args.size()));
    }
};
