#pragma once
// Where the per-scene bundles live: the folder "NativeAD" of the app's persistent data, which
// the bundle-list downloader fills. Bundles, the manifest bundle "NativeAD" and the record files
// "<scene>Record.txt" lie in it; they are read by "file://" addresses.
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

class PathUtil {
public:
    PathUtil() = delete;

    static constexpr std::string_view kFolderName = "NativeAD";

    // The persistent data folder + "/NativeAD", created when missing.
    static std::string GetAssetBundleOutPath();
    static std::string DownloadAssetBundlePath() { return GetAssetBundleOutPath(); }
    static std::string GetFolderName() { return std::string(kFolderName); }
    // The persistent data folder.
    static std::string getPlatformPath();
    // "file://" + the output folder.
    static std::string GetWWWPath();

    // The file that a name of a record file, a manifest or "files.txt" names inside the output
    // folder; none with the reason for a name that would lead outside it (UpdatePaths).
    static std::optional<std::filesystem::path> FileInside(std::string_view name, std::string& why);
};
