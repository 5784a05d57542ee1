#include "data/cContentReader.h"

#include <charconv>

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

cContentReader::Scope::~Scope() { m_Reader.m_Path.pop_back(); }

cContentObject::cContentObject(cContentReader& reader, const nlohmann::json& j) : m_Reader(reader) {
    if (j.is_object()) m_Json = &j;
    else reader.Fail("expected an object");
}

void cContentObject::Finish() {
    if (!m_Json) return;
    for (auto it = m_Json->begin(); it != m_Json->end(); ++it) {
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
