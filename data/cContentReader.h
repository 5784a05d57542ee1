#pragma once
// Reads an authored content file (a JSON document) into plain data classes and collects every
// problem with the path of the field it concerns, e.g.
//   "m_JetskiSetup[3].m_Rarity: unknown name 'LEGENDARY'".
//
//   cContentReader reader("Data/JetskiData");
//   cContentObject root(reader, doc);            // the document must be an object
//   root.Field("m_UpgradeCost", data.m_UpgradeCost);
//   root.Finish();                               // members nobody asked for are reported
//   if (!reader.Ok()) for (auto& e : reader.Errors()) ...
//
// Value conversions are the engine's (engine::JsonField<T>, which refuses a value beyond its
// field's type); arrays, lists and the game's own structures read element by element so that each
// problem names its index. Specialise cContentField<T> for a structure with members.
//
// A loader is a class with Read(reader, json) and Validate(reader), loaded with
// LoadContentAsset(path, BuiltInContentAsset<T>(path), what) and embedded by data/CMakeLists.txt:
// then a text that is not JSON, a field of the wrong kind or range, a missing or unknown member
// and a value beyond the bounds of real content (InRange, cContentBounds) each name the file and
// the field, and a file with any problem is refused whole for the built-in copy
// (assets/README.md, "How every file is read").
#include <array>
#include <cstddef>
#include <exception>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "data/EmbeddedContent.h"
#include "data/cContentBounds.h"
#include "engine/objects/FieldTable.h"
#include "engine/objects/Resources.h"
#include "engine/utilities/JsonText.h"
#include "engine/utilities/Log.h"
#include "engine/utilities/Math.h"

class cContentReader {
public:
    explicit cContentReader(std::string source) : m_Source(std::move(source)) {}

    const std::string& Source() const { return m_Source; }
    // Records a problem at the current field path.
    void Fail(std::string_view what);
    bool Ok() const { return m_Errors.empty(); }
    // "<field path>: <problem>" for each problem, in the order found.
    const std::vector<std::string>& Errors() const { return m_Errors; }
    // The path of the field being read: "m_JetskiSetup[3].m_Rarity".
    std::string Path() const;
    // The shortest text that reads back as the same float ("0.35", "12").
    static std::string Number(float value);

    // Bounds, checked the same way by every loader (cContentBounds holds the track's): false
    // and a problem "<path>.<field>: <value> lies outside <min>..<max>" when the value is
    // beyond them (or not a number).
    bool InRange(std::string_view field, int value, int min, int max);
    bool InRange(std::string_view field, float value, float min, float max);
    // Each axis within -extent..extent.
    bool InRange(std::string_view field, const engine::Vector3& value, float extent);

    // Enters a member or an element for the lifetime of the scope.
    class Scope {
    public:
        Scope(cContentReader& reader, std::string_view member);
        Scope(cContentReader& reader, std::size_t index);
        ~Scope();
        Scope(const Scope&) = delete;
        Scope& operator=(const Scope&) = delete;

    private:
        cContentReader& m_Reader;
    };

private:
    std::string m_Source;
    std::vector<std::string> m_Path;
    std::vector<std::string> m_Errors;
};

template <class T, class Enable = void>
struct cContentField {
    static void Read(cContentReader& reader, const nlohmann::json& j, T& out) {
        std::string err;
        if (!engine::JsonField<T>::Read(j, out, err)) reader.Fail(err);
    }
};

// A list takes the length of the file's array.
template <class E>
struct cContentField<std::vector<E>> {
    static void Read(cContentReader& reader, const nlohmann::json& j, std::vector<E>& out) {
        if (!j.is_array()) {
            reader.Fail("expected an array");
            return;
        }
        std::vector<E> values(j.size());
        for (std::size_t i = 0; i < j.size(); ++i) {
            cContentReader::Scope scope(reader, i);
            cContentField<E>::Read(reader, j[i], values[i]);
        }
        out = std::move(values);
    }
};

// A fixed array needs exactly its length.
template <class E, std::size_t N>
struct cContentField<std::array<E, N>> {
    static void Read(cContentReader& reader, const nlohmann::json& j, std::array<E, N>& out) {
        if (!j.is_array() || j.size() != N) {
            reader.Fail("expected an array of " + std::to_string(N));
            return;
        }
        for (std::size_t i = 0; i < N; ++i) {
            cContentReader::Scope scope(reader, i);
            cContentField<E>::Read(reader, j[i], out[i]);
        }
    }
};

// The members of one JSON object. Each Field() call reads one member; Finish() reports the
// members that were not read (a misspelt name would otherwise be ignored silently).
class cContentObject {
public:
    cContentObject(cContentReader& reader, const nlohmann::json& j);
    bool IsObject() const { return m_Json != nullptr; }

    template <class T>
    void Field(std::string_view name, T& out, bool required = true) {
        if (!m_Json) return;
        cContentReader::Scope scope(m_Reader, name);
        m_Read.insert(std::string(name));
        auto it = m_Json->find(std::string(name));
        if (it == m_Json->end()) {
            if (required) m_Reader.Fail("missing");
            return;
        }
        cContentField<T>::Read(m_Reader, *it, out);
    }

    void Finish();

private:
    cContentReader& m_Reader;
    const nlohmann::json* m_Json = nullptr;
    std::set<std::string, std::less<>> m_Read;
};

// Reads a parsed document into `out` (which starts from its constructor values): calls
// out.Read(reader, json) and then out.Validate(reader); an exception a reader meets is a problem
// at the field being read. Returns the problems, "<field path>: <problem>" each (none: `out` holds
// the document); nothing is logged.
template <class T>
std::vector<std::string> ReadContentJson(const std::string& source, const nlohmann::json& doc, T& out) {
    cContentReader reader(source);
    try {
        out.Read(reader, doc);
        if (reader.Ok()) out.Validate(reader);
    } catch (const std::exception& e) {
        reader.Fail(std::string("cannot be read (") + e.what() + ")");
    }
    return reader.Errors();
}

// Reads a whole text into `out` as ReadContentJson does. Each problem is logged as an error
// "<source>: <field path>: <problem>"; the result says whether there was none. A text that is not
// JSON (numbers beyond a double's range included) is one problem "<source>: not readable as JSON
// (line L, column C: …)".
template <class T>
bool ReadContentText(const std::string& source, std::string_view text, T& out) {
    nlohmann::json doc;
    std::string error;
    if (!engine::JsonText::Parse(text, doc, error)) {
        engine::Log::Error(source + ": not readable as JSON (" + error + ")");
        return false;
    }
    const std::vector<std::string> problems = ReadContentJson(source, doc, out);
    for (const std::string& problem : problems) engine::Log::Error(source + ": " + problem);
    return problems.empty();
}

// The content asset at resource path `path`, or, when that file is missing or any of its values
// is wrong, the copy built into the game (`builtIn`); every problem is logged, naming the file
// and the field. `what` names the asset in the fallback line.
// `loaded` is what the file is read into (its constructor values by default).
template <class T>
T LoadContentAsset(const std::string& path, const T& builtIn, const std::string& what, T loaded = T{}) {
    std::optional<std::string> text = engine::Resources::LoadText(path);
    if (!text) {
        engine::Log::Error(path + ": the file is missing, the built-in " + what + " is used");
        return builtIn;
    }
    if (ReadContentText(path, *text, loaded)) return loaded;
    engine::Log::Error(path + ": the file is invalid, the built-in " + what + " is used");
    return builtIn;
}

// The built-in copy of a content asset (EmbeddedContent), read once. Its problems, which the
// tests rule out, would be logged under "<built-in path>".
template <class T>
const T& BuiltInContentAsset(const std::string& path) {
    static const T value = [&path] {
        T t;
        ReadContentText("<built-in " + path + ">", EmbeddedContent(path), t);
        return t;
    }();
    return value;
}
