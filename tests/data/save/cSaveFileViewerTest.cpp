/*
 * Checks what the save file viewer prints and returns for files put into a temporary folder. A
 * test builds a record, encodes it to bytes and writes them with Put; Inspect then runs the viewer
 * on the path and gathers the exit code and both output texts in an Outcome. The viewer gets just
 * a path and a layout, so it has to recognise the record class by the name stored in the stream.
 * For that, a test-only record and a component that registers its class are declared here.
 * Readable files must give code 0 and JSON, unreadable ones code 1 and a reason on the error
 * stream.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include <nlohmann/json.hpp>

#include "data/save/cSaveDataComponent.h"
#include "data/save/cSaveDataComponent_Player.h"
#include "data/save/cSaveDataPlayer.h"
#include "data/save/cSaveFileViewer.h"
#include "engine/objects/ComponentType.h"
#include "engine/nrbf/Nrbf.h"
#include "engine/utilities/DateTime.h"
#include "platform/framework/BrakkenApp.h"
#include "tests/support/TempDir.h"

using Brakken::SaveData::cSaveDataComponent;
using Brakken::SaveData::cSaveFileViewer;
namespace nrbf = engine::nrbf;

namespace {

// Holds one member of four different kinds (number, text, date, list), so a single encoded record
// exercises the printing of them all.
struct cInspectRecord : cSaveDataComponent::cSaveData {
    int32_t m_Coins = 0;
    std::string m_Name;
    nrbf::DateTimeBits m_When;
    std::vector<int32_t> m_Slots;
    // The function-local static is built on the first call and then shared. Writing (ToNrbf) and
    // registering for reading both go through it, so the class and member names in the stream
    // cannot drift from those the reader is told about.
    static const nrbf::RecordBinding<cInspectRecord>& Binding() {
        static const auto b = nrbf::RecordBinding<cInspectRecord>("cInspect+cInspectRecord", nrbf::kGameLibraryName)
                                  .Field("m_Coins", &cInspectRecord::m_Coins)
                                  .Field("m_Name", &cInspectRecord::m_Name)
                                  .Field("m_When", &cInspectRecord::m_When)
                                  .Field("m_Slots", &cInspectRecord::m_Slots);
        return b;
    }
    nrbf::ObjectPtr ToNrbf() const override { return Binding().ToObject(*this); }
};

// Supplies the encoder for the test record and registers the record's schema, without which its
// class name would be unknown to a reader.
class cSaveDataComponent_InspectTest : public cSaveDataComponent {
public:
    void RegisterSaveDataClasses(nrbf::SchemaRegistry& registry) const override { cInspectRecord::Binding().RegisterIn(registry); }
};

// Replaces whatever the path held before. Binary mode keeps the bytes unchanged, and the stream
// closes on return, so the file is complete before a test inspects it.
void Put(const std::filesystem::path& p, const std::vector<uint8_t>& bytes) {
    std::ofstream out(p, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

// The exit code with the two texts kept apart, so a test can require that a success leaves err
// empty and a failure leaves out empty.
struct Outcome {
    int code;
    std::string out, err;
};
// String streams stand in for the console. The default layout is the readable one; the raw one has
// to be asked for.
Outcome Inspect(const std::filesystem::path& file, cSaveFileViewer::Layout layout = cSaveFileViewer::Layout::Readable) {
    std::ostringstream out, err;
    int code = cSaveFileViewer::Inspect(file, out, err, layout);
    return {code, out.str(), err.str()};
}

bool Has(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

}  // namespace

// The macro stands outside the unnamed namespace, yet it can still name the class, because members
// of an unnamed namespace are visible in the rest of the same source file.
JETRACE_COMPONENT(cSaveDataComponent_InspectTest)

TEST(SaveFileInspector, PrintsPlainAndEncryptedFilesAsJson) {
    testing_support::TempDir dir;
    cInspectRecord record;
    record.m_Coins = 250;
    record.m_Name = "Zoë";
    cSaveDataComponent_InspectTest component;
    // Both forms of the same record must give the same JSON apart from the "encrypted" flag. The
    // trace adds the current flag to a failure message, which would otherwise not tell the two
    // rounds apart.
    for (bool encrypted : {false, true}) {
        SCOPED_TRACE(encrypted);
        // Has to be set before EncodeRecord, which receives nothing but the record and so takes
        // this choice from the component.
        component.m_UseEncryption = encrypted;
        auto file = dir.Path() / (encrypted ? "secret.bkg" : "plain.bkg");
        Put(file, component.EncodeRecord(record));
        Outcome r = Inspect(file);
        // Stops here on failure, since parsing an empty or broken text below would throw and hide
        // the viewer's own message.
        ASSERT_EQ(r.code, 0) << r.err;
        EXPECT_EQ(r.err, "");
        auto json = nlohmann::json::parse(r.out);
        EXPECT_EQ(json["encrypted"], encrypted);
        EXPECT_EQ(json["record"]["$class"], "cInspect+cInspectRecord");
        EXPECT_EQ(json["record"]["m_Coins"], 250);
        // The non-ASCII letter shows that text survives encoding, decoding and JSON output
        // unchanged.
        EXPECT_EQ(json["record"]["m_Name"], "Zoë");
    }
}

TEST(SaveFileInspector, ShowsDatesBesideTheirValueAndShortArraysOnOneLine) {
    testing_support::TempDir dir;
    // The 64-bit binary form carries the kind along with the time, which is why the expected ISO
    // text below ends in Z for UTC.
    const int64_t when = engine::DateTime::FromParts(2024, 5, 1, 12, 30, 0, 0, engine::DateTimeKind::Utc)->ToBinary();
    cInspectRecord record;
    record.m_When.raw = when;
    record.m_Slots = {1, 2, 3};
    cSaveDataComponent_InspectTest component;
    Put(dir.Path() / "short.bkg", component.EncodeRecord(record));
    // The seven digits after the seconds are steps of 100 nanoseconds, the resolution of the date
    // type. The raw number stays beside the text, so nothing is lost by the readable form.
    const std::string date = "\"m_When\": {\"$dateTime\": " + std::to_string(when) + ", \"$iso\": \"2024-05-01T12:30:00.0000000Z\"}";

    Outcome readable = Inspect(dir.Path() / "short.bkg");
    ASSERT_EQ(readable.code, 0) << readable.err;
    EXPECT_TRUE(Has(readable.out, date)) << readable.out;
    EXPECT_TRUE(Has(readable.out, "\"m_Slots\": [1, 2, 3]")) << readable.out;
    EXPECT_TRUE(nlohmann::json::accept(readable.out)) << "the readable form is JSON too";

    // The same file in the raw layout: no ISO text is added, and each array element gets a line of
    // its own.
    Outcome raw = Inspect(dir.Path() / "short.bkg", cSaveFileViewer::Layout::Raw);
    ASSERT_EQ(raw.code, 0) << raw.err;
    EXPECT_FALSE(Has(raw.out, "$iso")) << raw.out;
    EXPECT_TRUE(Has(raw.out, "\"$dateTime\": " + std::to_string(when))) << raw.out;
    EXPECT_TRUE(Has(raw.out, "\"m_Slots\": [\n      1,\n")) << raw.out;

    // A long array fills rows within the line width.
    record.m_Slots.assign(200, -1);
    Put(dir.Path() / "long.bkg", component.EncodeRecord(record));
    Outcome rows = Inspect(dir.Path() / "long.bkg");
    ASSERT_EQ(rows.code, 0) << rows.err;
    std::istringstream lines(rows.out);
    int slotRows = 0;
    for (std::string line; std::getline(lines, line);) {
        EXPECT_LE(line.size(), 100u) << line;
        // Counts lines with at least two neighbouring values, so a layout with one value per line
        // would count 0.
        if (Has(line, "-1, -1")) ++slotRows;
    }
    EXPECT_GT(slotRows, 1);
    // Each value takes about four characters ("-1, "), so 200 of them need some 800, which is at
    // least 8 rows of 100. The bounds 2 to 19 leave room for indentation without accepting nearly
    // empty rows.
    EXPECT_LT(slotRows, 20);
}

// The player record keeps its dates as the binary form in 64-bit members.
TEST(SaveFileInspector, ShowsThePlayerRecordsDateMembersAsDates) {
    testing_support::TempDir dir;
    using Player = cSaveDataComponent_Player::cSaveDataPlayer;
    Player record;
    const int64_t when = engine::DateTime::FromParts(2023, 12, 24, 18, 0, 0, 0, engine::DateTimeKind::Utc)->ToBinary();
    record.SetTimeStamp(when);
    record.SetNextDailyPlayDate(INT64_MAX);  // no date: the text says why
    // Written straight through the record's binding and the stream writer, with no component
    // involved, so the file is a plain, unencrypted stream.
    Put(dir.Path() / "player.bkg", nrbf::NrbfWriter().Write(nrbf::Value(Player::NrbfBinding().ToObject(record))).bytes);

    Outcome r = Inspect(dir.Path() / "player.bkg");
    ASSERT_EQ(r.code, 0) << r.err;
    EXPECT_TRUE(Has(r.out, "\"m_TimeStamp\": {\"$dateTime\": " + std::to_string(when) +
                               ", \"$iso\": \"2023-12-24T18:00:00.0000000Z\"}"))
        << r.out;
    auto json = nlohmann::json::parse(r.out);
    // A value that is no date must still give valid JSON, with "$invalid" where the ISO text would
    // be.
    EXPECT_TRUE(json["record"]["m_NextDailyPlayDate"].contains("$invalid")) << r.out;
    // Also covers date members this test never sets: their default values have to be shown as
    // dates too. A member missing from the output makes operator[] insert a null, for which
    // contains is false, so the check fails rather than throws.
    for (std::string_view member : Player::kDateMembers) {
        if (member == "m_NextDailyPlayDate") continue;
        EXPECT_TRUE(json["record"][std::string(member)].contains("$iso")) << member;
    }
}

TEST(SaveFileInspector, SaysWhyAFileCannotBeRead) {
    testing_support::TempDir dir;
    // Path problems come first: a missing file and a folder each get their own reason, and no JSON
    // is printed.
    Outcome missing = Inspect(dir.Path() / "none.bkg");
    EXPECT_EQ(missing.code, 1);
    EXPECT_TRUE(Has(missing.err, "cannot read " + (dir.Path() / "none.bkg").string() + ": no such file")) << missing.err;
    EXPECT_EQ(missing.out, "");

    Outcome folder = Inspect(dir.Path());
    EXPECT_EQ(folder.code, 1);
    EXPECT_TRUE(Has(folder.err, "cannot read " + dir.Path().string() + ": it is a directory")) << folder.err;

    // 48 bytes are a 16-byte initialisation vector plus two whole 16-byte blocks, so the length
    // passes and decryption gets as far as the padding. 0x5A is the 90 that the message names as
    // first byte.
    Put(dir.Path() / "junk.bkg", std::vector<uint8_t>(48, 0x5A));
    Outcome junk = Inspect(dir.Path() / "junk.bkg");
    EXPECT_EQ(junk.code, 1);
    // One line, in the project's words: what the bytes are not, as a stream and as an encrypted file.
    EXPECT_EQ(junk.err, "jetrace inspect-save: " + (dir.Path() / "junk.bkg").string() +
                            " is not a readable save file: as a save stream, offset 0: not a binary object stream (first byte 90); "
                            "as an encrypted save file, decryption failed: wrong key or damaged data (bad padding)\n");
    // The game ID must not turn up in the text shown to the user, whatever the decryption step
    // reports.
    EXPECT_EQ(junk.err.find(Brakken::BrakkenApp::GetUniqueGameID()), std::string::npos);

    // 10 bytes cannot even hold the 16-byte vector, so the reason is the length instead of the
    // padding.
    Put(dir.Path() / "short.bkg", std::vector<uint8_t>(10, 0x5A));
    Outcome tooShort = Inspect(dir.Path() / "short.bkg");
    EXPECT_EQ(tooShort.code, 1);
    EXPECT_TRUE(Has(tooShort.err, "as an encrypted save file, it is shorter than the 16-byte initialisation vector\n"))
        << tooShort.err;
    // An empty file gets a reason of its own, without the two attempts to read it as a stream or
    // as an encrypted file.
    Put(dir.Path() / "empty.bkg", std::vector<uint8_t>{});
    EXPECT_TRUE(Has(Inspect(dir.Path() / "empty.bkg").err, "is not a readable save file: it is empty\n"));
    // procfs reports a size of 0 for files that hold bytes: they are read to the end.
    Outcome proc = Inspect("/proc/self/status");
    // A rejection at offset 0 proves that content was read; trusting the reported size would have
    // given "it is empty" instead.
    EXPECT_EQ(proc.code, 1);
    EXPECT_TRUE(Has(proc.err, "/proc/self/status is not a readable save file: as a save stream, offset 0: ")) << proc.err;

    // A stream of a class no save component knows.
    nrbf::ClassSchema unknown("Somebody+cElse", nrbf::kGameLibraryName, {{"x", nrbf::MemberType::Int32()}});
    auto object = nrbf::ClassObject::Make(std::make_shared<const nrbf::ClassSchema>(unknown));
    // The stream is well formed, so the refusal has to come from the class name and not from
    // damaged bytes.
    Put(dir.Path() / "other.bkg", nrbf::NrbfWriter().Write(nrbf::Value(object)).bytes);
    Outcome other = Inspect(dir.Path() / "other.bkg");
    EXPECT_EQ(other.code, 1);
    EXPECT_NE(other.err.find("class Somebody+cElse is not a known record class"), std::string::npos) << other.err;
}
