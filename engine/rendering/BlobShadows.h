#pragma once
// The blob-shadow package's switch: whether blob shadows are drawn (on after a world reset).
namespace engine {

class BlobShadows {
public:
    static bool enabled();
    static void SetEnabled(bool on);
};

}  // namespace engine
