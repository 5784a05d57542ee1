/*
 * Forwards calls by method name to Java: static ones to the edition's bridge class, instance ones
 * to the current activity. The two paths differ in who deals with a Java failure: the static one
 * ends it here, the activity one leaves it to the caller.
 */
#include "publisher/channel/AndroidManager.h"

#include "engine/utilities/Log.h"
#include "engine/java/JavaClass.h"
#include "engine/java/JavaException.h"
#include "engine/java/JavaRuntime.h"
#include "platform/sdk/VmSDK.h"

AndroidManager& AndroidManager::Instance() {
    static AndroidManager instance;
    return instance;
}

void AndroidManager::AndroidCallStatic(const std::string& methodName, std::span<const engine::JavaValue> args) {
    try {
        // Built inside the try, so a missing class ends in the same log line as a failed call.
        // Only JavaException is caught; other C++ exceptions pass through.
        engine::JavaClass bridge(VmSDK::EditionBridgeClassName());
        bridge.InvokeStatic(methodName, nullptr, engine::detail::JavaResultCode<void>(), args);
    } catch (const engine::JavaException& e) {
        engine::Log::Error(std::string("AndroidCallStatic错误===") + e.what());
    }
}

void AndroidManager::ActivityCall(const std::string& methodName, std::span<const engine::JavaValue> args) {
    const engine::JavaClass player = engine::JavaClass::Find(engine::JavaRuntime::PlayerClassName);
    if (!player) throw engine::JavaException("java.lang.NullPointerException", "ActivityClass not null");
    // Read anew on each call rather than kept, so an activity the system has recreated is the one
    // addressed.
    const engine::JavaObject activity = player.GetStatic<engine::JavaObject>("currentActivity");
    if (activity.IsNull()) throw engine::JavaException("java.lang.NullPointerException", "ActivityObject not null");
    activity.Invoke(methodName, nullptr, engine::detail::JavaResultCode<void>(), args);
}
