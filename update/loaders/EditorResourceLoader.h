#pragma once
// The resource loader that reads the built-in resources (BuiltInLoader).
#include "update/loaders/BuiltInLoader.h"
#include "update/loaders/TsrResourceLoader.h"

class EditorResourceLoader : public BuiltInLoader<TsrResourceLoader> {};
