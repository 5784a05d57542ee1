/*
 * Collects the problems of a content file together with the place where each was found. Scope
 * objects push a member name or an index onto a shared path and pop it when they end, and Fail
 * puts the current path in front of its message. Failing does not stop the reading, so one pass
 * can report several problems.
 */
#include "data/cContentReader.h"

#include <charconv>
#include <cmath>

void cContentReader::Fail(std::string_view what) {
    std::string path = Path();
    m_Errors.push_back(path.empty() ? std::string(what) : path + ": " + std::string(what));
}

std::string cContentReader::Path() const {
    std::string path;
    for (const std::string& part : m_Path) {
        if (!path.empty() && part.front() != '[') path += '.';
        path += part;
    }
    return path;
}

cContentReader::Scope::Scope(cContentReader& reader, std::string_view member) : m_Reader(reader) {
    m_Reader.m_Path.emplace_back(member);
}

cContentReader::Scope::Scope(cContentReader& reader, std::size_t index) : m_Reader(reader) {
    m_Reader.m_Path.push_back("[" + std::to_string(index) + "]");
}

// Removes the last part whatever it is, so scopes must end in the reverse order of their creation.
cContentReader::Scope::~Scope() { m_Reader.m_Path.pop_back(); }

cContentObject::cContentObject(cContentReader& reader, const nlohmann::json& j) : m_Reader(reader) {
    // m_Json stays null for anything else, which makes Field and Finish return at once: one
    // problem is reported instead of one per member.
    if (j.is_object()) m_Json = &j;
    else reader.Fail("expected an object");
}

void cContentObject::Finish() {
    if (!m_Json) return;
    for (auto it = m_Json->begin(); it != m_Json->end(); ++it) {
        // m_Read holds the names that were asked for.
        if (m_Read.contains(it.key())) continue;
        cContentReader::Scope scope(m_Reader, it.key());
        m_Reader.Fail("unknown field");
    }
}

std::string cContentReader::Number(float value) {
    char buffer[32];
    auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    return std::string(buffer, result.ptr);
}

bool cContentReader::InRange(std::string_view field, int value, int min, int max) {
    if (value >= min && value <= max) return true;
    Scope scope(*this, field);
    Fail(std::to_string(value) + " lies outside " + std::to_string(min) + ".." + std::to_string(max));
    return false;
}

bool cContentReader::InRange(std::string_view field, float value, float min, float max) {
    // A NaN fails both comparisons and is therefore reported as well.
    if (value >= min && value <= max) return true;
    Scope scope(*this, field);
    Fail(Number(value) + " lies outside " + Number(min) + ".." + Number(max));
    return false;
}

bool cContentReader::InRange(std::string_view field, const engine::Vector3& value, float extent) {
    const float axes[3] = {value.x, value.y, value.z};
    for (int i = 0; i < 3; ++i) {
        // Only the first axis beyond the extent is reported: with extent 1000, a y of -1200 gives
        // "y -1200 lies outside -1000..1000".
        if (std::fabs(axes[i]) <= extent) continue;
        Scope scope(*this, field);
        Fail(std::string(1, "xyz"[i]) + " " + Number(axes[i]) + " lies outside " + Number(-extent) + ".." + Number(extent));
        return false;
    }
    return true;
}
