#pragma once
// One record of the bundle table: which copy of a bundle is read.
#include <string>

struct AssetBundleInfo {
    std::string name;           // the bundle name ("texture/ui/common")
    bool isPersistent = false;  // true: the copy in the persistent folder P, false: the shipped one in S
};
