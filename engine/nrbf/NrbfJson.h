#pragma once
// A Value graph as JSON, for tools and tests:
//   null -> null; bool -> true/false; integers -> numbers (64-bit as numbers);
//   float/double -> numbers (NaN and infinities as the texts "NaN", "Infinity", "-Infinity");
//   char -> one-character text; decimal -> its text; DateTime -> {"$dateTime": raw};
//   TimeSpan -> {"$timeSpan": ticks}; string -> text (invalid UTF-8 replaced);
//   array -> JSON array (rank > 1: nested arrays by dimension);
//   object -> {"$class": name, members in order...}.
// An object reached twice is written in full each time (the reader refuses cycles); past
// `maxValues` values (a graph that shares objects heavily) the rest is {"$truncated": true}.
#include <nlohmann/json.hpp>

#include "engine/nrbf/Value.h"

namespace engine::nrbf {

inline constexpr size_t kMaxJsonValues = 1u << 20;

nlohmann::ordered_json ToJson(const Value& value, size_t maxValues = kMaxJsonValues);

}  // namespace engine::nrbf
