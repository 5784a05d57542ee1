/*
 * Runs cSaveFileViewer::Inspect on files written to a temporary directory and checks its return
 * code, its output text and its error text. The viewer is handed only a path, so the record class
 * has to be known to it through the save component registered with JETRACE_COMPONENT. One test
 * sends the same record through the plain and the encrypted encoding and expects the same JSON
 * record from both. The other test checks that each kind of failure gives code 1 and an error text
 * naming the reason.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include <nlohmann/json.hpp>

#include "data/cSaveDataComponent.h"
#include "data/cSaveFileViewer.h"
#include "engine/objects/ComponentType.h"
#include "engine/nrbf/Nrbf.h"
#include "platform/BrakkenApp.h"
#include "support/TempDir.h"

using Brakken::SaveData::cSaveDataComponent;
using Brakken::SaveData::cSaveFileViewer;
namespace nrbf = engine::nrbf;

namespace {

struct cInspectRecord : cSaveDataComponent::cSaveData {
    int32_t m_Coins = 0;
    std::string m_Name;
    // The binding is built once, on first use, and serves both ToNrbf and the component's schema
    // registration, so the fields written and the fields registered cannot drift apart.
    static const nrbf::RecordBinding<cInspectRecord>& Binding() {
        static const auto b = nrbf::RecordBinding<cInspectRecord>("cInspect+cInspectRecord", nrbf::kGameLibraryName)
                                  .Field("m_Coins", &cInspectRecord::m_Coins)
                                  .Field("m_Name", &cInspectRecord::m_Name);
        return b;
    }
    nrbf::ObjectPtr ToNrbf() const override { return Binding().ToObject(*this); }
};

class cSaveDataComponent_InspectTest : public cSaveDataComponent {
public:
    void RegisterSaveDataClasses(nrbf::SchemaRegistry& registry) const override { cInspectRecord::Binding().RegisterIn(registry); }
};

// Binary mode keeps the bytes exact on platforms that translate line ends in text mode.
void Put(const std::filesystem::path& p, const std::vector<uint8_t>& bytes) {
    std::ofstream out(p, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

struct Outcome {
    int code;
    std::string out, err;
};
Outcome Inspect(const std::filesystem::path& file) {
    std::ostringstream out, err;
    int code = cSaveFileViewer::Inspect(file, out, err);
    return {code, out.str(), err.str()};
}

}  // namespace

JETRACE_COMPONENT(cSaveDataComponent_InspectTest)

TEST(SaveFileInspector, PrintsPlainAndEncryptedFilesAsJson) {
    testing_support::TempDir dir;
    cInspectRecord record;
    record.m_Coins = 250;
    record.m_Name = "Zoë";
    cSaveDataComponent_InspectTest component;
    for (bool encrypted : {false, true}) {
        SCOPED_TRACE(encrypted);
        component.m_UseEncryption = encrypted;
        auto file = dir.Path() / (encrypted ? "secret.bkg" : "plain.bkg");
        Put(file, component.EncodeRecord(record));
        Outcome r = Inspect(file);
        // A failed run must stop here, because parsing output that is not JSON would throw and
        // hide the viewer's own error text.
        ASSERT_EQ(r.code, 0) << r.err;
        EXPECT_EQ(r.err, "");
        auto json = nlohmann::json::parse(r.out);
        EXPECT_EQ(json["encrypted"], encrypted);
        EXPECT_EQ(json["record"]["$class"], "cInspect+cInspectRecord");
        EXPECT_EQ(json["record"]["m_Coins"], 250);
        EXPECT_EQ(json["record"]["m_Name"], "Zoë");
    }
}

TEST(SaveFileInspector, SaysWhyAFileCannotBeRead) {
    testing_support::TempDir dir;
    Outcome missing = Inspect(dir.Path() / "none.bkg");
    EXPECT_EQ(missing.code, 1);
    EXPECT_NE(missing.err.find("cannot read"), std::string::npos) << missing.err;
    EXPECT_EQ(missing.out, "");

    // These 48 equal bytes fit neither format, so the error has to give one reason for the plain
    // reading and one for the encrypted reading.
    Put(dir.Path() / "junk.bkg", std::vector<uint8_t>(48, 0x5A));
    Outcome junk = Inspect(dir.Path() / "junk.bkg");
    EXPECT_EQ(junk.code, 1);
    EXPECT_NE(junk.err.find("as a plain save stream: offset 0: not a binary object stream"), std::string::npos) << junk.err;
    EXPECT_NE(junk.err.find("as an encrypted save file: decryption failed"), std::string::npos) << junk.err;
    EXPECT_EQ(junk.err.find(Brakken::BrakkenApp::GetUniqueGameID()), std::string::npos);

    // A stream of a class no save component knows.
    nrbf::ClassSchema unknown("Somebody+cElse", nrbf::kGameLibraryName, {{"x", nrbf::MemberType::Int32()}});
    auto object = nrbf::ClassObject::Make(std::make_shared<const nrbf::ClassSchema>(unknown));
    // Writing the stream directly, without a component, makes it well formed, so the class name is
    // what gets it refused.
    Put(dir.Path() / "other.bkg", nrbf::NrbfWriter().Write(nrbf::Value(object)).bytes);
    Outcome other = Inspect(dir.Path() / "other.bkg");
    EXPECT_EQ(other.code, 1);
    EXPECT_NE(other.err.find("class Somebody+cElse is not a known record class"), std::string::npos) << other.err;
}
