#pragma once
// Per-jetski display offsets of the model shown by the chest celebration: a data asset, the
// file "Data/JetskiOffset" (assets/Data/JetskiOffset.json). A missing or invalid file is logged
// and the built-in copy is used.
#include <string>
#include <vector>

#include "core/Enums.h"
#include "data/cContentReader.h"
#include "engine/utilities/Math.h"

class cJetskiOffset {
public:
    static constexpr const char* RESOURCE_PATH = "Data/JetskiOffset";

    struct sOffset {
        Enums::eJetski type = Enums::eJetski::JETSKI_1;
        engine::Vector3 position;
        engine::Vector3 rotation;  // Euler angles, degrees
        float scale = 0;           // added to each axis of the base scale
        bool operator==(const sOffset&) const = default;
    };

    std::vector<sOffset> m_Offsets;

    // The first entry for the jetski; an entry with every field 0 when there is none.
    sOffset GetOffset(Enums::eJetski type) const;

    static cJetskiOffset Load(const std::string& path = RESOURCE_PATH);
    static const cJetskiOffset& BuiltIn();
    void Read(cContentReader& reader, const nlohmann::json& doc);
    // Every entry names a jetski of the catalogue, at most once.
    void Validate(cContentReader& reader) const;
};

template <>
struct cContentField<cJetskiOffset::sOffset> {
    static void Read(cContentReader& reader, const nlohmann::json& j, cJetskiOffset::sOffset& out) {
        cContentObject o(reader, j);
        o.Field("type", out.type);
        o.Field("position", out.position);
        o.Field("rotation", out.rotation);
        o.Field("scale", out.scale);
        o.Finish();
    }
};
