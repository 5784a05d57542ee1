#pragma once
// Which kind of build of the maker's SDK layer runs: a release.
namespace Velmora::Util {

class BuildConfig {
public:
    BuildConfig() = delete;
    static constexpr bool IsDevel = false;
    static constexpr bool IsProd = false;
    static constexpr bool IsRelease = true;
    static constexpr bool IsProdOrDevel = false;
};

}  // namespace Velmora::Util
