// Reading pack definitions and coupon rewards, and the purchase helper's pack definitions.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/utilities/Base64.h"
#include "progression/settings/cCouponValue.h"
#include "progression/store/cIAPHelper.h"
#include "progression/store/cPackValue.h"
#include "tests/support/LogCapture.h"

namespace {

using testing_support::LogCapture;
using Pairs = std::vector<std::array<int, 2>>;

// Encodes the raw bytes of the text, so a case can also carry a payload that is not valid UTF-8.
std::string B64(const std::string& text) { return engine::Base64::Encode(std::string_view(text)); }

// Each row is one definition with its expected outcome. A row that is refused compares only the
// gems and the log, so its other expected values are placeholders.
TEST(PackValue, DefinitionsAreReadOrRefusedWithTheirErrorLine) {
    const struct {
        const char* name;
        std::string definition;
        bool ok;
        int gems;
        int coins;
        // Pairs of jetski value and level. A name counts from one while a bare number is taken as
        // it is: JETSKI_5 gives 4, but "27" gives 27. The highest value accepted here is 27, so
        // both "28" and JETSKI_29 are refused.
        Pairs jetskis;
        std::vector<int> characters;
        // Null on a refused row means that an error line is still required, but its wording is
        // left open.
        const char* error;
    } cases[] = {
        {"gems and coins", R"({"id":"p","items":[{"name":"gems","amount":50},{"name":"coins","amount":500}]})", true,
         50, 500, {}, {}, nullptr},
        {"items of one kind add up", R"({"items":[{"name":"gems","amount":5},{"name":"gems","amount":7.0}]})", true, 12,
         0, {}, {}, nullptr},
        {"unlocks in payload order",
         R"({"items":[{"name":"unlock"},{"name":"coins","amount":1}],"payload":")" +
             B64(R"([{"unlockType":"JETSKI_5","level":3},{"unlockType":"BORUN_KUNG_FU"},{"unlockType":"27","level":1},{"unlockType":"TAVI_IRON"}])") +
             "\"}",
         true, 0, 1, Pairs{{4, 3}, {27, 1}}, {5, 7}, nullptr},
        {"unknown item", R"({"items":[{"name":"gems","amount":5},{"name":"vip"}]})", false, 0, 0, {}, {},
         "Pack item not recognised: vip"},
        {"unknown unlock", R"({"items":[{"name":"unlock"}],"payload":")" + B64(R"([{"unlockType":"JETSKI_29","level":1}])") + "\"}",
         false, 0, 0, {}, {}, "Pack unlockType not recognised: JETSKI_29"},
        {"lower-case name", R"({"items":[{"name":"unlock"}],"payload":")" + B64(R"([{"unlockType":"tavi"}])") + "\"}", false,
         0, 0, {}, {}, "Pack unlockType not recognised: tavi"},
        {"jetski value out of range", R"({"items":[{"name":"unlock"}],"payload":")" + B64(R"([{"unlockType":"28","level":1}])") + "\"}",
         false, 0, 0, {}, {}, "Pack unlockType not recognised: 28"},
        {"unlock without payload", R"({"items":[{"name":"unlock"}]})", false, 0, 0, {}, {}, nullptr},
        {"payload not Base64", R"({"items":[{"name":"unlock"}],"payload":"%%%"})", false, 0, 0, {}, {}, nullptr},
        {"payload not UTF-8", R"({"items":[{"name":"unlock"}],"payload":")" + B64("\xff\xfe") + "\"}", false, 0, 0, {}, {}, nullptr},
        {"jetski without level", R"({"items":[{"name":"unlock"}],"payload":")" + B64(R"([{"unlockType":"JETSKI_1"}])") + "\"}",
         false, 0, 0, {}, {}, nullptr},
        {"fractional amount", R"({"items":[{"name":"gems","amount":1.5}]})", false, 0, 0, {}, {}, nullptr},
        {"amount as text", R"({"items":[{"name":"coins","amount":"5"}]})", false, 0, 0, {}, {}, nullptr},
        {"no items", R"({"id":"p"})", false, 0, 0, {}, {}, nullptr},
        {"amounts beyond the integer range",
         R"({"items":[{"name":"gems","amount":2147483647},{"name":"gems","amount":1}]})", false, 0, 0, {}, {}, nullptr},
        {"not an object", R"([1,2])", false, 0, 0, {}, {}, nullptr},
        {"a negative amount", R"({"id":"com.p","items":[{"name":"coins","amount":-5}]})", false, 0, 0, {}, {},
         "Pack amount is negative in com.p: coins -5"},
        {"level 0", R"({"id":"com.p","items":[{"name":"unlock"}],"payload":")" + B64(R"([{"unlockType":"JETSKI_1","level":0}])") + "\"}",
         false, 0, 0, {}, {}, "Pack jetski level outside 1..8 in com.p: 0"},
        {"level 9", R"({"id":"com.p","items":[{"name":"unlock"}],"payload":")" + B64(R"([{"unlockType":"JETSKI_1","level":9}])") + "\"}",
         false, 0, 0, {}, {}, "Pack jetski level outside 1..8 in com.p: 9"},
        {"levels 1 and 8", R"({"items":[{"name":"unlock"}],"payload":")" +
             B64(R"([{"unlockType":"JETSKI_1","level":1},{"unlockType":"JETSKI_2","level":8}])") + "\"}",
         true, 0, 0, Pairs{{0, 1}, {1, 8}}, {}, nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Created anew for each row, so the line count below belongs to this definition alone.
        LogCapture log;
        cPackValue::sContent content;
        // A leftover value that the call must clear in both outcomes. On success it would
        // otherwise be added to the result, and on a refusal it would still be there.
        content.gems = 99;
        // The definitions are well-formed JSON throughout, since parse would throw on anything
        // else. What is refused is their content, for example a top-level array or an amount of
        // 1.5.
        EXPECT_EQ(cPackValue::TryGetContent(nlohmann::json::parse(c.definition), content), c.ok);
        if (c.ok) {
            EXPECT_EQ(content.gems, c.gems);
            EXPECT_EQ(content.coins, c.coins);
            EXPECT_EQ(content.jetskiLevels, c.jetskis);
            EXPECT_EQ(content.characters, c.characters);
            EXPECT_TRUE(log.Lines(engine::LogType::Error).empty());
        } else {
            // The "unknown item" row shows why this matters: its 5 gems come before the item that
            // is refused, and they must not remain in the content.
            EXPECT_EQ(content.gems, 0) << "a refused definition leaves a fresh content";
            // Exactly one line, so a refusal is neither silent nor reported twice. The ASSERT also
            // protects the index below.
            ASSERT_EQ(log.Lines(engine::LogType::Error).size(), 1u);
            if (c.error) {
                EXPECT_EQ(log.Lines(engine::LogType::Error)[0], c.error);
            }
        }
    }
}

// Coupon amounts are read more leniently than pack amounts: 2.5 gems and coins given as the text
// "7" are accepted and count as 0, where a pack definition with such amounts is refused. An
// unknown key still refuses the whole reward, so the 20 gems beside "chest" are not given.
TEST(CouponValue, RewardsAreReadOrRefused) {
    const struct {
        const char* reward;
        bool ok;
        int gems;
        int coins;
        const char* error;
    } cases[] = {
        {R"({"gems":20,"coins":500})", true, 20, 500, nullptr},
        {R"({"coins":500})", true, 0, 500, nullptr},
        {R"({"gems":2.5,"coins":"7"})", true, 0, 0, nullptr},
        {R"({"gems":20,"chest":1})", false, 0, 0, "Reward item not recognised: chest"},
        {R"([{"gems":20}])", false, 0, 0, nullptr},
        {"not json", false, 0, 0, nullptr},
        {"", false, 0, 0, nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.reward);
        LogCapture log;
        cCouponValue::sContent content;
        EXPECT_EQ(cCouponValue::TryGetContent(c.reward, content), c.ok);
        EXPECT_EQ(content.gems, c.gems);
        EXPECT_EQ(content.coins, c.coins);
        // A refusal without an expected text is checked only by its result and its zero amounts.
        // Where a text is given, it must be the sole error line.
        if (c.error) {
            EXPECT_EQ(log.Lines(engine::LogType::Error), std::vector<std::string>{c.error});
        }
    }
}

// Covers the lookup of a definition by the stem of its id, then what accepted and rejected lists
// do to the stored definitions and to the update event.
TEST(IAPHelper, PackDefinitionsAreFoundByStemAndABadListChangesNothing) {
    cIAPHelper iap;
    // The bare 3 is not an object and is dropped, while its neighbours are kept: four entries give
    // three definitions.
    iap.SetIAPuPacks(R"([{"id":"com.a.pack_2","items":[]},3,{"id":"com.a.packs"},{"id":"com.a.pack.x","n":2}])");
    ASSERT_EQ(iap.m_IAPuPacks.size(), 3u);
    ASSERT_NE(iap.SearchForIAPuPack("com.a.pack"), nullptr);
    // Several ids begin with this stem, and the first matching entry in list order is returned.
    EXPECT_EQ((*iap.SearchForIAPuPack("com.a.pack"))["id"], "com.a.pack_2");
    // Sharing leading characters is not enough: "com.a.pac" begins each of the stored ids and
    // still finds nothing.
    EXPECT_EQ(iap.SearchForIAPuPack("com.a.pac"), nullptr);
    EXPECT_EQ(iap.SearchForIAPuPack("com.b"), nullptr);

    LogCapture log;
    int updates = 0;
    // Subscribed after the first list was stored, so that update is not counted. The counter is
    // declared before the subscription and so outlives it.
    engine::Subscription counting = iap.OnIAPuPacksUpdate.Scoped([&updates] { ++updates; });
    iap.SetIAPuPacks("{not json");
    // Valid JSON, but an object instead of a list. It is rejected like the broken text above, with
    // an error line and no event.
    iap.SetIAPuPacks(R"({"id":"x"})");
    EXPECT_EQ(iap.m_IAPuPacks.size(), 3u) << "the known definitions are kept";
    EXPECT_EQ(log.Lines(engine::LogType::Error).size(), 2u);
    EXPECT_EQ(updates, 0);
    iap.SetIAPuPacks(R"([{"id":"x"}])");
    EXPECT_EQ(iap.m_IAPuPacks.size(), 1u);
    iap.SetIAPuPacks("");
    EXPECT_TRUE(iap.m_IAPuPacks.empty());
    // Only the last two calls were accepted, and each raised the event once.
    EXPECT_EQ(updates, 2);
}

}  // namespace
