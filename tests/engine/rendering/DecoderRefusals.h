#pragma once
// Picture bytes a decoder must refuse, as a table: each case gives no texture and an error that
// holds its reason.
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "engine/rendering/PngDecoder.h"

namespace decoder_test {

struct Refusal {
    const char* name;
    std::vector<std::uint8_t> bytes;
    engine::PngDecoder::Limits limits;
    const char* reason;
};

using Decode = std::shared_ptr<engine::Texture> (*)(std::span<const std::uint8_t>, const engine::PngDecoder::Limits&,
                                                    const std::string&, std::string&);

inline void ExpectRefused(Decode decode, const std::vector<Refusal>& cases) {
    for (const Refusal& c : cases) {
        std::string error;
        EXPECT_EQ(decode(c.bytes, c.limits, "picture", error), nullptr) << c.name;
        EXPECT_NE(error.find(c.reason), std::string::npos) << c.name << ": " << error;
    }
}

}  // namespace decoder_test
