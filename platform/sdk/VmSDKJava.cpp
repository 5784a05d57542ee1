/*
 * Turns the class enumerators into full Java names and searches the method table at run time.
 */
#include "platform/sdk/VmSDKJava.h"

#include "platform/framework/BrakkenApp.h"

namespace VmSDKJava {

std::string ClassName(eClass cls) {
    switch (cls) {
        case eClass::SDK: return "com.velmora.vmsdk.VmSDK";
        case eClass::RELAY: return "com.brakken.vmbridge.RLY";
        case eClass::USER_STATE: return "com.brakken.vmbridge.USC";
        case eClass::PURCHASE: return "com.brakken.vmbridge.PRC";
        case eClass::CONFIGURATION: return "com.brakken.vmbridge.CFC";
        case eClass::AGE_GATE: return "com.brakken.vmbridge.AGM";
        case eClass::ADVERTISING: return "com.brakken.vmbridge.ADC";
        case eClass::CROSS_PROMO: return "com.brakken.vmbridge.CPC";
        case eClass::PUSH: return "com.brakken.vmbridge.PHC";
        case eClass::EDITION: return Brakken::BrakkenApp::ApplicationIdentifier() + ".NexoNativeJava";
    }
    // Reached only by a value outside the enumerators, which gives an empty name.
    return {};
}

const Method* Lookup(eClass cls, std::string_view name) {
    // Both fields must match because "setMonitor" occurs under several classes; the pointer
    // returned refers to the static table and stays valid.
    for (const Method& m : kMethods)
        if (m.cls == cls && m.name == name) return &m;
    return nullptr;
}

}  // namespace VmSDKJava
