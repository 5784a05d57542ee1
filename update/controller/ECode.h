#pragma once
// The failures of the update flow, with the texts that go with them (UpdateController).
#include <cstdint>
#include <string_view>

#include "engine/utilities/EnumNames.h"

enum class ECode : std::int32_t {
    None = 0,                        // no failure (the screen's value)
    NotConnected = 1,                // the screen's own; never raised by the flow
    RemoteConfigConnectError = 2,    // the remote configuration or the remote "ver" cannot be read
    RemoteManifestConnectError = 3,  // no usable remote manifest
    NotLocalManifest = 4,            // the shipped manifest cannot be loaded
    GetRemoteSizeFail = 5,           // a remote size is unknown
    SaveAssetBundleFail = 6,         // the remote manifest cannot be written into the staging folder
    DownloadAssetBundleFail = 7,     // a download failed, or its file failed its check
    RemoveOldFileFail = 8,           // a dropped bundle cannot be deleted
    LoadABundleFail = 9,             // the staged installation failed
    ThemeResourceDownloadError = 10, // never raised
};

template <>
struct engine::EnumNames<ECode> {
    static constexpr engine::EnumEntry<ECode> entries[] = {
        {ECode::None, "None"},
        {ECode::NotConnected, "NotConnected"},
        {ECode::RemoteConfigConnectError, "RemoteConfigConnectError"},
        {ECode::RemoteManifestConnectError, "RemoteManifestConnectError"},
        {ECode::NotLocalManifest, "NotLocalManifest"},
        {ECode::GetRemoteSizeFail, "GetRemoteSizeFail"},
        {ECode::SaveAssetBundleFail, "SaveAssetBundleFail"},
        {ECode::DownloadAssetBundleFail, "DownloadAssetBundleFail"},
        {ECode::RemoveOldFileFail, "RemoveOldFileFail"},
        {ECode::LoadABundleFail, "LoadABundleFail"},
        {ECode::ThemeResourceDownloadError, "ThemeResourceDownloadError"}};
};

// The messages of the failures (the comma of the two connection texts is full-width). Failure 7
// carries the status and the error ("404:HTTP error 404"), failure 9 no message.
namespace ECodeText {
inline constexpr std::string_view kRemoteConfig = "cann't connect to remote config server，";
inline constexpr std::string_view kRemoteSource = "cann't connect to remote source server，";
inline constexpr std::string_view kRemoteManifest = "cann't get remote assetbundle manifest";
inline constexpr std::string_view kLocalManifest = "cann't load local manifest";
inline constexpr std::string_view kBundleSize = "get remote source bundle size fail";
inline constexpr std::string_view kLibrarySize = "get remote source dll size fail";
inline constexpr std::string_view kSaveBundle = "save assetBundle fail ";
inline constexpr std::string_view kRemoveOld = "remove old file fail ";
}  // namespace ECodeText
