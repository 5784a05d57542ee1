/*
 * Checks that the reader returns the text of local files named by a file address or a package
 * entry address, and that other addresses give a failure with empty text. The fixture builds a new
 * folder tree before each test, and both tests form their addresses from its package path.
 */
#include <gtest/gtest.h>

#include <fstream>

#include "engine/network/WebReader.h"
#include "tests/support/TempDir.h"

using engine::WebReader;

namespace {

class WebReaderTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::filesystem::create_directories(m_Folder.Path() / "package" / "assets");
        // The folders must exist first, because ofstream creates none. Each temporary stream
        // closes at the end of its statement, so the text is on disk before a test reads it.
        std::ofstream(m_Folder.Path() / "package" / "assets" / "ver") << "1.0.2,none\n";
        // It exists beside the package, so refusing "!/../secret" cannot be put down to a missing
        // file.
        std::ofstream(m_Folder.Path() / "secret") << "outside";
    }
    std::string Package() const { return (m_Folder.Path() / "package").string(); }

    testing_support::TempDir m_Folder;
};

TEST_F(WebReaderTest, ReadsFileAndPackageAddresses) {
    const auto file = WebReader::Read("file://" + Package() + "/assets/ver");
    EXPECT_TRUE(file.Succeeded()) << file.error;
    EXPECT_EQ(file.text, "1.0.2,none\n");

    const auto entry = WebReader::Read("jar:file://" + Package() + "!/assets/ver");
    EXPECT_TRUE(entry.Succeeded()) << entry.error;
    EXPECT_EQ(entry.text, "1.0.2,none\n");
}

TEST_F(WebReaderTest, RefusesWhatIsNotALocalFileOfItsPackage) {
    const std::string cases[] = {
        "file://" + Package() + "/assets/missing",  // no such file
        "file://" + Package() + "/assets",          // a folder
        "file://relative/ver",                      // not absolute
        "jar:file://" + Package() + "/assets/ver",  // no entry
        "jar:file://" + Package() + "!/../secret",  // leaves its package
        "https://example.invalid/ver",
        "ver",
    };
    for (const std::string& address : cases) {
        const auto read = WebReader::Read(address);
        EXPECT_FALSE(read.Succeeded()) << address;
        EXPECT_EQ(read.text, "") << address;
    }
}

}  // namespace
