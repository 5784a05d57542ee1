#pragma once
// Writes a Value graph as a .NET binary object stream (MS-NRBF), byte for byte as the
// runtime's binary formatter writes the same objects: header (root id 1), library
// records where a class of a new library is first needed, the root and then every
// referenced object in breadth-first order, metadata reuse (ClassWithId) for repeated
// classes, one record per string object and references to it after, null runs in
// single arrays, MessageEnd. Object ids follow the formatter's numbering.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/nrbf/Value.h"

namespace engine::nrbf {

struct WriterOptions {
    // The formatter shares a string only when it is the same object. Our records keep
    // plain texts, and equal texts in the game are mostly the same literal, so by default
    // equal strings are written once and referenced after. Off: only the same StringPtr.
    bool shareEqualStrings = true;
    int maxDepth = 64;  // nesting of inline value-type objects
};

struct WriteResult {
    std::vector<uint8_t> bytes;
    std::string error;  // empty on success (a member that does not fit its declared type, ...)
    bool ok() const { return error.empty(); }
};

class NrbfWriter {
public:
    explicit NrbfWriter(WriterOptions options = {});

    // The root must be a class object, an array or a string.
    WriteResult Write(const Value& root) const;

private:
    WriterOptions m_Options;
};

}  // namespace engine::nrbf
