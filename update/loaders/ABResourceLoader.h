#pragma once
// The resource loader that reads asset bundles (BundleLoader); the start-up update screen puts
// one on "AssetBundleHub".
#include "update/loaders/BundleLoader.h"
#include "update/loaders/TsrResourceLoader.h"

class ABResourceLoader : public BundleLoader<TsrResourceLoader> {};
