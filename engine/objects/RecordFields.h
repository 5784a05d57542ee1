#pragma once
// Reading a plain record (a nested structure of a component's field) from a JSON object of
// known keys, for JsonField specialisations:
//
//   return engine::ReadRecord(j, err, {{"name", engine::Into(r.name)}, {"volume", engine::Into(r.volume)}});
//
// A key that is not listed, or a value its field rejects, fails with the key's name; keys
// that are absent leave their fields as they are.
#include <algorithm>
#include <functional>
#include <initializer_list>
#include <string>
#include <utility>

#include <nlohmann/json.hpp>

#include "engine/objects/FieldTable.h"

namespace engine {

using RecordFieldReader = std::function<bool(const nlohmann::json&, std::string&)>;

template <class M>
RecordFieldReader Into(M& member) {
    return [&member](const nlohmann::json& j, std::string& err) { return JsonField<M>::Read(j, member, err); };
}

inline bool ReadRecord(const nlohmann::json& j, std::string& err,
                       std::initializer_list<std::pair<const char*, RecordFieldReader>> fields) {
    if (!j.is_object()) {
        err = "expected an object";
        return false;
    }
    for (const auto& item : j.items()) {
        const std::string& key = item.key();
        const nlohmann::json& value = item.value();
        const auto* field = std::find_if(fields.begin(), fields.end(), [&](const auto& f) { return key == f.first; });
        if (field == fields.end()) {
            err = "unknown field '" + key + "'";
            return false;
        }
        if (!field->second(value, err)) {
            err = key + ": " + err;
            return false;
        }
    }
    return true;
}

}  // namespace engine
