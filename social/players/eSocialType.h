#pragma once
// The social services a social player can hold an account of.
#include "engine/utilities/EnumNames.h"

namespace Brakken::BKSocial {

enum class eSocialType : int {
    SOCIAL_INVALID = 0,
    SOCIAL_SELF = 1,      // the local player's own account
    SOCIAL_FACEBOOK = 2,
    SOCIAL_NATIVE = 3,    // the device's native social service
};

}  // namespace Brakken::BKSocial

template <>
struct engine::EnumNames<Brakken::BKSocial::eSocialType> {
    using E = Brakken::BKSocial::eSocialType;
    static constexpr engine::EnumEntry<E> entries[] = {{E::SOCIAL_INVALID, "SOCIAL_INVALID"},
                                                       {E::SOCIAL_SELF, "SOCIAL_SELF"},
                                                       {E::SOCIAL_FACEBOOK, "SOCIAL_FACEBOOK"},
                                                       {E::SOCIAL_NATIVE, "SOCIAL_NATIVE"}};
};
