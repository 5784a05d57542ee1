/*
 * Turns a scene's record file into a folder-to-bundle table and answers lookups in it. Read
 * resolves the path, takes in the whole file, splits it into lines and checks the count and then
 * the entries one by one. The manager is returned after the last entry has passed, so a caller
 * gets a full table or null, not a half-filled one. No bundle is opened here; the names are
 * checked and stored for later loads.
 */
#include "update/scenebundles/ABSceneManager.h"

#include <charconv>
#include <fstream>
#include <sstream>
#include <vector>

#include "engine/utilities/Log.h"
#include "update/scenebundles/PathUtil.h"

namespace {

// std::getline adds no empty line for a final newline, so "1\nprefabs ad\n" gives two lines. An
// empty text gives none, which Read reports as a missing count.
std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        lines.push_back(std::move(line));
    }
    return lines;
}

}  // namespace

std::string ABSceneManager::RecordFile(const std::string& scene) { return scene + "Record.txt"; }

std::unique_ptr<ABSceneManager> ABSceneManager::Read(const std::string& scene) {
    const std::string name = RecordFile(scene);
    std::string why;
    const std::optional<std::filesystem::path> file = PathUtil::FileInside(name, why);
    auto fail = [&](int line, const std::string& what) {
        engine::Log::Error("The bundle record " + (file ? file->string() : name) + ", line " + std::to_string(line) + ": " + what);
        return nullptr;
    };
    if (!file) return fail(0, why);
    std::error_code ec;
    if (!std::filesystem::is_regular_file(*file, ec)) return fail(0, "the file does not exist");
    std::string text;
    {
        std::ifstream in(*file, std::ios::binary);
        std::ostringstream all;
        all << in.rdbuf();
        if (!in && !in.eof()) return fail(0, "the file cannot be read");
        text = all.str();
    }
    const std::vector<std::string> lines = Lines(text);
    if (lines.empty()) return fail(1, "no count of entries");
    int count = 0;
    const std::string& first = lines[0];
    // The number must fill the line: "3" passes, while "3 " and "3x" leave end short of the line's
    // end. "-1" parses and is refused by the range check.
    const auto [end, error] = std::from_chars(first.data(), first.data() + first.size(), count);
    if (error != std::errc() || end != first.data() + first.size() || count < 0)
        return fail(1, "the count \"" + first + "\" is not a number of entries");

    auto manager = std::make_unique<ABSceneManager>(scene);
    for (int i = 1; i <= count; ++i) {
        if (static_cast<std::size_t>(i) >= lines.size())
            return fail(i + 1, "missing: the count says " + std::to_string(count) + " entries");
        const std::string& line = lines[static_cast<std::size_t>(i)];
        const std::size_t space = line.find(' ');
        // The split is at the first space, so "prefabs a b" maps the folder "prefabs" to the
        // bundle "a b": a bundle name may hold spaces, a folder name cannot.
        if (space == std::string::npos || space == 0 || space + 1 == line.size())
            return fail(i + 1, "\"" + line + "\" is not a folder, a space and a bundle name");
        const std::string folder = line.substr(0, space);
        const std::string bundle = line.substr(space + 1);
        if (!PathUtil::FileInside(bundle, why)) return fail(i + 1, why);
        if (!manager->folderBundleDict.emplace(folder, bundle).second)
            return fail(i + 1, "the folder \"" + folder + "\" is listed twice");
    }
    return manager;
}

std::optional<std::string> ABSceneManager::BundleOf(const std::string& folder) const {
    const auto it = folderBundleDict.find(folder);
    if (it == folderBundleDict.end()) return std::nullopt;
    return it->second;
}
