#pragma once
// The state of the update flow (UpdateController).
#include <cstdint>

#include "engine/utilities/EnumNames.h"

enum class UpdateState : std::int32_t {
    Normal = 0,     // initial
    Checking = 1,   // the check started (network and updates on)
    CheckEnd = 2,   // the check ended and the screen was told the result
    Updateing = 3,  // the bundle download started
    Complete = 4,   // a flow completed without a follow-up action
    Fail = 5,       // a failure was reported
};

template <>
struct engine::EnumNames<UpdateState> {
    static constexpr engine::EnumEntry<UpdateState> entries[] = {
        {UpdateState::Normal, "Normal"},       {UpdateState::Checking, "Checking"}, {UpdateState::CheckEnd, "CheckEnd"},
        {UpdateState::Updateing, "Updateing"}, {UpdateState::Complete, "Complete"}, {UpdateState::Fail, "Fail"}};
};
