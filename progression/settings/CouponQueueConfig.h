#pragma once
// The stored coupon queue's fixed values: its preference entry and the 17-byte mask its UTF-8
// text is combined with (byte i with mask byte i modulo 17). Changing the mask makes every
// stored queue unreadable (read as empty). The coupon signature the SDK expects lives with the
// other build secrets in "Configurations/MakerSdk" (platform/sdk/VmSDKSettings). Neither is
// ever logged.
#include <array>
#include <cstdint>

namespace CouponQueueConfig {

inline constexpr const char* kPreferenceKey = "com.brakken.cph.q";
inline constexpr std::array<std::uint8_t, 17> kMask = {0x5a, 0x13, 0xc7, 0x2e, 0x91, 0x08, 0xf4, 0x6b, 0x3d,
                                                       0xa2, 0x77, 0x1c, 0xe9, 0x40, 0xb5, 0x86, 0x2f};

}  // namespace CouponQueueConfig
