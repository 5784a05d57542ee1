#pragma once
// The authored content files as they were when the game was built (see data/CMakeLists.txt),
// by resource path without extension, e.g. "Data/JetskiData". Empty for a path not built in.
// The loaders fall back on these copies when a file is missing or invalid at run time.
#include <string_view>

std::string_view EmbeddedContent(std::string_view resourcePath);
