/*
 * Asks the Android host for channel, notch and build kind and keeps the answers as typed values.
 * AskHost fetches each text, and the Read methods turn it into an enum or a NotchConfig, with
 * defaults for what is missing. init fetches all three, while MChannel and GetNativeNeedHeight can
 * ask on their own before it. ForgetHostAnswers clears the flags so that the next reads ask again.
 */
#include "publisher/channel/ChannelInfo.h"

#include <optional>
#include <string_view>
#include <type_traits>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/java/JavaClass.h"
#include "engine/java/JavaException.h"
#include "engine/objects/World.h"
#include "engine/utilities/JsonReader.h"
#include "platform/sdk/VmSDK.h"
#include "publisher/common/TsrDebug.h"
#include "publisher/common/Zo_DebugTest.h"

namespace {

// The host's text answer of a static method of the bridge class. None when the platform has no
// bridge class; none and a yellow error line (failurePrefix + the exception) when the call fails.
std::optional<std::string> AskHost(const char* method, const std::string& failurePrefix) {
    const engine::JavaClass bridge = engine::JavaClass::Find(VmSDK::EditionBridgeClassName());
    if (!bridge) return std::nullopt;
    try {
        return bridge.CallStatic<std::string>(method);
    } catch (const engine::JavaException& e) {
        Zo_DebugTest::Zo_DebugErrorException(failurePrefix + e.what());
        return std::nullopt;
    }
}

// Overwrites the field only when the member has the matching JSON type, so an absent or mistyped
// one keeps its default: "notchHeigh" sent as the text "80" leaves 0. A number for which AsInt
// gives no value is skipped too.
template <class T>
void ReadMember(const engine::JsonReader& object, std::string_view key, T& field) {
    const engine::JsonReader member = object.Get(key);
    if constexpr (std::is_same_v<T, bool>) {
        if (member.IsBool()) field = *member.AsBool();
    } else if constexpr (std::is_same_v<T, std::string>) {
        if (member.IsString()) field = *member.AsString();
    } else {
        if (member.IsNumber())
            if (std::optional<int> value = member.AsInt()) field = *value;
    }
}

// The variable exists only so that its initializer registers the reset hook at program start,
// without anyone calling it.
[[maybe_unused]] const bool g_ForgetAtReset = [] {
    engine::World::Get().AddServiceHook(engine::FramePhase::WorldReset, [] { ChannelInfo::INSTANCE().ForgetHostAnswers(); });
    return true;
}();

}  // namespace

ChannelInfo& ChannelInfo::INSTANCE() {
    static ChannelInfo instance;
    return instance;
}

MC ChannelInfo::ChannelFromText(std::string_view text) {
    if (text.empty()) return MC::M_normal;
    // "huawei" becomes "M_huawei" and is looked up in the EnumNames table, so a new channel needs
    // an entry there as well as in MC.
    return engine::EnumParse<MC>("M_" + std::string(text)).value_or(MC::M_normal);
}

VERSION ChannelInfo::VersionFromText(std::string_view text) { return text == "debug" ? VERSION::V_Debug : VERSION::V_Release; }

void ChannelInfo::init() {
    if (m_bInit) return;
    // The channel may already have been read through MChannel; it is then not asked for twice.
    if (!m_bChannelRead) ReadChannel();
    ReadNotchConfig();
    ReadVersion();
    m_bInit = true;
}

MC ChannelInfo::MChannel() {
    if (!m_bChannelRead) ReadChannel();
    return m_MChannel;
}

void ChannelInfo::ReadChannel() {
    // Set before asking, so a failed or empty answer is not retried: M_normal then holds until
    // ForgetHostAnswers.
    m_bChannelRead = true;
    const std::string answer = AskHost("getChannel", "调用getChannel出错===").value_or(std::string());
    TsrDebug::LogError("channel===" + answer);
    // Keeps the part before the bar: "huawei|abc" gives "huawei". Without a bar, find returns npos
    // and substr takes the whole text.
    m_MChannel = ChannelFromText(std::string_view(answer).substr(0, answer.find('|')));
}

std::int32_t ChannelInfo::GetNativeNeedHeight() {
    // A screen height of 0 means no usable answer yet, so each call asks again until one arrives.
    // With a notch of 80 and a screen height of 2340 the result is 80, with no further question.
    if (m_NotchConfig.screenHeigh == 0) ReadNotchConfig();
    return m_NotchConfig.isNotchScreen ? m_NotchConfig.notchHeigh : 0;
}

void ChannelInfo::ReadNotchConfig() {
    // Filled as a fresh local and assigned whole, so a failed answer leaves plain defaults, not a
    // mix with older values.
    NotchConfig config;
    if (std::optional<std::string> answer = AskHost("getPhoneBang", "AndroidCallStatic<T>调用错误===");
        answer && !answer->empty()) {
        const engine::JsonReader object = engine::JsonReader::Parse(*answer);
        if (object.IsObject()) {
            ReadMember(object, "brand", config.brand);
            ReadMember(object, "isNotchScreen", config.isNotchScreen);
            ReadMember(object, "notchHeigh", config.notchHeigh);
            ReadMember(object, "notchWidth", config.notchWidth);
            ReadMember(object, "screenHeigh", config.screenHeigh);
            ReadMember(object, "screenWidth", config.screenWidth);
        }
    }
    m_NotchConfig = config;
}

void ChannelInfo::ReadVersion() {
    // A failed call becomes an empty text, which VersionFromText takes as V_Release.
    m_MVERSION = VersionFromText(AskHost("getVersion", "调用getVersion出错===").value_or(std::string()));
}

// Resets only what the host answered; the vitality switch and the tracking configuration keep
// their values.
void ChannelInfo::ForgetHostAnswers() {
    m_bInit = false;
    m_MVERSION = VERSION::V_Release;
    m_bChannelRead = false;
    m_MChannel = MC::M_normal;
    m_NotchConfig = NotchConfig{};
}
