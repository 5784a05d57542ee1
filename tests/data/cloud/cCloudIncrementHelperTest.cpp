// Payload text operations: the increment, the undefining of records in flight, the merge, the
// change test and the separator search.
#include <gtest/gtest.h>

#include <array>
#include <string>
#include <string_view>

#include "data/cloud/cCloudIncrementHelper.h"
#include "tests/support/LogCapture.h"

using H = cCloudIncrementHelper;
using testing_support::LogCapture;

namespace {

// Builds a payload from "key=value" / "key" parts: '=' becomes US, parts are joined by RS.
std::string P(std::initializer_list<std::string_view> records) {
    std::string out;
    bool first = true;
    for (std::string_view r : records) {
        if (!first) out += '\x1e';
        first = false;
        for (char c : r) out += c == '=' ? '\x1f' : c;
    }
    return out;
}

const std::string kPayload = P({"cs=10", "gs=2", "sCs=0", "pN=\"Rider\"", "cO=[true,false]"});

}  // namespace

TEST(CloudIncrement, EqualPayloadsGiveNothingAndNoAcknowledgedCopyGivesEverything) {
    EXPECT_EQ(H::GetIncrement(kPayload, kPayload), "");
    EXPECT_EQ(H::GetIncrement("", kPayload), kPayload);
}

TEST(CloudIncrement, OnlyTheChangedRecordsInPayloadOrder) {
    struct Case {
        const char* name;
        std::string current;
        std::string expected;
    };
    const Case cases[] = {
        {"gems only, no separator", P({"cs=10", "gs=5", "sCs=0", "pN=\"Rider\"", "cO=[true,false]"}), P({"gs=5"})},
        {"first and last", P({"cs=11", "gs=2", "sCs=0", "pN=\"Rider\"", "cO=[true,true]"}), P({"cs=11", "cO=[true,true]"})},
        {"two in the middle", P({"cs=10", "gs=3", "sCs=1", "pN=\"Rider\"", "cO=[true,false]"}), P({"gs=3", "sCs=1"})},
        {"name", P({"cs=10", "gs=2", "sCs=0", "pN=\"Ride\"", "cO=[true,false]"}), P({"pN=\"Ride\""})},
    };
    for (const Case& c : cases) EXPECT_EQ(H::GetIncrement(kPayload, c.current), c.expected) << c.name;
}

TEST(CloudIncrement, PayloadsOfDifferentLength) {
    // Fewer acknowledged records: from the position of the last acknowledged one on, all is sent.
    EXPECT_EQ(H::GetIncrement(P({"cs=10", "gs=2"}), P({"cs=10", "gs=2", "sCs=0"})), P({"gs=2", "sCs=0"}));
    // More acknowledged records: the last current record always goes.
    EXPECT_EQ(H::GetIncrement(P({"cs=10", "gs=2", "sCs=0"}), P({"cs=10", "gs=2"})), P({"gs=2"}));
}

TEST(CloudIncrement, FieldsOtherThanTheTrivialOnes) {
    const std::array<std::string_view, 2> trivial{"FTUEFs", "jV"};
    EXPECT_FALSE(H::IncrementContainsFieldsOtherThan("", trivial));
    EXPECT_TRUE(H::IncrementContainsFieldsOtherThan(P({"cO=[true]"}), trivial));
    EXPECT_FALSE(H::IncrementContainsFieldsOtherThan(P({"FTUEFs=3", "jV=[true]"}), trivial));
    EXPECT_TRUE(H::IncrementContainsFieldsOtherThan(P({"FTUEFs=3", "jV=[true]", "cO=[true]"}), trivial));
    EXPECT_TRUE(H::IncrementContainsFieldsOtherThan(P({"jVx=1"}), trivial));  // keys compare exactly
}

TEST(CloudIncrement, RecordsInFlightAreUndefinedUntilAcknowledged) {
    const std::string inFlight = P({"gs=5"});
    const std::string undefined = H::UndefineIncrementingValues(kPayload, inFlight);
    EXPECT_EQ(undefined, P({"cs=10", "gs", "sCs=0", "pN=\"Rider\"", "cO=[true,false]"}));

    // An undefined record differs from any full one, so the next increment sends it again.
    const std::string current = P({"cs=10", "gs=5", "sCs=0", "pN=\"Rider\"", "cO=[true,false]"});
    EXPECT_EQ(H::GetIncrement(undefined, current), inFlight);

    // Acknowledged: the full record comes back.
    EXPECT_EQ(H::ApplyIncrement(undefined, inFlight), current);
    EXPECT_EQ(H::ApplyIncrement(undefined, inFlight), H::ApplyIncrement(kPayload, inFlight));
}

TEST(CloudIncrement, UndefineAndApplyOfSeveralRecordsIncludingTheEnds) {
    const std::string increment = P({"cs=1", "pN=\"X\"", "cO=[false]"});
    EXPECT_EQ(H::UndefineIncrementingValues(kPayload, increment), P({"cs", "gs=2", "sCs=0", "pN", "cO"}));
    EXPECT_EQ(H::ApplyIncrement(kPayload, increment), P({"cs=1", "gs=2", "sCs=0", "pN=\"X\"", "cO=[false]"}));
}

TEST(CloudIncrement, EmptyOperands) {
    EXPECT_EQ(H::UndefineIncrementingValues("", P({"gs=5"})), "");
    EXPECT_EQ(H::UndefineIncrementingValues(kPayload, ""), kPayload);
    EXPECT_EQ(H::ApplyIncrement("", P({"gs=5"})), P({"gs=5"}));
    EXPECT_EQ(H::ApplyIncrement(kPayload, ""), kPayload);
}

TEST(CloudIncrement, AKeyMissingFromThePayloadMeansNothingAcknowledged) {
    LogCapture log;
    EXPECT_EQ(H::ApplyIncrement(kPayload, P({"gs=5", "zz=1"})), "");
    EXPECT_EQ(H::UndefineIncrementingValues(kPayload, P({"zz=1"})), "");
    // Keys out of payload order are not found either.
    EXPECT_EQ(H::ApplyIncrement(kPayload, P({"sCs=4", "cs=1"})), "");
    EXPECT_EQ(log.Count("[Cloud save data] Increment key -zz- is not in the payload it is merged into; nothing counts as acknowledged"), 2);
    EXPECT_EQ(log.Count("Increment key -cs-"), 1);
    // With nothing acknowledged the whole payload is the next increment.
    EXPECT_EQ(H::GetIncrement("", kPayload), kPayload);
}

TEST(CloudIncrement, SeparatorSearch) {
    const std::string s = P({"cs=10", "gs", "sCs=0"});
    EXPECT_EQ(H::IndexOfEitherSeparator(s, 0), 2);                                       // US of "cs"
    EXPECT_EQ(H::IndexOfEitherSeparator(s, 6), 8);                                       // RS after "gs"
    EXPECT_EQ(H::IndexOfEitherSeparator(s, 9), 12);                                      // US of "sCs"
    EXPECT_EQ(H::IndexOfEitherSeparator(s, 13), -1);                                     // the last value
    EXPECT_EQ(H::IndexOfEitherSeparatorOrEnd(s, 13), static_cast<int>(s.size()));
    EXPECT_EQ(H::IndexOfEitherSeparatorOrEnd(P({"cs=1", "gs"}), 5), 7);                  // an undefined last record
}

TEST(CloudIncrement, TheSharedBuilderStartsWithItsCapacity) {
    EXPECT_GE(H::g_Builder.capacity(), H::BUILDER_CAPACITY);
}
