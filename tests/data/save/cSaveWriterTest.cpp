// The durable steps of a save on real files: copies, renames, and what is left after a
// failure.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "data/save/cSaveWriter.h"
#include "tests/support/TempDir.h"

using Brakken::SaveData::cSaveWriter;
namespace fs = std::filesystem;

namespace {

// Reads the whole file. A file that cannot be opened gives an empty vector, so a comparison with
// expected content fails instead of throwing.
std::vector<std::uint8_t> Bytes(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return std::vector<std::uint8_t>(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

}  // namespace

TEST(SaveWriter, EachRecordIsReplacedInItsOwnStep) {
    testing_support::TempDir dir;
    const fs::path folder = dir.Path() / "files";
    // The folder does not exist yet, so the run has to create it. The job lists each record as a
    // file name with its bytes.
    cSaveWriter::Job job{folder, std::nullopt, {{"a.bkg", {1, 1}}, {"b.bkg", {2, 2}}, {"c.bkg", {3, 3}}}};
    // Between the copies and the renames, b's copy goes away: its rename fails, the others go on.
    const engine::Subscription watch = cSaveWriter::SetStepObserver([&](cSaveWriter::eStep step, const std::string& file) {
        // c.bkg is last in the job, so at this step b's copy has already been written and can be
        // removed.
        if (step == cSaveWriter::eStep::CopyWritten && file == "c.bkg") fs::remove(folder / "b.bkg.update");
    });
    cSaveWriter::Outcome out = cSaveWriter::Run(job);
    EXPECT_FALSE(out.ok());
    // One flag per record, in job order.
    EXPECT_EQ(out.saved, (std::vector<bool>{true, false, true}));
    ASSERT_EQ(out.errors.size(), 1u);
    EXPECT_NE(out.errors[0].find("b.bkg.update"), std::string::npos) << out.errors[0];
    EXPECT_NE(out.errors[0].find("No such file or directory"), std::string::npos) << out.errors[0];
    EXPECT_EQ(Bytes(folder / "a.bkg"), (std::vector<std::uint8_t>{1, 1}));
    EXPECT_EQ(Bytes(folder / "c.bkg"), (std::vector<std::uint8_t>{3, 3}));
    EXPECT_FALSE(fs::exists(folder / "b.bkg"));
    // The copies of a and c are gone because they were renamed, b's because the observer removed
    // it.
    for (const char* name : {"a.bkg.update", "b.bkg.update", "c.bkg.update"}) EXPECT_FALSE(fs::exists(folder / name)) << name;
}

TEST(SaveWriter, ACopyThatCannotBeWrittenStopsTheSaveAndLeavesNoCopy) {
    testing_support::TempDir dir;
    const fs::path folder = dir.Path() / "files";
    fs::create_directories(folder);
    // Each temporary stream closes at the end of its statement, so the old contents are on disk
    // before the run starts.
    std::ofstream(folder / "a.bkg") << "old a";
    std::ofstream(folder / "b.bkg") << "old b";
    // b's copy would go into a folder that does not exist.
    cSaveWriter::Job job{folder, std::nullopt, {{"a.bkg", {1}}, {"none/b.bkg", {2}}, {"c.bkg", {3}}}};
    cSaveWriter::Outcome out = cSaveWriter::Run(job);
    // The copy of a could be written, yet a counts as not saved: renaming begins after all copies
    // succeed, so one failed copy keeps the old files in place.
    EXPECT_EQ(out.saved, (std::vector<bool>{false, false, false}));
    ASSERT_EQ(out.errors.size(), 1u);
    EXPECT_NE(out.errors[0].find("none/b.bkg.update"), std::string::npos) << out.errors[0];
    EXPECT_EQ(Bytes(folder / "a.bkg"), (std::vector<std::uint8_t>{'o', 'l', 'd', ' ', 'a'}));
    EXPECT_FALSE(fs::exists(folder / "a.bkg.update"));
    // c had no earlier file, so its absence shows that the save never reached the rename step.
    EXPECT_FALSE(fs::exists(folder / "c.bkg"));
}
