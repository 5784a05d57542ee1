#pragma once
// MS-NRBF, the .NET binary object stream: value model, reader, writer, record binding.
//
// Value model (namespace engine::nrbf)
//   Value          null | primitive | StringPtr | ArrayPtr | ObjectPtr (std::variant inside).
//                  Primitives are stored as their exact C++ type: bool, uint8_t (Byte), int8_t (SByte),
//                  Char, int16_t, uint16_t, int32_t, uint32_t, int64_t, uint64_t, float (Single), double,
//                  Decimal{text}, DateTimeBits{raw}, TimeSpanTicks{ticks}.
//                  Build: Value(int32_t{5}), Value(true), Value(1.5f), Value::MakeString("x"), Value(arrayPtr).
//                  Read:  v.IsNull(), v.Get<int32_t>() (nullptr when another type), v.AsString(),
//                         v.AsArray(), v.AsObject().
//                  Identity: strings, arrays and objects are shared_ptrs; the same pointer twice is one
//                  object of the graph (the reader returns shared pointers for stream references).
//   ArrayValue     element MemberType + lengths (rank) + items in row-major order.
//                  ArrayValue::FromVector(std::vector<int32_t>{...}), FromStrings(...), ToVector<T>(out).
//                  int[] = element Primitive(Int32), lengths {n}; int[64,3] = lengths {64, 3}.
//   ClassObject    schema + one Value per member in schema order; obj["m_Coins"], obj.Find(name).
//   ClassSchema    class name (nested classes "Ns.cOuter+cInner"), library name, isValueType, and
//                  members {name, MemberType} in declaration order (the serialised fields only).
//   MemberType     Primitive(p) / String / Object / SystemClass(name) / Class(name, library) /
//                  PrimitiveArray(p) / StringArray / ObjectArray; helpers Int32(), Boolean(), Single(),
//                  Int64(), UInt32(), String(), PrimitiveArray(PrimitiveType::Int32),
//                  RectangularArray(PrimitiveType::Int32, 2) (= SystemClass "System.Int32[,]"), Class(schema).
//   SchemaRegistry the classes a reader may build (by class name).
//
// Reading and writing
//   NrbfReader(registry, limits).Read(bytes) -> ReadResult{root, error, bytesRead}; error is a clear
//       text when the stream is refused (unknown class, other member list or member types, a length
//       beyond the limits or the remaining bytes, truncation, unknown record, dangling reference, cycle,
//       trailing bytes). Nothing but the registry's classes is ever built.
//   NrbfWriter(options).Write(root) -> WriteResult{bytes, error}; byte for byte the formatter's output
//       for the same graph (ids, library records, ClassWithId reuse, string references, null runs).
//       options.shareEqualStrings (default true): equal texts are written once, then referenced.
//   ToJson(value) (NrbfJson.h): a JSON view for tools and tests.
//
// Records
//   RecordBinding<T> (RecordBinding.h) declares a C++ struct's members in order with their C++ types
//   (int32_t, bool, float, int64_t, uint32_t, std::string, std::vector<P>, std::vector<std::string>,
//   Grid<int32_t> for int[,], nested records through std::shared_ptr<U>, enums, custom converters) and
//   gives Schema(), RegisterIn(registry), ToObject(record), FromObject(object, record, error),
//   Serialize(record) and Deserialize(bytes, record, error).
//
// Game records use the library name kGameLibraryName below, so that the streams are those of the
// game's earlier builds.
#include "engine/nrbf/ArrayValue.h"
#include "engine/nrbf/ClassObject.h"
#include "engine/nrbf/ClassSchema.h"
#include "engine/nrbf/Grid.h"
#include "engine/nrbf/MemberType.h"
#include "engine/nrbf/NrbfEnums.h"
#include "engine/nrbf/NrbfJson.h"
#include "engine/nrbf/NrbfReader.h"
#include "engine/nrbf/NrbfWriter.h"
#include "engine/nrbf/RecordBinding.h"
#include "engine/nrbf/SchemaRegistry.h"
#include "engine/nrbf/Value.h"

namespace engine::nrbf {

inline constexpr const char* kGameLibraryName = "Assembly-CSharp, Version=0.0.0.0, Culture=neutral, PublicKeyToken=null";

}  // namespace engine::nrbf
