// Hand-built streams: what the writer must emit and the reader must load.
#include <gtest/gtest.h>

#include "tests/engine/nrbf/NrbfBytes.h"
#include "tests/engine/nrbf/NrbfTestSupport.h"

using namespace engine::nrbf;
using namespace nrbf_test;

namespace {

const std::string kLib = "G, Version=1.0.0.0, Culture=neutral, PublicKeyToken=null";

// The static keeps one schema alive, so graphs and registries built from it share the same object.
// Member order matters: the stream lists names, types and values in this order.
SchemaPtr Tiny() {
    static const SchemaPtr s = std::make_shared<const ClassSchema>(ClassSchema(
        "G.cTiny", kLib,
        {{"m_A", MemberType::Int32()},
         {"m_S", MemberType::String()},
         {"m_V", MemberType::PrimitiveArray(PrimitiveType::Int32)},
         {"m_N", MemberType::String()},
         {"m_Same", MemberType::String()}}));
    return s;
}

// G.cTiny { m_A = 7, m_S = "hi", m_V = {1, 2}, m_N = null, m_Same = m_S }
std::vector<uint8_t> TinyBytes() {
    // Ids are root 1, library 2, string 3 and array 4. The string stands inline where it is first
    // used, while the array is only referenced by the root and follows it as a record of its own.
    Bytes b;
    b.header().library(2, kLib);
    b.u8(5).i32(1).str("G.cTiny").i32(5).str("m_A").str("m_S").str("m_V").str("m_N").str("m_Same");
    // One type byte per member comes first (0 primitive, 1 string, 7 primitive array), then the
    // extra type data for those that need it. Strings have none, so the two 8s (Int32) belong to
    // m_A and m_V. The closing 2 is the library id of the class.
    b.raw({0, 1, 7, 1, 1}).u8(8).u8(8).i32(2);
    b.i32(7);
    b.u8(6).i32(3).str("hi");
    b.u8(9).i32(4);
    b.u8(10);
    // m_Same repeats no text: it is a reference to id 3, the string already written for m_S.
    b.u8(9).i32(3);
    b.u8(15).i32(4).i32(2).u8(8).i32(1).i32(2);
    b.end();
    return b.b;
}

// m_N is not assigned and must come out as null. Both m_S and m_Same are set from the one Value
// hi, which the reader test compares with what it loaded.
Value TinyGraph() {
    auto o = ClassObject::Make(Tiny());
    (*o)["m_A"] = int32_t{7};
    Value hi = Value::MakeString("hi");
    (*o)["m_S"] = hi;
    (*o)["m_V"] = ArrayValue::FromVector(std::vector<int32_t>{1, 2});
    (*o)["m_Same"] = hi;
    return Value(o);
}

SchemaRegistry TinyRegistry() {
    SchemaRegistry r;
    r.Add(Tiny());
    return r;
}

}  // namespace

TEST(NrbfGolden, WriterEmitsTheHandBuiltStream) {
    WriteResult w = NrbfWriter().Write(TinyGraph());
    ASSERT_TRUE(w.ok()) << w.error;
    EXPECT_EQ(w.bytes, TinyBytes());
}

// DeepEquals compares with a separately built graph. The pointer comparison further down then
// checks identity, which equal text alone would not prove. The null check on StringRef is an
// ASSERT because the next line dereferences it.
TEST(NrbfGolden, ReaderLoadsTheHandBuiltStreamWithSharedString) {
    SchemaRegistry registry = TinyRegistry();
    ReadResult r = NrbfReader(registry).Read(TinyBytes());
    ASSERT_TRUE(r.ok()) << r.error;
    EXPECT_TRUE(r.root.DeepEquals(TinyGraph()));
    const ClassObject& o = *r.root.AsObject();
    EXPECT_EQ(*o["m_A"].Get<int32_t>(), 7);
    ASSERT_NE(o["m_S"].StringRef(), nullptr);
    EXPECT_EQ(o["m_S"].StringRef()->get(), o["m_Same"].StringRef()->get()) << "a stream reference is one string object";
    EXPECT_TRUE(o["m_N"].IsNull());
    std::vector<int32_t> v;
    ASSERT_TRUE(o["m_V"].AsArray()->ToVector(v));
    EXPECT_EQ(v, (std::vector<int32_t>{1, 2}));
}

TEST(NrbfGolden, StringSharingFollowsTheOption) {
    // Two distinct but equal strings: shared by default, two records when sharing is off.
    auto o = ClassObject::Make(Tiny());
    (*o)["m_S"] = Value::MakeString("hi");
    (*o)["m_Same"] = Value::MakeString("hi");
    (*o)["m_V"] = ArrayValue::FromVector(std::vector<int32_t>{1, 2});
    (*o)["m_A"] = int32_t{7};
    EXPECT_EQ(NrbfWriter().Write(Value(o)).bytes, TinyBytes());
    WriterOptions identity;
    // Switching sharing off makes the writer go by string identity, so the two MakeString results
    // count as different strings.
    identity.shareEqualStrings = false;
    std::vector<uint8_t> separate = NrbfWriter(identity).Write(Value(o)).bytes;
    // The second "hi" is its own record, with the next id.
    Bytes tail;
    // The new record takes 8 bytes (type 1, id 4, length 1, text 2) in place of a 5-byte
    // reference. Its id is 5 because the array got 4 when m_V was reached, before m_Same.
    tail.u8(6).i32(5).str("hi");
    std::vector<uint8_t> expected = TinyBytes();
    // Counted back from the end: 1 byte for the end record, 18 for the array record (1 + 4 + 4 + 1
    // + 4 + 4) and 5 for the reference itself. A change to the last records of TinyBytes must be
    // followed here.
    size_t at = expected.size() - 1 - 18 - 5;  // the m_Same reference
    expected.erase(expected.begin() + static_cast<long>(at), expected.begin() + static_cast<long>(at) + 5);
    expected.insert(expected.begin() + static_cast<long>(at), tail.b.begin(), tail.b.end());
    EXPECT_EQ(separate, expected);
}

TEST(NrbfGolden, RepeatedClassUsesClassWithIdAndNullRunsCompress) {
    SchemaRegistry registry;
    auto point = registry.Add(ClassSchema("G.cPt", kLib, {{"x", MemberType::Int32()}}));
    auto holder = registry.Add(ClassSchema("G.cHold", kLib, {{"m_Items", MemberType::ClassArray(*point)}}));
    auto h = ClassObject::Make(holder);
    // Only slots 0 and 299 get an object, which leaves a run of 298 nulls. That is more than the
    // 255 a one-byte count can hold, so the stream needs the null record with a four-byte count.
    auto items = std::make_shared<ArrayValue>(MemberType::Class(*point), std::vector<int32_t>{300});
    auto p1 = ClassObject::Make(point);
    (*p1)["x"] = int32_t{1};
    auto p2 = ClassObject::Make(point);
    (*p2)["x"] = int32_t{2};
    items->items()[0] = Value(p1);
    items->items()[299] = Value(p2);
    (*h)["m_Items"] = Value(items);

    Bytes b;
    b.header().library(2, kLib);
    b.u8(5).i32(1).str("G.cHold").i32(1).str("m_Items").u8(4).str("G.cPt[]").i32(2).i32(2);
    b.u8(9).i32(3);
    // An array of class objects uses the general array record: id 3, kind 0 (single dimension),
    // rank 1, length 300, then the item type as class name and library id.
    b.u8(7).i32(3).u8(0).i32(1).i32(300).u8(4).str("G.cPt").i32(2);
    // The items are references to ids 4 and 5 around the null run, 1 + 298 + 1 = 300 slots. The
    // objects themselves follow after the array.
    b.u8(9).i32(4).u8(14).i32(298).u8(9).i32(5);
    b.u8(5).i32(4).str("G.cPt").i32(1).str("x").u8(0).u8(8).i32(2).i32(1);
    // The second point does not repeat its class description: record 1 gives its own id 5, then id
    // 4, the object whose description it reuses, then x = 2.
    b.u8(1).i32(5).i32(4).i32(2);
    b.end();

    WriteResult w = NrbfWriter().Write(Value(h));
    ASSERT_TRUE(w.ok()) << w.error;
    EXPECT_EQ(w.bytes, b.b);
    ReadResult r = NrbfReader(registry).Read(b.b);
    ASSERT_TRUE(r.ok()) << r.error;
    EXPECT_TRUE(r.root.DeepEquals(Value(h)));
}

TEST(NrbfGolden, RectangularIntArrayIsABinaryArrayOfRankTwo) {
    SchemaRegistry registry;
    auto s = registry.Add(ClassSchema("G.cGrid", kLib, {{"m_G", MemberType::RectangularArray(PrimitiveType::Int32, 2)}}));
    auto o = ClassObject::Make(s);
    auto grid = std::make_shared<ArrayValue>(MemberType::Int32(), std::vector<int32_t>{2, 3});
    // The items are one flat list, 2 * 3 = 6 values from 0 to 50, and the stream holds them in the
    // same order.
    for (int i = 0; i < 6; ++i) grid->items()[static_cast<size_t>(i)] = int32_t{i * 10};
    (*o)["m_G"] = Value(grid);

    Bytes b;
    b.header().library(2, kLib);
    b.u8(5).i32(1).str("G.cGrid").i32(1).str("m_G").u8(3).str("System.Int32[,]").i32(2);
    b.u8(9).i32(3);
    // Kind 2 means rectangular. The rank comes before the lengths, so a reader knows to expect two
    // of them, 2 and 3, ahead of the item type.
    b.u8(7).i32(3).u8(2).i32(2).i32(2).i32(3).u8(0).u8(8);
    for (int i = 0; i < 6; ++i) b.i32(i * 10);
    b.end();
    EXPECT_EQ(NrbfWriter().Write(Value(o)).bytes, b.b);
    ReadResult r = NrbfReader(registry).Read(b.b);
    ASSERT_TRUE(r.ok()) << r.error;
    EXPECT_EQ(r.root.AsObject()->members()[0].AsArray()->lengths(), (std::vector<int32_t>{2, 3}));
    EXPECT_EQ(*r.root.AsObject()->members()[0].AsArray()->items()[5].Get<int32_t>(), 50);
}

TEST(NrbfGolden, WriterRefusesValuesThatDoNotFitTheirMembers) {
    struct Case {
        const char* name;
        std::function<void(ClassObject&)> spoil;
        const char* fragment;
    };
    const Case cases[] = {
        {"string in an int member", [](ClassObject& o) { o["m_A"] = Value::MakeString("7"); }, "G.cTiny.m_A: declared Int32"},
        {"null in an int member", [](ClassObject& o) { o["m_A"] = Value(); }, "holds null"},
        {"float array in an int[] member",
         [](ClassObject& o) { o["m_V"] = ArrayValue::FromVector(std::vector<float>{1.0f}); }, "array System.Single[]"},
        {"too few members", [](ClassObject& o) { o.members().pop_back(); }, "does not hold its members"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case spoils a graph of its own, so one edit cannot affect the next case. The schema
        // is shared, but the edits touch only the object's values.
        Value g = TinyGraph();
        c.spoil(*g.AsObject());
        WriteResult w = NrbfWriter().Write(g);
        EXPECT_FALSE(w.ok());
        EXPECT_NE(w.error.find(c.fragment), std::string::npos) << w.error;
    }
    EXPECT_FALSE(NrbfWriter().Write(Value(int32_t{1})).ok()) << "a primitive cannot be the root";
    auto chars = std::make_shared<ArrayValue>(MemberType::Primitive(PrimitiveType::Char), std::vector<int32_t>{1});
    // 0xD800 is half of a surrogate pair and has no UTF-8 form of its own, while the format stores
    // characters as UTF-8.
    chars->items()[0] = Char{0xD800};
    WriteResult w = NrbfWriter().Write(Value(chars));
    EXPECT_NE(w.error.find("surrogate"), std::string::npos) << w.error;
}

TEST(NrbfGolden, JsonViewShowsMembersInOrder) {
    auto json = ToJson(TinyGraph());
    EXPECT_EQ(json.dump(), R"({"$class":"G.cTiny","m_A":7,"m_S":"hi","m_V":[1,2],"m_N":null,"m_Same":"hi"})");
}

TEST(NrbfGolden, SharedObjectsRoundTripAndTheJsonViewStaysBounded) {
    // Every node refers to the next one twice: 2^60 paths, 60 objects.
    SchemaRegistry registry;
    auto node = registry.Add(ClassSchema("G.cNode", kLib, {{"m_Next", MemberType::Class("G.cNode", kLib)}, {"m_O", MemberType::Object()}}));
    ObjectPtr head;
    // Built from the tail: head is null in the first round, so the last node ends the chain. Code
    // that followed each reference as a new object would not finish, so the writer and reader have
    // to work per object.
    for (int i = 0; i < 60; ++i) {
        auto n = ClassObject::Make(node);
        (*n)["m_Next"] = Value(head);
        (*n)["m_O"] = Value(head);
        head = n;
    }
    WriteResult w = NrbfWriter().Write(Value(head));
    ASSERT_TRUE(w.ok()) << w.error;
    ReadResult r = NrbfReader(registry).Read(w.bytes);
    ASSERT_TRUE(r.ok()) << r.error;
    const ClassObject& top = *r.root.AsObject();
    EXPECT_EQ(top["m_Next"].AsObject(), top["m_O"].AsObject()) << "one object, referenced twice";
    // JSON has no references, so a full view would repeat shared nodes along each path. The
    // argument 1000 bounds the view, and the mark "$truncated" shows where it was cut.
    std::string json = ToJson(r.root, 1000).dump();
    EXPECT_NE(json.find("$truncated"), std::string::npos);
    EXPECT_LT(json.size(), 100000u);
}
