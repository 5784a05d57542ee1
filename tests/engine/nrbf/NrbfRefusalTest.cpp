// Streams the reader must refuse, each with a clear reason, without crashing or leaking.
#include <gtest/gtest.h>

#include <functional>
#include <random>

#include "tests/engine/nrbf/NrbfBytes.h"
#include "tests/engine/nrbf/NrbfTestSupport.h"

using namespace engine::nrbf;
using namespace nrbf_test;

namespace {

const std::string kLib = "G, Version=1.0.0.0, Culture=neutral, PublicKeyToken=null";

// The argument replaces only the members of G.cRec, so a test can set the registry against an
// unchanged stream. G.cNode is registered each time for the cycle and nesting tests.
SchemaRegistry Registry(std::vector<ClassSchema::Member> members = {{"m_A", MemberType::Int32()},
                                                                      {"m_S", MemberType::String()},
                                                                      {"m_V", MemberType::PrimitiveArray(PrimitiveType::Int32)}}) {
    SchemaRegistry r;
    r.Add(ClassSchema("G.cRec", kLib, std::move(members)));
    ClassSchema node("G.cNode", kLib);
    // The class refers to itself by name and library, since its schema is not complete at this
    // point.
    node.Add("m_Next", MemberType::Class("G.cNode", kLib)).Add("m_O", MemberType::Object());
    r.Add(node);
    return r;
}

// The defaults give the valid stream, so a case changes only the part it wants to spoil.
struct Parts {
    int32_t arrayLength = 2;
    std::vector<uint8_t> stringBytes = {'h', 'i'};
    int32_t reference = 3;
    bool flag = false;
};

// G.cRec { m_A = 7, m_S = "hi", m_V = {1, 2} }, with parts that cases spoil.
std::vector<uint8_t> Rec(const Parts& p = {}) {
    Bytes b;
    b.header().library(2, kLib);
    b.u8(5).i32(1).str("G.cRec").i32(3).str("m_A").str("m_S").str("m_V").raw({0, 1, 7}).u8(8).u8(8).i32(2);
    b.i32(7);
    b.u8(6).i32(3).len(static_cast<uint32_t>(p.stringBytes.size()));
    b.b.insert(b.b.end(), p.stringBytes.begin(), p.stringBytes.end());
    // The default 3 is written as 4, the id of the array. Other values go out as they are, so a
    // case that wants a reference to 3 has to patch the finished bytes.
    b.u8(9).i32(p.reference == 3 ? 4 : p.reference);
    b.u8(15).i32(4).i32(p.arrayLength).u8(8).i32(1).i32(2);
    b.end();
    return b.b;
}

// Gives an empty string when the stream loads, and the reason otherwise. Callers compare with ""
// to tell the two apart, so a refusal without a reason would count as a load. It also checks that
// a refused stream leaves no partial root behind.
std::string Refusal(const std::vector<uint8_t>& bytes, const SchemaRegistry& registry, ReaderLimits limits = {}) {
    ReadResult r = NrbfReader(registry, limits).Read(bytes);
    if (r.ok()) return "";
    EXPECT_TRUE(r.root.IsNull());
    return r.error;
}

}  // namespace

// The control for the tests below: with this stream accepted, a refusal there comes from the one
// part that was changed.
TEST(NrbfRefusal, TheUnspoiledStreamLoads) {
    SchemaRegistry r = Registry();
    EXPECT_EQ(Refusal(Rec(), r), "");
}

TEST(NrbfRefusal, EachSpoiledStreamIsRefusedWithItsReason) {
    // A case spoils either the stream or the registry's member list and leaves the other side
    // normal. The fragment is searched for in the error, so a refusal for a different reason fails
    // the case.
    struct Case {
        const char* name;
        std::function<std::vector<uint8_t>()> bytes;
        std::vector<ClassSchema::Member> members;
        const char* fragment;
    };
    const std::vector<ClassSchema::Member> normal = {{"m_A", MemberType::Int32()},
                                                     {"m_S", MemberType::String()},
                                                     {"m_V", MemberType::PrimitiveArray(PrimitiveType::Int32)}};
    // Edits a copy, so normal stays unchanged for the cases that follow.
    auto with = [&](auto edit) {
        auto m = normal;
        edit(m);
        return m;
    };
    const Case cases[] = {
        {"other member name", [] { return Rec(); }, with([](auto& m) { m[0].name = "m_B"; }), "member 0 is m_A, expected m_B"},
        {"other member type", [] { return Rec(); }, with([](auto& m) { m[0].type = MemberType::Int64(); }),
         "member m_A is Int32, expected Int64"},
        {"other array type", [] { return Rec(); },
         with([](auto& m) { m[2].type = MemberType::PrimitiveArray(PrimitiveType::Single); }), "expected Single[]"},
        {"more members expected", [] { return Rec(); }, with([](auto& m) { m.push_back({"m_X", MemberType::Int32()}); }),
         "has 3 members, expected 4"},
        {"huge array length", [] { Parts p; p.arrayLength = 0x7FFFFFFF; return Rec(p); }, normal, "array of more than"},
        {"array past the end", [] { Parts p; p.arrayLength = 100000; return Rec(p); }, normal, "runs past the end"},
        {"negative array length", [] { Parts p; p.arrayLength = -1; return Rec(p); }, normal, "a negative array length"},
        {"string past the end", [] {
             auto b = Rec();
             // the length prefix of "hi" (offset found by search) claims 1 MiB
             for (size_t i = 0; i + 2 < b.size(); ++i)
                 if (b[i] == 2 && b[i + 1] == 'h' && b[i + 2] == 'i') {
                     // The bytes 0x80 0x80 0x40 decode to 0 + 0 * 128 + 64 * 16384 = 1048576. One
                     // byte is overwritten and two are inserted, and the loop has to stop there
                     // because the text has moved.
                     b[i] = 0x80; b.insert(b.begin() + static_cast<long>(i) + 1, {0x80, 0x40});
                     break;
                 }
             return b;
         }, normal, "runs past the end"},
        {"invalid UTF-8", [] { Parts p; p.stringBytes = {0xC3, 0x28}; return Rec(p); }, normal, "not valid UTF-8"},
        {"dangling reference", [] { Parts p; p.reference = 99; return Rec(p); }, normal, "reference to object 99"},
        {"reference of another type", [] { Parts p; p.reference = 3; auto b = Rec(p);
             // m_V refers to the string (id 3)
             for (size_t i = 0; i + 4 < b.size(); ++i)
                 if (b[i] == 9 && b[i + 1] == 4) { b[i + 1] = 3; break; }
             // Ids are little-endian, so the low byte comes right after record type 9. Changing 4
             // to 3 there leaves the three zero bytes and the stream length as they were.
             return b; }, normal, "expected Int32[], found a String"},
        {"trailing bytes", [] { auto b = Rec(); b.push_back(0); return b; }, normal, "1 bytes after the end"},
        {"not a stream", [] { return std::vector<uint8_t>{'P', 'K', 3, 4}; }, normal, "not a binary object stream"},
        {"empty", [] { return std::vector<uint8_t>{}; }, normal, "empty stream"},
        {"unknown record type", [] { auto b = Rec(); b[b.size() - 1] = 0x55; b.push_back(11); return b; }, normal,
         "unknown record type 85"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SchemaRegistry r = Registry(c.members);
        std::string error = Refusal(c.bytes(), r);
        EXPECT_NE(error.find(c.fragment), std::string::npos) << "error: " << error;
    }
}

// Even a well-formed stream cannot bring in a class by itself: the name has to be in the registry.
TEST(NrbfRefusal, UnknownClassIsNeverBuilt) {
    SchemaRegistry empty;
    EXPECT_NE(Refusal(Rec(), empty).find("class G.cRec is not a known record class"), std::string::npos);
}

TEST(NrbfRefusal, LibraryNameIsCheckedWhenAsked) {
    // The member list matches the stream and only the library differs, so the two reads below
    // differ in nothing but the limit.
    SchemaRegistry r;
    r.Add(ClassSchema("G.cRec", "Other, Version=0.0.0.0", {{"m_A", MemberType::Int32()},
                                                            {"m_S", MemberType::String()},
                                                            {"m_V", MemberType::PrimitiveArray(PrimitiveType::Int32)}}));
    EXPECT_EQ(Refusal(Rec(), r), "");
    ReaderLimits strict;
    strict.checkLibraryName = true;
    EXPECT_NE(Refusal(Rec(), r, strict).find("comes from library"), std::string::npos);
}

// Covers the prefixes of 0 to 151 bytes of a 152-byte stream. The longest lacks only the end
// record, so a complete graph without its end is refused as well.
TEST(NrbfRefusal, EveryTruncationIsRefused) {
    SchemaRegistry r = Registry();
    auto full = Rec();
    for (size_t n = 0; n < full.size(); ++n) {
        std::vector<uint8_t> cut(full.begin(), full.begin() + static_cast<long>(n));
        EXPECT_NE(Refusal(cut, r), "") << "prefix of " << n << " bytes";
    }
}

TEST(NrbfRefusal, CyclesAndUnreachableObjectsAreRefused) {
    SchemaRegistry r = Registry();
    // G.cNode { m_Next = <itself>, m_O = null }
    Bytes cycle;
    cycle.header().library(2, kLib);
    // Type 4 (class) is followed by a class name and library id, type 2 (object) by nothing. So
    // the first 2 at the end belongs to m_Next and the second to the class itself.
    cycle.u8(5).i32(1).str("G.cNode").i32(2).str("m_Next").str("m_O").u8(4).u8(2).str("G.cNode").i32(2).i32(2);
    cycle.u8(9).i32(1).u8(10).end();
    EXPECT_NE(Refusal(cycle.b, r).find("cycle"), std::string::npos);

    // A two-node cycle below the root.
    Bytes two;
    two.header().library(2, kLib);
    two.u8(5).i32(1).str("G.cNode").i32(2).str("m_Next").str("m_O").u8(4).u8(2).str("G.cNode").i32(2).i32(2);
    two.u8(9).i32(3).u8(10);
    // Node 3 points to 4 and node 4 back to 3, both reusing the description of object 1. The root
    // is not part of the loop, so a check for references back to the root alone would miss it.
    two.u8(1).i32(3).i32(1).u8(9).i32(4).u8(10);
    two.u8(1).i32(4).i32(1).u8(9).i32(3).u8(10);
    two.end();
    EXPECT_NE(Refusal(two.b, r).find("cycle"), std::string::npos);

    // A string nobody refers to.
    auto extra = Rec();
    // The end record is taken off first and added again after the new record. Otherwise the
    // addition would be refused as trailing bytes and the intended check would not be reached.
    extra.pop_back();
    Bytes s;
    s.u8(6).i32(9).str("stray").end();
    extra.insert(extra.end(), s.b.begin(), s.b.end());
    EXPECT_NE(Refusal(extra, r).find("object 9 is not reachable"), std::string::npos);

    // The same id twice.
    auto twice = Rec();
    twice.pop_back();
    Bytes d;
    // Id 3 already belongs to "hi". With two objects under one id, a reference to 3 would have no
    // single meaning.
    d.u8(6).i32(3).str("again").end();
    twice.insert(twice.end(), d.b.begin(), d.b.end());
    EXPECT_NE(Refusal(twice, r).find("object id 3 appears twice"), std::string::npos);
}

TEST(NrbfRefusal, DeepInlineNestingIsRefused) {
    SchemaRegistry r = Registry();
    Bytes b;
    b.header().library(2, kLib);
    b.u8(5).i32(1).str("G.cNode").i32(2).str("m_Next").str("m_O").u8(4).u8(2).str("G.cNode").i32(2).i32(2);
    // Ids run from 10 to 209 and each record reuses the description of object 1. Without a depth
    // limit, a reader that recurses would use more stack for each level a stream adds.
    for (int i = 0; i < 200; ++i) b.u8(1).i32(10 + i).i32(1);  // each m_Next holds the next node inline
    // The innermost node needs two nulls, for m_Next and m_O. The root and the other 199 nodes
    // then each still need m_O, which makes the 200 below. The stream is complete, so depth is the
    // only reason to refuse it.
    b.u8(10).u8(10);
    for (int i = 0; i < 200; ++i) b.u8(10);
    b.end();
    EXPECT_NE(Refusal(b.b, r).find("nested too deeply"), std::string::npos);
}

TEST(NrbfRefusal, NullRunsMustFitTheirArray) {
    SchemaRegistry r;
    r.Add(ClassSchema("G.cS", kLib, {{"m_P", MemberType::StringArray()}}));
    auto stream = [](uint8_t runRecord, int32_t run) {
        Bytes b;
        b.header().library(2, kLib);
        b.u8(5).i32(1).str("G.cS").i32(1).str("m_P").u8(6).i32(2).u8(9).i32(3);
        // A string array with id 3 and four slots, which the null run has to fill exactly.
        b.u8(17).i32(3).i32(4);
        // Record 13 stores the count in one byte and record 14 in four, so the very large run can
        // only be tried with 14.
        if (runRecord == 13) b.u8(13).u8(static_cast<uint8_t>(run)); else b.u8(14).i32(run);
        return b.end().b;
    };
    EXPECT_EQ(Refusal(stream(13, 4), r), "");
    EXPECT_EQ(Refusal(stream(14, 4), r), "");
    EXPECT_NE(Refusal(stream(13, 5), r).find("does not fit"), std::string::npos);
    EXPECT_NE(Refusal(stream(14, 0x7FFFFFFF), r).find("does not fit"), std::string::npos);
    // Three nulls leave one slot open, so the reader takes the end record's byte for the fourth
    // item.
    EXPECT_NE(Refusal(stream(13, 3), r), "") << "a short run leaves the stream without its end";
}

TEST(NrbfRefusal, RandomGarbageAndBitFlipsNeverCrash) {
    SchemaRegistry r = Registry();
    // A fixed seed gives the same sequence on each run, so a failure can be repeated.
    std::mt19937 random(12345);
    for (int i = 0; i < 2000; ++i) {
        // Lengths run from 0 to 199, so the empty stream can occur too.
        std::vector<uint8_t> junk(random() % 200);
        for (auto& b : junk) b = static_cast<uint8_t>(random());
        EXPECT_NE(Refusal(junk, r), "");
    }
    auto good = Rec();
    for (int i = 0; i < 5000; ++i) {
        auto b = good;
        int flips = 1 + static_cast<int>(random() % 3);
        for (int k = 0; k < flips; ++k) b[random() % b.size()] ^= static_cast<uint8_t>(1u << (random() % 8));
        // A flipped stream may still be valid: flipping the lowest bit of m_A turns 7 into 6. So
        // success is allowed here, and only a refusal has to carry a reason.
        ReadResult result = NrbfReader(r).Read(b);
        if (!result.ok()) {
            EXPECT_FALSE(result.error.empty());
        }
    }
}

TEST(NrbfRefusal, LimitsAreTheCallersToSet) {
    SchemaRegistry r = Registry();
    ReaderLimits tight;
    tight.maxStringBytes = 1;
    EXPECT_NE(Refusal(Rec(), r, tight).find("exceeds the limit"), std::string::npos);
    // Reset before each change, so that only one limit differs from the defaults at a time.
    tight = {};
    tight.maxArrayItems = 1;
    EXPECT_NE(Refusal(Rec(), r, tight).find("array of more than 1 items"), std::string::npos);
    tight = {};
    tight.allowTrailingBytes = true;
    auto b = Rec();
    b.push_back(0xEE);
    ReadResult result = NrbfReader(r, tight).Read(b);
    EXPECT_TRUE(result.ok()) << result.error;
    // bytesRead stops at the end record, so a caller can find where the data after the stream
    // begins: here 152 of 153 bytes.
    EXPECT_EQ(result.bytesRead, b.size() - 1);
}

TEST(NrbfRefusal, AnotherVersionOfAClassIsReadOnlyWhenAllowed) {
    // The registry's class has m_A, m_V and m_New; the stream's has m_A, m_S and m_V.
    SchemaRegistry r = Registry({{"m_A", MemberType::Int32()},
                                 {"m_V", MemberType::PrimitiveArray(PrimitiveType::Int32)},
                                 {"m_New", MemberType::Int64()}});
    // Members are compared by position, so the first difference is at index 1, although m_V is in
    // both lists.
    EXPECT_NE(Refusal(Rec(), r).find("member 1 is m_S, expected m_V"), std::string::npos) << "refused by default";
    ReaderLimits versions;
    // With this set, the registry decides only whether the class is known. The object gets a
    // schema made from the stream, so m_S is present even though the registry's class lacks it.
    versions.acceptOtherMemberLists = true;
    ReadResult read = NrbfReader(r, versions).Read(Rec());
    ASSERT_TRUE(read.ok()) << read.error;
    const ClassObject& o = *read.root.AsObject();
    EXPECT_EQ(o.schema().name, "G.cRec");
    EXPECT_EQ(o.schema().MemberListText(), "m_A:Int32, m_S:String, m_V:Int32[]") << "the stream's own members";
    EXPECT_EQ(*o["m_A"].Get<int32_t>(), 7);
    EXPECT_EQ(*o["m_S"].AsString(), "hi");

    // A member of a class the registry does not know is read by the stream's layout (here null);
    // still refused: a name twice, a count that the bytes cannot hold, and a root of such a class.
    auto withMember = [](const std::string& second, uint8_t kind, const std::string& className) {
        Bytes b;
        b.header().library(2, kLib);
        // The 8 is the extra type data of m_A. The second member adds a class name and library id
        // only when its kind is 4; kind 1, a string, adds nothing. Its value is null in both
        // cases, so no further record is needed.
        b.u8(5).i32(1).str("G.cRec").i32(2).str("m_A").str(second).u8(0).u8(kind).u8(8);
        if (kind == 4) b.str(className).i32(2);
        b.i32(2).i32(7).u8(10).end();
        return b.b;
    };
    ReadResult unknown = NrbfReader(r, versions).Read(withMember("m_X", 4, "G.cUnknown"));
    ASSERT_TRUE(unknown.ok()) << unknown.error;
    EXPECT_EQ(unknown.root.AsObject()->schema().MemberListText(), "m_A:Int32, m_X:class G.cUnknown");
    EXPECT_TRUE((*unknown.root.AsObject())["m_X"].IsNull());
    // Accepting other member lists does not extend to unknown classes at the root, so the empty
    // registry still refuses.
    EXPECT_NE(Refusal(Rec(), SchemaRegistry(), versions).find("class G.cRec is not a known record class"), std::string::npos);
    EXPECT_NE(Refusal(withMember("m_A", 1, ""), r, versions).find("member m_A appears twice"), std::string::npos);
    Bytes huge;
    huge.header().library(2, kLib);
    // The largest int32 as the member count, with no names after it. The error quotes the count
    // itself, so it is judged before the reader gets as far as a missing name.
    huge.u8(5).i32(1).str("G.cRec").i32(0x7FFFFFFF).end();
    EXPECT_NE(Refusal(huge.b, r, versions).find("declares 2147483647 members"), std::string::npos);
}
