/*
 * Makes a uniquely named folder with mkdtemp, which overwrites the X characters of the pattern in
 * place, and deletes the folder in the destructor.
 */
#include "tests/support/TempDir.h"

#include <cstdlib>
#include <string>

namespace testing_support {

TempDir::TempDir() {
    std::string pattern = (std::filesystem::temp_directory_path() / "jetrace-test-XXXXXX").string();
    char* made = ::mkdtemp(pattern.data());
    m_Path = made ? std::filesystem::path(made) : std::filesystem::temp_directory_path();
}

TempDir::~TempDir() {
    std::error_code ec;
    std::filesystem::remove_all(m_Path, ec);
}

}  // namespace testing_support
