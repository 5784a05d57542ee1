#pragma once
// What the Android host tells about the running copy of the app: its distribution channel, the
// display notch, the build kind, and what the channel switches on or off. One instance for the
// run, created on first use.
//
// The host answers through static methods of the edition's Java bridge class
// (VmSDK::EditionBridgeClassName): "getChannel" (the channel text, then "|" and the SIM
// operator text), "getPhoneBang" (the notch geometry as a JSON object) and "getVersion"
// ("release" or "debug"). init(), which the start-up update screen calls first thing, asks the
// three once per run: the channel once (when it is first read, if that comes earlier), the notch
// again later while the host has not reported a screen height. Where the platform has no bridge class,
// nothing is asked and the defaults hold (channel M_normal, no notch, a release build); a call
// that fails is written as a yellow error line and the defaults hold too. The SIM operator and
// the tracking configuration are not asked yet: the tracking configuration keeps its defaults.
//
// A world reset is a new launch of the app: the answers are forgotten and asked again.
#include <cstdint>
#include <string>

#include "engine/utilities/EnumNames.h"
#include "publisher/channel/TrackSdkConfig.h"

// The distribution channel of the app (the host's channel text in parentheses).
enum class MC : std::int32_t {
    M_normal = 0,     // "normal"
    M_meizu = 1,      // "meizu"
    M_baidu = 2,      // "baidu"
    M_xiaomi = 3,     // "xiaomi"
    M_wandoujia = 4,  // "wandoujia"
    M_tencent = 5,    // "tencent"
    M_360 = 6,        // "360"
    M_anzhi = 7,      // "anzhi"
    M_huawei = 8,     // "huawei"
    M_gionee = 9,     // "gionee"
    M_lenovo = 10,    // "lenovo"
    M_letv = 11,      // "letv"
    M_m4399 = 12,     // "m4399"
    M_oppo = 13,      // "oppo"
    M_uc = 14,        // "uc"
    M_vivo = 15,      // "vivo"
    M_yunos = 16,     // "yunos"
    M_samsung = 17,   // "samsung"
    M_cps = 18,       // "cps"
    M_coolpad = 19,   // "coolpad"
    M_migu = 20,      // "migu"
    M_hangzhou = 21,  // "hangzhou"
    M_tsrwappay = 22, // "tsrwappay"
    M_unipay = 23,    // "unipay"
    M_egame = 24,     // "egame"
};

template <>
struct engine::EnumNames<MC> {
    static constexpr engine::EnumEntry<MC> entries[] = {
        {MC::M_normal, "M_normal"},   {MC::M_meizu, "M_meizu"},       {MC::M_baidu, "M_baidu"},
        {MC::M_xiaomi, "M_xiaomi"},   {MC::M_wandoujia, "M_wandoujia"}, {MC::M_tencent, "M_tencent"},
        {MC::M_360, "M_360"},         {MC::M_anzhi, "M_anzhi"},       {MC::M_huawei, "M_huawei"},
        {MC::M_gionee, "M_gionee"},   {MC::M_lenovo, "M_lenovo"},     {MC::M_letv, "M_letv"},
        {MC::M_m4399, "M_m4399"},     {MC::M_oppo, "M_oppo"},         {MC::M_uc, "M_uc"},
        {MC::M_vivo, "M_vivo"},       {MC::M_yunos, "M_yunos"},       {MC::M_samsung, "M_samsung"},
        {MC::M_cps, "M_cps"},         {MC::M_coolpad, "M_coolpad"},   {MC::M_migu, "M_migu"},
        {MC::M_hangzhou, "M_hangzhou"}, {MC::M_tsrwappay, "M_tsrwappay"}, {MC::M_unipay, "M_unipay"},
        {MC::M_egame, "M_egame"}};
};

// The build kind the host reports ("release", "debug").
enum class VERSION : std::int32_t { V_Release = 0, V_Debug = 1 };

template <>
struct engine::EnumNames<VERSION> {
    static constexpr engine::EnumEntry<VERSION> entries[] = {{VERSION::V_Release, "V_Release"}, {VERSION::V_Debug, "V_Debug"}};
};

class ChannelInfo {
public:
    // The display-notch geometry as the host reports it, in pixels.
    struct NotchConfig {
        std::string brand;
        bool isNotchScreen = false;
        std::int32_t notchHeigh = 0;
        std::int32_t notchWidth = 0;
        std::int32_t screenHeigh = 0;  // 0: the host has not answered
        std::int32_t screenWidth = 0;
    };

    static ChannelInfo& INSTANCE();

    // Asks the host once per run (later calls do nothing): the channel, the notch, the build kind.
    void init();
    // Whether init has run.
    bool BInit() const { return m_bInit; }
    // The build kind: V_Debug only for the host's "debug" (V_Release before init).
    VERSION MVERSION() const { return m_MVERSION; }

    // The distribution channel (asked of the host on the first read).
    MC MChannel();
    // The notch height to keep free at the top, in pixels: the host's notch height on a screen
    // with a notch, else 0. Asks the host again while it has not reported a screen height.
    std::int32_t GetNativeNeedHeight();
    const NotchConfig& notchConfig() const { return m_NotchConfig; }
    // The publisher's tracking configuration (its app id and platform id go with the update
    // query); the defaults, as long as the host is not asked for it.
    const TrackSdkConfig& trackSdkConfig() const { return m_TrackSdkConfig; }

    // The channel for a host channel text; a text not in the table is M_normal.
    static MC ChannelFromText(std::string_view text);
    // The build kind for a host text: V_Debug for "debug", V_Release for anything else.
    static VERSION VersionFromText(std::string_view text);

    // Whether the channel switches the vitality (energy) system off.
    bool IS_Remove_Vitalitys() const { return m_IsRemoveVitalitys; }
    // Set by the channel set-up of an edition that has no vitality system (none in this build).
    void SetRemoveVitalitys(bool removed) { m_IsRemoveVitalitys = removed; }

    // Forgets the host's answers (a new launch of the app; a world reset does it).
    void ForgetHostAnswers();

private:
    ChannelInfo() = default;
    void ReadChannel();
    void ReadNotchConfig();
    void ReadVersion();

    bool m_IsRemoveVitalitys = false;
    bool m_bInit = false;
    VERSION m_MVERSION = VERSION::V_Release;
    bool m_bChannelRead = false;
    MC m_MChannel = MC::M_normal;
    NotchConfig m_NotchConfig;
    TrackSdkConfig m_TrackSdkConfig;
};
