/*
 * Lays links over the assets folder and turns a linked folder into a real one only where a change
 * needs it. Replace and Remove call Open first, so that their edits land in the temporary folder
 * and do not pass through a link into the shipped files.
 */
#include "tests/support/AssetsOverlay.h"

#include <fstream>
#include <sstream>
#include <stdexcept>

namespace fs = std::filesystem;

namespace testing_support {

namespace {
// Links every entry of `from` into the (empty) folder `to`.
void LinkEntries(const fs::path& from, const fs::path& to) {
    for (const fs::directory_entry& entry : fs::directory_iterator(from))
        fs::create_symlink(entry.path(), to / entry.path().filename());
}
}  // namespace

AssetsOverlay::AssetsOverlay(const fs::path& assets) : m_Assets(assets) { LinkEntries(m_Assets, m_Dir.Path()); }

void AssetsOverlay::Open(const fs::path& relative) {
    fs::path at = m_Dir.Path();
    fs::path real = m_Assets;
    for (const fs::path& part : relative.parent_path()) {
        at /= part;
        real /= part;
        // For "Data/JetskiData.json" the link Data becomes a real folder with links of its own. A
        // folder opened earlier is no longer a link, so its changes are kept.
        if (fs::is_symlink(at)) {
            fs::remove(at);
            fs::create_directory(at);
            LinkEntries(real, at);
        }
    }
}

void AssetsOverlay::Replace(const std::string& relative, const std::string& text) {
    Open(relative);
    const fs::path file = m_Dir.Path() / relative;
    // Writing through the link would overwrite the shipped file, so the link goes first.
    fs::remove(file);
    std::ofstream out(file, std::ios::binary);
    out << text;
    if (!out) throw std::runtime_error("cannot write " + file.string());
}

void AssetsOverlay::Remove(const std::string& relative) {
    Open(relative);
    fs::remove(m_Dir.Path() / relative);
}

std::string AssetsOverlay::Original(const std::string& relative) const {
    std::ifstream in(m_Assets / relative, std::ios::binary);
    if (!in) throw std::runtime_error("no shipped file " + relative);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

}  // namespace testing_support
