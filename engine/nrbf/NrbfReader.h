#pragma once
// Reads one .NET binary object stream (MS-NRBF) into a Value graph. Only the classes of
// the registry are built, and only with exactly their member lists (unless the limits accept
// other versions of a class); every count and length is bounded by the limits and by the bytes
// that remain; the graph must be acyclic and every reference must resolve. A refused stream
// yields a clear reason.
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>

#include "engine/nrbf/SchemaRegistry.h"
#include "engine/nrbf/Value.h"

namespace engine::nrbf {

struct ReaderLimits {
    size_t maxStringBytes = 16u << 20;   // one string's UTF-8 bytes
    size_t maxArrayItems = 1u << 20;     // one array's items
    size_t maxTotalItems = 1u << 22;     // members and array items of the whole stream
    size_t maxRecords = 1u << 22;
    int maxDepth = 64;                   // nesting of inline records
    bool checkLibraryName = false;       // also require the schema's library name
    bool allowTrailingBytes = false;     // bytes after MessageEnd
    // Another version of a known class: a class record may carry another member list than the
    // registry's (members added, left out or of another type). Such an object gets a schema of
    // the stream's own members (name, library and value-type kind of the registry's class), for
    // RecordBinding::FromObject to take by name. A member may then also hold a class the
    // registry lacks (a newer build's class, single or in arrays): its records are read by the
    // layout the stream gives them, within the same limits, so that the binding can skip the
    // member. The root must still be a class of the registry.
    bool acceptOtherMemberLists = false;
    size_t maxMembers = 4096;            // members of one class record
};

struct ReadResult {
    Value root;
    std::string error;     // empty on success
    size_t bytesRead = 0;  // up to and including MessageEnd
    bool ok() const { return error.empty(); }
};

class NrbfReader {
public:
    explicit NrbfReader(const SchemaRegistry& registry, ReaderLimits limits = {});

    ReadResult Read(std::span<const uint8_t> bytes) const;

private:
    const SchemaRegistry& m_Registry;
    ReaderLimits m_Limits;
};

}  // namespace engine::nrbf
