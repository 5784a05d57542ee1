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
// Value conversions are the engine's (engine::JsonField<T>); arrays, lists and the game's own
// structures read element by element so that each problem names its index. Specialise
// cContentField<T> for a structure with members.
#include <array>
#include <cstddef>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "data/EmbeddedContent.h"
#include "engine/objects/FieldTable.h"
#include "engine/utilities/Log.h"
#include "engine/objects/Resources.h"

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

// Reads a whole document into `out` (which starts from its constructor values): parses the text,
// calls out.Read(reader, json) and then out.Validate(reader). Each problem is logged as an error
// "<source>: <field path>: <problem>"; the result says whether there was none.
template <class T>
bool ReadContentText(const std::string& source, std::string_view text, T& out) {
    nlohmann::json doc;
    try {
        doc = nlohmann::json::parse(text.begin(), text.end(), nullptr, true, true);
    } catch (const nlohmann::json::parse_error& e) {
        engine::Log::Error(source + ": not readable as JSON (" + e.what() + ")");
        return false;
    }
    cContentReader reader(source);
    out.Read(reader, doc);
    if (reader.Ok()) out.Validate(reader);
    for (const std::string& error : reader.Errors()) engine::Log::Error(source + ": " + error);
    return reader.Ok();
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
