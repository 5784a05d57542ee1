#pragma once
// Reads a file named by a local address, as the app reads what it ships inside its package:
//
//   file:///data/app/ver                the file /data/app/ver
//   jar:file:///data/app/base.apk!/ver  the entry "ver" of the package /data/app/base.apk
//
// Headless, a package is a folder holding its entries. The read is done at once (the files are
// local and small). Other addresses, relative paths, entries that leave their package and files
// over kMaxBytes are refused with an error text; so is a missing or unreadable file.
#include <cstddef>
#include <string>
#include <string_view>

namespace engine {

struct WebReadResult {
    std::string text;   // the file's bytes
    std::string error;  // empty when the read succeeded
    bool Succeeded() const { return error.empty(); }
};

class WebReader {
public:
    WebReader() = delete;

    static constexpr std::size_t kMaxBytes = 16u * 1024u * 1024u;

    static WebReadResult Read(std::string_view address);
};

}  // namespace engine
